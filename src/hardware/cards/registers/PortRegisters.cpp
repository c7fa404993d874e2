/*
 * Register devices that move one 8- or 16-bit value between the circuit and one I/O port on each
 * falling edge of their clock input. Each device owns one data port whose pins are the register
 * bits, and the port's direction decides whether it reads or writes. Read devices show the port's
 * pins as their outputs and ignore data inputs, while write devices take data from the circuit.
 * The clock is one more input, added into InputCount after each construction, apply, load and
 * rebuild.
 */
#include "hardware/cards/registers/PortRegisters.h"
#include "core/text/Sprachen.h"

TRegisterDataPort::TRegisterDataPort(TPortBus &bus, int bits, bool reads, const QString &commentPrefix)
    : m_bus(bus), m_bits(bits)
{
    Name = Sprachen::Pick(QStringLiteral("Daten"), QStringLiteral("Data"), QStringLiteral("Données"));
    // Pin i is named D<i> and carries bit i of the register.
    for (int i = 0; i < bits; ++i)
        AddPin(commentPrefix + QString::number(i), QStringLiteral("D%1").arg(i), 0, 5, false);
    SetDirection(reads ? 1 : 0);
}

void TRegisterDataPort::MachEsJetzt()
{
    // With a shut bus nothing moves, and the pins keep their last values.
    if (!m_bus.IsOpen())
        return;
    const bool reads = Direction != 0;
    // A 16-bit register moves one word at BaseAddress; otherwise one byte moves, and on writes
    // only the low eight bits of the pins' word are sent.
    if (m_bits == 16) {
        if (reads)
            SetPinsFromWord(m_bus.InW(BaseAddress));
        else
            m_bus.OutW(BaseAddress, PinsToWord());
    } else if (reads) {
        SetPinsFromWord(m_bus.In(BaseAddress));
    } else {
        m_bus.Out(BaseAddress, uint8_t(PinsToWord() & 0xFF));
    }
}

// Span 1 for 16 bits lets the bus cover BaseAddress and the next port, which the word access
// needs; an 8-bit register spans only its own address.
TPortRegister::TPortRegister(int bits, bool reads)
    : TPortIODevice(bits == 16 ? 1 : 0), m_bits(bits), m_reads(reads)
{
    // French names the pins of the 16-bit read register "Bits".
    const QString comment = bits == 16 && reads ? Sprachen::Pick(QStringLiteral("Bit "), QStringLiteral("Bit "),
                                                                 QStringLiteral("Bits "))
                                                : QStringLiteral("Bit ");
    AddPort(std::make_unique<TRegisterDataPort>(Bus(), bits, reads, comment));
    HelpNumber = kHelpNumber;
    UpdatePorts();
    RebuildPinList();
    // InputCount reaches up to and including the clock index, so the clock is the last input.
    InputCount = ClockIndex() + 1;
}

void TPortRegister::getKonfigData()
{
    TIOInterface::getKonfigData();
    AddAddressRow(AddressCaption::AddressHex);
}

void TPortRegister::ApplyKonfig()
{
    TakeAddress();
    TIOInterface::ApplyKonfig();
    // Set again after applying, as in the constructor, so the clock stays counted.
    InputCount = ClockIndex() + 1;
}

QString TPortRegister::GetInputPinName(int n) const
{
    if (n == ClockIndex())
        return QStringLiteral("|CK");
    // A read register takes no data from the circuit, so only the clock gets a name.
    return m_reads ? QString() : TIOInterface::GetInputPinName(n);
}

Extended TPortRegister::GetOutputValue(int index) const { return m_reads ? Data().GetOutputValue(index) : 0; }

QString TPortRegister::GetOutputText(int index) const { return m_reads ? Data().GetOutputText(index) : QString(); }

int64_t TPortRegister::GetOutputTime(int index) const { return m_reads ? Data().GetOutputTime(index) : 0; }

QString TPortRegister::GetOutputPinName(int n) const
{
    // Write registers, and indexes past the data port, show the missing-pin text.
    return m_reads && n >= 0 && n < Data().PinCount() ? Data().Pin(n).Anschluss : MissingPinText();
}

QString TPortRegister::GetOutputComment(int n) const
{
    return m_reads && n >= 0 && n < Data().PinCount() ? Data().Pin(n).Beschreibung : MissingPinText();
}

void TPortRegister::SetPinValue(int index, Extended value)
{
    if (index == ClockIndex()) {
        // A level above 2.5 V counts as HIGH; the request stays set until the next step, so
        // several edges within one step give one transfer.
        if (m_clock.Update(value > 2.5L))
            m_requested = true;
    } else if (!m_reads) {
        TIOInterface::SetPinValue(index, value);
    }
}

void TPortRegister::MachEsJetzt()
{
    if (!m_requested)
        return;
    m_requested = false;
    // Ports.front() is the data port added in the constructor.
    Ports.front()->MachEsJetzt();
}

void TPortRegister::SimStart()
{
    // The run starts with the clock taken as LOW, and any request left from the previous run is
    // dropped.
    m_clock.Reset(false);
    m_requested = false;
    TPortIODevice::SimStart();
}

void TPortRegister::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // The list counted the circuit-fed pins; the clock comes after them.
    InputCount += 1;
}

void TPortRegister::BeforeNamingInputs()
{
    RebuildPinList();
    InputCount += 1;
}

TrPort::TrPort() : TPortRegister(8, true)
{
    // Each Pick takes the German, English and French text in that order.
    Name = Sprachen::Pick(QStringLiteral("8-Bit-Register (read)"), QStringLiteral("Port read (8 bit)"),
                          QStringLiteral("Lecture port (8 bits)"));
}

QString TrPort::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Port-READ"), QStringLiteral("Port-READ"), QStringLiteral("Port-Lecture"));
}

TwPort::TwPort() : TPortRegister(8, false)
{
    Name = Sprachen::Pick(QStringLiteral("8-Bit-Register (write)"), QStringLiteral("Port write (8 bit)"),
                          QStringLiteral("Ecriture port (8 bits)"));
}

QString TwPort::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Port-WRITE"), QStringLiteral("Port-WRITE"), QStringLiteral("Port-Ecriture"));
}

TrPort16::TrPort16() : TPortRegister(16, true)
{
    Name = Sprachen::Pick(QStringLiteral("16-Bit-Register (read)"), QStringLiteral("Port read (16 bit)"),
                          QStringLiteral("Lecture Port (16 bits)"));
}

QString TrPort16::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Port-READ\r(16)"), QStringLiteral("Port-READ\r(16)"),
                          QStringLiteral("Port-Lecture\r(16)"));
}

QString TrPort16::Beschriftung() const
{
    return Sprachen::Pick(QStringLiteral("Port-READ (16)"), QStringLiteral("Port-READ (16)"),
                          QStringLiteral("Port-Lecture (16)"));
}

TwPort16::TwPort16() : TPortRegister(16, false)
{
    Name = Sprachen::Pick(QStringLiteral("16-Bit-Register (write)"), QStringLiteral("Port write (16 bit)"),
                          QStringLiteral("Ecriture port (16 bits)"));
}

QString TwPort16::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Port-WRITE\r(16)"), QStringLiteral("Port-WRITE\r(16)"),
                          QStringLiteral("Port-Ecriture\r(16)"));
}

QString TwPort16::Beschriftung() const
{
    return Sprachen::Pick(QStringLiteral("Port-WRITE (16)"), QStringLiteral("Port-WRITE (16)"),
                          QStringLiteral("Port-Ecriture (16)"));
}
