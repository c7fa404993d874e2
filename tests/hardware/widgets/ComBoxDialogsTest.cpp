// The dialogs of the COM components and boxes driven offscreen as a user
// would (the relay cards' count, the COM protocol dialog of a receiver),
// and their pictures in three languages.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/ComDialog.h"
#include "hardware/SerialInterface.h"
#include "hardware/serial_usb/com_lines/COM_D.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"
#include "hardware/serial_usb/elv_serial/M232.h"
#include "hardware/serial_usb/elv_weather/Wettersensor.h"
#include "hardware/serial_usb/kolter_vmodul/VModulAD.h"
#include "hardware/serial_usb/ravar/Ravar_USB_IO24.h"
#include "hardware/serial_usb/relay_cards/K8056.h"
#include "hardware/serial_usb/relay_cards/SerRelais.h"
#include "hardware/serial_usb/sios_compulab/Sios.h"
#include "hardware/widgets/ComDlg.h"
#include "platform/SerialPortMap.h"
#include "props/Default_Dlg.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every generic property dialog that opens is played by `user`.
struct Dialogs {
    // Called from the OnShown hook of every dialog the factory below builds, so it must be set
    // before anything opens a property dialog; calling it while empty throws
    // std::bad_function_call.
    std::function<void(TDefault_Dlg &)> user;
    Dialogs()
    {
        // The factory captures this, so a Dialogs must outlive every dialog built while it is
        // installed; each dialog it builds is a TDefault_Dlg whose OnShown hands the dialog to
        // whatever `user` holds at that moment.
        PropertyDialog::InstallFactory([this] {
            auto d = std::make_unique<TDefault_Dlg>();
            d->OnShown = [this](TDefault_Dlg &dlg) { user(dlg); };
            return std::unique_ptr<PropertyDialog>(std::move(d));
        });
    }
    // Installing an empty factory on destruction keeps later tests from calling into a destroyed
    // Dialogs.
    ~Dialogs() { PropertyDialog::InstallFactory({}); }
};

class ComBoxDialogsTest : public ::testing::Test {
protected:
    // Each test starts with no COM ports, a serial port map file inside its own temporary
    // directory, and German texts, which the expected captions below are written in.
    void SetUp() override
    {
        ComPorts::Clear();
        SerialPortMap::SetFileName(m_dir.filePath(QStringLiteral("SERIAL.INI")));
        Sprachen::SetLanguageIndex(0);
        Translator::BuildTranslations();
    }
    // Undoes every static setting SetUp and the tests change, the COM dialog executor included, so
    // no hook or language leaks into the next test.
    void TearDown() override
    {
        SerialPortMap::SetFileName(QString());
        TComKonfigDialog::InstallExecutor({});
        ComPorts::Clear();
        Sprachen::SetLanguageIndex(0);
    }
    // Lives as long as the fixture, so the SERIAL.INI path handed to SerialPortMap stays valid for
    // the whole test.
    QTemporaryDir m_dir;
};

