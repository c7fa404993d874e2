/* A fake BMC library (libad4.so): logs every call with its arguments, the
 * channel in hexadecimal. ad_open answers a handle of its own for each name
 * open at the same time (the lowest free one from 1; the same name opened
 * again shares its handle until it is closed as often), or the handle
 * "open <name>" scripts when it is negative (-1: no such device). Every other
 * call checks its handle: one that is not open answers kFakeAdBadHandle and
 * reads nothing, so a call sent to the wrong one of two open devices fails.
 * Otherwise a call answers the code "error <function>" scripts, else 0.
 * Readings: ad_analog_in answers "ain <channel> <range>" (the channel's number
 * divided by 10 when not scripted), ad_digital_in "din <channel>" and
 * ad_get_digital_line "line <channel> <line>" (0 when not scripted). */
#include "fake_log.h"
#include <stdint.h>

enum { kFakeAdMaxOpen = 8, kFakeAdBadHandle = -99 };

static struct {
    char name[64];
    int users;
} fake_ad_devices[kFakeAdMaxOpen];

static void fake_ad_forget_devices(void) { memset(fake_ad_devices, 0, sizeof fake_ad_devices); }

__attribute__((constructor)) static void fake_ad_install_reset(void) { fake_reset_hook = fake_ad_forget_devices; }

static int fake_ad_is_open(int32_t adh) { return adh >= 1 && adh <= kFakeAdMaxOpen && fake_ad_devices[adh - 1].users > 0; }

static int32_t fake_ad_error(const char *function) { return (int32_t)fake_getf(0, "error %s", function); }

FAKE_EXPORT int32_t ad_open(const char *name)
{
    fake_log("ad_open(\"%s\")", name);
    const int32_t scripted = (int32_t)fake_getf(0, "open %s", name);
    if (scripted < 0)
        return scripted;
    for (int i = 0; i < kFakeAdMaxOpen; ++i)
        if (fake_ad_devices[i].users > 0 && strcmp(fake_ad_devices[i].name, name) == 0) {
            ++fake_ad_devices[i].users;
            return i + 1;
        }
    for (int i = 0; i < kFakeAdMaxOpen; ++i)
        if (fake_ad_devices[i].users == 0) {
            snprintf(fake_ad_devices[i].name, sizeof fake_ad_devices[i].name, "%s", name);
            fake_ad_devices[i].users = 1;
            return i + 1;
        }
    return -1;
}

FAKE_EXPORT int32_t ad_close(int32_t adh)
{
    fake_log("ad_close(%d)", adh);
    if (!fake_ad_is_open(adh))
        return kFakeAdBadHandle;
    --fake_ad_devices[adh - 1].users;
    return fake_ad_error("ad_close");
}

FAKE_EXPORT int32_t ad_analog_in(int32_t adh, int32_t cha, int32_t range, float *data)
{
    fake_log("ad_analog_in(%d, 0x%08x, %d)", adh, (unsigned)cha, range);
    if (!fake_ad_is_open(adh))
        return kFakeAdBadHandle;
    *data = (float)fake_getf((double)(cha & 0xFFFF) / 10.0, "ain 0x%08x %d", (unsigned)cha, range);
    return fake_ad_error("ad_analog_in");
}

FAKE_EXPORT int32_t ad_analog_out(int32_t adh, int32_t cha, int32_t range, float data)
{
    fake_log("ad_analog_out(%d, 0x%08x, %d, %g)", adh, (unsigned)cha, range, (double)data);
    return fake_ad_is_open(adh) ? fake_ad_error("ad_analog_out") : kFakeAdBadHandle;
}

FAKE_EXPORT int32_t ad_digital_in(int32_t adh, int32_t cha, uint32_t *data)
{
    fake_log("ad_digital_in(%d, 0x%08x)", adh, (unsigned)cha);
    if (!fake_ad_is_open(adh))
        return kFakeAdBadHandle;
    *data = (uint32_t)fake_getf(0, "din 0x%08x", (unsigned)cha);
    return fake_ad_error("ad_digital_in");
}

FAKE_EXPORT int32_t ad_digital_out(int32_t adh, int32_t cha, uint32_t data)
{
    fake_log("ad_digital_out(%d, 0x%08x, 0x%x)", adh, (unsigned)cha, data);
    return fake_ad_is_open(adh) ? fake_ad_error("ad_digital_out") : kFakeAdBadHandle;
}

FAKE_EXPORT int32_t ad_set_line_direction(int32_t adh, int32_t cha, uint32_t mask)
{
    fake_log("ad_set_line_direction(%d, 0x%08x, 0x%x)", adh, (unsigned)cha, mask);
    return fake_ad_is_open(adh) ? fake_ad_error("ad_set_line_direction") : kFakeAdBadHandle;
}

FAKE_EXPORT int32_t ad_get_digital_line(int32_t adh, int32_t cha, int32_t line, uint32_t *data)
{
    fake_log("ad_get_digital_line(%d, 0x%08x, %d)", adh, (unsigned)cha, line);
    if (!fake_ad_is_open(adh))
        return kFakeAdBadHandle;
    *data = (uint32_t)fake_getf(0, "line 0x%08x %d", (unsigned)cha, line);
    return fake_ad_error("ad_get_digital_line");
}

FAKE_EXPORT int32_t ad_set_digital_line(int32_t adh, int32_t cha, int32_t line, uint32_t data)
{
    fake_log("ad_set_digital_line(%d, 0x%08x, %d, %u)", adh, (unsigned)cha, line, data);
    return fake_ad_is_open(adh) ? fake_ad_error("ad_set_digital_line") : kFakeAdBadHandle;
}
