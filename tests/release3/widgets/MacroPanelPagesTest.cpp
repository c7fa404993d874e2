// Macros and the front panel window as a user meets them, in both programs
// side by side: a macro's own page keeps its elements and its place through
// a save with the macro's sheet shown, opening its sheet is no edit, a
// folder typed into the macro path box becomes the macro folder, and an
// opened project brings its front panel window up in front; a file whose
// panel z-orders (a macro's panel part's among them) are not 1 to n is
// unchanged as opened.
#include "ProgramWindow.h"
#include "app/Bibo.h"
#include "app/Main.h"
#include "app/PlatineView.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboLibrary.h"
#include "core/model/Bt_pin.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/program/MainState.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/Frontpl.h"
#include "release3/widgets/Release3Dialogs.h"
#include "support/FileDialogAnswer.h"
#include "support/TestSupport.h"
#include "support/ReleaseEdition.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The macro of `sheet` (the last one when it holds several).
TMakro *MacroPagesMacroOf(const TPlatine &sheet)
{
    TMakro *macro = nullptr;
    for (const auto &o : sheet.Objects())
        if (auto *m = dynamic_cast<TMakro *>(o.get()))
            macro = m;
    return macro;
}

// The front panel element of the first component of `className` on `sheet`.
TFP_Element *MacroPagesElementOf(const TPlatine &sheet, const QString &className)
{
    for (const auto &o : sheet.Objects())
        if (o->ClassName() == className)
            if (auto *c = dynamic_cast<TIOBauteil *>(o.get()))
                return c->FrontElement;
    return nullptr;
}

class MacroPanelPagesTest : public BothProgramsTest {
protected:
    QString FileOf(const QString &name) const { return ProgramFolder() + name; }

    // A macro file of two macro pins around an inverter, made with "Save as
    // macro" in `folderPath`; the project is new again afterwards.
    QString WriteMacroFile(TForm1 &f, const QString &folderPath)
    {
        f.Files().NewProject();
        auto *in = static_cast<TBTPin *>(f.PlaceComponent(QStringLiteral("TBTPin"), QPoint(1000, 1000)));
        f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(2000, 1000));
        auto *out = static_cast<TBTPin *>(f.PlaceComponent(QStringLiteral("TBTPin"), QPoint(3000, 1000)));
        in->SetPinLabel(QStringLiteral("E"));
        out->SetPinLabel(QStringLiteral("A"));
        return SaveAsMacro(f, answers.get(), folderPath + QStringLiteral("invert.mak"));
    }

    // The macro's page holds its elements where they were put, is as large
    // as they reach and 12 pixels more, and shows them in the front panel
    // window.
    static void ExpectPageShowsItsElements(TForm1 &f, const TMakro &macro)
    {
        TDesign *page = macro.PanelPart;
        ASSERT_NE(page, nullptr);
        TFP_Element *led = MacroPagesElementOf(*macro.InnerSheet(), QStringLiteral("TBTLed"));
        TFP_Element *onOff = MacroPagesElementOf(*macro.InnerSheet(), QStringLiteral("TBTSchalter"));
        ASSERT_TRUE(led && onOff);
        EXPECT_EQ(led->Design, page);
        EXPECT_EQ(led->pos(), QPoint(64, 64));
        EXPECT_EQ(onOff->pos(), QPoint(150, 40));
        const int right = std::max(led->geometry().x() + led->width(), onOff->geometry().x() + onOff->width());
        const int bottom = std::max(led->geometry().y() + led->height(), onOff->geometry().y() + onOff->height());
        EXPECT_EQ(page->size(), QSize(right + 12, bottom + 12));
        QApplication::processEvents();
        for (TFP_Element *e : {led, onOff}) {
            EXPECT_TRUE(e->isVisibleTo(f.FrontPanel())) << e->ClassName().toStdString();
            EXPECT_EQ(e->visibleRegion().boundingRect(), e->rect()) << e->ClassName().toStdString();
        }
    }

    // Imports `file` with the main window's command and drops the macro on
    // the root sheet.
    TMakro *ImportMacro(TForm1 &f, const QString &file)
    {
        testsupport::AnswerNextFileDialog(answers.get(), file);
        f.ImportMacroCommand();
        QWidget *view = f.PlatineScrollbox->viewport();
        QTest::mouseMove(view, QPoint(450, 300));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(450, 300));
        return MacroPagesMacroOf(*f.RootSheet);
    }

    // Runs `use` in each program's window in turn, opened afresh, message
    // boxes answered with `answer`: none may come up meanwhile.
    void InBothPrograms(const std::function<void(TForm1 &)> &use, QMessageBox::StandardButton answer = QMessageBox::No)
    {
        for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
            SCOPED_TRACE(edition.title.toStdString());
            TForm1 &f = Open(edition);
            QStringList asked;
            AnswerMessageBoxes(answer, &asked);
            use(f);
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            form.reset();
        }
    }

    // The panel window shown and active, as after opening a project.
    TFrontplatte &ActivePanel(TForm1 &f)
    {
        f.ShowFrontPanelWindow();
        TFrontplatte &panel = *f.FrontPanel();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        QApplication::setActiveWindow(&panel);
        return panel;
    }

    // "Makro bearbeiten" on the root sheet's macro: its sheet opens in a tab.
    void EditMacro(TForm1 &f, TMakro &macro)
    {
        f.ShowSheet(0);
        f.RootSheet->DeselectAll();
        f.RootSheet->SetObjectSelected(&macro, true);
        f.Act.PopEditMacro->trigger();
        ASSERT_EQ(f.CurrentSheet, macro.InnerSheet());
    }

    // A project with the macro placed and an LED on the macro's sheet,
    // saved from the root sheet's tab; the LED's element lies on the
    // macro's page at `elementAt`, the page at `pageAt` on the main page.
    void WriteProjectWithMacroLed(TForm1 &f, const QString &path, QRect *pageAt, QRect *elementAt)
    {
        TMakro *macro = ImportMacro(f, WriteMacroFile(f, ProgramFolder()));
        ASSERT_NE(macro, nullptr);
        EditMacro(f, *macro);
        ASSERT_NE(PlaceWithTheMouse(f, QStringLiteral("TBTLed"), QPoint(300, 250)), nullptr);
        TFP_Element *led = MacroPagesElementOf(*macro->InnerSheet(), QStringLiteral("TBTLed"));
        ASSERT_NE(led, nullptr);
        ASSERT_EQ(led->Design, macro->PanelPart);
        f.ShowSheet(0);
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        *pageAt = macro->PanelPart->geometry();
        *elementAt = led->geometry();
        // The page lies on the main page, smaller than the window shows it.
        ASSERT_LT(pageAt->width(), f.FrontPanel()->ScrollBox->viewport()->width());
    }
};

