/* A fake Wasco.dll: boards 1 .. "boards" (2 unless scripted) exist; with
 * "unterminated" set, a board's name fills the whole record without an end. */
#include "fake_log.h"

typedef unsigned char u8;
typedef unsigned short u16;
typedef unsigned int u32;

/* Boards 1 up to "boards" (default 2) get a name and return 0; any other board returns 1 and
   leaves info untouched. Callers must pass at least 336 bytes. */
FAKE_EXPORT int wasco_getBoardInfo(int board, u8 *info)
{
    fake_log("wasco_getBoardInfo(%d)", board);
    if (board < 1 || board > (int)fake_get("boards", 2))
        return 1;
    /* memset writes no terminator, so the name runs to the buffer's end. */
    if (fake_get("unterminated", 0) != 0)
        memset(info, 'W', 336);
    else
        snprintf((char *)info, 336, "WASCO board %d", board);
    return 0;
}

FAKE_EXPORT int wasco_openBoard(u16 *handle, u8 *info)
{
    /* %.14s caps the read at 14 bytes, so an unterminated name is never read past; the handle
       written back is 5 unless scripted. */
    fake_log("wasco_openBoard(%.14s)", (const char *)info);
    *handle = (u16)fake_get("handle", 5);
    return 0;
}

/* These analog entry points only log that they were called. */
FAKE_EXPORT void wasco_readAnalogInp(void) { fake_log("wasco_readAnalogInp"); }
FAKE_EXPORT void wasco_setChannelProperties(void) { fake_log("wasco_setChannelProperties"); }
FAKE_EXPORT void wasco_writeAnalogOut(void) { fake_log("wasco_writeAnalogOut"); }
FAKE_EXPORT void wasco_writeAnalogOutEx(void) { fake_log("wasco_writeAnalogOutEx"); }

FAKE_EXPORT u8 wasco_inportB(u16 handle, int offset)
{
    fake_log("wasco_inportB(%u, %d)", handle, offset);
    /* All three widths return the scripted "in" value cut to their width, so one script serves
       byte, word and double-word reads. */
    return (u8)fake_get("in", 0);
}
FAKE_EXPORT u16 wasco_inportW(u16 handle, int offset)
{
    fake_log("wasco_inportW(%u, %d)", handle, offset);
    return (u16)fake_get("in", 0);
}
FAKE_EXPORT u32 wasco_inportD(u16 handle, int offset)
{
    fake_log("wasco_inportD(%u, %d)", handle, offset);
    return (u32)fake_get("in", 0);
}
FAKE_EXPORT void wasco_outportB(u16 handle, int offset, u8 value) { fake_log("wasco_outportB(%u, %d, 0x%x)", handle, offset, value); }
FAKE_EXPORT void wasco_outportW(u16 handle, int offset, u16 value) { fake_log("wasco_outportW(%u, %d, 0x%x)", handle, offset, value); }
FAKE_EXPORT void wasco_outportD(u16 handle, int offset, u32 value) { fake_log("wasco_outportD(%u, %d, 0x%x)", handle, offset, value); }
