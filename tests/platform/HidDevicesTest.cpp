// The HID layer over hidapi on this machine: the list is sorted and never
// blocks, a missing path opens nothing and says why, and a present device
// is read with a time-out. Machines without HID devices skip the last part.
#include "platform/HidDevices.h"
#include <gtest/gtest.h>

TEST(HidDevices, ListOpenAndReadWithATimeOut)
{
    HidBackend &hid = HidBackend::Current();
    const std::vector<HidDeviceInfo> devices = hid.Enumerate();
    for (size_t i = 1; i < devices.size(); ++i)
        EXPECT_LE(devices[i - 1].Path, devices[i].Path);
    QString error;
    EXPECT_EQ(hid.Open(QStringLiteral("/dev/no-such-hidraw"), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());

    std::unique_ptr<HidDevice> device;
    for (const HidDeviceInfo &d : devices)
        if ((device = hid.Open(d.Path)))
            break;
    if (!device)
        GTEST_SKIP() << "no HID device that this user may open on this machine";
    // A device that sends nothing makes the read return 0 after its time.
    char report[64];
    EXPECT_GE(device->ReadInputReport(report, int(sizeof report), 20), 0);
}
