/*
 * Binds the Meilhaus driver libraries by name: each struct pairs one MakerLibrary with a MakerFn
 * per exported function it uses, typed to that function's arguments. The digital and analog cards
 * reach their bindings through the accessors at the end, while the 8254 counter functions have
 * their own structs per card library. Value widths follow the cards: a long for the ME-1000, a
 * byte for the ME-1400, ME9x and ME-4000 ports, a word for the ME-8100 and the ME630 relays.
 */
#pragma once
#include "platform/MakerLibrary.h"
#include <cstdint>

// The Meilhaus libraries. The board number comes first in every call. Out
// arguments are 32-bit variables set to 0 before the call, so a function
// that writes only a byte or a word leaves the rest 0. The interrupt
// entries are looked up but never called.

struct me1000dll {
    // One 32-bit value per port each way, which fits the 32 bits per port of TME1000DIOPort.
    MakerLibrary Library{"ME1000.dll"};
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t *value)> me1000DIGetLong{Library, "me1000DIGetLong"};
    MakerFn<int32_t(uint32_t board, int32_t port, uint32_t value)> me1000DOSetLong{Library, "me1000DOSetLong"};
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t direction)> me1000DIOSetPortDirection{
        Library, "me1000DIOSetPortDirection"};
};

struct me1400dll {
    MakerLibrary Library{"ME1400.dll", {QString(), 9, false}};
    MakerFn<void()> me1400EnableInt{Library, "me1400EnableInt"};
    MakerFn<void()> me1400DisableInt{Library, "me1400DisableInt"};
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t direction)> me1400DIOSetPortDirection{
        Library, "me1400DIOSetPortDirection"};
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t *value)> me1400DIGetByte{Library, "me1400DIGetByte"};
    // The value goes out as a byte, one bit per line of an 8-bit ME-1400 port.
    MakerFn<int32_t(uint32_t board, int32_t port, uint8_t value)> me1400DOSetByte{Library, "me1400DOSetByte"};
};

struct me8100dll {
    MakerLibrary Library{"ME8100.dll", {QString(), 10, false}};
    MakerFn<void()> me8100EnableInt{Library, "me8100EnableInt"};
    MakerFn<void()> me8100DisableInt{Library, "me8100DisableInt"};
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t *value)> me8100DIGetWord{Library, "me8100DIGetWord"};
    // Output is a 16-bit word, the ME-8100's 16 lines per port.
    MakerFn<int32_t(uint32_t board, int32_t port, uint16_t value)> me8100DOSetWord{Library, "me8100DOSetWord"};
    // Unlike the reads and writes, the mode is set per port, not per line.
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t mode)> me8100SetSinkSourceMode{Library,
                                                                                        "me8100SetSinkSourceMode"};
    MakerFn<int32_t(uint32_t board, int32_t port)> me8100DIOSetTristateON{Library, "me8100DIOSetTristateON"};
    MakerFn<int32_t(uint32_t board, int32_t port)> me8100DIOSetTristateOFF{Library, "me8100DIOSetTristateOFF"};
};

// The counter functions of the 8254 counter, one library per counter type;
// these stay loaded until the program ends.
struct me8254dll_ME1400 {
    // ME1400.dll is named here a second time, in its own MakerLibrary and without the option set
    // given in me1400dll.
    MakerLibrary Library{"ME1400.dll"};
    MakerFn<int32_t(uint32_t board, int32_t counter, int32_t mode, int32_t value)> CntWrite{Library, "me1400CntWrite"};
    MakerFn<int32_t(uint32_t board, int32_t counter, int32_t *value)> CntRead{Library, "me1400CntRead"};
    MakerFn<int32_t(uint32_t board, int32_t counter, int32_t source)> CntInitSrc{Library, "me1400CntInitSrc"};
};
struct me8254dll_ME4000 {
    // The ME-4000 counter has no CntInitSrc, so only the ME-1400 counter binding can set a counter
    // source.
    MakerLibrary Library{"ME4000.dll"};
    MakerFn<int32_t(uint32_t board, int32_t counter, int32_t mode, int32_t value)> CntWrite{Library, "me4000CntWrite"};
    MakerFn<int32_t(uint32_t board, int32_t counter, int32_t *value)> CntRead{Library, "me4000CntRead"};
};
struct me8254dll_ME8100 {
    MakerLibrary Library{"ME8100.dll"};
    MakerFn<int32_t(uint32_t board, int32_t counter, int32_t mode, int32_t value)> CntWrite{Library, "me8100CntWrite"};
    MakerFn<int32_t(uint32_t board, int32_t counter, int32_t *value)> CntRead{Library, "me8100CntRead"};
};

