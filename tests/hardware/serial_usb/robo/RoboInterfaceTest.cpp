// The ROBO Interface through its fake library: the start's calls, the
// transfer area read and written in each step without library calls, the
// PWM levels, an interface that does not open, the device list.
#include "hardware/serial_usb/robo/RoboInterface.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <cstring>

namespace {

using namespace boxtest;

class RoboInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The area is the fake library's exported array, shared by all tests, so SetUp clears it
        // before each test.
        area = static_cast<uint8_t *>(fake.Symbol("FakeArea"));
        ASSERT_NE(area, nullptr);
        std::memset(area, 0, TRoboInterface::kAreaSize);
    }

    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary fake{FakePath(QStringLiteral("libftlib.so"))};
    uint8_t *area = nullptr;
    TRoboInterface robo;
};

TEST_F(RoboInterfaceTest, AStepExchangesTheTransferAreaWithoutALibraryCall)
{
    // BaseAddress 1 asks for device index 0, whose handle in the fake is 0x100.
    robo.BaseAddress = 1;
    robo.SimStart();
    // The start ends by fetching the area's address; steps then use that memory without any
    // library call.
    EXPECT_EQ(fake.Calls(), (QStringList{"InitFtLib()", "InitFtUsbDeviceList()", "GetFtUsbDeviceHandle(0)",
                                         "OpenFtUsbDevice(0x100)", "SetFtDistanceSensorMode(0x100, 1, 20, 20, 500, 500, 2, 2)",
                                         "StartFtTransferArea(0x100, 0)", "GetFtTransferAreaAddress(0x100)"}));
    fake.Clear();
    // Byte 0, bits 0 and 7, give E1 and E8. Byte 3, bit 1, is input 3 × 8 + 2 = 26.
    area[0x00] = 0x81;  // E1, E8
    area[0x03] = 0x02;  // E26
    area[0x0E] = 0xF3;  // T0, T1, C (bits above 4 ignored)
    // Analog values are low byte first: 0x03FF is 1023, and A1 reads it as 10.0, while AX reports
    // 0x0200 as 512.
    area[0x14] = 0xFF;  // A1 = 1023
    area[0x15] = 0x03;
    area[0x10] = 0x00;  // AX = 512
    area[0x11] = 0x02;
    area[0x36] = 0x34;  // timer 1 s = 0x1234
    area[0x37] = 0x12;
    PinNamed(robo, QStringLiteral("O2")).SetBool(true);
    PinNamed(robo, QStringLiteral("O8")).SetBool(true);
    PinNamed(robo, QStringLiteral("O25")).SetBool(true);
    PinNamed(robo, QStringLiteral("PW1")).SetValue(50);
    PinNamed(robo, QStringLiteral("PW2")).SetValue(150);
    PinNamed(robo, QStringLiteral("PW32")).SetValue(-3);
    robo.MachEsJetzt();
    EXPECT_TRUE(fake.Calls().isEmpty());
    // O2 and O8 set bits 1 and 7 (0x82); O25 is bit 0 of the fourth output byte.
    EXPECT_EQ(area[0x40], 0x82);
    EXPECT_EQ(area[0x43], 0x01);
    // PWM levels start at 0x50, one byte per channel, so PW32 is at 0x6F. 50% gives 4, 150% is
    // capped at 7, and -3% gives 0.
    EXPECT_EQ(area[0x50], 4);
    EXPECT_EQ(area[0x51], 7);
    EXPECT_EQ(area[0x6F], 0);
    EXPECT_TRUE(PinNamed(robo, QStringLiteral("E1")).IsHigh());
    EXPECT_TRUE(PinNamed(robo, QStringLiteral("E8")).IsHigh());
    EXPECT_FALSE(PinNamed(robo, QStringLiteral("E2")).IsHigh());
    EXPECT_TRUE(PinNamed(robo, QStringLiteral("E26")).IsHigh());
    EXPECT_TRUE(PinNamed(robo, QStringLiteral("T1")).IsHigh());
    EXPECT_FALSE(PinNamed(robo, QStringLiteral("T2")).IsHigh());
    EXPECT_TRUE(PinNamed(robo, QStringLiteral("C")).IsHigh());
    EXPECT_DOUBLE_EQ(double(PinNamed(robo, QStringLiteral("A1")).Value), 10.0);
    EXPECT_DOUBLE_EQ(double(PinNamed(robo, QStringLiteral("AX")).Value), 512.0);
    EXPECT_DOUBLE_EQ(double(PinNamed(robo, QStringLiteral("1s")).Value), double(0x1234));
    robo.SimStop();
    EXPECT_EQ(fake.Calls(), (QStringList{"StopFtTransferArea(0x100)", "CloseFtDevice(0x100)"}));
    // After the stop the area is no longer touched.
    area[0x00] = 0;
    robo.MachEsJetzt();
    EXPECT_TRUE(PinNamed(robo, QStringLiteral("E1")).IsHigh());
}

