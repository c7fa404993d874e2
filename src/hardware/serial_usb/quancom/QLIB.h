#pragma once
#include "platform/MakerLibrary.h"
#include <cstdint>

// Quancom's library (QLIB32.dll) for the USBREL8 relay boxes.
struct QLIB {
    static constexpr int32_t kUSBREL8 = 0x40;
    static constexpr int32_t kUSBREL8LC = 0x43;

    MakerLibrary Library{"QLIB32.dll", {QStringLiteral("libqlib32.so")}};
    // The card's handle; 0 when the card does not open.
    MakerFn<uint32_t(int32_t cardType, int32_t cardNumber)> QAPIExtOpenCard{Library, "QAPIExtOpenCard"};
    MakerFn<void(uint32_t handle)> QAPIExtCloseCard{Library, "QAPIExtCloseCard"};
    MakerFn<void(uint32_t handle, int32_t channel, uint32_t value, int32_t mode)> QAPIExtWriteDO8{Library,
                                                                                                   "QAPIExtWriteDO8"};
};

QLIB &Qlib();
