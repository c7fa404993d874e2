/* A fake QLIB32 library: a card opens with handle "handle" (77 unless
 * scripted; 0 = not found). */
#include "fake_log.h"

FAKE_EXPORT unsigned QAPIExtOpenCard(int type, int number)
{
    fake_log("QAPIExtOpenCard(%d, %d)", type, number);
    return (unsigned)fake_get("handle", 77);
}
FAKE_EXPORT void QAPIExtCloseCard(unsigned handle) { fake_log("QAPIExtCloseCard(%u)", handle); }
FAKE_EXPORT void QAPIExtWriteDO8(unsigned handle, int channel, unsigned value, int mode)
{
    fake_log("QAPIExtWriteDO8(%u, %d, 0x%x, %d)", handle, channel, value, mode);
}
