/*
 * Turns records into fixed blocks of kSize bytes and back: the value's encoded bytes come first,
 * the kind sits at byte 10 and the channel at byte 11. Feed cuts an arriving byte stream into such
 * blocks and carries an unfinished tail in m_partial to the next call. A block with an unknown
 * kind or a non-finite value is counted in m_dropped and never reaches the sink.
 */
#include "hardware/tcp/TcpRecord.h"
#include "core/stream/RealCodecs.h"
#include <cmath>
#include <cstring>

QByteArray TcpRecord::Encode() const
{
    QByteArray out(kSize, '\0');
    const auto value = RealCodecs::EncodeExtended(Value);
    std::memcpy(out.data(), value.data(), value.size());
    out[10] = char(Kind);
    out[11] = char(Channel);
    return out;
}

TcpRecord TcpRecord::Decode(const char *bytes)
{
    TcpRecord r;
    r.Value = RealCodecs::DecodeExtended(reinterpret_cast<const uint8_t *>(bytes));
    r.Kind = uint8_t(bytes[10]);
    r.Channel = uint8_t(bytes[11]);
    return r;
}

void TcpRecordStream::Feed(const QByteArray &bytes, const Sink &sink)
{
    qsizetype pos = 0;
    auto take = [&](const char *record) {
        const TcpRecord r = TcpRecord::Decode(record);
        if ((r.Kind != TcpRecord::kValue && r.Kind != TcpRecord::kRequest) || !std::isfinite(double(r.Value))) {
            ++m_dropped;
            return;
        }
        sink(r);
    };
    // A held tail is completed first; when the new bytes still fall short, they are all appended
    // and nothing is taken in this call.
    if (!m_partial.isEmpty()) {
        const qsizetype need = TcpRecord::kSize - m_partial.size();
        m_partial.append(bytes.left(need));
        pos = std::min(need, bytes.size());
        if (m_partial.size() < TcpRecord::kSize)
            return;
        take(m_partial.constData());
        m_partial.clear();
    }
    for (; pos + TcpRecord::kSize <= bytes.size(); pos += TcpRecord::kSize)
        take(bytes.constData() + pos);
    // Whatever is left, fewer than kSize bytes, waits for the next call.
    m_partial.append(bytes.mid(pos));
}
