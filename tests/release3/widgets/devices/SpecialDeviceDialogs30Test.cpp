// The release-3.0 forms that serve one device family each, driven offscreen
// on real drivers as a user does: the parallel-port and UART-box addresses,
// relay cards, the Quancom form and its users, meters on COM and HID, the
// 8255 and meM-PIO directions, the M232 lines, the weather sensor and the
// devices with dialogs of their own. OK applies what was changed; Cancel
// leaves the host's record byte for byte as it was, also after changes the
// form applied while open.
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/ComDialog.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/FakeControl.h"
#include "hardware/cards/bmc/MemPIO.h"
#include "hardware/cards/chip8255/Interface8255.h"
#include "hardware/cards/parallel/CSI7001.h"
#include "hardware/cards/parallel/ELVAnalyser.h"
#include "hardware/cards/parallel/LPTInterface.h"
#include "hardware/cards/uart_boxes/ADS12.h"
#include "hardware/cards/uart_boxes/KanalInterface8.h"
#include "hardware/cards/uart_boxes/Serai.h"
#include "hardware/lcd/LCD.h"
#include "hardware/lcd/LcdDialog.h"
#include "hardware/serial_usb/climate/ClimateInterfaces.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"
#include "hardware/serial_usb/elv_serial/M232.h"
#include "hardware/serial_usb/elv_weather/Wettersensor.h"
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "hardware/serial_usb/hygrosens_usb/HT_USB.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "hardware/serial_usb/quancom/Quancom_USBREL8.h"
#include "hardware/serial_usb/relay_cards/K8056.h"
#include "hardware/serial_usb/relay_cards/SerRelais.h"
#include "hardware/serial_usb/velleman/K8000.h"
#include "hardware/widgets/lcd/LCDDlg.h"
#include "props/Pin_edit.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/DMMDlg.h"
#include "release3/widgets/devices/Dlg8255.h"
#include "release3/widgets/devices/LPTDlg.h"
#include "release3/widgets/devices/M232Dlg.h"
#include "release3/widgets/devices/QuancomDlg.h"
#include "release3/widgets/devices/WetterDlg.h"
#include "release3/widgets/devices/sRelDlg.h"
#include "release3/widgets/ModalDriver30.h"
#include "support/ComponentRecord.h"
#include "support/FakeHid.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Maker = std::function<std::unique_ptr<TIOInterface>()>;
// Returns a factory rather than a device, so each pass of a case table builds its own fresh,
// default-constructed driver and no state carries over from one case to the next.
template <class T>
Maker Make()
{
    return [] { return std::make_unique<T>(); };
}

