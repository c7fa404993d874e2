#include "props/HexEdit.h"
#include <QLineEdit>

THexValidator::THexValidator(QObject *parent) : QValidator(parent) {}

bool THexValidator::HexDigitsOnly(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

QValidator::State THexValidator::validate(QString &input, int &pos) const
{
    (void)pos;
    return HexDigitsOnly(input) ? Acceptable : Invalid;
}

namespace HexField {

void Restrict(QLineEdit &edit, int maxLength)
{
    if (!qobject_cast<const THexValidator *>(edit.validator()))
        edit.setValidator(new THexValidator(&edit));
    edit.setMaxLength(maxLength > 0 ? maxLength : kWordDigits);
}

bool IsHexField(const QLineEdit &edit) { return qobject_cast<const THexValidator *>(edit.validator()) != nullptr; }

} // namespace HexField
