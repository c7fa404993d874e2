/*
 * Polls the module's eight analogue inputs as a request/reply cycle, advanced one step per
 * MachEsJetzt call. A step with no request pending sends "s9" and starts the timeout. Later steps
 * gather bytes in m_buffer until 17 have arrived, then Channels turns them into raw pin values.
 * m_pending, m_buffer and m_timeout are reset together on completion, on timeout and in SimStart,
 * so a stale partial reply never mixes with the next one.
 */
#include "hardware/serial_usb/htronic/HTronic_USB_Modul.h"
#include "core/text/Sprachen.h"

THTronic_USB_Modul::THTronic_USB_Modul()
{
    Name = QStringLiteral("H-TRONIC");
    AddPort(std::make_unique<THTronic_USB_ModulAInPort>(*this));
    RebuildPinList();
    UpdatePorts();
}

void THTronic_USB_Modul::SetLineParams()
{
    SetLine(TCustomComm::br115200, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false);
}

THTronic_USB_ModulAInPort::THTronic_USB_ModulAInPort(TSerialBox &owner) : m_owner(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Analogeingänge"), QStringLiteral("Analogue inputs"),
                          QStringLiteral("Entrées analogiques"));
    const QString comment = Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal "));
    for (int n = 0; n < 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("IN") + QString::number(n), 0, 2.047L, false).RawMax = 1023;
    SetDirection(1);
}

std::array<uint16_t, 8> THTronic_USB_ModulAInPort::Channels(const QByteArray &reply)
{
    std::array<uint16_t, 8> values{};
    // A short reply leaves the remaining channels at 0. Example: bytes 0x02, 0x10 give 2 * 256 +
    // 16 = 528; only the low two bits of the first byte count.
    for (int i = 0; i < 8 && 2 * i + 1 < reply.size(); ++i)
        values[size_t(i)] = uint16_t((uint8_t(reply[2 * i]) & 3) * 256 + uint8_t(reply[2 * i + 1]));
    return values;
}

void THTronic_USB_ModulAInPort::SimStart()
{
    m_buffer.clear();
    TSerialPort::SimStart();
    // Bytes still waiting on the line from before the run are dropped, so the first reply starts
    // clean.
    m_owner.Discard();
    m_pending = false;
    m_timeout.Stop();
}

void THTronic_USB_ModulAInPort::MachEsJetzt()
{
    if (!m_owner.LineOpen())
        return;
    if (!m_pending) {
        // A failed send leaves m_pending false, so the next step tries the request again.
        if (m_owner.Send(QByteArrayLiteral("s9"))) {
            m_pending = true;
            m_timeout.Start();
        }
        return;
    }
    const QByteArray bytes = m_owner.Read(kReply);
    if (bytes.isEmpty()) {
        if (m_timeout.Expired()) {
            // The reply got lost: what came is dropped, the next step asks again.
            m_owner.Discard();
            m_buffer.clear();
            m_pending = false;
            m_timeout.Stop();
        }
        return;
    }
    // Only as many bytes as complete the 17 are kept; anything arriving past them in the same read
    // is dropped.
    m_buffer += bytes.left(kReply - m_buffer.size());
    if (m_buffer.size() < kReply)
        return;
    const std::array<uint16_t, 8> values = Channels(m_buffer);
    for (int i = 0; i < 8 && i < PinCount(); ++i)
        Pin(i).SetRaw(values[size_t(i)]);
    m_buffer.clear();
    m_pending = false;
    m_timeout.Stop();
}
