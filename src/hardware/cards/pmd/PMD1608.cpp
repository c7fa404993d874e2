/*
 * Builds the PMD-1608FS, the PMD-1024 and the RedLab TEMP / TC, along with the bit-line port that
 * the 1608 and the TEMP share. Per-pin choices live in spare ints: slot 1 holds the range index of
 * a 1608 input and the unit of a temperature input, and slot 2 holds the temperature filter.
 * Bit-line directions are kept on the pins, set in ChooseDirection, and reach the module through
 * SetConfig inside Configure. Each module's MachEsJetzt skips the step when any of its ports is
 * busy, then runs the ports by constructor index in a fixed order. Temperature inputs are read
 * only when enough ticks have passed.
 */
#include "hardware/cards/pmd/PMD1608.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/pmd/UniLab.h"
#include "hardware/makers/PinDialogs.h"
#include "hardware/makers/PinSettings.h"
#include "hardware/makers/PortPins.h"
#include <algorithm>

using namespace PinSettings;

namespace {

// Library range codes, indexed by the same 0 .. 3 as Ranges() and k1608Tops. For example, index 2
// ("+/- 2 V") passes code 14 to cbAIn and sets the pin bounds to +/- 2.
constexpr int32_t k1608Ranges[4] = {1, 0, 14, 4};
constexpr double k1608Tops[4] = {10, 5, 2, 1};

// True when any port of the device has Busy set.
bool AnyBusy(const TIOInterface &device)
{
    return std::any_of(device.Ports.begin(), device.Ports.end(), [](const auto &p) { return p->Busy; });
}

// "Richtung" over input and output for a line.
void ChooseDirection(TPin &pin, int width)
{
    std::unique_ptr<PropertyDialog> dialog = PinDialogs::ForPin(pin);
    // Combo index 0 is input and 1 is output, the same values Direction holds.
    int32_t direction = pin.Direction;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Richtung")), direction, width,
                     {Translator::Translate(QStringLiteral("Eingang")), Translator::Translate(QStringLiteral("Ausgang"))});
    // Only OK stores the choice; any index other than 1 is stored as input.
    if (dialog->ShowModal() == PropertyDialog::mrOK)
        pin.Direction = direction == 1 ? 1 : 0;
}

} // namespace

TPMD1608_AInPort::TPMD1608_AInPort()
{
    Name = Sprachen::Pick(QStringLiteral("Analog IN"), QStringLiteral("Analogue IN"), QStringLiteral("Analogique IN"));
    for (int i = 0; i < 8; ++i)
        AddPin(Name + QString::number(i), QStringLiteral("CH%1").arg(i), -10, 10, true).RawMax = 65535;
    SetDirection(1);
}

void TPMD1608_AInPort::MachEsJetzt()
{
    if (!Loaded())
        return;
    for (int i = 0; i < PinCount(); ++i) {
        uint16_t raw = 0;
        // Out-of-range stored indices pick the nearest range: 7 clamps to 3, which passes code 4.
        UniLabLibrary().cbAIn(Board(), i, k1608Ranges[std::clamp(SpareInt(Pin(i), 1), 0, 3)], &raw);
        Pin(i).SetRaw(raw);
        Wait();
    }
}

TPMDBitLines::TPMDBitLines(const QString &name, const QString &commentPrefix, const QString &namePrefix)
{
    // Each line is an input or an output as the user sets it.
    Channels = TChannelKind::Programmable;
    Name = name;
    for (int i = 0; i < 8; ++i)
        DigitalFlag(AddPin(commentPrefix + QString::number(i), namePrefix + QString::number(i), 0, 5, true)) = 1;
    SetDirection(1);
}

void TPMDBitLines::SetConfig()
{
    if (!Loaded())
        return;
    for (int i = 0; i < PinCount(); ++i)
        UniLabLibrary().cbDConfigBit(Board(), UL::kBitPort, i, Pin(i).Direction == 1 ? UL::kOutput : UL::kInput);
}

