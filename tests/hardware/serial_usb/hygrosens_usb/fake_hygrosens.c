/* A fake of the HYGROSENS USB card libraries (the same file stands for
 * USB8IOADD, USB32IO and USB8IO): index i holds a card when "code<i>" is
 * scripted (its product code); "gone" set makes every card report an error
 * as an unplugged one does; inputs come from "in", "in<k>" and "ad<k>". The
 * search's calls are not logged, so the log shows a run's transfers. */
#include "fake_log.h"

static int present(int index) { return fake_getf(-1, "code%d", index) >= 0; }

FAKE_EXPORT int OpenDevice(int index, const char *name, int a, int b)
{
    if (fake_get("log search", 0) != 0 || fake_get("running", 0) != 0)
        fake_log("OpenDevice(%d, %s, %d, %d)", index, name, a, b);
    return (int)fake_getf(-1, "code%d", index);
}
FAKE_EXPORT int CloseDevice(int index)
{
    if (fake_get("log search", 0) != 0 || fake_get("running", 0) != 0)
        fake_log("CloseDevice(%d)", index);
    return 0;
}
FAKE_EXPORT int SetDeviceEnabled(int index, int on)
{
    fake_log("SetDeviceEnabled(%d, %d)", index, on);
    return 0;
}
FAKE_EXPORT int SetDeviceDisabled(int index)
{
    fake_log("SetDeviceDisabled(%d)", index);
    return 0;
}
FAKE_EXPORT int GetDeviceError(int index)
{
    if (fake_get("running", 0) != 0)
        fake_log("GetDeviceError(%d)", index);
    return present(index) && fake_get("gone", 0) == 0 ? 0 : 1;
}
FAKE_EXPORT int PB_ReadByte(int index, int outputs)
{
    fake_log("PB_ReadByte(%d, 0x%x)", index, outputs);
    return (int)fake_get("in", 0);
}
FAKE_EXPORT int PB_WriteBlockInc(int index, int address, unsigned char *buffer, int count)
{
    fake_log("PB_WriteBlockInc(%d, %d, %02x %02x %02x %02x %02x %02x, %d)", index, address, buffer[0], buffer[1],
             buffer[2], buffer[3], buffer[4], buffer[5], count);
    return 0;
}
FAKE_EXPORT int PB_ReadBlockInc(int index, int address, unsigned char *buffer, int count)
{
    fake_log("PB_ReadBlockInc(%d, %d, %d)", index, address, count);
    for (int k = 0; k < count && k < 4; ++k)
        buffer[k] = (unsigned char)fake_getf(0, "in%d", k);
    return 0;
}
FAKE_EXPORT int I2C_ReadBlock(int index, int address, unsigned char *buffer, int count)
{
    fake_log("I2C_ReadBlock(%d, 0x%x, %d)", index, address, count);
    for (int k = 0; k < count; ++k)
        buffer[k] = (unsigned char)fake_getf(0xEE, "ad%d", k);
    return 0;
}
FAKE_EXPORT int I2C_WriteBlock(int index, int address, unsigned char *buffer, int count)
{
    fake_log("I2C_WriteBlock(%d, 0x%x, %02x %02x, %d)", index, address, buffer[0], buffer[1], count);
    return 0;
}
