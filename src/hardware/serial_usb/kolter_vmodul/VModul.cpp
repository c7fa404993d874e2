/*
 * Implements the VModul I/O boxes and their two ports on a COM line the device owns, with
 * TVModulLine doing the single bit steps. The device's MachEsJetzt does nothing while any port is
 * busy; otherwise every port acts in the same step. The output port sends its 16 bits only when
 * the pin word differs from the last word sent. The input port reads up to 16 bits from CTS once
 * its read interval has passed. The USB variants use their own port subclasses and, at start,
 * close the line and apply 256000 baud, 7 data bits before the reset pulses.
 */
#include "hardware/serial_usb/kolter_vmodul/VModul.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

namespace {

// Replaces the port's pins with 16 pins numbered from 1, each ranging 0 to 5. For example, comment
// "Relay " and name "R" give "Relay 1"/"R1" up to "Relay 16"/"R16".
void Numbered(TIOPort &port, const QString &comment, const QString &name)
{
    port.FreePins();
    for (int n = 1; n <= 16; ++n)
        port.AddPin(comment + QString::number(n), name + QString::number(n), 0, 5, false);
}

constexpr double kRs232ClockMs = 3;
constexpr uint32_t kRs232ReadMs = 10;
constexpr uint32_t kUsbReadMs = 16;

} // namespace

// Wire receives *this while the device is still being built; its constructor only stores the
// reference.
TVModul::TVModul(TVModulLine::Kind kind) : Wire(*this, kind) {}

TVModul::TVModul() : TVModul(TVModulLine::Kind::Rs232)
{
    Name = QStringLiteral("VModul-I/O");
    // Only this constructor adds the RS232 ports. The protected one used by TVModulUSB adds none,
    // so the USB class adds its own pair.
    AddPort(std::make_unique<TVModulOutPort>(Wire));
    AddPort(std::make_unique<TVModulInPort>(Wire));
    RebuildPinList();
}

TVModulUSB::TVModulUSB(bool proto) : TVModul(TVModulLine::Kind::Usb)
{
    // proto picks the TTL output port of the USB-PROTO box; the input port gets the same flag and
    // uses it only for its name.
    if (proto)
        AddPort(std::make_unique<TxcomUSBOutPort>(Wire));
    else
        AddPort(std::make_unique<TVModulUSBOutPort>(Wire));
    AddPort(std::make_unique<TVModulUSBInPort>(Wire, proto));
    RebuildPinList();
}

TVModulUSB::TVModulUSB() : TVModulUSB(false) { Name = QStringLiteral("VModul-I/O-USB"); }

TxcomUSB::TxcomUSB() : TVModulUSB(true) { Name = QStringLiteral("Kolter USB-PROTO"); }

void TVModul::MachEsJetzt()
{
    for (auto &port : Ports)
        if (port->Busy)
            return;
    for (auto &port : Ports)
        port->MachEsJetzt();
}

void TVModul::ApplyKonfig()
{
    TakeComRow();
    TPrivateLineDevice::ApplyKonfig();
    UpdatePorts();
    ResetPins();
}

void TVModul::SimStart() { TPrivateLineDevice::SimStart(); }

void TVModulUSB::SimStart()
{
    Line.Close();
    TVModul::SimStart();
    SerialLineSettings settings;
    settings.Baud = 256000;
    settings.DataBits = 7;
    Line.Apply(settings);
    Wire.ResetPulses();
}

TVModulOutPort::TVModulOutPort(TVModulLine &line) : m_line(line)
{
    Channels = TChannelKind::Relay;
    Name = Pick("Relais", "Relays", "Relais");
    Numbered(*this, Pick("Relais ", "Relay ", "Relais "), QStringLiteral("R"));
    SetDirection(0);
}

void TVModulOutPort::SimStart()
{
    TDOutPort::SimStart();
    // Clearing m_written makes the next MachEsJetzt send the current pin word, whatever it is.
    m_written.reset();
}