struct me9xDLL {
    // One library serves the ME-94, ME-95 and ME-96: inputs come from the 94 and 96 entries,
    // outputs from the 95 and 96 entries.
    MakerLibrary Library{"ME9x_32.dll", {QString(), 8, false}};
    // Unlike the void interrupt entries of the ME-1400 and ME-8100, these take the board.
    MakerFn<int32_t(uint32_t board)> me94DisableInt{Library, "me94DisableInt"};
    MakerFn<int32_t(uint32_t board)> me96DisableInt{Library, "me96DisableInt"};
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t *value)> me94DIGetByte{Library, "me94DIGetByte"};
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t *value)> me96DIGetByte{Library, "me96DIGetByte"};
    MakerFn<int32_t(uint32_t board, int32_t port, uint8_t value)> me95DOSetByte{Library, "me95DOSetByte"};
    MakerFn<int32_t(uint32_t board, int32_t port, uint8_t value)> me96DOSetByte{Library, "me96DOSetByte"};
};

struct me630DLL {
    MakerLibrary Library{"ME630.dll", {QString(), 7, false}};
    // The ME630 entries carry a leading underscore and take no port: each call addresses one fixed
    // group of the board (TTL, opto or relays).
    MakerFn<int32_t(uint32_t board, int32_t *value)> DIGetTTLByte{Library, "_me630DIGetTTLByte"};
    MakerFn<int32_t(uint32_t board, int32_t *value)> DIGetOptoByte{Library, "_me630DIGetOptoByte"};
    // The relays are set as one 16-bit word and can be read back whole through DIGetRelayWord.
    MakerFn<int32_t(uint32_t board, uint16_t value)> DOSetRelayWord{Library, "_me630DOSetRelayWord"};
    MakerFn<int32_t(uint32_t board, int32_t *value)> DIGetRelayWord{Library, "_me630DIGetRelayWord"};
};

struct me4000dll {
    MakerLibrary Library{"ME4000.dll", {QString(), 6, false}};
    // Reads one channel as a signed 16-bit digit; me4000AIDigitToVolt turns it into volts given
    // the same range.
    MakerFn<int32_t(uint32_t board, int32_t channel, int32_t range, int32_t mode, int32_t trigger, int32_t timeout,
                    int32_t reserved, int16_t *digit)>
        me4000AISingle{Library, "me4000AISingle"};
    MakerFn<int32_t(int16_t digit, int32_t range, double *volt)> me4000AIDigitToVolt{Library, "me4000AIDigitToVolt"};
    // The volt-to-digit conversion takes no range, unlike me4000AIDigitToVolt.
    MakerFn<int32_t(double volt, int16_t *digit)> me4000AOVoltToDigit{Library, "me4000AOVoltToDigit"};
    MakerFn<int32_t(uint32_t board, int32_t channel, int32_t trigger, int32_t timeout, int32_t reserved, int16_t digit)>
        me4000AOSingle{Library, "me4000AOSingle"};
    // Sets a port's mode; reads and writes on these ports go a byte at a time.
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t mode)> me4000DIOConfig{Library, "me4000DIOConfig"};
    MakerFn<int32_t(uint32_t board, int32_t port, int32_t *value)> me4000DIOGetByte{Library, "me4000DIOGetByte"};
    MakerFn<int32_t(uint32_t board, int32_t port, uint8_t value)> me4000DIOSetByte{Library, "me4000DIOSetByte"};
};

// Only the digital and analog bindings have accessors; the counter structs have none here.
me1000dll &ME1000();
me1400dll &ME1400();
me8100dll &ME8100();
me9xDLL &ME9x();
me630DLL &ME630();
me4000dll &ME4000();
