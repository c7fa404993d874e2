#pragma once
#include <QValidator>

class QLineEdit;

// The check of every hexadecimal field (a port address, a device number or
// ID typed in hexadecimal): only the digits 0-9, A-F and a-f get in. A key
// or a paste that would put anything else into the field leaves it as it
// was; the field's maximum length keeps the number of digits. A text the
// program puts into the field (a value read from a file) is shown as it is.
class THexValidator : public QValidator {
    Q_OBJECT
public:
    explicit THexValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

namespace HexField {

// The digits of a 16-bit word, the most a hexadecimal field holds.
constexpr int kWordDigits = 4;

// Makes `edit` a hexadecimal field of at most `maxLength` digits, at least
// as wide as they need (FieldWidth).
void Restrict(QLineEdit &edit, int maxLength = kWordDigits);
// Whether `edit` is a hexadecimal field.
bool IsHexField(const QLineEdit &edit);

} // namespace HexField
