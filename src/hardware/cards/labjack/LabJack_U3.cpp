/*
 * Drives the LabJack U3 over the UD library through six ports built from one configurable port
 * class. They are the timer/counter port T, the buzzer, the DACs and the C, F and E line groups.
 * Each pin keeps its kind, mode, negative channel and disabled flag in spare integer slots, which
 * ConfigurePin edits and QueueRequests and MachEsJetzt read. A start loads the library, opens the
 * device, queues the pin offset and timer configuration, and marks the lines that timers and
 * counters take before the base start. A port's own start skips those marked lines. Each step
 * queues every port's requests plus the timer and counter requests, runs them in one GoOne round
 * trip, then reads the results back into the pins. Stopping turns the counters and timers off
 * again.
 */
#include "hardware/cards/labjack/LabJack_U3.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Translator.h"
#include "hardware/cards/labjack/LabJackUD.h"
#include "hardware/makers/PinDialogs.h"
#include "hardware/makers/PinSettings.h"
#include <algorithm>

using namespace PinSettings;

namespace {

// The timers' and counters' pins of port T.
enum TPins { CNT0, CNT1, RST0, RST1, T0R, T1R, T0V, T1V };

// The order of Ports. Port(kind) finds an index by searching this array, and MachEsJetzt relies on
// 'T' being at index 0.
constexpr char kPortOrder[] = {'T', 'B', 'D', 'C', 'F', 'E'};

} // namespace

// Each pin setting lives in spare Integer slots 1 to 4 and is returned by reference, so the dialog
// and the request code read and write the same place.
int32_t &TU3FlexiblePort::KindOf(TPin &pin) { return SpareInt(pin, 1); }
int32_t &TU3FlexiblePort::ModeOf(TPin &pin) { return SpareInt(pin, 2); }
int32_t &TU3FlexiblePort::NegativeChannelOf(TPin &pin) { return SpareInt(pin, 3); }
int32_t &TU3FlexiblePort::DisabledOf(TPin &pin) { return SpareInt(pin, 4); }

TU3FlexiblePort::TU3FlexiblePort(char kind) { Setup(kind); }

void TU3FlexiblePort::Setup(char kind)
{
    m_kind = kind;
    // Pins from an earlier setup are dropped before the pins of this kind are added.
    FreePins();
    // A true fed makes the pin an output (Direction 1), and digital sets its digital flag. The
    // kind and mode go into the spare slots.
    const auto add = [this](const QString &comment, const QString &name, double lower, double upper, bool conf,
                            bool fed, uint8_t digital, int32_t pinKind, int32_t mode) {
        TPin &pin = AddPin(comment, name, lower, upper, conf);
        pin.Direction = fed ? 1 : 0;
        DigitalFlag(pin) = digital;
        KindOf(pin) = pinKind;
        ModeOf(pin) = mode;
    };
    switch (kind) {
    case 'T':
        Name = QStringLiteral("Timer/Counter");
        m_firstChannel = 0;
        for (int c = 0; c < 2; ++c)
            add(QStringLiteral("Counter %1 Read").arg(c), QStringLiteral("CNT%1").arg(c), 0, 5, false, false, 0, 0, TimerCounter);
        for (int c = 0; c < 2; ++c)
            add(QStringLiteral("Counter %1 Reset").arg(c), QStringLiteral("|RST%1").arg(c), 0, 5, false, true, 1, 0, TimerCounter);
        for (int t = 0; t < 2; ++t)
            add(QStringLiteral("Timer %1 Read").arg(t), QStringLiteral("T%1R").arg(t), 0, 5, false, false, 0, 0, TimerCounter);
        for (int t = 0; t < 2; ++t)
            add(QStringLiteral("Timer %1 Value").arg(t), QStringLiteral("T%1V").arg(t), 0, 255, false, true, 0, 0, TimerCounter);
        break;
    case 'B':
        Name = QStringLiteral("Buzzer");
        m_firstChannel = 0;
        // QueueRequests turns this value into a frequency by rounding it and multiplying by ten.
        add(QStringLiteral("Buzzer noise (0..10)"), QStringLiteral("/BUZ"), 0, 100, false, true, 0, Flexible, Buzzer);
        Direction = 0;
        break;
    case 'D':
        Name = QStringLiteral("DAC");
        m_firstChannel = 0;
        for (int i = 0; i < 2; ++i)
            add(QStringLiteral("DAC %1").arg(i), QStringLiteral("DAC%1").arg(i), 0.01, 4.86, true, true, 0, Dac, DacOut);
        Direction = 0;
        break;
    default: {
        const QString port = QString(QLatin1Char(kind)) + QStringLiteral("IO");
        Name = port;
        // m_firstChannel is the first channel number of the group: F starts at 0, E at 8 and C at
        // 16. C has four lines, F and E eight.
        m_firstChannel = kind == 'C' ? 16 : kind == 'E' ? 8 : 0;
        const int count = kind == 'C' ? 4 : 8;
        const QString kindText = kind == 'C' ? QStringLiteral("Digital ") : QStringLiteral("Flexible ");
        for (int i = 0; i < count; ++i)
            add(kindText + port + QLatin1Char(' ') + QString::number(i), port + QString::number(i), 0, 5, true, false, 1,
                kind == 'C' ? Cio : Flexible, DigitalIn);
        Direction = 1;
        break;
    }
    }
}

