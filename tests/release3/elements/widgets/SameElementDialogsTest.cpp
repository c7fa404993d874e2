// Elements whose dialog of their own is the same in both programs: the
// property command opens it in each, and OK takes what it shows.
#include "DialogDriver30.h"
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"
#include "core/model/PropertyDialog.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "props/Default_Dlg.h"
#include "props/PropRows.h"
#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <QTemporaryDir>

using namespace driver30;

namespace {

// The release-3.0 element dialogs installed beside release 4.0's, as a
// process that runs both programs has them.
class SameElementDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallElementDialogs30(); }
    void TearDown() override
    {
        UninstallElementDialogs30();
        PropertyDialog::InstallFactory({});
    }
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

// The picture and the media player have no form of their own: each program
// opens the rows their elements build (release 4.0 installs its rows dialog
// at start, release 3.0 hands one to the edit without installing it for
// every other edit, not even while the dialog is open), and OK takes the
// file typed into the first row.
TEST_F(SameElementDialogsTest, ThePictureAndTheMediaPlayerTakeAFileInBothPrograms)
{
    ASSERT_FALSE(PropertyDialog::HasFactory());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("logo.bmp"));
    QImage(8, 6, QImage::Format_RGB32).save(picture, "BMP");
    const QString medium = folder.filePath(QStringLiteral("sound.wav"));
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(info.executableName.toStdString());
        const Release::Scoped edition(info);
        const bool rowsAtStart = info.Has(Feature::GenericPropertyDialog);
        if (rowsAtStart)
            InstallWidgetPropertyDialog();
        TLogo logo;
        TMediPlayer player;
        // Release 3.0 has no hotkeys, so no hotkey rows either.
        int hotkeyRows = -1;
        int installedWhileOpen = 0;
        const auto typeIntoTheFirstRow = [&hotkeyRows, &installedWhileOpen](const QString &file) {
            WhenShown([file, &hotkeyRows, &installedWhileOpen](QDialog &d) {
                installedWhileOpen += PropertyDialog::HasFactory();
                const QList<QLineEdit *> edits = d.findChildren<QLineEdit *>();
                ASSERT_FALSE(edits.isEmpty());
                hotkeyRows = int(d.findChildren<THotkeyPropEditor *>().size());
                edits.first()->setText(file);
                ClickOk(d);
            });
        };
        typeIntoTheFirstRow(picture);
        EXPECT_EQ(EditElementProperties(logo), 1);
        EXPECT_EQ(logo.FileName, picture);
        typeIntoTheFirstRow(medium);
        EXPECT_EQ(EditElementProperties(player), 1);
        EXPECT_EQ(player.FileName, medium);
        EXPECT_EQ(hotkeyRows, rowsAtStart ? 10 : 0);
        EXPECT_EQ(installedWhileOpen, rowsAtStart ? 2 : 0);
        EXPECT_EQ(PropertyDialog::HasFactory(), rowsAtStart);
        PropertyDialog::InstallFactory({});
    }
}

} // namespace
