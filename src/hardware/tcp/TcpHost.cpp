/*
 * Decides, without any look-up, whether a client's host text can name a peer. Text that parses as
 * an IPv4 or IPv6 address passes at once. Any other text loses at most one trailing dot, is turned
 * into its ASCII form and is split at dots. Every label must then pass TcpNameLabelValid, and the
 * last label must not be all digits. The result is empty on success, or else a reason in the
 * current language.
 */
#include "hardware/tcp/TcpHost.h"
#include "core/text/Sprachen.h"
#include <QHostAddress>
#include <QStringList>
#include <QUrl>

namespace {

bool TcpNameLabelValid(const QString &label)
{
    // Labels are 1 to 63 characters and may not begin or end with a hyphen; two dots in a row, as
    // in "a..b", give an empty label and fail here.
    if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : label)
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('-') || c == QLatin1Char('_')))
            return false;
    return true;
}

bool TcpAllDigits(const QString &label)
{
    for (const QChar c : label)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

QString TcpHostProblem(const QString &host)
{
    const QString text = host.trimmed();
    if (text.isEmpty())
        return Sprachen::Pick(QStringLiteral("kein Host angegeben"), QStringLiteral("no host given"),
                              QStringLiteral("aucun hôte indiqué"));
    // Addresses are tried first, so IPv6 text with colons never meets the label rules.
    if (QHostAddress().setAddress(text))
        return {};
    // A name ends in one dot at most ("example.org." is fully qualified).
    const QString name = QString::fromLatin1(QUrl::toAce(text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text));
    const QStringList labels = name.split(QLatin1Char('.'));
    bool valid = !name.isEmpty() && name.size() <= 253;
    for (const QString &label : labels)
        valid = valid && TcpNameLabelValid(label);
    // Four numbers like "999.999.1.1" are a mistyped address, never a name.
    if (valid && !TcpAllDigits(labels.last()))
        return {};
    return Sprachen::Pick(QStringLiteral("kein gültiger Rechnername"), QStringLiteral("not a valid host name"),
                          QStringLiteral("nom d'hôte non valide"));
}
