/*
 * Shares one LIBADX dispatch control among all components that use the same device text, and
 * drives two kinds of device through it. TLibadxManager keeps one entry per text with a user count
 * and whether the open call succeeded. At the start of a run, TLibadxUser::TakeControl opens or
 * joins an entry and hands the control pointer to the ports; SimStop releases it by the text
 * remembered at open. TBMC_LIBADX reaches one numbered control member on a single pin. TBMC_AD25A
 * polls sixteen analogue inputs and writes four output lines on the control for "im:" plus its IP
 * address. Every settings, dialog and stream change ends by updating the ports and rebuilding the
 * pin list.
 */
#include "hardware/cards/bmc/LibadX.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/bmc/BMCControls.h"
#include "hardware/cards/bmc/Libad4.h"
#include <cstdint>
#include "hardware/makers/PinSettings.h"
#include <algorithm>

using namespace PinSettings;

namespace {

// The members of the LIBADX control.
enum LibadxMember {
    // Dispatch ids passed to BMCControl::Get and Put; the AD25A ports reuse AnalogIn and
    // DigitalOutLine with their own arguments.
    kLibadxAnalogIn = 15,
    kLibadxAnalogOut = 16,
    kLibadxDigitalIn = 17,
    kLibadxDigitalOut = 18,
    kLibadxDigitalInLine = 19,
    kLibadxDigitalOutLine = 20,
    kLibadxDigitalDirection = 21
};

} // namespace

TLibadxManager &TLibadxManager::Instance()
{
    // Never freed: a control still open at the process's end is not closed
    // after the library's binding went.
    static TLibadxManager *const manager = new TLibadxManager;
    return *manager;
}

DispatchControl *TLibadxManager::Open(const QString &deviceText)
{
    for (TLibadxDevice &device : m_devices)
        if (device.text == deviceText) {
            // Each successful Open must be paired with one Release, because the count is what
            // Release decrements before it closes the control.
            ++device.count;
            return device.control.get();
        }
    // If creation fails, nothing is added, so there is no entry to release; TakeControl then holds
    // a null control and SimStop skips the release.
    std::unique_ptr<DispatchControl> control = DispatchControls::Create(QString::fromLatin1(kControlClass));
    if (!control)
        return nullptr;
    // A device that did not open fails in its transfers (its pins read 0).
    QVariantList args{deviceText};
    bool opened = false;
    // A DispatchError from the open call is swallowed and leaves opened false. The entry is still
    // kept with count 1, so it is shared and released like an opened one.
    try {
        opened = control->Call(kOpen, args).toBool();
    } catch (const DispatchError &) {
    }
    m_devices.push_back({std::move(control), deviceText, 1, opened});
    // The returned pointer is the control owned by the unique_ptr, not the vector element, so it
    // stays valid when later push_backs move the entries, until Release erases this one.
    return m_devices.back().control.get();
}

// The pointer points into m_devices and is only good until the vector next changes.
const TLibadxManager::TLibadxDevice *TLibadxManager::Find(const QString &deviceText) const
{
    for (const TLibadxDevice &device : m_devices)
        if (device.text == deviceText)
            return &device;
    return nullptr;
}

bool TLibadxManager::Opened(const QString &deviceText) const
{
    const TLibadxDevice *device = Find(deviceText);
    return device && device->opened;
}

void TLibadxManager::Release(const QString &deviceText)
{
    const auto it = std::find_if(m_devices.begin(), m_devices.end(),
                                 [&](const TLibadxDevice &d) { return d.text == deviceText; });
    // An unknown text, or a count still above zero after the decrement, leaves the control open.
    // With two users, the first Release takes the count from 2 to 1 and returns; the second takes
    // it to 0, closes the control and erases the entry.
    if (it == m_devices.end() || --it->count > 0)
        return;
    // The close call is sent even when the device's open had failed.
    BMCControl::Call(it->control.get(), kClose);
    m_devices.erase(it);
}

int TLibadxManager::Users(const QString &deviceText) const
{
    const TLibadxDevice *device = Find(deviceText);
    // A text with no entry has no users, so it reports 0.
    return device ? device->count : 0;
}

