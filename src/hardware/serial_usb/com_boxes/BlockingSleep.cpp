#include "hardware/serial_usb/com_boxes/BlockingSleep.h"
#include <chrono>
#include <thread>

namespace {
BlockingSleep::Sleeper &InstalledSleeper()
{
    static BlockingSleep::Sleeper sleeper;
    return sleeper;
}
} // namespace

namespace BlockingSleep {

void Sleep(int ms)
{
    // A zero or negative wait returns at once, so an installed sleeper never sees it.
    if (ms <= 0)
        return;
    // An installed sleeper replaces the real sleep entirely.
    if (InstalledSleeper())
        InstalledSleeper()(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Install(Sleeper sleeper) { InstalledSleeper() = std::move(sleeper); }

} // namespace BlockingSleep
