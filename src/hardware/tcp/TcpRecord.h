#pragma once
#include "core/text/Extended.h"
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>

// One message of the TCP link, 16 bytes in either direction: the value as an
// 80-bit extended (little-endian), the kind, the channel, four reserved bytes
// (sent as zeros, ignored when read). Records follow each other on the
// stream with no header.
struct TcpRecord {
    static constexpr int kSize = 16;
    static constexpr uint8_t kValue = 0;
    static constexpr uint8_t kRequest = 1;

    Extended Value = 0;
    uint8_t Kind = kValue;
    uint8_t Channel = 0;

    QByteArray Encode() const;
    // Needs kSize bytes at `bytes`.
    static TcpRecord Decode(const char *bytes);
};

// Cuts a byte stream from a peer into records. A peer's bytes are outside
// input: a record of an unknown kind or with a non-finite value is dropped
// here, so the tables only ever hold finite numbers.
class TcpRecordStream {
public:
    using Sink = std::function<void(const TcpRecord &)>;

    // Feeds bytes; hands each complete, valid record to `sink`. Keeps at
    // most kSize - 1 bytes between calls.
    void Feed(const QByteArray &bytes, const Sink &sink);
    int Pending() const { return int(m_partial.size()); }
    // Records dropped as malformed since creation.
    int64_t Dropped() const { return m_dropped; }
    void Clear() { m_partial.clear(); }

private:
    QByteArray m_partial;
    int64_t m_dropped = 0;
};
