/*
 * Drives the LabJack UE9 through the UD library in request batches. On each step every port queues
 * its reads and writes, and the device adds counter resets and timer values. One GoOne call then
 * runs the batch, after which the timer and counter results and each port's MachEsJetzt read the
 * answers back. Pin settings live in the pins' spare fields and are set in ConfigurePin. The
 * timer/counter variant puts its own port first in the port list, which is how CounterTimers tells
 * the two devices apart; its timer settings decide which lines of port F are taken before the
 * simulation starts.
 */
#include "hardware/cards/labjack/LabJack_UE9.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "hardware/cards/labjack/LabJackUD.h"
#include "hardware/makers/PinDialogs.h"
#include "hardware/makers/PinSettings.h"
#include <algorithm>

using namespace PinSettings;

namespace {

// Top voltages of the four unipolar ranges, indexed by the range index kept in spare Integer 2, in
// the same order as the Ranges() labels.
constexpr double kUe9RangeTops[4] = {5.0, 2.5, 1.25, 0.625};

// Queues one request in the UD batch for the handle; nothing reaches the device until GoOne runs.
void Request(int32_t handle, int32_t type, int32_t channel, double value = 0.0)
{
    LabJackUD().AddRequest(handle, type, channel, value, 0, 0.0);
}

// Reads the result of a request of the same type and channel that was queued before the last
// GoOne.
double Result(int32_t handle, int32_t type, int32_t channel)
{
    double value = 0.0;
    LabJackUD().GetResult(handle, type, channel, &value);
    return value;
}

} // namespace

TLabJack_UE9AINPort::TLabJack_UE9AINPort()
{
    Name = QStringLiteral("AIN 0..13");
    // Fourteen inputs, AI0 to AI13, whose library channel equals the pin index.
    for (int i = 0; i < 14; ++i)
        AddPin(QStringLiteral("AIN %1").arg(i), QStringLiteral("AI%1").arg(i), 0, 5, true);
    SetDirection(1);
}

bool TLabJack_UE9AINPort::Bipolar(const TPin &pin) { return SpareByte(pin, 2) != 0; }
// Stored indexes outside 0..3 are clamped, so kUe9RangeTops and kUnipolarRanges are only indexed
// from 0 to 3.
int32_t TLabJack_UE9AINPort::RangeIndex(const TPin &pin) { return std::clamp<int32_t>(SpareInt(pin, 2), 0, 3); }

void TLabJack_UE9AINPort::SimStart()
{
    TIOPort::SimStart();
    // Without the library no range is sent and only the base start runs.
    if (!LabJackUD().Library.Loaded())
        return;
    // Disabled inputs get their range too.
    for (int i = 0; i < PinCount(); ++i) {
        const TPin &pin = Pin(i);
        // A bipolar pin always gets the bipolar 5 V range, whatever its stored index; otherwise
        // the index picks the unipolar range.
        double range = Bipolar(pin) ? LJ::kBipolar5V : LJ::kUnipolarRanges[RangeIndex(pin)];
        // The range is sent at once with eGet rather than queued for the step's batch.
        LabJackUD().eGet(Handle, LJ::kPutAINRange, i, &range, 0);
    }
}

void TLabJack_UE9AINPort::QueueRequests()
{
    // Only enabled inputs are queued, so MachEsJetzt must skip the same pins, because their
    // results are not in the batch.
    for (int i = 0; i < PinCount(); ++i)
        if (!Disabled(Pin(i)))
            Request(Handle, LJ::kGetAIN, i);
}

void TLabJack_UE9AINPort::MachEsJetzt()
{
    for (int i = 0; i < PinCount(); ++i)
        Pin(i).SetValue(Disabled(Pin(i)) ? 0.0 : Result(Handle, LJ::kGetAIN, i));
}

TLJDigitalPort::TLJDigitalPort(char letter) { Setup(letter); }

