// The configure-application command shows the configuration tree modally.
#include "MainWindowSupport.h"
#include "core/widgets/Dlg_Tree.h"
#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Triggers the toolbar's configuration action with one AND gate placed. A zero-delay timer fires
// inside the dialog's event loop, records whether the dialog is modal and counts its top-level
// tree entries, then clicks Close so trigger() returns. The count must be one if the gate has
// properties, else zero.
TEST_F(MainWindowTest, ConfigurationCommandShowsTheTreeModally)
{
    TForm1 &f = Open();
    TIOBauteil *gate = f.PlaceComponent(QStringLiteral("TBTAnd"));
    ASSERT_TRUE(gate);
    ASSERT_TRUE(f.Act.ConfigApplication->isEnabled());
    ASSERT_TRUE(f.Act.tb_Config->isEnabled());
    int entries = -1;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(f.Objektliste && f.Objektliste->isVisible());
        modal = f.Objektliste->isModal();
        entries = f.Objektliste->VTree->topLevelItemCount();
        f.Objektliste->B_Close->click();
    });
    f.Act.tb_Config->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(entries, gate->HasProperties ? 1 : 0);
}

} // namespace
