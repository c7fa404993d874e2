/*
 * Finds the chips' port interfaces among the hidapi devices, opens one by its 1-based number, and
 * moves port bytes in and out as reports. Read empties the queue of waiting input reports and
 * keeps the newest one's bytes in m_pins. The pins therefore keep their last value between reads
 * when the chip sent nothing new.
 */
#include "hardware/serial_usb/iowarrior/WarriorHid.h"
#include "hardware/serial_usb/iowarrior/DLL_IOWarrior.h"
#include <algorithm>

namespace {

// Reports taken in one read at most: a chip that keeps sending cannot hold
// the step.
constexpr int kReportsPerRead = 64;

} // namespace

std::vector<HidDeviceInfo> WarriorHid::Chips()
{
    std::vector<HidDeviceInfo> chips = HidBackend::Current().Enumerate();
    std::erase_if(chips, [](const HidDeviceInfo &d) {
        const bool warrior = d.VendorId == kVendor
                             && (d.ProductId == DLL_IOWarrior::kIOWarrior40 || d.ProductId == DLL_IOWarrior::kIOWarrior24);
        // Only interfaces numbered 0 or lower are kept, so each chip appears once.
        return !warrior || d.Interface > 0;
    });
    return chips;
}

bool WarriorHid::Open(int number)
{
    // Closing first means a failed open leaves the object closed, with product ID and pins at 0.
    Close();
    if (number < 1)
        return false;
    const std::vector<HidDeviceInfo> chips = Chips();
    if (size_t(number) > chips.size())
        return false;
    const HidDeviceInfo &chip = chips[size_t(number) - 1];
    m_device = HidBackend::Current().Open(chip.Path);
    m_productId = m_device ? chip.ProductId : 0;
    return IsOpen();
}

void WarriorHid::Close()
{
    m_device.reset();
    m_productId = 0;
    m_pins = 0;
}

bool WarriorHid::Write(const QByteArray &report) { return m_device && m_device->WriteOutputReport(report) == report.size(); }

bool WarriorHid::Read(uint32_t &pins)
{
    if (!m_device)
        return false;
    char report[8];
    for (int i = 0; i < kReportsPerRead; ++i) {
        // With a timeout of 0 the read does not wait: 0 means no report is queued.
        const int n = m_device->ReadInputReport(report, int(sizeof report), 0);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        uint32_t value = 0;
        // At most four bytes are used, and a shorter report leaves the higher bytes 0. For
        // example, the bytes 0x12 0x34 give 0x3412.
        for (int d = 0; d < std::min(n, 4); ++d)
            value |= uint32_t(uint8_t(report[d])) << (8 * d);
        m_pins = value;
    }
    pins = m_pins;
    return true;
}
