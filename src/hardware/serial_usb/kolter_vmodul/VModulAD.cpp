/*
 * Implements the VModul A/D boxes: a device that keeps the jumper range and hands it to its analog
 * input port, and a port that alternates between asking the box for a channel and reading the
 * answer. Each MachEsJetzt step does one of the two, so one channel reading takes two transfers.
 * The range lives in the dialog row, in the stream, and in every pin's Lower and Upper. The USB
 * variants reapply 256000 baud, 7 data bits at start and use a different clock and an inverted
 * CTS.
 */
#include "hardware/serial_usb/kolter_vmodul/VModulAD.h"
#include "core/program/Release.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

namespace {

struct JumperRange {
    const char *text;
    Extended lower, upper;
};
// The index is the stored range and the combo order, so index 0 is ±10 V; the shunt entry gives
// the pins the bounds 0 and 25.
constexpr JumperRange kJumperRanges[TVModulAD::kRanges] = {
    {"+/- 10,0 V", -10, 10}, {"0...10,0 V", 0, 10},   {"+/-  5,0 V", -5, 5},
    {"0 .. 5,0 V", 0, 5},    {"0 .. 2,5 V", 0, 2.5L}, {"0 .. 25 mA (Shunt)", 0, 25},
};

// Minimum gap between a request and its reading, and between a reading and the next request.
// Sixteen channels therefore take at least 32 × 9 = 288 ms.
constexpr uint32_t kTransferMs = 9;

} // namespace

TVModulAD::TVModulAD(TVModulLine::Kind kind) : Wire(*this, kind) {}

TVModulAD::TVModulAD() : TVModulAD(TVModulLine::Kind::Rs232)
{
    Name = QStringLiteral("Kolter VModul A/D");
    AddPort(std::make_unique<TVModulADAInPort>(Wire));
    RebuildPinList();
    // Called after the port exists, so the pins get RawMin 0 and RawMax 65535 along with range 0's
    // bounds.
    SetRange(0);
}

TVModulADUSB::TVModulADUSB(bool mini) : TVModulAD(TVModulLine::Kind::Usb)
{
    // mini selects the single-channel port; the other USB box keeps the 16-channel default.
    if (mini)
        AddPort(std::make_unique<TMini_ADAInPort>(Wire));
    else
        AddPort(std::make_unique<TVModulADUSBAInPort>(Wire));
    RebuildPinList();
    SetRange(0);
}

TVModulADUSB::TVModulADUSB() : TVModulADUSB(false) { Name = QStringLiteral("VModul A/D-USB"); }

TMini_AD::TMini_AD() : TVModulADUSB(true) { Name = QStringLiteral("VModul A/D-USB -mini-"); }

QStringList TVModulAD::RangeTexts()
{
    QStringList texts;
    for (const JumperRange &r : kJumperRanges)
        texts << QString::fromLatin1(r.text);
    return texts;
}

void TVModulAD::SetRange(int index)
{
    // An index out of range falls back to 0, so 6 or -1 both give ±10 V.
    m_range = index >= 0 && index < kRanges ? index : 0;
    // Only the first port receives the range, and it is cast to TVModulADAInPort, so Ports.front()
    // must be one.
    if (!Ports.empty())
        static_cast<TVModulADAInPort &>(*Ports.front()).SetRange(kJumperRanges[m_range].lower, kJumperRanges[m_range].upper);
    RebuildPinList();
}

void TVModulAD::getKonfigData()
{
    TPrivateLineDevice::getKonfigData();
    // The dialog edits m_rangeRow, a copy, so the live range changes only when ApplyKonfig passes
    // the row to SetRange.
    m_rangeRow = m_range;
    if (KonfigDialog)
        if (PropertyDialog *dialog = KonfigDialog->Generic())
            dialog->AddCombo(Translator::Translate(QStringLiteral("Bereich")) + QStringLiteral(" [Jumper]"), m_rangeRow,
                             130, RangeTexts());
}

int TVModulAD::HighestComNumber() { return Release::Behaviour().vmodulAdHighestCom; }

void TVModulAD::ApplyKonfig()
{
    TakeComRow();
    SetRange(m_rangeRow);
    TPrivateLineDevice::ApplyKonfig();
    UpdatePorts();
}

void TVModulAD::writeToStream(ValueWriter &writer)
{
    // The range is written before the base data and read back first in readFromStream. Changing
    // this order on one side breaks stored data.
    writer.WriteInteger(m_range);
    TPrivateLineDevice::writeToStream(writer);
}

void TVModulAD::readFromStream(ValueReader &reader)
{
    const int32_t range = reader.ReadInteger();
    TPrivateLineDevice::readFromStream(reader);
    SetRange(range);
}

