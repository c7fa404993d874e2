/*
 * Drives a Meilhaus ME-4600 card through the ME-4000 library. It has one port of 1 to kMaxChannels
 * analogue inputs, four analogue outputs, and four 8-bit digital ports A to D, each of which can
 * be set as input or output. Each port talks to the card itself in MachEsJetzt and returns early
 * when the library is not loaded. Input range, polarity and mode are kept in pin spare fields set
 * by ChannelDialog and are turned into library codes in SimStart, so changes take effect at the
 * next start. The configuration dialog edits the copies m_channels and m_directions, which
 * DialogChanged and ApplyKonfig push into the ports.
 */
#include "hardware/cards/meilhaus/ME4600.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/meilhaus/MeilhausLibraries.h"
#include "hardware/makers/PinDialogs.h"
#include "hardware/makers/PinSettings.h"
#include <algorithm>

using namespace PinSettings;

namespace {

// Gives the channel label prefix in German, English or French, as Sprachen::Pick chooses.
QString Channel() { return Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal ")); }

} // namespace

int32_t &TME4600AInPort::RangeOf(TPin &pin) { return SpareInt(pin, 0); }
bool TME4600AInPort::Bipolar(const TPin &pin) { return SpareByte(pin, 2) != 0; }
bool TME4600AInPort::Differential(const TPin &pin) { return SpareByte(pin, 1) != 0; }

// A spare Integer 0 equal to 1 selects 10 V, and any other value selects 2.5 V. For example,
// bipolar at 10 V gives 0x20201, and unipolar at 2.5 V gives 0x20204.
int32_t TME4600AInPort::RangeCode(const TPin &pin)
{
    const bool tenVolts = SpareInt(pin, 0) == 1;
    if (Bipolar(pin))
        return tenVolts ? 0x20201 : 0x20202;
    return tenVolts ? 0x20203 : 0x20204;
}

// Spare byte 1 chooses differential over single-ended.
int32_t TME4600AInPort::ModeCode(const TPin &pin) { return Differential(pin) ? 0x20302 : 0x20301; }

TME4600AInPort::TME4600AInPort()
{
    Name = Sprachen::Pick(QStringLiteral("Analogeingänge"), QStringLiteral("Analogue inputs"),
                          QStringLiteral("Entrées analogiques"));
    SetChannelCount(4);
    SetDirection(1);
}

void TME4600AInPort::AddChannel()
{
    // The new pin is named after the current count, so channels stay AD0, AD1, and so on in order;
    // Direction 0 marks it as read from the card.
    const int k = PinCount();
    TPin &pin = AddPin(Channel() + QString::number(k), QStringLiteral("AD%1").arg(k), -10, 10, true);
    pin.Direction = 0;
}

void TME4600AInPort::SetChannelCount(int count)
{
    // Counts below 1 or above kMaxChannels are clamped, and shrinking drops pins from the end, so
    // the remaining channels keep their settings.
    count = std::clamp(count, 1, kMaxChannels);
    while (PinCount() > count)
        Pins.pop_back();
    while (PinCount() < count)
        AddChannel();
}

void TME4600AInPort::SimStart()
{
    TIOPort::SimStart();
    if (!ME4000().Library.Loaded())
        return;
    for (auto &pin : Pins) {
        // The codes are computed once here and kept in spare Integers 1 and 2, which MachEsJetzt
        // passes with every sample.
        SpareInt(*pin, 1) = RangeCode(*pin);
        SpareInt(*pin, 2) = ModeCode(*pin);
    }
}

void TME4600AInPort::MachEsJetzt()
{
    me4000dll &me = ME4000();
    if (!me.Library.Loaded())
        return;
    for (int k = 0; k < PinCount(); ++k) {
        TPin &pin = Pin(k);
        int16_t digit = 0;
        double volt = 0;
        // Each channel is sampled on its own with its cached range and mode codes, and the raw
        // digit is converted to volts with the same range code.
        me.me4000AISingle(BaseAddress, k, SpareInt(pin, 1), SpareInt(pin, 2), 0x20401, 0, 0, &digit);
        me.me4000AIDigitToVolt(digit, SpareInt(pin, 1), &volt);
        pin.SetValue(volt);
        // Pauses after every channel, so a step grows longer with each added channel.
        Delay(5);
    }
}

TME4600AOutPort::TME4600AOutPort()
{
    Name = Sprachen::Pick(QStringLiteral("Analogausgänge"), QStringLiteral("Analogue outputs"),
                          QStringLiteral("Sorties analogiques"));
    for (int n = 0; n < 4; ++n)
        AddPin(Channel() + QString::number(n), QStringLiteral("DA%1").arg(n), -10, 10, false).RawMax = 4095;
    SetDirection(0);
}

void TME4600AOutPort::SimStart()
{
    TIOPort::SimStart();
    for (auto &pin : Pins)
        pin->OldValue = -111.0L;
}

void TME4600AOutPort::MachEsJetzt()
{
    me4000dll &me = ME4000();
    if (!me.Library.Loaded())
        return;
    for (int n = 0; n < PinCount(); ++n) {
        TPin &pin = Pin(n);
        // Unchanged outputs are skipped; OldValue holds the last clamped value written.
        if (pin.Value == pin.OldValue)
            continue;
        // The pin itself keeps the limited value.
        pin.Value = std::clamp<Extended>(pin.Value, -10, 10);
        int16_t digit = 0;
        // Example: a value of 12 V is clamped to 10 V before conversion, and 10 is also what
        // OldValue keeps.
        me.me4000AOVoltToDigit(double(pin.Value), &digit);
        me.me4000AOSingle(BaseAddress, n, 0x30101, 0, 0, digit);
        pin.OldValue = pin.Value;
    }
}

TME4600DPort::TME4600DPort(char letter) : m_letter(letter)
{
    Channels = TChannelKind::Programmable;
    const QString l = QString(QLatin1Char(letter));
    // Pins are named A0 to A7 and so on for each letter, and the port starts as an input.
    for (int n = 0; n < 8; ++n)
        AddPin(QStringLiteral("Port ") + l + QStringLiteral(" - Bit") + QString::number(n), l + QString::number(n), 0, 5,
               false);
    SetPortDirection(0);
}

void TME4600DPort::SetPortDirection(int32_t direction)
{
    // Any value other than 1 counts as input (0).
    m_direction = direction == 1 ? 1 : 0;
    const QString suffix = m_direction == 0
                               ? Sprachen::Pick(QStringLiteral(" (Eingang)"), QStringLiteral(" (Input)"), QStringLiteral(" (Entrée)"))
                               : Sprachen::Pick(QStringLiteral(" (Ausgang)"), QStringLiteral(" (Output)"), QStringLiteral(" (Sortie)"));
    Name = QStringLiteral("Port ") + QLatin1Char(m_letter) + suffix;
    // The pin-level setting is the reverse of the port setting: an input port gets
    // SetDirection(1), as the analogue inputs do.
    SetDirection(m_direction == 0 ? 1 : 0);
}

void TME4600DPort::SimStart()
{
    TIOPort::SimStart();
    // Clearing the last written word makes the first output step write the byte.
    m_lastWritten.reset();
    if (ME4000().Library.Loaded())
        ME4000().me4000DIOConfig(BaseAddress, m_letter - 'A', m_direction == 0 ? 0x40201 : 0x40202);
}

void TME4600DPort::MachEsJetzt()
{
    me4000dll &me = ME4000();
    if (!me.Library.Loaded())
        return;
    if (m_direction == 0) {
        int32_t value = 0;
        me.me4000DIOGetByte(BaseAddress, m_letter - 'A', &value);
        // Only the low 8 bits of the value read go into the eight pins.
        SetPinsFromWord(uint16_t(value & 0xFF));
        Delay(1);
        return;
    }
    const uint16_t w = PinsToWord();
    // An output port writes only when its pin word differs from the last byte written.
    if (m_lastWritten != w) {
        m_lastWritten = w;
        me.me4000DIOSetByte(BaseAddress, m_letter - 'A', uint8_t(w));
    }
}

void TME4600DPort::writeToStream(ValueWriter &writer)
{
    TIOPort::writeToStream(writer);
    // The direction follows the base pin record, and readFromStream reads it from the same place.
    writer.WriteInteger(m_direction);
}

void TME4600DPort::readFromStream(ValueReader &reader)
{
    TIOPort::readFromStream(reader);
    // Reading goes through SetPortDirection, so the port name and the pin direction follow the
    // stored value.
    SetPortDirection(reader.ReadInteger());
}

TME4600::TME4600()
{
    Name = Sprachen::Pick(QStringLiteral("Meilhaus ME-4600-Karte"), QStringLiteral("Meilhaus ME-4600 card"),
                          QStringLiteral("Carte d´extension Meilhaus ME-4600"));
    // Port order: analogue inputs, then analogue outputs, then digital ports A to D.
    AddPort(std::make_unique<TME4600AInPort>());
    AddPort(std::make_unique<TME4600AOutPort>());
    for (char letter : {'A', 'B', 'C', 'D'})
        AddPort(std::make_unique<TME4600DPort>(letter));
    RebuildPinList();
    BaseAddress = 0;
    UpdatePorts();
}

MakerLibrary &TME4600::Library() const { return ME4000().Library; }

void TME4600::readFromStream(ValueReader &reader)
{
    TMEDevice::readFromStream(reader);
    // A record with no channel or more than 32 holds as many as there can be.
    Inputs().SetChannelCount(Inputs().PinCount());
    // The pin list is rebuilt because the channel count may have changed.
    RebuildPinList();
}

void TME4600::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    AddCardRow(*dialog);
    dialog->AddCaption(Translator::Translate(QStringLiteral("A/D")));
    // The dialog edits copies of the current channel count and port directions; the ports change
    // only in DialogChanged or ApplyKonfig.
    m_channels = Inputs().PinCount();
    dialog->AddSpin(Translator::Translate(QStringLiteral("Kanäle")), m_channels, 50, TME4600AInPort::kMaxChannels, 1);
    dialog->AddCaption(Translator::Translate(QStringLiteral("Richtung")));
    const QStringList directions = {Translator::Translate(QStringLiteral("Eingang")),
                                    Translator::Translate(QStringLiteral("Ausgang"))};
    for (int i = 0; i < 4; ++i) {
        m_directions[i] = DigitalPort(i).PortDirection();
        dialog->AddCombo(QStringLiteral("Port ") + QLatin1Char(char('A' + i)), m_directions[i], 130, directions);
    }
    // Applies the copies once so the pin lists shown match the dialog from the start.
    DialogChanged();
    PinDialogs::SetConfigure(*this, [this](TIOPort &port, int pin) { ChannelDialog(port, pin); });
    PinDialogs::SetInfo(*this, [](TIOPort &port, int pin) {
        // Only scalable pins get an info text; every other pin shows an empty string.
        return port.Pin(pin).Scalable ? ChannelInfo(port.Pin(pin)) : QString();
    });
}

