#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The controller of direct port access. Devices grant their address ranges
// in an I/O permission map (one bit per port, a clear bit allows access) and
// activate it for the process at simulation start. On this system nothing
// is installed: the map is kept here and activation asks the kernel for the
// allowed ranges through the port-access layer. The result codes are those
// the drivers know: 0 success, 9997 the device is not open.
class TNT40 {
public:
    static constexpr int kDeviceNotOpen = 9997;
    static constexpr int kNoServiceManager = 9998;
    static constexpr int kMapBytes = 8192;
    static constexpr uint32_t kWriteMapByte = 0x911;
    static constexpr uint32_t kReadMapByte = 0x912;
    static constexpr uint32_t kActivateMap = 0x920;

    TNT40();

    // Service management: there is no service to install, so these succeed
    // and change nothing.
    int OpenSCManager() { return 0; }
    int CloseSCManager() { return 0; }
    int InstallDriver() { return 0; }
    int StartDriver() { return 0; }
    int StopDriver() { return 0; }
    int RemoveDriver() { return 0; }

    int OpenDevice();
    int CloseDevice();
    bool DeviceOpen() const { return m_open; }

    // The control requests of the map: write byte, read byte, activate.
    int IoControl(uint32_t function, uint32_t *reply = nullptr);
    int IoControlByte(uint32_t function, uint32_t byteIndex, uint8_t &value);
    int SetIOPMByte(uint32_t byteIndex, uint8_t value) { return IoControlByte(kWriteMapByte, byteIndex, value); }
    int GetIOPMByte(uint32_t byteIndex, uint8_t &value) { return IoControlByte(kReadMapByte, byteIndex, value); }
    int ActivateIOPM() { return IoControl(kActivateMap); }

    // Grants (allow) or withdraws first .. last; each map byte touched is read
    // once and written once, the bits of other ports keep their values.
    int SetPortAccess(uint16_t first, uint16_t last, bool allow);

    // Counts of map transfers, for tests of the read-once-write-once rule.
    int MapReads = 0;
    int MapWrites = 0;

    static uint32_t CtlCode(uint32_t deviceType, uint32_t function, uint32_t method, uint32_t access)
    {
        return (deviceType << 16) | (access << 14) | (function << 2) | method;
    }

private:
    bool m_open = false;
    std::array<uint8_t, kMapBytes> m_map;
};

// The one controller of the program.
TNT40 &PortAccessDriver();

// Byte and word I/O at processor ports, through the current port space.
namespace DRV_Port {
uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
uint16_t PortInW(uint16_t port);
void PortOutW(uint16_t port, uint16_t value);
} // namespace DRV_Port
