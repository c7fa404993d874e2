// The dialogs of the USB boxes and library devices in the widget dialog:
// each opens offscreen in three languages (pictures in
// build/screenshots/usb_boxes), and a choice made in a drop-down row as a
// user does reaches the device.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/FakeControl.h"
#include "hardware/serial_usb/UsbBoxDevices.h"
#include "hardware/widgets/WidgetDialogs.h"
#include <QComboBox>
#include <QDir>
#include <QSpinBox>

namespace {

using namespace cardtest;

// Members are built in declaration order, so controlLog exists before controls takes it by
// reference; each test gets its own bench, maker folder and fake controls.
class UsbBoxDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterUsbBoxDevices();
        Translator::BuildTranslations();
    }
    void TearDown() override
    {
        // The language goes back to index 0 so that a test that switched it does not leave it set
        // for the next one; FreeTranslations pairs with the BuildTranslations in SetUp.
        Sprachen::SetLanguageIndex(0);
        Translator::FreeTranslations();
    }
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeControlLog controlLog;
    ScopedFakeControls controls{controlLog};
};

TEST_F(UsbBoxDialogsTest, EveryDialogOpensInThreeLanguages)
{
    ShootEveryDeviceDialog(UsbBoxDeviceClasses(), QStringLiteral(ZEN_SCREENSHOT_DIR "/usb_boxes"));
}

TEST_F(UsbBoxDialogsTest, TheCardChosenInTheDropDownIsTheCardOpened)
{
    Sprachen::SetLanguageIndex(1);
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TQuancom_USBREL8")));
    // The callback acts as a user would: it picks entries in the rows, then presses OK.
    WidgetDialogs dialogs([&](TDefault_Dlg &d) {
        QComboBox *card = EditorOfRow<QComboBox>(d, QStringLiteral("Card"));
        QComboBox *type = EditorOfRow<QComboBox>(d, QStringLiteral("Type"));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(type, nullptr);
        // Index 3 of the drop-down is card #3, the same 3 that the open call below expects.
        EXPECT_EQ(card->itemText(3), QStringLiteral("Card #3"));
        card->setCurrentIndex(3);
        type->setCurrentIndex(1);
        d.OKBtn->click();
    });
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // The fake library is put in place before SimStart, so the card opened on start is recorded.
    // value(0) gives an empty string when no call was made, so the check fails instead of
    // crashing.
    FakeMakerLibrary fake(FakePath(QStringLiteral("libqlib32.so")));
    host.Driver()->SimStart();
    host.Driver()->SimStop();
    EXPECT_EQ(fake.Calls().value(0), QStringLiteral("QAPIExtOpenCard(67, 3)"));
}

TEST_F(UsbBoxDialogsTest, TheK8055AddressSpinReachesTheBoard)
{
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TK8055")));
    WidgetDialogs dialogs([&](TDefault_Dlg &d) {
        QSpinBox *address = EditorOfRow<QSpinBox>(d, QStringLiteral("Adresse [0..3]"));
        ASSERT_NE(address, nullptr);
        // The highest value matches the label's range [0..3], and 2 lies inside it.
        EXPECT_EQ(address->maximum(), 3);
        address->setValue(2);
        d.OKBtn->click();
    });
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(host.Driver()->BaseAddress, 2);
}

} // namespace
