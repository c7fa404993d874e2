/*
 * Keeps the installed clock in an atomic pointer; Now falls back to system local time whenever
 * none is installed.
 */
#include "core/program/WallClock.h"
#include <atomic>

namespace {
std::atomic<const WallClock *> g_installed{nullptr};
}

QDateTime WallClock::Now()
{
    const WallClock *c = g_installed.load();
    return c ? c->LocalNow() : QDateTime::currentDateTime();
}

void WallClock::Install(const WallClock *clock)
{
    g_installed.store(clock);
}

const WallClock *WallClock::Installed()
{
    return g_installed.load();
}