// Looks the push button up by object name among all of the dialog's descendants. A missing button
// records a nonfatal failure that names it and returns nullptr; the loop then goes on with the
// other cases.
QPushButton *ButtonNamed(QDialog &d, const char *name)
{
    auto *button = d.findChild<QPushButton *>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// Works like ButtonNamed for any widget type. findChild also matches on type, so a widget that has
// the name but is of another class counts as missing and returns nullptr.
template <class W>
W *Child(QDialog &d, const char *name)
{
    auto *widget = d.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Types a comment into the first pin of the pin editor's first port, as a
// user does in the unfolded form.
void TypeFirstComment(TCLabDlg &form, const QString &text)
{
    // The pin editor is used through the unfolded form, so the options button is clicked first to
    // unfold it.
    form.OptionsBtn->click();
    // A device with no ports leaves no pin to type into, so the form is left as it is.
    if (form.PinEdit1->PortList->count() == 0)
        return;
    form.PinEdit1->PortList->setCurrentRow(0);
    // Column 1 of a pin row holds its comment. If the grid has no cell there, item() gives null
    // and nothing is typed.
    if (QTableWidgetItem *item = form.PinEdit1->PinGrid->item(0, 1))
        item->setText(text);
}

// setCurrentIndex alone does not emit activated(), which Qt sends only for a user's pick. Emitting
// it by hand runs the handlers tied to a user's choice, such as storing the COM port, just as a
// click in the list would.
void Choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Shared fixture. Each test opens device forms through EditObjectProperties and watches them with
// WhenShown; refusals and IoPorts warnings are collected into lists instead of being shown.
class SpecialDeviceDialogs30Test : public ::testing::Test {
protected:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    // Registers the release-3 forms and routes Refusal30 messages and IoPorts warnings into the
    // fixture's lists, so a test can check how many messages came and what they say.
    void SetUp() override
    {
        InstallRelease3Dialogs();
        Refusal30::Install([this](QWidget *, const QString &message) { refusals << message; });
        IoPorts::InstallWarningSink([this](const QString &caption, const QString &text) {
            // Each warning is stored as "caption: text". The meM-PIO test relies on this when it
            // checks the "BMC meM-PIO: " prefix.
            warnings << caption + QStringLiteral(": ") + text;
        });
    }
    // Puts every global hook back to empty and the language back to index 0, because several tests
    // switch language or install executors and the next test must start from the defaults.
    void TearDown() override
    {
        // Removes the TBTHardware entry from the component dialog registry that
        // InstallRelease3Dialogs filled in SetUp.
        ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
        Refusal30::Install({});
        IoPorts::InstallWarningSink({});
        TComKonfigDialog::InstallExecutor({});
        TLCDKonfigDialog::InstallExecutor({});
        Sprachen::SetLanguageIndex(0);
    }
    // Wraps a driver in a TBTHardware component. The component takes ownership of the driver it is
    // given.
    std::unique_ptr<TBTHardware> Host(std::unique_ptr<TIOInterface> device)
    {
        return MakeBauteil<TBTHardware>(std::move(device));
    }
    // A reference dynamic_cast throws std::bad_cast when the driver is of another class. A wrong
    // type therefore fails the test with an exception instead of handing back a null pointer.
    template <class T>
    static T &DeviceOf(TBTHardware &host)
    {
        return dynamic_cast<T &>(*host.Driver());
    }

    // Keeps release 3.0 in force for the whole test. LcdDialogByProgram nests its own
    // Release::Scoped inside this one.
    Release::Scoped edition{Release::Release30()};
    QStringList refusals;
    QStringList warnings;
};

// Every device with a form of its own: the form opens captioned, Cancel
// after changes (some applied while the form is open) and OK without
// changes both leave the record as it was.
TEST_F(SpecialDeviceDialogs30Test, EveryFormOpensCancelRestoresAndOkKeepsAnUntouchedRecord)
{
    // ok and cancel hold the object names of the two buttons, which differ from form to form: some
    // forms confirm with Button2 and cancel with Button1. change is optional; cases without it
    // only check that the form opens captioned and changes nothing.
    const struct Case {
        const char *device;
        Maker make;
        const char *form;
        const char *ok;
        const char *cancel;
        std::function<void(QDialog &)> change;
    } cases[] = {
        {"TLPTInterface", Make<TLPTInterface>(), "LPTDlg", "OKBtn", "Button2",
         [](QDialog &d) { Child<QRadioButton>(d, "LPT2Btn")->click(); }},
        {"TELVAnalyser", Make<TELVAnalyser>(), "LPTDlg", "OKBtn", "Button2",
         [](QDialog &d) { Child<QRadioButton>(d, "AndereBtn")->click(); }},
        {"TCSI7001", Make<TCSI7001>(), "LPTDlg", "OKBtn", "Button2",
         [](QDialog &d) { Child<QRadioButton>(d, "LPT1Btn")->click(); }},
        {"TSerai18", Make<TSerai18>(), "Con8kDlg", "OKBtn", "Button2",
         [](QDialog &d) { Child<QRadioButton>(d, "Com2Btn")->click(); }},
        {"TSerai610", Make<TSerai610>(), "Con8kDlg", "OKBtn", "Button2", {}},
        {"TSerai812", Make<TSerai812>(), "Con8kDlg", "OKBtn", "Button2", {}},
        {"T8KanalInterface", Make<T8KanalInterface>(), "Con8kDlg", "OKBtn", "Button2", {}},
        {"TADS12", Make<TADS12>(), "Con8kDlg", "OKBtn", "Button2", {}},
        {"TSerRelais", Make<TSerRelais>(), "sRelDlg", "Button1", "Button2",
         [](QDialog &d) { Child<QSpinBox>(d, "AnzahlSpin")->setValue(4); }},
        {"TK8056", Make<TK8056>(), "sRelDlg", "Button1", "Button2",
         [](QDialog &d) { Child<QSpinBox>(d, "AnzahlSpin")->setValue(77); }},
        {"THT_USB_8841", Make<THT_USB_8841>(), "QuancomDlg", "Button2", "Button1",
         [](QDialog &d) { Child<QComboBox>(d, "TypeCombo")->setCurrentIndex(3); }},
        {"TK8000", Make<TK8000>(), "QuancomDlg", "Button2", "Button1",
         [](QDialog &d) { Child<QComboBox>(d, "TypeCombo")->setCurrentIndex(2); }},
        {"TDMMInterface", Make<TDMMInterface>(), "DMMDlg", "Button1", "Button2",
         [](QDialog &d) { Child<QComboBox>(d, "ModellListe")->setCurrentIndex(5); }},
        {"THygrotecInterface", Make<THygrotecInterface>(), "DMMDlg", "Button1", "Button2", {}},
        {"TSartoriusInterface", Make<TSartoriusInterface>(), "DMMDlg", "Button1", "Button2", {}},
        {"THID_DMM", Make<THID_DMM>(), "HIDDlg", "Button2", "Button1",
         [](QDialog &d) { Child<QComboBox>(d, "ModellListe")->setCurrentIndex(2); }},
        {"T8255Interface", Make<T8255Interface>(), "Dlg8255", "OKBtn", "Button2",
         [](QDialog &d) {
             // Both directions are flipped from their defaults, so Cancel has two changes to undo.
             Child<QRadioButton>(d, "A_alsEingang")->click();
             Child<QRadioButton>(d, "B_alsAusgang")->click();
         }},
        {"TM232", Make<TM232>(), "M232Dlg", "Button2", "Button1",
         [](QDialog &d) { Child<QRadioButton>(d, "RadioButton8")->click(); }},
        {"TWettersensor", Make<TWettersensor>(), "WetterDlg", "Button2", "Button1",
         [](QDialog &d) { Child<QComboBox>(d, "SensorCombo")->setCurrentIndex(9); }},
    };
    // Each case gets a fresh host, so the byte snapshot taken below belongs only to that case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        auto host = Host(c.make());
        // Confirms that the factory built the class named in the case, so the trace name and the
        // expected form refer to the same driver.
        ASSERT_EQ(host->Driver()->ClassName(), QString::fromLatin1(c.device));
        // Snapshot of the host's record before the form opens. Both later checks compare against
        // it byte for byte.
        const QByteArray before = RecordOf(*host);
        QString formName, caption;
        // Runs while the modal form is shown. It records the form's name and caption, makes the
        // changes and then presses Cancel.
        WhenShown([&](QDialog &d) {
            formName = d.objectName();
            caption = d.windowTitle();
            // Every form derived from TCLabDlg also gets a comment typed into its pin editor, one
            // more change that Cancel has to undo.
            if (auto *card = dynamic_cast<TCLabDlg *>(&d))
                TypeFirstComment(*card, QStringLiteral("geändert"));
            if (c.change)
                c.change(d);
            ButtonNamed(d, c.cancel)->click();
        });
        // In these tests EditObjectProperties returns 2 when the form is cancelled and 1 when it
        // is confirmed.
        EXPECT_EQ(EditObjectProperties(*host), 2);
        EXPECT_EQ(formName, QString::fromLatin1(c.form));
        EXPECT_FALSE(caption.isEmpty());
        // The record must be unchanged even for forms that apply a change to the device while they
        // are still open.
        EXPECT_EQ(RecordOf(*host), before);

        // OK with nothing changed must also leave the record as it was, so confirming adds no
        // extra data to it.
        WhenShown([&](QDialog &d) { ButtonNamed(d, c.ok)->click(); });
        EXPECT_EQ(EditObjectProperties(*host), 1);
        EXPECT_EQ(RecordOf(*host), before);
    }
}

TEST_F(SpecialDeviceDialogs30Test, AddressButtonsFillTheFieldAndOkTakesTheAddress)
{
    // stored is the address set before opening, checkedFirst the radio button the form must check
    // for it, click the button then clicked, typed an optional replacement for the field, and
    // expected the address after OK. For example, 0x3BC matches no preset button, so "AndereBtn"
    // starts checked, and clicking LPT2 gives 0x278.
    const struct {
        Maker make;
        uint16_t stored;
        const char *checkedFirst;
        const char *click;
        const char *typed;
        uint16_t expected;
    } cases[] = {
        {Make<TLPTInterface>(), 0x3BC, "AndereBtn", "LPT2Btn", nullptr, 0x278},
        {Make<TCSI7001>(), 0x378, "LPT1Btn", "AndereBtn", "2bc", 0x2BC},
        {Make<TSerai812>(), 0x2F8, "Com2Btn", "Com1Btn", nullptr, 0x3F8},
        {Make<TADS12>(), 0x3E8, "AndereBtn", "AndereBtn", "2E8", 0x2E8},
        // A key that is no hexadecimal digit does not get into the field.
        {Make<TLPTInterface>(), 0x3BC, "AndereBtn", "AndereBtn", "3g8", 0x38},
    };
    // In the last case "3g8" is typed over the field. The 'g' is rejected, the field reads "38"
    // and OK stores 0x38.
    for (const auto &c : cases) {
        auto host = Host(c.make());
        // Set before the form opens, so the form fills its field and picks its radio button from
        // this value.
        host->Driver()->BaseAddress = c.stored;
        SCOPED_TRACE(host->Driver()->ClassName().toStdString());
        bool firstChecked = false, editEnabledAtFill = false, editEnabledAfter = true;
        QString shown;
        // Typed variant of WhenShown: the callback gets the form as TPresetAddressDlg and can
        // reach PortEdit directly.
        WhenShown<TPresetAddressDlg>([&](TPresetAddressDlg &form) {
            firstChecked = Child<QRadioButton>(form, c.checkedFirst)->isChecked();
            editEnabledAtFill = form.PortEdit->isEnabled();
            shown = form.PortEdit->text();
            Child<QRadioButton>(form, c.click)->click();
            editEnabledAfter = form.PortEdit->isEnabled();
            if (c.typed) {
                // Selecting everything first makes the typed keys replace the shown address
                // instead of being added to it.
                form.PortEdit->selectAll();
                QTest::keyClicks(form.PortEdit, QString::fromLatin1(c.typed));
            }
            ButtonNamed(form, "OKBtn")->click();
        });
        EXPECT_EQ(EditObjectProperties(*host), 1);
        EXPECT_TRUE(firstChecked);
        // The field shows the stored address in uppercase hex, padded to at least three digits:
        // 0x2F8 shows as "2F8" and 0x3BC as "3BC".
        EXPECT_EQ(shown, QStringLiteral("%1").arg(c.stored, 3, 16, QLatin1Char('0')).toUpper());
        // The address field is editable only while "AndereBtn" is the checked button, both when
        // the form is filled and after the click.
        EXPECT_EQ(editEnabledAtFill, QString::fromLatin1(c.checkedFirst) == QLatin1String("AndereBtn"));
        EXPECT_EQ(editEnabledAfter, QString::fromLatin1(c.click) == QLatin1String("AndereBtn"));
        EXPECT_EQ(host->Driver()->BaseAddress, c.expected);
    }

    // The LPT info line follows the new address.
    auto lpt = Host(std::make_unique<TLPTInterface>());
    // Default LPT driver. Choosing the second port and confirming must also update the device's
    // info text.
    WhenShown([](QDialog &d) {
        Child<QRadioButton>(d, "LPT2Btn")->click();
        ButtonNamed(d, "OKBtn")->click();
    });
    EditObjectProperties(*lpt);
    // Info is a list of lines; joining them checks only that the whole text ends with the new
    // port's name.
    EXPECT_TRUE(lpt->Driver()->Info.join(QString()).endsWith(QStringLiteral("LPT 2")));
}

TEST_F(SpecialDeviceDialogs30Test, EachDeviceDescribesItselfInTheLanguage)
{
    const struct {
        Maker make;
        uint8_t language;
        const char *firstLine;
        const char *lastLine;
    } cases[] = {
        {Make<TCSI7001>(), 0, "ELV - CSI 7001 Schaltinterface", "Betrieb am LPT-Port."},
        {Make<TLPTInterface>(), 1, "The LPT-Port offers twelve", "of external hardware."},
        {Make<TSerai610>(), 0, "Das SERAI 6-10 wird", "angeschlossen."},
        {Make<TADS12>(), 2, "Le convertisseur A/D ADS12", "- 0 à 4.095 volts"},
        {Make<T8KanalInterface>(), 0, "Das 8-Kanal-Interface wird", "- 8 analoge Eingänge, 0..5 V"},
    };
    for (const auto &c : cases) {
        // Index 0 is German, 1 English and 2 French, matching the suffix table in Screenshots. The
        // language is set before the host is built, so the description is read in that language.
        Sprachen::SetLanguageIndex(c.language);
        auto host = Host(c.make());
        QStringList lines;
        // Only the memo's lines are read; Button2 cancels, so the device stays as it was.
        WhenShown<TCLabDlg>([&](TCLabDlg &d) {
            lines = d.MemoLines();
            ButtonNamed(d, "Button2")->click();
        });
        EditObjectProperties(*host);
        // Asserted so that front() and back() are never called on an empty list.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.front(), QString::fromUtf8(c.firstLine));
        EXPECT_EQ(lines.back(), QString::fromUtf8(c.lastLine));
    }
}

// What a control shows: a button's, label's or group's caption, a combo
// box's entry ("ComListe:0"), the window title ("").
QString TextOf(QDialog &d, const QString &what)
{
    // An empty name stands for the form itself and gives its window title.
    if (what.isEmpty())
        return d.windowTitle();
    // A name like "ComListe:0" is split at the colon. The index part is used only for combo boxes;
    // when it is absent, value(1) is empty and toInt() gives entry 0.
    const QStringList parts = what.split(QLatin1Char(':'));
    // findChild returns null for an unknown name. qobject_cast of null is null, so an unknown name
    // falls through every branch to the "<no …>" text, and the failure message shows which control
    // was not found.
    QObject *control = d.findChild<QObject *>(parts.front());
    if (auto *b = qobject_cast<QAbstractButton *>(control))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(control))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(control))
        return g->title();
    if (auto *c = qobject_cast<QComboBox *>(control))
        return c->itemText(parts.value(1).toInt());
    if (auto *m = qobject_cast<QPlainTextEdit *>(control))
        return m->toPlainText();
    // Also reached for a control that exists but is of none of the kinds above.
    return QStringLiteral("<no %1>").arg(what);
}