// A project whose macro holds an LED on its page, reopened: the macro's
// sheet and F12 show the macro's page with the LED where it was placed, on
// the panel's background, and the page lies on the main page where it was.
TEST_F(MacroPanelPagesTest, AMacrosPageShowsItsElementsAfterReopening)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        const QString path = FileOf(QStringLiteral("macro-led.prj"));
        QRect pageAt, elementAt;
        WriteProjectWithMacroLed(f, path, &pageAt, &elementAt);
        ASSERT_TRUE(f.OpenProjectFile(path));
        TMakro *macro = MacroPagesMacroOf(*f.RootSheet);
        ASSERT_NE(macro, nullptr);
        TDesign *page = macro->PanelPart;
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->geometry(), pageAt);
        EditMacro(f, *macro);
        QApplication::setActiveWindow(&f);
        QTest::keyClick(&f, Qt::Key_F12);
        TFrontplatte &panel = *f.FrontPanel();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        ASSERT_EQ(panel.ShownDesign(), page);
        TFP_Element *led = MacroPagesElementOf(*macro->InnerSheet(), QStringLiteral("TBTLed"));
        ASSERT_NE(led, nullptr);
        EXPECT_EQ(led->Design, page);
        EXPECT_EQ(led->geometry(), elementAt);
        EXPECT_TRUE(led->isVisibleTo(&panel));
        // The page fills the window's scroll box with the LED painted where
        // it lies, on the background the main page shows too.
        EXPECT_EQ(page->geometry(), panel.ScrollBox->widget()->rect());
        QWidget *view = panel.ScrollBox->viewport();
        const QImage shown = view->grab().toImage();
        const QImage alone = led->grab().toImage();
        const QPoint centre = led->mapTo(view, led->rect().center());
        EXPECT_EQ(shown.pixelColor(centre), alone.pixelColor(alone.rect().center()));
        const QPoint corner(view->width() - 3, view->height() - 3);
        const QColor background = shown.pixelColor(corner);
        // Back on the root sheet, the page lies where it was again.
        f.ShowSheet(0);
        EXPECT_EQ(page->geometry(), pageAt);
        EXPECT_EQ(view->grab().toImage().pixelColor(corner), background);
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// With a macro's sheet shown (and with it the macro's page, in the window or
// not yet shown at all), the project as opened is unchanged: closing asks
// nothing, and a save and the backup of a run write the macro's page where
// it lies on the main page, so that it opens there again.
TEST_F(MacroPanelPagesTest, AMacrosSheetShownIsNoEditAndSavesThePageInItsPlace)
{
    struct Case {
        const char *what;
        bool panelShown;
    };
    const Case cases[] = {{"panel window shown", true}, {"panel window never shown", false}};
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            TForm1 &f = Open(edition);
            QStringList asked;
            AnswerMessageBoxes(QMessageBox::No, &asked);
            const QString path = FileOf(QStringLiteral("macro-tab.prj"));
            QRect pageAt, elementAt;
            WriteProjectWithMacroLed(f, path, &pageAt, &elementAt);
            ASSERT_TRUE(f.OpenProjectFile(path));
            if (!c.panelShown)
                f.FrontPanel()->hide();
            TMakro *macro = MacroPagesMacroOf(*f.RootSheet);
            ASSERT_NE(macro, nullptr);
            EditMacro(f, *macro);
            if (c.panelShown)
                f.ShowFrontPanelWindow();
            EXPECT_FALSE(f.Files().IsModified());

            // Saved with the macro's sheet shown (as Yes to the question
            // does): still unchanged.
            ASSERT_TRUE(f.Speichern1Click());
            EXPECT_FALSE(f.Files().IsModified());

            // The backup of a run started with the macro's sheet shown.
            const QString backup = TSimulationControl::BackupFileName(ProgramFolder());
            QFile::remove(backup);
            f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
            f.Simulation().PanelStartRequest();
            ASSERT_TRUE(f.Simulation().SimulationRunning());
            f.Simulation().SB_StopClick();
            ASSERT_FALSE(f.Simulation().SimulationRunning());
            EXPECT_FALSE(f.Files().IsModified()) << "after the run";
            const bool backedUp = QFile::exists(backup);
            EXPECT_EQ(backedUp, testsupport::EditionOf(edition) == Edition::Release40);

            // Reopened, the page lies where it was.
            for (const QString &file : backedUp ? QStringList{path, backup} : QStringList{path}) {
                SCOPED_TRACE(file.toStdString());
                ASSERT_TRUE(f.OpenProjectFile(file));
                TMakro *reopened = MacroPagesMacroOf(*f.RootSheet);
                ASSERT_NE(reopened, nullptr);
                ASSERT_NE(reopened->PanelPart, nullptr);
                EXPECT_EQ(reopened->PanelPart->geometry(), pageAt);
            }
            EXPECT_TRUE(f.close());
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            form.reset();
        }
    }
}

