/*
 * Drives a BMC meM-PIO module's ports A and B and port C's low and high halves, each set as input
 * or output. Configuration holds one bit per port, and a set bit means input. UpdatePorts applies
 * the bits, sending each port's direction property when Board() is nonzero and renaming its pins.
 * Input ports read their port word every step. Ports A and B write theirs when it changes. Port
 * C's low half only records its nibble, which the high half merges with its own into the single
 * port 3 write.
 */
#include "hardware/cards/bmc/MemPIO.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/bmc/BMCControl.h"

namespace {
enum MemPIOMember { kMemPIOPortOut = 14, kMemPIORefresh = 15, kMemPIOPortIn = 17 };
} // namespace

TMEMPIOPort::TMEMPIOPort(const QString &letter, const QString &bits, int first, int count, const char *directionProperty)
    : m_letter(letter), m_bits(bits), m_first(first), m_directionProperty(directionProperty)
{
    // Pins are named like "Port A - Bit 0", with the short name "A0".
    Channels = TChannelKind::Programmable;
    for (int i = 0; i < count; ++i) {
        const int bit = first + i;
        AddPin(QStringLiteral("Port ") + letter.left(1) + QStringLiteral(" - Bit ") + QString::number(bit),
               letter.left(1) + QString::number(bit), 0, 5, false);
    }
}

void TMEMPIOPort::Rename()
{
    const bool input = IsInput();
    // The name states the current direction in the chosen language, plus the bit range for the C
    // halves, and the short pin names are rebuilt from letter and bit.
    Name = QStringLiteral("Port ") + m_letter.left(1) +
           Sprachen::Pick(input ? QStringLiteral(" als Eingang") : QStringLiteral(" als Ausgang"),
                          input ? QStringLiteral(" as input") : QStringLiteral(" as output"),
                          input ? QStringLiteral(" en entrée") : QStringLiteral(" en sortie")) +
           m_bits;
    for (int i = 0; i < PinCount(); ++i)
        Pin(i).Anschluss = m_letter.left(1) + QString::number(m_first + i);
}

void TMEMPIOPort::SetInput()
{
    SetDirection(1);
    // The direction property takes 0 for input and 1 for output.
    if (Control && Board() != 0)
        BMCControl::SetProperty(Control, QString::fromLatin1(m_directionProperty), 0);
    Rename();
}

void TMEMPIOPort::SetOutput()
{
    SetDirection(0);
    if (Control && Board() != 0)
        BMCControl::SetProperty(Control, QString::fromLatin1(m_directionProperty), 1);
    Rename();
}

void TMEMPIOPort::SimStart()
{
    TIOPort::SimStart();
    // The first step writes.
    m_lastWritten = ~m_lastWritten;
}

// 'A' selects DirPort1 and port 1; any other letter selects DirPort2 and port 2.
TMEMPIOPortAB::TMEMPIOPortAB(char letter)
    : TMEMPIOPort(QString(QLatin1Char(letter)), QString(), 0, 8, letter == 'A' ? "DirPort1" : "DirPort2"),
      m_port(letter == 'A' ? 1 : 2)
{
}

void TMEMPIOPortAB::MachEsJetzt()
{
    if (!Control)
        return;
    if (IsInput()) {
        if (const auto v = BMCControl::Get(Control, kMemPIOPortIn, {int16_t(m_port)}))
            SetPinsFromWord(uint16_t(v->toInt()));
        return;
    }
    const uint32_t w = PinsToWord();
    if (w != m_lastWritten) {
        BMCControl::Put(Control, kMemPIOPortOut, {int16_t(m_port)}, int(w));
        m_lastWritten = w;
    }
}

TMEMPIOPortCL::TMEMPIOPortCL() : TMEMPIOPort(QStringLiteral("C"), QStringLiteral(" (Bit 0..3)"), 0, 4, "DirPort3L") {}

void TMEMPIOPortCL::MachEsJetzt()
{
    if (!Control)
        return;
    if (IsInput()) {
        if (const auto v = BMCControl::Get(Control, kMemPIOPortIn, {int16_t(3)}))
            SetPinsFromWord(uint16_t(v->toInt() & 0x0F));
        return;
    }
    // As an output, the low half sends nothing itself; port C's high half writes this nibble.
    Nibble = PinsToWord();
}

