#include "core/stream/ZOrderReads.h"
#include "core/stream/ValueStream.h"
#include <algorithm>

namespace ZOrderReads {
namespace {

thread_local Noted *g_zOrderNoted = nullptr;

// The size of the tagged integer at `position`, 0 where none starts there.
qsizetype IntegerSizeAt(const QByteArray &bytes, qsizetype position)
{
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

Noted::Noted() : m_outer(g_zOrderNoted)
{
    g_zOrderNoted = this;
}

Noted::~Noted()
{
    g_zOrderNoted = m_outer;
}

void Note(qsizetype position, const void *owner)
{
    if (g_zOrderNoted)
        g_zOrderNoted->m_reads.push_back({position, owner});
}

QByteArray Renumbered(const QByteArray &bytes, const std::vector<Read> &reads,
                      const std::function<std::optional<int32_t>(const void *owner)> &numberOf)
{
    std::vector<Read> sorted = reads;
    std::sort(sorted.begin(), sorted.end(), [](const Read &a, const Read &b) { return a.position > b.position; });
    QByteArray result = bytes;
    qsizetype below = bytes.size(); // each read lies before the one replaced last
    for (const Read &r : sorted) {
        const qsizetype size = IntegerSizeAt(bytes, r.position);
        if (size == 0 || r.position + size > below)
            continue;
        below = r.position;
        const std::optional<int32_t> number = numberOf(r.owner);
        if (!number)
            continue;
        QByteArray encoded;
        ValueWriter writer(encoded);
        writer.WriteInteger(*number);
        result.replace(r.position, size, encoded);
    }
    return result;
}

} // namespace ZOrderReads
