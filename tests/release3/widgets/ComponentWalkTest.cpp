// Every component class either program registers, placed as the library
// places it (picked, then dropped on the sheet with a click) while the
// front panel window is shown: it brings a panel element wherever the other
// program's brings one, and the sheet menu's "Eigenschaften" is offered and
// opens a dialog wherever the other program's does. The walk runs over
// every registered class, those no library file lists too, so a class added
// to both without its element or its dialog in one of them fails here. Each
// program is opened with the dialogs its main() installs (ProgramStart).
// The hardware hosts have a walk of their own (DeviceWalkTest).
#include "ModalDriver30.h"
#include "ProgramWindow.h"
#include "app/ProgramStart.h"
#include "SettingsWalk.h"
#include "recorders/widgets/FP_Analyser.h"
#include "support/RegisteredClasses.h"
#include "app/PlatineView.h"
#include "components/panel_io/audio/BT_Sound.h"
#include "components/panel_io/displays/BT_Displays.h"
#include "props/PropRows.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "core/library/BiboGroups.h"
#include "core/library/BiboLibrary.h"
#include "core/model/Iobt.h"
#include "core/model/PropertyDialog.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "props/Default_Dlg.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/components/LabelDlg30.h"
#include "support/ReleaseEdition.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

// What one placed component brought and opened.
struct WalkedComponent {
    bool element = false;  // an element on a page of the front panel
    bool offered = false;  // "Eigenschaften" enabled in the sheet menu
    bool opened = false;   // that entry opened a dialog
};

// The classes that release 3.0 gives no element or nothing to edit where
// release 4.0 does, and why.
struct WalkException {
    const char *className;
    bool element; // the element is what differs (else the dialog)
    const char *reason;
};
const WalkException kRelease30Exceptions[] = {
    {"TBTMonoFlopDyn", false,
     "its only setting, the retrigger flag, is not stored in release-3.0 files, so there is nothing to edit"},
    {"TBTLed", false, "release 3.0's LED has no sensor outputs, the only thing its dialog chooses"},
    {"TBTAuswahlliste", false,
     "release 3.0's selection list always has the four bit outputs of its index: no text output, no layouts"},
    {"TBTGraf", false,
     "release 3.0's y(t) recorder has no playback and its files keep no label, the two settings of the "
     "component's dialog: the recorder is edited in its element's form"},
};

class ComponentWalkTest : public ProgramDialogsTest {
protected:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    // Places every component class the program registers, as its library
    // places it, and uses its property command; what each brought, by class.
    std::map<QString, WalkedComponent> Walk(TForm1 &f)
    {
        std::map<QString, WalkedComponent> walked;
        for (const LibraryPlaced &c : EveryRegisteredComponent()) {
            SCOPED_TRACE(c.className.toStdString());
            walked[c.className] = Place(f, c.pickStream);
        }
        return walked;
    }

    WalkedComponent Place(TForm1 &f, const QByteArray &stream)
    {
        WalkedComponent w;
        f.LibraryComponentPicked(stream);
        TPlatine &sheet = *f.CurrentSheet;
        EXPECT_EQ(sheet.Mode, TPlatine::ModePlace);
        QTest::mouseClick(f.PlatineScrollbox->viewport(), Qt::LeftButton, {}, QPoint(300, 250));
        EXPECT_EQ(sheet.Mode, TPlatine::ModeSelect);
        auto *placed = sheet.SelectedCount() == 1 ? dynamic_cast<TIOBauteil *>(sheet.SingleSelected()) : nullptr;
        if (!placed) {
            ADD_FAILURE() << "not placed";
            return w;
        }
        const auto *element = placed->FrontElement;
        w.element = element && element->Design;
        f.ShowSheetMenu();
        w.offered = f.Act.PopProperties->isEnabled();
        f.BauteilMenu->hide();
        if (w.offered)
            w.opened = DialogOpenedDuring([&] { f.Act.PopProperties->trigger(); });
        sheet.DeleteSelection();
        return w;
    }
};

