#pragma once
#include "platform/MakerLibrary.h"

// The LabJack U12 library (ljackuw.dll; on Linux the maker's libljacklm.so
// of the same C functions). Its integers are C `long`s, 64 bits wide on
// Linux, and are bound as such. Both calls answer an error code.
struct DLL_LabJack_U12 {
    MakerLibrary Library{"ljackuw.dll", {QStringLiteral("libljacklm.so")}};
    // Samples four channels: `channels` and `gains` hold four entries each
    // (channels 8 .. 11 are the differential pairs 0-1 .. 6-7), `voltages`
    // receives four.
    MakerFn<long(long *idnum, long demo, long *stateIO, long updateIO, long ledOn, long numChannels, long *channels,
                 long *gains, long disableCal, long *overVoltage, float *voltages)>
        AISample{Library, "AISample"};
    // Writes both analogue outputs and the digital lines with their
    // direction masks (a set bit is an output), reads the lines back and
    // the counter.
    MakerFn<long(long *idnum, long demo, long trisD, long trisIO, long *stateD, long *stateIO, long updateDigital,
                 long resetCounter, unsigned long *count, float analogOut0, float analogOut1)>
        AOUpdate{Library, "AOUpdate"};
};

DLL_LabJack_U12 &LabJackU12Library();
