/*
 * Keeps one watcher for the whole process behind a mutex. Reach copies the watcher under the lock
 * and calls the copy after releasing it, so a watcher may itself call Watch without deadlocking.
 */
#include "core/files/SaveSteps.h"
#include <mutex>

namespace SaveSteps {

namespace {

std::mutex g_watcherLock;
Watcher g_watcher;

} // namespace

void Watch(Watcher watcher)
{
    const std::lock_guard<std::mutex> lock(g_watcherLock);
    g_watcher = std::move(watcher);
}

void Reach(Step step, int fd)
{
    Watcher watcher;
    {
        const std::lock_guard<std::mutex> lock(g_watcherLock);
        watcher = g_watcher;
    }
    if (watcher)
        watcher(step, fd);
}

} // namespace SaveSteps