void TLJDigitalPort::Setup(char letter)
{
    Channels = TChannelKind::Programmable;
    // Setup can run again on the same port, so the old pins are removed before new ones are added.
    FreePins();
    const QString l = QString(QLatin1Char(letter));
    Name = QStringLiteral("Port ") + l;
    // Library channels: F starts at 0, E at 8, C at 16 and M at 20, with 8, 8, 4 and 3 lines; for
    // example, CIO2 is channel 18 and MIO2 is channel 22.
    m_firstChannel = letter == 'E' ? 8 : letter == 'C' ? 16 : letter == 'M' ? 20 : 0;
    const int count = letter == 'C' ? 4 : letter == 'M' ? 3 : 8;
    for (int i = 0; i < count; ++i)
        DigitalFlag(AddPin(l + QStringLiteral("IO ") + QString::number(i), l + QStringLiteral("IO") + QString::number(i),
                           0, 5, true)) = 1;
    SetDirection(1);
}

void TLJDigitalPort::QueueRequests()
{
    // Outputs are written in every step.
    for (int i = 0; i < PinCount(); ++i) {
        const TPin &pin = Pin(i);
        // Lines taken by a timer or counter (see MarkTakenLines) are left to the device.
        if (Disabled(pin) || Occupied(pin))
            continue;
        // Direction 1 means the circuit feeds the pin, so its level is written; every other pin is
        // read.
        if (pin.Direction == 1)
            Request(Handle, LJ::kPutDigitalBit, Channel(i), pin.IsHigh() ? 1.0 : 0.0);
        else
            Request(Handle, LJ::kGetDigitalBit, Channel(i));
    }
}

void TLJDigitalPort::MachEsJetzt()
{
    // Disabled and taken lines keep their values.
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        // Reads only the pins whose GetDigitalBit was queued in QueueRequests, using the same
        // three conditions; a result above 0.5 counts as high.
        if (pin.Direction == 0 && !Disabled(pin) && !Occupied(pin))
            pin.SetBool(Result(Handle, LJ::kGetDigitalBit, Channel(i)) > 0.5);
    }
}

TLabJack_UE9AOutPort::TLabJack_UE9AOutPort()
{
    Name = QStringLiteral("DAC 0..1");
    // Each DAC's library channel equals its pin index.
    for (int i = 0; i < 2; ++i)
        AddPin(QStringLiteral("DAC %1").arg(i), QStringLiteral("DA%1").arg(i), 0.01, 4.86, false);
    SetDirection(0);
}

void TLabJack_UE9AOutPort::SimStart()
{
    TIOPort::SimStart();
    // Marks every DAC as unwritten so that the first QueueRequests sends each value.
    for (auto &pin : Pins)
        pin->OldValue = kUnknownValue;
}

void TLabJack_UE9AOutPort::QueueRequests()
{
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        // Only changed values are queued; OldValue records what was last sent.
        if (double(pin.Value) != double(pin.OldValue)) {
            Request(Handle, LJ::kPutDac, i, double(pin.Value));
            pin.OldValue = pin.Value;
        }
    }
}

TLabJack_UE9CounterTimerPort::TLabJack_UE9CounterTimerPort()
{
    // Fed pins get Direction 1 and are set by the circuit; the other pins are filled from the
    // device.
    const auto add = [this](const QString &comment, const QString &name, double upper, bool fed, uint8_t digital) {
        TPin &pin = AddPin(comment, name, 0, upper, false);
        pin.Direction = fed ? 1 : 0;
        DigitalFlag(pin) = digital;
    };
    // The order of these loops makes the pin indexes match the enum: CNT0 is 0, CNT1 is 1, RST0 is
    // 2 and RST1 is 3, timer reads run from TR0 = 4 to 9, and timer values from TV0 = 10 to 15.
    // Reordering them breaks the lookups in TLabJack_UE9::MachEsJetzt.
    for (int c = 0; c < 2; ++c)
        add(QStringLiteral("Counter %1 Read").arg(c), QStringLiteral("CNT%1").arg(c), 5, false, 0);
    for (int c = 0; c < 2; ++c)
        add(QStringLiteral("Counter %1 Reset").arg(c), QStringLiteral("|RST%1").arg(c), 5, true, 1);
    for (int t = 0; t < 6; ++t)
        add(QStringLiteral("Timer %1 Read").arg(t), QStringLiteral("T%1R").arg(t), 5, false, 0);
    for (int t = 0; t < 6; ++t)
        add(QStringLiteral("Timer %1 Value").arg(t), QStringLiteral("T%1V").arg(t), 255, true, 0);
}

