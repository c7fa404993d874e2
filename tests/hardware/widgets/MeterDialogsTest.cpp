// The meters' property dialogs in the widget dialog, as a user works them:
// choosing a model and a COM number with OK, the same with Cancel, and
// pictures of the meter, HID meter and temperature system dialogs in three
// languages.
#include "hardware/serial_usb/DeviceTestSupport.h"
#include "core/model/PinEditModel.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "hardware/serial_usb/hygrosens/HygrosensSystems.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "props/Default_Dlg.h"
#include "support/FakeHid.h"
#include "support/ComponentRecord.h"
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace metertest;

namespace {

// Every widget dialog that opens runs `user` once it is up.
struct MeterWidgetDialogs {
    // The callback every dialog opened through this object runs once it is shown. It is read at
    // show time, so a test can set a new one before each EditProperties. It must be set before a
    // dialog opens, because calling an empty std::function throws.
    std::function<void(TDefault_Dlg &)> user;
    MeterWidgetDialogs()
    {
        // While this object lives, every property dialog made is a TDefault_Dlg whose OnShown
        // calls the current user. The factory captures this, so no dialog may be made after the
        // object is gone.
        PropertyDialog::InstallFactory([this] {
            auto d = std::make_unique<TDefault_Dlg>();
            d->OnShown = [this](TDefault_Dlg &dlg) { user(dlg); };
            return std::unique_ptr<PropertyDialog>(std::move(d));
        });
    }
    // Installs an empty factory so that later dialogs no longer reach this destroyed object.
    ~MeterWidgetDialogs() { PropertyDialog::InstallFactory({}); }
};

// findChildren searches all descendants, so combos nested in row widgets are found too.
QList<QComboBox *> Combos(TDefault_Dlg &dlg) { return dlg.findChildren<QComboBox *>(); }

// Finds a combo by an item it lists rather than by its position or name. It returns the first
// combo holding the item, or nullptr if no combo holds it.
QComboBox *ComboWith(TDefault_Dlg &dlg, const QString &item)
{
    for (QComboBox *c : Combos(dlg))
        if (c->findText(item) >= 0)
            return c;
    return nullptr;
}

} // namespace

TEST(MeterDialogs, ChooseModelAndComOkAndCancel)
{
    MeterWidgetDialogs dialogs;
    // The host owns the driver and returns it as the base type, so it is cast back to the type
    // created here.
    TBTHardware host(std::make_unique<TDMMInterface>());
    auto &dmm = static_cast<TDMMInterface &>(*host.Driver());
    // The serialised record before any edit, so that Cancel can be checked byte for byte.
    const QByteArray before = RecordOf(dmm);

    // Checks the caption, that the pins button is hidden and that the default model is M 3610 D.
    // It then picks LX 1108 and COM 4 and presses the given button. An ASSERT failing here leaves
    // only this lambda, not the test.
    auto choose = [](TDefault_Dlg &dlg, QPushButton *button) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("DMM (COM)"));
        EXPECT_FALSE(dlg.PinBtn->isVisible());
        QComboBox *models = ComboWith(dlg, QStringLiteral("LX 1108"));
        QComboBox *com = ComboWith(dlg, QStringLiteral("COM 4"));
        ASSERT_NE(models, nullptr);
        ASSERT_NE(com, nullptr);
        EXPECT_EQ(models->currentText(), QStringLiteral("M 3610 D"));
        models->setCurrentIndex(models->findText(QStringLiteral("LX 1108")));
        com->setCurrentIndex(com->findText(QStringLiteral("COM 4")));
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // With Cancel, neither the record nor the three outputs change.
    dialogs.user = [&](TDefault_Dlg &dlg) { choose(dlg, dlg.CancelBtn); };
    host.EditProperties();
    EXPECT_EQ(RecordOf(dmm), before);
    EXPECT_EQ(host.OutputCount, 3);

    // With OK, both choices reach the driver, and the chosen model brings five outputs instead of
    // three: the fifth one, index 4, is K1.
    dialogs.user = [&](TDefault_Dlg &dlg) { choose(dlg, dlg.OKBtn); };
    host.EditProperties();
    EXPECT_EQ(dmm.Name, QStringLiteral("LX 1108"));
    EXPECT_EQ(dmm.ComNumber, 4);
    EXPECT_EQ(host.OutputCount, 5);
    EXPECT_EQ(host.Output(4).Name, QStringLiteral("K1"));
}

