// The hidapi backend on this machine: it lists the HID interfaces present
// and opens one of them. Without a HID device it may open (build machines
// have none) the test is skipped and says why.
#include "platform/HidDevices.h"
#include <gtest/gtest.h>

TEST(HidDevices, TheInterfacesPresentAreListedAndOpened)
{
    HidBackend &backend = HidBackend::Current();
    if (!backend.Available())
        GTEST_SKIP() << "hidapi cannot reach HID devices on this machine";
    EXPECT_EQ(backend.Open(QByteArray()), nullptr);
    EXPECT_EQ(backend.Open("/nonexistent/hidraw"), nullptr);
    std::vector<HidDeviceInfo> all;
    for (const HidDeviceInfo &d : backend.List(0))
        if (!d.Path.isEmpty())
            all.push_back(d);
    if (all.empty())
        GTEST_SKIP() << "no HID device is connected to this machine";
    for (const HidDeviceInfo &d : all) {
        std::unique_ptr<HidDevice> device = backend.Open(d.Path);
        if (!device)
            continue;
        char report[64];
        EXPECT_GE(device->ReadNow(report, int(sizeof report)), 0);
        return;
    }
    GTEST_SKIP() << "no HID device present may be opened (hidraw permissions?)";
}
