// The pointer meter's dialog on a real meter.
#include "DialogDriver30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/meters/MeterDlg.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using namespace driver30;

namespace {

// The meter is 160 by 96, a wide meter, so the type tests below can check how its size changes.
class MeterDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        meter.userEdit = true;
        meter.resize(160, 96);
    }
    TMeter meter;
};

// The range is set to 0..10 so the left field is known to open as "0". "1e3" reads as 1000. The
// yellow preset sets the scale, mirror and dial colours, then the needle swatch takes
// pickedColour. The picks count is 1 because only that swatch was clicked.
TEST_F(MeterDlgTest, OkWritesEveryFieldBack)
{
    meter.SetMLinks(0);
    meter.SetMRechts(10);
    pickedColour = 0x123456;
    QString shownLeft;
    WhenShown<TMeterDlg>([&](TMeterDlg &d) {
        shownLeft = d.LWert->text();
        d.LWert->setText(QStringLiteral("-2.5"));
        d.RWert->setText(QStringLiteral("1e3"));
        d.Einheit->setText(QStringLiteral("V"));
        d.Titel->setText(QStringLiteral("Spannung"));
        d.Delay->setValue(3);
        d.MeterCombo->setCurrentIndex(2);
        d.Rubrik->setCurrentIndex(1);
        d.SkaleCombo->setCurrentIndex(1);
        d.STeile->setValue(40);
        d.GrossStrich->setValue(4);
        d.GrossStart->setValue(2);
        d.HintEdit->setText(QStringLiteral("U"));
        d.GelbKnopf->click();
        QTest::mouseClick(d.CL_Zeiger, Qt::LeftButton);
        d.TypeButtons[4]->click();
        // The run-time box starts unchecked here; one click makes RunTimeEditable true after OK.
        d.cb_Editierbar->click();
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(meter), 1);
    EXPECT_EQ(shownLeft, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(meter.MLinks(), -2.5);
    EXPECT_DOUBLE_EQ(meter.MRechts(), 1000);
    EXPECT_EQ(meter.MEinheit(), QStringLiteral("V"));
    EXPECT_EQ(meter.Caption(), QStringLiteral("Spannung"));
    const tmesswerk &m = meter.Movement();
    EXPECT_EQ(m.Inertia, 3);
    EXPECT_EQ(meter.PointerCharacteristic, 2);
    EXPECT_EQ(m.ScaleCharacteristic, 1);
    EXPECT_EQ(m.Divisions, 40);
    EXPECT_EQ(m.MajorStep, 4);
    EXPECT_EQ(m.FirstMajor, 2);
    EXPECT_EQ(meter.Hint, QStringLiteral("U"));
    // Yellow dial, then the needle picked.
    EXPECT_EQ(m.ScaleColor, 0x808000u);
    EXPECT_EQ(m.MirrorColor, Colors::clBtnFace);
    EXPECT_EQ(m.PointerColor, 0x123456u);
    EXPECT_EQ(m.DialColor, 0xACFFFFu);
    EXPECT_EQ(picks, 1);
    // An axis meter is square: the wide meter keeps its height.
    EXPECT_EQ(m.MeterType, 4);
    EXPECT_EQ(meter.size(), QSize(96, 96));
    EXPECT_TRUE(meter.RunTimeEditable);
}

// The round type keeps the height of 96 and takes its own ratio, giving a width of 175.
TEST_F(MeterDlgTest, TheRoundMeterTakesItsRatioAndACommaIsNoNumber)
{
    meter.Movement().MeterType = 1;
    meter.SetMLinks(5);
    WhenShown<TMeterDlg>([&](TMeterDlg &d) {
        // The meter's number fields convert as typed and take no comma: the
        // last number stands.
        d.LWert->setText(QStringLiteral("7"));
        d.LWert->setText(QStringLiteral("7,5"));
        d.TypeButtons[0]->click();
        ClickOk(d);
    });
    EditElementProperties(meter);
    EXPECT_DOUBLE_EQ(meter.MLinks(), 7);
    EXPECT_EQ(meter.size(), QSize(175, 96));
}

// The black preset sets the preset's colours, a black preview and white label text. The white
// preset then turns the preview white. After pressing type buttons 6 and 2, only button 2 stays
// checked.
TEST_F(MeterDlgTest, ThePresetsAndTheTypeButtons)
{
    WhenShown<TMeterDlg>([&](TMeterDlg &d) {
        d.Schwarzknopf->click();
        EXPECT_EQ(d.ShownColours(), MeterRules30::PresetColours(MeterRules30::Preset::Black));
        EXPECT_EQ(d.Shape1->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(d.Label10->palette().color(QPalette::WindowText), QColor(Qt::white));
        d.WeissKnopf->click();
        EXPECT_EQ(d.Shape1->palette().color(QPalette::Window), QColor(Qt::white));
        d.TypeButtons[6]->click();
        d.TypeButtons[2]->click();
        int pressed = 0;
        for (QToolButton *b : d.TypeButtons)
            pressed += b->isChecked() ? 1 : 0;
        EXPECT_EQ(pressed, 1);
        EXPECT_TRUE(d.TypeButtons[2]->isChecked());
        LeaveWithout(d, Leave::CancelButton);
    });
    EditElementProperties(meter);
}

// Type button 5 would resize the meter. Left without OK, both the record and the size must stay as
// before in every leave way.
TEST_F(MeterDlgTest, WithoutOkTheRecordStaysByteForByte)
{
    pickedColour = 0x00FF00;
    for (Leave how : kLeaveWays) {
        const QByteArray before = RecordOf(meter);
        const QSize size = meter.size();
        WhenShown<TMeterDlg>([&](TMeterDlg &d) {
            d.LWert->setText(QStringLiteral("99"));
            d.Titel->setText(QStringLiteral("x"));
            d.Delay->setValue(9);
            d.GelbKnopf->click();
            QTest::mouseClick(d.CL_Hintergrund, Qt::LeftButton);
            d.TypeButtons[5]->click();
            d.HintEdit->setText(QStringLiteral("x"));
            d.cb_Editierbar->click();
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(meter), 2) << int(how);
        EXPECT_EQ(RecordOf(meter), before) << int(how);
        EXPECT_EQ(meter.size(), size);
    }
}

// In run mode the run-time box is hidden, the type buttons are disabled, and the dialog uses help
// context 18055.
TEST_F(MeterDlgTest, InRunModeTheTypeIsLockedAndTheCheckBoxHidden)
{
    meter.userEdit = false;
    WhenShown<TMeterDlg>([&](TMeterDlg &d) {
        EXPECT_FALSE(d.cb_Editierbar->isVisible());
        for (QToolButton *b : d.TypeButtons)
            EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(d.HelpContext(), 18055);
        LeaveWithout(d, Leave::Escape);
    });
    EditElementProperties(meter);
}

// One capture per language of the meter dialog.
TEST_F(MeterDlgTest, Screenshots)
{
    ShootInEachLanguage<TMeterDlg>(QStringLiteral("meter"), [&] { EditElementProperties(meter); });
}

} // namespace
