#pragma once
#include <QByteArray>
#include <cstdint>
#include <vector>

class ValueReader;

// Where an open took the front panel's z-orders from. A save numbers each
// page's elements 1 to n in their stacking order; files of earlier builds
// hold other numbers. So that such a file does not count as changed right
// after opening, the bytes it is compared with get the numbers a save
// would write. Each record that reads a z-order marks, right where it reads
// it, where in the stream it lay; the object that keeps the record keeps
// the mark, so the numbers are asked of the objects the read left.
namespace ZOrderReads {

// Where a z-order was read: the read (an open, while a `Noted` lives on
// this thread) and the place of the integer's tag in the bytes read.
struct Mark {
    uint64_t read = 0; // 0: read outside an open
    qsizetype position = -1;
    // Where a record was read is no part of its value: records that hold a
    // mark compare equal whatever their marks.
    bool operator==(const Mark &) const { return true; }
};

// The mark of a z-order about to be read from `reader` (empty outside a
// Noted on this thread).
Mark MarkAt(const ValueReader &reader);

// An open's read of a project: marks taken while it lives belong to it.
class Noted {
public:
    Noted();
    ~Noted();
    Noted(const Noted &) = delete;
    Noted &operator=(const Noted &) = delete;
    // Whether `mark` was taken during this read.
    bool Holds(const Mark &mark) const { return mark.read == m_read && mark.position >= 0; }

private:
    friend Mark MarkAt(const ValueReader &reader);
    uint64_t m_read;
    Noted *m_outer;
};

// The number a save writes where a z-order was read.
struct Renumber {
    qsizetype position;
    int32_t number;
};

// `bytes` with the integer at each position replaced by its number.
// Positions that do not point at an integer are left as they are.
QByteArray Renumbered(const QByteArray &bytes, const std::vector<Renumber> &numbers);

} // namespace ZOrderReads