TLabJack_UE9::TLabJack_UE9()
{
    Name = QStringLiteral("LabJack UE9");
    Version = kRecordVersion;
    AddPort(std::make_unique<TLabJack_UE9AINPort>());
    AddPort(std::make_unique<TLabJack_UE9AOutPort>());
    // The base device has no counter/timer port, so its front port is the analogue input port.
    for (char letter : {'F', 'E', 'C', 'M'})
        AddPort(std::make_unique<TLJDigitalPort>(letter));
    RebuildPinList();
}

TLabJack_UE9CounterTimerPort *TLabJack_UE9::CounterTimers() const
{
    // Only the variant, which inserts its counter/timer port at the front, gets a non-null result;
    // for the base device's front port the dynamic_cast fails.
    return Ports.empty() ? nullptr : dynamic_cast<TLabJack_UE9CounterTimerPort *>(Ports.front().get());
}

const QStringList &TLabJack_UE9::Ranges()
{
    static const QStringList ranges = {QStringLiteral("5,000 V"), QStringLiteral("2,500 V"), QStringLiteral("1,250 V"),
                                       QStringLiteral("0,625 V")};
    return ranges;
}

void TLabJack_UE9::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // Pins are rebuilt and ports updated after the base has applied the dialog.
    RebuildPinList();
    UpdatePorts();
}

void TLabJack_UE9::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The pin editor's configure action opens ConfigurePin for the chosen pin.
    PinDialogs::SetConfigure(*this, [this](TIOPort &port, int pin) { ConfigurePin(port, pin); });
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr) {
        dialog->AddCaption(QStringLiteral("(@USB: Local ID)   (@Ethernet: IP)"));
        // The address is stored as text, so it can hold either a USB local ID or an Ethernet IP.
        dialog->AddEdit(Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" (->LJControlPanel)"),
                        Address, 120, 15);
    }
}

void TLabJack_UE9::ConfigurePin(TIOPort &port, int index)
{
    TPin &pin = port.Pin(index);
    std::unique_ptr<PropertyDialog> dialog = PinDialogs::ForPin(pin);
    // The dialog edits these locals, and they are copied into the pin only after OK, so Cancel
    // leaves the pin unchanged.
    bool disabled = TLJPort::Disabled(pin);
    int32_t polarity = TLabJack_UE9AINPort::Bipolar(pin) ? 1 : 0;
    int32_t range = TLabJack_UE9AINPort::RangeIndex(pin);
    int32_t direction = pin.Direction;
    // Digital pins show direction and the disable check; analogue pins show polarity, range and
    // the disable check.
    const bool digital = IsDigital(pin);
    if (digital) {
        dialog->AddCombo(Translator::Translate(QStringLiteral("Richtung")), direction, 150,
                         {Translator::Translate(QStringLiteral("Eingang")), Translator::Translate(QStringLiteral("Ausgang"))});
    }
    // A row that is not added is marked with -1.
    const int polarityRow = digital ? -1
                                    : dialog->AddCombo(Translator::Translate(QStringLiteral("Polarität")), polarity, 150,
                                                       {Translator::Translate(QStringLiteral("Unipolar")),
                                                        Translator::Translate(QStringLiteral("Bipolar"))});
    const int rangeRow =
        digital ? -1 : dialog->AddCombo(Translator::Translate(QStringLiteral("Bereich")), range, 150, Ranges());
    const int disableRow = dialog->AddCheck(Translator::Translate(QStringLiteral("Kanal deaktivieren")), disabled);
    if (!digital) {
        // A disabled channel greys both rows; a bipolar input has only the
        // 5 V range.
        PropertyDialog &rows = *dialog;
        const auto grey = [&rows, polarityRow, rangeRow, disableRow](const TPropValue &) {
            const bool off = rows.RowValue(disableRow).Checked;
            rows.SetRowEnabled(polarityRow, !off);
            rows.SetRowEnabled(rangeRow, !off && rows.RowValue(polarityRow).Number != 1);
        };
        // Runs once with an empty value so the rows start in the right state, and then again on
        // every change of polarity or of the disable check.
        grey({});
        rows.SetOnChange(polarityRow, grey);
        rows.SetOnChange(disableRow, grey);
    }
    if (dialog->ShowModal() != PropertyDialog::mrOK)
        return;
    // The disable choice is written for digital and analogue pins alike, before the two branches
    // split.
    SpareInt(pin, 4) = disabled ? 1 : 0;
    if (digital) {
        pin.Direction = direction == 1 ? 1 : 0;
        return;
    }
    // A bipolar input has the one range of 5 V.
    const bool bipolar = polarity == 1;
    // Example: a unipolar pin with range 2 keeps index 2, giving Lower 0 and Upper
    // kUe9RangeTops[2] = 1.25. A bipolar pin always stores index 0 and gets -5 .. 5.
    const int32_t top = bipolar ? 0 : std::clamp<int32_t>(range, 0, 3);
    SpareByte(pin, 2) = bipolar ? 1 : 0;
    SpareInt(pin, 2) = top;
    pin.Lower = bipolar ? -5.0 : 0.0;
    pin.Upper = kUe9RangeTops[top];
}

