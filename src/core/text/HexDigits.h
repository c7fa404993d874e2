#pragma once
#include <QStringView>
#include <cstdint>

// Texts of hexadecimal digits (addresses, device numbers and IDs typed in
// hexadecimal).
namespace HexDigits {

// Whether every character of `text` is one of 0-9, A-F, a-f (an empty text
// is).
bool Only(QStringView text);

// The word a typed hexadecimal text stands for: its last four characters
// read as digits of weight 4096, 256, 16 and 1, each of 0-9, A-F, a-f, any
// other character counting as 0; characters before them are ignored, an
// empty text is 0. Never fails, so a text shown as four digits reads back
// as the word it showed.
uint16_t Word(QStringView text);

} // namespace HexDigits