// A folder typed into the macro path box is where "Save as macro" and
// "Import macro" start and what the "Makros" entry shows again; a text that
// names no folder changes nothing.
TEST_F(MacroPanelPagesTest, AFolderTypedIntoTheMacroPathBoxBecomesTheMacroFolder)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        const QString typed = ProgramFolder() + QStringLiteral("meine Makros");
        ASSERT_TRUE(QDir().mkpath(typed));
        // A macro file there, so that the view shows what it reads; the
        // macro folder is still the program's.
        QFile::remove(typed + QStringLiteral("/invert.mak"));
        ASSERT_TRUE(QFile::copy(WriteMacroFile(f, ProgramFolder()), typed + QStringLiteral("/invert.mak")));
        ASSERT_EQ(f.Files().MacroFolder, ProgramFolder());
        f.BiboPanel->ShowMacros(ProgramFolder());
        QLineEdit *box = f.BiboPanel->MacroPathEdit();
        ASSERT_TRUE(box->isVisible());
        box->setText(typed + QStringLiteral("/nicht da"));
        EXPECT_EQ(f.MacroFolder, ProgramFolder());
        EXPECT_EQ(f.Files().MacroFolder, ProgramFolder());
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        EXPECT_EQ(f.BiboPanel->Bibo()->Library().Count(), 1);
        EXPECT_EQ(f.MacroFolder, typed + QLatin1Char('/'));
        EXPECT_EQ(f.Files().MacroFolder, typed + QLatin1Char('/'));
        EXPECT_EQ(box->toolTip(), typed + QLatin1Char('/'));

        // Another group, then "Makros" again: the typed folder.
        f.BiboPanel->SelectGroup(BiboGenerator::GroupOf(QStringLiteral("TBTLed")));
        QAction *macros = nullptr;
        for (QAction *a : f.BiboPanel->GroupMenu()->actions())
            if (a->data().toInt() == 1000)
                macros = a;
        ASSERT_NE(macros, nullptr);
        macros->trigger();
        EXPECT_EQ(box->text(), typed + QLatin1Char('/'));
        EXPECT_EQ(f.BiboPanel->Bibo()->Library().Count(), 1);

        // Both file dialogs open there.
        QStringList folders;
        auto *poll = new QTimer(answers.get());
        QObject::connect(poll, &QTimer::timeout, [&folders] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                    folders << d->directory().absolutePath();
                    d->reject();
                }
        });
        poll->start(20);
        f.PlaceComponent(QStringLiteral("TBTPin"), QPoint(1000, 1000));
        f.SaveAsMacroCommand();
        f.ImportMacroCommand();
        EXPECT_EQ(folders, QStringList({typed, typed}));
        delete poll;
        form.reset();
    }
}

