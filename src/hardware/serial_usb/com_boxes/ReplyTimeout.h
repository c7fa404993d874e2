#pragma once
#include "core/program/Clock.h"
#include <cstdint>

// How long a box may keep a request or a write unanswered. A reply that
// got lost would otherwise hold the box for the rest of the run: after
// this time the box discards what came so far and asks again.
class TReplyTimeout {
public:
    static constexpr uint32_t kMs = 1000;

    void Start()
    {
        m_start = Clock::Current().TickCount();
        m_running = true;
    }
    void Stop() { m_running = false; }
    bool Running() const { return m_running; }
    // Started and at least kMs milliseconds old (the tick count wraps).
    bool Expired() const { return m_running && uint32_t(Clock::Current().TickCount() - m_start) >= kMs; }

private:
    uint32_t m_start = 0;
    bool m_running = false;
};
