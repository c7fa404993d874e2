/*
 * Frames text-field lists for the bus. Encode prefixes each UTF-8 field, and then the whole
 * payload, with a length. Reader::Feed buffers incoming bytes, cuts whole frames off the front and
 * passes each decoded field list to its sink.
 */
#include "platform/DdeFrames.h"
#include <QtEndian>

namespace DdeFrames {
namespace {

void AppendLength(QByteArray &out, quint32 length)
{
    char b[4];
    qToBigEndian(length, b);
    out.append(b, 4);
}

quint32 LengthAt(const QByteArray &bytes, qsizetype pos) { return qFromBigEndian<quint32>(bytes.constData() + pos); }

} // namespace

QByteArray Encode(const QStringList &fields)
{
    QByteArray payload;
    for (const QString &f : fields) {
        const QByteArray utf8 = f.toUtf8();
        AppendLength(payload, quint32(utf8.size()));
        payload += utf8;
    }
    QByteArray out;
    // The outer length counts the field prefixes too: {"ACK"} gives a 7-byte payload and an
    // 11-byte frame.
    AppendLength(out, quint32(payload.size()));
    return out + payload;
}

bool DecodePayload(const QByteArray &payload, QStringList &fields)
{
    fields.clear();
    qsizetype pos = 0;
    while (pos < payload.size()) {
        if (payload.size() - pos < 4 || fields.size() >= kMaxFields)
            return false;
        const quint32 length = LengthAt(payload, pos);
        pos += 4;
        if (length > quint32(payload.size() - pos))
            return false;
        fields << QString::fromUtf8(payload.constData() + pos, qsizetype(length));
        pos += qsizetype(length);
    }
    // An empty payload holds no message name, so it fails like a malformed one.
    return !fields.isEmpty();
}

bool Reader::Feed(const QByteArray &bytes, const Sink &sink)
{
    if (m_broken)
        return false;
    m_buffer += bytes;
    qsizetype pos = 0;
    while (m_buffer.size() - pos >= 4) {
        const quint32 length = LengthAt(m_buffer, pos);
        // This is checked before waiting for the rest, so an oversized length fails at once
        // instead of buffering up to it.
        if (length > quint32(kMaxFrame)) {
            m_broken = true;
            break;
        }
        // An incomplete frame stays in the buffer for the next Feed.
        if (quint32(m_buffer.size() - pos - 4) < length)
            break;
        QStringList fields;
        if (!DecodePayload(m_buffer.mid(pos + 4, qsizetype(length)), fields)) {
            m_broken = true;
            break;
        }
        pos += 4 + qsizetype(length);
        sink(fields);
    }
    if (m_broken) {
        m_buffer.clear();
        return false;
    }
    m_buffer.remove(0, pos);
    return true;
}

} // namespace DdeFrames