// A macro whose switch and LED lie away from its page's corner shows them
// on the front panel, in edit mode and in a run: imported with Ctrl+J,
// placed from the library's "Makros" view, and after the project was saved
// and opened again.
TEST_F(MacroPanelPagesTest, AnImportedMacroShowsItsPanelElements)
{
    InBothPrograms([&](TForm1 &f) {
        const QString macros = ProgramFolder() + QStringLiteral("Makros mit Frontplatte/");
        ASSERT_TRUE(QDir().mkpath(macros));
        const QString file = WriteMacroWithPanel(f, answers.get(), macros + QStringLiteral("Anzeige.mak"));
        f.ShowFrontPanelWindow();
        QWidget *view = f.PlatineScrollbox->viewport();
        const std::pair<const char *, std::function<void()>> ways[] = {
            {"Ctrl+J",
             [&] {
                 testsupport::AnswerNextFileDialog(answers.get(), file);
                 QApplication::setActiveWindow(&f);
                 QTest::keyClick(&f, Qt::Key_J, Qt::ControlModifier);
             }},
            {"the macros view",
             [&] {
                 f.BiboPanel->ShowMacros(macros);
                 TBibo *bibo = f.BiboPanel->Bibo();
                 ASSERT_EQ(bibo->Library().Count(), 1);
                 const int bottom = bibo->Library().EntryBottoms()[0];
                 QTest::mouseClick(bibo, Qt::LeftButton, {}, QPoint(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60)));
             }},
        };
        for (const auto &[way, place] : ways) {
            SCOPED_TRACE(way);
            f.Files().NewProject();
            place();
            ASSERT_EQ(f.CurrentSheet->Mode, TPlatine::ModePlace) << "the macro does not hang at the pointer";
            QTest::mouseMove(view, QPoint(450, 300));
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(450, 300));
            TMakro *macro = MacroPagesMacroOf(*f.RootSheet);
            ASSERT_NE(macro, nullptr);
            ExpectPageShowsItsElements(f, *macro);

            // In a run.
            f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
            f.Simulation().PanelStartRequest();
            ASSERT_TRUE(f.Simulation().SimulationRunning());
            ExpectPageShowsItsElements(f, *macro);
            f.Simulation().SB_StopClick();

            // Saved and opened again.
            const QString path = FileOf(QStringLiteral("mit-makro.prj"));
            f.Files().SetProjectTitle(path);
            ASSERT_TRUE(f.Speichern1Click());
            ASSERT_TRUE(f.OpenProjectFile(path));
            TMakro *reopened = MacroPagesMacroOf(*f.RootSheet);
            ASSERT_NE(reopened, nullptr);
            ExpectPageShowsItsElements(f, *reopened);
        }
    });
}