void TU3FlexiblePort::SimStart()
{
    TIOPort::SimStart();
    DLL_LabJack_U3 &lj = LabJackUD();
    // Without the library nothing is sent, and the pins' remembered outputs stay as they are.
    if (!lj.Library.Loaded())
        return;
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        // Only C, E and F lines have a selectable analogue or digital use, and lines taken by a
        // timer or counter are skipped. These ePut calls go out at once instead of being queued.
        if ((m_kind == 'C' || m_kind == 'E' || m_kind == 'F') && !Occupied(pin)) {
            const int32_t mode = ModeOf(pin);
            // The digital modes clear the line's analogue-enable bit, and an analogue input sets
            // it.
            if (mode == DigitalIn || mode == DigitalOut)
                lj.ePut(Handle, LJ::kPutAnalogEnableBit, Channel(i), 0.0, 0);
            else if (mode == AnalogIn)
                lj.ePut(Handle, LJ::kPutAnalogEnableBit, Channel(i), 1.0, 0);
        }
        // Every start sends the outputs once, whatever the last run left.
        pin.OldValue = kUnknownValue;
        pin.OldState = kUnknownLevel;
    }
}

void TU3FlexiblePort::QueueRequests()
{
    DLL_LabJack_U3 &lj = LabJackUD();
    const auto request = [&](int32_t type, int32_t channel, double value, int32_t x1) {
        // Requests only queue here. They reach the device in the interface's GoOne call, and
        // MachEsJetzt picks up the input results afterwards.
        lj.AddRequest(Handle, type, channel, value, x1, 0.0);
    };
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        // Disabled or occupied pins send nothing, and MachEsJetzt sets them to 0.
        if (Disabled(pin) || Occupied(pin))
            continue;
        const int32_t channel = Channel(i);
        switch (ModeOf(pin)) {
        case DigitalIn: request(LJ::kGetDigitalBit, channel, 0.0, 0); break;
        case DigitalOut: {
            const uint8_t level = pin.IsHigh() ? 1 : 0;
            // A digital output is queued only when its level differs from the one last sent.
            if (level != pin.OldState) {
                request(LJ::kPutDigitalBit, channel, level, 0);
                pin.OldState = level;
            }
            break;
        }
        case AnalogIn: {
            // The stored value is the index in the negative-channel combo. 0 means single ended,
            // 1..16 (FIO0..EIO7) are sent as 0..15, 17 is sent as 30 and any other value as 32.
            // Index 3 (FIO2) goes out as 2.
            const int32_t negative = NegativeChannelOf(pin);
            if (negative == 0)
                request(LJ::kGetAIN, channel, 0.0, 0);
            else
                request(LJ::kGetAINDiff, channel, 0.0, negative <= 16 ? negative - 1 : negative == 17 ? 30 : 32);
            break;
        }
        case DacOut:
            // DAC values are sent only when they differ from the last one sent.
            if (double(pin.Value) != double(pin.OldValue)) {
                request(LJ::kPutDac, channel, double(pin.Value), 0);
                pin.OldValue = pin.Value;
            }
            break;
        case Buzzer:
            if (double(pin.Value) != double(pin.OldValue)) {
                // The rounded value times ten decides the request. A value of 5 (50) sends channel
                // 0 with 0, a value of 0 sends 50 on channel 1, and any other value sends its
                // frequency on channel 1, so 12 sends 120.
                const int64_t f = Num::Round(pin.Value) * 10;
                if (f == 50)
                    request(LJ::kBuzzer, 0, 0.0, 0);
                else
                    request(LJ::kBuzzer, 1, f == 0 ? 50.0 : double(f), 0);
                pin.OldValue = pin.Value;
            }
            break;
        default: break;
        }
    }
}

