// What every port-I/O device shares: the bus that reaches only its own range
// and only while open, the access asked for again when the address changes
// during a run, and the settings keys.
#include "PortIoTestSupport.h"
#include "core/files/IniFile.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/NT40.h"
#include "hardware/cards/PortIoDevices.h"
#include "hardware/cards/chip8255/Interface8255.h"
#include "hardware/cards/portio/PortBus.h"
#include <QTemporaryDir>

namespace {

using namespace portio_test;

// Adds nothing to the shared fixture; every test gets the recording space, stepping clock and
// scripted kernel.
class PortBusTest : public PortIoTest {};

TEST_F(PortBusTest, AnOpenBusReachesOnlyItsRange)
{
    TPortBus bus;
    // Before Open the bus answers 0xFF and drops writes without touching the space, which the
    // empty log confirms.
    EXPECT_EQ(bus.In(0x300), 0xFF);
    bus.Out(0x300, 1);
    EXPECT_TRUE(space.log.empty());
    PortAccessDriver().OpenDevice();
    // With 0x300 and 3 the bus reaches 0x300 through 0x303: the write to 0x303 arrives, 0x304 and
    // 0x2FF do not.
    ASSERT_TRUE(bus.Open(0x300, 3, false));
    EXPECT_EQ(bus.CurrentRoute(), TPortBus::Route::Ports);
    bus.Out(0x303, 7);
    bus.Out(0x304, 8); // beyond the range
    bus.Out(0x2FF, 9);
    EXPECT_EQ(bus.In(0x2FF), 0xFF);
    bus.OutW(0x303, 0x1234); // half inside: only the byte inside
    // The high byte 0x12 of the word would land on 0x304, outside the range, so only the low byte
    // 0x34 at 0x303 is logged.
    EXPECT_EQ(space.log, (std::vector<Access>{W(0x303, 7), W(0x303, 0x34)}));
    bus.Close();
    bus.Out(0x300, 1);
    // After Close the write to 0x300 is dropped, so the log still holds just the two entries.
    EXPECT_EQ(space.log.size(), 2u);
    EXPECT_FALSE(bus.Open(0xFE, 3, false));
    // The failed open at 0xFE made no kernel request; the single entry is the grant for 0x300.
    EXPECT_EQ(requests.size(), 1u);
    PortAccessDriver().CloseDevice();
}

TEST_F(PortBusTest, ANewAddressDuringARunIsAskedForAndUsed)
{
    T8255Interface dev;
    Place(dev, 0x300);
    dev.SimStart();
    dev.getKonfigData();
    dev.BaseAddressText = QStringLiteral("0310");
    dev.ApplyKonfig();
    // The start asked for four ports at 0x300 and the changed address asked again for four at
    // 0x310, in that order.
    EXPECT_EQ(requests, (std::vector<std::pair<unsigned, unsigned>>{{0x300, 4}, {0x310, 4}}));
    space.log.clear();
    Step(dev, std::vector<double>(12, 5.0));
    ASSERT_FALSE(space.log.empty());
    // Twelve inputs at 5.0 make the first access after the change a write of 0xFF at the new base
    // 0x310.
    EXPECT_EQ(space.log.front(), W(0x310, 0xFF));
    dev.SimStop();
}

TEST_F(PortBusTest, SettingsKeepNameAndAddress)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    T8255Interface dev;
    Place(dev, 0x2A0);
    dev.WriteSettings(ini, QStringLiteral("1.8255-1"));
    // The base address is stored as four hex digits, so 0x2A0 becomes "02A0".
    EXPECT_EQ(ini.ReadString(QStringLiteral("1.8255-1"), QStringLiteral("Basisadresse"), {}), QStringLiteral("02A0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("1.8255-1"), QStringLiteral("Name"), {}), QStringLiteral("8255-Chip"));
    T8255Interface back;
    back.ReadSettings(ini, QStringLiteral("1.8255-1"));
    EXPECT_EQ(back.BaseAddress, 0x2A0);
    // Reading the settings places each port at base plus its index: port 1 at 0x2A1, port 3 at
    // 0x2A3.
    EXPECT_EQ(back.Port(1).BaseAddress, 0x2A1);
    EXPECT_EQ(back.Port(3).BaseAddress, 0x2A3);
}

} // namespace

namespace {

TEST(PortIoRegistry, EveryDeviceIsRegisteredAndItsOldComponentNameFindsIt)
{
    RegisterPortIoDevices();
    const QStringList &names = PortIoDeviceClasses();
    EXPECT_EQ(names.size(), 25);
    QStringList viaOldNames;
    // Each old name that maps to a port-I/O class must build a host whose driver reports that
    // class; the sorted list then must equal all 25 names, so each class is reached by exactly one
    // old name.
    for (const auto &[oldName, device] : LegacyHardwareClasses()) {
        if (!names.contains(device))
            continue;
        viaOldNames.append(device);
        auto host = CreateLegacyHardwareHost(oldName);
        ASSERT_NE(host, nullptr) << oldName.toStdString();
        EXPECT_EQ(static_cast<TBTHardware &>(*host).Driver()->ClassName(), device);
    }
    viaOldNames.sort();
    QStringList all = names;
    all.sort();
    EXPECT_EQ(viaOldNames, all);
    for (const QString &name : names) {
        // Each registered name must also be creatable straight from the registry and report the
        // same class name.
        auto device = DeviceRegistry::Instance().Create(name);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->ClassName(), name);
    }
}

} // namespace
