// What peers and devices of the links send. The first byte chooses the
// reader (its value modulo 4: the TCP link's 16-byte records, the frames of
// the DDE bus between instances, MIDI short messages into every receive
// port, the link devices' records, a TCP client's host among them) and the
// size of the pieces the bytes are fed in.
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"
#include "hardware/lcd/LCD.h"
#include "hardware/midi/IO_MIDI.h"
#include "hardware/midi/MidiPorts.h"
#include "hardware/opc/OPC_DA2_Client.h"
#include "hardware/tcp/TCP.h"
#include "hardware/tcp/TcpHost.h"
#include "hardware/tcp/TcpRecord.h"
#include "platform/DdeFrames.h"
#include <QByteArray>
#include <cmath>
#include <cstring>

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const int piece = 1 + (data[0] / 4) % 40;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 4 == 3) {
        // A device record: the device by the piece size, then its reader.
        std::unique_ptr<TIOInterface> device;
        switch (piece % 7) {
        case 5: device = std::make_unique<TOPC_DA2_ReadClient>(); break;
        case 6: device = std::make_unique<TOPC_DA2_WriteClient>(); break;
        case 0: device = std::make_unique<TTCP>(); break;
        case 1: device = std::make_unique<TLCD>(); break;
        case 2: device = std::make_unique<TMIDIInterface>(); break;
        case 3: device = std::make_unique<TMIDIReceiveInterface>(); break;
        default: device = std::make_unique<TMIDIThruInterface>(); break;
        }
        ValueReader reader(bytes);
        try {
            device->readFromStream(reader);
        } catch (const StreamError &) {
            return;
        }
        // What was read renders, steps and writes without trouble.
        device->SimRunning = false;
        if (auto *lcd = dynamic_cast<TLCD *>(device.get()))
            for (TLCDScreen &screen : lcd->Screens)
                screen.Render();
        // A client's host is checked at every start, whatever the file holds.
        if (auto *tcp = dynamic_cast<TTCP *>(device.get()))
            (void)TcpHostProblem(tcp->Host);
        QByteArray again;
        ValueWriter writer(again);
        device->writeToStream(writer);
        return;
    }
    if (data[0] % 4 == 2) {
        // Four bytes per message; the filters follow the message bits too.
        for (int type = 0; type <= 14; ++type) {
            auto port = CreateMidiPort(type, true);
            port->SimStart();
            for (qsizetype pos = 0; pos + 4 <= bytes.size(); pos += 4) {
                uint32_t m;
                memcpy(&m, bytes.constData() + pos, 4);
                port->SetChannelFilter(m & 0x01000000);
                port->SetDataFilter(m & 0x02000000);
                port->ReceiveMessage(m & 0xFFFFFF);
                port->MachEsJetzt();
            }
            if (port->QueueSize() > TMidiPort::kMaxQueue)
                __builtin_trap();
        }
        return;
    }
    if (data[0] % 4 == 0) {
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
