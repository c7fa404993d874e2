// The front panel's own dialogs (frame and background, slide projector,
// switch look, week and day timers) show their help button at the start of
// their OK row, where every desktop shows it, and it asks for the dialog's
// topic; the timers' dialog asks for the topic of the timer that opens it.
#include "core/program/Publics.h"
#include "frontpanel/widgets/Dlg_Panel.h"
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"
#include "props/HelpButton.h"
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The dialog's OK button.
QPushButton *FrontPanelOk(const QDialog &dialog)
{
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
            return b;
    return nullptr;
}

// Where the help button stands against OK, and what a click on it asks.
void ExpectHelpLeftOfOk(QDialog &dialog, int number)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    THelpButton *help = THelpButton::Of(dialog);
    QPushButton *ok = FrontPanelOk(dialog);
    ASSERT_TRUE(help && ok);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    const QRect helpAt(help->mapTo(&dialog, QPoint(0, 0)), help->size());
    const QRect okAt(ok->mapTo(&dialog, QPoint(0, 0)), ok->size());
    EXPECT_EQ(helpAt.center().y(), okAt.center().y());
    EXPECT_LT(helpAt.right(), okAt.left());
    EXPECT_TRUE(dialog.rect().contains(helpAt));
    int asked = 0;
    Publics::SetHelpViewer([&asked](const QString &, int32_t context) { asked = context; });
    QTest::mouseClick(help, Qt::LeftButton);
    Publics::SetHelpViewer({});
    EXPECT_EQ(asked, number);
}

} // namespace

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
        ExpectHelpLeftOfOk(*dialog, c.number);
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
