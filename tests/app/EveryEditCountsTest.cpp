// Every edit counts and is kept, in both programs side by side: a component
// with a panel element placed with the mouse saves to the same bytes twice,
// every setting of the front panel window counts as a change, a text field
// of the main window keeps its editing keys, a macro made from macro pins is
// used in another project, and a run alone changes nothing while an edit
// after it does. Nor does using the panel in a run, a run of a user library,
// a look at the print preview or opening a file of an earlier build's
// z-orders; a front panel designed before any circuit part is work.
#include "release3/widgets/ProgramWindow.h"
#include "app/Bibo.h"
#include "app/Main.h"
#include "app/PlatineView.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "components/panel_io/userdll/BT_DLL.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboLibrary.h"
#include "core/model/Bt_pin.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/program/MainState.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectFiles.h"
#include "core/stream/ValueStream.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/lists/FP_Lists.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "support/FileDialogAnswer.h"
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include "support/ReleaseEdition.h"
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using testsupport::FileBytes;

namespace {

// The component classes of the installed program that bring a front panel
// element, each in its library group.
QStringList ClassesWithPanelElement()
{
    QStringList result;
    for (const QString &name : ClassRegistry::Instance().ClassNames()) {
        if (BiboGenerator::GroupOf(name) < 0)
            continue;
        const std::unique_ptr<TBauteil> o = ClassRegistry::Instance().CreateRegistered(name);
        const auto *c = dynamic_cast<const TIOBauteil *>(o.get());
        if (c && !c->FrontClassName.isEmpty() && ElementClassRegistry::Instance().Contains(c->FrontClassName))
            result << name;
    }
    return result;
}

// A wire from pin `from` to pin `to`, over a lane half-way between them,
// cleaned up as the editor leaves it.
void DrawWire(TPlatine &sheet, const TBauteilPin &from, const TBauteilPin &to)
{
    if (from.Y == to.Y)
        simharness::Connect(sheet, from, to);
    else
        simharness::ConnectVia(sheet, from, to, (from.X + to.X) / 2);
    sheet.CleanAll();
}

class EveryEditCountsTest : public BothProgramsTest {
protected:
    QString ProjectFile(const QString &name) const { return ProgramFolder() + name; }

    // Starts a run at the slow speed; whether it runs.
    static bool StartRun(TForm1 &f)
    {
        f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
        f.Simulation().PanelStartRequest();
        return f.Simulation().SimulationRunning();
    }

    // The user library component on the root sheet.
    static TBTDLL *UserLibraryOf(TForm1 &f)
    {
        for (const auto &o : f.RootSheet->Objects())
            if (auto *d = dynamic_cast<TBTDLL *>(o.get()))
                return d;
        return nullptr;
    }

    // Ctrl+S in the main window.
    void SaveByKeys(TForm1 &f)
    {
        QApplication::setActiveWindow(&f);
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    }

