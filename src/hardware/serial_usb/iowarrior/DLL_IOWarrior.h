#pragma once
#include "platform/MakerLibrary.h"
#include <cstdint>

// Code Mercenaries' IO-Warrior library (iowkit.dll; on Linux the maker's
// library of the same functions). Loading it opens the library's session
// (IowKitOpenDevice), unloading at program exit closes it again.
struct DLL_IOWarrior {
    using Handle = void *;
    static constexpr uint32_t kIOWarrior40 = 0x1500;
    static constexpr uint32_t kIOWarrior24 = 0x1501;

    DLL_IOWarrior();

    MakerLibrary Library{"iowkit.dll", {QStringLiteral("libiowkit.so"), 3, true}};
    MakerFn<Handle()> IowKitOpenDevice{Library, "IowKitOpenDevice"};
    MakerFn<uint32_t()> IowKitGetNumDevs{Library, "IowKitGetNumDevs"};
    MakerFn<void(Handle)> IowKitCloseDevice{Library, "IowKitCloseDevice"};
    // The handle of the n-th device (1-based); none for a device not there.
    MakerFn<Handle(uint32_t number)> IowKitGetDeviceHandle{Library, "IowKitGetDeviceHandle"};
    MakerFn<uint32_t(Handle)> IowKitGetProductId{Library, "IowKitGetProductId"};
    // The bytes written; fewer than asked when the device failed.
    MakerFn<uint32_t(Handle, uint32_t pipe, const char *report, uint32_t size)> IowKitWrite{Library, "IowKitWrite"};
    // The value lands in the low 32 bits; it has room for a 64-bit long, as
    // a Linux build of the library may write one.
    MakerFn<int32_t(Handle, uint64_t *value)> IowKitReadImmediate{Library, "IowKitReadImmediate"};

    // The session handle of IowKitOpenDevice.
    Handle Session = nullptr;
};

DLL_IOWarrior &IOWarrior();
