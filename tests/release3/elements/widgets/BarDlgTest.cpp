// The LED bar's and the light bar's dialogs on real bars.
#include "DialogDriver30.h"
#include "release3/elements/widgets/bars/BarDlgs.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

using namespace driver30;

namespace {

class BarDlgTest : public ElementDialog30Test {
protected:
    // Both bars start with limits 30, 60 and 90 and with userEdit set, so every test opens its
    // dialog on the same zones.
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        ledBar.userEdit = lightBar.userEdit = true;
        ledBar.Zones.limit1 = lightBar.Zones.limit1 = 30;
        ledBar.Zones.limit2 = lightBar.Zones.limit2 = 60;
        ledBar.Zones.limit3 = lightBar.Zones.limit3 = 90;
    }
    TLEDBAR ledBar;
    TLeuchtbalken lightBar;
};

TEST_F(BarDlgTest, LimitsPushEachOtherAndTheStripFollows)
{
    pickedColour = 0x123456;
    ledBar.SetLEDAttack(230);
    // The callback is set up before EditElementProperties opens the dialog.
    WhenShown<TLedbarDialog>([&](TLedbarDialog &d) {
        // Limits 30, 60 and 90 give strip widths 48, 48, 48 and 16, and the 230 ms attack shows as
        // step 4, as the rule tests expect.
        EXPECT_EQ(d.Strip[0]->width(), 48);
        EXPECT_EQ(d.Strip[3]->width(), 16);
        EXPECT_EQ(d.Attack->value(), 4);
        // Moving the first limit to 80 pushes the second up to 80, so the second strip shrinks to
        // width 0 and its label reads "> 80%".
        d.ScrollBars[0]->setValue(80);
        EXPECT_EQ(d.Limits(), (BarRules30::Limits{80, 80, 90}));
        EXPECT_EQ(d.Proz[1]->text(), QStringLiteral("> 80%"));
        EXPECT_EQ(d.Strip[1]->width(), 0);
        d.ColourButtons[3]->click();
        d.PunktKnopf->click();
        // PeakKnopf is disabled after PunktKnopf and enabled again after BalkenKnopf, so it can
        // only be checked after that click.
        EXPECT_FALSE(d.PeakKnopf->isEnabled());
        d.BalkenKnopf->click();
        EXPECT_TRUE(d.PeakKnopf->isEnabled());
        d.PeakKnopf->setChecked(true);
        d.HR->click();
        d.QuerKnopf->click();
        d.Anzahl->setValue(5);
        d.Groesse->setValue(20);
        d.E_Von->setText(QStringLiteral("-5"));
        d.E_Bis->setText(QStringLiteral("5"));
        ClickOk(d);
    });
    // OK makes EditElementProperties return 1. Attack step 4 comes back as 200 ms, not the 230 set
    // before.
    EXPECT_EQ(EditElementProperties(ledBar), 1);
    EXPECT_EQ(ledBar.Zones.limit1, 80);
    EXPECT_EQ(ledBar.Zones.limit2, 80);
    EXPECT_EQ(ledBar.Zones.colour4, 0x123456u);
    EXPECT_EQ(ledBar.GetLEDAttack(), 200);
    EXPECT_TRUE(ledBar.GetLEDPeakHold());
    EXPECT_EQ(ledBar.LEDOrientation, 2);
    EXPECT_EQ(ledBar.LEDAnzahl(), 5);
    EXPECT_EQ(ledBar.LEDForm, 1);
    // Five horizontal LEDs of 20 x 10 in a row with their gaps, and a border.
    EXPECT_EQ(ledBar.size(), QSize(5 * (20 + ledBar.LEDAbstand) - ledBar.LEDAbstand + 2, 12));
    EXPECT_DOUBLE_EQ(ledBar.Von, -5);
    EXPECT_DOUBLE_EQ(ledBar.Bis, 5);
}

TEST_F(BarDlgTest, ATooNarrowRangeIsRejectedSilently)
{
    lightBar.Von = 0;
    lightBar.Bis = 10;
    // The range 5 to 5.00005 is too narrow, yet OK still returns 1: Von and Bis keep 0 and 10 with
    // no message, while the VU orientation is stored.
    WhenShown<TLeuchtbalkenDialog>([&](TLeuchtbalkenDialog &d) {
        // The light bar's dialog has no PeakKnopf at all.
        EXPECT_EQ(d.PeakKnopf, nullptr);
        d.E_Von->setText(QStringLiteral("5"));
        d.E_Bis->setText(QStringLiteral("5.00005"));
        d.VU->click();
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(lightBar), 1);
    EXPECT_DOUBLE_EQ(lightBar.Von, 0);
    EXPECT_DOUBLE_EQ(lightBar.Bis, 10);
    EXPECT_EQ(lightBar.LEDOrientation(), 1);
}

TEST_F(BarDlgTest, WithoutOkTheRecordsStayByteForByte)
{
    pickedColour = 0x00FF00;
    for (Leave how : kLeaveWays) {
        // For each way of leaving without OK, each bar's record is compared with the one taken
        // before the edits made in its dialog.
        const QByteArray before[] = {RecordOf(ledBar), RecordOf(lightBar)};
        WhenShown<TLedbarDialog>([&](TLedbarDialog &d) {
            d.ScrollBars[2]->setValue(10);
            d.ColourButtons[0]->click();
            d.Anzahl->setValue(40);
            d.HL->click();
            LeaveWithout(d, how);
        });
        EditElementProperties(ledBar);
        WhenShown<TLeuchtbalkenDialog>([&](TLeuchtbalkenDialog &d) {
            d.ScrollBars[1]->setValue(5);
            d.PunktKnopf->click();
            d.E_Bis->setText(QStringLiteral("1000"));
            LeaveWithout(d, how);
        });
        EditElementProperties(lightBar);
        EXPECT_EQ(RecordOf(ledBar), before[0]) << int(how);
        EXPECT_EQ(RecordOf(lightBar), before[1]) << int(how);
    }
}

TEST_F(BarDlgTest, Screenshots)
{
    ShootInEachLanguage<TLedbarDialog>(QStringLiteral("led-bar"), [&] { EditElementProperties(ledBar); });
    ShootInEachLanguage<TLeuchtbalkenDialog>(QStringLiteral("light-bar"), [&] { EditElementProperties(lightBar); });
}

} // namespace
