// The front panel's own dialogs (frame and background, slide projector,
// switch look, week and day timers) show their help button at the start of
// their OK row, where every desktop shows it, and it asks for the dialog's
// topic; the timers' dialog asks for the topic of the timer that opens it.
#include "frontpanel/widgets/Dlg_Panel.h"
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"
#include "props/HelpButton.h"
#include "support/HelpButtonRow.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

TEST(FrontPanelDialogHelp, EachDialogShowsItsHelpButtonLeftOfOkAskingForItsTopic)
{
    const struct {
        const char *name;
        std::function<std::unique_ptr<QDialog>()> make;
        int number;
    } cases[] = {
        {"frame and background", [] { return std::make_unique<TPanelDlg>(); }, 5200},
        {"slide projector", [] { return std::make_unique<TProjektor_Dlg>(); }, 18085},
        {"switch look", [] { return std::make_unique<TSchalterDlg>(); }, 17900},
        {"week timer",
         [] {
             auto d = std::make_unique<TWochenUhr_Dlg>();
             d->SetHelpContext(18215);
             return d;
         },
         18215},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        testsupport::ExpectHelpButtonLeftOfOk(*dialog, c.number);
    }
}

TEST(FrontPanelDialogHelp, TheTimersDialogAsksForTheTopicOfItsTimer)
{
    int shownNumber = -1;
    const auto runner = TSwitchTimerElement::RunDialog;
    TSwitchTimerElement::RunDialog = [&](TWochenUhr_Dlg &d) {
        shownNumber = d.HelpBtn->isVisibleTo(&d) ? d.HelpBtn->Number() : 0;
        return int(QDialog::Rejected);
    };
    TWochenSchaltuhr weekly;
    weekly.EditProperties();
    EXPECT_EQ(shownNumber, 18215);
    TTagesSchaltuhr daily;
    daily.EditProperties();
    EXPECT_EQ(shownNumber, 18210);
    TSwitchTimerElement::RunDialog = runner;
    // Without a timer's topic the dialog shows no help button.
    TWochenUhr_Dlg bare;
    EXPECT_FALSE(bare.HelpBtn->isVisibleTo(&bare));
}
