/*
 * Tests the I2C master's program dialog. It lists a command program, edits it with its command
 * buttons and hands it back through Program(). SetProgram fills the list, the clock box and the
 * loop spin, and the buttons insert, move and delete entries at the selected row. A fixture
 * installs the dialog as the master's program editor, and WhenShown drives the modal dialog from a
 * queued timer, since EditProperties blocks until the dialog closes.
 */
#include "components/logic/widgets/I2C_Dlg.h"
#include "props/HelpButton.h"
#include "components/logic/BT_I2C_Master.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using P = TI2CProgram;

// Collects the list's texts in order, as the user sees them.
QStringList ListTexts(const TI2C_Dlg &d)
{
    QStringList texts;
    for (int i = 0; i < d.lbProgramm->count(); ++i)
        texts << d.lbProgramm->item(i)->text();
    return texts;
}

// Runs `drive` on the dialog once it is shown modally.
void WhenShown(const std::function<void(TI2C_Dlg &)> &drive)
{
    // A zero timer fires only once an event loop runs, which here is the modal dialog's own loop,
    // so it has to be queued before EditProperties. A failed ASSERT leaves only the lambda.
    QTimer::singleShot(0, [drive] {
        auto *dialog = qobject_cast<TI2C_Dlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
    });
}

TEST(I2CDlg, ShowsTheProgramAndSelectsTheFirstEntry)
{
    TI2C_Dlg d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("I2C MASTER"));
    EXPECT_EQ(d.gbProgramm->title(), QStringLiteral("I2C COMMAND SEQUENCE"));
    EXPECT_EQ(d.lbProgramm->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(d.Button(P::SendReadAddress)->text(), QStringLiteral("SEND READ ADRESS"));
    EXPECT_EQ(d.Button(P::kDeleteTag)->text(), QStringLiteral("DELETE"));
    // The up button carries its tag as a dynamic property.
    EXPECT_EQ(d.Button(P::kUpTag)->property("tag").toInt(), P::kUpTag);
    EXPECT_EQ(d.LoopSpin->minimum(), 1);
    EXPECT_EQ(d.LoopSpin->maximum(), 100000);

    TI2CProgram program;
    program.Commands = {P::Start, P::LoopStart, P::SendDataByte, P::LoopEnd, P::Stop};
    program.InternalClock = false;
    program.Loops = 12;
    d.SetProgram(program);
    // Commands between the loop marks are indented by two spaces, and the marks are framed by
    // dashes.
    EXPECT_EQ(ListTexts(d), QStringList({"START", "----- LOOP START -----", "  SEND DATA BYTE",
                                         "-----  LOOP END  -----", "STOP"}));
    EXPECT_EQ(d.lbProgramm->currentRow(), 0);
    EXPECT_FALSE(d.cb_CLK->isChecked());
    EXPECT_EQ(d.LoopSpin->value(), 12);

    // An empty program empties the list and leaves no row selected.
    d.SetProgram(TI2CProgram());
    EXPECT_EQ(d.lbProgramm->count(), 0);
    EXPECT_EQ(d.lbProgramm->currentRow(), -1);
}

// Clicks on the real buttons: the list follows the program.
TEST(I2CDlg, ButtonsEditTheList)
{
    TI2C_Dlg d;
    d.SetProgram(TI2CProgram());
    d.Button(P::Start)->click();
    d.Button(P::Stop)->click();
    EXPECT_EQ(ListTexts(d), QStringList({"START", "STOP"}));
    // With STOP selected, each new command goes in before it and the selection stays on STOP,
    // which ends up at row 3.
    d.lbProgramm->setCurrentRow(1);
    d.Button(P::SendWriteAddress)->click();
    d.Button(P::WaitAcknowledge)->click();
    EXPECT_EQ(ListTexts(d), QStringList({"START", "  SEND WRITE ADDRESS", "  WAIT ACKNOWLEDGE", "STOP"}));
    EXPECT_EQ(d.lbProgramm->currentRow(), 3);
    // Up moves the selected entry, and the selection follows it.
    d.Button(P::kUpTag)->click();
    EXPECT_EQ(d.lbProgramm->currentRow(), 2);
    EXPECT_EQ(d.lbProgramm->item(2)->text(), QStringLiteral("STOP"));
    // After the last entry is deleted, the selection stays on row 2, which is now the last row.
    d.Button(P::kDeleteTag)->click();
    EXPECT_EQ(ListTexts(d), QStringList({"START", "  SEND WRITE ADDRESS", "  WAIT ACKNOWLEDGE"}));
    EXPECT_EQ(d.lbProgramm->currentRow(), 2);
    // A loop mark occurs once: a second click moves it.
    d.lbProgramm->setCurrentRow(1);
    d.Button(P::LoopStart)->click();
    d.lbProgramm->setCurrentRow(0);
    // The second click moves the mark from row 1 to the new row 0 instead of adding another one.
    d.Button(P::LoopStart)->click();
    EXPECT_EQ(ListTexts(d), QStringList({"----- LOOP START -----", "START", "  SEND WRITE ADDRESS",
                                         "  WAIT ACKNOWLEDGE"}));
    EXPECT_EQ(d.lbProgramm->currentRow(), 0);
    d.Button(P::kDownTag)->click();
    EXPECT_EQ(d.lbProgramm->currentRow(), 1);
    // Program() returns the commands in list order, including the loop marks.
    EXPECT_EQ(d.Program().Commands, std::vector<int32_t>({P::Start, P::LoopStart, P::SendWriteAddress,
                                                          P::WaitAcknowledge}));
}