    void AnswerNextFileDialog(const QString &path) { testsupport::AnswerNextFileDialog(answers.get(), path); }
};

// Each component that brings a front panel element, placed from the library
// with the mouse and saved with Ctrl+S, leaves the project unchanged; a
// second Ctrl+S writes the same bytes (the elements' z-order goes out with
// the components' records, before the panel page is written).
TEST_F(EveryEditCountsTest, APanelComponentPlacedWithTheMouseSavesTheSameBytesTwice)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        const QStringList classes = ClassesWithPanelElement();
        EXPECT_TRUE(classes.contains(QStringLiteral("TBTSchalter")));
        EXPECT_TRUE(classes.contains(QStringLiteral("TBTDuoLED")));
        EXPECT_TRUE(classes.contains(QStringLiteral("TBTLed")));
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::Cancel, &asked);
        const QString path = ProjectFile(QStringLiteral("panel.prj"));
        for (const QString &name : classes) {
            SCOPED_TRACE(name.toStdString());
            f.Files().NewProject();
            f.Files().SetProjectTitle(path);
            // A first part, so that the new element is not the page's only one.
            ASSERT_NE(PlaceWithTheMouse(f, QStringLiteral("TBTLed"), QPoint(120, 120)), nullptr);
            ASSERT_NE(PlaceWithTheMouse(f, name, QPoint(400, 300)), nullptr);
            SaveByKeys(f);
            const QByteArray first = FileBytes(path);
            ASSERT_FALSE(first.isEmpty());
            EXPECT_FALSE(f.Files().IsModified());
            SaveByKeys(f);
            EXPECT_EQ(FileBytes(path), first);
            EXPECT_FALSE(f.Files().IsModified());
        }
        // Closing asks nothing.
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// What a user sets in the front panel window counts as a change of a project
// just opened; the window's place and size and the page it shows do not.
TEST_F(EveryEditCountsTest, EverySettingOfThePanelWindowCountsAfterOpening)
{
    struct Setting {
        const char *what;
        std::function<void(TForm1 &, TFrontplatte &)> change;
        bool counts;
        bool release40Only = false; // release 3.0 keeps no such field in its projects
    };
    // Through the window's record, as its dialogs apply it.
    const auto viaRecord = [](std::function<void(TFrontPanelWindowRecord &)> change) {
        return [change](TForm1 &, TFrontplatte &panel) {
            TFrontPanelWindowRecord r = panel.Record();
            change(r);
            panel.ApplyRecord(r);
        };
    };
    const QString icon = ProgramFolder() + QStringLiteral("panel.png");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(icon));
    const std::vector<Setting> settings = {
        {"page added", [](TForm1 &f, TFrontplatte &) { f.Act.PanelAdd->trigger(); }, true},
        {"page renamed", [](TForm1 &, TFrontplatte &p) { p.TabControl1->setTabText(1, QStringLiteral("Kessel")); },
         true},
        {"page deleted", [](TForm1 &, TFrontplatte &p) { p.SelectTab(1); ASSERT_TRUE(p.Lschen1Click()); }, true},
        {"title", [](TForm1 &, TFrontplatte &p) { p.SetTitle(QStringLiteral("Anlage")); }, true},
        {"colour", viaRecord([](auto &r) { r.FrontPanelColor = TColor(0x00336699); }), true},
        {"icon", viaRecord([icon](auto &r) { r.IconFile = icon; }), true},
        {"help file", viaRecord([](auto &r) { r.HelpFile = QStringLiteral("anlage.chm"); }), true},
        {"properties button", viaRecord([](auto &r) { r.DlgBtn = !r.DlgBtn; }), true},
        {"open button", viaRecord([](auto &r) { r.OpenBtn = !r.OpenBtn; }), true},
        {"save button", viaRecord([](auto &r) { r.SaveBtn = !r.SaveBtn; }), true},
        {"help button", viaRecord([](auto &r) { r.HelpBtn = !r.HelpBtn; }), true},
        {"hints button", viaRecord([](auto &r) { r.HintBtn = !r.HintBtn; }), true},
        {"print button", viaRecord([](auto &r) { r.PrintBtn = !r.PrintBtn; }), true},
        {"copy button", viaRecord([](auto &r) { r.CopyBtn = !r.CopyBtn; }), true},
        {"hardware button", viaRecord([](auto &r) { r.HWBtn = !r.HWBtn; }), true},
        {"hints shown", viaRecord([](auto &r) { r.ShowHint = !r.ShowHint; }), true},
        {"small title bar", viaRecord([](auto &r) { r.ToolTitel = !r.ToolTitel; }), true},
        {"sizeable", viaRecord([](auto &r) { r.Skalierbar = !r.Skalierbar; }), true},
        {"remember the last settings", viaRecord([](auto &r) { r.AutoSave = !r.AutoSave; }), true},
        {"configuration button", viaRecord([](auto &r) { r.InternalBtn = !r.InternalBtn; }), true, true},
        {"tool bar", viaRecord([](auto &r) { r.ToolbarMode = 2; }), true, true},
        {"print headline", viaRecord([](auto &r) { r.Headline = QStringLiteral("Anlage 1"); }), true, true},
        {"print comments", viaRecord([](auto &r) { r.Comments = {QStringLiteral("Halle 2")}; }), true, true},
        {"print zoom", viaRecord([](auto &r) {
             r.ZoomPosition = 50;
             r.ZoomFactor = 0.5L;
         }), true, true},
        {"print offsets", viaRecord([](auto &r) { r.PictureOffsetX = r.PreviewOffsetY = 12; }), true, true},
        {"print colours", viaRecord([](auto &r) { r.BlackWhite = !r.BlackWhite; }), true, true},
        {"print centred", viaRecord([](auto &r) { r.CentreOnPage = !r.CentreOnPage; }), true, true},
        {"print background", viaRecord([](auto &r) { r.Background = !r.Background; }), true, true},
        {"printer", viaRecord([](auto &r) { r.PrinterIndex = 1; }), true, true},
        {"orientation", viaRecord([](auto &r) { r.Orientation = 1; }), true, true},
        {"place", [](TForm1 &, TFrontplatte &p) { p.SetNormalBounds(p.NormalBounds().translated(40, 30)); }, false},
        {"size", [](TForm1 &, TFrontplatte &p) { p.SetNormalBounds(p.NormalBounds().adjusted(0, 0, 80, 60)); },
         false},
        {"page shown", [](TForm1 &, TFrontplatte &p) { p.SelectTab(0); }, false},
    };
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        TFrontplatte &panel = *f.FrontPanel();
        const QString path = ProjectFile(QStringLiteral("pages.prj"));
        // A project with a part and two panel pages.
        const auto writeProject = [&] {
            f.Files().NewProject();
            f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
            f.RootSheet->DeselectAll();
            f.Act.PanelAdd->trigger();
            ASSERT_EQ(panel.TabCount(), 2);
            f.Files().SetProjectTitle(path);
            ASSERT_TRUE(f.Speichern1Click());
        };
        writeProject();
        const bool release30 = testsupport::EditionOf(edition) == Edition::Release30;
        for (const Setting &s : settings) {
            SCOPED_TRACE(s.what);
            ASSERT_TRUE(f.OpenProjectFile(path));
            ASSERT_EQ(panel.TabCount(), 2);
            EXPECT_FALSE(f.Files().IsModified()) << "as opened";
            s.change(f, panel);
            const bool counts = s.counts && !(release30 && s.release40Only);
            EXPECT_EQ(f.Files().IsModified(), counts);
            if (!counts)
                continue;
            // What counts is what Save writes: the next open brings it back.
            const TFrontPanelWindowRecord changed = panel.Record().UserSettings();
            ASSERT_TRUE(f.Speichern1Click());
            EXPECT_FALSE(f.Files().IsModified());
            ASSERT_TRUE(f.OpenProjectFile(path));
            EXPECT_TRUE(panel.Record().UserSettings() == changed);
            writeProject();
        }
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// With the caret in a text field of the main window, Ctrl+A selects the
// field's text, Del deletes in it and Ctrl+C, Ctrl+X and Ctrl+V copy, cut
// and paste its text: the circuit keeps its parts and its selection. With the sheet in front, Del deletes the selection as before.
TEST_F(EveryEditCountsTest, ATextFieldKeepsItsKeys)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000));
        TIOBauteil *or2 = f.PlaceComponent(QStringLiteral("TBTOr"), QPoint(2000, 1000));
        const int objects = f.RootSheet->ObjectCount();
        // The macro folder's box; the quick search where the program has it.
        f.BiboPanel->ShowMacros(ProgramFolder());
        std::vector<QLineEdit *> fields = {f.BiboPanel->MacroPathEdit()};
        if (testsupport::EditionOf(edition) == Edition::Release40)
            fields.push_back(f.BiboPanel->SearchEdit());
        for (QLineEdit *field : fields) {
            SCOPED_TRACE(field == f.BiboPanel->SearchEdit() ? "quick search" : "macro folder");
            ASSERT_TRUE(field->isVisible());
            QApplication::setActiveWindow(&f);
            field->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), field);
            field->setText(QStringLiteral("and gate"));
            f.RootSheet->DeselectAll();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(field->selectedText(), QStringLiteral("and gate"));
            EXPECT_FALSE(f.RootSheet->AnySelected());
            QTest::keyClick(field, Qt::Key_Delete);
            EXPECT_EQ(field->text(), QString());
            ASSERT_EQ(f.RootSheet->ObjectCount(), objects);

            // One part selected: Del takes a letter of the field, not the part.
            f.RootSheet->SetObjectSelected(or2, true);
            field->setText(QStringLiteral("or"));
            field->setCursorPosition(0);
            QTest::keyClick(field, Qt::Key_Delete);
            EXPECT_EQ(field->text(), QStringLiteral("r"));
            ASSERT_EQ(f.RootSheet->ObjectCount(), objects);
            EXPECT_TRUE(or2->IsSelected());

            // Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste the field's text;
            // the selected part is neither copied, cut nor pasted.
            // The circuit's clipboard holds the part, so a paste that
            // reached the sheet would add one.
            f.CopyCommand();
            const QByteArray circuitClipboard = f.ClipboardStream;
            ASSERT_FALSE(circuitClipboard.isEmpty());
            QApplication::clipboard()->clear();
            field->setText(QStringLiteral("or gate"));
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("or gate"));
            QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
            EXPECT_EQ(field->text(), QString());
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(field->text(), QStringLiteral("or gateor gate"));
            EXPECT_EQ(f.ClipboardStream, circuitClipboard);
            ASSERT_EQ(f.RootSheet->ObjectCount(), objects);
            EXPECT_TRUE(or2->IsSelected());
        }
        // The sheet in front: Del deletes the selected part.
        f.PlatineScrollbox->viewport()->setFocus();
        QTest::keyClick(f.PlatineScrollbox->viewport(), Qt::Key_Delete);
        EXPECT_LT(f.RootSheet->ObjectCount(), objects);
        form.reset();
    }
}

