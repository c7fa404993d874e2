// The libftdi1 backend on this machine: it lists the FTDI chips present
// and opens one by its place and by its serial number. Without a chip
// (build machines have none) the test is skipped and says why.
#include "platform/FtdiDevices.h"
#include <gtest/gtest.h>

TEST(FtdiDevices, TheChipsPresentAreListedAndOpened)
{
    FtdiBackend &backend = FtdiBackend::Current();
    if (!backend.Available())
        GTEST_SKIP() << "libusb cannot reach USB on this machine";
    const std::vector<FtdiDeviceInfo> list = backend.List();
    if (list.empty())
        GTEST_SKIP() << "no FTDI chip is connected to this machine";
    std::unique_ptr<FtdiDevice> first = backend.OpenByIndex(0);
    ASSERT_NE(first, nullptr) << "no access to the chip (udev rules?)";
    EXPECT_TRUE(first->SetBaudRate(9600));
    EXPECT_TRUE(first->SetLine(8, 1, FtdiDevice::Parity::Even));
    EXPECT_GE(first->QueueStatus(), 0);
    first.reset();
    if (!list[0].SerialNumber.isEmpty()) {
        EXPECT_NE(backend.OpenBySerial(list[0].SerialNumber), nullptr);
    }
    EXPECT_EQ(backend.OpenByIndex(int(list.size())), nullptr);
}