// The temperature system's pins follow its channel count while the dialog
// is open (Cancel gives them back); the humidity sensor shows the count of
// its two pins greyed.
TEST(MeterDialogs, TheHygrosensChannelCountActsAtOnceOrShowsGreyed)
{
    // The translations are built before any dialog opens.
    Translator::BuildTranslations();
    MeterWidgetDialogs dialogs;
    TBTHardware temperatures(std::make_unique<THT_Temp16>());
    // setValue(4) acts while the dialog is still open: the driver's first port and the dialog's
    // pin ports both show four pins at once.
    dialogs.user = [&](TDefault_Dlg &dlg) {
        const QList<QSpinBox *> spins = dlg.findChildren<QSpinBox *>();
        ASSERT_EQ(spins.size(), 1);
        EXPECT_TRUE(spins[0]->isEnabled());
        spins[0]->setValue(4);
        EXPECT_EQ(temperatures.Driver()->Ports[0]->PinCount(), 4);
        ASSERT_EQ(dlg.PinPorts().size(), 1u);
        EXPECT_EQ(dlg.PinPorts()[0]->PinCount(), 4);
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    };
    // Cancel restores the original 20 pins on the port and the 20 outputs of the host.
    EXPECT_EQ(temperatures.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(temperatures.Driver()->Ports[0]->PinCount(), 20);
    EXPECT_EQ(temperatures.OutputCount, 20);

    TBTHardware humidity(std::make_unique<THT_Feuchte>());
    // The humidity sensor's spin box is disabled and fixed at 2. With OK it keeps two outputs, and
    // the second one, index 1, is named T.
    dialogs.user = [&](TDefault_Dlg &dlg) {
        const QList<QSpinBox *> spins = dlg.findChildren<QSpinBox *>();
        ASSERT_EQ(spins.size(), 1);
        EXPECT_FALSE(spins[0]->isEnabled());
        EXPECT_EQ(spins[0]->value(), 2);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    };
    EXPECT_EQ(humidity.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(humidity.OutputCount, 2);
    EXPECT_EQ(humidity.Output(1).Name, QStringLiteral("T"));
}

TEST(MeterDialogs, PicturesInThreeLanguages)
{
    // mkpath also succeeds when the folder already exists.
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    // Registers one fake HID device for as long as `hid` lives, so the HID meter's dialog is shot
    // with a device present.
    hidtest::FakeHidBackend hid;
    hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"), QStringLiteral("USB meter"));
    // Keeps the running language so that it can be set back after the loop.
    const uint8_t language = Sprachen::LanguageIndex();
    Translator::BuildTranslations();
    const char *suffix[] = {"de", "en", "fr"};
    // Indexes 0 to 2 go with the suffixes de, en and fr in that order.
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        const QString s = QString::fromLatin1(suffix[lang]);
        // A fresh factory for each language, removed again at the end of each pass.
        MeterWidgetDialogs dialogs;
        // Set before each dialog is shown, and read by the callback by reference to name the
        // picture.
        QString name;
        dialogs.user = [&](TDefault_Dlg &dlg) {
            // grab renders the dialog offscreen. Cancel then ends its modal run, so the device is
            // left as it was.
            EXPECT_TRUE(dlg.grab().toImage().save(QStringLiteral(ZEN_SCREENSHOT_DIR "/%1.png").arg(name)));
            QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
        };
        // The devices are built without a host, so each dialog is driven through the device's own
        // configuration calls.
        TDMMInterface dmm;
        THID_DMM usb;
        THT_Temp16 temperatures;
        const std::pair<TIOInterface *, QString> devices[] = {
            {&dmm, QStringLiteral("meter_dialog_") + s},
            {&usb, QStringLiteral("hid_meter_dialog_") + s},
            {&temperatures, QStringLiteral("hygrosens_temperature_dialog_") + s},
        };
        for (const auto &[device, picture] : devices) {
            name = picture;
            // The order matters: create the dialog, fill it with getKonfigData, show it, then
            // reset it. The reset destroys the dialog before the next device's dialog is made and
            // while the factory is still installed.
            device->KonfigDialog = device->CreateKonfigDialog();
            device->getKonfigData();
            device->ShowKonfigDialog();
            device->KonfigDialog.reset();
        }
    }
    // Sets the language that was running before the test back again.
    Sprachen::SetLanguageIndex(language);
}