void TVModulOutPort::MachEsJetzt()
{
    if (!m_line.Device().LineUsable())
        return;
    const uint16_t mask = PinsToWord();
    // An unchanged word costs no line time; while m_written is empty this test never matches.
    if (m_written == mask)
        return;
    set_relais(mask);
    // Recorded only after set_relais has clocked the whole word out.
    m_written = mask;
}

void TVModulOutPort::set_relais(uint16_t value)
{
    TPrivateComLine &line = m_line.Device().Line;
    line.SetRts(true);
    Delay(m_line.Usb() ? 1 : 5);
    // On RS232 each bit costs 1 ms in DataBit plus a 3 ms break, so a word takes 16 × 4 = 64 ms,
    // plus the 5 ms and 1 ms framing waits.
    for (int k = 0; k < 16; ++k) {
        m_line.DataBit(*this, (value >> k) & 1u);
        m_line.Clock(*this, kRs232ClockMs, false);
    }
    line.SetRts(false);
    Delay(1);
}

TVModulUSBOutPort::TVModulUSBOutPort(TVModulLine &line) : TVModulOutPort(line)
{
    Name = Pick("Relais des VModul-I/O", "VModul relays", "Relais VModul");
}

TxcomUSBOutPort::TxcomUSBOutPort(TVModulLine &line) : TVModulUSBOutPort(line)
{
    // TTL outputs where the VModul has relays.
    Channels = TChannelKind::Digital;
    // Numbered discards the relay pins built by TVModulOutPort's constructor, so this port has
    // O1..O16 instead of R1..R16.
    Name = Pick("TTL-Ausgänge", "TTL outputs", "Sorties TTL");
    Numbered(*this, Pick("Ausgang ", "Output ", "Sortie "), QStringLiteral("O"));
    SetDirection(0);
}

TVModulInPort::TVModulInPort(TVModulLine &line) : m_line(line)
{
    Name = Pick("Optoeingänge", "Opto inputs", "Entrées Opto");
    Numbered(*this, Pick("Eingang ", "Input ", "Entrée "), QStringLiteral("I"));
    SetDirection(1);
}

void TVModulInPort::SimStart()
{
    TDInPort::SimStart();
    // With 0 stored, the first read runs as soon as the tick count passes the read interval.
    m_lastRead = 0;
}

void TVModulInPort::MachEsJetzt()
{
    if (!m_line.Device().LineUsable())
        return;
    const uint32_t now = Clock::Current().TickCount();
    const bool usb = m_line.Usb();
    if (usb) {
        // A tick count that went back starts the wait anew.
        if (now < m_lastRead)
            m_lastRead = now;
        if (now - m_lastRead < kUsbReadMs)
            return;
    } else if (uint32_t(now - m_lastRead) <= kRs232ReadMs) {
        return;
    }
    TPrivateComLine &line = m_line.Device().Line;
    // RTS low, then a 1 ms DTR pulse as the load strobe before the bits are shifted out.
    line.SetRts(false);
    line.SetDtr(true);
    Delay(1);
    line.SetDtr(false);
    if (usb)
        line.SetRts(false);
    // Never reads past the port's pins. Bit k goes to pin k and is sampled before its clock.
    for (int k = 0; k < 16 && k < PinCount(); ++k) {
        Pin(k).SetBool(line.ModemStatus() & TPrivateComLine::kCts);
        m_line.Clock(*this, kRs232ClockMs, false);
        if (usb)
            Delay(7);
    }
    // The reading took its time: the next one counts from its end.
    m_lastRead = Clock::Current().TickCount();
}

TVModulUSBInPort::TVModulUSBInPort(TVModulLine &line, bool proto) : TVModulInPort(line)
{
    Name = proto ? Pick("TTL-Eingänge", "TTL inputs", "Entrées TTL")
                 : Pick("Opto-Eingänge des VModul-I/O", "VModul inputs", "Entrées VModul");
}
