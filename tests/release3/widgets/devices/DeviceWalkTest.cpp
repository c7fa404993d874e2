// Every device either program offers in its library, placed on a sheet of
// the program's main window and double-clicked as a user does: its form
// opens (or, where it has none, its message says why), and Cancel leaves
// the host's record byte for byte. The walk runs over the device registry,
// so a device added without a form fails here.
#include "release3/widgets/ProgramWindow.h"
#include "app/PlatineView.h"
#include "core/library/BiboLibrary.h"
#include "core/sheet/Platine.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/cards/FakeControl.h"
#include "hardware/serial_usb/elv_ftdi/FakeFtdi.h"
#include "platform/Joysticks.h"
#include "platform/SerialPortMap.h"
#include "core/model/PropertyDialog.h"
#include "props/Default_Dlg.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "support/ComponentRecord.h"
#include "support/FakeHid.h"
#include "support/FakeMakerLibrary.h"
#include "support/ReleaseEdition.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>

namespace {

// What opened while one device's dialog was in use.
struct Opened {
    QStringList forms;    // the forms' titles
    QStringList messages; // the message boxes' captions
};

// Answers every modal window while a device is edited: a message box is
// noted and confirmed, a form noted and left with its Cancel button.
class ModalAnswerer {
public:
    // `look` sees each form before it is cancelled.
    explicit ModalAnswerer(std::function<void(QDialog &)> look = {}) : m_look(std::move(look))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(5);
    }
    Opened opened;

private:
    void Answer()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            opened.messages << box->windowTitle();
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
            return;
        }
        opened.forms << dialog->windowTitle();
        if (m_look)
            m_look(*dialog);
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            const QString text = button->text().remove(QLatin1Char('&'));
            if (button->isVisible() && (text == QLatin1String("Abbrechen") || text == QLatin1String("Cancel") ||
                                        text == QLatin1String("Annuler"))) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no Cancel button on " << dialog->windowTitle().toStdString();
        dialog->reject();
    }
    std::function<void(QDialog &)> m_look;
    QTimer m_timer;
};

// The check boxes and option buttons of a form that do not show their
// whole caption: narrower than the caption needs, or reaching past the
// edge of what holds them.
QStringList CutCaptions(QDialog &form)
{
    QStringList cut;
    for (QAbstractButton *button : form.findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(button) && !qobject_cast<QRadioButton *>(button))
            continue;
        if (!button->isVisibleTo(&form) || button->text().isEmpty())
            continue;
        const QWidget *holder = button->parentWidget();
        const int needed = button->sizeHint().width();
        if (button->width() < needed || button->x() + needed > holder->width())
            cut << QStringLiteral("%1 \"%2\" (%3 of %4 pixels)")
                       .arg(button->objectName(), button->text())
                       .arg(std::min(button->width(), holder->width() - button->x()))
                       .arg(needed);
    }
    return cut;
}

// How the makers' libraries and controls are on this computer.
enum class Makers { Present, Missing };

class DeviceWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // COM numbers lead to no device file, joysticks and HID devices
        // are looked for among the test's own, FTDI chips are fakes.
        SerialPortMap::SetFileName(folder.filePath(QStringLiteral("SERIAL.INI")));
        for (int com = 1; com <= 31; ++com)
            SerialPortMap::SetDevicePath(com, folder.filePath(QStringLiteral("no-such-tty")));
        Joysticks::SetFolder(folder.path());
    }
    void TearDown() override
    {
        form.reset();
        makers.reset();
        controls.reset();
        ReleaseSharedDialogs30();
        PropertyDialog::InstallFactory({});
        SerialPortMap::SetFileName(QString());
        Joysticks::SetFolder(QString());
        Sprachen::SetLanguageIndex(0);
    }

    QString ProgramFolder() const { return folder.path() + QLatin1Char('/'); }

    // The program with its library files; the makers' libraries (the
    // fakes) beside it and their controls, or neither.
    TForm1 &Open(const ReleaseInfo &info, Makers present, int language = 0)
    {
        form.reset();
        makers.reset();
        controls.reset();
        if (present == Makers::Present) {
            const QDir fakes(QStringLiteral(ZEN_FAKE_MAKER_DIR));
            for (const QString &file : fakes.entryList({QStringLiteral("*.so")}, QDir::Files))
                QFile::copy(fakes.filePath(file), ProgramFolder() + file);
            controls = std::make_unique<cardtest::ScopedFakeControls>(controlLog);
        }
        form = MakeProgramWindow(info, ProgramFolder(), language);
        if (testsupport::EditionOf(info) == Edition::Release30) {
            InstallRelease3Dialogs();
        } else {
            InstallWidgetPropertyDialog();
        }
        makers = std::make_unique<ScopedMakerFolder>(folder.path());
        EXPECT_TRUE(form->FormShow());
        form->resize(1000, 700);
        form->show();
        QApplication::processEvents();
        return *form;
    }

    // Places every device the library offers, double-clicks it and
    // cancels what opens (`look` sees each form first); what opened, by
    // device.
    std::map<QString, Opened> Walk(TForm1 &f, const std::function<void(const QString &, QDialog &)> &look = {})
    {
        std::map<QString, Opened> walked;
        const DeviceRegistry &registry = DeviceRegistry::Instance();
        for (const QString &name : registry.ClassNames()) {
            if (registry.LibraryGroup(name) == DeviceRegistry::kNoLibrary)
                continue;
            SCOPED_TRACE(name.toStdString());
            TIOBauteil *host = f.PlaceLibraryEntry(TBiboSearch::HardwareEntry(name));
            if (!host) {
                ADD_FAILURE() << "not placed";
                continue;
            }
            const QByteArray before = RecordOf(*host);
            const QPoint centre((host->Body.Left + host->Body.Right) / 2, (host->Body.Top + host->Body.Bottom) / 2);
            ModalAnswerer answerer(look ? std::function<void(QDialog &)>([&](QDialog &form) { look(name, form); })
                                        : std::function<void(QDialog &)>());
            QTest::mouseDClick(f.PlatineScrollbox->viewport(), Qt::LeftButton, {}, f.CurrentSheet->ToDevice(centre));
            walked[name] = answerer.opened;
            EXPECT_EQ(RecordOf(*host), before);
            f.CurrentSheet->DeleteSelection();
        }
        return walked;
    }

    Release::Scoped restore{Release::Current()};
    QTemporaryDir folder;
    FakeFtdi ftdi;
    hidtest::FakeHidBackend hid;
    cardtest::FakeControlLog controlLog;
    std::unique_ptr<cardtest::ScopedFakeControls> controls;
    std::unique_ptr<ScopedMakerFolder> makers;
    std::unique_ptr<TForm1> form;
};

