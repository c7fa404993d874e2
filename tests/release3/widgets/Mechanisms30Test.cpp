// The three release-3.0 dialog mechanisms driven offscreen as a user does,
// each on its test class: OK copies the dialog back; Cancel, Escape and the
// window's close button leave the object's record byte for byte as it was.
#include "TestDialogs30.h"
#include "ModalDriver30.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "props/HelpButton.h"
#include "release3/widgets/Release3Dialogs.h"
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include "support/ComponentRecord.h"
#include <gtest/gtest.h>

using namespace test30;

namespace {



// The ways a user leaves a dialog without OK.
enum class Leave { CancelButton, Escape, CloseButton };

// The Cancel button is looked up by the name CancelBtn, falling back to Button2 for dialogs that
// name it so; Escape goes through QDialog's key handling, and close() sends the close event, each
// ending the dialog without OK.
void LeaveWithout(QDialog &d, Leave how)
{
    switch (how) {
    case Leave::CancelButton:
        if (auto *b = d.findChild<QAbstractButton *>(QStringLiteral("CancelBtn")))
            b->click();
        else
            d.findChild<QAbstractButton *>(QStringLiteral("Button2"))->click();
        break;
    case Leave::Escape:
        QTest::keyClick(&d, Qt::Key_Escape);
        break;
    case Leave::CloseButton:
        d.close();
        break;
    }
}

// Each test registers the test classes with the component, element and device registries, installs
// the release-3.0 dialogs and records help requests; TearDown undoes all of it and resets the
// language and stand-alone mode.
class Mechanisms30Test : public ::testing::Test {
protected:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    void SetUp() override
    {
        ComponentDialogs().Register(QStringLiteral("TTestComponent30"),
                                    EditWith<TTestComponent30, TTestComponentDlg30>);
        ComponentDialogs().Register(QStringLiteral("TTestSharedComponent30"),
                                    EditWithShared<TTestSharedComponent30, TTestSharedDlg30>);
        ElementDialogs().Register(QStringLiteral("TTestElement30"), EditElementWith<TTestElement30, TTestElementDlg30>);
        DeviceDialogs30().Register(QStringLiteral("TTestDevice30"), DeviceForm<TTestDevice30, TTestDeviceDlg30>);
        InstallRelease3Dialogs();
        // Help requests are recorded as (file, context) pairs instead of opening a viewer, so the
        // help test can check them.
        Publics::SetHelpViewer([this](const QString &file, int32_t context) { help.emplace_back(file, context); });
    }
    void TearDown() override
    {
        ComponentDialogs().Unregister(QStringLiteral("TTestComponent30"));
        ComponentDialogs().Unregister(QStringLiteral("TTestSharedComponent30"));
        ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
        ElementDialogs().Unregister(QStringLiteral("TTestElement30"));
        DeviceDialogs30().Unregister(QStringLiteral("TTestDevice30"));
        ReleaseSharedDialogs30();
        Publics::SetHelpViewer({});
        Sprachen::SetLanguageIndex(0);
        MainState::StandAloneMode = false;
    }

