/*
 * Each Noted scope gets a new per-thread number and becomes the innermost active scope; when
 * destroyed it restores the one before it. MarkAt pairs the innermost number with a reader's
 * position, and outside any scope it returns a value-initialized Mark. Renumbered rewrites tagged
 * integers at given byte positions with new numbers.
 */
#include "core/stream/ZOrderReads.h"
#include "core/stream/ValueStream.h"
#include <algorithm>

namespace ZOrderReads {
namespace {

thread_local Noted *g_zOrderNoted = nullptr;
thread_local uint64_t g_zOrderLastRead = 0;

// The size of the tagged integer at `position`, 0 where none starts there.
qsizetype IntegerSizeAt(const QByteArray &bytes, qsizetype position)
{
    // 0 for a position outside the bytes, for a byte that is no integer tag and for an integer cut
    // off by the end.
    if (position < 0 || position >= bytes.size())
        return 0;
    qsizetype size = 0;
    switch (ValueTag(uint8_t(bytes[position]))) {
    case ValueTag::Int8: size = 2; break;
    case ValueTag::Int16: size = 3; break;
    case ValueTag::Int32: size = 5; break;
    default: return 0;
    }
    return position + size <= bytes.size() ? size : 0;
}

} // namespace

Noted::Noted() : m_read(++g_zOrderLastRead), m_outer(g_zOrderNoted)
{
    g_zOrderNoted = this;
}

Noted::~Noted()
{
    g_zOrderNoted = m_outer;
}

Mark MarkAt(const ValueReader &reader)
{
    if (!g_zOrderNoted)
        return {};
    return {g_zOrderNoted->m_read, reader.Position()};
}

QByteArray Renumbered(const QByteArray &bytes, const std::vector<Renumber> &numbers)
{
    std::vector<Renumber> sorted = numbers;
    // Replacing from the back keeps every earlier position valid when an encoding changes size: if
    // the integer at 10 grows from Int16 to Int32, the one at 4 does not move.
    std::sort(sorted.begin(), sorted.end(),
              [](const Renumber &a, const Renumber &b) { return a.position > b.position; });
    QByteArray result = bytes;
    qsizetype below = bytes.size(); // each read lies before the one replaced last
    for (const Renumber &r : sorted) {
        const qsizetype size = IntegerSizeAt(bytes, r.position);
        // Skips positions with no integer, and an integer that would reach into one already
        // replaced: after 10, an Int16 at 9 spans 9..11 and is left alone.
        if (size == 0 || r.position + size > below)
            continue;
        below = r.position;
        QByteArray encoded;
        ValueWriter writer(encoded);
        writer.WriteInteger(r.number);
        result.replace(r.position, size, encoded);
    }
    return result;
}

} // namespace ZOrderReads
