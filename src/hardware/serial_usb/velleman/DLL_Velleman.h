#pragma once
#include "platform/MakerLibrary.h"
#include <cstdint>

// The K8055 USB board's library (K8055D.dll). Neither Velleman library is
// unloaded before the program ends; both travel with built programs.
struct DLL_Velleman_K8055d {
    MakerLibrary Library{"K8055D.dll", {QStringLiteral("libk8055.so"), 0, true}};
    // The card address read back from the board; negative: no board there.
    MakerFn<int32_t(int32_t address)> OpenDevice{Library, "OpenDevice"};
    MakerFn<void()> CloseDevice{Library, "CloseDevice"};
    // The readings land in the low bits; each has room for a 64-bit long,
    // as a Linux build of the library may write one.
    MakerFn<void(int64_t *data1, int64_t *data2)> ReadAllAnalog{Library, "ReadAllAnalog"};
    // Inputs 1 .. 5 in bits 0 .. 4; negative when the board does not answer.
    MakerFn<int32_t()> ReadAllDigital{Library, "ReadAllDigital"};
    MakerFn<void(int32_t data1, int32_t data2)> OutputAllAnalog{Library, "OutputAllAnalog"};
    MakerFn<void(int32_t data)> WriteAllDigital{Library, "WriteAllDigital"};
    // The count; negative when the board does not answer.
    MakerFn<int32_t(int32_t counter)> ReadCounter{Library, "ReadCounter"};
    MakerFn<void(int32_t counter)> ResetCounter{Library, "ResetCounter"};
    MakerFn<void(int32_t counter, int32_t ms)> SetCounterDebounceTime{Library, "SetCounterDebounceTime"};
};

// The K8000 I2C card's library (K8D.dll) on a parallel port.
struct DLL_Velleman_K8D {
    MakerLibrary Library{"K8D.dll", {QStringLiteral("libk8d.so"), 0, true}};
    MakerFn<int32_t(int32_t channel)> ReadADchannel{Library, "ReadADchannel"};
    MakerFn<void(int32_t channel, int32_t data)> OutputDACchannel{Library, "OutputDACchannel"};
    MakerFn<void(int32_t channel, int32_t data)> OutputDAchannel{Library, "OutputDAchannel"};
    MakerFn<int32_t(int32_t chip)> ReadIOchip{Library, "ReadIOchip"};
    MakerFn<void(int32_t chip, int32_t data)> IOoutput{Library, "IOoutput"};
    MakerFn<void()> ConfigAllIOasOutput{Library, "ConfigAllIOasOutput"};
    MakerFn<void()> Start_K8000{Library, "Start_K8000"};
    MakerFn<void()> Stop_K8000{Library, "Stop_K8000"};
    MakerFn<void(int32_t port)> SelectI2CprinterPort{Library, "SelectI2CprinterPort"};
    MakerFn<void(int32_t channel)> ClearIOchannel{Library, "ClearIOchannel"};
    MakerFn<void(int32_t channel)> SetIOchannel{Library, "SetIOchannel"};
};

DLL_Velleman_K8055d &K8055D();
DLL_Velleman_K8D &K8D();