void TU3FlexiblePort::MachEsJetzt()
{
    DLL_LabJack_U3 &lj = LabJackUD();
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        // Disabled and occupied pins read 0 at every step.
        if (Disabled(pin) || Occupied(pin)) {
            pin.SetValue(0.0);
            continue;
        }
        double result = 0.0;
        switch (ModeOf(pin)) {
        case DigitalIn:
            // A digital result above 0.5 reads as high.
            lj.GetResult(Handle, LJ::kGetDigitalBit, Channel(i), &result);
            pin.SetBool(result > 0.5);
            break;
        case AnalogIn:
            // A result must be fetched with the IO type it was queued under, so this repeats the
            // negative-channel test of QueueRequests.
            lj.GetResult(Handle, NegativeChannelOf(pin) != 0 ? LJ::kGetAINDiff : LJ::kGetAIN, Channel(i), &result);
            pin.SetValue(result);
            break;
        default: break;
        }
    }
}

TLabJack_U3::TLabJack_U3()
{
    Name = QStringLiteral("LabJack U3");
    // A new device starts with base index 2, the 24 MHz entry of ClockBases.
    ClockBase = 2;
    for (char kind : kPortOrder)
        AddPort(std::make_unique<TU3FlexiblePort>(kind));
    RebuildPinList();
}

// kind must be one of kPortOrder, whose order matches the order in which the constructor added the
// ports.
TU3FlexiblePort &TLabJack_U3::Port(char kind)
{
    const auto *at = std::find(std::begin(kPortOrder), std::end(kPortOrder), kind);
    return static_cast<TU3FlexiblePort &>(*Ports[size_t(at - std::begin(kPortOrder))]);
}

const QStringList &TLabJack_U3::ClockBases()
{
    static const QStringList bases = {QStringLiteral("2 MHz"),           QStringLiteral("6 MHz"),
                                      QStringLiteral("24 MHz"),          QStringLiteral("500 kHz / Divisor"),
                                      QStringLiteral("2 MHz / Divisor"), QStringLiteral("6 MHz / Divisor"),
                                      QStringLiteral("24 MHz / Divisor")};
    return bases;
}

// The 16 lines are FIO0..FIO7 followed by EIO0..EIO7. A list index is the line number
// MarkTakenLines uses, with 8 and up on port E.
const QStringList &TLabJack_U3::LineNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const char *port : {"FIO", "EIO"})
            for (int i = 0; i < 8; ++i)
                n << QString::fromLatin1(port) + QString::number(i);
        return n;
    }();
    return names;
}

void TLabJack_U3::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    RebuildPinList();
    UpdatePorts();
}

void TLabJack_U3::getKonfigData()
{
    TIOInterface::getKonfigData();
    PinDialogs::SetConfigure(*this, [this](TIOPort &port, int pin) { ConfigurePin(port, pin); });
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->AddCaption(QStringLiteral("Local ID"));
    dialog->AddEdit(Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" (->LJControlPanel)"), Address,
                    120, 15);
    dialog->AddCaption(QStringLiteral("Timers"));
    // At most two timers. The pin offset combo index is a line number from LineNames.
    dialog->AddSpin(QStringLiteral("Number of timers enabled"), TimersEnabled, 60, 2, 0);
    dialog->AddCombo(QStringLiteral("Pin offset"), PinOffset, 60, LineNames());
    dialog->AddCaption(QStringLiteral("Timer clock"));
    dialog->AddCombo(QStringLiteral("Base"), ClockBase, 120, ClockBases());
    // The divisor spin allows 1..255.
    dialog->AddSpin(QStringLiteral("Divisor"), Divisor, 60, 255, 1);
    dialog->AddCaption(QStringLiteral("Timer mode"));
    dialog->AddCombo(QStringLiteral("Timer 0"), TimerModes[0], 220, LJ::TimerModes());
    dialog->AddCombo(QStringLiteral("Timer 1"), TimerModes[1], 220, LJ::TimerModes());
    dialog->AddCaption(QStringLiteral("Counter"));
    dialog->AddCheck(QStringLiteral("Counter 0 enabled"), Counter0Enabled);
    dialog->AddCheck(QStringLiteral("Counter 1 enabled"), Counter1Enabled);
}

