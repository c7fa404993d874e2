/*
 * Drives the LabJack U12 through its own library, with ten ports built in the order of the
 * PortIndex enum. The configuration dialog sets the local ID, and a per-pin dialog stores each
 * analogue pin's differential flag and range in spare slots. At the start, SimStart refreshes the
 * ports, stamps the exchange clock and builds the channel and gain lists for sampling from those
 * pin settings. Each step, MachEsJetzt runs at most once per kExchangeMs. It writes outputs,
 * directions and counter reset in one AOUpdate call, reads back the counter and digital lines,
 * then lets Sample read the analogue inputs in three four-channel samplings. Without the loaded
 * library the steps return at once.
 */
#include "hardware/cards/labjack/LabJack_U12.h"
#include "hardware/cards/labjack/DLL_LabJack_U12.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/makers/PinDialogs.h"
#include "hardware/makers/PinSettings.h"
#include "hardware/makers/PortPins.h"
#include <algorithm>

using namespace PinSettings;
using PortPins::AddNumbered;

namespace {

// Upper limit in volts for each range index, in the order of Ranges(). ConfigurePin sets a pin's
// bounds to plus and minus this value, so index 4 gives -2.5..2.5.
constexpr double kRangeTops[8] = {20, 10, 5, 4, 2.5, 2, 1.25, 1};

using Sprachen::Pick;

// A nonzero spare byte 1 marks an analogue pin as differential. Sample reads only the even pin's
// flag for a pair.
bool Differential(const TPin &pin) { return SpareByte(pin, 1) != 0; }
// A stored index outside 0..7 is clamped, so 9 reads as 7 and -1 as 0, and kRangeTops is always
// indexed within its eight entries.
int32_t RangeIndex(const TPin &pin) { return std::clamp<int32_t>(SpareInt(pin, 2), 0, 7); }

// Bit i set for every pin i above 2.5.
uint32_t HighBits(const TIOPort &port) { return port.PinsToDWord(); }

} // namespace

DLL_LabJack_U12 &LabJackU12Library() { return MakerBinding<DLL_LabJack_U12>(); }

TLabJack_U12_AInPort::TLabJack_U12_AInPort()
{
    Name = Pick("Analog IN", "Analogue IN", "Analogique IN");
    for (int i = 0; i < 8; ++i)
        AddPin(Name + QString::number(i), QStringLiteral("AI%1").arg(i), -10, 10, i % 2 == 0);
    SetDirection(1);
}

TLabJack_U12_AOutPort::TLabJack_U12_AOutPort()
{
    Channels = TChannelKind::Analogue;
    Name = Pick("Analog OUT", "Analogue OUT", "Analogique OUT");
    // Two outputs, AO0 and AO1. MachEsJetzt clamps each value to the pin's own bounds before
    // sending it.
    AddNumbered(*this, Name, QStringLiteral("AO"), 0, 2, 0, 5);
    SetDirection(0);
}

TLabJack_U12_IO_IN0bis3::TLabJack_U12_IO_IN0bis3()
{
    Channels = TChannelKind::Programmable;
    Name = QStringLiteral("Digital IN IO0..IO3");
    AddNumbered(*this, QStringLiteral("Digital IN IO"), QStringLiteral("IO"), 0, 4, 0, 5);
    SetDirection(1);
}

TLabJack_U12_IO_OUT0bis3::TLabJack_U12_IO_OUT0bis3()
{
    // The same lines as the inputs; the inputs count them.
    Channels = TChannelKind::None;
    Name = QStringLiteral("Digital OUT IO0..IO3");
    AddNumbered(*this, QStringLiteral("Digital OUT IO"), QStringLiteral("IO"), 0, 4, 0, 5);
    SetDirection(0);
}

TLabJack_U12_DIR0bis3::TLabJack_U12_DIR0bis3()
{
    // Sets the direction of the lines.
    Channels = TChannelKind::None;
    Name = Pick("Richtung DIO0..DIO3 (Low=Ausgang)", "Direction DIO0..DIO3 (Low=Output)",
                "Direction DIO0..DIO3 (Low=Output)");
    AddNumbered(*this, Pick("Richtung IO", "Direction IO", "Direction IO"), QStringLiteral("DIO"), 0, 4, 0, 5);
    SetDirection(0);
}