template <class Form>
std::function<std::unique_ptr<QDialog>()> FormOf()
{
    // Builds a bare form with no device and no host, so only the texts the form sets up by itself
    // are checked.
    return [] { return std::make_unique<Form>(); };
}

TEST_F(SpecialDeviceDialogs30Test, TheFormsSpeakTheLanguage)
{
    const struct {
        std::function<std::unique_ptr<QDialog>()> make;
        uint8_t language;
        const char *control;
        const char *text;
    } cases[] = {
        {FormOf<TLPTDlg>(), 2, "FeldTitel", "Adresse port [HEX]"},
        {FormOf<TLPTDlg>(), 2, "AndereBtn", "Definition:"},
        {FormOf<TLPTDlg>(), 1, "Button2", "&Cancel"},
        {FormOf<TLPTDlg>(), 0, "OptionsBtn", "erweitert >>>"},
        {FormOf<TLPTDlg>(), 2, "OptionsBtn", "&Information broche >>>"},
        {FormOf<TCon8kDlg>(), 0, "OptionsBtn", "&erweitert >>>"},
        {FormOf<TCon8kDlg>(), 1, "Label2", "address"},
        {FormOf<TCon8kDlg>(), 2, "AndereBtn", "Paramètres:"},
        {FormOf<TSerRelaisDlg30>(), 2, "Label1", "Nombre de carte relais:"},
        {FormOf<TSerRelaisDlg30>(), 2, "ComListe:0", "Aucun"},
        {FormOf<TSerRelaisDlg30>(), 1, "FeldTitel", "Connection"},
        {FormOf<TSerRelaisDlg30>(), 2, "VierKarten", "&4 Cartes relais"},
        {FormOf<TK8056Dlg30>(), 1, "Label1", "Card address:"},
        {FormOf<TQuancom_USBREL8Dlg30>(), 1, "Memo1", ""},
        {FormOf<TQuancom_USBREL8Dlg30>(), 0, "Memo1", "QUANCOM"},
        {FormOf<TQuancom_USBREL8Dlg30>(), 2, "Button1", "&Annuler"},
        {FormOf<TDMMDlg>(), 2, "Label2", "Port COM"},
        {FormOf<TDMMDlg>(), 1, "ComListe:0", "None"},
        {FormOf<THIDDlg>(), 1, "GroupBox2", "Device driver"},
        {FormOf<THIDDlg>(), 2, "GroupBox1", "Composants supportés"},
        {FormOf<T8255InterfaceDlg30>(), 2, "A_alsEingang", "Entrée"},
        {FormOf<T8255InterfaceDlg30>(), 1, "CH_alsAusgang", "as output"},
        {FormOf<T8255InterfaceDlg30>(), 1, "FeldTitel", "Port address [hex]"},
        {FormOf<TM232Dlg>(), 2, "EingangLabel", " entrée"},
        {FormOf<TM232Dlg>(), 2, "OptionsBtn", "&Information broche"},
        {FormOf<TM232Dlg>(), 1, "Button1", "&Cancel"},
        {FormOf<TWetterDlg>(), 1, "", "ELV weather sensor"},
        {FormOf<TWetterDlg>(), 2, "SensorCombo:12", "Pyranomètre V1.2"},
        {FormOf<TWetterDlg>(), 1, "FeldTitel", "COM-Port"},
    };
    // The language is set before each form is built, so the texts checked come from the language
    // in force when the form was constructed.
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        const std::unique_ptr<QDialog> form = c.make();
        // The failure message names the form, the control and the language index, since many cases
        // share a form.
        EXPECT_EQ(TextOf(*form, QString::fromLatin1(c.control)), QString::fromUtf8(c.text))
            << form->objectName().toStdString() << " " << c.control << " in language " << int(c.language);
    }
}