void TLabJack_U3::ConfigurePin(TIOPort &port, int index)
{
    TPin &pin = port.Pin(index);
    std::unique_ptr<PropertyDialog> dialog = PinDialogs::ForPin(pin);
    const QString disable = Translator::Translate(QStringLiteral("Kanal deaktivieren"));
    bool disabled = TU3FlexiblePort::DisabledOf(pin) != 0;
    const int32_t kind = TU3FlexiblePort::KindOf(pin);
    // Stored values are clamped to the combo ranges: the mode to the three flexible modes and the
    // negative channel to its 19 entries.
    int32_t mode = std::clamp<int32_t>(TU3FlexiblePort::ModeOf(pin), 0, 2);
    int32_t negative = std::clamp<int32_t>(TU3FlexiblePort::NegativeChannelOf(pin), 0, 18);
    int32_t direction = pin.Direction;
    int modeRow = -1;
    int negativeRow = -1;
    if (kind == TU3FlexiblePort::Flexible) {
        QStringList channels{QStringLiteral("Single ended")};
        channels << LineNames() << QStringLiteral("V ref") << QStringLiteral("0 - 3.6");
        modeRow = dialog->AddCombo(QStringLiteral("Flexible mode"), mode, 150,
                                   {QStringLiteral("Digital IN"), QStringLiteral("Digital OUT"), QStringLiteral("Analog. IN")});
        negativeRow = dialog->AddCombo(QStringLiteral("Neg. Channel"), negative, 150, channels);
    } else if (kind == TU3FlexiblePort::Cio) {
        dialog->AddCombo(Translator::Translate(QStringLiteral("Richtung")), direction, 150,
                         {Translator::Translate(QStringLiteral("Eingang")), Translator::Translate(QStringLiteral("Ausgang"))});
    }
    // Every kind of pin can be disabled, including timer, DAC and buzzer pins.
    const int disableRow = dialog->AddCheck(disable, disabled);
    if (kind == TU3FlexiblePort::Flexible) {
        // A disabled line greys both rows; only an analogue input has a
        // negative channel.
        PropertyDialog &rows = *dialog;
        const auto grey = [&rows, modeRow, negativeRow, disableRow](const TPropValue &) {
            const bool off = rows.RowValue(disableRow).Checked;
            rows.SetRowEnabled(modeRow, !off);
            rows.SetRowEnabled(negativeRow, !off && rows.RowValue(modeRow).Number == TU3FlexiblePort::AnalogIn);
        };
        // Called once, so the rows start in the right enabled state before the dialog shows.
        grey({});
        rows.SetOnChange(modeRow, grey);
        rows.SetOnChange(disableRow, grey);
    }
    if (dialog->ShowModal() != PropertyDialog::mrOK)
        return;
    TU3FlexiblePort::DisabledOf(pin) = disabled ? 1 : 0;
    if (kind == TU3FlexiblePort::Flexible) {
        TU3FlexiblePort::ModeOf(pin) = mode;
        // Only an analogue input has a negative channel.
        TU3FlexiblePort::NegativeChannelOf(pin) = mode == TU3FlexiblePort::AnalogIn ? negative : 0;
        // Only a digital output drives its line, and an analogue input clears the digital flag.
        pin.Direction = mode == TU3FlexiblePort::DigitalOut ? 1 : 0;
        DigitalFlag(pin) = mode != TU3FlexiblePort::AnalogIn ? 1 : 0;
    } else if (kind == TU3FlexiblePort::Cio) {
        // For C lines the direction index, 0 for input and 1 for output, sets both Direction and
        // the mode that QueueRequests uses.
        pin.Direction = direction == 1 ? 1 : 0;
        TU3FlexiblePort::ModeOf(pin) = pin.Direction == 1 ? TU3FlexiblePort::DigitalOut : TU3FlexiblePort::DigitalIn;
    }
}

void TLabJack_U3::writeToStream(ValueWriter &writer)
{
    // readFromStream reads the same fields in the same order, so the two methods must change
    // together.
    TIOInterface::writeToStream(writer);
    writer.WriteString(Address);
    writer.WriteInteger(TimersEnabled);
    writer.WriteInteger(PinOffset);
    writer.WriteInteger(ClockBase);
    writer.WriteInteger(Divisor);
    writer.WriteInteger(TimerModes[0]);
    writer.WriteInteger(TimerModes[1]);
    writer.WriteBoolean(Counter0Enabled);
    writer.WriteBoolean(Counter1Enabled);
}

void TLabJack_U3::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    Address = reader.ReadString();
    TimersEnabled = reader.ReadInteger();
    // The pin offset is clamped to a line index below kLines.
    PinOffset = std::clamp<int32_t>(reader.ReadInteger(), 0, kLines - 1);
    ClockBase = reader.ReadInteger();
    Divisor = reader.ReadInteger();
    TimerModes[0] = reader.ReadInteger();
    TimerModes[1] = reader.ReadInteger();
    Counter0Enabled = reader.ReadBoolean();
    Counter1Enabled = reader.ReadBoolean();
    // The other timer settings are clamped by the shared helper, allowing two timers and the U3's
    // list of clock bases.
    ClampTimerSettings(2, int(ClockBases().size()) - 1);
}