TEST(I2CDlg, CancelButtonFollowsTheLanguage)
{
    const char *texts[3] = {"&Abbrechen", "&Cancel", "&Annuler"};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        TI2C_Dlg d;
        EXPECT_EQ(d.CancelBtn->text(), QString::fromLatin1(texts[language]));
    }
    Sprachen::SetLanguageIndex(0);
    // Its help button beside OK, none in a stand-alone program; never one
    // in the title bar.
    {
        // Stand-alone mode holds only inside this block.
        MainState::ScopedFlag standAlone(MainState::StandAloneMode, true);
        TI2C_Dlg d;
        EXPECT_FALSE(d.HelpBtn->isVisibleTo(&d));
    }
    TI2C_Dlg d;
    EXPECT_TRUE(d.HelpBtn->isVisibleTo(&d));
    EXPECT_EQ(d.HelpBtn->Number(), TI2CProgram::kHelpId);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
}

// The master opens the window through its hook: OK takes the edits back,
// cancel leaves the program as it was.
class I2CDlgHook : public ::testing::Test {
protected:
    // The factory is installed for each test and cleared afterwards, so other tests get no I2C
    // dialog.
    void SetUp() override { InstallI2CDialog(); }
    void TearDown() override { I2CProgramDialog::InstallFactory({}); }
};

TEST_F(I2CDlgHook, MasterTakesTheProgramOnOkOnly)
{
    auto master = MakeBauteil<TBT_I2C_Master>();
    auto edit = [](TI2C_Dlg &d) {
        d.Button(P::Start)->click();
        d.Button(P::Stop)->click();
        d.cb_CLK->setChecked(false);
        d.LoopSpin->setValue(5);
    };
    WhenShown([edit](TI2C_Dlg &d) {
        edit(d);
        d.CancelBtn->click();
    });
    EXPECT_EQ(master->EditProperties(), I2CProgramDialog::mrCancel);
    // After Cancel the master keeps its default: an empty program with the internal clock.
    EXPECT_TRUE(master->Program().Commands.empty());
    EXPECT_TRUE(master->Program().InternalClock);

    WhenShown([edit](TI2C_Dlg &d) {
        // The dialog opens with the defaults again, internal clock on and one loop, which shows
        // the cancelled edits were not kept.
        EXPECT_TRUE(d.cb_CLK->isChecked());
        EXPECT_EQ(d.LoopSpin->value(), 1);
        edit(d);
        d.OKBtn->click();
    });
    EXPECT_EQ(master->EditProperties(), I2CProgramDialog::mrOK);
    EXPECT_EQ(master->Program().Commands, std::vector<int32_t>({P::Start, P::Stop}));
    EXPECT_FALSE(master->Program().InternalClock);
    EXPECT_EQ(master->Program().Loops, 5);

    WhenShown([](TI2C_Dlg &d) {
        // Reopening shows the stored program with the first row selected.
        EXPECT_EQ(ListTexts(d), QStringList({"START", "STOP"}));
        EXPECT_EQ(d.lbProgramm->currentRow(), 0);
        d.OKBtn->click();
    });
    master->EditProperties();
}

} // namespace