void TLabJack_UE9::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteString(Address);
}

void TLabJack_UE9::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // Older records keep the local ID in the base address.
    Address = StoredVersion > 1 ? reader.ReadString() : QString::number(BaseAddress);
    // After reading, Version is the current one, so the next write uses the layout that includes
    // the address.
    Version = kRecordVersion;
}

void TLabJack_UE9::WriteTimerSettings(ValueWriter &writer)
{
    // The fields are written in the order ReadTimerSettings reads them, so changing one means
    // changing both.
    writer.WriteInteger(TimersEnabled);
    writer.WriteInteger(ClockBase);
    writer.WriteInteger(Divisor);
    for (int32_t mode : TimerModes)
        writer.WriteInteger(mode);
    writer.WriteBoolean(Counter0Enabled);
    writer.WriteBoolean(Counter1Enabled);
}

void TLabJack_UE9::ReadTimerSettings(ValueReader &reader)
{
    TimersEnabled = reader.ReadInteger();
    ClockBase = reader.ReadInteger();
    Divisor = reader.ReadInteger();
    for (int32_t &mode : TimerModes)
        mode = reader.ReadInteger();
    Counter0Enabled = reader.ReadBoolean();
    Counter1Enabled = reader.ReadBoolean();
    // The values read are passed through ClampTimerSettings before anything uses them.
    ClampTimerSettings(6, 1);
}

void TLabJack_UE9::MarkTakenLines()
{
    TLJPort *f = nullptr;
    // Port F is found by its name, so if no port has that name, no line is marked.
    for (auto &port : Ports)
        if (port->Name == QLatin1String("Port F"))
            f = static_cast<TLJPort *>(port.get());
    if (!f)
        return;
    // Timers take the first TimersEnabled lines, then counter 0, then counter 1, and every other
    // line is freed. Example: two timers and both counters take FIO0, FIO1, FIO2 and FIO3; two
    // timers with only counter 1 take FIO0, FIO1 and FIO2.
    for (int i = 0; i < f->PinCount(); ++i)
        f->SetOccupied(i, i < TimersEnabled);
    if (Counter0Enabled)
        f->SetOccupied(TimersEnabled, true);
    if (Counter1Enabled)
        f->SetOccupied(TimersEnabled + (Counter0Enabled ? 1 : 0), true);
}

void TLabJack_UE9::SimStart()
{
    ForgetResetLevels();
    UpdatePorts();
    // Without the driver, the device is not opened and the ports' SimStart does not run.
    if (!CheckDriver())
        return;
    OpenDevice(LJ::kDeviceUE9);
    // The base class sends the same configuration with no timers and
    // counters.
    if (!CounterTimers()) {
        TimersEnabled = 0;
        Counter0Enabled = Counter1Enabled = false;
    }
    QueueConfiguration(ClockBase);
    // Lines must be marked before the first step queues requests, because QueueRequests skips
    // occupied lines.
    MarkTakenLines();
    TIOInterface::SimStart();
}

