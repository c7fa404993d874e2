#pragma once
#include "hardware/IOInterface.h"
#include "hardware/makers/MakerDriver.h"
#include <array>

struct DLL_LabJack_U3;

// A port of a LabJack device on the UD library: it holds the device handle
// and queues its requests for the step's one round trip.
class TLJPort : public TIOPort {
public:
    QString ClassName() const override { return QStringLiteral("TLJPort"); }
    virtual void QueueRequests() {}
    // Marks a pin as taken by a timer or counter (or frees it).
    void SetOccupied(int pin, bool taken);
    static bool Occupied(const TPin &pin);
    static bool Disabled(const TPin &pin);

    int32_t Handle = 0;
};

// What the U3 and the UE9 share: the address (local ID or IP address), the
// device handle, timers and counters, the driver check and the settings.
class TLabJackUDDevice : public TIOInterface, public TMakerLibraryUser {
public:
    TConnection Connection() const override { return TConnection::USB; }
    int ShowKonfigDialog() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    std::vector<MakerLibrary *> UsedLibraries() const override;

    // Loads the library; the missing-driver warning and false when it fails.
    bool CheckDriver();

    QString Address = QStringLiteral("0");
    int32_t Handle = 0;
    int32_t TimersEnabled = 0;
    int32_t ClockBase = 0;
    int32_t Divisor = 1;
    std::array<int32_t, 6> TimerModes{10, 10, 10, 10, 10, 10};
    bool Counter0Enabled = false;
    bool Counter1Enabled = false;

protected:
    // Opens the device at the start and hands the handle to every port.
    void OpenDevice(int32_t deviceType);
    // The counter requests of a step: read each enabled counter, and reset it
    // once on a falling edge of its reset pin (remembered either way).
    void QueueCounters(const TPin &reset0, const TPin &reset1);
    // The counters' and timers' results; counters and timers not enabled
    // read 0.
    void ReadCounters(TPin &count0, TPin &count1);
    void QueueTimer(int timer, const TPin &value, bool writesValue);
    void ReadTimer(int timer, TPin &read);
    // The configuration requests of a start after the pin offset request.
    void QueueConfiguration(int32_t clockBaseSent);
    void ForgetResetLevels() { m_lastReset = {false, false}; }
    void AddRequest(int32_t ioType, int32_t channel, double value = 0.0, int32_t x1 = 0);
    double Result(int32_t ioType, int32_t channel);
    bool AnyBusy() const;
    // Clamps what a record or the settings hold to the ranges the dialog
    // offers.
    void ClampTimerSettings(int maxTimers, int maxClockBase);

private:
    std::array<bool, 2> m_lastReset{false, false};
};