TLabJack_U12_DIN0bis15::TLabJack_U12_DIN0bis15()
{
    Channels = TChannelKind::Programmable;
    Name = QStringLiteral("Digital IN D0..D15");
    AddNumbered(*this, QStringLiteral("Digital IN D"), QStringLiteral("DI"), 0, 16, 0, 5);
    SetDirection(1);
}

TLabJack_U12_DOUT0bis15::TLabJack_U12_DOUT0bis15()
{
    // The same lines as the inputs; the inputs count them.
    Channels = TChannelKind::None;
    Name = QStringLiteral("Digital OUT D0..D15");
    AddNumbered(*this, QStringLiteral("Digital OUT D"), QStringLiteral("DO"), 0, 16, 0, 5);
    SetDirection(0);
}

TLabJack_U12_DIR0bis15::TLabJack_U12_DIR0bis15()
{
    // Sets the direction of the lines.
    Channels = TChannelKind::None;
    Name = Pick("Richtung DD0..DD15 (Low=Ausgang)", "Direction DD0..DD15 (Low=Output)",
                "Direction DD0..DD15 (Low=Output)");
    AddNumbered(*this, Pick("Richtung D", "Direction D", "Direction D"), QStringLiteral("DD"), 0, 16, 0, 5);
    SetDirection(0);
}

TLabJack_U12_Control::TLabJack_U12_Control()
{
    Channels = TChannelKind::None;
    Name = Pick("Steuerung", "Control", "Commande");
    // Active low: MachEsJetzt asks the library to reset the counter whenever this pin's value is
    // below 2.5.
    AddPin(QStringLiteral("Reset counter"), QStringLiteral("/RES"), 0, 5, false);
    // MachEsJetzt stores this pin's level in m_ledOn, and Sample passes it to each AISample call.
    AddPin(QStringLiteral("LED"), QStringLiteral("LED"), 0, 5, false);
    SetDirection(0);
}

TLabJack_U12_Counter::TLabJack_U12_Counter()
{
    Channels = TChannelKind::Counter;
    Name = Pick("Zähler", "Counter", "Compteur");
    AddPin(Pick("Zählerstand", "Count", "Compteur"), QStringLiteral("CNT"), 0, 0, false);
    SetDirection(1);
}

TLabJack_U12::TLabJack_U12()
{
    Name = QStringLiteral("LabJack U12");
    HelpNumber = 18820;
    // The ports must be added in PortIndex order, because the driver reaches every port as
    // Ports[AIn] through Ports[Counter].
    AddPort(std::make_unique<TLabJack_U12_AInPort>());
    AddPort(std::make_unique<TLabJack_U12_AOutPort>());
    AddPort(std::make_unique<TLabJack_U12_IO_IN0bis3>());
    AddPort(std::make_unique<TLabJack_U12_IO_OUT0bis3>());
    AddPort(std::make_unique<TLabJack_U12_DIR0bis3>());
    AddPort(std::make_unique<TLabJack_U12_DIN0bis15>());
    AddPort(std::make_unique<TLabJack_U12_DOUT0bis15>());
    AddPort(std::make_unique<TLabJack_U12_DIR0bis15>());
    AddPort(std::make_unique<TLabJack_U12_Control>());
    AddPort(std::make_unique<TLabJack_U12_Counter>());
    RebuildPinList();
}

TLabJack_U12::~TLabJack_U12() = default;

std::vector<MakerLibrary *> TLabJack_U12::UsedLibraries() const { return {&LabJackU12Library().Library}; }

bool TLabJack_U12::CheckDriver() { return MakerDriver::CheckLibrary(LabJackU12Library().Library, Name); }

// The labels follow the kRangeTops order, so a combo index is also the range index stored in spare
// Integer 2.
const QStringList &TLabJack_U12::Ranges()
{
    static const QStringList ranges = {
        QStringLiteral("+/- 20 V"),  QStringLiteral("+/- 10 V"), QStringLiteral("+/- 5 V"),    QStringLiteral("+/- 4 V"),
        QStringLiteral("+/- 2,5 V"), QStringLiteral("+/- 2 V"),  QStringLiteral("+/- 1,25 V"), QStringLiteral("+/- 1 V")};
    return ranges;
}