std::vector<MakerLibrary *> TLibadxUser::UsedLibraries() const { return {&Libad4().Library}; }

void TLibadxUser::TakeControl(const QString &deviceText)
{
    // The text is stored before Open so that SimStop releases exactly this text even if DeviceText
    // is edited during the run.
    m_openedText = deviceText;
    TLibadxManager &manager = TLibadxManager::Instance();
    m_control = manager.Open(deviceText);
    // Handing over happens before the checks, so a null control also clears the ports' pointer and
    // their steps return at once.
    HandControl(m_control);
    // The two reasons separate a control that could not be made from a made control whose device
    // open failed or threw.
    if (!m_control)
        ReportUnopened(deviceText, BMCControls::LibraryProblem());
    else if (!manager.Opened(deviceText))
        ReportUnopened(deviceText, BMCControls::UnopenedReason());
}

void TLibadxUser::SimStop()
{
    TIOInterface::SimStop();
    // The text that was opened: the device text may have changed since.
    if (m_control)
        TLibadxManager::Instance().Release(m_openedText);
    // Clearing both pointers makes the ports' steps do nothing after the stop.
    m_control = nullptr;
    HandControl(nullptr);
}

void TLibadxUser::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    ini.WriteString(section, QStringLiteral("ADDRESS"), Address());
}

void TLibadxUser::ReadSettings(IniFile &ini, const QString &section)
{
    Address() = ini.ReadString(section, QStringLiteral("ADDRESS"), DefaultAddress());
}

TBMC_LIBADXPort::TBMC_LIBADXPort()
{
    Name = QStringLiteral("LibadX");
    SetFunction(kDefaultFunction);
}

const QStringList &TBMC_LIBADXPort::FunctionNames()
{
    static const QStringList names = {
        QStringLiteral("AnalogIn [index, range]"),    QStringLiteral("AnalogOut [index, range]"),
        QStringLiteral("DigitalIn [index]"),          QStringLiteral("DigitalOut [index]"),
        QStringLiteral("DigitalInLine [index, line]"), QStringLiteral("DigitalOutLine [index, line]"),
        QStringLiteral("DigitalDirection [index]")};
    return names;
}

void TBMC_LIBADXPort::SetFunction(int function)
{
    // A number outside the seven names, such as -1 or 7, becomes DigitalOut.
    m_function = function >= 0 && function < FunctionNames().size() ? function : kDefaultFunction;
    // Both tables are indexed in Function enum order and must stay aligned with it and with
    // FunctionNames.
    static const char *const kPins[] = {"AIN", "AOUT", "DIN", "DOUT", "DIN", "DOUT", "DIR"};
    static const bool kFed[] = {false, true, false, true, false, true, true};
    // Dropping the old pin keeps the port at exactly one pin, index 0, which Transfer uses.
    FreePins();
    TPin &pin = AddPin(QString(), QString::fromLatin1(kPins[m_function]), 0, 5, false);
    // Direction is 1 for AnalogOut, DigitalOut, DigitalOutLine and DigitalDirection, and 0 for the
    // three reading functions.
    pin.Direction = kFed[m_function] ? 1 : 0;
    // This relies on enum order: the two analogue functions come first and everything from
    // DigitalIn on is digital.
    DigitalFlag(pin) = m_function >= DigitalIn ? 1 : 0;
}

void TBMC_LIBADXPort::MachEsJetzt()
{
    if (!Control || !Countdown.Due())
        return;
    Transfer();
    Delay(5);
}

