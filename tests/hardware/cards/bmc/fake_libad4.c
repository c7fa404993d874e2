/* A fake BMC library (libad4.so): logs every call with its arguments, the
 * channel in hexadecimal. ad_open answers the handle "open <name>" scripts
 * (-1: no such device), else 1; every other call answers the code
 * "error <function>" scripts, else 0. Readings: ad_analog_in answers
 * "ain <channel> <range>" (the channel's number divided by 10 when not
 * scripted), ad_digital_in "din <channel>" and ad_get_digital_line
 * "line <channel> <line>" (0 when not scripted). */
#include "fake_log.h"
#include <stdint.h>

static int32_t fake_ad_error(const char *function) { return (int32_t)fake_getf(0, "error %s", function); }

FAKE_EXPORT int32_t ad_open(const char *name)
{
    fake_log("ad_open(\"%s\")", name);
    const int32_t handle = (int32_t)fake_getf(0, "open %s", name);
    return handle != 0 ? handle : 1;
}

FAKE_EXPORT int32_t ad_close(int32_t adh)
{
    fake_log("ad_close(%d)", adh);
    return fake_ad_error("ad_close");
}

FAKE_EXPORT int32_t ad_analog_in(int32_t adh, int32_t cha, int32_t range, float *data)
{
    fake_log("ad_analog_in(%d, 0x%08x, %d)", adh, (unsigned)cha, range);
    *data = (float)fake_getf((double)(cha & 0xFFFF) / 10.0, "ain 0x%08x %d", (unsigned)cha, range);
    return fake_ad_error("ad_analog_in");
}

FAKE_EXPORT int32_t ad_analog_out(int32_t adh, int32_t cha, int32_t range, float data)
{
    fake_log("ad_analog_out(%d, 0x%08x, %d, %g)", adh, (unsigned)cha, range, (double)data);
    return fake_ad_error("ad_analog_out");
}

FAKE_EXPORT int32_t ad_digital_in(int32_t adh, int32_t cha, uint32_t *data)
{
    fake_log("ad_digital_in(%d, 0x%08x)", adh, (unsigned)cha);
    *data = (uint32_t)fake_getf(0, "din 0x%08x", (unsigned)cha);
    return fake_ad_error("ad_digital_in");
}

FAKE_EXPORT int32_t ad_digital_out(int32_t adh, int32_t cha, uint32_t data)
{
    fake_log("ad_digital_out(%d, 0x%08x, 0x%x)", adh, (unsigned)cha, data);
    return fake_ad_error("ad_digital_out");
}

FAKE_EXPORT int32_t ad_set_line_direction(int32_t adh, int32_t cha, uint32_t mask)
{
    fake_log("ad_set_line_direction(%d, 0x%08x, 0x%x)", adh, (unsigned)cha, mask);
    return fake_ad_error("ad_set_line_direction");
}

FAKE_EXPORT int32_t ad_get_digital_line(int32_t adh, int32_t cha, int32_t line, uint32_t *data)
{
    fake_log("ad_get_digital_line(%d, 0x%08x, %d)", adh, (unsigned)cha, line);
    *data = (uint32_t)fake_getf(0, "line 0x%08x %d", (unsigned)cha, line);
    return fake_ad_error("ad_get_digital_line");
}

FAKE_EXPORT int32_t ad_set_digital_line(int32_t adh, int32_t cha, int32_t line, uint32_t data)
{
    fake_log("ad_set_digital_line(%d, 0x%08x, %d, %u)", adh, (unsigned)cha, line, data);
    return fake_ad_error("ad_set_digital_line");
}