TEST_F(ComponentWalkTest, EveryComponentBringsItsElementAndDialogAsInTheOtherProgram)
{
    const auto walked40 = Walk(Open(Program40()));
    const auto walked30 = Walk(Open(Program30()));
    ASSERT_FALSE(walked40.empty());
    ASSERT_FALSE(walked30.empty());

    // Each program offers what it opens: no entry greyed where a dialog
    // would open, none offered that opens nothing.
    for (const auto *walked : {&walked40, &walked30})
        for (const auto &[name, w] : *walked)
            EXPECT_EQ(w.offered, w.opened) << name.toStdString();

    std::map<QString, const WalkException *> exceptions;
    for (const WalkException &e : kRelease30Exceptions)
        exceptions[QString::fromLatin1(e.className)] = &e;
    int compared = 0;
    for (const auto &[name, w40] : walked40) {
        const auto in30 = walked30.find(name);
        if (in30 == walked30.end())
            continue;
        ++compared;
        SCOPED_TRACE(name.toStdString());
        const WalkedComponent &w30 = in30->second;
        const auto exception = exceptions.find(name);
        const bool elementExcepted = exception != exceptions.end() && exception->second->element;
        const bool dialogExcepted = exception != exceptions.end() && !exception->second->element;
        if (elementExcepted)
            EXPECT_NE(w30.element, w40.element) << "listed as an exception but brings the same: "
                                                << exception->second->reason;
        else
            EXPECT_EQ(w30.element, w40.element) << "element in release 4.0: " << w40.element;
        if (dialogExcepted)
            EXPECT_NE(w30.opened, w40.opened) << "listed as an exception but opens the same: "
                                              << exception->second->reason;
        else
            EXPECT_EQ(w30.opened, w40.opened) << "dialog in release 4.0: " << w40.opened;
    }
    EXPECT_GT(compared, 0);
    // The components that opened nothing in release 3.0 before now open
    // their dialogs.
    for (const char *name : {"TBTRAM", "TBTROM", "TBTKorrekturtabelle", "TBTDLL"}) {
        const auto w = walked30.find(QString::fromLatin1(name));
        ASSERT_NE(w, walked30.end()) << name;
        EXPECT_TRUE(w->second.opened) << name;
    }
    // The text display brings its element in both.
    EXPECT_TRUE(walked30.at(QStringLiteral("TBTTextDisplay")).element);
}