void TME4600::DialogChanged()
{
    // Applies the dialog values at once and gives the pin editor the new set of ports.
    Inputs().SetChannelCount(m_channels);
    for (int i = 0; i < 4; ++i)
        DigitalPort(i).SetPortDirection(m_directions[i]);
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->SetPinPorts(PinEditPorts());
    RebuildPinList();
}

void TME4600::ApplyKonfig()
{
    // The card is taken first; after the copies are applied, the base applies the rest of the
    // dialog.
    TakeCard();
    Inputs().SetChannelCount(m_channels);
    for (int i = 0; i < 4; ++i)
        DigitalPort(i).SetPortDirection(m_directions[i]);
    TIOInterface::ApplyKonfig();
    RebuildPinList();
    UpdatePorts();
}

void TME4600::ChannelDialog(TIOPort &port, int index)
{
    TPin &pin = port.Pin(index);
    if (!pin.Scalable)
        return;
    std::unique_ptr<PropertyDialog> dialog = PinDialogs::ForPin(pin);
    // The locals hold normalized settings: range 1 is 10 V and 0 is 2.5 V, as the combo labels
    // show. They are written back only after OK.
    int32_t range = TME4600AInPort::RangeOf(pin) == 1 ? 1 : 0;
    int32_t polarity = TME4600AInPort::Bipolar(pin) ? 1 : 0;
    int32_t mode = TME4600AInPort::Differential(pin) ? 1 : 0;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Bereich")), range, 120,
                     {QStringLiteral("2,5 V"), QStringLiteral("10 V")});
    dialog->AddCombo(Translator::Translate(QStringLiteral("Polarität")), polarity, 120,
                     {Translator::Translate(QStringLiteral("Unipolar")), Translator::Translate(QStringLiteral("Bipolar"))});
    dialog->AddCombo(Translator::Translate(QStringLiteral("Modus")), mode, 120,
                     {QStringLiteral("Single-ended"), QStringLiteral("Differential")});
    if (dialog->ShowModal() != PropertyDialog::mrOK)
        return;
    // New settings reach the card only at the next SimStart, where RangeCode and ModeCode read
    // them.
    TME4600AInPort::RangeOf(pin) = range == 1 ? 1 : 0;
    SpareByte(pin, 2) = polarity == 1 ? 1 : 0;
    SpareByte(pin, 1) = mode == 1 ? 1 : 0;
}

QString TME4600::ChannelInfo(const TPin &pin)
{
    // Example: range 1, bipolar and single-ended give "10 Volt, bipolar, single-ended".
    return (SpareInt(pin, 0) == 1 ? QStringLiteral("10 Volt, ") : QStringLiteral("2.5 Volt, ")) +
           (TME4600AInPort::Bipolar(pin) ? QStringLiteral("bipolar, ") : QStringLiteral("unipolar, ")) +
           (TME4600AInPort::Differential(pin) ? QStringLiteral("differential") : QStringLiteral("single-ended"));
}