// The "Makros" view reads macros with and without panel elements alike:
// every macro file of the folder becomes an entry with its pins, and no
// message calls one damaged.
TEST_F(MacroPanelPagesTest, TheMacrosViewShowsMacrosWithPanelElements)
{
    InBothPrograms([&](TForm1 &f) {
        const QString macros = ProgramFolder() + QStringLiteral("Makroordner/");
        ASSERT_TRUE(QDir().mkpath(macros));
        QFile::remove(macros + QStringLiteral("Inverter.mak"));
        ASSERT_TRUE(QFile::copy(WriteMacroFile(f, ProgramFolder()), macros + QStringLiteral("Inverter.mak")));
        WriteMacroWithPanel(f, answers.get(), macros + QStringLiteral("Anzeige.mak"));
        WriteMacroWithPanel(f, answers.get(), macros + QStringLiteral("Schalter.mak"));
        f.MacroFolder = macros;
        QAction *view = nullptr;
        for (QAction *a : f.BiboPanel->GroupMenu()->actions())
            if (a->data().toInt() == 1000)
                view = a;
        ASSERT_NE(view, nullptr);
        view->trigger();
        const TBiboLibrary &library = f.BiboPanel->Bibo()->Library();
        ASSERT_EQ(library.Count(), 3);
        QStringList names;
        for (int i = 0; i < library.Count(); ++i) {
            EXPECT_TRUE(library.IsMacro(i));
            names << library.EntryName(i);
            auto *macro = dynamic_cast<const TMakro *>(library.Entry(i));
            ASSERT_NE(macro, nullptr);
            EXPECT_EQ(macro->InputCount, 1);
            EXPECT_EQ(macro->OutputCount, 1);
        }
        EXPECT_EQ(names, QStringList({QStringLiteral("Anzeige"), QStringLiteral("Inverter"), QStringLiteral("Schalter")}));
    }, QMessageBox::Ok);
}

// Opening a project, by the file menu's Open (Ctrl+L) and by a recent file,
// shows the front panel window in the editor, and so does "Frontplatte >
// Hinzufügen". (That the window comes up in front of the main window takes
// a window manager: the desktop tests.)
TEST_F(MacroPanelPagesTest, AnOpenedProjectShowsItsFrontPanel)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
        const QString path = FileOf(QStringLiteral("panel-shown.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        TFrontplatte &panel = *f.FrontPanel();
        const std::pair<const char *, std::function<void()>> ways[] = {
            {"Ctrl+L",
             [&] {
                 testsupport::AnswerNextFileDialog(answers.get(), path);
                 QApplication::setActiveWindow(&f);
                 QTest::keyClick(&f, Qt::Key_L, Qt::ControlModifier);
             }},
            {"recent file", [&] { f.Act.History[0]->trigger(); }},
        };
        for (const auto &[what, open] : ways) {
            SCOPED_TRACE(what);
            panel.hide();
            open();
            EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }, 5000));
            EXPECT_EQ(f.Files().ProjectFileName(), path);
        }
        // Hidden, the page command shows it with the new page.
        panel.hide();
        f.Act.PanelAdd->trigger();
        EXPECT_EQ(panel.TabCount(), 2);
        EXPECT_TRUE(panel.isVisible());
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// Earlier builds wrote z-orders other than 1 to n. A project whose main
// page holds a macro's panel part (with an LED on the macro's page), an
// LED's element and a label, written with other numbers on both pages, is
// unchanged as opened, and a save writes the bytes of the same project
// numbered 1 to n.
TEST_F(MacroPanelPagesTest, AMacrosPanelPartOfOtherZOrdersIsUnchangedAsOpened)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        TFrontplatte &panel = *f.FrontPanel();
        const QString path = FileOf(QStringLiteral("macro-zorder.prj"));
        QRect pageAt, elementAt;
        WriteProjectWithMacroLed(f, path, &pageAt, &elementAt);
        f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(6000, 1000));
        f.RootSheet->DeselectAll();
        panel.MainDesign()->AddElement(QStringLiteral("TBeschriftung"));
        ASSERT_TRUE(f.Speichern1Click());

        // The same project as an earlier build wrote it.
        ASSERT_TRUE(f.OpenProjectFile(path));
        TMakro *macro = MacroPagesMacroOf(*f.RootSheet);
        ASSERT_NE(macro, nullptr);
        ASSERT_NE(macro->PanelPart, nullptr);
        const auto &elements = panel.MainDesign()->Elements();
        ASSERT_EQ(elements.size(), 3u);
        ASSERT_NE(std::find(elements.begin(), elements.end(), macro->PanelPart), elements.end());
        // The records take their places first; then the numbers are set
        // as the earlier build wrote them (the writer below numbers none of
        // them: the macro's page is numbered after its LED's record).
        f.PanelBeforeWriting();
        const int32_t earlier[] = {5, 9, 12};
        for (size_t i = 0; i < elements.size(); ++i)
            elements[i]->ZOrder = earlier[i];
        ASSERT_EQ(macro->PanelPart->Elements().size(), 1u);
        macro->PanelPart->Elements()[0]->ZOrder = 7;
        const int32_t macroNumber = macro->PanelPart->ZOrder;
        macro->PanelRecord.ZOrder = macroNumber;
        const int version = Release::WriteVersion();
        const QByteArray old = ProjectFile::Write(
            *f.RootSheet, [&](ValueWriter &w) { panel.MainDesign()->WriteElements(w, version); }, panel.Record(),
            version, false);
        const QString oldPath = FileOf(QStringLiteral("macro-zorder-earlier.prj"));
        QString error;
        ASSERT_TRUE(ProjectFile::SaveBytes(oldPath, old, &error)) << error.toStdString();
        ASSERT_NE(old, testsupport::FileBytes(path));

        ASSERT_TRUE(f.OpenProjectFile(oldPath));
        macro = MacroPagesMacroOf(*f.RootSheet);
        ASSERT_NE(macro, nullptr);
        ASSERT_NE(macro->PanelPart, nullptr);
        EXPECT_EQ(macro->PanelPart->ZOrder, macroNumber) << "the file holds the earlier numbers";
        EXPECT_EQ(macro->PanelPart->Elements()[0]->ZOrder, 7);
        EXPECT_FALSE(f.Files().IsModified()) << "as opened";
        ASSERT_TRUE(f.Speichern1Click());
        EXPECT_FALSE(f.Files().IsModified()) << "saved";
        EXPECT_EQ(testsupport::FileBytes(oldPath), testsupport::FileBytes(path)) << "a save numbers them 1 to n";
        // An edit of the macro's part after opening still counts.
        ASSERT_TRUE(f.OpenProjectFile(oldPath));
        macro = MacroPagesMacroOf(*f.RootSheet);
        ASSERT_NE(macro, nullptr);
        macro->PanelPart->move(macro->PanelPart->pos() + QPoint(16, 16));
        EXPECT_TRUE(f.Files().IsModified()) << "the macro's part moved";
        EXPECT_TRUE(f.close());
        EXPECT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// Ctrl+S in the front panel window, as a user presses it there after
