/* A fake FTLib: "devices" interfaces (1 unless scripted) named
 * "ROBO Interface <n>", opening with "open" (0 = opened); its transfer area
 * is FakeArea, which the test reads and writes like the library's
 * background transfer. The count and the distance-sensor mode carry their
 * older names, as an older library exports them. */
#include "fake_log.h"

#define HANDLE(i) ((void *)(long)(0x100 + (i)))

FAKE_EXPORT unsigned char FakeArea[0x70];

FAKE_EXPORT unsigned InitFtLib(void)
{
    fake_log("InitFtLib()");
    return 0;
}
FAKE_EXPORT unsigned CloseFtLib(void)
{
    fake_log("CloseFtLib()");
    return 0;
}
FAKE_EXPORT unsigned InitFtUsbDeviceList(void)
{
    fake_log("InitFtUsbDeviceList()");
    return 0;
}
FAKE_EXPORT unsigned GetNumFtUsbDevice(void)
{
    fake_log("GetNumFtUsbDevice()");
    return (unsigned)fake_get("devices", 1);
}
FAKE_EXPORT void *GetFtUsbDeviceHandle(unsigned char index)
{
    fake_log("GetFtUsbDeviceHandle(%u)", index);
    return HANDLE(index);
}
FAKE_EXPORT unsigned OpenFtUsbDevice(void *h)
{
    fake_log("OpenFtUsbDevice(0x%lx)", (long)h);
    return (unsigned)fake_get("open", 0);
}
FAKE_EXPORT unsigned CloseFtDevice(void *h)
{
    fake_log("CloseFtDevice(0x%lx)", (long)h);
    return 0;
}
FAKE_EXPORT unsigned StartFtTransferArea(void *h, void *notify)
{
    fake_log("StartFtTransferArea(0x%lx, %s)", (long)h, notify ? "notify" : "0");
    return 0;
}
FAKE_EXPORT unsigned StopFtTransferArea(void *h)
{
    fake_log("StopFtTransferArea(0x%lx)", (long)h);
    return 0;
}
FAKE_EXPORT unsigned char *GetFtTransferAreaAddress(void *h)
{
    fake_log("GetFtTransferAreaAddress(0x%lx)", (long)h);
    return FakeArea;
}
FAKE_EXPORT unsigned SetFtDistanceSensorMode(void *h, unsigned mode, unsigned t1, unsigned t2, unsigned l1, unsigned l2,
                                             unsigned r1, unsigned r2)
{
    fake_log("SetFtDistanceSensorMode(0x%lx, %u, %u, %u, %u, %u, %u, %u)", (long)h, mode, t1, t2, l1, l2, r1, r2);
    return 0;
}
FAKE_EXPORT const char *GetFtShortNameStrg(void *h)
{
    (void)h;
    return "ROBO";
}
FAKE_EXPORT const char *GetFtLongNameStrg(void *h)
{
    static char name[64];
    snprintf(name, sizeof name, "ROBO Interface %ld", (long)h - 0x100 + 1);
    return name;
}
