#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// The arithmetic of the counter display (TCounter and its digit cells
// TZiffern): the count's range, its wrap, its text and which cells a change
// of the text repaints.
namespace CounterDigits {

constexpr int kMinDigits = 1;
constexpr int kMaxDigits = 8;

int ClampDigits(int digits);
// 10^digits - 1.
int32_t MaxCount(int digits);
// A value above the maximum becomes 0, a negative one the maximum.
int32_t Wrap(int64_t value, int digits);
// The count in decimal, padded with leading "0" to the digit count.
QString PaddedText(int32_t count, int digits);
// The character cell i shows for the unpadded text (right-aligned, "0"
// where the text is shorter).
QChar CellChar(const QString &text, int digits, int cell);
// Left edge of cell i in a width w.
int CellX(int w, int digits, int cell);

// The cells to repaint when `next` replaces `last`: every cell when the
// last text is shorter than the digit count, else the cells whose
// character changed.
struct Repaint {
    bool all = false;
    std::vector<int> cells;
};
Repaint ChangedCells(const QString &last, const QString &next, int digits);

// The counter's hotkey actions: 0 " ---", 1 "= NUL", 2 "= RST", 3 "= INC",
// 4 "= DEC". The count after an action.
int32_t AfterAction(int action, int32_t count, int32_t startValue, int digits);

} // namespace CounterDigits
