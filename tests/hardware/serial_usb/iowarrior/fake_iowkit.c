/* A fake iowkit library: "devices" devices (2 unless scripted); device k
 * has the product ID "pid<k>" (0x1500 unless scripted); reads give "in";
 * "gone" set makes writes fail as with an unplugged chip. */
#include "fake_log.h"

#define SESSION ((void *)0x5E55)
#define HANDLE(k) ((void *)(long)(0x100 + (k)))

FAKE_EXPORT void *IowKitOpenDevice(void)
{
    fake_log("IowKitOpenDevice()");
    return SESSION;
}
FAKE_EXPORT unsigned IowKitGetNumDevs(void)
{
    fake_log("IowKitGetNumDevs()");
    return (unsigned)fake_get("devices", 2);
}
FAKE_EXPORT void IowKitCloseDevice(void *h) { fake_log("IowKitCloseDevice(%s)", h == SESSION ? "session" : "?"); }
FAKE_EXPORT void *IowKitGetDeviceHandle(unsigned number)
{
    fake_log("IowKitGetDeviceHandle(%u)", number);
    return number >= 1 && number <= (unsigned)fake_get("devices", 2) ? HANDLE(number) : 0;
}
FAKE_EXPORT unsigned IowKitGetProductId(void *h)
{
    fake_log("IowKitGetProductId(0x%lx)", (long)h);
    return (unsigned)fake_getf(0x1500, "pid%ld", (long)h - 0x100);
}
FAKE_EXPORT unsigned IowKitWrite(void *h, unsigned pipe, const char *report, unsigned size)
{
    char text[32] = "";
    for (unsigned i = 0; i < size && i < 8; ++i)
        snprintf(text + 3 * i, sizeof text - 3 * i, "%02x ", (unsigned char)report[i]);
    fake_log("IowKitWrite(0x%lx, %u, %s, %u)", (long)h, pipe, text, size);
    return fake_get("gone", 0) != 0 ? 0 : size;
}
FAKE_EXPORT int IowKitReadImmediate(void *h, unsigned *value)
{
    fake_log("IowKitReadImmediate(0x%lx)", (long)h);
    *value = (unsigned)fake_get("in", 0);
    return 1;
}
