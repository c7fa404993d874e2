#pragma once
#include "platform/HidDevices.h"
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

// The IO-Warrior 24 and 40 on hidapi, for a system without the maker's
// library. The first interface of a chip carries its ports: an output
// report is report ID 0 and the port bytes; the chip sends the port bytes
// as an input report whenever a pin changes.
class WarriorHid {
public:
    static constexpr uint16_t kVendor = 0x07C0;

    // The port interfaces of the chips present, in the system's order.
    static std::vector<HidDeviceInfo> Chips();

    // Opens the n-th chip (1-based); false when it is not there.
    bool Open(int number);
    void Close();
    bool IsOpen() const { return m_device != nullptr; }
    uint16_t ProductId() const { return m_productId; }

    // False when the chip went away.
    bool Write(const QByteArray &report);
    // The pins as the newest input report gave them (byte d = port d; 0
    // until the first report); false when the chip went away.
    bool Read(uint32_t &pins);

private:
    std::unique_ptr<HidDevice> m_device;
    uint16_t m_productId = 0;
    uint32_t m_pins = 0;
};
