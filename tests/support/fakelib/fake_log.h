/* The call log of a fake maker's library: every exported function of the
 * fake appends one line "name(arg, arg, ...)" and the time the test's clock
 * shows; tests read the log through the FakeLog_ entries and script the
 * values the fake hands back with FakeSet. Each fake library includes this
 * header once, so every library keeps a log of its own. */
#ifndef ZEN_FAKE_LOG_H
#define ZEN_FAKE_LOG_H

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#define FAKE_EXPORT __attribute__((visibility("default")))

enum { FAKE_LOG_SIZE = 1 << 20, FAKE_MAX_LINES = 1 << 15, FAKE_MAX_VALUES = 256 };

static char fake_log_text[FAKE_LOG_SIZE];
static size_t fake_log_used;
static long long fake_log_times[FAKE_MAX_LINES];
static int fake_log_lines;
static long long (*fake_log_clock)(void);

static struct {
    char key[64];
    double value;
} fake_values[FAKE_MAX_VALUES];
static int fake_value_count;

/* A fake that keeps a state of its own (the devices it has open) clears it
 * here when a test resets the scripted values. */
static void (*fake_reset_hook)(void) __attribute__((unused));

static void fake_log(const char *format, ...) __attribute__((format(printf, 1, 2), unused));
static void fake_log(const char *format, ...)
{
    va_list args;
    if (fake_log_lines >= FAKE_MAX_LINES || fake_log_used + 512 >= FAKE_LOG_SIZE)
        return;
    va_start(args, format);
    int n = vsnprintf(fake_log_text + fake_log_used, 500, format, args);
    va_end(args);
    if (n < 0)
        n = 0;
    if (n > 499)
        n = 499;
    fake_log_used += (size_t)n;
    fake_log_text[fake_log_used++] = '\n';
    fake_log_text[fake_log_used] = 0;
    fake_log_times[fake_log_lines++] = fake_log_clock ? fake_log_clock() : 0;
}

/* The scripted value of a key ("eGet 30 3" or a plain name), else def. */
__attribute__((unused)) static double fake_get(const char *key, double def)
{
    for (int i = 0; i < fake_value_count; ++i)
        if (strcmp(fake_values[i].key, key) == 0)
            return fake_values[i].value;
    return def;
}

static double fake_getf(double def, const char *format, ...) __attribute__((format(printf, 2, 3), unused));
static double fake_getf(double def, const char *format, ...)
{
    char key[64];
    va_list args;
    va_start(args, format);
    vsnprintf(key, sizeof key, format, args);
    va_end(args);
    return fake_get(key, def);
}

FAKE_EXPORT const char *FakeLog_Text(void) { return fake_log_text; }
FAKE_EXPORT int FakeLog_Lines(void) { return fake_log_lines; }
FAKE_EXPORT long long FakeLog_Time(int line) { return line >= 0 && line < fake_log_lines ? fake_log_times[line] : -1; }
FAKE_EXPORT void FakeLog_Clear(void)
{
    fake_log_used = 0;
    fake_log_lines = 0;
    fake_log_text[0] = 0;
}
FAKE_EXPORT void FakeLog_SetClock(long long (*now)(void)) { fake_log_clock = now; }
FAKE_EXPORT void FakeSet(const char *key, double value)
{
    for (int i = 0; i < fake_value_count; ++i)
        if (strcmp(fake_values[i].key, key) == 0) {
            fake_values[i].value = value;
            return;
        }
    if (fake_value_count < FAKE_MAX_VALUES) {
        snprintf(fake_values[fake_value_count].key, sizeof fake_values[0].key, "%s", key);
        fake_values[fake_value_count++].value = value;
    }
}
FAKE_EXPORT void FakeSet_Reset(void)
{
    fake_value_count = 0;
    if (fake_reset_hook)
        fake_reset_hook();
}

#endif
