#pragma once
#include <cmath>
#include <cstdint>

// The program's time source: a performance counter of a fixed 10 MHz (so
// stored tick counts mean the same on every machine) and a millisecond tick
// count. Tests install a ManualClock and move it by hand.
class Clock {
public:
    static constexpr int64_t kPerformanceFrequency = 10'000'000;

    virtual ~Clock() = default;
    virtual int64_t PerformanceCounter() const = 0; // ticks of 100 ns
    virtual uint32_t TickCount() const = 0;         // milliseconds, wraps

    // The clock the program uses; the steady clock unless one was installed.
    static const Clock &Current();
    // Installs a clock (not owned); nullptr restores the steady clock.
    static void Install(const Clock *clock);
    // The installed clock; nullptr while the steady clock is in use.
    static const Clock *Installed();
};

class SteadyClock final : public Clock {
public:
    int64_t PerformanceCounter() const override;
    uint32_t TickCount() const override;
};

// A clock for tests: time moves only when told.
class ManualClock final : public Clock {
public:
    int64_t PerformanceCounter() const override { return m_ticks; }
    uint32_t TickCount() const override { return uint32_t(m_ticks / 10'000); }
    void Advance(int64_t ticks) { m_ticks += ticks; }
    void AdvanceMs(int64_t ms) { m_ticks += ms * 10'000; }
    // Rounded: truncating would lose a tick on binary fractions (3e-7 s).
    void AdvanceSeconds(double s) { m_ticks += std::llround(s * kPerformanceFrequency); }
    void Set(int64_t ticks) { m_ticks = ticks; }

private:
    int64_t m_ticks = 0;
};

// Installs a clock for the lifetime of the guard; the clock installed
// before comes back afterwards, so guards nest.
class ScopedClock {
public:
    explicit ScopedClock(const Clock &clock)
        : m_previous(Clock::Installed())
    {
        Clock::Install(&clock);
    }
    ~ScopedClock() { Clock::Install(m_previous); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    const Clock *m_previous;
};