// opening a project (the panel is then the active window), saves the
// project as the main window's Ctrl+S does: a named project under its
// name, an unnamed one under the name asked for first, as "Speichern
// unter" does.
TEST_F(MacroPanelPagesTest, CtrlSInTheFrontPanelWindowSavesTheProject)
{
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named project" : "unnamed project");
        InBothPrograms([&](TForm1 &f) {
            const QString path = FileOf(named ? QStringLiteral("benannt.prj") : QStringLiteral("neu.prj"));
            QFile::remove(path);
            if (named) {
                f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));
                f.Files().SetProjectTitle(path);
                ASSERT_TRUE(f.Speichern1Click());
            } else {
                testsupport::AnswerNextFileDialog(answers.get(), path);
            }
            f.PlaceComponent(QStringLiteral("TBTSchalter"), QPoint(2000, 1000));
            const int objects = f.RootSheet->ObjectCount();
            ASSERT_TRUE(f.Files().IsModified());

            QTest::keyClick(&ActivePanel(f), Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(f.Files().IsModified());
            EXPECT_EQ(f.Files().ProjectFileName(), path);
            ASSERT_TRUE(f.OpenProjectFile(path));
            EXPECT_EQ(f.RootSheet->ObjectCount(), objects);
        });
    }
}

// While a macro's sheet is shown the main window offers no "Speichern" (a
// macro's sheet is saved as a macro): Ctrl+S in the panel window then saves
// nothing either.
TEST_F(MacroPanelPagesTest, CtrlSInTheFrontPanelWindowFollowsTheMainWindowsSave)
{
    InBothPrograms([&](TForm1 &f) {
        TMakro *macro = ImportMacro(f, WriteMacroFile(f, ProgramFolder()));
        ASSERT_NE(macro, nullptr);
        const QString path = FileOf(QStringLiteral("mit-makro.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        const QByteArray saved = testsupport::FileBytes(path);
        EditMacro(f, *macro);
        ASSERT_FALSE(f.Act.Save->isEnabled());
        f.PlaceComponent(QStringLiteral("TBTLed"), QPoint(1000, 1000));

        QTest::keyClick(&ActivePanel(f), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(f.Files().IsModified());
        EXPECT_EQ(testsupport::FileBytes(path), saved);
    });
}

} // namespace
