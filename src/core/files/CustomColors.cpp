/*
 * Reads, checks and writes the custom colour file, which has one "ColorX=RRGGBB" line per slot.
 * Parse turns text into optional colours and gathers one message per bad line. Compose writes
 * every slot back. Read adds the size limit and localised file errors around Parse, and Write
 * creates the folder before saving.
 */
#include "core/files/CustomColors.h"
#include "core/files/FileErrors.h"
#include "core/files/PlainFile.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "core/files/SaveFile.h"
#include <QStringList>
#include <cerrno>

namespace CustomColors {
namespace {

// Sixteen short lines; anything far larger is not a colour file.
constexpr qint64 kMaxFileSize = 64 * 1024;
// Empty slots are written as white, so after a Write and a Read they come back as white, not
// empty.
constexpr TColor kEmptyColor = Colors::clWhite;

// "colorc" becomes "COLORC", which gives 'C' - 'A' = 2. "COLOR1" gives a negative index, and
// "COLORAB" has the wrong length; both give -1.
int KeyIndex(const QByteArray &key)
{
    const QByteArray k = key.trimmed().toUpper();
    if (k.size() != 6 || !k.startsWith("COLOR"))
        return -1;
    const int index = k[5] - 'A';
    return index >= 0 && index < kCount ? index : -1;
}

QString BadLineText(int line)
{
    return Sprachen::Pick(QStringLiteral("Zeile %1 ist keine gültige Farbe.").arg(line),
                          QStringLiteral("Line %1 is not a valid colour.").arg(line),
                          QStringLiteral("La ligne %1 n'est pas une couleur valide.").arg(line));
}

} // namespace

TCustomColors Parse(const QByteArray &text, QString *error)
{
    TCustomColors colors;
    // A key is marked as seen before its value is checked. So only its first line counts, even if
    // that value is empty or bad, and later duplicates are skipped without a message.
    std::array<bool, kCount> seen{};
    QStringList problems;
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming removes the '\r' of the CRLF lines Compose writes, so its output parses back.
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        const int index = eq < 0 ? -1 : KeyIndex(line.left(eq));
        if (index < 0) {
            // Line numbers start at 1 and include blank lines, so they match the file as a user
            // sees it.
            problems << BadLineText(i + 1);
            continue;
        }
        if (seen[index])
            continue;
        seen[index] = true;
        const QByteArray value = line.mid(eq + 1).trimmed();
        // An empty value leaves the slot empty and raises no message.
        if (value.isEmpty())
            continue;
        bool ok = false;
        // Values longer than six digits leave ok false. Sign prefixes are refused on the next
        // line, so only plain hex digits count; "ff" gives 255.
        const uint v = value.size() <= 6 ? value.toUInt(&ok, 16) : 0;
        if (!ok || value.startsWith('+') || value.startsWith('-')) {
            problems << BadLineText(i + 1);
            continue;
        }
        colors[index] = TColor(v);
    }
    if (error)
        *error = problems.join(QLatin1Char('\n'));
    return colors;
}

QByteArray Compose(const TCustomColors &colors)
{
    QByteArray text;
    for (int i = 0; i < kCount; ++i) {
        // Keeps the low 24 bits and pads the lowercase hex. For example, 255 in slot 1 is written
        // as "ColorB=0000ff\r\n".
        const TColor c = colors[i].value_or(kEmptyColor) & 0xFFFFFFu;
        text += "Color" + QByteArray(1, char('A' + i)) + '='
                + QByteArray::number(c, 16).rightJustified(6, '0') + "\r\n";
    }
    return text;
}

QString FilePath()
{
    return WinPath::Resolve(Release::SettingsFile(Publics::ProgramFolder(), QStringLiteral("Colors.dat")));
}

bool Read(const QString &path, TCustomColors &colors, QString *error)
{
    // Colours are reset first, so every failure path returns all slots empty.
    colors = {};
    if (error)
        error->clear();
    // Never waiting on what lies there: a named pipe is not opened.
    QByteArray bytes;
    const PlainFile::Reading reading = PlainFile::ReadAll(path, kMaxFileSize, &bytes);
    // A missing file is not an error: the result is empty slots and true.
    if (reading.error == ENOENT && !reading.found)
        return true;
    const auto fail = [&](const QString &german, const QString &english, const QString &french,
                          const QString &reason = QString()) {
        if (error) {
            const QString text = Sprachen::Pick(german, english, french);
            *error = reason.isEmpty() ? text.arg(QDir::toNativeSeparators(path))
                                      : text.arg(QDir::toNativeSeparators(path), reason);
        }
        return false;
    };
    if (reading.error == EFBIG && reading.found)
        return fail(QStringLiteral("Die Farbdatei \"%1\" ist zu groß."),
                    QStringLiteral("The colour file \"%1\" is too large."),
                    QStringLiteral("Le fichier de couleurs \"%1\" est trop grand."));
    if (reading.error != 0)
        return fail(QStringLiteral("Die Farbdatei \"%1\" kann nicht gelesen werden (%2)."),
                    QStringLiteral("The colour file \"%1\" cannot be read (%2)."),
                    QStringLiteral("Le fichier de couleurs \"%1\" ne peut pas être lu (%2)."),
                    FileErrors::Text(reading.error));
    QString problems;
    colors = Parse(bytes, &problems);
    if (problems.isEmpty())
        return true;
    // The return value of fail is ignored here. The call only fills in the heading, and the parse
    // problems are added below it on new lines.
    fail(QStringLiteral("Die Farbdatei \"%1\" ist beschädigt:"),
         QStringLiteral("The colour file \"%1\" is damaged:"),
         QStringLiteral("Le fichier de couleurs \"%1\" est endommagé :"));
    if (error)
        *error += QLatin1Char('\n') + problems;
    return false;
}

bool Write(const QString &path, const TCustomColors &colors, QString *error)
{
    // The file lives in the "Settings" folder, made here when missing.
    SaveFile::Result result;
    // The file is written only when creating the folder reports no reason.
    result.reason = SaveFile::MakeFolder(QFileInfo(path).absolutePath());
    if (result.reason.isEmpty())
        result = SaveFile::WriteBytes(path, Compose(colors));
    // On success, *error is left as it was.
    if (!result.ok && error)
        *error = Sprachen::Pick(QStringLiteral("Die Farbdatei \"%1\" kann nicht geschrieben werden (%2)."),
                                QStringLiteral("The colour file \"%1\" cannot be written (%2)."),
                                QStringLiteral("Le fichier de couleurs \"%1\" ne peut pas être écrit (%2)."))
                     .arg(QDir::toNativeSeparators(path), result.reason);
    return result.ok;
}

} // namespace CustomColors
