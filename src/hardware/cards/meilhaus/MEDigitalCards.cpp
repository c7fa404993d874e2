/*
 * Drives the single-port digital cards ME-1000, ME-1400 and ME-8100, each holding one TMEDIOPort
 * chosen by letter and direction in the dialog. SetPortLetter builds the port's pins and name, and
 * LibraryPort maps the letter to the library's port number. Each card-specific port sets its
 * direction at start, then reads or writes the pins every step, writing only changed patterns.
 * TMEDigitalCard edits port, direction and, through AddModeRow, a mode in dialog copies. It
 * previews the pins while the rows change and applies everything in ApplyKonfig.
 */
#include "hardware/cards/meilhaus/MEDigitalCards.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "hardware/cards/meilhaus/MeilhausLibraries.h"
#include <algorithm>

void TMEDIOPort::SetPortLetter(char letter)
{
    // A letter past the card's port count falls back to 'A'; with 4 ports, 'E' becomes 'A'.
    if (letter < 'A' || letter >= 'A' + Ports())
        letter = 'A';
    const uint8_t pinDirection = IsInput() ? 0 : 1;
    // The rebuild is skipped when the letter, the pin count and every pin's direction (0 input, 1
    // output) already match, which keeps the existing pins.
    const bool fits = letter == m_letter && PinCount() == BitsPerPort() + ExtraPins() &&
                      std::all_of(Pins.begin(), Pins.end(), [&](const auto &p) { return p->Direction == pinDirection; });
    // The name follows the letter even when the pins are kept.
    m_letter = letter;
    const QString l = QString(QLatin1Char(m_letter));
    Name = CardName() + QStringLiteral(" Port ") + l;
    if (fits)
        return;
    FreePins();
    for (int bit = 0; bit < BitsPerPort(); ++bit)
        AddPin(QStringLiteral("Port ") + l + QStringLiteral(" Bit ") + QString::number(bit), l + QString::number(bit), 0,
               5, false);
    AddExtraPins();
    // Turns the freshly added pins to the port's current direction.
    SetDirection(Direction);
}

int32_t TMEDIOPort::LibraryPort() const
{
    const int index = m_letter - 'A';
    // The ME-1400's ports D, E and F are the library's ports 8, 9 and 10.
    return Ports() == 6 && index >= 3 ? index + 5 : index;
}

void TMEDIOPort::writeToStream(ValueWriter &writer)
{
    TIOPort::writeToStream(writer);
    writer.WriteString(QString(QLatin1Char(m_letter)));
}

void TMEDIOPort::readFromStream(ValueReader &reader)
{
    TIOPort::readFromStream(reader);
    const QString letter = reader.ReadString();
    // Anything but a one-character string, or a letter past the port count, reads as 'A'.
    const char c = letter.size() == 1 ? char(letter.at(0).toLatin1()) : 'A';
    m_letter = c >= 'A' && c < 'A' + Ports() ? c : 'A';
    Name = CardName() + QStringLiteral(" Port ") + QLatin1Char(m_letter);
}

void TME1000DIOPort::SimStart()
{
    TIOPort::SimStart();
    m_lastWritten.reset();
    // The direction goes to the card after the base start; m_lastWritten was just cleared, so the
    // first output step writes.
    if (ME1000().Library.Loaded())
        ME1000().me1000DIOSetPortDirection(Board(), LibraryPort(), IsInput() ? 0 : 1);
}

void TME1000DIOPort::MachEsJetzt()
{
    me1000dll &me = ME1000();
    if (!me.Library.Loaded())
        return;
    if (IsInput()) {
        int32_t value = 0;
        me.me1000DIGetLong(Board(), LibraryPort(), &value);
        SetPinsFromDWord(uint32_t(value));
        return;
    }
    const uint32_t v = PinsToDWord();
    // The 32-bit pattern is written only when it differs from the last one written.
    if (m_lastWritten != v) {
        me.me1000DOSetLong(Board(), LibraryPort(), v);
        m_lastWritten = v;
    }
}

