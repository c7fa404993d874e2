// The release-3.0 card dialog and the dialogs around it driven offscreen as
// a user does: the fold-out pin editor, the pin range dialog, the makers'
// links (a link the desktop cannot open is told), the overview's row editor
// and the TCP link's form. OK applies what was changed; Cancel leaves the
// host's record byte for byte as it was.
#include "core/files/IniFile.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/widgets/LinkOpener.h"
#include "hardware/BTHardware.h"
#include "hardware/StandardPorts.h"
#include "hardware/links/ManufacturerLinks.h"
#include "hardware/tcp/TCP.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include "props/Pin_edit.h"
#include "props/SpinEdit.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/HerstellerDlg30.h"
#include "release3/widgets/devices/OverviewRowDlg30.h"
#include "release3/widgets/devices/PinConfigDlg.h"
#include "release3/widgets/devices/TCPDlg.h"
#include "support/ComponentRecord.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include "release3/widgets/ModalDriver30.h"
#include <gtest/gtest.h>

namespace {


// Each test queues a WhenShown callback and then makes the call that opens the dialog, such as
// EditObjectProperties, EditPinRange30, ManufacturerLinks::Show or a window button, because that
// call stays modal until the callback presses OK or Cancel. The fixture installs the release-3
// dialogs, registers the card form for TCardDevice30, sends refusal messages into a list that
// tests count, and builds a host that owns a TCardDevice30. TearDown resets every global hook so
// that no test inherits another's state. A derived fixture adds a second host with a TTCP driver
// for the TCP form, and a last test saves screenshots of four dialogs in each of three languages.
// Here, EditObjectProperties returns 1 for OK and 2 for Cancel, and RecordOf snapshots give the
// byte-for-byte check.
QString CardScreenshotFolder()
{
    // The ZEN_SCREENSHOT_DIR macro gives the folder; mkpath also succeeds when the folder already
    // exists, so calling this once per screenshot is harmless, and a failure would only show as a
    // failed save.
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder;
}

// A card with a device list and a scalable analogue input, on the card dialog.
class TCardDevice30 : public TIOInterface {
public:
    // Port order matters: the tests use Ports[0] (digital out) and Ports[1] (analogue in), and row
    // 1 of the pin editor's port list picks the analogue port, whose only pin starts with the
    // range 0 to 10.
    TCardDevice30()
    {
        Name = QStringLiteral("Prüfkarte");
        AddPort(std::make_unique<TDOutPort>());
        auto &ai = AddPort(std::make_unique<TAInPort>());
        ai.AddPin(QStringLiteral("Kanal 0"), QStringLiteral("AI0"), 0, 10, true);
        RebuildPinList();
    }
    // This string is both the registration key in SetUp and TearDown and the IniFile section the
    // link tests read, so all of them must match.
    QString ClassName() const override { return QStringLiteral("TCardDevice30"); }
};

class TCardDeviceDlg30 : public TDeviceDlg30<TCardDevice30, TCLabDlg> {
public:
    // The device list has "Kein" at index 0 and the two cards after it, and BaseAddress is passed
    // so the combo can preselect the current device.
    void Fill(TCardDevice30 &d) override
    {
        PinEdit1->SetPortliste(d.PinEditPorts());
        FeldTitel->setTitle(QStringLiteral("Gerät"));
        SetDeviceList(NoneItem(QStringLiteral("Kein")), {QStringLiteral("Karte #1"), QStringLiteral("Karte #2")},
                      d.BaseAddress);
    }
    // The old address is passed in, so without a user choice it comes back unchanged: 12 stays 12,
    // while a choice of index 2 gives 2 and of index 0 gives 0.
    void ReadBack(TCardDevice30 &d) override { d.BaseAddress = uint16_t(ChosenDeviceIndex(d.BaseAddress)); }
};

class CardDialogs30Test : public ::testing::Test {
protected:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    // Refusals are collected instead of shown, so a test can count them and read their text; the
    // host is built last, after its form is registered.
    void SetUp() override
    {
        InstallRelease3Dialogs();
        DeviceDialogs30().Register(QStringLiteral("TCardDevice30"), DeviceForm<TCardDevice30, TCardDeviceDlg30>);
        Refusal30::Install([this](QWidget *, const QString &message) { refusals << message; });
        host = MakeBauteil<TBTHardware>(std::make_unique<TCardDevice30>());
    }
    // Each hook that SetUp or a test sets is put back, including the language, which several tests
    // switch to 1 or 2.
    void TearDown() override
    {
        DeviceDialogs30().Unregister(QStringLiteral("TCardDevice30"));
        ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
        Refusal30::Install({});
        THardware_Dlg::InstallRowEditor({});
        ManufacturerLinks::SetFile(nullptr);
        Sprachen::SetLanguageIndex(0);
    }
    // The cast holds only because SetUp built the host with a TCardDevice30.
    TCardDevice30 &Device() { return static_cast<TCardDevice30 &>(*host->Driver()); }
    TPin &AnalogPin() { return Device().Ports[1]->Pin(0); }

