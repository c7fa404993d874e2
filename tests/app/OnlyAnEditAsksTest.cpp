// Only an edit asks "Save changes?", walked over every class each program
// offers, made as its library places it: opening a project saved with the
// front panel window hidden or shown, running it and stopping, and looking
// at it (every component dialog left with Esc) change nothing; a save after
// a run writes what the run left, and the project is then unchanged again.
#include "release3/widgets/ProgramWindow.h"
#include "app/Main.h"
#include "app/PlatineView.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/Bt_pin.h"
#include "core/model/Iobt.h"
#include "core/program/Clock.h"
#include "core/program/MainState.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "recorders/widgets/FP_Analyser.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "support/ProgramClasses.h"
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using testsupport::ProgramClass;

namespace {

// What went wrong for a set of classes: empty when nothing did.
using WalkFault = QString;

class OnlyAnEditAsksTest : public BothProgramsTest {
protected:
    QString ProjectPath() const { return ProgramFolder() + QStringLiteral("walk.prj"); }

    // A new project holding one component of each class, each picked from
    // its library entry and dropped on the sheet with a click, then moved
    // to a cell of its own; nothing selected.
    static std::vector<TIOBauteil *> PlaceAll(TForm1 &f, const std::vector<ProgramClass> &classes)
    {
        std::vector<TIOBauteil *> placed;
        f.Files().NewProject();
        int cell = 0;
        for (const ProgramClass &c : classes) {
            f.LibraryComponentPicked(c.pickStream);
            const QPoint at(200, 200);
            QTest::mouseMove(f.PlatineScrollbox->viewport(), at);
            QTest::mouseClick(f.PlatineScrollbox->viewport(), Qt::LeftButton, {}, at);
            TPlatine &sheet = *f.RootSheet;
            auto *component = sheet.SelectedCount() == 1 ? dynamic_cast<TIOBauteil *>(sheet.SingleSelected()) : nullptr;
            if (!component || component->ClassName() != c.className) {
                ADD_FAILURE() << c.className.toStdString() << " was not placed";
                continue;
            }
            const QPoint target(4000 + (cell % 8) * 9000, 3000 + (cell / 8) * 7000);
            component->MoveBy(target.x() - component->X, target.y() - component->Y);
            ++cell;
            placed.push_back(component);
        }
        f.RootSheet->DeselectAll();
        return placed;
    }

    // Shows or hides the front panel window.
    static void ShowPanel(TForm1 &f, bool shown)
    {
        if (shown)
            f.ShowFrontPanelWindow();
        else
            f.FrontPanel()->hide();
        QApplication::processEvents();
    }

    // Runs `check` over all classes at once; where it finds a fault, over
    // each class alone, so the faults are named by their classes ("(together)"
    // when no class alone shows it).
    // With `eachAlone`, every class in a project of its own from the start.
    static QStringList FaultyClasses(const std::vector<ProgramClass> &classes,
                                     const std::function<WalkFault(const std::vector<ProgramClass> &)> &check,
                                     bool eachAlone = false)
    {
        const WalkFault all = eachAlone ? QStringLiteral("each alone") : check(classes);
        if (all.isEmpty())
            return {};
        QStringList faults;
        for (const ProgramClass &c : classes)
            if (const WalkFault one = check({c}); !one.isEmpty())
                faults << c.className + QStringLiteral(": ") + one;
        if (faults.isEmpty() && !eachAlone)
            faults << QStringLiteral("(together): ") + all;
        return faults;
    }

