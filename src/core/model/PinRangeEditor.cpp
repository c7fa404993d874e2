/*
 * Edits a pin's physical range as two texts. LimitToText formats the stored limits and the shared
 * property dialog shows them. On OK, Edit parses only the texts that changed, using TextToLimit.
 * It refuses non-numbers and equal limits with a message in the current language, and otherwise
 * calls SetRange.
 */
#include "core/model/PinRangeEditor.h"
#include "core/model/PinEditModel.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QLocale>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace PinRangeEditor {

namespace {

QString NotANumberMessage(const QString &text)
{
    return Sprachen::Pick(
               QStringLiteral("Ungültiger Bereich: \"%1\" ist keine Zahl. Der bisherige Bereich bleibt."),
               QStringLiteral("Invalid range: \"%1\" is not a number. The previous range is kept."),
               QStringLiteral("Plage non valide : \"%1\" n'est pas un nombre. La plage précédente est conservée."))
        .arg(text);
}

QString EqualLimitsMessage()
{
    return Sprachen::Pick(
        QStringLiteral("Ungültiger Bereich: Minimum und Maximum sind gleich. Der bisherige Bereich bleibt."),
        QStringLiteral("Invalid range: minimum and maximum are equal. The previous range is kept."),
        QStringLiteral("Plage non valide : le minimum et le maximum sont égaux. La plage précédente est conservée."));
}

} // namespace

QString LimitToText(Extended value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // In a locale with a comma as decimal separator, 0.5 becomes "0,5"; a million stays "1000000".
    return locale.toString(double(value), 'g', 15);
}

bool TextToLimit(const QString &text, Extended &value)
{
    QByteArray digits = text.trimmed().toLatin1();
    if (digits.isEmpty() || text.trimmed().size() != digits.size())
        return false;
    // Only digits, signs, separators and exponent letters pass, which keeps out words such as
    // "inf" or "nan".
    for (const char c : digits)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == ','
              || c == 'e' || c == 'E'))
            return false;
    // The comma becomes a point, so " 1,5 " reads as 1.5, while "1,000.5" becomes "1.000.5",
    // strtold stops at the second point, and the text is refused.
    digits.replace(',', '.');
    // The C locale is never changed, so strtold reads "." as the point.
    const char *begin = digits.constData();
    char *end = nullptr;
    const long double parsed = std::strtold(begin, &end);
    // The whole text must be consumed, so "1e" fails; "1e99999" is too large to be finite and
    // fails too.
    if (end != begin + digits.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

TRangeResult Edit(IPinEditPin &pin)
{
    std::unique_ptr<PropertyDialog> dialog = PropertyDialog::Create();
    dialog->SetHelpContext(0);
    dialog->SetCaption(pin.Comment());
    dialog->SetPinButtonVisible(false);
    QString lowerText = LimitToText(pin.LowerValue());
    QString upperText = LimitToText(pin.UpperValue());
    const int row = dialog->AddRange(Translator::Translate(QStringLiteral("Bereich")) +
                                         QStringLiteral(" [min/max]"),
                                     lowerText, upperText);
    // Cancel and an untouched row both leave the pin alone without a message.
    if (dialog->ShowModal() != PropertyDialog::mrOK)
        return {TRangeOutcome::Cancelled, {}};
    if (!dialog->RowChanged(row))
        return {TRangeOutcome::Unchanged, {}};

    Extended lower = pin.LowerValue();
    Extended upper = pin.UpperValue();
    // A limit whose text the user left alone keeps its exact stored value.
    if (lowerText != LimitToText(lower) && !TextToLimit(lowerText, lower))
        return {TRangeOutcome::Refused, NotANumberMessage(lowerText)};
    if (upperText != LimitToText(upper) && !TextToLimit(upperText, upper))
        return {TRangeOutcome::Refused, NotANumberMessage(upperText)};
    // Equality is tested on the parsed values, so "1" and "1,0" count as equal.
    if (lower == upper)
        return {TRangeOutcome::Refused, EqualLimitsMessage()};
    pin.SetRange(lower, upper);
    return {TRangeOutcome::Changed, {}};
}

} // namespace PinRangeEditor
