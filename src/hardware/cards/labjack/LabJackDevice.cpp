/*
 * Shared helpers for LabJack devices driven through the UD library. OpenDevice opens the device,
 * gives its handle to every TLJPort and resets the pin configuration. Each I/O step is queued with
 * AddRequest and read back with Result on the same Handle. QueueConfiguration sends counter, timer
 * and clock settings and runs them at once with GoOne. QueueCounters and QueueTimer only queue
 * requests, so ReadCounters and ReadTimer must come after the queued requests have run. Pin flags
 * live in spare integers of each pin.
 */
#include "hardware/cards/labjack/LabJackDevice.h"
#include "core/files/IniFile.h"
#include "hardware/DeviceReports.h"
#include "hardware/cards/labjack/LabJackUD.h"
#include "hardware/makers/PinSettings.h"
#include <algorithm>

using PinSettings::SpareInt;

void TLJPort::SetOccupied(int pin, bool taken)
{
    // A pin index outside the port is ignored; otherwise spare integer 5 holds 1 for taken and 0
    // for free.
    if (pin >= 0 && pin < PinCount())
        SpareInt(Pin(pin), 5) = taken ? 1 : 0;
}

bool TLJPort::Occupied(const TPin &pin) { return SpareInt(pin, 5) != 0; }
bool TLJPort::Disabled(const TPin &pin) { return SpareInt(pin, 4) != 0; }

bool TLabJackUDDevice::CheckDriver() { return MakerDriver::CheckLibrary(LabJackUD().Library, Name); }

std::vector<MakerLibrary *> TLabJackUDDevice::UsedLibraries() const { return {&LabJackUD().Library}; }

int TLabJackUDDevice::ShowKonfigDialog()
{
    // Answers 2 without opening the dialog when the library check fails.
    if (!CheckDriver())
        return 2;
    return TIOInterface::ShowKonfigDialog();
}

void TLabJackUDDevice::WriteSettings(IniFile &ini, const QString &section)
{
    // Name is written but not read back; ReadSettings restores only Address, which defaults to
    // "0".
    ini.WriteString(section, QStringLiteral("Name"), Name);
    ini.WriteString(section, QStringLiteral("ADDRESS"), Address);
}

void TLabJackUDDevice::ReadSettings(IniFile &ini, const QString &section)
{
    Address = ini.ReadString(section, QStringLiteral("ADDRESS"), QStringLiteral("0"));
}

void TLabJackUDDevice::OpenDevice(int32_t deviceType)
{
    DLL_LabJack_U3 &lj = LabJackUD();
    // Zeroed before the open call, which receives its address.
    Handle = 0;
    const int32_t connection = LJ::ConnectionOf(Address);
    // The calls go on regardless, as the library answers them for a device
    // that did not open.
    if (const int32_t error = lj.OpenLabJack(deviceType, connection, Address.toLatin1().constData(), 0, &Handle))
        ReportUnopened(connection == LJ::kEthernet ? Address : QStringLiteral("USB"), LibraryErrorText(error));
    // Every TLJPort gets the handle, even after a failed open.
    for (auto &port : Ports)
        if (auto *p = dynamic_cast<TLJPort *>(port.get()))
            p->Handle = Handle;
    lj.ePut(Handle, LJ::kPinConfigurationReset, 0, 0.0, 0);
}

void TLabJackUDDevice::AddRequest(int32_t ioType, int32_t channel, double value, int32_t x1)
{
    LabJackUD().AddRequest(Handle, ioType, channel, value, x1, 0.0);
}

double TLabJackUDDevice::Result(int32_t ioType, int32_t channel)
{
    // Starts at 0.0, so a result that GetResult does not write reads as 0; its error code is not
    // checked.
    double value = 0.0;
    LabJackUD().GetResult(Handle, ioType, channel, &value);
    return value;
}

void TLabJackUDDevice::QueueConfiguration(int32_t clockBaseSent)
{
    // Counters first, then modes for timers 0 .. TimersEnabled - 1, then divisor, clock base and
    // timer count, and the DAC enable last. clockBaseSent is sent instead of the stored ClockBase.
    if (Counter0Enabled)
        AddRequest(LJ::kPutCounterEnable, 0, 1.0);
    if (Counter1Enabled)
        AddRequest(LJ::kPutCounterEnable, 1, 1.0);
    for (int i = 0; i < TimersEnabled; ++i)
        AddRequest(LJ::kPutTimerMode, i, TimerModes[size_t(i)]);
    AddRequest(LJ::kPutConfig, LJ::kChTimerClockDivisor, Divisor);
    AddRequest(LJ::kPutConfig, LJ::kChTimerClockBase, clockBaseSent);
    AddRequest(LJ::kPutConfig, LJ::kChNumberTimersEnabled, TimersEnabled);
    AddRequest(LJ::kPutDacEnable, 1, 1.0);
    LabJackUD().GoOne(Handle);
}

void TLabJackUDDevice::QueueCounters(const TPin &reset0, const TPin &reset1)
{
    const bool enabled[2] = {Counter0Enabled, Counter1Enabled};
    const TPin *reset[2] = {&reset0, &reset1};
    for (int c = 0; c < 2; ++c) {
        if (!enabled[c])
            continue;
        AddRequest(LJ::kGetCounter, c);
        const bool level = reset[c]->IsHigh();
        // A reset is queued only on a falling edge: a last level of HIGH and a current level of
        // LOW resets the counter, while LOW to LOW or LOW to HIGH does not. Disabled counters
        // leave their last level untouched.
        if (level != m_lastReset[size_t(c)] && !level)
            AddRequest(LJ::kPutCounterReset, c, 1.0);
        m_lastReset[size_t(c)] = level;
    }
}

void TLabJackUDDevice::ReadCounters(TPin &count0, TPin &count1)
{
    // A disabled counter reads 0 instead of asking the library.
    count0.SetValue(Counter0Enabled ? LJ::UnsignedCount(Result(LJ::kGetCounter, 0)) : 0.0);
    count1.SetValue(Counter1Enabled ? LJ::UnsignedCount(Result(LJ::kGetCounter, 1)) : 0.0);
}

void TLabJackUDDevice::QueueTimer(int timer, const TPin &value, bool writesValue)
{
    // When both are queued, the write comes before the read of the same timer.
    if (writesValue)
        AddRequest(LJ::kPutTimerValue, timer, double(value.Value));
    AddRequest(LJ::kGetTimer, timer);
}

void TLabJackUDDevice::ReadTimer(int timer, TPin &read)
{
    // A timer at or above TimersEnabled reads 0.
    read.SetValue(timer < TimersEnabled ? LJ::UnsignedCount(Result(LJ::kGetTimer, timer)) : 0.0);
}

bool TLabJackUDDevice::AnyBusy() const
{
    if (Busy)
        return true;
    // The device counts as busy if it or any of its ports is.
    return std::any_of(Ports.begin(), Ports.end(), [](const auto &p) { return p->Busy; });
}

void TLabJackUDDevice::ClampTimerSettings(int maxTimers, int maxClockBase)
{
    TimersEnabled = std::clamp<int32_t>(TimersEnabled, 0, maxTimers);
    ClockBase = std::clamp<int32_t>(ClockBase, 0, maxClockBase);
    // For example, a divisor of 0 becomes 1 and 300 becomes 255; every timer mode is replaced by
    // LJ::ValidTimerMode's answer.
    Divisor = std::clamp<int32_t>(Divisor, 1, 255);
    for (int32_t &mode : TimerModes)
        mode = LJ::ValidTimerMode(mode);
}
