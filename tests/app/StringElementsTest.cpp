// The text input and the text display in the program: placed on the sheet
// each gets its element on the panel; a text typed and confirmed with RETURN
// reaches the output, and the display shows "$String" between runs.
#include "MainWindowSupport.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/inputs/FP_Inputs.h"
#include <QLineEdit>
#include <QTest>

namespace {

class StringElementsTest : public MainWindowTest {
protected:
    static void Step(TForm1 &f) { f.Simulation().SimTimerTimer(); }
};

} // namespace

TEST_F(StringElementsTest, TypedTextReachesTheOutputAndTheDisplayRestsOnItsIdleText)
{
    TForm1 &f = Open();
    TIOBauteil *edit = f.PlaceComponent(QStringLiteral("TBTStrEdit"), QPoint(1000, 1000));
    TIOBauteil *display = f.PlaceComponent(QStringLiteral("TBTStrDisplay"), QPoint(1800, 1000));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(display, nullptr);
    auto *field = qobject_cast<TFP_Str_Edit *>(edit->FrontElement);
    auto *screen = qobject_cast<TTDisplay *>(display->FrontElement);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(screen, nullptr);
    f.FrontPanel()->show();

    f.Simulation().FastSpeed = false;
    f.Simulation().StartSimulation();
    ASSERT_TRUE(f.Simulation().SimulationRunning());
    Step(f);
    EXPECT_EQ(screen->GetNDUserText(), QString()) << "an open input shows the empty text";

    field->Edit()->setFocus();
    field->Edit()->clear();
    QTest::keyClicks(field->Edit(), QStringLiteral("Hallo"));
    EXPECT_NE(edit->Output(0).Text, QStringLiteral("Hallo")) << "not before it is confirmed";
    QTest::keyClick(field->Edit(), Qt::Key_Return);
    EXPECT_EQ(edit->Output(0).Text, QStringLiteral("Hallo"));

    f.Simulation().SB_StopClick();
    EXPECT_EQ(screen->GetNDUserText(), QStringLiteral("$String"));
}
