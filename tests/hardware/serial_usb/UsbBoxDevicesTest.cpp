// What holds for every USB box and library device of this folder: it is
// registered with a supported-devices row, its record reads back to
// itself, and a cancelled dialog leaves it byte for byte as it was,
// whatever the user changed in it.
#include "hardware/serial_usb/UsbBoxDevices.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "hardware/DeviceChecks.h"
#include "hardware/SupportedDevices.h"
#include "hardware/cards/FakeControl.h"
#include "support/ScopedLanguage.h"

namespace {

using namespace boxtest;

// The suite is parameterised by device class name. Each instance gets its own language scope, card
// bench, fake maker folder and fake controls that log into controlLog, and the members are
// destroyed in reverse order.
class UsbBoxDevicesTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        // The language index and registration are set again in every instance's SetUp, before the
        // parameter's device is created.
        Sprachen::SetLanguageIndex(0);
        RegisterUsbBoxDevices();
    }
    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeControlLog controlLog;
    ScopedFakeControls controls{controlLog};
};

TEST_P(UsbBoxDevicesTest, IsRegisteredAndItsRecordReadsBackToItself)
{
    devicechecks::ExpectRecordReadsBack(GetParam());
}

TEST_P(UsbBoxDevicesTest, ACancelledDialogRestoresEverySetting)
{
    // The bench's warnings are passed on to the check, together with the expectation that asking
    // for the device's dialog shows one.
    devicechecks::ExpectCancelledDialogRestores(GetParam(), bench.warnings, devicechecks::AskedForDialog::ShowsDialog());
}

// Each instance is named after its class name, so a failure names the device.
INSTANTIATE_TEST_SUITE_P(Every, UsbBoxDevicesTest, ::testing::ValuesIn(UsbBoxDeviceClasses()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

TEST(UsbBoxDevicesList, EveryFamilyHasARowInTheSupportedDevices)
{
    RegisterUsbBoxDevices();
    const std::vector<SupportedDevices::Row> rows = SupportedDevices::Rows();
    // A row matches when its first column equals the maker exactly and its second column contains
    // the device text anywhere. For example, "K8055" matches any Velleman row whose text includes
    // it.
    const auto has = [&](const QString &maker, const QString &device) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const SupportedDevices::Row &r) { return r[0] == maker && r[1].contains(device); });
    };
    EXPECT_TRUE(has(QStringLiteral("Velleman"), QStringLiteral("K8055")));
    EXPECT_TRUE(has(QStringLiteral("Velleman"), QStringLiteral("K8000")));
    EXPECT_TRUE(has(QStringLiteral("Quancom"), QStringLiteral("relay")));
    // Each Phidgets product is checked on its own, and its name is streamed into the failure
    // message.
    for (const char *phidget : {"Interface Kit", "Accelerometer", "Temperature", "RFID", "Servo", "Encoder"})
        EXPECT_TRUE(has(QStringLiteral("Phidgets"), QString::fromLatin1(phidget))) << phidget;
    // Further maker and device pairs, checked with the same substring rule.
    const std::pair<const char *, const char *> others[] = {
        {"IO-Warrior", "IO-Warrior 24/40"}, {"fischertechnik", "ROBO Interface"}, {"HYGROSENS", "OUT8-IN8-AD4-DA"},
        {"HYGROSENS", "IN32-OUT32"},        {"HYGROSENS", "REL8HC"},           {"HYGROSENS", "watchdog"},
        {"ELV", "UAD 8"},                   {"ELV", "UIO88"},                  {"Voltcraft", "AD-USB 4"},
        {"Voltcraft", "AD-USB 3"},          {"SERAI", "8/12 USB"},             {"CompuLAB", "CompuLAB USB"},
        {"(Standard)", "joystick"}};
    for (const auto &[maker, device] : others)
        EXPECT_TRUE(has(QString::fromLatin1(maker), QString::fromLatin1(device))) << maker << " " << device;
}

} // namespace
