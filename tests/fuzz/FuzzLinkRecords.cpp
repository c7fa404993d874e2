// The records that peers of the links send, fed in pieces whose sizes the
// first byte chooses: even, the TCP link's 16-byte records; odd, the frames
// of the DDE bus between instances.
#include "FuzzTarget.h"
#include "hardware/tcp/TcpRecord.h"
#include "platform/DdeFrames.h"
#include <QByteArray>
#include <cmath>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const int piece = 1 + (data[0] >> 1) % 40;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if ((data[0] & 1) == 0) {
        TcpRecordStream stream;
        for (qsizetype pos = 0; pos < bytes.size(); pos += piece)
            stream.Feed(bytes.mid(pos, piece), [](const TcpRecord &r) {
                if (!std::isfinite(double(r.Value)) || r.Kind > TcpRecord::kRequest)
                    __builtin_trap();
            });
        if (stream.Pending() >= TcpRecord::kSize)
            __builtin_trap();
        return;
    }
    DdeFrames::Reader reader;
    for (qsizetype pos = 0; pos < bytes.size(); pos += piece)
        if (!reader.Feed(bytes.mid(pos, piece), [](const QStringList &fields) {
                if (fields.isEmpty() || fields.size() > DdeFrames::kMaxFields)
                    __builtin_trap();
                // What was read encodes to a frame that reads back the same.
                DdeFrames::Reader again;
                QStringList back;
                again.Feed(DdeFrames::Encode(fields), [&](const QStringList &f) { back = f; });
                if (back != fields)
                    __builtin_trap();
            }))
            break;
}
