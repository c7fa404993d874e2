#pragma once
#include "platform/MakerLibrary.h"
#include <cstdint>

// The libraries of the HYGROSENS USB cards (EZ-USB chips), each taken from
// the program folder only. A card is told by its product code: the number
// set on it plus the offset of its type.
// What every card library offers: finding, opening and closing a card by
// its device index, and its error state.
struct DLL_HygroSens_USB_Card {
    DLL_HygroSens_USB_Card(const char *windowsName, const MakerLibraryOptions &options) : Library(windowsName, options)
    {
    }
    MakerLibrary Library;
    // The product code of the device at an index.
    MakerFn<int32_t(int32_t index, const char *name, int32_t, int32_t)> OpenDevice{Library, "OpenDevice"};
    MakerFn<int32_t(int32_t index)> CloseDevice{Library, "CloseDevice"};
    MakerFn<int32_t(int32_t index, int32_t on)> SetDeviceEnabled{Library, "SetDeviceEnabled"};
    MakerFn<int32_t(int32_t index)> SetDeviceDisabled{Library, "SetDeviceDisabled"};
    // 0 while the device answers.
    MakerFn<int32_t(int32_t index)> GetDeviceError{Library, "GetDeviceError"};
};

using BlockFn = MakerFn<int32_t(int32_t index, int32_t address, uint8_t *buffer, int32_t count)>;

struct DLL_HygroSens_USB_8841 : DLL_HygroSens_USB_Card {
    static constexpr int kCodeOffset = 1024;
    DLL_HygroSens_USB_8841() : DLL_HygroSens_USB_Card("USB8IOADD.DLL", {QStringLiteral("libusb8ioadd.so"), 0, true, true})
    {
    }
    // Writes the outputs, answers the inputs (low byte).
    MakerFn<int32_t(int32_t index, int32_t outputs)> PB_ReadByte{Library, "PB_ReadByte"};
    BlockFn I2C_ReadBlock{Library, "I2C_ReadBlock"};
    BlockFn I2C_WriteBlock{Library, "I2C_WriteBlock"};
};

struct DLL_HygroSens_USB_32In_32Out : DLL_HygroSens_USB_Card {
    static constexpr int kCodeOffset = 512;
    DLL_HygroSens_USB_32In_32Out() : DLL_HygroSens_USB_Card("USB32IO.DLL", {QStringLiteral("libusb32io.so"), 4, true, true})
    {
    }
    BlockFn PB_WriteBlockInc{Library, "PB_WriteBlockInc"};
    BlockFn PB_ReadBlockInc{Library, "PB_ReadBlockInc"};
};

struct DLL_HygroSens_USB_Relaiskarte : DLL_HygroSens_USB_Card {
    static constexpr int kCodeOffset = 256;
    DLL_HygroSens_USB_Relaiskarte() : DLL_HygroSens_USB_Card("USB8IO.DLL", {QStringLiteral("libusb8io.so"), 5, true, true})
    {
    }
    MakerFn<int32_t(int32_t index, int32_t outputs)> PB_ReadByte{Library, "PB_ReadByte"};
};

namespace HygroSensUsb {

constexpr int kNotFound = 255;
constexpr int kMaxIndex = 32;

// The device index of the card with this number: the index whose product
// code is number + the type's offset among those that answer; kNotFound
// when there is none (or the library is not loaded).
template <class Binding>
int FindCard(Binding &lib, int cardNumber)
{
    if (!lib.Library.Loaded())
        return kNotFound;
    for (int i = 0; i < kMaxIndex; ++i) {
        const int32_t code = lib.OpenDevice(i, "EZUSB", 0, 0);
        if (lib.GetDeviceError(i) != 0)
            continue;
        lib.CloseDevice(i);
        if (code == cardNumber + Binding::kCodeOffset)
            return i;
    }
    return kNotFound;
}

} // namespace HygroSensUsb

DLL_HygroSens_USB_8841 &HygroSens8841();
DLL_HygroSens_USB_32In_32Out &HygroSens32();
DLL_HygroSens_USB_Relaiskarte &HygroSensRel();