void TME1400DIOPort::SimStart()
{
    // The ME-1400 port sends its direction before the base start.
    if (ME1400().Library.Loaded())
        ME1400().me1400DIOSetPortDirection(Board(), LibraryPort(), IsInput() ? 0 : 1);
    TIOPort::SimStart();
    m_lastWritten.reset();
}

void TME1400DIOPort::MachEsJetzt()
{
    me1400dll &me = ME1400();
    if (!me.Library.Loaded())
        return;
    if (IsInput()) {
        int32_t value = 0;
        me.me1400DIGetByte(Board(), LibraryPort(), &value);
        // Only the low byte is used. Input steps end with Delay(1); output steps have no pause.
        SetPinsFromWord(uint16_t(value & 0xFF));
        Delay(1);
        return;
    }
    const uint32_t w = PinsToWord();
    if (m_lastWritten != w)
        me.me1400DOSetByte(Board(), LibraryPort(), uint8_t(w));
    // Stored after every output step, whether or not a write happened.
    m_lastWritten = w;
}

void TME8100DIOPort::AddExtraPins()
{
    // Only outputs get the "OE" pin, which becomes pin 16 after the 16 data pins.
    if (!IsInput())
        AddPin(QStringLiteral("Output enable"), QStringLiteral("OE"), 0, 5, false);
}

void TME8100DIOPort::SimStart()
{
    TIOPort::SimStart();
    m_lastWritten.reset();
    // The sink/source mode is sent only for outputs.
    if (ME8100().Library.Loaded() && !IsInput())
        ME8100().me8100SetSinkSourceMode(Board(), LibraryPort(), Mode);
}

void TME8100DIOPort::MachEsJetzt()
{
    me8100dll &me = ME8100();
    if (!me.Library.Loaded())
        return;
    if (IsInput()) {
        int32_t value = 0;
        me.me8100DIGetWord(Board(), LibraryPort(), &value);
        // A negative result is skipped, leaving the pins as they were.
        if (value >= 0)
            SetPinsFromWord(uint16_t(value));
        return;
    }
    // A pin count above 16 marks an output port with its OE pin; input ports always see false
    // here.
    const bool oe = PinCount() > 16 && Pin(16).IsHigh();
    // When OE goes low, the outputs are tristated before the word is written. When it goes high,
    // the word is written first and the outputs are enabled after, so they are enabled showing the
    // new word.
    if (!oe && oe != m_outputEnabled) {
        m_outputEnabled = oe;
        me.me8100DIOSetTristateON(Board(), LibraryPort());
    }
    // Only the 16 data bits are written; the OE bit is masked off.
    const uint32_t w = PinsToDWord() & 0xFFFFu;
    if (m_lastWritten != w) {
        me.me8100DOSetWord(Board(), LibraryPort(), uint16_t(w));
        m_lastWritten = w;
    }
    if (oe && oe != m_outputEnabled) {
        m_outputEnabled = oe;
        me.me8100DIOSetTristateOFF(Board(), LibraryPort());
    }
}

void TME8100DIOPort::writeToStream(ValueWriter &writer)
{
    TMEDIOPort::writeToStream(writer);
    writer.WriteInteger(Mode);
}

void TME8100DIOPort::readFromStream(ValueReader &reader)
{
    TMEDIOPort::readFromStream(reader);
    const int32_t mode = reader.ReadInteger();
    // Any stored value but 1 reads as 0, Sink.
    Mode = mode == 1 ? 1 : 0;
}

void TMEDigitalCard::Setup(const QString &name, std::unique_ptr<TMEDIOPort> port)
{
    Name = name;
    AddPort(std::move(port));
    // After construction the port is port A and an output.
    Port().SetDirection(0);
    Port().SetPortLetter('A');
    RebuildPinList();
    BaseAddress = 0;
    UpdatePorts();
}

