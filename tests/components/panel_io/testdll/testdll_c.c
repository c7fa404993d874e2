/* A user library of the double ("C") family for the tests, exported with
 * leading underscores: too many inputs (cut to 101), two outputs,
 * zero-terminated names (one without its end inside the buffer). */
#include <zentrova/userdll.h>
#include <string.h>

ZEN_USERDLL_EXPORT unsigned char _NumInputs(void) { return 200; }
ZEN_USERDLL_EXPORT unsigned char _NumOutputs(void) { return 2; }

ZEN_USERDLL_EXPORT void _GetInputName(int32_t channel, char *buffer)
{
    if (channel == 0)
        strcpy(buffer, "IN0");
    else
        memset(buffer, 'x', ZEN_USERDLL_NAME_SIZE); /* no end: byte 255 ends it */
}

ZEN_USERDLL_EXPORT void _GetOutputName(int32_t channel, char *buffer)
{
    strcpy(buffer, channel == 0 ? "ECHO" : "DESIG");
}

ZEN_USERDLL_EXPORT void _CSimStart(double *inputs, double *outputs, double *user)
{
    (void)inputs;
    outputs[0] = -7;
    user[2] += 1;
}

ZEN_USERDLL_EXPORT void _CCalculate(double *inputs, double *outputs, double *user)
{
    outputs[0] = inputs[0];
    outputs[1] = user[ZEN_USERDLL_DESIGNATOR];
    user[5] = inputs[100];
    user[1] += 1;
}

ZEN_USERDLL_EXPORT void _CSimStop(double *inputs, double *outputs, double *user)
{
    (void)inputs;
    (void)outputs;
    user[3] += 1;
}

ZEN_USERDLL_EXPORT void _CConfigure(double *user) { user[0] = 7; }