TMEMPIOPortCH::TMEMPIOPortCH(const TMEMPIOPortCL &low)
    : TMEMPIOPort(QStringLiteral("C"), QStringLiteral(" (Bit 4..7)"), 4, 4, "DirPort3H"), m_low(low)
{
}

void TMEMPIOPortCH::MachEsJetzt()
{
    if (!Control)
        return;
    // When the high half is an input, only the low nibble is written. For example, high pins 0101
    // give 0x50, and with a low nibble of 0x3 the port 3 write is 0x53.
    uint32_t value = 0;
    if (IsInput()) {
        if (const auto v = BMCControl::Get(Control, kMemPIOPortIn, {int16_t(3)}))
            SetPinsFromWord(uint16_t((v->toInt() >> 4) & 0x0F));
    } else {
        value = (PinsToWord() & 0x0F) << 4;
    }
    value |= m_low.Nibble;
    if (value != m_lastWritten) {
        BMCControl::Put(Control, kMemPIOPortOut, {int16_t(3)}, int(value));
        m_lastWritten = value;
    }
}

TBMCMEMPIO::TBMCMEMPIO(const QString &name)
{
    CreateControl(kControlClass, true);
    AddPort(std::make_unique<TMEMPIOPortA>('A'));
    AddPort(std::make_unique<TMEMPIOPortB>('B'));
    // CH keeps a reference to this port, and both are owned by the module's port list.
    auto &low = AddPort(std::make_unique<TMEMPIOPortCL>());
    AddPort(std::make_unique<TMEMPIOPortCH>(low));
    Configuration = kDefaultConfiguration;
    Finish(name, name);
}

void TBMCMEMPIO::UpdatePorts()
{
    TIOInterface::UpdatePorts();
    for (int i = 0; i < 4; ++i) {
        TMEMPIOPort &port = PioPort(i);
        // A set bit makes the port an input.
        if (Configuration & port.ConfigBit())
            port.SetInput();
        else
            port.SetOutput();
    }
}

void TBMCMEMPIO::getKonfigData()
{
    TBMCModule::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    // Directions are not offered while a run is going or in standalone mode.
    if (!dialog || SimRunning || StandaloneMode)
        return;
    dialog->AddCaption(Translator::Translate(QStringLiteral("Richtung")));
    const QStringList directions = {Translator::Translate(QStringLiteral("Eingang")),
                                    Translator::Translate(QStringLiteral("Ausgang"))};
    const char *const names[4] = {"Port A", "Port B", "Port CL", "Port CH"};
    for (int i = 0; i < 4; ++i) {
        // Combo index 0 means input and 1 means output.
        m_directions[i] = PioPort(i).IsInput() ? 0 : 1;
        dialog->AddCombo(QString::fromLatin1(names[i]), m_directions[i], 100, directions);
    }
    // Applying the current choices right away keeps the dialog's pin editor matched to the ports'
    // directions.
    DirectionChanged();
}

void TBMCMEMPIO::DirectionChanged()
{
    for (int i = 0; i < 4; ++i) {
        if (m_directions[i] == 0)
            PioPort(i).SetInput();
        else
            PioPort(i).SetOutput();
    }
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->SetPinPorts(PinEditPorts());
}

void TBMCMEMPIO::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    BaseAddress = IoPorts::HexToWord(BaseAddressText);
    // While running or in standalone mode the dialog showed no directions, so Configuration is
    // kept as it is.
    if (!SimRunning && !StandaloneMode) {
        // Bit 0x80 always stays set, and each port chosen as input adds its ConfigBit.
        uint8_t configuration = 0x80;
        for (int i = 0; i < 4; ++i)
            if (m_directions[i] == 0)
                configuration |= PioPort(i).ConfigBit();
        Configuration = configuration;
    }
    UpdatePorts();
    RebuildPinList();
}

void TBMCMEMPIO::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteInteger(Configuration);
}

void TBMCMEMPIO::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // The stored value is cut to 8 bits, and UpdatePorts then reapplies the directions.
    Configuration = uint8_t(reader.ReadInteger());
    UpdatePorts();
    RebuildPinList();
}
