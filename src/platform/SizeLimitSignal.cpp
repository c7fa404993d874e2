#include "platform/SizeLimitSignal.h"
#include <csignal>

namespace SizeLimitSignal {

namespace {

// The write that went past the limit returns EFBIG after this: the writer
// sees the failure and says so.
void OnSizeLimit(int)
{
}

} // namespace

void Catch()
{
    struct sigaction action = {};
    action.sa_handler = OnSizeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

bool WritesFail()
{
    struct sigaction now = {};
    return ::sigaction(SIGXFSZ, nullptr, &now) == 0 && (now.sa_handler == OnSizeLimit || now.sa_handler == SIG_IGN);
}

} // namespace SizeLimitSignal
