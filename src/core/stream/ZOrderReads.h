#pragma once
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Where an open took the front panel's z-orders from. A save numbers each
// page's elements 1 to n in their stacking order; files of earlier builds
// hold other numbers. So that such a file does not count as changed right
// after opening, the bytes it is compared with get the numbers a save
// would write: while a `ZOrderReads::Noted` lives on this thread, each
// record that reads a z-order notes where in the stream it lay and whose it
// is (an element, a macro's panel part).
namespace ZOrderReads {

struct Read {
    qsizetype position; // of the integer's tag in the bytes read
    const void *owner;
};

class Noted {
public:
    Noted();
    ~Noted();
    Noted(const Noted &) = delete;
    Noted &operator=(const Noted &) = delete;
    const std::vector<Read> &Reads() const { return m_reads; }

private:
    friend void Note(qsizetype position, const void *owner);
    std::vector<Read> m_reads;
    Noted *m_outer;
};

// Notes a z-order about to be read at `position` for `owner` (nothing
// without a Noted on this thread).
void Note(qsizetype position, const void *owner);

// `bytes` with the integer at each read's position replaced by the number
// `numberOf` gives its owner (kept where it gives none). Reads that do not
// point at an integer are left as they are.
QByteArray Renumbered(const QByteArray &bytes, const std::vector<Read> &reads,
                      const std::function<std::optional<int32_t>(const void *owner)> &numberOf);

} // namespace ZOrderReads
