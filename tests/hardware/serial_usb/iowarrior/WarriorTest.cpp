// The IO-Warrior through its fake library: reports by product ID, writes
// only on change (and at every start), the read and its wait, a device
// that is not there or fails during the run, the device list, the
// library's session opened at load and closed at exit.
#include "hardware/serial_usb/iowarrior/Warrior.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "hardware/serial_usb/iowarrior/DLL_IOWarrior.h"
#include "support/ScopedLanguage.h"

namespace {

using namespace boxtest;

class WarriorTest : public ::testing::Test {
protected:
    ScopedLanguage language;
    CardBench bench;
    RunReports reports;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary fake{FakePath(QStringLiteral("libiowkit.so"))};
    TWarrior chip;
};

TEST_F(WarriorTest, AnIOWarrior40WritesFourPortBytesOnChangeAndReadsAllFour)
{
    chip.BaseAddress = 1;
    PinNamed(chip, QStringLiteral("W0.0")).SetBool(true);
    PinNamed(chip, QStringLiteral("W3.7")).SetBool(true);
    fake.Set(QStringLiteral("in"), double(0x80010203u));
    chip.SimStart();
    chip.MachEsJetzt();
    chip.MachEsJetzt();
    PinNamed(chip, QStringLiteral("W2.1")).SetBool(true);
    chip.MachEsJetzt();
    EXPECT_EQ(fake.Calls(), (QStringList{"IowKitOpenDevice()", "IowKitGetDeviceHandle(1)", "IowKitGetProductId(0x101)",
                                         "IowKitWrite(0x101, 0, 00 01 00 00 80 , 5)", "IowKitReadImmediate(0x101)",
                                         "IowKitReadImmediate(0x101)", "IowKitWrite(0x101, 0, 00 01 00 02 80 , 5)",
                                         "IowKitReadImmediate(0x101)"}));
    EXPECT_NEAR(fake.TimeMs(5) - fake.TimeMs(4), 10.0, 0.2);
    EXPECT_TRUE(PinNamed(chip, QStringLiteral("R0.0")).IsHigh());
    EXPECT_TRUE(PinNamed(chip, QStringLiteral("R0.1")).IsHigh());
    EXPECT_TRUE(PinNamed(chip, QStringLiteral("R1.1")).IsHigh());
    EXPECT_TRUE(PinNamed(chip, QStringLiteral("R2.0")).IsHigh());
    EXPECT_TRUE(PinNamed(chip, QStringLiteral("R3.7")).IsHigh());
    EXPECT_FALSE(PinNamed(chip, QStringLiteral("R3.0")).IsHigh());
}

TEST_F(WarriorTest, AnIOWarrior24WritesTwoBytesAndIgnoresPortsTwoAndThree)
{
    fake.Set(QStringLiteral("pid2"), 0x1501);
    chip.BaseAddress = 2;
    chip.SimStart();
    chip.MachEsJetzt();
    PinNamed(chip, QStringLiteral("W2.0")).SetBool(true);
    chip.MachEsJetzt();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("IowKitWrite")), QStringList{"IowKitWrite(0x102, 0, 00 00 00 , 3)"});
    // An unknown product writes nothing, but reads.
    fake.Set(QStringLiteral("pid2"), 0x1234);
    fake.Clear();
    chip.SimStart();
    chip.MachEsJetzt();
    EXPECT_EQ(fake.Calls(), (QStringList{"IowKitGetDeviceHandle(2)", "IowKitGetProductId(0x102)",
                                         "IowKitReadImmediate(0x102)"}));
}

TEST_F(WarriorTest, NoDeviceNoCallsAndAFailingWriteIsReportedOnce)
{
    chip.BaseAddress = 0;
    chip.SimStart();
    Steps(chip, bench, 3);
    EXPECT_EQ(fake.Calls(), QStringList{"IowKitOpenDevice()"});

    chip.BaseAddress = 1;
    chip.SimStart();
    fake.Set(QStringLiteral("gone"), 1);
    fake.Clear();
    Steps(chip, bench, 5);
    EXPECT_EQ(fake.Calls(), QStringList{"IowKitWrite(0x101, 0, 00 00 00 00 00 , 5)"});
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("IO-Warrior 24/40")));
}

TEST_F(WarriorTest, TheDeviceListIsMadeOnceAndAStoredNumberBeyondItIsReset)
{
    chip.BaseAddress = 3;
    chip.KonfigDialog = chip.CreateKonfigDialog();
    chip.getKonfigData();
    EXPECT_EQ(chip.DeviceList, (QStringList{"Kein", "IO-Warrior #1", "IO-Warrior #2"}));
    EXPECT_EQ(chip.BaseAddress, 0);
    fake.Set(QStringLiteral("devices"), 3);
    chip.getKonfigData();
    EXPECT_EQ(chip.DeviceList.size(), 3);
    chip.KonfigDialog.reset();
}

TEST_F(WarriorTest, TheSessionIsClosedWhenTheProgramEnds)
{
    ASSERT_TRUE(chip.CheckDriver());
    fake.Clear();
    MakerLibraries::UnloadAtExit();
    EXPECT_EQ(fake.Calls(), QStringList{"IowKitCloseDevice(session)"});
    EXPECT_FALSE(IOWarrior().Library.Loaded());
}

TEST_F(WarriorTest, WithoutTheLibraryAWarningAndOnlyKein)
{
    folder.Map(QStringLiteral("iowkit.dll"), QStringLiteral("libnothing.so"));
    chip.KonfigDialog = chip.CreateKonfigDialog();
    chip.getKonfigData();
    chip.KonfigDialog.reset();
    EXPECT_EQ(chip.DeviceList, QStringList{"Kein"});
    chip.BaseAddress = 1;
    chip.SimStart();
    Steps(chip, bench, 2);
    EXPECT_TRUE(fake.Calls().isEmpty());
    EXPECT_EQ(bench.warnings.size(), 2);
}

} // namespace