// In release 4.0 the sound and e-mail components are edited in their rows:
// OK takes the wave file typed into the first row, and the e-mail's rows
// name its server. (Release 3.0 shows the same rows in its own frame:
// FormlessClasses30Test.)
TEST_F(ComponentWalkTest, TheSoundAndMailComponentsAreEditedInTheirRowsInRelease40)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString wave = files.filePath(QStringLiteral("gong.wav"));
    TForm1 &f = Open(Program40());
    auto *sound = dynamic_cast<TBTSound *>(f.PlaceComponent(QStringLiteral("TBTSound")));
    ASSERT_NE(sound, nullptr);
    WhenShown<TDefault_Dlg>([&](TDefault_Dlg &d) {
        const QList<QLineEdit *> edits = d.findChildren<QLineEdit *>();
        ASSERT_FALSE(edits.isEmpty());
        edits.first()->setText(wave);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    f.Act.PopProperties->trigger();
    EXPECT_EQ(sound->FileName, wave);

    f.PlaceComponent(QStringLiteral("TBTEmailSenden"));
    QStringList rows;
    WhenShown<TDefault_Dlg>([&rows](TDefault_Dlg &d) {
        for (const TPropEditor *row : d.findChildren<TPropEditor *>())
            rows << row->NameLabel->text();
        d.reject();
    });
    f.Act.PopProperties->trigger();
    EXPECT_TRUE(rows.contains(QStringLiteral("Server"))) << rows.join(QLatin1Char('|')).toStdString();
}

// The text display in each program: its element shows on the front panel
// with the start word in edit mode, shows the chosen text during a run (all
// four inputs open choose text 15), and is there again after the project is
// saved and opened. Release 3.0 makes it of the numeric display's class.
TEST_F(ComponentWalkTest, TheTextDisplayShowsOnTheFrontPanelInBothPrograms)
{
    struct Case {
        const ProgramStart &program;
        const char *elementClass;
    } const cases[] = {{Program40(), "TTDisplay"}, {Program30(), "TNumDisplay"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elementClass);
        TForm1 &f = Open(c.program);
        auto *display = dynamic_cast<TBTTextDisplay *>(f.PlaceComponent(QStringLiteral("TBTTextDisplay")));
        ASSERT_NE(display, nullptr);
        display->Texts[15] = QStringLiteral("Füllstand");
        const auto shown = [&f]() -> TFP_Element * {
            for (const auto &o : f.RootSheet->Objects())
                if (auto *d = dynamic_cast<TBTTextDisplay *>(o.get()); d && d->FrontElement && d->FrontElement->Design)
                    return d->FrontElement;
            return nullptr;
        };
        const auto text = [](TFP_Element *e) {
            auto *face = dynamic_cast<NumDisplayFace *>(e);
            return face ? face->ShownText() : QStringLiteral("(no display)");
        };
        TFP_Element *element = shown();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->ClassName(), QLatin1String(c.elementClass));
        EXPECT_TRUE(element->isVisibleTo(f.FrontPanel()));
        EXPECT_EQ(text(element), QStringLiteral("Text"));

        f.Simulation().FastSpeed = false;
        f.Simulation().StartSimulation();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        f.Simulation().SimTimerTimer();
        PanelRefresh::RefreshAll();
        EXPECT_EQ(text(element), QStringLiteral("Füllstand"));
        f.Simulation().SB_StopClick();

        const QString path = folder.filePath(QStringLiteral("text-display.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        ASSERT_TRUE(f.OpenProjectFile(path));
        element = shown();
        ASSERT_NE(element, nullptr) << "after reopening";
        EXPECT_EQ(element->ClassName(), QLatin1String(c.elementClass));
        EXPECT_TRUE(element->isVisibleTo(f.FrontPanel()));
        EXPECT_EQ(text(element), QStringLiteral("Text"));
        form.reset();
    }
}


// The logic analyser's channels are named as each program names them.
// Release 4.0 edits them in its element's rows (names, colours, the
// background, the hotkeys); the trigger list keeps the old names until it
// is filled again. Release 3.0 has no dialog for the element, nor for its
// display: a double click on a channel's name in the running window opens
// the label dialog "Beschriftung" with its font fixed, and the trigger list
// takes the new name at once. Either way the name is the channel's after
// the project is saved and opened again.
TEST_F(ComponentWalkTest, TheLogicAnalysersChannelsAreNamedAsEachProgramNamesThem)
{
    for (const ProgramStart *program : {&Program40(), &Program30()}) {
        const bool release40 = program->release().Has(Feature::GenericPropertyDialog);
        SCOPED_TRACE(program->release().executableName.toStdString());
        TForm1 &f = Open(*program);
        auto *analyser = f.PlaceComponent(QStringLiteral("TBT_Analyser"));
        ASSERT_NE(analyser, nullptr);
        auto *element = dynamic_cast<TFP_Analyser *>(analyser->FrontElement);
        ASSERT_NE(element, nullptr);
        TMyAnalyser &window = element->Window();
        constexpr int kFirstChannelTrigger = 3;
        if (release40) {
            QStringList rows;
            WhenShown<TDefault_Dlg>([&](TDefault_Dlg &d) {
                for (const TPropEditor *row : d.findChildren<TPropEditor *>())
                    if (row->isVisibleTo(&d))
                        rows << row->NameLabel->text();
                const QList<TEditPropEditor *> edits = d.findChildren<TEditPropEditor *>();
                ASSERT_FALSE(edits.isEmpty());
                edits.first()->Edit->setText(QStringLiteral("Takt"));
                d.grab().save(ScreenshotFolder() + QStringLiteral("/analyser-rows-zentrova40.png"));
                QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            });
            EXPECT_EQ(EditElementProperties(*element), 1);
            for (const char *row : {"Kanal 0", "Kanal 7", "Hintergrund", "Hotkey 1", "Hinweistext"})
                EXPECT_TRUE(rows.contains(QString::fromLatin1(row)))
                    << row << " in " << rows.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(window.TriggerCombo->itemText(kFirstChannelTrigger), QStringLiteral("Data 0"));
        } else {
            EXPECT_FALSE(DialogOpenedDuring([&] { EXPECT_EQ(EditElementProperties(*element), 2); }));
            f.Simulation().FastSpeed = false;
            f.Simulation().StartSimulation();
            ASSERT_TRUE(f.Simulation().SimulationRunning());
            EXPECT_FALSE(DialogOpenedDuring([&] {
                QTest::mouseDClick(window.P_Display, Qt::LeftButton, {}, QPoint(window.P_Display->width() - 5, 5));
            }));
            QString caption;
            bool fontOffered = true;
            WhenShown<TLabel_Dlg>([&](TLabel_Dlg &d) {
                caption = d.windowTitle();
                fontOffered = d.FontKnopf->isEnabled();
                d.Bezeichner->selectAll();
                QTest::keyClicks(d.Bezeichner, QStringLiteral("Takt"));
                d.grab().save(ScreenshotFolder() + QStringLiteral("/analyser-channel-name-zentrova30.png"));
                QTest::mouseClick(settingswalk::OkButton(d), Qt::LeftButton);
            });
            QTest::mouseDClick(window.Label(0), Qt::LeftButton);
            f.Simulation().SB_StopClick();
            EXPECT_EQ(caption, QStringLiteral("Beschriftung"));
            EXPECT_FALSE(fontOffered);
            EXPECT_EQ(window.TriggerCombo->itemText(kFirstChannelTrigger), QStringLiteral("Takt"));
        }
        EXPECT_EQ(window.Label(0)->text(), QStringLiteral("Takt"));

        const QString path = folder.filePath(QStringLiteral("analyser.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        ASSERT_TRUE(f.OpenProjectFile(path));
        const TFP_Analyser *again = nullptr;
        for (const auto &o : f.RootSheet->Objects())
            if (auto *a = dynamic_cast<TIOBauteil *>(o.get()); a && a->ClassName() == QLatin1String("TBT_Analyser"))
                again = dynamic_cast<TFP_Analyser *>(a->FrontElement);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Window().Label(0)->text(), QStringLiteral("Takt"));
        EXPECT_EQ(again->Window().TriggerCombo->itemText(kFirstChannelTrigger), QStringLiteral("Takt"));
        form.reset();
    }
}

} // namespace