    // Every test runs as release 3.0; the guard restores the previous release when the fixture is
    // destroyed.
    Release::Scoped edition{Release::Release30()};
    std::vector<std::pair<QString, int32_t>> help;
};

// --- Components ------------------------------------------------------------------------------

TEST_F(Mechanisms30Test, ComponentOkCopiesTheDialogBack)
{
    auto c = MakeBauteil<TTestComponent30>();
    // -1 stays if the handler never ran, which tells that case apart from a dialog that filled
    // with zero preview updates.
    int previewsAfterFill = -1;
    QString shownTitle;
    WhenShown<TTestComponentDlg30>([&](TTestComponentDlg30 &dlg) {
        // Filling the dialog ran no handler; the user's change does.
        previewsAfterFill = dlg.PreviewUpdates;
        shownTitle = dlg.E_Titel->text();
        dlg.SE_Periode->setValue(25);
        EXPECT_EQ(dlg.PreviewUpdates, 1);
        dlg.E_Titel->selectAll();
        QTest::keyClicks(dlg.E_Titel, QStringLiteral("Schrittkette"));
        // The tests expect EditObjectProperties to give 1 after OK and 2 after leaving without it.
        QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    EXPECT_TRUE(HasPropertyDialog(*c));
    EXPECT_EQ(EditObjectProperties(*c), 1);
    EXPECT_EQ(previewsAfterFill, 0);
    EXPECT_EQ(shownTitle, QStringLiteral("Takt"));
    EXPECT_EQ(c->Period, 25);
    // Of the twelve typed characters, the edit keeps the first ten.
    EXPECT_EQ(c->Title, QStringLiteral("Schrittket")); // the edit takes 10 characters
}

TEST_F(Mechanisms30Test, ComponentLeftWithoutOkKeepsItsRecord)
{
    // Each way of leaving gets a fresh component and its own record snapshot, and int(how) in the
    // messages names the way that failed.
    for (Leave how : {Leave::CancelButton, Leave::Escape, Leave::CloseButton}) {
        auto c = MakeBauteil<TTestComponent30>();
        const QByteArray before = RecordOf(*c);
        WhenShown<TTestComponentDlg30>([how](TTestComponentDlg30 &dlg) {
            dlg.SE_Periode->setValue(77);
            dlg.E_Titel->setText(QStringLiteral("anders"));
            LeaveWithout(dlg, how);
        });
        EXPECT_EQ(EditObjectProperties(*c), 2) << int(how);
        EXPECT_EQ(RecordOf(*c), before) << int(how);
    }
}

TEST_F(Mechanisms30Test, TheSharedFormIsMadeOnceAndPutBackAfterEachEdit)
{
    // Made is a static counter, so it is zeroed here so that this test counts only its own
    // constructions.
    TTestSharedDlg30::Made = 0;
    auto a = MakeBauteil<TTestSharedComponent30>();
    auto b = MakeBauteil<TTestSharedComponent30>();
    a->Period = 1;
    b->Period = 5;
    QDialog *first = nullptr, *second = nullptr;
    int minimumDuringEdit = 0;
    WhenShown<TTestSharedDlg30>([&](TTestSharedDlg30 &d) {
        first = &d;
        // The minimum is read during the edit, where it is 1; after the edit the shared form shows
        // 2 again, which is what "put back" means here.
        minimumDuringEdit = d.EingangsAnz->minimum();
        LeaveWithout(d, Leave::CancelButton);
    });
    EXPECT_EQ(EditObjectProperties(*a), 2);
    EXPECT_EQ(minimumDuringEdit, 1);
    EXPECT_EQ(ComponentDialog30::Shared<TTestSharedDlg30>().EingangsAnz->minimum(), 2);
    WhenShown<TTestSharedDlg30>([&](TTestSharedDlg30 &d) {
        second = &d;
        d.EingangsAnz->setValue(9);
        d.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(EditObjectProperties(*b), 1);
    // Both edits saw the same dialog object, and Made shows it was built only once.
    EXPECT_EQ(first, second);
    EXPECT_EQ(TTestSharedDlg30::Made, 1);
    EXPECT_EQ(a->Period, 1);
    EXPECT_EQ(b->Period, 9);
}

TEST_F(Mechanisms30Test, TheHelpButtonOpensTheRelease30HelpFileAtTheTopic)
{
    // The help file is this folder followed by Help/Zentrova30, opened at context 18270.
    Publics::SetProgramFolder(QStringLiteral("/opt/zen30/"));
    TTestComponentDlg30 dialog;
    EXPECT_TRUE(dialog.HasHelpButton());
    // The title bar's context-help hint is off; help is offered by a button in the dialog instead.
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // At the start of the OK and Cancel row.
    THelpButton *button = dialog.HelpButton();
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OKBtn"));
    ASSERT_TRUE(button->isVisible());
    // The help button sits in the same row as OK, centre to centre, and ends left of where OK
    // begins.
    EXPECT_EQ(button->mapTo(&dialog, button->rect().center()).y(), ok->mapTo(&dialog, ok->rect().center()).y());
    EXPECT_LT(button->mapTo(&dialog, QPoint(button->width(), 0)).x(), ok->mapTo(&dialog, QPoint(0, 0)).x());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].first, QStringLiteral("/opt/zen30/Help/Zentrova30"));
    EXPECT_EQ(help[0].second, 18270);

    // A stand-alone program's dialogs have no help button.
    MainState::StandAloneMode = true;
    TTestComponentDlg30 standAlone;
    EXPECT_FALSE(standAlone.HasHelpButton());
    standAlone.show();
    // Both checks are needed: HasHelpButton reports false, and the button object, which still
    // exists, stays hidden when the dialog is shown.
    EXPECT_FALSE(standAlone.HelpButton()->isVisible());
}

TEST_F(Mechanisms30Test, TheDialogsTextsComeFromTheirTableInEachLanguage)
{
    struct Case {
        int language;
        const char *caption, *group, *cancel, *none;
    } const cases[] = {
        {0, "Prüfbaustein", "Periodendauer", "&Abbrechen", "KEIN"},
        {1, "Test component", "Interval", "&Cancel", "None"},
        {2, "Composant d´essai", "Intervale", "&Annuler", "Aucun"},
    };
    // The language index set here stays in force until TearDown resets it to 0.
    for (const Case &c : cases) {
        Sprachen::SetLanguageIndex(uint8_t(c.language));
        TTestComponentDlg30 component;
        EXPECT_EQ(component.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(component.findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->title(), QString::fromUtf8(c.group));
        EXPECT_EQ(component.findChild<QPushButton *>(QStringLiteral("CancelBtn"))->text(), QString::fromUtf8(c.cancel));
        TTestDeviceDlg30 device;
        // Items keep their order: index 0 is "no connection" in every language.
        EXPECT_EQ(device.ComListe->itemText(0), QString::fromUtf8(c.none));
        // The list keeps its 20 items in every language.
        EXPECT_EQ(device.ComListe->count(), 20);
    }
}

TEST_F(Mechanisms30Test, Release40HasNoneOfTheseLines)
{
    // A nested guard switches to release 4.0 for the rest of the test; the rows registered in
    // SetUp are then not found.
    const Release::Scoped later(Release::Release40());
    EXPECT_EQ(ComponentDialogs().Find(QStringLiteral("TTestComponent30")), nullptr);
    EXPECT_EQ(ElementDialogs().Find(QStringLiteral("TTestElement30")), nullptr);
    EXPECT_EQ(DeviceDialogs30().Find(QStringLiteral("TTestDevice30")), nullptr);
    auto c = MakeBauteil<TTestComponent30>();
    // Without rows of its own the class has no generic dialog either.
    EXPECT_FALSE(HasPropertyDialog(*c));
}

// --- Elements --------------------------------------------------------------------------------

TEST_F(Mechanisms30Test, ElementOkTakesTheFlagThePageTheHintAndTheValues)
{
    TTestElement30 e;
    e.userEdit = true;
    e.Links = 2.5;
    bool checkBoxShown = false;
    QString shownValue;
    WhenShown<TTestElementDlg30>([&](TTestElementDlg30 &dlg) {
        checkBoxShown = dlg.cb_Editierbar->isVisible();
        shownValue = dlg.LWert->text();
        EXPECT_EQ(dlg.HintEdit->text(), QStringLiteral("Prüfelement"));
        // The value is typed with a comma and read back as 1234.5.
        dlg.LWert->setText(QStringLiteral("1234,5"));
        dlg.HintEdit->setText(QStringLiteral("Druck"));
        dlg.cb_Editierbar->click();
        dlg.Rubrik->setCurrentIndex(1);
        // The third type button selects type 2.
        dlg.TypeButtons[2]->click();
        QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(EditElementProperties(e), 1);
    EXPECT_TRUE(checkBoxShown);
    EXPECT_EQ(shownValue, QStringLiteral("2.5"));
    EXPECT_TRUE(e.RunTimeEditable);
    EXPECT_EQ(e.DialogPage, QStringLiteral("Typ"));
    EXPECT_EQ(e.Hint, QStringLiteral("Druck"));
    EXPECT_DOUBLE_EQ(e.Links, 1234.5); // a typed comma is the decimal separator
    EXPECT_EQ(e.Typ, 2);
    // OK redraws the element exactly once.
    EXPECT_EQ(e.Redraws, 1);

    // The page closed with OK opens first the next time.
    int pageShown = -1;
    WhenShown<TTestElementDlg30>([&](TTestElementDlg30 &dlg) {
        pageShown = dlg.Rubrik->currentIndex();
        // The page itself, not only its tab, although the dialog is filled
        // with its signals blocked.
        EXPECT_EQ(dlg.Rubrik->currentWidget(), dlg.Rubrik->widget(1));
        LeaveWithout(dlg, Leave::CancelButton);
    });
    // The return value is not checked here; only the page shown on opening matters.
    EditElementProperties(e);
    EXPECT_EQ(pageShown, 1);
}

TEST_F(Mechanisms30Test, ElementLeftWithoutOkKeepsItsRecord)
{
    for (Leave how : {Leave::CancelButton, Leave::Escape, Leave::CloseButton}) {
        TTestElement30 e;
        e.userEdit = true;
        e.Links = 7;
        const QByteArray before = RecordOf(e);
        WhenShown<TTestElementDlg30>([how](TTestElementDlg30 &dlg) {
            dlg.LWert->setText(QStringLiteral("99"));
            dlg.HintEdit->setText(QStringLiteral("x"));
            dlg.cb_Editierbar->click();
            dlg.Rubrik->setCurrentIndex(1);
            dlg.TypeButtons[1]->click();
            LeaveWithout(dlg, how);
        });
        EXPECT_EQ(EditElementProperties(e), 2) << int(how);
        EXPECT_EQ(RecordOf(e), before) << int(how);
        // Without OK the element is not redrawn at all.
        EXPECT_EQ(e.Redraws, 0);
    }
}

TEST_F(Mechanisms30Test, InRunModeTheElementDialogHidesTheCheckBoxAndLocksTheType)
{
    TTestElement30 e;
    // With userEdit false the dialog shows the run-mode form, as the expectations below show.
    e.userEdit = false;
    e.RunTimeEditable = true;
    bool checkBoxShown = true, typeEnabled = true;
    WhenShown<TTestElementDlg30>([&](TTestElementDlg30 &dlg) {
        checkBoxShown = dlg.cb_Editierbar->isVisible();
        typeEnabled = dlg.TypeButtons[0]->isEnabled();
        dlg.LWert->setText(QStringLiteral("3"));
        dlg.Button1->click();
    });
    EXPECT_EQ(EditElementProperties(e), 1);
    EXPECT_FALSE(checkBoxShown);
    EXPECT_FALSE(typeEnabled);
    // OK still applies the other values, and the flag stays set.
    EXPECT_DOUBLE_EQ(e.Links, 3);
    EXPECT_TRUE(e.RunTimeEditable);
}

// --- Devices ---------------------------------------------------------------------------------

class Devices30Test : public Mechanisms30Test {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the device dialog is registered before the host with its
        // test device is made.
        Mechanisms30Test::SetUp();
        host = MakeBauteil<TBTHardware>(std::make_unique<TTestDevice30>());
    }
    // The host was made with a TTestDevice30 as its driver, so the cast back to that class holds.
    TTestDevice30 &Device() { return static_cast<TTestDevice30 &>(*host->Driver()); }
    std::unique_ptr<TBTHardware> host;
};

TEST_F(Devices30Test, OkReadsTheFormBackIntoTheDevice)
{
    QString caption;
    WhenShown<TTestDeviceDlg30>([&](TTestDeviceDlg30 &dlg) {
        caption = dlg.windowTitle();
        // The list index becomes the device's BaseAddress, here 3.
        dlg.ComListe->setCurrentIndex(3);
        dlg.Kommentar->clear();
        QTest::keyClicks(dlg.Kommentar, QStringLiteral("Pumpe"));
        dlg.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(HasPropertyDialog(*host));
    EXPECT_EQ(EditObjectProperties(*host), 1);
    EXPECT_EQ(caption, QStringLiteral("Prüfgerät"));
    EXPECT_EQ(Device().BaseAddress, 3);
    // The comment typed into the form becomes pin 0's description on the device's first port.
    EXPECT_EQ(Device().Ports[0]->Pin(0).Beschreibung, QStringLiteral("Pumpe"));
    EXPECT_EQ(host->InputCount, 8);
    EXPECT_EQ(host->OutputCount, 8);
}

TEST_F(Devices30Test, LeftWithoutOkTheHostKeepsItsRecord)
{
    for (Leave how : {Leave::CancelButton, Leave::Escape, Leave::CloseButton}) {
        // A fresh host for each way of leaving, so one pass's typing cannot reach the next
        // snapshot.
        host = MakeBauteil<TBTHardware>(std::make_unique<TTestDevice30>());
        const QByteArray before = RecordOf(*host);
        WhenShown<TTestDeviceDlg30>([how](TTestDeviceDlg30 &dlg) {
            dlg.ComListe->setCurrentIndex(5);
            // The comment goes into the device while the form is open.
            QTest::keyClicks(dlg.Kommentar, QStringLiteral("xyz"));
            LeaveWithout(dlg, how);
        });
        EXPECT_EQ(EditObjectProperties(*host), 2) << int(how);
        EXPECT_EQ(RecordOf(*host), before) << int(how);
    }
}

TEST_F(Devices30Test, AFillThatRemovesAPartOfTheFormLetsTheRestSignalAgain)
{
    // A form that fills its description anew drops objects the blocking
    // found; what remains signals again afterwards.
    test30::TTestDeviceDlg30 form;
    // A child of FeldTitel that the fill deletes while the form's signals are blocked, standing
    // for an object the form drops when it fills its description anew.
    auto *dropped = new QObject(form.FeldTitel);
    int changes = 0;
    QObject::connect(form.ComListe, &QComboBox::currentIndexChanged, [&] { ++changes; });
    FillBlocked(form, [&] {
        delete dropped;
        form.ComListe->setCurrentIndex(3);
    });
    // The index change made inside the fill emitted nothing; the one made after it emits once, and
    // the form itself is not left blocked.
    EXPECT_EQ(changes, 0);
    form.ComListe->setCurrentIndex(4);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(form.signalsBlocked());
}

} // namespace
