/* A user library of the extended family for the tests: three inputs, three
 * outputs, short-string names (one of them too long), and a step whose
 * results tell the test what arrived. */
#include <zentrova/userdll.h>
#include <string.h>

unsigned char NumInputs(void) { return 3; }
unsigned char NumOutputs(void) { return 3; }

static void ShortName(unsigned char *buffer, const char *text)
{
    size_t n = strlen(text);
    buffer[0] = (unsigned char)n;
    memcpy(buffer + 1, text, n);
}

void InputName(int32_t channel, unsigned char *buffer)
{
    static const char *const names[] = {"A", "B", "$TXT"};
    ShortName(buffer, names[channel]);
}

void OutputName(int32_t channel, unsigned char *buffer)
{
    static const char *const names[] = {"SUM", "TWICE", "Designator12"};
    ShortName(buffer, names[channel]);
}

void SimStart(long double *inputs, long double *outputs, long double *user)
{
    (void)inputs;
    (void)outputs;
    user[2] += 1; /* starts */
}

void SimStop(long double *inputs, long double *outputs, long double *user)
{
    (void)inputs;
    (void)outputs;
    user[3] += 1; /* stops */
}

void Calculate(long double *inputs, long double *outputs, long double *user)
{
    outputs[0] = inputs[0] + inputs[1];
    outputs[1] = inputs[2] * 2;
    outputs[2] = user[ZEN_USERDLL_DESIGNATOR];
    user[1] += 1; /* steps */
    user[ZEN_USERDLL_DESIGNATOR] = -1; /* the component puts the designator back */
}

void Configure(long double *user) { user[0] = 42; }