// Selecting all first makes the typed text replace the spin box's value instead of being appended
// to it, e.g. 8 becomes 3 rather than 83.
void TypeInto(QSpinBox *spin, const QString &text)
{
    QLineEdit *edit = spin->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    spin->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The same typed value is tried twice: discarded by Cancel, then applied by OK.
TEST_F(ComBoxDialogsTest, RelayCardCountTypedInTheDialogTakesEffectOnOkOnly)
{
    Dialogs dialogs;
    TBTHardware host(std::make_unique<TSerRelais>());
    dialogs.user = [](TDefault_Dlg &dlg) {
        const auto spins = dlg.findChildren<QSpinBox *>();
        // The relay card dialog is expected to hold exactly one spin box, the card count.
        ASSERT_EQ(spins.size(), 1);
        TypeInto(spins[0], QStringLiteral("3"));
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    };
    host.EditProperties();
    // Cancel leaves the default of 8 inputs, so the typed 3 was thrown away.
    EXPECT_EQ(host.InputCount, 8);
    dialogs.user = [](TDefault_Dlg &dlg) {
        TypeInto(dlg.findChildren<QSpinBox *>()[0], QStringLiteral("3"));
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    };
    host.EditProperties();
    // Three cards of 8 inputs each: 3 × 8 = 24.
    EXPECT_EQ(host.InputCount, 24);
    // Index 16 is the first input of the third card (2 × 8 = 16).
    EXPECT_EQ(host.Input(16).Name, QStringLiteral("3K1"));
}

TEST_F(ComBoxDialogsTest, ComProtocolDialogOfAReceiverSetsLineAndSync)
{
    // The timer below finds the dialog as a TComDlg, so EditProperties must open the real COM
    // dialog modally rather than a generic property dialog.
    InstallHardwareWidgets();
    TBTHardware host(std::make_unique<TComZahlEmpfangen>());
    // The cast relies on Driver() returning the TComZahlEmpfangen handed to the constructor, which
    // the test reads as a TComInterface.
    auto &device = static_cast<TComInterface &>(*host.Driver());
    // A zero timer fires once the modal dialog's own event loop runs, so the lambda acts on the
    // open dialog; a failed ASSERT inside it only leaves the lambda.
    QTimer::singleShot(0, [] {
        auto *dlg = dynamic_cast<TComDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Serielle Schnittstelle - Zahlenwert empfangen"));
        EXPECT_TRUE(dlg->SyncBtn->isVisible());
        EXPECT_FALSE(dlg->FrameBtn->isVisible());
        dlg->ComListe->setFocus();
        QTest::keyClick(dlg->ComListe, Qt::Key_Down); // COM1
        QTest::keyClick(dlg->ComListe, Qt::Key_Down); // COM2
        dlg->BaudCombo->setCurrentIndex(8);           // 19200
        QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    });
    // OK through Button1 makes EditProperties return 1.
    EXPECT_EQ(host.EditProperties(), 1);
    EXPECT_EQ(device.ComNumber, 2);
    // The baud rate is kept as the combo's index (8), not as the rate.
    EXPECT_EQ(device.Comm().BaudRate(), 8);
    EXPECT_EQ(host.Input(0).Name, QStringLiteral("|CK"));
}

TEST_F(ComBoxDialogsTest, PicturesInThreeLanguages)
{
    // ZEN_SCREENSHOT_DIR is a compile-time string; mkpath creates it with any missing parents.
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *suffix[] = {"de", "en", "fr"};
    QString name;
    Dialogs dialogs;
    // `name` is captured by reference and set before each EditProperties, so each picture is saved
    // under the device and language current at that moment.
    dialogs.user = [&](TDefault_Dlg &dlg) {
        EXPECT_TRUE(dlg.grab().toImage().save(QStringLiteral(ZEN_SCREENSHOT_DIR "/%1.png").arg(name)));
        // Rejecting closes the dialog so EditProperties returns and the loop moves on.
        dlg.reject();
    };
    // Replaces the modal run of the COM dialog: it is shown without a loop, grabbed, and the
    // executor returns 2 without touching the data.
    TComKonfigDialog::InstallExecutor([&](TComDialogData &data) {
        TComDlg dlg(data);
        dlg.show();
        EXPECT_TRUE(dlg.grab().toImage().save(QStringLiteral(ZEN_SCREENSHOT_DIR "/%1.png").arg(name)));
        return 2;
    });
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        Translator::BuildTranslations();
        const QString s = QString::fromLatin1(suffix[lang]);
        // Rebuilt for each language so every picture comes from a freshly made device; the key
        // plus suffix gives names such as "k8056_dialog_en".
        const std::pair<const char *, std::function<std::unique_ptr<TIOInterface>()>> devices[] = {
            {"com_send_value_dialog", [] { return std::make_unique<TComZahlSenden>(); }},
            {"com_receive_string_dialog", [] { return std::make_unique<TComStringEmpfangen>(); }},
            {"com_rts_dtr_dialog", [] { return std::make_unique<TComControl>(); }},
            {"com_lines_dialog", [] { return std::make_unique<TCOM_D>(); }},
            {"relay_cards_dialog", [] { return std::make_unique<TSerRelais>(); }},
            {"k8056_dialog", [] { return std::make_unique<TK8056>(); }},
            {"usb_io24_dialog", [] { return std::make_unique<TRavar_USB_IO24>(); }},
            {"vmodul_ad_dialog", [] { return std::make_unique<TVModulAD>(); }},
            {"sios_dialog", [] { return std::make_unique<TSios>(); }},
            {"weather_sensor_dialog", [] { return std::make_unique<TWettersensor>(); }},
            {"m232_dialog", [] { return std::make_unique<TM232>(); }},
        };
        // Whichever of the two hooks a device's dialog goes through, the picture lands under the
        // same name.
        for (const auto &[picture, make] : devices) {
            name = QString::fromLatin1(picture) + QLatin1Char('_') + s;
            TBTHardware host(make());
            host.EditProperties();
        }
    }
    // Back to German so the fixture's TearDown and later tests see the default texts.
    Sprachen::SetLanguageIndex(0);
    Translator::BuildTranslations();
}

} // namespace
