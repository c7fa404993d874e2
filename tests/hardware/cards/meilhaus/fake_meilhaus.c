/* The Meilhaus libraries in one fake, built once per library file: every
 * call logged; inputs answer what the test scripted under the function's
 * name and port ("me1000DIGetLong 2"), counters under "CntRead <counter>". */
#include "fake_log.h"

/* Short names for the unsigned argument types the entries take. */
typedef unsigned int u32;
typedef unsigned short u16;
typedef unsigned char u8;

/* GET logs the call as "fn(board, port)", takes the value scripted under "fn port", truncates it
   to int and returns 0. The board is not in the key, so a script answers every board alike. For
   example, me1400DIGetByte(0, 9, &v) logs "me1400DIGetByte(0, 9)" and reads the key
   "me1400DIGetByte 9". It expands to several statements and is used only as a whole function body. */
#define GET(fn, board, port, value) \
    fake_log(#fn "(%u, %d)", board, port); \
    *value = (int)fake_getf(0, #fn " %d", port); \
    return 0

FAKE_EXPORT int me1000DIGetLong(u32 board, int port, int *value) { GET(me1000DIGetLong, board, port, value); }
/* Written values are logged in hex without padding, e.g. 0x8, which is the form the expected call
   lists use. */
FAKE_EXPORT int me1000DOSetLong(u32 board, int port, u32 value) { fake_log("me1000DOSetLong(%u, %d, 0x%x)", board, port, value); return 0; }
FAKE_EXPORT int me1000DIOSetPortDirection(u32 board, int port, int dir) { fake_log("me1000DIOSetPortDirection(%u, %d, %d)", board, port, dir); return 0; }

/* These interrupt entries take no board and log only their bare name. */
FAKE_EXPORT void me1400EnableInt(void) { fake_log("me1400EnableInt"); }
FAKE_EXPORT void me1400DisableInt(void) { fake_log("me1400DisableInt"); }
FAKE_EXPORT int me1400DIOSetPortDirection(u32 board, int port, int dir) { fake_log("me1400DIOSetPortDirection(%u, %d, %d)", board, port, dir); return 0; }
FAKE_EXPORT int me1400DIGetByte(u32 board, int port, int *value) { GET(me1400DIGetByte, board, port, value); }
FAKE_EXPORT int me1400DOSetByte(u32 board, int port, u8 value) { fake_log("me1400DOSetByte(%u, %d, 0x%x)", board, port, value); return 0; }
FAKE_EXPORT int me1400CntWrite(u32 board, int counter, int mode, int value) { fake_log("me1400CntWrite(%u, %d, %d, %d)", board, counter, mode, value); return 0; }
/* Counter reads log and look up as "CntRead" with no library prefix, so the ME-1400, ME-8100 and
   ME-4000 share one script key per counter. */
FAKE_EXPORT int me1400CntRead(u32 board, int counter, int *value) { GET(CntRead, board, counter, value); }
FAKE_EXPORT int me1400CntInitSrc(u32 board, int counter, int source) { fake_log("me1400CntInitSrc(%u, %d, %d)", board, counter, source); return 0; }

FAKE_EXPORT void me8100EnableInt(void) { fake_log("me8100EnableInt"); }
FAKE_EXPORT void me8100DisableInt(void) { fake_log("me8100DisableInt"); }
FAKE_EXPORT int me8100DIGetWord(u32 board, int port, int *value) { GET(me8100DIGetWord, board, port, value); }
FAKE_EXPORT int me8100DOSetWord(u32 board, int port, u16 value) { fake_log("me8100DOSetWord(%u, %d, 0x%x)", board, port, value); return 0; }
FAKE_EXPORT int me8100SetSinkSourceMode(u32 board, int port, int mode) { fake_log("me8100SetSinkSourceMode(%u, %d, %d)", board, port, mode); return 0; }
FAKE_EXPORT int me8100DIOSetTristateON(u32 board, int port) { fake_log("me8100DIOSetTristateON(%u, %d)", board, port); return 0; }
FAKE_EXPORT int me8100DIOSetTristateOFF(u32 board, int port) { fake_log("me8100DIOSetTristateOFF(%u, %d)", board, port); return 0; }
FAKE_EXPORT int me8100CntWrite(u32 board, int counter, int mode, int value) { fake_log("me8100CntWrite(%u, %d, %d, %d)", board, counter, mode, value); return 0; }
FAKE_EXPORT int me8100CntRead(u32 board, int counter, int *value) { GET(CntRead, board, counter, value); }

FAKE_EXPORT int me94DisableInt(u32 board) { fake_log("me94DisableInt(%u)", board); return 0; }
FAKE_EXPORT int me96DisableInt(u32 board) { fake_log("me96DisableInt(%u)", board); return 0; }
FAKE_EXPORT int me94DIGetByte(u32 board, int port, int *value) { GET(me94DIGetByte, board, port, value); }
FAKE_EXPORT int me96DIGetByte(u32 board, int port, int *value) { GET(me96DIGetByte, board, port, value); }
FAKE_EXPORT int me95DOSetByte(u32 board, int port, u8 value) { fake_log("me95DOSetByte(%u, %d, 0x%x)", board, port, value); return 0; }
FAKE_EXPORT int me96DOSetByte(u32 board, int port, u8 value) { fake_log("me96DOSetByte(%u, %d, 0x%x)", board, port, value); return 0; }

/* The ME-630 entries have no port, so GET gets 0: the log reads "(board, 0)" and the key ends in "
   0". */
FAKE_EXPORT int _me630DIGetTTLByte(u32 board, int *value) { GET(_me630DIGetTTLByte, board, 0, value); }
FAKE_EXPORT int _me630DIGetOptoByte(u32 board, int *value) { GET(_me630DIGetOptoByte, board, 0, value); }
FAKE_EXPORT int _me630DOSetRelayWord(u32 board, u16 value) { fake_log("_me630DOSetRelayWord(%u, 0x%x)", board, value); return 0; }
FAKE_EXPORT int _me630DIGetRelayWord(u32 board, int *value) { GET(_me630DIGetRelayWord, board, 0, value); }

FAKE_EXPORT int me4000AISingle(u32 board, int channel, int range, int mode, int trigger, int timeout, int reserved, short *digit)
{
    /* Logs every argument, then takes the digit scripted under the channel, truncated to a short. */
    fake_log("me4000AISingle(%u, %d, 0x%x, 0x%x, 0x%x, %d, %d)", board, channel, range, mode, trigger, timeout, reserved);
    *digit = (short)fake_getf(0, "me4000AISingle %d", channel);
    return 0;
}
FAKE_EXPORT int me4000AIDigitToVolt(short digit, int range, double *volt)
{
    /* The conversion ignores the range: digit 250 gives 2.5 V. */
    fake_log("me4000AIDigitToVolt(%d, 0x%x)", digit, range);
    *volt = digit / 100.0;
    return 0;
}
FAKE_EXPORT int me4000AOVoltToDigit(double volt, short *digit)
{
    /* The cast truncates toward zero: 2.499 V gives 249, and -0.015 V gives -1. */
    fake_log("me4000AOVoltToDigit(%g)", volt);
    *digit = (short)(volt * 100);
    return 0;
}
/* Output only logs; the log line is all a test can check. */
FAKE_EXPORT int me4000AOSingle(u32 board, int channel, int trigger, int timeout, int reserved, short digit)
{
    fake_log("me4000AOSingle(%u, %d, 0x%x, %d, %d, %d)", board, channel, trigger, timeout, reserved, digit);
    return 0;
}
FAKE_EXPORT int me4000DIOConfig(u32 board, int port, int mode) { fake_log("me4000DIOConfig(%u, %d, 0x%x)", board, port, mode); return 0; }
FAKE_EXPORT int me4000DIOGetByte(u32 board, int port, int *value) { GET(me4000DIOGetByte, board, port, value); }
FAKE_EXPORT int me4000DIOSetByte(u32 board, int port, u8 value) { fake_log("me4000DIOSetByte(%u, %d, 0x%x)", board, port, value); return 0; }
FAKE_EXPORT int me4000CntWrite(u32 board, int counter, int mode, int value) { fake_log("me4000CntWrite(%u, %d, 0x%x, %d)", board, counter, mode, value); return 0; }
FAKE_EXPORT int me4000CntRead(u32 board, int counter, int *value) { GET(CntRead, board, counter, value); }