void TMEDigitalCard::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    AddCardRow(*dialog);
    // The dialog index 0 .. Ports()-1 comes from the letter.
    m_port = Port().Letter() - 'A';
    // The dialog direction is 0 input, 1 output, the reverse of SetDirection's 1 input, 0 output.
    m_direction = Port().IsInput() ? 0 : 1;
    QStringList ports;
    for (int i = 0; i < Port().Ports(); ++i)
        ports << QStringLiteral("Port ") + QLatin1Char(char('A' + i));
    m_portRow = dialog->AddCombo(QStringLiteral("Port"), m_port, 130, ports);
    m_directionRow = dialog->AddCombo(
        Translator::Translate(QStringLiteral("Richtung")), m_direction, 130,
        {Translator::Translate(QStringLiteral("Eingang")), Translator::Translate(QStringLiteral("Ausgang"))});
    const auto changed = [this](const TPropValue &) { PortChanged(); };
    dialog->SetOnChange(m_portRow, changed);
    // The direction row triggers PortChanged only when AddModeRow returns true, as TME8100's does,
    // so the mode row's visibility follows the direction.
    if (AddModeRow(*dialog))
        dialog->SetOnChange(m_directionRow, changed);
    // Runs once so the pin preview and mode row match the opening values.
    PortChanged();
}

void TMEDigitalCard::PortChanged()
{
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    // Takes the live row value while the dialog is open, otherwise the stored copy.
    Port().SetPortLetter(char('A' + (dialog ? dialog->RowValue(m_portRow).Number : m_port)));
    if (dialog)
        ShowModeRow(*dialog, dialog->RowValue(m_directionRow).Number == 1);
    // The pins are rebuilt so the dialog's pin editor shows the chosen port.
    RebuildPinList();
    if (dialog)
        dialog->SetPinPorts(PinEditPorts());
}

void TMEDigitalCard::ApplyKonfig()
{
    TakeCard();
    // The direction is set before the letter, so SetPortLetter's match check sees the new
    // direction and rebuilds the pins when it changed.
    Port().SetDirection(m_direction == 0 ? 1 : 0);
    Port().SetPortLetter(char('A' + m_port));
    ApplyMode();
    TIOInterface::ApplyKonfig();
    RebuildPinList();
    UpdatePorts();
}

TME1000::TME1000() { Setup(QStringLiteral("Meilhaus ME-1000 Port"), std::make_unique<TME1000DIOPort>()); }

MakerLibrary &TME1000::Library() const { return ME1000().Library; }

void TME1000::WriteSettings(IniFile &ini, const QString &section)
{
    // Only the device number goes to the settings.
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TME1000::ReadSettings(IniFile &ini, const QString &section)
{
    // ClampBoard then applies the release's range rule and runs UpdatePorts.
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    ClampBoard();
}

TME1400::TME1400() { Setup(QStringLiteral("Meilhaus ME-1400 Port"), std::make_unique<TME1400DIOPort>()); }

MakerLibrary &TME1400::Library() const { return ME1400().Library; }

TME8100::TME8100() { Setup(QStringLiteral("Meilhaus ME-8100 Port"), std::make_unique<TME8100DIOPort>()); }

MakerLibrary &TME8100::Library() const { return ME8100().Library; }

bool TME8100::AddModeRow(PropertyDialog &dialog)
{
    m_mode = static_cast<TME8100DIOPort &>(Port()).Mode;
    m_modeRow = dialog.AddCombo(Translator::Translate(QStringLiteral("Modus")), m_mode, 130,
                                {QStringLiteral("Sink"), QStringLiteral("Source")});
    // Returning true hooks direction changes to PortChanged.
    return true;
}

void TME8100::ShowModeRow(PropertyDialog &dialog, bool output) { dialog.SetRowVisible(m_modeRow, output); }

// Anything but 1 (Source) becomes 0 (Sink).
void TME8100::ApplyMode() { static_cast<TME8100DIOPort &>(Port()).Mode = m_mode == 1 ? 1 : 0; }
