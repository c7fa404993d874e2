/*
 * Binds the UD library once and provides the helpers that the U3 and UE9 drivers share. These are
 * choosing USB or Ethernet from the address text, the timer mode names, a guard for stored modes
 * and turning library results into counts.
 */
#include "hardware/cards/labjack/LabJackUD.h"
#include "core/text/Numbers.h"

DLL_LabJack_U3 &LabJackUD() { return MakerBinding<DLL_LabJack_U3>(); }

namespace LJ {

int32_t ConnectionOf(const QString &address) { return address.contains(QLatin1Char('.')) ? kEthernet : kUsb; }

const QStringList &TimerModes()
{
    static const QStringList modes = {
        QStringLiteral("16-bit PWM output"),
        QStringLiteral("8-bit PWM output"),
        QStringLiteral("Period input (32-bit, rising edges)"),
        QStringLiteral("Period input (32-bit, falling edges)"),
        QStringLiteral("Duty cycle input"),
        QStringLiteral("Firmware counter input"),
        QStringLiteral("Firmware counter input (with debounce)"),
        QStringLiteral("Frequency output"),
        QStringLiteral("Quadrature input"),
        QStringLiteral("Timer stop input (odd timers only)"),
        QStringLiteral("System timer low read (default mode)"),
        QStringLiteral("System timer high read"),
        QStringLiteral("Period input (16-bit, rising edges)"),
        QStringLiteral("Period input (16-bit, falling edges)"),
    };
    return modes;
}

// The list holds 14 names, so a stored 14 or -1 reads as 10, while 13 passes unchanged.
int32_t ValidTimerMode(int32_t mode) { return mode >= 0 && mode < TimerModes().size() ? mode : 10; }

// The value is rounded before the 32-bit cast, so a result such as 41.9999 becomes the count 42.
double UnsignedCount(double value) { return double(uint32_t(Num::Round(value))); }

} // namespace LJ
