/*
 * Drives the ELV Analyzer as an output and an input port on the shared LPT bus, taking turns step
 * by step. Outputs go as two bytes, each latched by a control sequence, then a 1 ms wait before
 * the data lines are cleared. Each input is chosen by a select byte on the data lines, strobed,
 * waited for and read from status bit 6.
 */
#include "hardware/cards/parallel/ELVAnalyser.h"
#include "core/text/Sprachen.h"
#include "hardware/cards/portio/PinBits.h"

namespace {
constexpr int kLines = 12;
constexpr double kLatchWaitMs = 1.0;
} // namespace

TELVAnalyser::TELVAnalyser()
{
    Name = QStringLiteral("ELV-Analyzer");
    FreePorts();
    AddPort(std::make_unique<TELVAnalyserDOutPort>(Bus()));
    AddPort(std::make_unique<TELVAnalyserDInPort>(Bus()));
    UpdatePorts();
    RebuildPinList();
}

TELVAnalyserDOutPort &TELVAnalyser::OutPort() const { return static_cast<TELVAnalyserDOutPort &>(*Ports.at(0)); }
TELVAnalyserDInPort &TELVAnalyser::InPort() const { return static_cast<TELVAnalyserDInPort &>(*Ports.at(1)); }

void TELVAnalyser::MachEsJetzt()
{
    // WritesNext flips only after a port has run, so a busy port keeps its turn and reads and
    // writes still alternate.
    if (!WritesNext) {
        if (!InPort().Busy) {
            InPort().MachEsJetzt();
            WritesNext = true;
        }
    } else if (!OutPort().Busy) {
        OutPort().MachEsJetzt();
        WritesNext = false;
    }
}

void TELVAnalyser::SimStart()
{
    TLPTInterface::SimStart();
    // Sending 0 clears all twelve outputs, and the card itself makes the 1 ms wait.
    if (Reachable())
        OutPort().Send(0, *this);
}

void TELVAnalyser::SimStop()
{
    // Without a run the bus is not touched, so stopping twice writes the rest value once.
    if (!Running)
        return;
    if (Reachable())
        Bus().Out(uint16_t(BaseAddress + 2), 4);
    TLPTInterface::SimStop();
}

void TELVAnalyser::ResetPins()
{
    // Outside a run the card is started for the reset so the port can be written, and stopped
    // afterwards.
    const bool wasRunning = Running;
    if (!wasRunning)
        SimStart();
    TLPTInterface::ResetPins();
    if (!wasRunning)
        SimStop();
}

TELVAnalyserDOutPort::TELVAnalyserDOutPort(TPortBus &bus) : m_bus(bus)
{
    FreePins();
    const QString comment = Sprachen::Pick(QStringLiteral("Ausgang A"), QStringLiteral("Output A"), QStringLiteral("Sortie A"));
    for (int i = 1; i <= kLines; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("A%1").arg(i), 0, 5, false);
    SetDirection(0);
}

void TELVAnalyserDOutPort::MachEsJetzt()
{
    if (Running && m_bus.IsOpen())
        Send(PinsToWord(), *this);
}

void TELVAnalyserDOutPort::Send(uint16_t word, TIOPort &waiter)
{
    const uint16_t data = BaseAddress;
    const uint16_t control = uint16_t(BaseAddress + 2);
    // Low byte first, latched by control 0 then 6; the high byte follows, latched by control 5
    // then 6.
    m_bus.Out(data, uint8_t(word & 0xFF));
    m_bus.Out(control, 0);
    m_bus.Out(control, 6);
    m_bus.Out(data, uint8_t(word >> 8));
    m_bus.Out(control, 5);
    m_bus.Out(control, 6);
    waiter.Delay(kLatchWaitMs);
    // Clearing the data lines leaves no select or output byte driving the card between steps.
    m_bus.Out(data, 0);
}

TELVAnalyserDInPort::TELVAnalyserDInPort(TPortBus &bus) : m_bus(bus)
{
    FreePins();
    const QString comment = Sprachen::Pick(QStringLiteral("Eingang E"), QStringLiteral("Input E"), QStringLiteral("Entrée E"));
    for (int i = 1; i <= kLines; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("E%1").arg(i), 0, 5, false);
    SetDirection(1);
}

// Inputs 0 .. 7 give 0x80 + n, for example n = 3 gives 0x83; inputs 8 .. 11 give a high nibble, n
// = 8 gives 0x08 and n = 11 gives 3 * 16 + 8 = 0x38.
uint8_t TELVAnalyserDInPort::SelectByte(int n) { return n <= 7 ? uint8_t(0x80 + n) : uint8_t((n - 8) * 16 + 8); }

void TELVAnalyserDInPort::MachEsJetzt()
{
    if (!Running || !m_bus.IsOpen())
        return;
    const uint16_t data = BaseAddress;
    const uint16_t control = uint16_t(BaseAddress + 2);
    uint32_t v = 0;
    // Counting down from input 11 and shifting left puts input 11 in bit 11 and input 0 in bit 0.
    for (int n = kLines - 1; n >= 0; --n) {
        m_bus.Out(data, SelectByte(n));
        m_bus.Out(control, 0);
        m_bus.Out(control, 6);
        Delay(kLatchWaitMs);
        const uint8_t status = m_bus.In(uint16_t(BaseAddress + 1));
        // A low status bit 6 reads as 1.
        v = (v << 1) | ((status & 0x40) == 0 ? 1u : 0u);
        m_bus.Out(data, 0);
    }
    PinBits::Write(*this, 0, kLines, v);
}