void TLabJack_U12::getKonfigData()
{
    TIOInterface::getKonfigData();
    // Routes the per-pin configuration of the dialog to ConfigurePin, which edits the analogue
    // mode and range.
    PinDialogs::SetConfigure(*this, [this](TIOPort &port, int pin) { ConfigurePin(port, pin); });
    // The local ID is a whole number within the base-address word.
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddSpin(QStringLiteral("Local ID (LJControlPanel)"), BaseAddressValue, 50, kMaxBaseAddressValue, 0);
}

int TLabJack_U12::ShowKonfigDialog()
{
    // Without the library the dialog still opens, after the warning.
    CheckDriver();
    return TIOInterface::ShowKonfigDialog();
}

void TLabJack_U12::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    TakeBaseAddressValue();
    UpdatePorts();
    RebuildPinList();
}

void TLabJack_U12::ConfigurePin(TIOPort &port, int index)
{
    TPin &pin = port.Pin(index);
    std::unique_ptr<PropertyDialog> dialog = PinDialogs::ForPin(pin);
    // The dialog edits local copies, so the pin is left unchanged unless the dialog ends with OK.
    int32_t mode = Differential(pin) ? 1 : 0;
    int32_t range = RangeIndex(pin);
    dialog->AddCombo(Translator::Translate(QStringLiteral("Modus")), mode, 150,
                     {QStringLiteral("Single ended"), QStringLiteral("Differential")});
    dialog->AddCombo(Translator::Translate(QStringLiteral("Bereich")), range, 150, Ranges());
    if (dialog->ShowModal() != PropertyDialog::mrOK)
        return;
    // A confirmed range also resets the pin's bounds symmetrically. Index 2 makes the pin -5..5 V,
    // so its scaling follows the chosen range.
    SpareByte(pin, 1) = mode == 1 ? 1 : 0;
    SpareInt(pin, 2) = std::clamp<int32_t>(range, 0, 7);
    pin.Upper = kRangeTops[SpareInt(pin, 2)];
    pin.Lower = -pin.Upper;
}

void TLabJack_U12::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // Only the upper bound is taken from the stream. The lower bound is mirrored from it and the
    // scalable flag recomputed, so every analogue pin stays symmetric, with its even pins
    // scalable.
    TIOPort &analogue = *Ports[AIn];
    for (int i = 0; i < analogue.PinCount(); ++i) {
        TPin &pin = analogue.Pin(i);
        pin.Lower = -pin.Upper;
        pin.Scalable = i % 2 == 0;
    }
    UpdatePorts();
    RebuildPinList();
}

void TLabJack_U12::WriteSettings(IniFile &ini, const QString &section)
{
    // Only the device number goes into the ini section.
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TLabJack_U12::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}

void TLabJack_U12::BuildChannelLists()
{
    // The first two samplings read AI0..AI7 single ended as channels 0..7. The third uses channels
    // 8..11 for the four differential pairs.
    m_channels[0] = {0, 1, 2, 3};
    m_channels[1] = {4, 5, 6, 7};
    m_channels[2] = {8, 9, 10, 11};
    const TIOPort &analogue = *Ports[AIn];
    // Each pair takes its gain from the range of its even pin, so pair 1 takes AI2's range; the
    // odd pin's range is not used.
    for (int p = 0; p < 4; ++p)
        m_gains[size_t(p)] = RangeIndex(analogue.Pin(2 * p));
}

void TLabJack_U12::SimStart()
{
    UpdatePorts();
    // Stamping the clock here makes the first exchange wait more than kExchangeMs after the start.
    m_lastExchange = Clock::Current().TickCount();
    TIOInterface::SimStart();
    // A run without the library leaves the device alone, once told so.
    if (!LabJackU12Library().Library.Load())
        ReportDriverMissing();
    // The lists are rebuilt at every start, so range and mode changes made between runs take
    // effect.
    BuildChannelLists();
}