// The devices that answer with a message and no form even with their
// makers' libraries and controls present, and the message's caption.
const std::map<QString, QString> kNoForm = {{QStringLiteral("TDAC4"), QStringLiteral("Kolter DAC-4")}};

// With the makers' libraries and controls present every device opens its
// form, but those with no form give their message.
void ExpectForms(const std::map<QString, Opened> &walked)
{
    for (const auto &[name, opened] : walked) {
        SCOPED_TRACE(name.toStdString());
        const auto none = kNoForm.find(name);
        if (none == kNoForm.end()) {
            EXPECT_EQ(opened.forms.size(), 1) << opened.forms.join(QLatin1Char(';')).toStdString();
            EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join(QLatin1Char(';')).toStdString();
        } else {
            EXPECT_TRUE(opened.forms.isEmpty());
            EXPECT_EQ(opened.messages, QStringList{none->second});
        }
    }
}

// Without them a device may say that its library or control is missing
// instead, but none opens nothing.
void ExpectFormsOrMessages(const std::map<QString, Opened> &walked)
{
    for (const auto &[name, opened] : walked)
        EXPECT_FALSE(opened.forms.isEmpty() && opened.messages.isEmpty()) << name.toStdString() << " opens nothing";
}

TEST_F(DeviceWalkTest, EveryRelease30DeviceOpensItsForm)
{
    const auto walked = Walk(Open(Release::Release30(), Makers::Present));
    ExpectForms(walked);
    // The serial devices on the card dialog, subclasses on their base
    // class's form, the COM components on their own dialog.
    for (const char *name : {"TSios", "TCompuLab", "TP500", "TSerai18_API", "TVModulUSB", "TMini_AD", "TPMD1208FS",
                             "TComByteSenden", "TComControl", "TOPC_DA2_ReadClient"})
        EXPECT_EQ(walked.count(QString::fromLatin1(name)), 1u) << name;
    // Release 3.0 has the meM-ADDA, but not its twin the USB-AD12.
    EXPECT_EQ(walked.count(QStringLiteral("TBMCMEMADDA")), 1u);
    EXPECT_EQ(walked.count(QStringLiteral("TBMC_USB_AD12")), 0u);
}

// Every release-3.0 device form shows the captions of its check boxes and
// option buttons whole, in every language.
TEST_F(DeviceWalkTest, EveryRelease30FormShowsItsCaptionsWhole)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        QStringList cut;
        const auto walked = Walk(Open(Release::Release30(), Makers::Present, language), [&cut](const QString &name, QDialog &form) {
            for (const QString &caption : CutCaptions(form))
                cut << name + QStringLiteral(": ") + caption;
        });
        EXPECT_GT(walked.size(), 100u);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(DeviceWalkTest, EveryRelease40DeviceOpensItsDialog)
{
    const auto walked = Walk(Open(Release::Release40(), Makers::Present));
    ExpectForms(walked);
    for (const char *name : {"TWasco", "TMIDIInterface", "TLTC2400", "TComStringSenden", "TBMC_USB_AD12"})
        EXPECT_EQ(walked.count(QString::fromLatin1(name)), 1u) << name;
}

TEST_F(DeviceWalkTest, WithoutTheMakersLibrariesEveryDeviceStillAnswers)
{
    for (const ReleaseInfo &edition : {Release::Release30(), Release::Release40()}) {
        SCOPED_TRACE(edition.title.toStdString());
        ExpectFormsOrMessages(Walk(Open(edition, Makers::Missing)));
    }
}

} // namespace
