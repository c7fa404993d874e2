// The libFuzzer entry points of every fuzz program: they run its target.
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzTargetInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzTargetRun(data, size);
    return 0;
}
