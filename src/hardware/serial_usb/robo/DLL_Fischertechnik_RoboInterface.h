#pragma once
#include "platform/MakerLibrary.h"
#include <cstdint>

// fischertechnik's library of the ROBO Interface (FTLib.dll). Two entries
// are known under older names too. The transfer area it returns is the
// block of memory the library exchanges with the interface in the
// background.
struct DLL_Fischertechnik_RoboInterface {
    using Handle = void *;

    MakerLibrary Library{"FTLib.dll", {QStringLiteral("libftlib.so"), 0, true}};
    MakerFn<uint32_t()> InitFtLib{Library, "InitFtLib"};
    MakerFn<uint32_t()> CloseFtLib{Library, "CloseFtLib"};
    MakerFn<uint32_t()> InitFtUsbDeviceList{Library, "InitFtUsbDeviceList"};
    MakerFn<uint32_t()> GetAnzFtUsbDevice{Library, "GetAnzFtUsbDevice", "GetNumFtUsbDevice"};
    MakerFn<Handle(uint8_t index)> GetFtUsbDeviceHandle{Library, "GetFtUsbDeviceHandle"};
    // 0 when the interface opened.
    MakerFn<uint32_t(Handle)> OpenFtUsbDevice{Library, "OpenFtUsbDevice"};
    MakerFn<uint32_t(Handle)> CloseFtDevice{Library, "CloseFtDevice"};
    MakerFn<uint32_t(Handle, void *notify)> StartFtTransferArea{Library, "StartFtTransferArea"};
    MakerFn<uint32_t(Handle)> StopFtTransferArea{Library, "StopFtTransferArea"};
    MakerFn<uint8_t *(Handle)> GetFtTransferAreaAddress{Library, "GetFtTransferAreaAddress"};
    MakerFn<uint32_t(Handle, uint32_t mode, uint32_t tolerance1, uint32_t tolerance2, uint32_t level1, uint32_t level2,
                     uint32_t repeat1, uint32_t repeat2)>
        SetDistanceSensorMode{Library, "SetDistanceSensorMode", "SetFtDistanceSensorMode"};
    MakerFn<const char *(Handle)> GetFtShortNameStrg{Library, "GetFtShortNameStrg"};
    MakerFn<const char *(Handle)> GetFtLongNameStrg{Library, "GetFtLongNameStrg"};
};

DLL_Fischertechnik_RoboInterface &FtLib();
