#pragma once
#include <QDateTime>

// The local date and time of day as the user's clock shows it: alarm
// clocks, time switches and the system time sources read it here, so tests
// set the time and jump it forward, back and across midnight.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual QDateTime LocalNow() const = 0;

    // The installed clock's time, else the system's local time.
    static QDateTime Now();
    // Installs a clock (not owned); nullptr restores the system's.
    static void Install(const WallClock *clock);
    static const WallClock *Installed();
};

// A wall clock for tests: it shows what it was set to.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(QDateTime start = QDateTime(QDate(2009, 3, 1), QTime(12, 0)))
        : m_now(std::move(start))
    {
    }
    QDateTime LocalNow() const override { return m_now; }
    void Set(const QDateTime &now) { m_now = now; }
    void AdvanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};

// Installs a wall clock for the guard's lifetime; the one before comes back.
class ScopedWallClock {
public:
    explicit ScopedWallClock(const WallClock &clock) : m_previous(WallClock::Installed()) { WallClock::Install(&clock); }
    ~ScopedWallClock() { WallClock::Install(m_previous); }
    ScopedWallClock(const ScopedWallClock &) = delete;
    ScopedWallClock &operator=(const ScopedWallClock &) = delete;

private:
    const WallClock *m_previous;
};
