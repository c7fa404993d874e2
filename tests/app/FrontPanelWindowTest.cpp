// The front panel inside the program: F12, elements of components, and a
// stand-alone program that shows only its panel and restores the states.
#include "MainWindowSupport.h"
#include "core/files/IniFile.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "support/PanelTestSupport.h"
#include <QTest>

namespace {

class FrontPanelWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterPanelTestClasses();
    }
};

} // namespace

TEST_F(FrontPanelWindowTest, F12ShowsThePanelAndComponentsBringTheirElements)
{
    TForm1 &f = Open();
    ASSERT_NE(f.FrontPanel(), nullptr);
    EXPECT_FALSE(f.FrontPanel()->isVisible());
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_TRUE(f.FrontPanel()->isVisible());

    TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->FrontElement, nullptr);
    TDesign *page = f.FrontPanel()->MainDesign();
    EXPECT_EQ(page->Elements().size(), 1u);
    EXPECT_EQ(c->FrontElement->ElementName(), c->Designator());
    EXPECT_EQ(c->FrontElement->Design, page);

    f.RootSheet->SetObjectSelected(c, true);
    f.DeleteCommand();
    EXPECT_TRUE(page->Elements().empty());
}

TEST_F(FrontPanelWindowTest, AStandAloneProgramShowsOnlyItsPanelAndRestoresTheElementStates)
{
    const QString stateFile = ProgramFolder() + QStringLiteral("COMP_Default.set");
    {
        TForm1 &f = Open();
        TIOBauteil *c = f.PlaceComponent(QStringLiteral("TBTTestFront"), QPoint(1000, 1000));
        ASSERT_NE(c, nullptr);
        TFrontPanelWindowRecord r = f.FrontPanel()->Record();
        r.AutoSave = true;
        f.FrontPanel()->ApplyRecord(r);
        static_cast<TTestElement *>(c->FrontElement)->Value = 42;
        f.Files().StandAloneContainer = true;
        ASSERT_TRUE(f.Files().SaveProject(ProgramFolder() + QStringLiteral("comp.mod")));
        f.Files().StandAloneContainer = false;
        f.FrontPanel()->SetRunMode(true);
        f.FrontPanel()->SaveDefaultSettings(stateFile);
        f.FrontPanel()->SetRunMode(false);
        // One step a millisecond, so the program keeps the event loop.
        f.Simulation().FastSpeed = false;
        ASSERT_TRUE(f.Simulation().WriteSpeedSetting());
        f.NewProject();
        form.reset();
    }
    ASSERT_TRUE(IniFile(stateFile, false).SectionExists(QStringLiteral("MainModul.Frontplatte.TE1")));

    TForm1::StartUp startUp;
    startUp.programFolder = ProgramFolder();
    startUp.executablePath = ProgramFolder() + QStringLiteral("anlage");
    startUp.splashMilliseconds = 0;
    form = std::make_unique<TForm1>(startUp);
    ASSERT_TRUE(form->FormShow());
    QApplication::processEvents();
    EXPECT_TRUE(form->FrontPanel()->isVisible());
    EXPECT_FALSE(form->isVisible());
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += w->isVisible() && !w->inherits("QMenu") ? 1 : 0;
    EXPECT_EQ(shown, 1);
    TDesign *page = form->FrontPanel()->MainDesign();
    ASSERT_EQ(page->Elements().size(), 1u);
    EXPECT_EQ(static_cast<TTestElement *>(page->Elements().front())->Value, 42);
    EXPECT_TRUE(form->FrontPanel()->Running());
    form->Simulation().SB_StopClick();
}
