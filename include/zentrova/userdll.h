/*
 * Zentrova user libraries: a shared object (.so) that gives a circuit
 * component its pins and its computation.
 *
 * The component loads the library by its absolute path (and only in a
 * project the user trusts), then looks up each of the functions below by its
 * plain name and, when that is missing, by the name with a leading
 * underscore ("_Calculate"). Every function is optional; a missing one is
 * simply not called. All use the plain C calling convention.
 *
 * Two families exist. The extended family works on arrays of long double
 * (80-bit extended on x86-64), the "C" family on arrays of double. A library
 * may export either or both; with both, the extended function runs first.
 *
 * Arrays: ZEN_USERDLL_ARRAY_SIZE (101) entries each.
 *   inputs   input channel i is the component's input pin i; an unconnected
 *            input reads 5 (0 when inverted).
 *   outputs  output channel i drives the component's output pin
 *            (outputs - 1 - i): the outputs are reversed. Entries you do not
 *            write keep their last value.
 *   user     values saved with the project. Entry ZEN_USERDLL_DESIGNATOR
 *            (100) holds the component's designator number at every call.
 *
 * Pin counts: NumInputs and NumOutputs return 0 to 255; counts above 101 are
 * cut to 101. Pin names: at most 10 characters are used; a name that begins
 * with "$" makes a text pin. InputName/OutputName fill a 256-byte buffer
 * whose first byte is the length (a "short string"); GetInputName and
 * GetOutputName fill a 256-byte buffer with a zero-terminated text (byte 255
 * is always treated as the end). With both, the Get... name wins.
 *
 * Calls: NumInputs, NumOutputs and the names when the library is bound;
 * SimStart/CSimStart when a simulation starts, Calculate/CCalculate in every
 * step, SimStop/CSimStop when it stops; Configure/CConfigure from the
 * component's dialog ("Configure..." button) with the user array.
 */
#ifndef ZENTROVA_USERDLL_H
#define ZENTROVA_USERDLL_H

#include <stdint.h>

#define ZEN_USERDLL_ARRAY_SIZE 101
#define ZEN_USERDLL_NAME_SIZE 256
#define ZEN_USERDLL_DESIGNATOR 100

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char (*ZenUserDllCountFn)(void);
typedef void (*ZenUserDllShortNameFn)(int32_t channel, unsigned char *buffer);
typedef void (*ZenUserDllTextNameFn)(int32_t channel, char *buffer);
typedef void (*ZenUserDllStepFn)(long double *inputs, long double *outputs, long double *user);
typedef void (*ZenUserDllCStepFn)(double *inputs, double *outputs, double *user);
typedef void (*ZenUserDllConfigureFn)(long double *user);
typedef void (*ZenUserDllCConfigureFn)(double *user);

#ifndef ZEN_USERDLL_NO_PROTOTYPES
#define ZEN_USERDLL_EXPORT __attribute__((visibility("default")))
ZEN_USERDLL_EXPORT unsigned char NumInputs(void);
ZEN_USERDLL_EXPORT unsigned char NumOutputs(void);
ZEN_USERDLL_EXPORT void InputName(int32_t channel, unsigned char *buffer);
ZEN_USERDLL_EXPORT void OutputName(int32_t channel, unsigned char *buffer);
ZEN_USERDLL_EXPORT void GetInputName(int32_t channel, char *buffer);
ZEN_USERDLL_EXPORT void GetOutputName(int32_t channel, char *buffer);
ZEN_USERDLL_EXPORT void SimStart(long double *inputs, long double *outputs, long double *user);
ZEN_USERDLL_EXPORT void SimStop(long double *inputs, long double *outputs, long double *user);
ZEN_USERDLL_EXPORT void Calculate(long double *inputs, long double *outputs, long double *user);
ZEN_USERDLL_EXPORT void CSimStart(double *inputs, double *outputs, double *user);
ZEN_USERDLL_EXPORT void CSimStop(double *inputs, double *outputs, double *user);
ZEN_USERDLL_EXPORT void CCalculate(double *inputs, double *outputs, double *user);
ZEN_USERDLL_EXPORT void Configure(long double *user);
ZEN_USERDLL_EXPORT void CConfigure(double *user);
#endif

#ifdef __cplusplus
}
#endif

#endif