void TLabJack_U12::Sample()
{
    DLL_LabJack_U12 &lj = LabJackU12Library();
    TIOPort &analogue = *Ports[AIn];
    // AISample receives the ID through a pointer. Passing a local copy leaves BaseAddress as
    // configured.
    long idnum = BaseAddress;
    const auto sample = [&](Quad channels, Quad gains, float (&volts)[4], int64_t &stamp) {
        long stateIO = 0;
        long overVoltage = 0;
        // Zeroed first, so any channel the call does not fill reads 0 V instead of an earlier
        // reading.
        std::fill(std::begin(volts), std::end(volts), 0.0f);
        // The stamp is taken just before the call, and all four pins of one sampling share it.
        stamp = Clock::Current().PerformanceCounter();
        lj.AISample(&idnum, 0, &stateIO, 0, m_ledOn, 4, channels.data(), gains.data(), 0, &overVoltage, volts);
    };
    const auto set = [&analogue](int pin, float volts, int64_t stamp) {
        analogue.Pin(pin).Value = volts;
        analogue.Pin(pin).TimeStamp = stamp;
    };
    float volts[4];
    int64_t stamp = 0;
    // The single-ended samplings pass zero gains in Quad{}; only the differential sampling uses
    // m_gains.
    sample(m_channels[0], Quad{}, volts, stamp);
    for (int i = 0; i < 4; ++i)
        set(i, volts[i], stamp);
    sample(m_channels[1], Quad{}, volts, stamp);
    for (int i = 0; i < 4; ++i)
        set(4 + i, volts[i], stamp);
    // Differential results overwrite both pins of a pair only when the even pin is set
    // differential; otherwise both keep their single-ended readings. With AI2 differential,
    // volts[1] goes to AI2 and AI3.
    sample(m_channels[2], m_gains, volts, stamp);
    for (int p = 0; p < 4; ++p)
        if (Differential(analogue.Pin(2 * p))) {
            set(2 * p, volts[p], stamp);
            set(2 * p + 1, volts[p], stamp);
        }
}

void TLabJack_U12::MachEsJetzt()
{
    DLL_LabJack_U12 &lj = LabJackU12Library();
    if (!lj.Library.Loaded())
        return;
    // Unsigned subtraction keeps the interval right across a wrap of the tick count. With last
    // 4294967290 and now 50, it gives 56 ms, which still waits. Because the test is <=, exactly
    // 100 ms also waits.
    const uint32_t now = Clock::Current().TickCount();
    if (now - m_lastExchange <= kExchangeMs)
        return;
    m_lastExchange = now;

    const TIOPort &control = *Ports[Control];
    // Active-low reset: a /RES value below 2.5 sends a reset request with this update.
    const long resetCounter = control.Pin(0).Value < 2.5L ? 1 : 0;
    m_ledOn = control.Pin(1).IsHigh() ? 1 : 0;
    // A HIGH direction pin makes its line an input (bit cleared).
    const long ioDirections = long(15u & ~HighBits(*Ports[IoDir]));
    // With the same rule for the 16 D lines, DD0 and DD3 high give 0xFFFF & ~0x9 = 0xFFF6.
    const long dDirections = long(0xFFFFu & ~HighBits(*Ports[DDir]));
    // These are passed by pointer. They carry the output levels in, and the code below uses the
    // same variables as the line states read back.
    long ioStates = long(HighBits(*Ports[IoOut]));
    long dStates = long(HighBits(*Ports[DOut]));

    const TIOPort &aout = *Ports[AOut];
    // Each analogue output is clamped to its pin's bounds and narrowed to float, as AOUpdate takes
    // it.
    const auto limited = [](const TPin &pin) {
        return float(std::clamp<double>(double(pin.Value), double(pin.Lower), double(pin.Upper)));
    };
    long idnum = BaseAddress;
    lj.AOUpdate(&idnum, 0, dDirections, ioDirections, &dStates, &ioStates, 1, resetCounter, &m_count,
                limited(aout.Pin(0)), limited(aout.Pin(1)));

    // The counter pin shows the count that AOUpdate left in m_count.
    Ports[Counter]->Pin(0).SetValue(double(m_count));
    Sample();
    // Only the low 16 bits of each state word are handed to the input ports.
    Ports[IoIn]->SetPinsFromWord(uint16_t(ioStates));
    Ports[DIn]->SetPinsFromWord(uint16_t(dStates));
}
