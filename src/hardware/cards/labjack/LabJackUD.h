#pragma once
#include "platform/MakerLibrary.h"
#include <QStringList>
#include <cstdint>

// The LabJack "UD" library (LabJackUD.dll), used by the U3 and the UE9. It
// has no unload routine: once loaded it stays until the program ends.
struct DLL_LabJack_U3 {
    MakerLibrary Library{"LabJackUD.dll"};
    MakerFn<int32_t(int32_t deviceType, int32_t connection, const char *address, int32_t firstFound, int32_t *handle)>
        OpenLabJack{Library, "OpenLabJack"};
    MakerFn<int32_t(int32_t handle, int32_t ioType, int32_t channel, double *value, int32_t x1)> eGet{Library, "eGet"};
    MakerFn<int32_t(int32_t handle, int32_t ioType, int32_t channel, double value, int32_t x1)> ePut{Library, "ePut"};
    MakerFn<int32_t(int32_t handle, int32_t ioType, int32_t channel, double value, int32_t x1, double userData)>
        AddRequest{Library, "AddRequest"};
    MakerFn<int32_t(int32_t handle)> GoOne{Library, "GoOne"};
    MakerFn<int32_t(int32_t handle, int32_t ioType, int32_t channel, double *value)> GetResult{Library, "GetResult"};
};

DLL_LabJack_U3 &LabJackUD();

// The numbers the drivers pass to the library.
namespace LJ {
constexpr int32_t kDeviceU3 = 3;
constexpr int32_t kDeviceUE9 = 9;
constexpr int32_t kUsb = 1;
constexpr int32_t kEthernet = 2;
constexpr int32_t kGetAIN = 10;
constexpr int32_t kGetAINDiff = 15;
constexpr int32_t kPutAINRange = 2000;
constexpr int32_t kPutAnalogEnableBit = 2013;
constexpr int32_t kPutDacEnable = 2002;
constexpr int32_t kGetDigitalBit = 30;
constexpr int32_t kPutDigitalBit = 40;
constexpr int32_t kPutDac = 20;
constexpr int32_t kGetCounter = 50;
constexpr int32_t kPutCounterEnable = 2008;
constexpr int32_t kPutCounterReset = 2012;
constexpr int32_t kGetTimer = 60;
constexpr int32_t kPutTimerValue = 2006;
constexpr int32_t kPutTimerMode = 2004;
constexpr int32_t kPinConfigurationReset = 2017;
constexpr int32_t kBuzzer = 300;
constexpr int32_t kPutConfig = 1000;
constexpr int32_t kChNumberTimersEnabled = 1000;
constexpr int32_t kChTimerClockBase = 1001;
constexpr int32_t kChTimerClockDivisor = 1002;
constexpr int32_t kChTimerCounterPinOffset = 1003;
constexpr int32_t kBipolar5V = 3;
constexpr int32_t kUnipolarRanges[4] = {103, 105, 107, 109};

// The connection an address asks for: Ethernet for an IP address (one
// with a dot), USB for a local ID.
int32_t ConnectionOf(const QString &address);
// The timer modes, index = the mode number sent.
const QStringList &TimerModes();
// A stored timer mode outside the list reads as the default mode 10.
int32_t ValidTimerMode(int32_t mode);
// A library result taken as an unsigned 32-bit count.
double UnsignedCount(double value);

} // namespace LJ