    // The members are destroyed in reverse order, so host goes before edition restores the
    // previous release.
    Release::Scoped edition{Release::Release30()};
    std::unique_ptr<TBTHardware> host;
    QStringList refusals;
};

// Folded, the form is 181×317; unfolded, it is 403 wide. It offers 20 devices with "KEIN" first,
// and a form built after the switch to index 2 shows French texts.
TEST_F(CardDialogs30Test, TheFormFoldsOutAndBackAndSpeaksTheLanguage)
{
    TCLabDlg form;
    EXPECT_EQ(form.size(), QSize(181, 317));
    EXPECT_FALSE(form.Expanded);
    form.OptionsBtn->click();
    EXPECT_EQ(form.width(), 403);
    form.OptionsBtn->click();
    // Four clicks in all end folded again, which shows that each click toggles the form rather
    // than only unfolding it.
    form.OptionsBtn->click();
    form.OptionsBtn->click();
    EXPECT_EQ(form.size(), QSize(181, 317));
    EXPECT_EQ(form.ComListe->count(), 20);
    EXPECT_EQ(form.ComListe->itemText(0), QStringLiteral("KEIN"));
    EXPECT_EQ(form.MemoLines().size(), 9);

    Sprachen::SetLanguageIndex(2);
    TCLabDlg french;
    EXPECT_EQ(french.ComListe->itemText(0), QStringLiteral("Aucun"));
    EXPECT_EQ(french.Button1->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(french.OptionsBtn->text(), QStringLiteral("&Information broche >>>"));
    EXPECT_EQ(french.cb_AD0bis3->text(), QStringLiteral("DI0..DI3 = Entrées analog."));
}

TEST_F(CardDialogs30Test, CancelRestoresCommentsAndRangesByteForByte)
{
    // A non-default device is set before the snapshot, so Cancel has to restore it and not merely
    // reset it.
    Device().BaseAddress = 2;
    const QByteArray before = RecordOf(*host);
    WhenShown<TCLabDlg>([this](TCLabDlg &form) {
        form.OptionsBtn->click();
        form.PinEdit1->PortList->setCurrentRow(1);
        form.PinEdit1->PinGrid->item(0, 1)->setText(QStringLiteral("Druck"));
        form.ComListe->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the user's choice is simulated by emitting
        // it, which ReadBack relies on.
        emit form.ComListe->activated(1);
        // The range watch has to be queued before ConfigBtn is clicked, because that click blocks
        // until the range dialog closes.
        WhenShown<TPinConfigDlg>(
            [](TPinConfigDlg &dlg) {
                dlg.MinEdit->setText(QStringLiteral("-3"));
                // A comma decimal is accepted: "7,5" reaches the pin as 7.5, as checked below.
                dlg.MaxEdit->setText(QStringLiteral("7,5"));
                dlg.OKBtn->click();
            },
            &form);
        form.PinEdit1->ConfigBtn->click();
        // The range reached the pin while the form is open.
        EXPECT_EQ(double(AnalogPin().Upper), 7.5);
        form.Button1->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 2);
    EXPECT_EQ(RecordOf(*host), before);
    EXPECT_EQ(AnalogPin().Beschreibung, QStringLiteral("Kanal 0"));
}

TEST_F(CardDialogs30Test, OkTakesACommentStillBeingTypedAndTheChosenDevice)
{
    WhenShown<TCLabDlg>([](TCLabDlg &form) {
        form.OptionsBtn->click();
        QTableWidget *grid = form.PinEdit1->PinGrid;
        // Editing row 2, column 1 of port 0 opens an inline editor whose text is not yet committed
        // when OK is pressed.
        grid->setCurrentCell(2, 1);
        grid->editItem(grid->item(2, 1));
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        EXPECT_NE(editor, nullptr);
        // The guard lets a missing editor fail the test without dereferencing null.
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("Lampe"));
        }
        form.ComListe->setCurrentIndex(2);
        emit form.ComListe->activated(2);
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(Device().Ports[0]->Pin(2).Beschreibung, QStringLiteral("Lampe"));
    // Index 2 ("Karte #2") reads back as address 2 because "Kein" sits at index 0.
    EXPECT_EQ(Device().BaseAddress, 2);
}

TEST_F(CardDialogs30Test, ADeviceAbsentTodayIsKeptUnlessTheUserChoosesAnother)
{
    // Address 12 is in no list, so the combo falls back to index 0, yet OK without a choice must
    // keep 12.
    Device().BaseAddress = 12;
    int shown = -1;
    WhenShown<TCLabDlg>([&](TCLabDlg &form) {
        shown = form.ComListe->currentIndex();
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Device().BaseAddress, 12);

    WhenShown<TCLabDlg>([](TCLabDlg &form) {
        // Emitting activated(0) is a real choice, so the address becomes 0.
        emit form.ComListe->activated(0); // "Kein" picked on purpose
        form.Button2->click();
    });
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(Device().BaseAddress, 0);
}

TEST_F(CardDialogs30Test, ThePinDialogRefusesEqualLimitsAndReadsBadTextAsZeroToFive)
{
    TCLabDlg form;
    // The range dialog is called directly here, on row 1, the analogue port.
    form.PinEdit1->SetPortliste(Device().PinEditPorts());
    form.PinEdit1->PortList->setCurrentRow(1);
    bool stayedOpen = false;
    WhenShown<TPinConfigDlg>([&](TPinConfigDlg &dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kanal 0"));
        EXPECT_EQ(dlg.MaxEdit->text(), QStringLiteral("10"));
        dlg.MinEdit->setText(QStringLiteral("4"));
        // "4,0" is refused against "4", so the limits are compared as numbers, not as text.
        dlg.MaxEdit->setText(QStringLiteral("4,0"));
        dlg.OKBtn->click();
        // Visibility is read right after the refused OK, to show that the dialog stayed open.
        stayedOpen = dlg.isVisible();
        dlg.MaxEdit->setText(QStringLiteral("8"));
        dlg.OKBtn->click();
    });
    EXPECT_EQ(EditPinRange30(*form.PinEdit1, &form), TDialog30::mrOK);
    EXPECT_TRUE(stayedOpen);
    // ASSERT stops the test before front() could be called on an empty list.
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals.front(), QStringLiteral("Minimum und Maximum dürfen nicht gleich sein."));
    EXPECT_EQ(double(AnalogPin().Lower), 4.0);
    EXPECT_EQ(double(AnalogPin().Upper), 8.0);
    EXPECT_TRUE(form.PinEdit1->RangeLabel->text().startsWith(QStringLiteral("4 ... 8")));

    WhenShown<TPinConfigDlg>([](TPinConfigDlg &dlg) {
        // Only the minimum gets bad text, yet both limits end as 0 and 5, the 8 included.
        dlg.MinEdit->setText(QStringLiteral("abc"));
        dlg.OKBtn->click();
    });
    EditPinRange30(*form.PinEdit1, &form);
    EXPECT_EQ(double(AnalogPin().Lower), 0.0);
    EXPECT_EQ(double(AnalogPin().Upper), 5.0);

    WhenShown<TPinConfigDlg>([](TPinConfigDlg &dlg) {
        dlg.MinEdit->setText(QStringLiteral("1"));
        dlg.CancelBtn->click();
    });
    // Cancel returns mrCancel and leaves the pin's lower limit at 0, not 1.
    EXPECT_EQ(EditPinRange30(*form.PinEdit1, &form), TDialog30::mrCancel);
    EXPECT_EQ(double(AnalogPin().Lower), 0.0);
}

TEST_F(CardDialogs30Test, LinksAreStoredByOkAndTheLinkButtonsAndOnlyWebLinksOpen)
{
    QTemporaryDir dir;
    // The file lives in a temporary dir and is handed to ManufacturerLinks, so the stored links
    // can be read straight back from section TCardDevice30.
    IniFile file(dir.filePath(QStringLiteral("HardwareLinks.ini")), false);
    file.WriteString(QStringLiteral("TCardDevice30"), QStringLiteral("Link1"), QStringLiteral("https://a.example"));
    ManufacturerLinks::SetFile(&file);
    QList<QUrl> opened;
    // The installed opener records each URL and reports success, so opening never reaches the
    // desktop.
    THerstellerDlg30::Install([&](const QUrl &url) {
        opened << url;
        return true;
    });
    auto stored = [&](int i) {
        return file.ReadString(QStringLiteral("TCardDevice30"), QStringLiteral("Link%1").arg(i), QString());
    };

    // "Link 2": all three stored, the second opened.
    QString caption;
    WhenShown<THerstellerDlg30>([&](THerstellerDlg30 &dlg) {
        caption = dlg.windowTitle();
        EXPECT_EQ(dlg.LinkEdit1->text(), QStringLiteral("https://a.example"));
        dlg.LinkEdit2->setText(QStringLiteral("ftp://ftp.example/pub"));
        dlg.LinkEdit3->setText(QStringLiteral("http://c.example"));
        // Button2 stores all three edits and opens only the second link; an ftp URL counts as
        // openable here.
        dlg.Button2->click();
    });
    // Show stays modal until the callback closes the dialog.
    ManufacturerLinks::Show(Device());
    EXPECT_EQ(caption, QStringLiteral("Prüfkarte"));
    EXPECT_EQ(stored(2), QStringLiteral("ftp://ftp.example/pub"));
    EXPECT_EQ(stored(3), QStringLiteral("http://c.example"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("ftp://ftp.example/pub")));

    // Cancel stores nothing; a program path is stored by "Link 1" but never opened.
    WhenShown<THerstellerDlg30>([](THerstellerDlg30 &dlg) {
        dlg.LinkEdit3->setText(QStringLiteral("changed"));
        // Cancel discards the third edit, as checked next.
        dlg.cancelBtn->click();
    });
    ManufacturerLinks::Show(Device());
    EXPECT_EQ(stored(3), QStringLiteral("http://c.example"));
    WhenShown<THerstellerDlg30>([](THerstellerDlg30 &dlg) {
        dlg.LinkEdit1->setText(QStringLiteral("/usr/bin/xterm"));
        // ConnectBtn stores the path in Link1, but the opener count stays 1.
        dlg.ConnectBtn->click();
    });
    ManufacturerLinks::Show(Device());
    EXPECT_EQ(stored(1), QStringLiteral("/usr/bin/xterm"));
    EXPECT_EQ(opened.size(), 1);
}

// A link button whose link no program of the desktop takes tells the user
// so, in the current language, after the dialog closed; the links are kept.
TEST_F(CardDialogs30Test, ALinkNoProgramOfTheDesktopOpensIsTold)
{
    QTemporaryDir dir;
    IniFile file(dir.filePath(QStringLiteral("HardwareLinks.ini")), false);
    ManufacturerLinks::SetFile(&file);
    // Install() without an opener is used, so the opener set below decides the outcome.
    THerstellerDlg30::Install();
    QList<QUrl> asked;
    // The desktop's handler finds no program (QDesktopServices::openUrl false).
    LinkOpener::SetOpener([&](const QUrl &url) {
        asked << url;
        return false;
    });
    const QUrl manual(QStringLiteral("https://c.example/manual"));
    // The index of each text matches the language index set in the loop.
    const char *told[] = {"Es wurde kein Browser gefunden", "No browser was found", "Aucun navigateur n'a été trouvé"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        QString message;
        bool dialogGoneFirst = false;
        WhenShown<THerstellerDlg30>([&](THerstellerDlg30 &dlg) {
            dlg.LinkEdit3->setText(manual.toString());
            // The box watch is queued before Button3 is clicked; the box must come up only after
            // the links dialog has closed.
            WhenShown<QMessageBox>([&](QMessageBox &box) {
                message = box.text();
                dialogGoneFirst = !dlg.isVisible();
                box.accept();
            });
            dlg.Button3->click();
        });
        ManufacturerLinks::Show(Device());
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(told[lang]))) << message.toStdString();
        EXPECT_TRUE(message.contains(manual.toString())) << message.toStdString();
        EXPECT_TRUE(dialogGoneFirst);
        // A link that failed to open is still stored.
        EXPECT_EQ(file.ReadString(QStringLiteral("TCardDevice30"), QStringLiteral("Link3"), QString()), manual.toString());
    }
    // The opener is reset before the check; asked outlives it.
    LinkOpener::SetOpener({});
    EXPECT_EQ(asked, QList<QUrl>(3, manual));
}

TEST_F(CardDialogs30Test, TheOverviewRowEditorShowsTheRowsKindAndStoresItsValue)
{
    THardwareOverview::DeviceLists lists;
    lists.Joysticks = {QStringLiteral("1"), QStringLiteral("2")};
    const struct {
        const char *kind;
        const char *value;
        bool list;
        int shownIndex;
        const char *typed;
        int chosen;
        const char *stored;
    } cases[] = {{"PORT", "3bc", false, 0, nullptr, 0, "03BC"},
                 {"ID", "0012", false, 0, "1a", 0, "001A"},
                 {"COM", "2,6", true, 3, nullptr, 5, "5"},
                 {"LPT", "1", true, 1, nullptr, 3, "3"},
                 {"JOYST", "x", true, 0, nullptr, 2, "2"}};
    for (const auto &c : cases) {
        // The second field becomes the window title and the third the group title.
        THardwareOverview::Row row{QStringLiteral("Hardware1"), QStringLiteral("Relaiskarte"),
                                   QString::fromLatin1(c.kind), QStringLiteral("K"), QString::fromLatin1(c.value)};
        WhenShown<TCLabDlg>([&](TCLabDlg &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Relaiskarte"));
            EXPECT_EQ(form.FeldTitel->title(), QString::fromLatin1(c.kind));
            // In row mode the pin editor cannot be opened.
            EXPECT_FALSE(form.OptionsBtn->isVisible());
            EXPECT_EQ(form.PortEdit->isVisible(), !c.list) << c.kind;
            if (c.list) {
                EXPECT_EQ(form.ComListe->currentIndex(), c.shownIndex) << c.kind;
                form.ComListe->setCurrentIndex(c.chosen);
            } else {
                EXPECT_EQ(form.PortEdit->text(), QString::fromLatin1(c.value));
                if (c.typed)
                    form.PortEdit->setText(QString::fromLatin1(c.typed));
            }
            form.Button2->click();
        });
        // A null parent is allowed; true means OK.
        EXPECT_TRUE(EditOverviewRow30(nullptr, row, lists)) << c.kind;
        EXPECT_EQ(row.Value, QString::fromLatin1(c.stored)) << c.kind;
    }

    // In the window: the current row goes to the editor; Cancel keeps it.
    THardware_Dlg::InstallRowEditor(EditOverviewRow30);
    THardware_Dlg window;
    window.Overview.Rows = {{QStringLiteral("Hardware1"), QStringLiteral("Relaiskarte"), QStringLiteral("PORT"),
                             QStringLiteral("Basisadresse"), QStringLiteral("378")}};
    window.RefreshList();
    // ChangeBtn edits the current row, so one must be selected.
    window.Grid->setCurrentItem(window.Grid->topLevelItem(0));
    WhenShown<TCLabDlg>([](TCLabDlg &form) {
        form.PortEdit->setText(QStringLiteral("278"));
        form.Button1->click();
    });
    window.ChangeBtn->click();
    // Cancel keeps "378" exactly as it was, without padding it.
    EXPECT_EQ(window.Overview.Rows[0].Value, QStringLiteral("378"));
    WhenShown<TCLabDlg>([](TCLabDlg &form) {
        form.PortEdit->setText(QStringLiteral("278"));
        form.Button2->click();
    });
    window.ChangeBtn->click();
    // OK stores the padded form "0278".
    EXPECT_EQ(window.Overview.Rows[0].Value, QStringLiteral("0278"));
}

class TcpDialog30Test : public CardDialogs30Test {
protected:
    void SetUp() override
    {
        CardDialogs30Test::SetUp();
        // The base SetUp runs first, so the dialogs are installed before the TTCP host is built.
        tcp = MakeBauteil<TBTHardware>(std::make_unique<TTCP>());
    }
    // The cast holds only because SetUp built tcp with a TTCP.
    TTCP &Link() { return static_cast<TTCP &>(*tcp->Driver()); }
    std::unique_ptr<TBTHardware> tcp;
};

// The TCP port is a whole-number field: typed by keys, only digits get in,
// a port beyond 65535 shows as 65535, and one OK takes it with the rest of
// the form.
TEST_F(TcpDialog30Test, ThePortTakesOnlyPortsAndOkTakesTheForm)
{
    const struct {
        const char *typed;
        const char *shown;
        int port;
    } cases[] = {{"8080", "8080", 8080}, {"80a,80", "8080", 8080}, {"-5a,", "5", 5}, {"70000", "65535", 65535}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // A previous OK changed these values, so each case starts again from the same record.
        Link().Port = 30000;
        Link().Channel = 0;
        Link().SignalKind = TTCP::Analogue;
        bool closed = false;
        bool hostShownForServer = true;
        QString shown;
        WhenShown<TTCPDlg>([&](TTCPDlg &dlg) {
            EXPECT_TRUE(dlg.PortSpin->isVisible());
            EXPECT_FALSE(dlg.PortEdit->isVisible());
            EXPECT_EQ(dlg.PortSpin->text(), QStringLiteral("30000"));
            // Switching to server hides the host field; switching back to client makes the typed
            // host count.
            dlg.cbClientServer->setCurrentIndex(1);
            hostShownForServer = dlg.edHost->isVisible();
            dlg.cbClientServer->setCurrentIndex(0);
            dlg.edHost->setText(QStringLiteral("192.0.2.7"));
            dlg.cbChannel->setCurrentIndex(5);
            dlg.cb_AD->setCurrentIndex(1);
            // The window is made active and the spin box focused and selected so that keyClicks
            // replace "30000" as real typing would.
            QApplication::setActiveWindow(&dlg);
            dlg.PortSpin->setFocus(Qt::MouseFocusReason);
            dlg.PortSpin->selectAll();
            QTest::keyClicks(dlg.PortSpin, QString::fromLatin1(c.typed));
            shown = dlg.PortSpin->text();
            QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
            closed = !dlg.isVisible();
            // Rejecting a dialog that stayed open keeps a failing case from blocking the modal
            // call.
            if (!closed)
                dlg.reject();
        });
        EXPECT_EQ(EditObjectProperties(*tcp), 1);
        EXPECT_TRUE(closed);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_FALSE(hostShownForServer);
        EXPECT_TRUE(refusals.isEmpty());
        EXPECT_EQ(Link().Port, c.port);
        EXPECT_EQ(Link().Host, QStringLiteral("192.0.2.7"));
        EXPECT_EQ(Link().Channel, 5);
        EXPECT_EQ(Link().SignalKind, TTCP::Digital);
        // Choosing index 1 of cb_AD switched the link to Digital, which has 17 output pins; the
        // host's InputCount follows them.
        EXPECT_EQ(Link().Out().PinCount(), 17); // TX0 .. TX15 and EN
        EXPECT_EQ(tcp->InputCount, 17);
    }
}

// OK refuses a client's host that can name no peer: one message, the form
// stays open with what was typed; a corrected host then closes it with the
// rest of the form. A name with underscores is taken at once.
TEST_F(TcpDialog30Test, AHostThatNamesNoPeerKeepsTheFormOpen)
{
    // Invalid octets and a name with a space are both refused, while "plant_pc" is taken.
    for (const char *refused : {"999.999.1.1", "plant pc"}) {
        SCOPED_TRACE(refused);
        refusals.clear();
        Link().Host = QStringLiteral("127.0.0.1");
        Link().Channel = 0;
        bool openAfterRefusal = false;
        QString textAfterRefusal;
        WhenShown<TTCPDlg>([&](TTCPDlg &dlg) {
            dlg.cbChannel->setCurrentIndex(4);
            dlg.edHost->setText(QString::fromLatin1(refused));
            QPushButton *ok = dlg.findChild<QPushButton *>(QStringLiteral("OKBtn"));
            QTest::mouseClick(ok, Qt::LeftButton);
            // Both values are read right after the refused click, before the host is corrected.
            openAfterRefusal = dlg.isVisible();
            textAfterRefusal = dlg.edHost->text();
            dlg.edHost->setText(QStringLiteral("plant_pc"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        EXPECT_EQ(EditObjectProperties(*tcp), 1);
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(textAfterRefusal, QString::fromLatin1(refused));
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals.front().contains(QString::fromLatin1(refused))) << refusals.front().toStdString();
        EXPECT_EQ(Link().Host, QStringLiteral("plant_pc"));
        // The channel set before the refusal survives to the accepted OK.
        EXPECT_EQ(Link().Channel, 4);
    }
}

// A port no field can show (0, read from an old project) shows as 1 and
// stays 0 unless the user sets one.
TEST_F(TcpDialog30Test, APortOutsideTheFieldStaysUntilChanged)
{
    Link().Port = 0;
    WhenShown<TTCPDlg>([&](TTCPDlg &dlg) {
        // Port 0 is shown as 1, but an untouched field keeps 0 on OK, while the channel change
        // still applies.
        EXPECT_EQ(dlg.PortSpin->text(), QStringLiteral("1"));
        dlg.cbChannel->setCurrentIndex(3);
        QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    EXPECT_EQ(EditObjectProperties(*tcp), 1);
    EXPECT_EQ(Link().Port, 0);
    EXPECT_EQ(Link().Channel, 3);
}

TEST_F(TcpDialog30Test, CancelKeepsTheRecord)
{
    const QByteArray before = RecordOf(*tcp);
    WhenShown<TTCPDlg>([](TTCPDlg &dlg) {
        dlg.cbClientServer->setCurrentIndex(1);
        dlg.cb_AD->setCurrentIndex(1);
        dlg.PortSpin->setValue(1234);
        dlg.OptionsBtn->click();
        dlg.PinEdit1->PinGrid->item(0, 1)->setText(QStringLiteral("Wert"));
        // In this form Button2 is Cancel, as the return value 2 shows.
        dlg.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    });
    EXPECT_EQ(EditObjectProperties(*tcp), 2);
    EXPECT_EQ(RecordOf(*tcp), before);
}

TEST_F(TcpDialog30Test, Screenshots)
{
    const char *const languages[] = {"de", "en", "fr"};
    for (int language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(uint8_t(language));
        const QString suffix = QStringLiteral("-%1.png").arg(QString::fromLatin1(languages[language]));
        // processEvents lets the shown widget lay out and paint before it is grabbed; each file
        // name gets the -de, -en or -fr suffix.
        auto save = [&](QWidget &w, const char *name) {
            w.show();
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(QDir(CardScreenshotFolder()).filePath(QString::fromLatin1(name) + suffix)));
            w.hide();
        };
        {
            // Each dialog lives in its own scope, so it is destroyed before the next one is shown.
            TCardDeviceDlg30 card;
            card.GetKonfigData(Device());
            card.setWindowTitle(Device().Name);
            // The card form is unfolded so that the pin editor appears in the picture.
            card.OptionsBtnClick();
            save(card, "release30-card-dialog");
        }
        {
            TPinConfigDlg range;
            // Index 1 is the analogue port, whose pin has a range.
            range.Fill(*Device().PinEditPorts()[1]->Pin(0));
            save(range, "release30-pin-range-dialog");
        }
        {
            THerstellerDlg30 links;
            links.setWindowTitle(Device().Name);
            links.SetLinks({QStringLiteral("https://www.example.org/karte"), QString(), QString()});
            save(links, "release30-maker-links");
        }
        {
            TTCPDlg dlg;
            // The form is filled from the TTCP link, then unfolded like the card form.
            dlg.GetKonfigData(Link());
            dlg.setWindowTitle(Link().Name);
            dlg.OptionsBtnClick();
            save(dlg, "release30-tcp-dialog");
        }
    }
}

} // namespace
