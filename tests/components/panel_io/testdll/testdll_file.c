/* A user library of the extended family for the tests: one input, one
 * output that follows it, and a simulation start that appends a line to the
 * file the environment variable ZEN_TESTDLL_START_FILE names (nothing when
 * it is not set). */
#include <zentrova/userdll.h>
#include <stdio.h>
#include <stdlib.h>

unsigned char NumInputs(void) { return 1; }
unsigned char NumOutputs(void) { return 1; }

void SimStart(long double *inputs, long double *outputs, long double *user)
{
    (void)inputs;
    (void)outputs;
    (void)user;
    const char *name = getenv("ZEN_TESTDLL_START_FILE");
    if (!name)
        return;
    FILE *file = fopen(name, "a");
    if (!file)
        return;
    fputs("started\n", file);
    fclose(file);
}

void Calculate(long double *inputs, long double *outputs, long double *user)
{
    (void)user;
    outputs[0] = inputs[0];
}