void TVModulAD::SimStart()
{
    TPrivateLineDevice::SimStart();
    if (ComNumber() == 0)
        return;
    auto &port = static_cast<TVModulADAInPort &>(*Ports.front());
    // Cleared so the first transfer after a start is a request, not a reading of a stale one.
    port.RequestPending = false;
    Wire.ResetPulses();
}

void TVModulADUSB::SimStart()
{
    // The base SimStart already sends reset pulses when a COM number is set, so the USB box gets a
    // second reset after its line settings.
    Line.Close();
    TVModulAD::SimStart();
    if (ComNumber() == 0)
        return;
    SerialLineSettings settings;
    settings.Baud = 256000;
    settings.DataBits = 7;
    Line.Apply(settings);
    Wire.ResetPulses();
}

TVModulADAInPort::TVModulADAInPort(TVModulLine &line, int channels) : m_line(line)
{
    Name = Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques");
    const QString comment = Pick("Analog ", "Analogue ", "Analogique ");
    for (int n = 0; n < channels; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("A") + QString::number(n), -10, 10, false).RawMax = 65535;
    SetDirection(1);
}

void TVModulADAInPort::SetRange(Extended lower, Extended upper)
{
    for (auto &pin : Pins) {
        pin->Lower = lower;
        pin->Upper = upper;
        // The raw bounds are reset along with the range, whatever the constructor set.
        pin->RawMin = 0;
        pin->RawMax = 65535;
    }
}

void TVModulADAInPort::SimStart()
{
    TAInPort::SimStart();
    // With 0 stored, the first transfer runs once the tick count reaches 9.
    m_lastTransfer = 0;
}

void TVModulADAInPort::MachEsJetzt()
{
    if (!m_line.Device().LineUsable())
        return;
    const uint32_t now = Clock::Current().TickCount();
    // A tick count below the stored one counts as no time passed.
    if (now < m_lastTransfer || now - m_lastTransfer < kTransferMs)
        return;
    if (RequestPending)
        Receive();
    else
        KanalAnfordern();
    // The time is taken after the transfer, so the 9 ms gap counts from its end.
    m_lastTransfer = Clock::Current().TickCount();
}

void TVModulADAInPort::KanalAnfordern()
{
    TPrivateComLine &line = m_line.Device().Line;
    // On the wire the number is the index + 1: Channel 0 sends 1, clocked least significant bit
    // first as 1,0,0,0,0,0,0,0.
    const uint8_t number = uint8_t(Channel + 1);
    if (m_line.Usb()) {
        // USB sets RequestPending before clocking and RS232 after, but both paths return with it
        // true. Each USB bit costs 1 ms of data plus a 0 byte and 2 ms, 25 ms in all with the RTS
        // wait.
        RequestPending = true;
        line.SetRts(true);
        Delay(1);
        for (int k = 0; k < 8; ++k) {
            m_line.DataBit(*this, (number >> k) & 1u);
            m_line.Clock(*this, 1, true);
        }
        line.SetRts(false);
        return;
    }
    line.SetRts(true);
    Delay(2);
    // RS232 sets bit 0 before the loop and each later bit after a clock, giving eight data bits
    // and eight 1 ms break clocks.
    m_line.DataBit(*this, number & 1u);
    for (int k = 1; k < 8; ++k) {
        m_line.Clock(*this, 1, true);
        m_line.DataBit(*this, (number >> k) & 1u);
    }
    m_line.Clock(*this, 1, true);
    line.SetRts(false);
    RequestPending = true;
}

void TVModulADAInPort::Receive()
{
    TPrivateComLine &line = m_line.Device().Line;
    line.SetDtr(true);
    Delay(1);
    line.SetDtr(false);
    // The USB adapter inverts CTS.
    const bool usb = m_line.Usb();
    uint16_t value = 0;
    for (int k = 0; k < 16; ++k) {
        const bool cts = (line.ModemStatus() & TPrivateComLine::kCts) != 0;
        // A bit is 1 when CTS differs from usb: a high CTS on RS232, a low CTS on USB.
        if (cts != usb)
            value = uint16_t(value | (1u << k));
        m_line.Clock(*this, 1, true);
    }
    // A Channel beyond the pins is still read, but its value is dropped.
    if (Channel < PinCount())
        Pin(Channel).SetRaw(value);
    // RS232 always cycles 16 channels whatever the pin count. USB cycles through its pins, with
    // the max guarding against a modulo by zero, so the mini's single pin keeps Channel at 0.
    const int channels = usb ? std::max(PinCount(), 1) : 16;
    Channel = (Channel + 1) % channels;
    RequestPending = false;
}

TMini_ADAInPort::TMini_ADAInPort(TVModulLine &line) : TVModulADUSBAInPort(line)
{
    Name = Pick("Analogeingang", "Analogue input", "Entrée analogique");
    // Drops the 16 pins from the base constructor and leaves one pin named A.
    FreePins();
    AddPin(Name, QStringLiteral("A"), -10, 10, false).RawMax = 65535;
    SetDirection(1);
}