void TBMC_LIBADXPort::Transfer()
{
    TPin &pin = Pin(0);
    // Level and change are measured against the values recorded at the end of the last transfer,
    // or seeded by SimStart.
    const bool level = pin.IsHigh();
    const bool changed = pin.Value != pin.OldValue;
    // RangeLine is the range for the analogue functions and the line for the line functions.
    const QVariantList indexRange{Index, RangeLine};
    const QVariantList index{Index};
    bool ok = true;
    switch (m_function) {
    case AnalogIn:
        if (const auto v = BMCControl::Get(Control, kLibadxAnalogIn, indexRange))
            pin.SetValue(v->toFloat());
        else
            ok = false;
        break;
    case AnalogOut:
        // Outputs are written only when the value differs from the one recorded after the previous
        // transfer.
        if (changed)
            ok = BMCControl::Put(Control, kLibadxAnalogOut, indexRange, float(pin.Value));
        break;
    case DigitalIn:
        if (const auto v = BMCControl::Get(Control, kLibadxDigitalIn, index))
            pin.SetValue(v->toInt());
        else
            ok = false;
        break;
    case DigitalOut:
        if (changed)
            ok = BMCControl::Put(Control, kLibadxDigitalOut, index, Num::RoundToInt(pin.Value));
        break;
    case DigitalInLine:
        if (const auto v = BMCControl::Get(Control, kLibadxDigitalInLine, indexRange))
            pin.SetBool(v->toBool());
        else
            ok = false;
        break;
    case DigitalOutLine:
        // This compares the high/low level, not the value, so a value change that keeps the same
        // level sends nothing.
        if (level != bool(pin.OldState))
            ok = BMCControl::Put(Control, kLibadxDigitalOutLine, indexRange, level);
        break;
    // Because SetFunction keeps m_function in range, only DigitalDirection reaches here.
    default:
        if (changed)
            ok = BMCControl::Put(Control, kLibadxDigitalDirection, index, Num::RoundToInt(pin.Value));
        break;
    }
    // Any failed read or write sets the pin to 0, outputs included, and the recorded old value
    // below becomes 0 as well.
    if (!ok)
        pin.SetValue(0.0);
    pin.OldValue = pin.Value;
    pin.OldState = pin.IsHigh() ? 1 : 0;
}

TBMC_LIBADX::TBMC_LIBADX()
{
    Name = QStringLiteral("BMC-LIBADX V4");
    AddPort(std::make_unique<TBMC_LIBADXPort>());
    RebuildPinList();
}

void TBMC_LIBADX::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    // The dialog edits these copies, and only ApplyKonfig moves them into the port.
    m_function = Port().FunctionIndex();
    m_index = Port().Index;
    m_rangeLine = Port().RangeLine;
    dialog->AddEdit(QStringLiteral("Open"), DeviceText, 120, 255);
    dialog->AddCombo(QStringLiteral("Function"), m_function, 200, TBMC_LIBADXPort::FunctionNames());
    // Index and range or line are whole numbers the control takes as they
    // are, over the whole 32-bit range.
    dialog->AddSpin(QStringLiteral("Index"), m_index, 120, INT32_MAX, INT32_MIN);
    dialog->AddSpin(QStringLiteral("Range/Line"), m_rangeLine, 120, INT32_MAX, INT32_MIN);
}

void TBMC_LIBADX::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // SetFunction rebuilds the pin, which is why the ports and the pin list are refreshed
    // afterwards.
    Port().SetFunction(m_function);
    Port().Index = m_index;
    Port().RangeLine = m_rangeLine;
    UpdatePorts();
    RebuildPinList();
}

void TBMC_LIBADX::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // The order is device text, function, index, then range/line; readFromStream must read in the
    // same order.
    writer.WriteString(DeviceText);
    writer.WriteInteger(Port().FunctionIndex());
    writer.WriteInteger(Port().Index);
    writer.WriteInteger(Port().RangeLine);
}

void TBMC_LIBADX::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    DeviceText = reader.ReadString();
    // A corrupt stored function falls back to DigitalOut through SetFunction's range check.
    Port().SetFunction(reader.ReadInteger());
    Port().Index = reader.ReadInteger();
    Port().RangeLine = reader.ReadInteger();
    UpdatePorts();
    RebuildPinList();
}

void TBMC_LIBADX::SimStart()
{
    TakeControl(DeviceText);
    TBMC_LIBADXPort &port = Port();
    port.Countdown.Reset();
    // The first transfer always writes.
    TPin &pin = port.Pin(0);
    // For example, Value 2.0 gives OldValue 1.0, so changed is true; OldState is set opposite to
    // the current level, so DigitalOutLine sees a difference too.
    pin.OldValue = pin.Value - 1;
    pin.OldState = pin.IsHigh() ? 0 : 1;
    UpdatePorts();
    TIOInterface::SimStart();
}

