// What holds for every device on a maker's library or control: it is
// registered and placeable, its record reads back to itself, and a
// cancelled dialog leaves it byte for byte as it was, whatever the user
// changed in it and in the dialogs of its pins.
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/FakeControl.h"
#include "hardware/DeviceChecks.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "support/ScopedLanguage.h"

namespace {

using namespace cardtest;

// Runs once for each class name from MakerLibraryDeviceClasses. Members are built in declaration
// order and destroyed in reverse, so controls is uninstalled before controlLog goes away; its
// factory keeps a reference to controlLog, so swapping those two members would leave the factory
// pointing at a dead log.
class MakerLibraryDevicesTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        // Runs after the members, ScopedLanguage among them, are built and before any device is
        // made.
        Sprachen::SetLanguageIndex(0);
        // Registration comes before the checks look a device up by its class name.
        RegisterMakerLibraryDevices();
    }
    ScopedLanguage language;
    CardBench bench;
    // For the whole test, devices look for their makers' libraries in the fake folder.
    ScopedMakerFolder folder{FakeFolder()};
    FakeControlLog controlLog;
    ScopedFakeControls controls{controlLog};
};

TEST_P(MakerLibraryDevicesTest, IsRegisteredAndItsRecordReadsBackToItself)
{
    devicechecks::ExpectRecordReadsBack(GetParam());
}

TEST_P(MakerLibraryDevicesTest, ACancelledDialogRestoresEverySetting)
{
    devicechecks::ExpectCancelledDialogRestores(GetParam(), bench.warnings, devicechecks::AskedForDialog::ShowsDialog());
}

// The class name becomes the test's name, so googletest only accepts it if it consists of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Every, MakerLibraryDevicesTest, ::testing::ValuesIn(MakerLibraryDeviceClasses()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

TEST(MakerLibraryDevicesList, EveryDeviceHasARowInTheSupportedDevices)
{
    // This test has no fixture, so it registers the devices itself.
    RegisterMakerLibraryDevices();
    const std::vector<SupportedDevices::Row> rows = SupportedDevices::Rows();
    // A row matches when its maker cell equals maker exactly and its device cell merely contains
    // device, so "8254" is found inside any longer device text.
    const auto has = [&](const QString &maker, const QString &device) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const SupportedDevices::Row &r) { return r[0] == maker && r[1].contains(device); });
    };
    EXPECT_TRUE(has(QStringLiteral("LabJack"), QStringLiteral("U3")));
    EXPECT_TRUE(has(QStringLiteral("LabJack"), QStringLiteral("UE9")));
    EXPECT_TRUE(has(QStringLiteral("LabJack"), QStringLiteral("U12")));
    EXPECT_TRUE(has(QStringLiteral("WASCO"), QStringLiteral("PCI")));
    for (const char *pmd : {"PMD-1008", "PMD-1208LS", "PMD-1208FS", "PMD-1608FS", "PMD-1024", "RedLab TEMP"})
        EXPECT_TRUE(has(QStringLiteral("Meilhaus"), QString::fromLatin1(pmd))) << pmd;
    for (const char *me : {"ME-1000", "ME-1400", "ME-8100", "8254", "ME-94", "ME-95", "ME-96", "ME-630", "ME-4600"})
        EXPECT_TRUE(has(QStringLiteral("Meilhaus"), QString::fromLatin1(me))) << me;
    for (const char *bmc : {"LIBADX", "iM-AD25a", "meM-ADDA", "USB-AD12", "meM-ADfo", "PC16/PC20", "meM-PIO"})
        EXPECT_TRUE(has(QStringLiteral("BMC Messsysteme"), QString::fromLatin1(bmc))) << bmc;
}

} // namespace
