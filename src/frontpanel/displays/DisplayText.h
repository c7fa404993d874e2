#pragma once
#include <QString>
#include <vector>

// The arithmetic of the numeric, text and LED displays (TNumDisplay,
// TTDisplay, TLEDDisplay): SI auto-range, the fixed-width cells a changed
// number text repaints, and the seven-segment LED display's caption.
namespace DisplayText {

struct Scaled {
    double value = 0;
    QString unit;
};
// The value scaled with the SI prefix of its size (p, n, "µ", m, -, k, M,
// G); 0 and the plain unit at or below 1e-12 and for values that are not
// numbers.
Scaled AutoRange(double value, const QString &unit);

// x of character k (1-based) of the number text, inset i, cell width cw.
int CellX(int inset, int cellWidth, int k);

struct Repaint {
    bool all = false;
    std::vector<int> positions; // 1-based character positions
};
// Same length: the positions whose character changed; else everything.
Repaint ChangedCharacters(const QString &last, const QString &next);

// The LED display's caption: the text, " ", the unit ("," as "."); with
// auto-range a unit without prefix gets one more blank so the digits stay
// in place; switched off, every character a blank.
QString LedCaption(const QString &text, const QString &unit, bool autoRange, const QString &plainUnit, bool on);

} // namespace DisplayText

// The seven-segment digits (TLcdDisplay): segment bits 0..6 are a..g (top,
// upper right, lower right, bottom, lower left, upper left, middle).
namespace SevenSegment {

// The segment pattern of a decimal digit 0..9; 0 for anything else.
int DigitPattern(int digit);
// The seven polygons of a digit picture W x H with segments L thick, in the
// painting order a, f, b, g, e, c, d; each polygon's corner list.
struct Segment {
    int index; // 0 = a .. 6 = g
    std::vector<std::pair<int, int>> points;
};
std::vector<Segment> SegmentPolygons(int w, int h, int lineWidth);
// The value as at least numDigits digits, leading zeros.
QString DigitText(long long value, int numDigits);

} // namespace SevenSegment

// One-digit HEX elements (THexInput, THexDisplay).
namespace HexDigit {
// "0".."9", "A".."F" for 0..15; a null character for any other value.
QChar CharOf(long long stand);
// A step of one past either end wraps: -1 -> 9 or 15, 10 or 16 -> 0.
long long Wrap(long long value, bool decimal);
long long ClampStored(long long value);
} // namespace HexDigit
