// The records that peers of the links send: the TCP link's 16-byte records,
// fed in pieces whose sizes the first byte chooses.
#include "FuzzTarget.h"
#include "hardware/tcp/TcpRecord.h"
#include <QByteArray>
#include <cmath>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const int piece = 1 + data[0] % 40;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    TcpRecordStream stream;
    for (qsizetype pos = 0; pos < bytes.size(); pos += piece)
        stream.Feed(bytes.mid(pos, piece), [](const TcpRecord &r) {
            if (!std::isfinite(double(r.Value)) || r.Kind > TcpRecord::kRequest)
                __builtin_trap();
        });
    if (stream.Pending() >= TcpRecord::kSize)
        __builtin_trap();
}
