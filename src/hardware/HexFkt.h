#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

// The byte-sequence texts of the COM components: tokens separated by
// blanks; "..." stands for its characters (a missing closing quote takes the
// rest), $xx is a hexadecimal byte, anything else a decimal byte. Malformed
// tokens never fail: they give 0. Pure functions over texts and bytes.
namespace Hex_Fkt {

constexpr int kMaxSequence = 255;

// The first two of the characters 0-9, A-F, a-f as a hexadecimal number; 0
// when there are none.
uint8_t HexToByte(const QString &text);
// The digits of the text as a decimal number; 0 above 255 or without digits.
uint8_t DecToByte(const QString &text);
// The bytes of a definition, at most `maxBytes` (255 for every caller, so a
// long text from a project record cannot overrun a buffer).
QByteArray ParseByteSequence(const QString &text, int maxBytes = kMaxSequence);
inline uint8_t HiNibble(uint8_t b) { return uint8_t(b >> 4); }
inline uint8_t LoNibble(uint8_t b) { return uint8_t(b & 15); }

// The preview line: a blank and two upper-case hex digits per byte.
QString PreviewLine(const QByteArray &bytes);

// The range labels of the number format (flags: 1 fixed, 2 suppress leading
// zeros, 4 floating, 8 scientific), in the current language; nothing when
// no format bit is set.
std::optional<std::pair<QString, QString>> FormatRange(uint8_t flags, int integerDigits, int decimals, int digits);

} // namespace Hex_Fkt
