#pragma once
#include <functional>
#include <memory>

class QTimer;

// The periodic timer of the meters and of other drivers that pace their
// device apart from the simulation step. It runs in the GUI thread, like
// the step, so what its event writes needs no lock; a change of interval
// while enabled restarts the period at once. No timer exists until the
// first start, so a device made without an event loop (the library
// generator, the fuzzed readers) has none.
class TMMTimer {
public:
    TMMTimer();
    ~TMMTimer();
    TMMTimer(const TMMTimer &) = delete;
    TMMTimer &operator=(const TMMTimer &) = delete;

    void SetEnabled(bool on);
    bool Enabled() const { return m_enabled; }
    void SetInterval(int ms);
    int Interval() const { return m_interval; }
    // Kept for the settings of older drivers; the GUI thread's precise
    // timers are as good as the system gives.
    void SetResolution(int ms);
    int Resolution() const { return m_resolution; }

    std::function<void()> OnTimer;

private:
    void Start();
    void Stop();
    std::unique_ptr<QTimer> m_timer;
    bool m_enabled = false;
    int m_interval = 100;
    int m_resolution = 10;
};
