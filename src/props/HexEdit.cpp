/*
 * THexValidator refuses any text that HexDigits::Only rejects. HexField::Restrict gives a line
 * edit that validator once, plus a digit limit and a least width.
 */
#include "props/HexEdit.h"
#include "core/text/HexDigits.h"
#include "props/FieldWidth.h"
#include <QLineEdit>
#include <algorithm>

THexValidator::THexValidator(QObject *parent) : QValidator(parent) {}

QValidator::State THexValidator::validate(QString &input, int &pos) const
{
    (void)pos;
    // The cursor position plays no part. There is no Intermediate state, so an edit leaving any
    // other character is refused whole.
    return HexDigits::Only(input) ? Acceptable : Invalid;
}

namespace HexField {

void Restrict(QLineEdit &edit, int maxLength)
{
    // An edit that already has a hex validator keeps it, so a second Restrict only resets length
    // and width.
    if (!qobject_cast<const THexValidator *>(edit.validator()))
        edit.setValidator(new THexValidator(&edit));
    // Zero or a negative value falls back to four digits.
    edit.setMaxLength(maxLength > 0 ? maxLength : kWordDigits);
    // As wide as its largest number needs, in its widest digits.
    const QFontMetricsF metrics(edit.font());
    qreal digit = 0;
    // With the widest digit at 7.5 px and 4 digits, 30 px of text are asked for.
    for (const QChar c : QStringLiteral("0123456789ABCDEFabcdef"))
        digit = std::max(digit, metrics.horizontalAdvance(c));
    FieldWidth::AtLeast(edit, FieldWidth::ForText(edit, digit * edit.maxLength()));
}

bool IsHexField(const QLineEdit &edit) { return qobject_cast<const THexValidator *>(edit.validator()) != nullptr; }

} // namespace HexField