TEST_F(SpecialDeviceDialogs30Test, RelayCardsTakeTheirCountAtOnceAndTheK8056ItsAddress)
{
    // One relay card form session checks three things: the count applied while the form is open,
    // comments staying with their cards, and the chosen COM port.
    auto host = Host(std::make_unique<TSerRelais>());
    auto &relays = DeviceOf<TSerRelais>(*host);
    int portsShown = 0;
    WhenShown<TsRelDlg>([&](TsRelDlg &form) {
        // The COM list offers ten entries.
        EXPECT_EQ(form.ComListe->count(), 10);
        // Typed while only one card exists; it must still be on card 0 after the count grows.
        TypeFirstComment(form, QStringLiteral("Pumpe"));
        form.AnzahlSpin->setValue(3);
        // The pin editor already lists three ports, so the count takes effect as soon as the spin
        // box changes, before OK.
        portsShown = form.PinEdit1->PortList->count();
        form.PinEdit1->PortList->setCurrentRow(2);
        // Row 7 of the third port: the last pin of card index 2, which exists only because the
        // count just grew.
        form.PinEdit1->PinGrid->item(7, 1)->setText(QStringLiteral("Lüfter"));
        // Entry 2 of the list becomes ComNumber 2 below, so the entry index and the port number
        // are the same here.
        Choose(form.ComListe, 2);
        ButtonNamed(form, "Button1")->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(portsShown, 3);
    EXPECT_EQ(relays.KartenAnz(), 3);
    // A comment typed before the count changed stays with its card.
    EXPECT_EQ(relays.Ports[0]->Pin(0).Beschreibung, QStringLiteral("Pumpe"));
    EXPECT_EQ(relays.Ports[2]->Pin(7).Beschreibung, QStringLiteral("Lüfter"));
    EXPECT_EQ(relays.ComNumber, 2);
    // 24 inputs come from 3 cards of 8 pins each, with pins 0 to 7 as used above.
    EXPECT_EQ(host->InputCount, 24);

    // The spin edit holds the count within 1 .. 60 as it is typed.
    WhenShown<TsRelDlg>([&](TsRelDlg &form) {
        // Typing into the inner line edit, as a user does. The spin box's minimum of 1 keeps an
        // entered 0 from standing.
        form.AnzahlSpin->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(form.AnzahlSpin, QStringLiteral("0"));
        QTest::keyClick(form.AnzahlSpin, Qt::Key_Enter);
        EXPECT_GE(form.AnzahlSpin->value(), 1);
        // A value above the maximum is clamped: 61 becomes 60.
        form.AnzahlSpin->setValue(61);
        EXPECT_EQ(form.AnzahlSpin->value(), 60);
        ButtonNamed(form, "Button1")->click();
    });
    EditObjectProperties(*host);
    EXPECT_EQ(relays.KartenAnz(), 60);

    // The K8056 uses the same form, but its spin box holds the card address, as the label checked
    // below shows.
    auto k8056 = Host(std::make_unique<TK8056>());
    QString label;
    WhenShown<TsRelDlg>([&](TsRelDlg &form) {
        label = form.Label1->text();
        // 200 lies above the relay form's count limit of 60, yet it is stored unchanged as the
        // K8056's card address.
        form.AnzahlSpin->setValue(200);
        ButtonNamed(form, "Button1")->click();
    });
    EXPECT_EQ(EditObjectProperties(*k8056), 1);
    EXPECT_EQ(label, QStringLiteral("Kartenadresse:"));
    EXPECT_EQ(DeviceOf<TK8056>(*k8056).KartenAdresse(), 200);
}

TEST_F(SpecialDeviceDialogs30Test, TheQuancomBoxWithoutItsLibraryOpensNoForm)
{
    // No Quancom library is present in the test environment, so the host refuses to open the form.
    auto host = Host(std::make_unique<TQuancom_USBREL8>());
    const QByteArray before = RecordOf(*host);
    int result = 0;
    // No dialog may be shown at all, and the call still returns 2, the same result as a cancelled
    // form.
    EXPECT_FALSE(DialogOpenedDuring([&] { result = EditObjectProperties(*host); }));
    EXPECT_EQ(result, 2);
    // Exactly one warning is expected, and it names the missing library.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("Quancom Library")));
    EXPECT_EQ(RecordOf(*host), before);
}

TEST_F(SpecialDeviceDialogs30Test, TheQuancomFormFillsAndReadsTheQuancomBox)
{
    // Filled and read back directly: the box's own library is not here.
    TQuancom_USBREL8 box;
    // Device number 2 and card type 1, read back below as "0002" and "USBREL8LC".
    box.BaseAddress = 2;
    box.CardType = 1;
    TQuancom_USBREL8Dlg30 form;
    // GetKonfigData fills the form from the device and ApplyKonfig writes it back; no host and no
    // modal run are involved.
    form.GetKonfigData(box);
    EXPECT_TRUE(form.PortEdit->isVisibleTo(&form));
    // The device number is shown as four uppercase hex digits.
    EXPECT_EQ(form.PortEdit->text(), QStringLiteral("0002"));
    EXPECT_EQ(form.FeldTitel->title(), QStringLiteral("Gerät-Nr. [HEX]"));
    EXPECT_EQ(form.TypeCombo->currentText(), QStringLiteral("USBREL8LC"));
    form.PortEdit->setText(QStringLiteral("3"));
    form.TypeCombo->setCurrentIndex(0);
    // "3" is read as hex 3, and combo index 0 becomes CardType 0.
    form.ApplyKonfig(box);
    EXPECT_EQ(box.BaseAddress, 3);
    EXPECT_EQ(box.CardType, 0);
}

TEST_F(SpecialDeviceDialogs30Test, TheHygrosensCardChangesItsModeAtOnceAndTheK8000PacksItsAddress)
{
    auto host = Host(std::make_unique<THT_USB_8841>());
    auto &card = DeviceOf<THT_USB_8841>(*host);
    int modeWhileOpen = -1;
    QString firstCard;
    // Besides the card list, the Hygrosens form's type combo switches the card's analogue mode
    // while the form is open.
    WhenShown<TQuancomDlg>([&](TQuancomDlg &form) {
        firstCard = form.ComListe->itemText(0);
        // The list offers 32 card numbers, starting at "Karte #0".
        EXPECT_EQ(form.ComListe->count(), 32);
        form.TypeCombo->setCurrentIndex(3);
        // Read before OK: the mode already equals the combo index 3.
        modeWhileOpen = card.Analogue().Mode();
        // Entry 5 becomes BaseAddress 5.
        Choose(form.ComListe, 5);
        ButtonNamed(form, "Button2")->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(firstCard, QStringLiteral("Karte #0"));
    EXPECT_EQ(modeWhileOpen, 3);
    // With mode 3 applied, the analogue part reports two pins.
    EXPECT_EQ(card.Analogue().PinCount(), 2);
    EXPECT_EQ(card.BaseAddress, 5);

    auto k8000 = Host(std::make_unique<TK8000>());
    // The K8000 reuses the Quancom form, with LPT ports in its list.
    WhenShown<TQuancomDlg>([](TQuancomDlg &form) {
        EXPECT_EQ(form.ComListe->itemText(1), QStringLiteral("LPT2 ($278)"));
        Choose(form.ComListe, 1);
        form.TypeCombo->setCurrentIndex(3);
        ButtonNamed(form, "Button2")->click();
    });
    EXPECT_EQ(EditObjectProperties(*k8000), 1);
    // The expected 0x31 has the type index 3 in its high hex digit and the list entry 1 in its low
    // one; both choices are packed into the one address.
    EXPECT_EQ(k8000->Driver()->BaseAddress, 0x31);
}

TEST_F(SpecialDeviceDialogs30Test, MetersOnComTakeTheChosenModelAndPort)
{
    const struct {
        Maker make;
        uint8_t language;
        const char *caption;
    } cases[] = {
        {Make<TDMMInterface>(), 2, "Multimètre (COM)"},
        {Make<THygrotecInterface>(), 1, "HYGROSENS"},
        {Make<TSartoriusInterface>(), 1, "Sartorius scales"},
    };
    for (const auto &c : cases) {
        // The meter's caption and model list depend on the language, so the language is set before
        // the host and form are built.
        Sprachen::SetLanguageIndex(c.language);
        auto host = Host(c.make());
        // The Hygrotec and Sartorius drivers are handled as TDMMInterface as well, so the same
        // checks apply to all three.
        auto &meter = DeviceOf<TDMMInterface>(*host);
        const QStringList models = meter.ModelList();
        // The last entry of the model list is chosen, so the chosen model always differs from
        // index 0.
        const int chosen = int(models.size()) - 1;
        // The form is expected to show the last list entry equal to the stored name, or entry 0
        // when the name is in no entry; lastIndexOf's -1 is raised to 0.
        const int named = std::max(int(models.lastIndexOf(meter.Name)), 0);
        QString caption;
        int shownModel = -1;
        WhenShown<TDMMDlg>([&](TDMMDlg &form) {
            caption = form.windowTitle();
            shownModel = form.ModellListe->currentIndex();
            form.ModellListe->setCurrentIndex(chosen);
            // Entry 4 becomes ComNumber 4.
            Choose(form.ComListe, 4);
            ButtonNamed(form, "Button1")->click();
        });
        EXPECT_EQ(EditObjectProperties(*host), 1);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(shownModel, named);
        EXPECT_EQ(meter.Name, models[chosen]);
        // Along with the name, the device's model code must follow the chosen entry.
        EXPECT_EQ(meter.CurrentCode(), meter.ModelCode(models[chosen]));
        EXPECT_EQ(meter.ComNumber, 4);
    }

    // A name in no entry of the list shows the first.
    auto host = Host(std::make_unique<TDMMInterface>());
    host->Driver()->Name = QStringLiteral("Eigenbau");
    int shown = -1;
    WhenShown<TDMMDlg>([&](TDMMDlg &d) {
        shown = d.ModellListe->currentIndex();
        ButtonNamed(d, "Button2")->click();
    });
    EditObjectProperties(*host);
    EXPECT_EQ(shown, 0);
    // When a name occurs twice, the later entry is used: "A" in {"A","B","A"} gives index 2, not
    // 0.
    EXPECT_EQ(TDMMDlg::ModelIndex({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}, QStringLiteral("A")), 2);
}

TEST_F(SpecialDeviceDialogs30Test, TheHidMeterKeepsADeviceAbsentTodayUnlessTheUserChooses)
{
    // Three fake HID devices; the last two share vendor and product IDs and differ only in path.
    hidtest::FakeHidBackend hid;
    hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"), QStringLiteral("USB meter"));
    hid.Add(0x1A86, 0xE008, QStringLiteral("/dev/hidraw2"), QStringLiteral("Adapter"));
    hid.Add(0x1A86, 0xE008, QStringLiteral("/dev/hidraw3"), QStringLiteral("Adapter"));
    auto host = Host(std::make_unique<THID_DMM>());
    auto &meter = DeviceOf<THID_DMM>(*host);
    // The stored device, 04FA:2490 instance 1, is not among the fake devices.
    meter.Chosen.VendorID = 0x04FA;
    meter.Chosen.ProductID = 0x2490;
    meter.Chosen.Instance = 1;

    int shown = -1, entries = 0;
    QString caption;
    WhenShown<THIDDlg>([&](THIDDlg &form) {
        caption = form.windowTitle();
        shown = form.TreiberCombo->currentIndex();
        // Four entries: "none" at index 0 followed by the three present devices.
        entries = form.TreiberCombo->count();
        form.ModellListe->setCurrentIndex(form.ModellListe->count() - 1);
        // OK without touching the driver list must keep the absent device stored, even though the
        // form showed "none".
        ButtonNamed(form, "Button2")->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(caption, QStringLiteral("Multimeter (USB)"));
    EXPECT_EQ(entries, 4);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(meter.Chosen.VendorID, 0x04FA);
    // The model list is still applied: the last model becomes the meter's name.
    EXPECT_EQ(meter.Name, THID_DMM::Models().last());

    // The second adapter picked: its instance among the equal devices.
    WhenShown<THIDDlg>([](THIDDlg &d) {
        // Entry 3 is the second of the two equal adapters, stored as vendor 1A86 with instance 2,
        // which tells it apart from the first.
        Choose(d.TreiberCombo, 3);
        ButtonNamed(d, "Button2")->click();
    });
    EditObjectProperties(*host);
    EXPECT_EQ(meter.Chosen.VendorID, 0x1A86);
    EXPECT_EQ(meter.Chosen.Instance, 2);

    // Shown again where it is; "none" picked on purpose clears it.
    WhenShown<THIDDlg>([&](THIDDlg &form) {
        shown = form.TreiberCombo->currentIndex();
        Choose(form.TreiberCombo, 0);
        ButtonNamed(form, "Button2")->click();
    });
    EditObjectProperties(*host);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(meter.Chosen.VendorID, 0);
}

TEST_F(SpecialDeviceDialogs30Test, The8255TakesItsDirectionsAtOnceAndStoresTheControlWord)
{
    auto host = Host(std::make_unique<T8255Interface>());
    auto &card = DeviceOf<T8255Interface>(*host);
    // Shown by the form as "300": hex without prefix or padding.
    card.BaseAddress = 0x300;
    bool aInputWhileOpen = false;
    QString shownAddress;
    WhenShown<TDlg8255>([&](TDlg8255 &form) {
        shownAddress = form.PortEdit->text();
        Child<QRadioButton>(form, "A_alsEingang")->click();
        Child<QRadioButton>(form, "B_alsAusgang")->click();
        Child<QRadioButton>(form, "CL_alsAusgang")->click();
        Child<QRadioButton>(form, "CH_alsEingang")->click();
        // Read while the form is open: port A is already an input before OK.
        aInputWhileOpen = card.Port(0).IsInput();
        // Lowercase hex is accepted and stored as 0x1B0.
        form.PortEdit->setText(QStringLiteral("1b0"));
        ButtonNamed(form, "OKBtn")->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(shownAddress, QStringLiteral("300"));
    EXPECT_TRUE(aInputWhileOpen);
    // 0x98 is the 8255 mode-set bit 0x80, plus 0x10 for port A as input and 0x08 for the upper
    // half of C as input; B and the lower half of C as outputs add nothing.
    EXPECT_EQ(card.ControlWord, 0x98);
    EXPECT_EQ(card.BaseAddress, 0x1B0);
    EXPECT_TRUE(card.Port(0).IsInput());
    EXPECT_FALSE(card.Port(1).IsInput());
    EXPECT_TRUE(card.Port(3).IsInput());
}

// The 8255 form unfolds with narrower margins than the card dialog: 395
// pixels wide against the card dialog's 403; folded both are 181.
TEST_F(SpecialDeviceDialogs30Test, The8255FormUnfoldsToItsOwnWidth)
{
    // Each form is built bare, without a device, so only its own layout sets the widths.
    const struct {
        const char *name;
        std::function<std::unique_ptr<TCLabDlg>()> make;
        int unfolded;
    } forms[] = {{"8255", [] { return std::make_unique<TDlg8255>(); }, 395},
                 {"card dialog", [] { return std::make_unique<TCLabDlg>(); }, 403}};
    for (const auto &f : forms) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<TCLabDlg> form = f.make();
        EXPECT_EQ(form->width(), 181);
        // The options button toggles: the first click unfolds the form, the second folds it back
        // to 181.
        form->OptionsBtn->click();
        EXPECT_EQ(form->width(), f.unfolded);
        // The pin editor ends inside the form.
        EXPECT_LE(form->PinEdit1->geometry().right(), form->width() - 1);
        form->OptionsBtn->click();
        EXPECT_EQ(form->width(), 181);
    }
}

TEST_F(SpecialDeviceDialogs30Test, TheMemPioNeedsItsControlAndThenStoresItsConfiguration)
{
    {
        auto host = Host(std::make_unique<TBMCMEMPIO>());
        const QByteArray before = RecordOf(*host);
        // Without its control the module returns 0 and opens no form. The single warning carries
        // the "BMC meM-PIO: " caption and names the missing library file.
        EXPECT_EQ(EditObjectProperties(*host), 0);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("BMC meM-PIO: ")));
        EXPECT_TRUE(warnings.front().contains(QStringLiteral("\"libad4.so\""))) << warnings.front().toStdString();
        EXPECT_EQ(RecordOf(*host), before);
    }
    cardtest::FakeControlLog log;
    // Fake controls stay installed until the end of the test, so the second host finds its
    // control.
    cardtest::ScopedFakeControls controls{log};
    auto host = Host(std::make_unique<TBMCMEMPIO>());
    auto &module = DeviceOf<TBMCMEMPIO>(*host);
    QString title, memo;
    WhenShown<TDlg8255>([&](TDlg8255 &form) {
        title = form.FeldTitel->title();
        memo = form.Memo1->toPlainText();
        // Called with an empty argument while the form is open, before the direction buttons are
        // clicked.
        form.ShowDirections({});
        Child<QRadioButton>(form, "B_alsEingang")->click();
        // Only B and the lower half of C are switched to input; A and the upper half of C keep
        // their defaults.
        Child<QRadioButton>(form, "CL_alsEingang")->click();
        form.PortEdit->setText(QStringLiteral("7"));
        ButtonNamed(form, "OKBtn")->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(title, QStringLiteral("Gerät-ID [HEX]"));
    EXPECT_TRUE(memo.isEmpty());
    // 0x83 is the mode-set bit 0x80 plus 0x02 for port B as input and 0x01 for the lower half of C
    // as input.
    EXPECT_EQ(module.Configuration, 0x83);
    // "7" is stored as the device ID 7.
    EXPECT_EQ(module.BaseAddress, 7);
    EXPECT_FALSE(module.PioPort(0).IsInput());
    EXPECT_TRUE(module.PioPort(1).IsInput());
}

TEST_F(SpecialDeviceDialogs30Test, TheM232SwitchesALineAtOnceAndCancelSwitchesItBack)
{
    auto host = Host(std::make_unique<TM232>());
    auto &box = DeviceOf<TM232>(*host);
    ASSERT_TRUE(box.LineInputs()[3]);
    bool outputWhileOpen = false;
    WhenShown<TM232Dlg>([&](TM232Dlg &form) {
        EXPECT_TRUE(form.RadioButton[6]->isChecked()); // tag 7: line 3 as input
        form.RadioButton[7]->click();                  // tag 8: line 3 as output
        // The switch is applied to the box at once, before the form is closed.
        outputWhileOpen = !box.LineInputs()[3];
        ButtonNamed(form, "Button1")->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 2);
    EXPECT_TRUE(outputWhileOpen);
    EXPECT_TRUE(box.LineInputs()[3]);

    WhenShown<TM232Dlg>([&](TM232Dlg &form) {
        form.RadioButton[7]->click();
        form.RadioButton[0]->click(); // line 0 stays an input
        Choose(form.ComListe, 3);
        ButtonNamed(form, "Button2")->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_FALSE(box.LineInputs()[3]);
    EXPECT_TRUE(box.LineInputs()[0]);
    EXPECT_EQ(box.ComNumber, 3);
}

TEST_F(SpecialDeviceDialogs30Test, TheWeatherSensorFollowsTypeAndAddress)
{
    auto host = Host(std::make_unique<TWettersensor>());
    auto &sensor = DeviceOf<TWettersensor>(*host);
    QString label, remoteLabel;
    bool addressEnabledForRemote = true;
    WhenShown<TWetterDlg>([&](TWetterDlg &form) {
        // Sensor type 0 takes no address: the address combo is disabled and the label shows $FF.
        form.SensorCombo->setCurrentIndex(0);
        addressEnabledForRemote = form.AdresseCombo->isEnabled();
        remoteLabel = form.AdresseLabel->text();
        // Looked up by text, so the test does not depend on the sensor's position in the list; the
        // entry "3" in the address list sits at index 2.
        form.SensorCombo->setCurrentIndex(form.SensorCombo->findText(QStringLiteral("Regensensor V1.2")));
        form.AdresseCombo->setCurrentIndex(form.AdresseCombo->findText(QStringLiteral("3")));
        // The label already shows the new ID, $2A, before OK.
        label = form.AdresseLabel->text();
        ButtonNamed(form, "Button2")->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_FALSE(addressEnabledForRemote);
    EXPECT_EQ(remoteLabel, QStringLiteral("Sensor-ID: $FF hex"));
    EXPECT_EQ(label, QStringLiteral("Sensor-ID: $2A hex"));
    // 42 is the 0x2A that the label showed.
    EXPECT_EQ(sensor.SensorCode(), 42);

    // Shown again from the stored ID.
    int type = -1, address = -1;
    // Reopening must rebuild both combos from the stored ID 42 alone.
    WhenShown<TWetterDlg>([&](TWetterDlg &form) {
        type = form.SensorCombo->currentIndex();
        address = form.AdresseCombo->currentIndex();
        ButtonNamed(form, "Button1")->click();
    });
    EditObjectProperties(*host);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(address, 2);
}

TEST_F(SpecialDeviceDialogs30Test, DevicesWithDialogsOfTheirOwnShowThemCaptioned)
{
    QString caption;
    int comIndex = -1;
    // Replaces the modal COM dialog: the executor receives the dialog's data, can change it and
    // returns the result, 1 for OK.
    TComKonfigDialog::InstallExecutor([&](TComDialogData &data) {
        caption = data.Caption;
        data.ComIndex = 2;
        return 1;
    });
    auto com = Host(std::make_unique<TComInterface>());
    auto &serial = DeviceOf<TComInterface>(*com);
    // The kind selects the caption the host builds, "Byte empfangen" here.
    serial.SetKind(TComInterface::ReceiveByte);
    EXPECT_EQ(EditObjectProperties(*com), 1);
    EXPECT_EQ(caption, QStringLiteral("Serielle Schnittstelle - Byte empfangen"));
    EXPECT_EQ(serial.ComNumber, 2);
    // KonfigDialog is false after the confirmed dialog.
    EXPECT_FALSE(serial.KonfigDialog);

    // Not confirmed: the device is as it was.
    const QByteArray before = RecordOf(*com);
    // The executor is handed the current port index 2 and changes it to 5, but returns 2, so the
    // change must not reach the device.
    TComKonfigDialog::InstallExecutor([&](TComDialogData &data) {
        comIndex = data.ComIndex;
        data.ComIndex = 5;
        return 2;
    });
    EXPECT_EQ(EditObjectProperties(*com), 2);
    EXPECT_EQ(comIndex, 2);
    EXPECT_EQ(RecordOf(*com), before);

    // The LCD dialog gets the device's name as its caption; returning 2 cancels it.
    TLCDKonfigDialog::InstallExecutor([&](TLCDDialogData &data) {
        caption = data.Caption;
        return 2;
    });
    auto lcd = Host(std::make_unique<TLCD>());
    lcd->Driver()->Name = QStringLiteral("Anzeige 1");
    EXPECT_EQ(EditObjectProperties(*lcd), 2);
    EXPECT_EQ(caption, QStringLiteral("Anzeige 1"));
}

// Both programs side by side: what the LCD's dialog offers when the host
// opens it. Release 4.0's host gives it the device's help topic and the
// run-time option; release 3.0's gives neither, and its insert list ends
// with DATE (no channel texts, so no STRING).
TEST_F(SpecialDeviceDialogs30Test, LcdDialogByProgram)
{
    // helpContext and runtimeOption are what the host passes to the LCD dialog; kinds and lastKind
    // describe the insert list the dialog builds.
    struct Case {
        bool release30;
        int helpContext;
        bool runtimeOption;
        int kinds;
        const char *lastKind;
    } const cases[] = {
        {false, 18835, true, 12, "STRING"},
        {true, 0, false, 11, "DATE"},
    };
    for (const Case &c : cases) {
        // Overrides the fixture's release 3.0 for this pass only and restores it at the end of the
        // pass.
        const Release::Scoped program(c.release30 ? Release::Release30() : Release::Release40());
        SCOPED_TRACE(c.release30 ? "release 3.0" : "release 4.0");
        int help = -1;
        bool runtimeShown = false;
        QStringList kinds;
        TLCDKonfigDialog::InstallExecutor([&](TLCDDialogData &data) {
            help = data.HelpContext;
            // Built from the host's data and shown, because isVisible() is false for any widget
            // that has not been shown.
            TLCDDlg dialog(data);
            dialog.show();
            runtimeShown = dialog.cb_RuntimeEdit->isVisible();
            for (int i = 0; i < dialog.lbInsertType->count(); ++i)
                kinds << dialog.lbInsertType->item(i)->text();
            return 2;
        });
        auto lcd = Host(std::make_unique<TLCD>());
        EXPECT_EQ(EditObjectProperties(*lcd), 2);
        EXPECT_EQ(help, c.helpContext);
        EXPECT_EQ(runtimeShown, c.runtimeOption);
        // Asserted so that last() is not called on a list of the wrong size.
        ASSERT_EQ(kinds.size(), c.kinds);
        EXPECT_EQ(kinds.last(), QString::fromLatin1(c.lastKind));
    }
}

// One form filled from a new device, unfolded or not, saved under `name`
// and the language's suffix.
template <class Device, class Form>
void Shoot(const char *name, const QString &suffix, bool unfold, const std::function<void(Device &)> &setup = {})
{
    // A fresh default device, changed only by the optional setup, so each picture shows a form's
    // defaults.
    Device device;
    if (setup)
        setup(device);
    Form form;
    // The form is filled directly from the device, the same way the host fills it, without a modal
    // run.
    form.GetKonfigData(device);
    form.setWindowTitle(device.Name);
    // Only forms derived from TCLabDlg have OptionsBtnClick; if constexpr keeps the call out of
    // the other instantiations.
    if constexpr (std::is_base_of_v<TCLabDlg, Form>)
        if (unfold)
            form.OptionsBtnClick();
    form.show();
    // Processing events before grab() lets the shown form lay itself out first.
    QApplication::processEvents();
    // ZEN_SCREENSHOT_DIR is a macro that must be defined at build time. mkpath creates the folder
    // if it is missing.
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // The file name is the base name plus the suffix, for example "release30-lpt-dialog-de.png".
    EXPECT_TRUE(form.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + suffix)));
}

TEST_F(SpecialDeviceDialogs30Test, Screenshots)
{
    // Indexed by language number: 0 German, 1 English, 2 French.
    const char *const languages[] = {"de", "en", "fr"};
    // One fake HID device, so the HID form's driver list has an entry to show.
    hidtest::FakeHidBackend hid;
    hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"), QStringLiteral("USB meter"));
    for (uint8_t language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(language);
        const QString suffix = QStringLiteral("-%1.png").arg(QString::fromLatin1(languages[language]));
        Shoot<TCSI7001, TLPTDlg>("release30-lpt-dialog", suffix, true);
        Shoot<TSerai18, TCon8kDlg>("release30-con8k-dialog", suffix, false);
        Shoot<TSerRelais, TSerRelaisDlg30>("release30-relay-dialog", suffix, true,
                                           [](TSerRelais &d) { d.SetKartenAnz(2); });
        Shoot<THT_USB_8841, THT_USB_8841Dlg30>("release30-hygrosens-usb-dialog", suffix, false);
        Shoot<T8255Interface, T8255InterfaceDlg30>("release30-8255-dialog", suffix, true);
        Shoot<TM232, TM232Dlg>("release30-m232-dialog", suffix, true);
        Shoot<TWettersensor, TWetterDlg>("release30-weather-dialog", suffix, false);
        Shoot<TDMMInterface, TDMMDlg>("release30-dmm-dialog", suffix, false);
        Shoot<THID_DMM, THIDDlg>("release30-hid-dialog", suffix, false);
    }
}

} // namespace