TEST_F(RoboInterfaceTest, PwmLevels)
{
    // The table fits percent × 7 / 100 rounded and kept within 0 to 7: 21.4 gives 1.498, so 1, and
    // 80 gives 5.6, so 6.
    const std::pair<double, int> cases[] = {{0, 0}, {50, 4}, {150, 7}, {-3, 0}, {100, 7}, {21.4, 1}, {80, 6}};
    for (const auto &[percent, level] : cases)
        EXPECT_EQ(TRoboInterfacePWMPort1::Level(percent), level) << percent;
}

TEST_F(RoboInterfaceTest, AnInterfaceThatDoesNotOpenIsLeftAloneAndDeviceZeroAsksForIndex255)
{
    // In the fake, any non-zero "open" result means the device did not open.
    fake.Set(QStringLiteral("open"), 1);
    robo.SimStart();
    robo.MachEsJetzt();
    robo.SimStop();
    // BaseAddress 0 asks for index 255 (handle 0x1ff). After the failed open, neither the transfer
    // area nor the close call follows.
    EXPECT_EQ(fake.Calls(), (QStringList{"InitFtLib()", "InitFtUsbDeviceList()", "GetFtUsbDeviceHandle(255)",
                                         "OpenFtUsbDevice(0x1ff)"}));
    EXPECT_FALSE(robo.Connected());
    // Outputs are never written into the area of an interface that did not open.
    EXPECT_EQ(area[0x40], 0);
}

TEST_F(RoboInterfaceTest, TheDeviceListNamesTheInterfacesAndAStoredNumberBeyondItIsReset)
{
    // With two devices, BaseAddress 5 lies beyond the list and is reset to 0, the "Kein" entry.
    fake.Set(QStringLiteral("devices"), 2);
    robo.BaseAddress = 5;
    robo.KonfigDialog = robo.CreateKonfigDialog();
    robo.getKonfigData();
    EXPECT_EQ(robo.DeviceList, (QStringList{"Kein", "Interface #1-ROBO Interface 1", "Interface #2-ROBO Interface 2"}));
    EXPECT_EQ(robo.BaseAddress, 0);
    robo.KonfigDialog.reset();
}

TEST_F(RoboInterfaceTest, WithoutTheLibraryAWarningNoDialogNoCall)
{
    // Maps the library to a missing file, so it cannot load.
    folder.Map(QStringLiteral("FTLib.dll"), QStringLiteral("libnothing.so"));
    robo.SimStart();
    robo.MachEsJetzt();
    robo.SimStop();
    EXPECT_TRUE(fake.Calls().isEmpty());
    EXPECT_EQ(bench.warnings.size(), 1);
    // Without the library the dialog call returns 2.
    EXPECT_EQ(robo.ShowKonfigDialog(), 2);
}

} // namespace
