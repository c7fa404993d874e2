#include "core/program/Clock.h"
#include <atomic>
#include <chrono>

namespace {
const SteadyClock kSteady;
// Atomic: threads that stamp their data (TCP, serial events) read the clock
// while a test may be installing its own.
std::atomic<const Clock *> gInstalled{nullptr};
} // namespace

const Clock &Clock::Current()
{
    const Clock *installed = gInstalled.load(std::memory_order_acquire);
    return installed ? *installed : kSteady;
}

void Clock::Install(const Clock *clock)
{
    gInstalled.store(clock, std::memory_order_release);
}

const Clock *Clock::Installed()
{
    return gInstalled.load(std::memory_order_acquire);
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
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