    // Saves the project under the walk's name and opens it again.
    WalkFault SaveAndOpen(TForm1 &f)
    {
        f.Files().SetProjectTitle(ProjectPath());
        if (!f.Speichern1Click())
            return QStringLiteral("not saved");
        if (f.Files().IsModified())
            return QStringLiteral("changed right after the save");
        if (!f.OpenProjectFile(ProjectPath()))
            return QStringLiteral("not opened");
        QApplication::processEvents();
        return {};
    }
};

// Opening is no edit: every class placed, the project saved with the front
// panel window hidden and again with it shown, opened (which shows the
// panel): unchanged, and closing asks nothing.
TEST_F(OnlyAnEditAsksTest, OpeningIsNoEditForEveryClass)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        const std::vector<ProgramClass> classes = testsupport::ProgramClasses(ProgramFolder());
        ASSERT_GT(classes.size(), 50u);
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(shown ? "saved with the panel shown" : "saved with the panel hidden");
            const QStringList faults = FaultyClasses(classes, [&](const std::vector<ProgramClass> &some) -> WalkFault {
                PlaceAll(f, some);
                ShowPanel(f, shown);
                if (WalkFault fault = SaveAndOpen(f); !fault.isEmpty())
                    return fault;
                if (!f.FrontPanel()->isVisible())
                    return QStringLiteral("the panel is not shown after opening");
                return f.Files().IsModified() ? QStringLiteral("changed as opened") : WalkFault();
            });
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// The oscilloscope's and the logic analyser's windows are docked when a
// project opens; their records' bounds are not the docked window's layout
// in files an earlier build saved with the panel hidden (0, 0, 470 x 310),
// nor in one saved with the window floating. Such a file is unchanged as
// opened, and a save keeps the bytes.
TEST_F(OnlyAnEditAsksTest, AScopeWindowsBoundsAreKeptWhileItIsDocked)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        for (const char *name : {"TBT_Scope", "TBT_Analyser"}) {
            SCOPED_TRACE(name);
            std::vector<ProgramClass> classes;
            for (const ProgramClass &c : testsupport::ProgramClasses(ProgramFolder()))
                if (c.className == QLatin1String(name))
                    classes.push_back(c);
            ASSERT_EQ(classes.size(), 1u);
            const std::vector<TIOBauteil *> placed = PlaceAll(f, classes);
            ASSERT_EQ(placed.size(), 1u);
            ShowPanel(f, true);
            QWidget *element = placed[0]->FrontElement;
            ASSERT_NE(element, nullptr);
            auto *scope = dynamic_cast<TFP_Scope *>(element);
            auto *analyser = dynamic_cast<TFP_Analyser *>(element);
            ASSERT_TRUE(scope || analyser);
            QWidget *window = scope ? static_cast<QWidget *>(&scope->Window()) : &analyser->Window();
            // Floating at 0, 0, 470 x 310 while saved.
            scope ? scope->Undock() : analyser->Undock();
            ASSERT_EQ(window->parentWidget(), nullptr);
            window->setGeometry(0, 0, 470, 310);
            f.Files().SetProjectTitle(ProjectPath());
            ASSERT_TRUE(f.Speichern1Click());
            const QByteArray saved = testsupport::FileBytes(ProjectPath());
            scope ? scope->Dock() : analyser->Dock();

            ASSERT_TRUE(f.OpenProjectFile(ProjectPath()));
            QApplication::processEvents();
            EXPECT_FALSE(f.Files().IsModified()) << "as opened";
            ASSERT_TRUE(f.Speichern1Click());
            EXPECT_EQ(testsupport::FileBytes(ProjectPath()), saved);
        }
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// Running is no edit: every class placed with a clock on its inputs (each in
// a project of its own, so the clocks' wires meet no other part), saved,
// opened, run for a moment on the test clock and stopped: unchanged. A save
// then writes what the run left, and the project is unchanged again.
TEST_F(OnlyAnEditAsksTest, RunningIsNoEditForEveryClass)
{
    ManualClock clock;
    const ScopedClock testClock(clock);
    OutsideTrust::InstallQuestion([](const QString &, const QStringList &) { return true; });
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::Ok, &asked);
        const std::vector<ProgramClass> classes = testsupport::ProgramClasses(ProgramFolder());
        const QStringList faults = FaultyClasses(classes, [&](const std::vector<ProgramClass> &some) -> WalkFault {
            // A clock of its own for each input, its output level with the
            // input, the clocks of further inputs further left.
            for (TIOBauteil *c : PlaceAll(f, some))
                for (int i = 0; i < c->InputCount; ++i) {
                    TIOBauteil *tick =
                        f.PlaceComponent(QStringLiteral("TBTTaktgeber"), QPoint(c->X - 3000 - 1500 * i, c->Y));
                    if (!tick)
                        return QStringLiteral("no clock");
                    const QPoint out = simharness::End(tick->Output(0)), in = simharness::End(c->Input(i));
                    tick->MoveBy(0, in.y() - out.y());
                    simharness::Connect(*f.RootSheet, tick->Output(0), c->Input(i));
                }
            f.RootSheet->CleanAll();
            f.RootSheet->DeselectAll();
            if (WalkFault fault = SaveAndOpen(f); !fault.isEmpty())
                return fault;
            if (f.Files().IsModified())
                return QStringLiteral("changed as opened");
            f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
            f.Simulation().PanelStartRequest();
            if (!f.Simulation().SimulationRunning())
                return QStringLiteral("does not run");
            for (int tick = 0; tick < 40; ++tick) {
                clock.AdvanceMs(5);
                f.Simulation().SimTimerTimer();
                if (tick % 10 == 0)
                    PanelRefresh::RefreshAll();
            }
            QApplication::processEvents();
            f.Simulation().SB_StopClick();
            QApplication::processEvents();
            if (f.Files().IsModified())
                return QStringLiteral("changed by the run");
            if (!f.Speichern1Click())
                return QStringLiteral("not saved after the run");
            if (f.Files().IsModified())
                return QStringLiteral("changed after the save that followed the run");
            return {};
        }, true);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        f.Files().NewProject();
        form.reset();
    }
    OutsideTrust::InstallQuestion({});
}

} // namespace
