/*
 * Runs the ports of the PMD modules, where each step returns without touching the hardware while
 * the library is unloaded. The counter, control and analogue ports talk to the library directly.
 * The digital ports, port C and the direction lines remember what they last wrote and call the
 * library only when it changes; SimStart makes the remembered value differ so the first step
 * writes. The PMD-1008 inputs rebuild their pins whenever the mode changes the count. Most library
 * calls are followed by Wait.
 */
#include "hardware/cards/pmd/PMDPorts.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/pmd/UniLab.h"
#include "hardware/makers/PinSettings.h"
#include "hardware/makers/PortPins.h"
#include <algorithm>

using namespace PinSettings;
using PortPins::AddNumbered;

namespace {
using Sprachen::Pick;
} // namespace

bool TPMDPort::Loaded() { return UniLabLibrary().Library.Loaded(); }

TPMD1008_Control::TPMD1008_Control()
{
    Channels = TChannelKind::None;
    Name = Pick("Steuerung", "Control", "Commande");
    // One digital pin "/RES" of 0 .. 5 V that the program drives.
    DigitalFlag(AddPin(QStringLiteral("Reset counter"), QStringLiteral("/RES"), 0, 5, false)) = 1;
    SetDirection(0);
}

void TPMD1008_Control::SimStart()
{
    TIOPort::SimStart();
    // Starting as low means a pin that is already low at the start does not reset the counter.
    m_lastLow = true;
}

void TPMD1008_Control::MachEsJetzt()
{
    if (!Loaded())
        return;
    // Below 2.5 V counts as low; the counter is cleared only on a change from high to low, so a
    // run of 5 V then 0 V resets it once.
    const bool low = Pin(0).Value < 2.5L;
    if (low == m_lastLow)
        return;
    m_lastLow = low;
    if (low) {
        // Loads 0 into the counter.
        UniLabLibrary().cbCLoad32(Board(), UL::kCounter, 0);
        Wait();
    }
}

TPMD1008_Counter::TPMD1008_Counter()
{
    Channels = TChannelKind::Counter;
    Name = Pick("Zähler", "Counter", "Compteur");
    AddPin(Pick("Zählerstand", "Count", "Compteur"), QStringLiteral("CNT"), 0, 0, false);
    SetDirection(1);
}

void TPMD1008_Counter::MachEsJetzt()
{
    if (!Loaded())
        return;
    uint32_t count = 0;
    // The 32-bit count is read in every step.
    UniLabLibrary().cbCIn32(Board(), UL::kCounter, &count);
    Pin(0).SetValue(count);
    Wait();
}

// 'A' and 'B' select their ports; any other letter, 'C' included, selects port C's low half.
TPMDDigitalPort::TPMDDigitalPort(char letter) : m_port(letter == 'A' ? UL::kPortA : letter == 'B' ? UL::kPortB : UL::kPortCLow)
{
    Channels = TChannelKind::Programmable;
    const QString l = QString(QLatin1Char(letter));
    Name = QStringLiteral("Digital Port ") + l;
    AddNumbered(*this, QStringLiteral("Digital ") + l, l, 0, 8, 0, 5);
    SetDirection(1);
}

void TPMDDigitalPort::SimStart()
{
    TIOPort::SimStart();
    // The first step writes, whatever the last run wrote.
    m_lastWritten = ~m_lastWritten;
}

void TPMDDigitalPort::MachEsJetzt()
{
    if (!Loaded())
        return;
    UniLab &ul = UniLabLibrary();
    if (IsInput()) {
        uint16_t value = 0;
        ul.cbDIn(Board(), m_port, &value);
        // Only the low eight bits reach the pins.
        SetPinsFromWord(value & 0xFF);
        return;
    }
    const int32_t mask = PinsToWord() & 0xFF;
    // An unchanged output mask makes no library call and no wait.
    if (mask == m_lastWritten)
        return;
    m_lastWritten = mask;
    ul.cbDOut(Board(), m_port, uint16_t(mask));
    Wait();
}

TPMDPortC::TPMDPortC() : TPMDDigitalPort('C') {}

void TPMDPortC::SimStart()
{
    TIOPort::SimStart();
    // The complement of a half of 0 .. 15 is negative, so both halves are written in the first
    // step.
    m_lastHigh = ~m_lastHigh;
    m_lastLow = ~m_lastLow;
}

void TPMDPortC::MachEsJetzt()
{
    if (!Loaded())
        return;
    UniLab &ul = UniLabLibrary();
    if (IsInput()) {
        uint16_t high = 0, low = 0;
        ul.cbDIn(Board(), UL::kPortCHigh, &high);
        ul.cbDIn(Board(), UL::kPortCLow, &low);
        // For example, high 0x3 and low 0xA give 0x3A.
        SetPinsFromWord(uint16_t(((high * 16) & 0xF0) | (low & 0x0F)));
        return;
    }
    const int32_t mask = PinsToWord() & 0xFF;
    // 0x3A splits into high 3 and low 10; each half is written only when it changed.
    const int32_t high = (mask >> 4) & 0x0F;
    const int32_t low = mask & 0x0F;
    if (high != m_lastHigh) {
        m_lastHigh = high;
        ul.cbDOut(Board(), UL::kPortCHigh, uint16_t(high));
        Wait();
    }
    if (low != m_lastLow) {
        m_lastLow = low;
        ul.cbDOut(Board(), UL::kPortCLow, uint16_t(low));
        Wait();
    }
}

