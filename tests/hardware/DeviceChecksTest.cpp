// The device checks fail where they claim to: a cancelled dialog that never
// showed, a warning where the dialog was expected, and another warning or
// caption than the device's path names.
#include "hardware/DeviceChecks.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/serial_usb/UsbBoxDevices.h"
#include "support/ReportedFailures.h"
#include "support/ScopedLanguage.h"
#include <QTemporaryDir>

namespace {

using devicechecks::AskedForDialog;

// Devices without their makers' libraries and controls: some warn instead
// of their dialog, some before it, some open it without a word.
class DeviceChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        RegisterMakerLibraryDevices();
        RegisterUsbBoxDevices();
    }
    // What the check reports on device class `name`.
    QStringList FailuresOn(const QString &name, const AskedForDialog &shows)
    {
        return testsupport::FailuresReportedBy(
            [&] { devicechecks::ExpectCancelledDialogRestores(name, bench.warnings, shows); });
    }
    ScopedLanguage language;
    cardtest::CardBench bench;
    QTemporaryDir empty;
    ScopedMakerFolder none{empty.path()};
};

TEST_F(DeviceChecksTest, PassesOnWhatEachDeviceShows)
{
    EXPECT_EQ(FailuresOn(QStringLiteral("TVoltcraft_AD_USB3"), AskedForDialog::ShowsDriverMissingInstead()),
              QStringList());
    EXPECT_EQ(FailuresOn(QStringLiteral("TBMC_PC20"), AskedForDialog::ShowsDriverMissingThenDialog()), QStringList());
    EXPECT_EQ(FailuresOn(QStringLiteral("TK8055"), AskedForDialog::ShowsDialog()), QStringList());
}

TEST_F(DeviceChecksTest, FailsWhereTheDialogNeverShows)
{
    const QStringList failures = FailuresOn(QStringLiteral("TVoltcraft_AD_USB3"), AskedForDialog::ShowsDialog());
    const QString reported = failures.join(QLatin1Char('\n'));
    EXPECT_TRUE(reported.contains(QStringLiteral("dialogs captioned \"Voltcraft AD-USB 3\""))) << reported.toStdString();
    // ... and the warning shown in its place is a failure too.
    EXPECT_TRUE(reported.contains(IoPorts::DriverMissingText())) << reported.toStdString();
}

TEST_F(DeviceChecksTest, FailsWhereTheDialogShowsInPlaceOfTheWarning)
{
    const QStringList failures = FailuresOn(QStringLiteral("TK8055"), AskedForDialog::ShowsDriverMissingInstead());
    const QString reported = failures.join(QLatin1Char('\n'));
    EXPECT_TRUE(reported.contains(QStringLiteral("dialogs captioned \"Velleman K8055\""))) << reported.toStdString();
    EXPECT_TRUE(reported.contains(QStringLiteral("warnings.size()"))) << reported.toStdString();
}

TEST_F(DeviceChecksTest, FailsOnAnotherWarningThanTheExpectedOne)
{
    // The Quancom box names its library: not the missing-driver warning.
    const QStringList quancom =
        FailuresOn(QStringLiteral("TQuancom_USBREL8"), AskedForDialog::ShowsDriverMissingInstead());
    ASSERT_EQ(quancom.size(), 1) << quancom.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(quancom[0].contains(QStringLiteral("Quancom Library"))) << quancom[0].toStdString();
    // The Wasco card's warning is captioned "Wasco", not with its name.
    const QStringList wasco = FailuresOn(QStringLiteral("TWasco"), AskedForDialog::ShowsDriverMissingThenDialog());
    ASSERT_EQ(wasco.size(), 1) << wasco.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(wasco[0].contains(QStringLiteral("shown: Wasco: "))) << wasco[0].toStdString();
    EXPECT_EQ(FailuresOn(QStringLiteral("TWasco"),
                         AskedForDialog::ShowsDriverMissingThenDialog().CaptionedWith(QStringLiteral("Wasco"))),
              QStringList());
}

} // namespace
