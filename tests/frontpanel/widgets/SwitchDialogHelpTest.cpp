// The switch's look dialog offers its help topic in the title bar, except
// in a stand-alone program.
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

TEST(SwitchDialogHelp, TheTitleBarsHelpButtonOpensTheDialogsTopic)
{
    QList<int> asked;
    Publics::SetHelpViewer([&asked](const QString &, int32_t context) { asked << context; });
    {
        TSchalterDlg dialog;
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QEvent whatsThis(QEvent::EnterWhatsThisMode);
        QApplication::sendEvent(&dialog, &whatsThis);
    }
    EXPECT_EQ(asked, QList<int>{17900});
    MainState::StandAloneMode = true;
    {
        TSchalterDlg dialog;
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    }
    MainState::StandAloneMode = false;
    Publics::SetHelpViewer({});
}