TPMD1008_AInPort::TPMD1008_AInPort()
{
    Name = Pick("Analog IN", "Analogue IN", "Analogique IN");
    // Starts with eight single-ended inputs.
    SetDiffInputs(false);
}

void TPMD1008_AInPort::SetDiffInputs(bool differential)
{
    const int count = differential ? 4 : 8;
    // An unchanged count keeps the pins and their ranges. A rebuild frees them, so every range
    // returns to index 1.
    if (PinCount() == count)
        return;
    FreePins();
    for (int i = 0; i < count; ++i) {
        TPin &pin = AddPin(Name + QString::number(i), QStringLiteral("CH%1").arg(i), -10, 10, differential);
        pin.RawMax = 4095;
        // Spare byte 1 marks a differential pin; MachEsJetzt uses it to choose between the fixed
        // single-ended range and the table.
        SpareByte(pin, 1) = differential ? 1 : 0;
        // Index 1 is "+/- 10.0 V".
        SpareInt(pin, 1) = 1;
    }
    SetDirection(1);
}

void TPMD1008_AInPort::MachEsJetzt()
{
    if (!Loaded())
        return;
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        // For example, a differential pin with stored index 9 clamps to 7 and uses
        // kDifferentialRanges[7].
        const int32_t range = SpareByte(pin, 1) == 0 ? UL::kSingleEnded10V
                                                     : UL::kDifferentialRanges[std::clamp(SpareInt(pin, 1), 0, 7)];
        uint16_t raw = 0;
        UniLabLibrary().cbAIn(Board(), i, range, &raw);
        pin.SetRaw(raw);
        Wait();
    }
}

TPMD1008_AOutPort::TPMD1008_AOutPort(bool twelveBits) : m_range(twelveBits ? 114 : 101)
{
    Channels = TChannelKind::Analogue;
    Name = Pick("Analog OUT", "Analogue OUT", "Analogique OUT");
    for (int i = 0; i < 2; ++i)
        AddPin(Name + QString::number(i), QStringLiteral("DA%1").arg(i), 0, twelveBits ? 4.095 : 5.0, false).RawMax =
            twelveBits ? 4095 : 1023;
    SetDirection(0);
}

void TPMD1008_AOutPort::MachEsJetzt()
{
    if (!Loaded())
        return;
    for (int i = 0; i < PinCount(); ++i) {
        // Both outputs are written in every step, changed or not.
        UniLabLibrary().cbAOut(Board(), i, m_range, uint16_t(Pin(i).GetRaw()));
        Wait();
    }
}

TPMD1008_IO_IN0bis3::TPMD1008_IO_IN0bis3()
{
    Channels = TChannelKind::Programmable;
    Name = QStringLiteral("Digital IN DI0..DI3");
    AddNumbered(*this, QStringLiteral("Digital IN"), QStringLiteral("DI"), 0, 4, 0, 5);
    SetDirection(1);
}

void TPMD1008_IO_IN0bis3::MachEsJetzt()
{
    if (!Loaded())
        return;
    for (int i = 0; i < PinCount(); ++i) {
        uint16_t value = 0;
        UniLabLibrary().cbDBitIn(Board(), UL::kBitPort, i, &value);
        // Only a reading of exactly 1 counts as high.
        Pin(i).SetBool(value == 1);
        Wait();
    }
}

TPMD1008_IO_OUT0bis3::TPMD1008_IO_OUT0bis3()
{
    // The same lines as the inputs; the inputs count them.
    Channels = TChannelKind::None;
    Name = QStringLiteral("Digital OUT DO0..DO3");
    AddNumbered(*this, QStringLiteral("Digital OUT"), QStringLiteral("DO"), 0, 4, 0, 5);
    SetDirection(0);
}

void TPMD1008_IO_OUT0bis3::MachEsJetzt()
{
    if (!Loaded())
        return;
    for (int i = 0; i < PinCount(); ++i) {
        // Every line is written in every step.
        UniLabLibrary().cbDBitOut(Board(), UL::kBitPort, i, Pin(i).IsHigh() ? 1 : 0);
        Wait();
    }
}

TPMD1008_DIR0bis3::TPMD1008_DIR0bis3()
{
    // Sets the direction of the lines.
    Channels = TChannelKind::None;
    Name = Pick("Richtung DR0..DR3 (Low=Ausgang)", "Direction DR0..DR3 (Low=Output)", "Direction DR0..DR3 (Bas=Sortie)");
    AddNumbered(*this, Pick("Richtung DR", "Direction DR", "Direction DR"), QStringLiteral("DR"), 0, 4, 0, 5);
    SetDirection(0);
}

void TPMD1008_DIR0bis3::MachEsJetzt()
{
    if (!Loaded())
        return;
    const int32_t mask = PinsToWord() & 0x0F;
    // An unchanged DR mask makes no library calls.
    if (mask == m_lastMask)
        return;
    m_lastMask = mask;
    for (int i = 0; i < 4; ++i) {
        const bool high = (mask >> i) & 1;
        if (high && m_output[i]) {
            UniLabLibrary().cbDConfigBit(Board(), UL::kBitPort, i, UL::kInput);
            Wait();
        } else if (!high && !m_output[i]) {
            UniLabLibrary().cbDConfigBit(Board(), UL::kBitPort, i, UL::kOutput);
            Wait();
        }
        m_output[i] = !high;
    }
}
