#include "props/HexEdit.h"
#include "core/text/HexDigits.h"
#include <QLineEdit>

THexValidator::THexValidator(QObject *parent) : QValidator(parent) {}

QValidator::State THexValidator::validate(QString &input, int &pos) const
{
    (void)pos;
    return HexDigits::Only(input) ? Acceptable : Invalid;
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
