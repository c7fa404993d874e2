#pragma once
#include "platform/MakerLibrary.h"
#include <array>
#include <cstdint>

// The WASCO library (Wasco.dll), unloaded when the program ends. The four
// analogue entries are looked up but never called.
struct DLL_wasco {
    static constexpr int kBoardInfoSize = 336;
    static constexpr int kMaxBoards = 32;

    MakerLibrary Library{"Wasco.dll", {QString(), 1, false}};
    MakerFn<int32_t(int32_t board, uint8_t *info)> wasco_getBoardInfo{Library, "wasco_getBoardInfo"};
    MakerFn<int32_t(uint16_t *handle, uint8_t *info)> wasco_openBoard{Library, "wasco_openBoard"};
    MakerFn<void()> wasco_readAnalogInp{Library, "wasco_readAnalogInp"};
    MakerFn<void()> wasco_setChannelProperties{Library, "wasco_setChannelProperties"};
    MakerFn<void()> wasco_writeAnalogOut{Library, "wasco_writeAnalogOut"};
    MakerFn<void()> wasco_writeAnalogOutEx{Library, "wasco_writeAnalogOutEx"};
    MakerFn<uint8_t(uint16_t handle, int32_t offset)> wasco_inportB{Library, "wasco_inportB"};
    MakerFn<uint16_t(uint16_t handle, int32_t offset)> wasco_inportW{Library, "wasco_inportW"};
    MakerFn<uint32_t(uint16_t handle, int32_t offset)> wasco_inportD{Library, "wasco_inportD"};
    MakerFn<void(uint16_t handle, int32_t offset, uint8_t value)> wasco_outportB{Library, "wasco_outportB"};
    MakerFn<void(uint16_t handle, int32_t offset, uint16_t value)> wasco_outportW{Library, "wasco_outportW"};
    MakerFn<void(uint16_t handle, int32_t offset, uint32_t value)> wasco_outportD{Library, "wasco_outportD"};

    // The handle of each board opened (0: not opened), by board number.
    std::array<uint16_t, kMaxBoards> Handles{};
    uint16_t HandleOf(int board) const { return board >= 0 && board < kMaxBoards ? Handles[size_t(board)] : 0; }

    // The name at the start of a board's information record; empty when
    // the board does not exist. The name is read within the record.
    QString BoardName(int board);
};

DLL_wasco &Wasco();
