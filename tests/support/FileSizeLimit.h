#pragma once
// Runs a piece of code in a child process whose files may not grow beyond a
// limit, the way a full disk refuses them (no root needed): writes past the
// limit fail with EFBIG, and SIGXFSZ is ignored so the write returns.
#include "support/ChildProcess.h"
#include <sys/resource.h>
#include <csignal>
#include <functional>

namespace testsupport {

enum class LimitedRun { Succeeded, Failed, Crashed };

inline LimitedRun RunWithFileSizeLimit(rlim_t limit, const std::function<bool()> &body)
{
    const int status = RunInChildProcess([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lim);
        return body() ? 0 : 1;
    });
    if (status < 0)
        return LimitedRun::Crashed;
    return status == 0 ? LimitedRun::Succeeded : LimitedRun::Failed;
}

} // namespace testsupport
