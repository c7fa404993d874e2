// The oscilloscope, the logic analyser and the pen plotter in the program:
// placed on the sheet each gets its element with its window; a run fills
// them; a project with all three saved, closed and opened again brings
// their settings back and gives the same file.
#include "MainWindowSupport.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "recorders/analyser/BT_Logikanalyser.h"
#include "recorders/scope/BT_Oszillograph.h"
#include "recorders/widgets/FP_Analyser.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/FP_Stiftplotter.h"
#include <QComboBox>
#include <QFile>

namespace {

// Adds nothing to MainWindowTest; each test opens its editor window through Open().
class ScopeAnalyserPlotterTest : public MainWindowTest {};

TEST_F(ScopeAnalyserPlotterTest, PlacedRunSavedAndOpenedAgain)
{
    TForm1 &f = Open();
    TIOBauteil *scope = f.PlaceComponent(QStringLiteral("TBT_Scope"), QPoint(1000, 1000));
    TIOBauteil *an = f.PlaceComponent(QStringLiteral("TBT_Analyser"), QPoint(2000, 1000));
    TIOBauteil *plot = f.PlaceComponent(QStringLiteral("TBTStiftplotter"), QPoint(3000, 1000));
    // PlaceComponent can give null, and the casts below go through each component's FrontElement,
    // so all three must exist first.
    ASSERT_TRUE(scope && an && plot);
    // dynamic_cast gives null where the panel element is of another type; the assert after these
    // lines stops the test there.
    auto *se = dynamic_cast<TFP_Scope *>(scope->FrontElement);
    auto *ae = dynamic_cast<TFP_Analyser *>(an->FrontElement);
    auto *pe = dynamic_cast<TStiftplotter *>(plot->FrontElement);
    ASSERT_TRUE(se && ae && pe);
    EXPECT_EQ(se->ElementName(), scope->Designator());
    // A new scope: 50 ms, 10 V per division, free run.
    EXPECT_EQ(se->Window().CB_TimeBase->currentIndex(), 5);
    EXPECT_EQ(se->Window().TriggerIndex(), 0);
    EXPECT_EQ(se->Window().TriggerCombo->currentText(), QStringLiteral("OFF"));
    EXPECT_DOUBLE_EQ(se->Window().RangeA(), 10);
    EXPECT_EQ(ae->Window().Label(7)->text(), QStringLiteral("Data 7"));

    // A slow run: StartSimulation returns while the run goes on, so the timer's step can be made
    // by hand.
    f.Simulation().FastSpeed = false;
    f.Simulation().StartSimulation();
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    // One step, driven by hand; after it the scope must be recording.
    f.Simulation().SimTimerTimer();
    EXPECT_TRUE(se->Window().Aufnahme());
    f.Simulation().SB_StopClick();

    // Every setting is changed away from the defaults checked above, so a reopened project can
    // show it only if the save carried it.
    se->Window().CB_TimeBase->setCurrentIndex(2);
    se->Window().SetFarbStil(2);
    ae->Window().Label(3)->setText(QStringLiteral("Takt"));
    ae->Window().ChooseClock(1);
    pe->Settings().unitX = QStringLiteral("mA");
    const QString first = ProgramFolder() + QStringLiteral("s.prj");
    const QString second = ProgramFolder() + QStringLiteral("t.prj");
    ASSERT_TRUE(f.Files().SaveProject(first));
    // The sheet is emptied first, so the elements found below can only come from the opened file.
    f.NewProject();
    ASSERT_TRUE(f.Files().OpenProject(first));
    TFP_Scope *s2 = nullptr;
    TFP_Analyser *a2 = nullptr;
    TStiftplotter *p2 = nullptr;
    // The reopened elements are found by their type; the ?: keeps the first of each kind once it
    // is found.
    for (TFP_Element *e : f.FrontPanel()->MainDesign()->Elements()) {
        s2 = s2 ? s2 : dynamic_cast<TFP_Scope *>(e);
        a2 = a2 ? a2 : dynamic_cast<TFP_Analyser *>(e);
        p2 = p2 ? p2 : dynamic_cast<TStiftplotter *>(e);
    }
    ASSERT_TRUE(s2 && a2 && p2);
    EXPECT_EQ(s2->Window().CB_TimeBase->currentIndex(), 2);
    EXPECT_EQ(s2->Window().FarbStil(), 2);
    EXPECT_EQ(a2->Window().Label(3)->text(), QStringLiteral("Takt"));
    EXPECT_EQ(a2->Window().ClockMode(), 1);
    EXPECT_EQ(p2->Settings().unitX, QStringLiteral("mA"));
    // A second save of the reopened project must match the first byte for byte: the round trip
    // neither drops nor adds anything.
    ASSERT_TRUE(f.Files().SaveProject(second));
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll().toHex(), b.readAll().toHex());
}

} // namespace