void TLabJack_U3::MarkTakenLines()
{
    TU3FlexiblePort &f = Port('F');
    TU3FlexiblePort &e = Port('E');
    // All taken marks are cleared first, so lowering the timer count or disabling a counter frees
    // its lines.
    for (int i = 0; i < 8; ++i) {
        f.SetOccupied(i, false);
        e.SetOccupied(i, false);
    }
    const auto take = [&](int line) {
        if (line < 8)
            f.SetOccupied(line, true);
        else if (line < kLines)
            e.SetOccupied(line - 8, true);
    };
    // Timers take consecutive lines from the pin offset, followed by the enabled counters. Offset
    // 6 with two timers and both counters takes FIO6, FIO7, EIO0 and EIO1, and no line past EIO7
    // is marked.
    for (int t = 0; t < TimersEnabled; ++t)
        take(PinOffset + t);
    if (Counter0Enabled)
        take(PinOffset + TimersEnabled);
    if (Counter1Enabled)
        take(PinOffset + TimersEnabled + (Counter0Enabled ? 1 : 0));
}

void TLabJack_U3::SimStart()
{
    // Clears the remembered reset levels, so the first step's edge test starts from low and not
    // from the last run's levels.
    ForgetResetLevels();
    UpdatePorts();
    // Without the driver the device is not opened and the base start is skipped.
    if (!CheckDriver())
        return;
    OpenDevice(LJ::kDeviceU3);
    // A clock base with divisor leaves no room for counter 0; the setting
    // itself changes, so the project stores it that way.
    if (ClockBase >= 3)
        Counter0Enabled = false;
    AddRequest(LJ::kPutConfig, LJ::kChTimerCounterPinOffset, PinOffset);
    // The clock base is sent as its index plus 10, so index 2 sends 12.
    QueueConfiguration(ClockBase + 10);
    // Lines are marked after Counter0Enabled may have been cleared above, so a dropped counter 0
    // does not hold a line.
    MarkTakenLines();
    TIOInterface::SimStart();
}

void TLabJack_U3::SimStop()
{
    // Only when the library is loaded and the device ran are the counters disabled and the timer
    // count set to 0. These ePut calls take effect at once instead of being queued.
    if (LabJackUD().Library.Loaded() && Running) {
        DLL_LabJack_U3 &lj = LabJackUD();
        if (Counter0Enabled)
            lj.ePut(Handle, LJ::kPutCounterEnable, 0, 0.0, 0);
        if (Counter1Enabled)
            lj.ePut(Handle, LJ::kPutCounterEnable, 1, 0.0, 0);
        lj.ePut(Handle, LJ::kPutConfig, LJ::kChNumberTimersEnabled, 0.0, 0);
    }
    TIOInterface::SimStop();
}

void TLabJack_U3::QueueTimerCounters()
{
    TU3FlexiblePort &t = Port('T');
    QueueCounters(t.Pin(RST0), t.Pin(RST1));
    for (int timer = 0; timer < TimersEnabled; ++timer) {
        const int32_t mode = TimerModes[size_t(timer)];
        // Modes 0, 1, 6 and 7 get their value pin written; the other modes only read.
        QueueTimer(timer, t.Pin(timer == 0 ? T0V : T1V), mode == 0 || mode == 1 || mode == 6 || mode == 7);
    }
}

void TLabJack_U3::ReadTimerCounters()
{
    TU3FlexiblePort &t = Port('T');
    // Both timers are read whatever TimersEnabled holds.
    ReadTimer(0, t.Pin(T0R));
    ReadTimer(1, t.Pin(T1R));
    ReadCounters(t.Pin(CNT0), t.Pin(CNT1));
}

void TLabJack_U3::MachEsJetzt()
{
    // The wait below keeps the circuit stepping; those nested steps must not
    // start a second exchange.
    if (AnyBusy() || !LabJackUD().Library.Loaded() || !Running)
        return;
    // Port T at index 0 is skipped; its pins go through QueueTimerCounters and ReadTimerCounters
    // instead.
    for (size_t p = 1; p < Ports.size(); ++p)
        static_cast<TU3FlexiblePort &>(*Ports[p]).QueueRequests();
    QueueTimerCounters();
    // GoOne sends every queued request in one round trip, and the reads after it only fetch the
    // results.
    LabJackUD().GoOne(Handle);
    ReadTimerCounters();
    for (size_t p = 1; p < Ports.size(); ++p)
        Ports[p]->MachEsJetzt();
    Delay(0.3);
}
