/*
 * Provides a process-wide clock. Current returns the clock passed to Install, or the built-in
 * steady clock while none or null is installed. Install does not take ownership of the clock it is
 * given.
 */
#include "core/Clock.h"
#include <chrono>

namespace {
const SteadyClock kSteady;
const Clock *gInstalled = nullptr;
} // namespace

const Clock &Clock::Current()
{
    return gInstalled ? *gInstalled : kSteady;
}

void Clock::Install(const Clock *clock)
{
    gInstalled = clock;
}

int64_t SteadyClock::PerformanceCounter() const
{
    using namespace std::chrono;
    return duration_cast<duration<int64_t, std::ratio<1, kPerformanceFrequency>>>(
               steady_clock::now().time_since_epoch())
        .count();
}

uint32_t SteadyClock::TickCount() const
{
    using namespace std::chrono;
    // The milliseconds are cut to 32 bits, so this value wraps about every 49.7 days.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