// A macro made from macro pins placed from the library, saved as a macro,
// imported into a new project, opened and run.
TEST_F(EveryEditCountsTest, AMacroMadeFromMacroPinsWorksInAnotherProject)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        // The macro pin is offered in the library, and where the program has
        // a quick search, there too.
        EXPECT_GE(BiboGenerator::GroupOf(QStringLiteral("TBTPin")), 0);
        if (testsupport::EditionOf(edition) == Edition::Release40) {
            f.BiboPanel->SearchEdit()->setText(QStringLiteral("Makros"));
            EXPECT_TRUE(f.BiboPanel->SearchResults()->findItems(QStringLiteral("Pin (Makros)"), Qt::MatchExactly).size() == 1);
            f.BiboPanel->SearchEdit()->clear();
        }
        TIOBauteil *in = PlaceWithTheMouse(f, QStringLiteral("TBTPin"), QPoint(120, 120));
        TIOBauteil *inverter = PlaceWithTheMouse(f, QStringLiteral("TBTInverter"), QPoint(280, 260));
        TIOBauteil *out = PlaceWithTheMouse(f, QStringLiteral("TBTPin"), QPoint(460, 120));
        ASSERT_TRUE(in && inverter && out);
        static_cast<TBTPin *>(in)->SetPinLabel(QStringLiteral("E"));
        static_cast<TBTPin *>(out)->SetPinLabel(QStringLiteral("A"));
        DrawWire(*f.RootSheet, in->Input(0), inverter->Input(0));
        DrawWire(*f.RootSheet, inverter->Output(0), out->Input(0));

        const QString macroFile = ProjectFile(QStringLiteral("invert.mak"));
        QFile::remove(macroFile);
        QStringList messages;
        AnswerMessageBoxes(QMessageBox::No, &messages);
        AnswerNextFileDialog(macroFile);
        f.SaveAsMacroCommand();
        ASSERT_TRUE(QFile::exists(macroFile));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        f.DateiNeuBtnClick();
        ASSERT_EQ(f.RootSheet->ObjectCount(), 0);

        AnswerNextFileDialog(macroFile);
        f.ImportMacroCommand();
        ASSERT_EQ(f.RootSheet->Mode, TPlatine::ModePlace);
        QWidget *view = f.PlatineScrollbox->viewport();
        QTest::mouseMove(view, QPoint(450, 300));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(450, 300));
        TMakro *macro = nullptr;
        for (const auto &o : f.RootSheet->Objects())
            if (auto *m = dynamic_cast<TMakro *>(o.get()))
                macro = m;
        ASSERT_NE(macro, nullptr);
        EXPECT_EQ(macro->MacroName, QStringLiteral("invert"));
        ASSERT_EQ(macro->InputCount, 1);
        ASSERT_EQ(macro->OutputCount, 1);
        EXPECT_EQ(macro->Input(0).Name, QStringLiteral("E"));
        EXPECT_EQ(macro->Output(0).Name, QStringLiteral("A"));

        // Its inner sheet opens in a tab of its own.
        f.RootSheet->DeselectAll();
        f.RootSheet->SetObjectSelected(macro, true);
        f.Act.PopEditMacro->trigger();
        ASSERT_EQ(f.TabSet->count(), 2);
        ASSERT_EQ(f.CurrentSheet, macro->InnerSheet());
        TIOBauteil *innerInverter = nullptr;
        int pins = 0;
        for (const auto &o : f.CurrentSheet->Objects()) {
            pins += o->ClassName() == QLatin1String("TBTPin");
            if (o->ClassName() == QLatin1String("TBTInverter"))
                innerInverter = dynamic_cast<TIOBauteil *>(o.get());
        }
        EXPECT_EQ(pins, 2);
        ASSERT_NE(innerInverter, nullptr);
        f.ShowSheet(0);

        // Saved, the project with its macro is unchanged; a second save, and
        // a save after opening it again, write the same bytes.
        const QString project = ProjectFile(QStringLiteral("with-macro.prj"));
        f.Files().SetProjectTitle(project);
        ASSERT_TRUE(f.Speichern1Click());
        const QByteArray saved = FileBytes(project);
        EXPECT_FALSE(f.Files().IsModified());
        ASSERT_TRUE(f.Speichern1Click());
        EXPECT_EQ(FileBytes(project), saved);
        ASSERT_TRUE(f.OpenProjectFile(project));
        EXPECT_FALSE(f.Files().IsModified()) << "as opened";
        ASSERT_TRUE(f.Speichern1Click());
        EXPECT_EQ(FileBytes(project), saved);
        macro = nullptr;
        for (const auto &o : f.RootSheet->Objects())
            if (auto *m = dynamic_cast<TMakro *>(o.get()))
                macro = m;
        ASSERT_NE(macro, nullptr);
        innerInverter = nullptr;
        for (const auto &o : macro->InnerSheet()->Objects())
            if (o->ClassName() == QLatin1String("TBTInverter"))
                innerInverter = dynamic_cast<TIOBauteil *>(o.get());
        ASSERT_NE(innerInverter, nullptr);

        // Run: a high level into the macro comes out low at the LED.
        ASSERT_GT(macro->X, 1100);
        TIOBauteil *vcc = f.PlaceComponent(QStringLiteral("TBTVcc"), QPoint(macro->X - 1000, macro->Y + 800));
        TIOBauteil *led = f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(macro->X + 1500, macro->Y + 800));
        ASSERT_TRUE(vcc && led);
        DrawWire(*f.RootSheet, vcc->Output(0), macro->Input(0));
        DrawWire(*f.RootSheet, macro->Output(0), led->Input(0));
        ASSERT_TRUE(StartRun(f));
        EXPECT_TRUE(QTest::qWaitFor([&] { return led->Input(0).Driver != nullptr; }, 5000));
        EXPECT_EQ(led->Input(0).Driver, &innerInverter->Output(0));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return led->Input(0).Driver && Extended(led->Input(0).Driver->Value) < 2.5L; }, 5000));
        f.Simulation().SB_StopClick();
        form.reset();
    }
}

