// The switch's look dialog offers its help topic through its help button,
// except in a stand-alone program.
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "props/HelpButton.h"
#include <gtest/gtest.h>

TEST(SwitchDialogHelp, TheHelpButtonOpensTheDialogsTopic)
{
    QList<int> asked;
    Publics::SetHelpViewer([&asked](const QString &, int32_t context) { asked << context; });
    {
        TSchalterDlg dialog;
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        ASSERT_TRUE(dialog.HelpBtn->isVisibleTo(&dialog));
        dialog.HelpBtn->click();
    }
    EXPECT_EQ(asked, QList<int>{17900});
    MainState::StandAloneMode = true;
    {
        TSchalterDlg dialog;
        EXPECT_FALSE(dialog.HelpBtn->isVisibleTo(&dialog));
    }
    MainState::StandAloneMode = false;
    Publics::SetHelpViewer({});
}
