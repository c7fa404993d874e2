// The records of the USB boxes and library devices (hardware/serial_usb/),
// and the replies the ELV boxes send. The first byte chooses the device
// class (the last two: a UAD 8 and a UIO88 reply); the rest is its record
// or the reply. What was read writes a record that reads back to the same
// record.
#include "FuzzApp.h"
#include "FuzzTarget.h"
#include "hardware/serial_usb/UsbBoxDevices.h"
#include "hardware/serial_usb/elv_ftdi/ElvFrames.h"
#include <QByteArray>

void FuzzInit()
{
    fuzzapp::Start();
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const QStringList &names = UsbBoxDeviceClasses();
    const int choice = data[0] % (int(names.size()) + 2);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (choice == names.size()) {
        if (const std::optional<double> volts = ElvFrames::UAD8Volts(bytes); volts && (*volts < 0 || *volts > 9.999))
            __builtin_trap();
        return;
    }
    if (choice == names.size() + 1) {
        ElvFrames::UIO88Inputs(bytes);
        return;
    }
    fuzzapp::DeviceRecordRoundTrip(names[choice], bytes);
}