void TPMDBitLines::Exchange(bool onlyChanges, bool waitEachLine)
{
    if (!Loaded())
        return;
    UniLab &ul = UniLabLibrary();
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        if (pin.Direction == 1) {
            const uint8_t level = pin.IsHigh() ? 1 : 0;
            // OldState is updated even when every step writes, so switching to change-only writing
            // compares against the true last level.
            if (!onlyChanges || level != pin.OldState) {
                pin.OldState = level;
                ul.cbDBitOut(Board(), UL::kBitPort, i, level);
            }
        } else {
            uint16_t value = 0;
            ul.cbDBitIn(Board(), UL::kBitPort, i, &value);
            // Any nonzero reading counts as high.
            pin.SetBool(value != 0);
        }
        if (waitEachLine)
            Wait();
    }
    // In one-wait mode a single wait follows all eight lines, instead of one after each line.
    if (!waitEachLine)
        Wait();
}

// Comment names "DIO 0" .. "DIO 7", pin names DIO0 .. DIO7.
TPMD1608_DPort::TPMD1608_DPort() : TPMDBitLines(QStringLiteral("Digital I/O"), QStringLiteral("DIO "), QStringLiteral("DIO")) {}

// Port indices 0 analogue in, 1 control, 2 counter, 3 lines; Configure and MachEsJetzt depend on
// them.
TPMD1608::TPMD1608()
{
    Name = QStringLiteral("PMD-1608FS");
    AddPort(std::make_unique<TPMD1608_AInPort>());
    AddPort(std::make_unique<TPMD1608_Control>());
    AddPort(std::make_unique<TPMD1608_Counter>());
    AddPort(std::make_unique<TPMD1608_DPort>());
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

const QStringList &TPMD1608::Ranges()
{
    static const QStringList ranges = {QStringLiteral("+/- 10 V"), QStringLiteral("+/- 5 V"), QStringLiteral("+/- 2 V"),
                                       QStringLiteral("+/- 1 V")};
    return ranges;
}

// The base Configure is not called; this repeats its UpdatePorts and RebuildPinList around the
// library calls.
void TPMD1608::Configure()
{
    UpdatePorts();
    if (UniLabLibrary().Library.Loaded())
        UniLabLibrary().cbSetConfig(2, BaseAddress, 0, 7, 8);
    // The cast holds because index 3 is the TPMD1608_DPort built in the constructor; SetConfig
    // itself returns when the library isn't loaded.
    static_cast<TPMD1608_DPort &>(*Ports[3]).SetConfig();
    RebuildPinList();
}

void TPMD1608::ConfigurePin(TIOPort &port, int pin)
{
    // Digital lines get the direction dialog; analogue inputs get the range dialog, whose OK sets
    // their bounds to +/- k1608Tops.
    if (IsDigital(port.Pin(pin)))
        ChooseDirection(port.Pin(pin), 150);
    else
        ChooseInputRange(port.Pin(pin), Ranges(), k1608Tops, 100);
}

void TPMD1608::MachEsJetzt()
{
    if (AnyBusy(*this))
        return;
    // Control, lines, counter, analogue inputs.
    for (int p : {1, 3, 2, 0})
        Ports[size_t(p)]->MachEsJetzt();
}

// Port indices 0 to 2 are A, B and C, 3 is control and 4 is the counter.
TPMD1024::TPMD1024()
{
    Name = QStringLiteral("PMD-1024");
    m_directionPorts = {&AddPort(std::make_unique<TPMD1024_PortA>('A')), &AddPort(std::make_unique<TPMD1024_PortB>('B')),
                        &AddPort(std::make_unique<TPMD1024_PortC>())};
    AddPort(std::make_unique<TPMD1024_Control>());
    AddPort(std::make_unique<TPMD1024_Counter>());
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

void TPMD1024::Configure()
{
    // Port directions are sent only when the library is loaded; the base call then refreshes ports
    // and pins.
    if (UniLabLibrary().Library.Loaded())
        ConfigurePorts(m_directionPorts, BaseAddress);
    TPMDDevice::Configure();
}

void TPMD1024::MachEsJetzt()
{
    if (AnyBusy(*this))
        return;
    // Control, ports A, B, C, counter.
    for (int p : {3, 0, 1, 2, 4})
        Ports[size_t(p)]->MachEsJetzt();
}

TPMD_Temp_Temp::TPMD_Temp_Temp()
{
    const QString temperature = Translator::Translate(QStringLiteral("Temperatur"));
    Name = temperature;
    // Pins 0 .. 7 are the inputs T0 .. T7; pins 8 and 9 are CJC0 and CJC1.
    for (int i = 0; i < 8; ++i)
        AddPin(temperature + QLatin1Char(' ') + QString::number(i), QStringLiteral("T%1").arg(i), -10000, 10000, true);
    for (int i = 0; i < 2; ++i)
        AddPin(temperature + QStringLiteral(" CJC") + QString::number(i), QStringLiteral("CJC%1").arg(i), -10000, 10000,
               true);
    SetDirection(1);
}

void TPMD_Temp_Temp::SimStart()
{
    TIOPort::SimStart();
    // Starting the clock here makes the first reading wait a full kReadingMs after the start.
    m_lastReading = Clock::Current().TickCount();
}

void TPMD_Temp_Temp::MachEsJetzt()
{
    if (!Loaded())
        return;
    const uint32_t now = Clock::Current().TickCount();
    // A tick count that went back (it wraps) waits a full second from there.
    if (now < m_lastReading)
        m_lastReading = now;
    // For example, with the last reading at 5000, a step at 5600 (600 ms later) reads nothing, and
    // one at 6000 reads every pin.
    if (now - m_lastReading < kReadingMs)
        return;
    m_lastReading = now;
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        // Pins 0 .. 7 use channels 0 .. 7, and pins 8 and 9 use 128 and 129.
        const int32_t channel = i < 8 ? i : 128 + (i - 8);
        float value = 0;
        // Slot 1 is the unit (0 Celsius, 1 Fahrenheit, 2 Kelvin), clamped as in the dialog; slot
        // 2, 1024 or 0 from the filter box, goes through unchanged.
        UniLabLibrary().cbTIn(Board(), channel, std::clamp(SpareInt(pin, 1), 0, 2), &value, SpareInt(pin, 2));
        pin.SetValue(value);
    }
}

TPMD_Temp_PortA::TPMD_Temp_PortA()
    : TPMDBitLines(QStringLiteral("Digital IO"), QStringLiteral("Digital IO"), QStringLiteral("IO"))
{
}

void TPMD_Temp_PortA::SimStart()
{
    TIOPort::SimStart();
    // Every start writes the outputs once.
    for (auto &pin : Pins)
        pin->OldState = kUnknownLevel;
}

// Port indices 0 temperatures, 1 lines; Configure casts index 1.
TPMD_Temp::TPMD_Temp()
{
    Name = QStringLiteral("RedLab TEMP / TC");
    AddPort(std::make_unique<TPMD_Temp_Temp>());
    AddPort(std::make_unique<TPMD_Temp_PortA>());
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

void TPMD_Temp::Configure()
{
    UpdatePorts();
    static_cast<TPMD_Temp_PortA &>(*Ports[1]).SetConfig();
    // Line directions go out before the base refreshes ports and pins.
    TPMDDevice::Configure();
}

void TPMD_Temp::ConfigurePin(TIOPort &port, int index)
{
    TPin &pin = port.Pin(index);
    if (IsDigital(pin)) {
        ChooseDirection(pin, 120);
        return;
    }
    std::unique_ptr<PropertyDialog> dialog = PinDialogs::ForPin(pin);
    int32_t scale = std::clamp(SpareInt(pin, 1), 0, 2);
    // Only exactly 1024 shows the box as checked.
    bool filter = SpareInt(pin, 2) == 1024;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Einheit")), scale, 120,
                     {QStringLiteral("Celsius"), QStringLiteral("Fahrenheit"), QStringLiteral("Kelvin")});
    dialog->AddCheck(Translator::Translate(QStringLiteral("Filter")), filter);
    if (dialog->ShowModal() != PropertyDialog::mrOK)
        return;
    // The dialog's values are stored only on OK, with the unit clamped again.
    SpareInt(pin, 1) = std::clamp(scale, 0, 2);
    SpareInt(pin, 2) = filter ? 1024 : 0;
}
