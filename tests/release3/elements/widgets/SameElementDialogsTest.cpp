// Elements whose dialog of their own is the same in both programs: the
// property command opens it in each, and OK takes what it shows.
#include "DialogDriver30.h"
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"
#include "support/QStringPrinter.h"

using namespace driver30;

namespace {

// The release-3.0 element dialogs installed beside release 4.0's, as a
// process that runs both programs has them.
class SameElementDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallElementDialogs30(); }
    void TearDown() override { UninstallElementDialogs30(); }
    Release::Scoped restore{Release::Current()};
    testsupport::ScopedDialogWatches watches;
};

TEST_F(SameElementDialogsTest, TheWeekTimerAndTheProjectorOpenTheirDialogInBothPrograms)
{
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.executableName.toStdString());
        const Release::Scoped edition(info);
        TWochenSchaltuhr timer;
        TProjektor projector;
        int weekDialogs = 0, projectorDialogs = 0;
        TSwitchTimerElement::RunDialog = [&](TWochenUhr_Dlg &d) {
            ++weekDialogs;
            d.HintEdit->setText(QStringLiteral("Woche"));
            return int(QDialog::Accepted);
        };
        TProjektor::RunDialog = [&](TProjektor_Dlg &d) {
            ++projectorDialogs;
            d.HintEdit->setText(QStringLiteral("Dias"));
            return int(QDialog::Accepted);
        };
        EXPECT_EQ(EditElementProperties(timer), 1);
        EXPECT_EQ(EditElementProperties(projector), 1);
        EXPECT_EQ(weekDialogs, 1);
        EXPECT_EQ(projectorDialogs, 1);
        EXPECT_EQ(timer.Hint, QStringLiteral("Woche"));
        EXPECT_EQ(projector.Hint, QStringLiteral("Dias"));
    }
    TSwitchTimerElement::RunDialog = [](TWochenUhr_Dlg &d) { return d.exec(); };
    TProjektor::RunDialog = [](TProjektor_Dlg &d) { return d.exec(); };
}

} // namespace