void TLabJack_UE9::MachEsJetzt()
{
    // Nothing is queued while busy, without the library, or when not running.
    if (Busy || !LabJackUD().Library.Loaded() || !Running)
        return;
    for (auto &port : Ports)
        static_cast<TLJPort &>(*port).QueueRequests();
    TLabJack_UE9CounterTimerPort *ct = CounterTimers();
    if (ct) {
        QueueCounters(ct->Pin(ct->RST0), ct->Pin(ct->RST1));
        for (int i = 0; i < TimersEnabled; ++i) {
            const int32_t mode = TimerModes[size_t(i)];
            // The third argument is true only for timer modes 0, 1 and 7.
            QueueTimer(i, ct->Pin(ct->TV0 + i), mode == 0 || mode == 1 || mode == 7);
        }
    }
    // Runs the whole queued batch at once; every read below takes its result from it, so the reads
    // must follow this call.
    LabJackUD().GoOne(Handle);
    if (ct) {
        for (int i = 0; i < 6; ++i)
            ReadTimer(i, ct->Pin(ct->TR0 + i));
        ReadCounters(ct->Pin(ct->CNT0), ct->Pin(ct->CNT1));
    }
    // Each port copies its results into its pins; the counter/timer port's MachEsJetzt does
    // nothing, because its pins were filled above.
    for (auto &port : Ports)
        port->MachEsJetzt();
    Delay(0.3);
}

TLabJack_UE9_Timer_Counter::TLabJack_UE9_Timer_Counter()
{
    // Inserted at the front so that CounterTimers finds it; the other ports keep their order
    // behind it.
    Ports.insert(Ports.begin(), std::make_unique<TLabJack_UE9CounterTimerPort>());
    for (auto &port : Ports)
        if (port->Name == QLatin1String("Port E") || port->Name == QLatin1String("Port C") ||
            port->Name == QLatin1String("Port M"))
            port->SetDirection(0);
    // The pin list is rebuilt because the base constructor built it without this port.
    RebuildPinList();
}

void TLabJack_UE9_Timer_Counter::getKonfigData()
{
    TLabJack_UE9::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->AddCaption(QStringLiteral("Timers"));
    // Each row edits its field in place; WriteTimerSettings saves the same fields.
    dialog->AddSpin(QStringLiteral("Number of timers enabled"), TimersEnabled, 60, 6, 0);
    dialog->AddCaption(QStringLiteral("Timer clock"));
    dialog->AddCombo(QStringLiteral("Base"), ClockBase, 120, {QStringLiteral("750 kHz"), QStringLiteral("48 MHz")});
    dialog->AddSpin(QStringLiteral("Divisor"), Divisor, 60, 255, 1);
    dialog->AddCaption(QStringLiteral("Timer mode"));
    // There is one mode combo for each of the six timers, including those beyond TimersEnabled.
    for (int i = 0; i < 6; ++i)
        dialog->AddCombo(QStringLiteral("Timer %1").arg(i), TimerModes[size_t(i)], 220, LJ::TimerModes());
    dialog->AddCaption(QStringLiteral("Counter"));
    dialog->AddCheck(QStringLiteral("Counter 0 enabled"), Counter0Enabled);
    dialog->AddCheck(QStringLiteral("Counter 1 enabled"), Counter1Enabled);
}

void TLabJack_UE9_Timer_Counter::writeToStream(ValueWriter &writer)
{
    TLabJack_UE9::writeToStream(writer);
    // The timer settings follow the base record and its address, and readFromStream reads them
    // from the same place.
    WriteTimerSettings(writer);
}

void TLabJack_UE9_Timer_Counter::readFromStream(ValueReader &reader)
{
    TLabJack_UE9::readFromStream(reader);
    ReadTimerSettings(reader);
}
