// The rotary knob's dialog on a real knob.
#include "DialogDriver30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/knobs/PotiDlg.h"
#include "support/ScriptedPropertyDialog.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace driver30;

namespace {

// Every test gets a 60x60 knob in edit mode (userEdit is true).
class PotiDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        knob.userEdit = true;
        knob.resize(60, 60);
    }
    TPoti knob;
};

TEST_F(PotiDlgTest, OkWritesEveryFieldBackAndTheKnobGoesToItsStart)
{
    // This colour is what the click on CShape picks, and it becomes DotColor.
    pickedColour = 0x0000FF;
    WhenShown<TPotiDlg>([&](TPotiDlg &d) {
        d.LWert->setText(QStringLiteral("-10"));
        d.RWert->setText(QStringLiteral("10"));
        d.RWert->setText(QStringLiteral("10,5")); // no comma while typing: 10 stays
        d.Schritte->setValue(400);
        // The log radio button sets the range characteristic to 1.
        d.rLog->click();
        // The start value accepts a comma as the decimal mark, so "2,5" gives 2.5.
        d.Default->setText(QStringLiteral("2,5"));
        d.SkaleCombo->setCurrentIndex(0);
        d.STeile->setValue(8);
        // The combo index is stored as the knob's Picture.
        d.KnopfCombo->setCurrentIndex(3);
        QTest::mouseClick(d.CShape, Qt::LeftButton);
        d.CB_Raste->setChecked(true);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(knob), 1);
    EXPECT_DOUBLE_EQ(knob.Range().Minimum, -10);
    EXPECT_DOUBLE_EQ(knob.Range().Maximum, 10);
    EXPECT_EQ(knob.Range().Steps, 400);
    EXPECT_EQ(knob.Range().Characteristic, 1);
    EXPECT_DOUBLE_EQ(knob.StartValue, 2.5);
    EXPECT_EQ(knob.ScaleCharacteristic, 0);
    EXPECT_EQ(knob.Divisions, 8);
    EXPECT_EQ(knob.Picture, 3);
    EXPECT_EQ(knob.DotColor, 0x0000FFu);
    EXPECT_TRUE(knob.Detent);
    // After OK the knob stands at its new start value. The check allows 0.2 of tolerance rather
    // than demanding an exact match.
    EXPECT_NEAR(double(knob.GetWert()), 2.5, 0.2);
}

TEST_F(PotiDlgTest, InDigitalModeTheRangeCannotChange)
{
    // In digital mode the range controls are disabled and the dialog uses its own help context. OK
    // then leaves minimum, maximum and steps unchanged.
    knob.SetBisteDigital(true);
    const TKnobRange before = knob.Range();
    WhenShown<TPotiDlg>([&](TPotiDlg &d) {
        EXPECT_FALSE(d.GB_Bereich->isEnabled());
        EXPECT_FALSE(d.LWert->isEnabled());
        EXPECT_FALSE(d.Label3->isEnabled());
        EXPECT_EQ(d.HelpContext(), TPotiDlg::kDigitalHelpContext);
        ClickOk(d);
    });
    EditElementProperties(knob);
    EXPECT_DOUBLE_EQ(knob.Range().Minimum, before.Minimum);
    EXPECT_DOUBLE_EQ(knob.Range().Maximum, before.Maximum);
    EXPECT_EQ(knob.Range().Steps, before.Steps);
}

TEST_F(PotiDlgTest, WithoutOkTheRecordStaysByteForByte)
{
    pickedColour = 0x00FF00;
    // For each way of leaving without OK, the streamed record must be identical before and after.
    // The result is 2 each time.
    for (Leave how : kLeaveWays) {
        const QByteArray before = RecordOf(knob);
        WhenShown<TPotiDlg>([&](TPotiDlg &d) {
            d.LWert->setText(QStringLiteral("5"));
            d.llog->click();
            d.KnopfCombo->setCurrentIndex(9);
            QTest::mouseClick(d.SkalenFarbe, Qt::LeftButton);
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(knob), 2);
        EXPECT_EQ(RecordOf(knob), before) << int(how);
    }
}

// After its dialog, whatever the result, a knob in edit mode stands at its
// start value again; in run mode it stays where it was turned. Both
// programs: release 4.0 through its property rows (left with Cancel or OK
// as they were shown), release 3.0 through its own dialog.
TEST_F(PotiDlgTest, AfterItsDialogAKnobInEditModeIsAtItsStart)
{
    // Every combination of program, mode and result. An edit-mode knob returns to its start value
    // 20, and a run-mode knob stays at 70, whether the dialog ended with OK or Cancel.
    const struct {
        bool release30;
        bool editMode;
        bool ok;
        double expected;
    } rows[] = {
        {true, true, false, 20},  {true, true, true, 20},  {true, false, false, 70}, {true, false, true, 70},
        {false, true, false, 20}, {false, true, true, 20}, {false, false, false, 70}, {false, false, true, 70},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << (r.release30 ? "release 3.0" : "release 4.0") << (r.editMode ? ", edit" : ", run")
                                        << (r.ok ? ", OK" : ", Cancel"));
        // Selects the program release for this row only.
        const Release::Scoped program(r.release30 ? Release::Release30() : Release::Release40());
        TPoti turned;
        turned.resize(60, 60);
        turned.StartValue = 20;
        // The knob is turned away from its start first. The ASSERT checks that it really reached
        // 70 before the dialog is opened.
        turned.SetWert(70);
        turned.userEdit = r.editMode;
        ASSERT_NEAR(double(turned.GetWert()), 70, 0.5);
        // Under release 3.0 the scripted property rows must not be shown, and under 4.0 they must
        // be shown once. ShowCount tells which dialog ran.
        ScopedScriptedPropertyDialog rows40;
        if (r.release30) {
            WhenShown<TPotiDlg>([&](TPotiDlg &d) {
                if (r.ok)
                    ClickOk(d);
                else
                    LeaveWithout(d, Leave::CancelButton);
            });
        } else {
            rows40.OnShow = [&](ScriptedPropertyDialog &d) { d.Choose(r.ok ? PropertyDialog::mrOK : PropertyDialog::mrCancel); };
        }
        EXPECT_EQ(EditElementProperties(turned), r.ok ? 1 : 2);
        EXPECT_EQ(rows40.ShowCount, r.release30 ? 0 : 1);
        EXPECT_NEAR(double(turned.GetWert()), r.expected, 0.5);
    }
}

TEST_F(PotiDlgTest, Screenshots)
{
    ShootInEachLanguage<TPotiDlg>(QStringLiteral("knob"), [&] { EditElementProperties(knob); });
}

} // namespace
