/* A fake cbw32.dll: every call logged; inputs answer what the test scripted
 * ("cbAIn <channel>", "cbDIn <port>", "cbDBitIn <bit>", "count",
 * "cbTIn <channel>"), 0 otherwise. */
#include "fake_log.h"

typedef unsigned short u16;
typedef unsigned int u32;

FAKE_EXPORT int cbSetConfig(int infoType, int board, int device, int item, int value)
{
    fake_log("cbSetConfig(%d, %d, %d, %d, %d)", infoType, board, device, item, value);
    return 0;
}
FAKE_EXPORT int cbAIn(int board, int channel, int range, u16 *raw)
{
    /* Logs the call before reading the script, then answers from the key "cbAIn <channel>"
       (channel 3 looks up "cbAIn 3") and 0 when it is unscripted; board and range only reach the
       log. */
    fake_log("cbAIn(%d, %d, %d)", board, channel, range);
    *raw = (u16)fake_getf(0, "cbAIn %d", channel);
    return 0;
}
FAKE_EXPORT int cbAOut(int board, int channel, int range, u16 raw)
{
    fake_log("cbAOut(%d, %d, %d, %u)", board, channel, range, raw);
    return 0;
}
FAKE_EXPORT int cbDBitIn(int board, int port, int bit, u16 *value)
{
    /* Keyed by the bit alone, so bit 2 gives the same scripted answer whatever port is asked. */
    fake_log("cbDBitIn(%d, %d, %d)", board, port, bit);
    *value = (u16)fake_getf(0, "cbDBitIn %d", bit);
    return 0;
}
FAKE_EXPORT int cbDBitOut(int board, int port, int bit, u16 value)
{
    fake_log("cbDBitOut(%d, %d, %d, %u)", board, port, bit, value);
    return 0;
}
FAKE_EXPORT int cbDConfigBit(int board, int port, int bit, int direction)
{
    fake_log("cbDConfigBit(%d, %d, %d, %d)", board, port, bit, direction);
    return 0;
}
FAKE_EXPORT int cbDConfigPort(int board, int port, int direction)
{
    fake_log("cbDConfigPort(%d, %d, %d)", board, port, direction);
    return 0;
}
FAKE_EXPORT int cbDIn(int board, int port, u16 *value)
{
    /* Keyed by the port number, e.g. port 1 reads "cbDIn 1"; the answer is cut to 16 bits by the
       cast. */
    fake_log("cbDIn(%d, %d)", board, port);
    *value = (u16)fake_getf(0, "cbDIn %d", port);
    return 0;
}
FAKE_EXPORT int cbDOut(int board, int port, u16 value)
{
    fake_log("cbDOut(%d, %d, %u)", board, port, value);
    return 0;
}
FAKE_EXPORT int cbCLoad32(int board, int counter, u32 value)
{
    /* Loading a counter is only logged; it does not change what cbCIn32 answers afterwards. */
    fake_log("cbCLoad32(%d, %d, %u)", board, counter, value);
    return 0;
}
FAKE_EXPORT int cbCIn32(int board, int counter, u32 *count)
{
    /* Every counter on every board answers the single key "count", so a test cannot script two
       counters apart. */
    fake_log("cbCIn32(%d, %d)", board, counter);
    *count = (u32)fake_get("count", 0);
    return 0;
}
FAKE_EXPORT int cbTIn(int board, int channel, int scale, float *value, int options)
{
    /* The options argument is logged but has no effect on the answer, which comes from "cbTIn
       <channel>" as a float. */
    fake_log("cbTIn(%d, %d, %d, %d)", board, channel, scale, options);
    *value = (float)fake_getf(0, "cbTIn %d", channel);
    return 0;
}
/* These calls take no arguments here and return nothing; only their names reach the log, so a test
   can check their order but no parameters. */
FAKE_EXPORT void cbAInScan(void) { fake_log("cbAInScan"); }
FAKE_EXPORT void cbDInScan(void) { fake_log("cbDInScan"); }
FAKE_EXPORT void cbStopBackground(void) { fake_log("cbStopBackground"); }
FAKE_EXPORT void cbWinBufToArray(void) { fake_log("cbWinBufToArray"); }
FAKE_EXPORT void cbWinArrayToBuf(void) { fake_log("cbWinArrayToBuf"); }
FAKE_EXPORT void cbWinBufAlloc(void) { fake_log("cbWinBufAlloc"); }
FAKE_EXPORT void cbWinBufFree(void) { fake_log("cbWinBufFree"); }
FAKE_EXPORT void cbGetStatus(void) { fake_log("cbGetStatus"); }
