/* A fake LabJackUD library: logs every call; GetResult answers what the test
 * scripted under "GetResult <type> <channel>", OpenLabJack the handle under
 * "handle" (7 when not scripted) and the error code under "open error" (0,
 * opened, when not scripted). */
#include "fake_log.h"

FAKE_EXPORT int OpenLabJack(int deviceType, int connection, const char *address, int firstFound, int *handle)
{
    fake_log("OpenLabJack(%d, %d, \"%s\", %d)", deviceType, connection, address, firstFound);
    *handle = (int)fake_get("handle", 7);
    return (int)fake_get("open error", 0);
}

FAKE_EXPORT int eGet(int handle, int ioType, int channel, double *value, int x1)
{
    fake_log("eGet(%d, %d, %d, %g, %d)", handle, ioType, channel, *value, x1);
    return 0;
}

FAKE_EXPORT int ePut(int handle, int ioType, int channel, double value, int x1)
{
    fake_log("ePut(%d, %d, %d, %g, %d)", handle, ioType, channel, value, x1);
    return 0;
}

FAKE_EXPORT int AddRequest(int handle, int ioType, int channel, double value, int x1, double userData)
{
    fake_log("AddRequest(%d, %d, %d, %g, %d, %g)", handle, ioType, channel, value, x1, userData);
    return 0;
}

FAKE_EXPORT int GoOne(int handle)
{
    fake_log("GoOne(%d)", handle);
    return 0;
}

FAKE_EXPORT int GetResult(int handle, int ioType, int channel, double *value)
{
    fake_log("GetResult(%d, %d, %d)", handle, ioType, channel);
    *value = fake_getf(0, "GetResult %d %d", ioType, channel);
    return 0;
}
