#pragma once
#include <QByteArray>
#include <QStringList>
#include <functional>

// The messages of the DDE bus between program instances: a frame is a 32-bit
// big-endian length and that many bytes; its fields are UTF-8 texts, each
// with a 32-bit big-endian length of its own. The first field names the
// message ("CONNECT", "ACK", "NACK", "ADVISE", "UNADVISE", "DATA").
namespace DdeFrames {

constexpr int kMaxFrame = 1 << 20;
constexpr int kMaxFields = 8;

QByteArray Encode(const QStringList &fields);

// Cuts a peer's byte stream into messages. A frame that is too long or whose
// fields do not add up makes the reader fail for good; the connection is
// then closed, since nothing after it can be trusted to start a frame.
class Reader {
public:
    using Sink = std::function<void(const QStringList &fields)>;
    // False once the stream is broken.
    bool Feed(const QByteArray &bytes, const Sink &sink);
    bool Broken() const { return m_broken; }

private:
    QByteArray m_buffer;
    bool m_broken = false;
};

// The fields of one frame's payload; false when they do not fit it exactly.
bool DecodePayload(const QByteArray &payload, QStringList &fields);

} // namespace DdeFrames