TBMC_AD25A_AInPort::TBMC_AD25A_AInPort()
{
    Name = QStringLiteral("AIN");
    for (int n = 1; n <= 16; ++n)
        AddPin(QStringLiteral("Anal. In%1").arg(n), QStringLiteral("An%1").arg(n), 0, 10, false);
    SetDirection(1);
}

void TBMC_AD25A_AInPort::MachEsJetzt()
{
    if (!Control || !Countdown.Due())
        return;
    // Pin n-1 is the library's channel n, read with RangeIndex (0 or 1). The loop stops early if
    // Running turns false during the delays.
    for (int n = 1; n <= PinCount() && Running; ++n) {
        const auto v = BMCControl::Get(Control, kLibadxAnalogIn, {n, RangeIndex});
        // A failed read shows as 0.
        Pin(n - 1).SetValue(v ? v->toFloat() : 0.0f);
        Delay(25);
    }
}

TBMC_AD25A_Digital1bis4::TBMC_AD25A_Digital1bis4()
{
    Name = QStringLiteral("DOUT");
    for (int n = 1; n <= 4; ++n)
        AddPin(QStringLiteral("DOUT %1").arg(n), QStringLiteral("D%1").arg(n), 0, 5, false);
    SetDirection(0);
}

void TBMC_AD25A_Digital1bis4::SimStart()
{
    TIOPort::SimStart();
    // Every start sends the outputs once.
    for (auto &pin : Pins)
        pin->OldState = kUnknownLevel;
}

void TBMC_AD25A_Digital1bis4::MachEsJetzt()
{
    if (!Control || !Countdown.Due())
        return;
    for (int i = 0; i < PinCount() && Running; ++i) {
        TPin &pin = Pin(i);
        const uint8_t level = pin.IsHigh() ? 1 : 0;
        if (level == pin.OldState)
            continue;
        // Pin D1 is the library's line 1.
        BMCControl::Put(Control, kLibadxDigitalOutLine, {1, i + 1}, bool(level));
        // OldState is updated whatever Put returns, so a line is sent again only when its level
        // changes.
        pin.OldState = level;
        Delay(25);
    }
}

TBMC_AD25A::TBMC_AD25A()
{
    Name = QStringLiteral("BMC iM-AD25a");
    AddPort(std::make_unique<TBMC_AD25A_AInPort>());
    AddPort(std::make_unique<TBMC_AD25A_Digital1bis4>());
    RebuildPinList();
}

const QStringList &TBMC_AD25A::Ranges()
{
    // Index 0 is ±5.12 V and index 1 is ±10.24 V; RangeIndex starts at 1.
    static const QStringList ranges = {QStringLiteral("+/-  5.12 V"), QStringLiteral("+/- 10.24 V")};
    return ranges;
}

void TBMC_AD25A::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->AddEdit(Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" (IP)"), IpAddress, 120, 15);
    dialog->AddCaption(Translator::Translate(QStringLiteral("Spannung")));
    dialog->AddCombo(Translator::Translate(QStringLiteral("Bereich")), Inputs().RangeIndex, 130, Ranges());
}

void TBMC_AD25A::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // Clamping keeps the value a valid index into Ranges().
    Inputs().RangeIndex = std::clamp<int32_t>(Inputs().RangeIndex, 0, 1);
    UpdatePorts();
    RebuildPinList();
}

void TBMC_AD25A::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteString(IpAddress);
    writer.WriteInteger(Inputs().RangeIndex);
}

void TBMC_AD25A::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    IpAddress = reader.ReadString();
    const int32_t range = reader.ReadInteger();
    // Any stored value other than 0 reads as range 1; for example, 5 or -1 both become 1.
    Inputs().RangeIndex = range == 0 ? 0 : 1;
    UpdatePorts();
    RebuildPinList();
}

void TBMC_AD25A::SimStart()
{
    TakeControl(QStringLiteral("im:") + IpAddress);
    // The two ports poll on separate countdowns, and both restart at the start of the run.
    Inputs().Countdown.Reset();
    Outputs().Countdown.Reset();
    TIOInterface::SimStart();
}
