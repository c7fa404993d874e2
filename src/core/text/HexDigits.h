#pragma once
#include <QStringView>

// Texts of hexadecimal digits (addresses, device numbers and IDs typed in
// hexadecimal).
namespace HexDigits {

// Whether every character of `text` is one of 0-9, A-F, a-f (an empty text
// is).
bool Only(QStringView text);

} // namespace HexDigits