// A project opened, run and stopped is unchanged; a real edit after the run
// counts. A save during a run leaves nothing to ask after the stop.
TEST_F(EveryEditCountsTest, ARunChangesNothingButAnEditAfterItCounts)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        TIOBauteil *clock = f.PlaceComponent(QStringLiteral("TBTTaktgeber"), QPoint(1000, 1000));
        TIOBauteil *led = f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(2500, 1000));
        ASSERT_TRUE(clock && led);
        DrawWire(*f.RootSheet, clock->Output(0), led->Input(0));
        const QString path = ProjectFile(QStringLiteral("run.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());

        ASSERT_TRUE(f.OpenProjectFile(path));
        ASSERT_TRUE(StartRun(f));
        QTest::qWait(300);
        f.Simulation().SB_StopClick();
        EXPECT_FALSE(f.Files().IsModified()) << "after the run";
        ASSERT_NE(PlaceWithTheMouse(f, QStringLiteral("TBTAnd"), QPoint(300, 400)), nullptr);
        EXPECT_TRUE(f.Files().IsModified()) << "after an edit";

        // Saved during a run, stopped: quitting asks nothing.
        f.Files().NewProject();
        ASSERT_TRUE(f.OpenProjectFile(path));
        ASSERT_TRUE(StartRun(f));
        QTest::qWait(200);
        ASSERT_TRUE(f.Speichern1Click());
        QTest::qWait(300);
        f.Simulation().SB_StopClick();
        EXPECT_FALSE(f.Files().IsModified()) << "after a save in the run";
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// A project with a user library saved, opened, run and stopped is unchanged:
// what the library and the run leave in the component's user values is no
// edit; a save writes them, and the project is then unchanged again.
TEST_F(EveryEditCountsTest, ARunOfAUserLibraryChangesNothing)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
        auto *dll = dynamic_cast<TBTDLL *>(f.PlaceComponent(QStringLiteral("TBTDLL"), QPoint(1000, 1000)));
        ASSERT_NE(dll, nullptr);
        dll->LoadUserDll(QStringLiteral(ZEN_TEST_DLL_DIR "/zen_testdll_ext.so"), true);
        ASSERT_TRUE(dll->Loaded());
        const QString path = ProjectFile(QStringLiteral("library.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());

        ASSERT_TRUE(f.OpenProjectFile(path));
        dll = UserLibraryOf(f);
        ASSERT_NE(dll, nullptr);
        ASSERT_TRUE(StartRun(f));
        // The library counts its steps in the user values.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dll->PUser[1] >= 2; }, 5000));
        f.Simulation().SB_StopClick();
        ASSERT_TRUE(dll->Loaded());
        EXPECT_FALSE(f.Files().IsModified()) << "after the run";
        ASSERT_TRUE(f.Speichern1Click());
        EXPECT_FALSE(f.Files().IsModified()) << "after a save";
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        ASSERT_TRUE(f.OpenProjectFile(path));
        ASSERT_NE(UserLibraryOf(f), nullptr);
        EXPECT_GE(UserLibraryOf(f)->PUser[1], 2) << "the save wrote the run's values";
        OutsideTrust::InstallQuestion({});
        form.reset();
    }
}

// The controls of the running panel change run state, no design: the hint
// button (F8), a settings file loaded (F3) and an entry of a settings list
// leave the project unchanged after the stop. A save then writes the window
// as the run left it, and the project is unchanged again.
TEST_F(EveryEditCountsTest, ThePanelsRunControlsChangeNothing)
{
    struct Control {
        const char *what;
        std::function<void(TFrontplatte &, const QString &settingsFile)> use;
    };
    const std::vector<Control> controls = {
        {"hint button",
         [](TFrontplatte &p, const QString &) {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(&p, Qt::Key_F8);
         }},
        {"settings file",
         [](TFrontplatte &p, const QString &file) {
             p.ChooseSettingsFile = [file](bool save, const QString &) { return save ? QString() : file; };
             QTest::keyClick(&p, Qt::Key_F3);
         }},
        {"settings list", [](TFrontplatte &, const QString &file) { ASSERT_TRUE(TSetliste::SettingsLoader(file)); }},
    };
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        TFrontplatte &panel = *f.FrontPanel();
        const QString path = ProjectFile(QStringLiteral("controls.prj"));
        const QString settingsFile = ProjectFile(QStringLiteral("controls.EST"));
        for (const Control &c : controls) {
            SCOPED_TRACE(c.what);
            // A project whose panel has the buttons to load settings and to
            // switch the hints; a settings file of other colour and hints.
            f.Files().NewProject();
            f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
            f.RootSheet->DeselectAll();
            TFrontPanelWindowRecord design = panel.Record();
            design.HintBtn = true;
            design.OpenBtn = true;
            design.ShowHint = true;
            TFrontPanelWindowRecord other = design;
            other.ShowHint = false;
            other.FrontPanelColor = TColor(0x00336699);
            panel.ApplyRecord(other);
            ASSERT_TRUE(panel.SaveSettingsFile(settingsFile, path));
            panel.ApplyRecord(design);
            f.Files().SetProjectTitle(path);
            ASSERT_TRUE(f.Speichern1Click());

            ASSERT_TRUE(f.OpenProjectFile(path));
            const TFrontPanelWindowRecord opened = panel.Record().UserSettings();
            ASSERT_TRUE(StartRun(f));
            QApplication::setActiveWindow(&panel);
            c.use(panel, settingsFile);
            f.Simulation().SB_StopClick();
            const TFrontPanelWindowRecord used = panel.Record().UserSettings();
            EXPECT_FALSE(used == opened) << "the control changed nothing";
            EXPECT_FALSE(f.Files().IsModified()) << "after the run";

            ASSERT_TRUE(f.Speichern1Click());
            EXPECT_FALSE(f.Files().IsModified()) << "after a save";
            ASSERT_TRUE(f.OpenProjectFile(path));
            EXPECT_TRUE(panel.Record().UserSettings() == used) << "a save writes the window as the run left it";
            EXPECT_FALSE(f.Files().IsModified()) << "as opened";
        }
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// A front panel designed before any circuit part is work: New asks to save
// it. A new project left alone, also after a switch of the language, asks
// nothing.
TEST_F(EveryEditCountsTest, PanelWorkWithoutCircuitPartsAsksBeforeItIsDropped)
{
    struct Work {
        const char *what;
        std::function<void(TForm1 &, TFrontplatte &)> make;
        bool asks;
    };
    const auto fromThePopup = [](const char *entry) {
        return [entry](TForm1 &, TFrontplatte &p) {
            std::unique_ptr<QMenu> menu(p.MainDesign()->BuildPopupMenu());
            QAction *add = nullptr;
            for (QAction *a : menu->actions())
                if (a->text() == QString::fromUtf8(entry))
                    add = a;
            ASSERT_NE(add, nullptr) << entry;
            add->trigger();
        };
    };
    const std::vector<Work> works = {
        {"nothing", [](TForm1 &, TFrontplatte &) {}, false},
        {"language switched",
         [](TForm1 &, TFrontplatte &p) {
             Sprachen::SetLanguageIndex(1);
             p.ApplyLanguage();
             Sprachen::SetLanguageIndex(0);
             p.ApplyLanguage();
         },
         false},
        {"label", fromThePopup("Neuer Text"), true},
        {"shape", fromThePopup("Neue Fläche"), true},
        {"frame", fromThePopup("Neuer Rahmen"), true},
        {"picture", fromThePopup("Neue Bitmap"), true},
        {"scale", fromThePopup("Neue Skale"), true},
        {"page", [](TForm1 &f, TFrontplatte &) { f.Act.PanelAdd->trigger(); }, true},
        {"title", [](TForm1 &, TFrontplatte &p) { p.SetTitle(QStringLiteral("Anlage")); }, true},
    };
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        for (const Work &w : works) {
            SCOPED_TRACE(w.what);
            TForm1 &f = Open(edition);
            QStringList asked;
            AnswerMessageBoxes(QMessageBox::No, &asked);
            TFrontplatte &panel = *f.FrontPanel();
            // As the program starts, then after New.
            for (const char *when : {"at the start", "after New"}) {
                SCOPED_TRACE(when);
                asked.clear();
                w.make(f, panel);
                ASSERT_EQ(f.RootSheet->ObjectCount(), 0);
                EXPECT_EQ(f.Files().IsModified(), w.asks);
                f.DateiNeuBtnClick();
                EXPECT_EQ(asked.size(), w.asks ? 1 : 0) << asked.join(u'|').toStdString();
                EXPECT_TRUE(panel.MainDesign()->Elements().empty());
                EXPECT_FALSE(f.Files().IsModified());
            }
            form.reset();
        }
        // Saved without circuit parts, the panel's work still counts; the
        // emptied sheet of a project whose file holds its circuit does not.
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        TFrontplatte &panel = *f.FrontPanel();
        works[2].make(f, panel);
        f.Files().SetProjectTitle(ProjectFile(QStringLiteral("panel-only.prj")));
        ASSERT_TRUE(f.Speichern1Click());
        EXPECT_FALSE(f.Files().IsModified()) << "saved";
        works[3].make(f, panel);
        EXPECT_TRUE(f.Files().IsModified()) << "a shape added after the save";
        f.DateiNeuBtnClick();
        EXPECT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();

        // In an opened project whose circuit was deleted, the deletion alone
        // is no edit; whatever the user then adds or changes on the panel is.
        const QString circuit = ProjectFile(QStringLiteral("circuit.prj"));
        f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
        works[3].make(f, panel); // a shape above the LED's element
        f.PlaceComponent(QStringLiteral("TBTSchalter"), QPoint(3000, 1000));
        works[8].make(f, panel); // a title: the window is no new project's
        f.Files().SetProjectTitle(circuit);
        ASSERT_TRUE(f.Speichern1Click());
        const std::vector<Work> afterDeletion = {
            works[2], works[4], works[7],
            {"title", [](TForm1 &, TFrontplatte &p) { p.SetTitle(QStringLiteral("Kessel")); }, true},
        };
        for (const Work &w : afterDeletion) {
            SCOPED_TRACE(std::string("after the circuit was deleted: ") + w.what);
            asked.clear();
            ASSERT_TRUE(f.OpenProjectFile(circuit));
            EXPECT_FALSE(f.Files().IsModified()) << "as opened";
            for (const auto &o : f.RootSheet->Objects())
                f.RootSheet->SetObjectSelected(o.get(), true);
            f.RootSheet->DeleteSelection();
            ASSERT_EQ(f.RootSheet->ObjectCount(), 0);
            EXPECT_FALSE(f.Files().IsModified()) << "the circuit deleted";
            w.make(f, panel);
            EXPECT_TRUE(f.Files().IsModified()) << "new work on the panel";
            f.DateiNeuBtnClick();
            EXPECT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
        }
        // Closing asks too.
        asked.clear();
        ASSERT_TRUE(f.OpenProjectFile(circuit));
        for (const auto &o : f.RootSheet->Objects())
            f.RootSheet->SetObjectSelected(o.get(), true);
        f.RootSheet->DeleteSelection();
        works[2].make(f, panel);
        EXPECT_TRUE(f.close());
        EXPECT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// A look at the print preview is no edit: with a default printer at hand,
// the preview opened from the panel's print button, its zoom moved and left
// with Esc leaves the window record as it was, and closing asks nothing.
TEST_F(EveryEditCountsTest, ALookAtThePrintPreviewChangesNothing)
{
    PrintTarget::SetFactory(
        [this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(ProjectFile(QStringLiteral("panel.pdf")));
            return p;
        },
        0);
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        TFrontplatte &panel = *f.FrontPanel();
        f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
        const QString path = ProjectFile(QStringLiteral("preview.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        ASSERT_TRUE(f.OpenProjectFile(path));
        const TFrontPanelWindowRecord before = panel.Record().UserSettings();
        int previews = 0;
        // The preview is modal: it is driven once it is up.
        auto *poll = new QTimer(answers.get());
        QObject::connect(poll, &QTimer::timeout, [&previews] {
            if (auto *preview = qobject_cast<TPreviewDlg *>(QApplication::activeModalWidget());
                preview && preview->isVisible()) {
                ++previews;
                preview->ZoomScroller->triggerAction(QAbstractSlider::SliderPageStepAdd);
                QTest::keyClick(preview, Qt::Key_Escape);
            }
        });
        poll->start(20);
        panel.PrintBtnClick();
        delete poll;
        EXPECT_EQ(previews, 1);
        EXPECT_TRUE(panel.Record().UserSettings() == before);
        EXPECT_FALSE(f.Files().IsModified());
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
    PrintTarget::SetFactory({});
}

// Earlier builds wrote front panel z-orders other than 1 to n on the first
// save after placing a panel part. Such a file is unchanged as opened, and
// a save of it too; an edit after opening still counts.
TEST_F(EveryEditCountsTest, AFileWithOtherZOrdersIsUnchangedAsOpened)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        TFrontplatte &panel = *f.FrontPanel();
        f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
        f.PlaceComponent(QStringLiteral("TBTSchalter"), QPoint(3000, 1000));
        f.RootSheet->DeselectAll();
        panel.MainDesign()->AddElement(QStringLiteral("TBeschriftung"));
        const QString path = ProjectFile(QStringLiteral("zorder.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());

        // The same project as an earlier build wrote it: the elements in the
        // same order, numbered 5, 9, 12.
        ASSERT_TRUE(f.OpenProjectFile(path));
        const auto &elements = panel.MainDesign()->Elements();
        ASSERT_EQ(elements.size(), 3u);
        const int32_t earlier[] = {5, 9, 12};
        for (size_t i = 0; i < elements.size(); ++i)
            elements[i]->ZOrder = earlier[i];
        const int version = Release::WriteVersion();
        const QByteArray old = ProjectFile::Write(
            *f.RootSheet, [&](ValueWriter &w) { panel.MainDesign()->WriteElements(w, version); }, panel.Record(),
            version, false);
        const QString oldPath = ProjectFile(QStringLiteral("zorder-earlier.prj"));
        QString error;
        ASSERT_TRUE(ProjectFile::SaveBytes(oldPath, old, &error)) << error.toStdString();

        ASSERT_TRUE(f.OpenProjectFile(oldPath));
        ASSERT_EQ(panel.MainDesign()->Elements().size(), 3u);
        EXPECT_EQ(panel.MainDesign()->Elements()[2]->ZOrder, 12) << "the file holds the earlier numbers";
        EXPECT_FALSE(f.Files().IsModified()) << "as opened";
        ASSERT_TRUE(f.Speichern1Click());
        EXPECT_FALSE(f.Files().IsModified()) << "saved";
        EXPECT_EQ(FileBytes(oldPath), FileBytes(path)) << "a save numbers them 1 to n";
        ASSERT_TRUE(f.OpenProjectFile(oldPath));
        panel.SetTitle(QStringLiteral("Anlage"));
        EXPECT_TRUE(f.Files().IsModified()) << "after an edit";
        ASSERT_TRUE(f.OpenProjectFile(oldPath));
        EXPECT_FALSE(f.Files().IsModified()) << "opened again";
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(asked.size() == 1) << asked.join(u'|').toStdString();
        form.reset();
    }
}

} // namespace
