/* A small maker's library for the binding's tests: three entries of
 * different signatures that log their calls. */
#include "fake_log.h"

FAKE_EXPORT int FakeAdd(int a, int b)
{
    fake_log("FakeAdd(%d, %d)", a, b);
    return a + b;
}

FAKE_EXPORT double FakeScale(double value, float factor)
{
    fake_log("FakeScale(%g, %g)", value, (double)factor);
    return value * factor;
}

FAKE_EXPORT void FakeRead(short port, int *out)
{
    fake_log("FakeRead(%d)", port);
    *out = (int)fake_getf(42, "FakeRead %d", port);
}
