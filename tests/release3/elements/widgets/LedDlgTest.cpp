// The LED's and the plastic lamp's dialogs on real elements.
#include "DialogDriver30.h"
#include "frontpanel/widgets/lamps/IAgaloLED.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/leds/LEDDialog.h"
#include "release3/elements/widgets/leds/LampeDlg.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

using namespace driver30;

namespace {

// The LEDs get known sizes so the size expectations after OK have a fixed starting point.
class LedDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        led.userEdit = duo.userEdit = lamp.userEdit = true;
        led.resize(15, 15);
        duo.resize(20, 20);
    }
    TPLED led;
    TDuoLED duo;
    TPLampe lamp;
};

// On the 15 by 15 LED the track bar opens at 5. With the upright shape, 90 shows a 50 by 100
// preview labelled 50 pixels. Setting 30 before OK gives the LED 20 by 40.
TEST_F(LedDlgTest, OneColourLedShowsOneSwatchAndOkSetsColourShapeAndSize)
{
    pickedColour = 0x0080FF;
    WhenShown<TLEDDialog>([&](TLEDDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("LED"));
        EXPECT_EQ(d.C1_Label->text(), QStringLiteral("LED:"));
        // The one-colour LED hides the second swatch and the third label.
        EXPECT_FALSE(d.S_LED2Farbe->isVisible());
        EXPECT_FALSE(d.C3_Label->isVisible());
        EXPECT_EQ(d.HelpContext(), TLEDDialog::kHelpContext);
        EXPECT_EQ(d.TrackBar1->value(), 5);
        EXPECT_TRUE(d.RundKnopf->isChecked());
        // The swatch click supplies pickedColour, which after OK is the LED's Farbe1.
        QTest::mouseClick(d.S_LEDFarbe, Qt::LeftButton);
        d.HochKnopf->click();
        d.TrackBar1->setValue(90);
        EXPECT_EQ(d.Shape1->geometry(), QRect(41, 20, 50, 100));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("50 Pixel"));
        d.TrackBar1->setValue(30);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(led), 1);
    EXPECT_EQ(led.Farbe1, 0x0080FFu);
    EXPECT_EQ(led.Stil, 1);
    EXPECT_EQ(led.size(), QSize(20, 40));
}

// The duo LED has its own title, labels and help context, and it shows the extra swatches. With
// the crosswise shape, track bar 0 makes it 10 by 5.
TEST_F(LedDlgTest, TwoColourLedShowsThreeSwatches)
{
    pickedColour = 0x112233;
    WhenShown<TLEDDialog>([&](TLEDDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Duo-LED"));
        EXPECT_EQ(d.C1_Label->text(), QStringLiteral("LED1:"));
        EXPECT_TRUE(d.S_LED2Farbe->isVisible());
        EXPECT_TRUE(d.S_LED3Farbe->isVisible());
        EXPECT_EQ(d.HelpContext(), TLEDDialog::kDuoHelpContext);
        QTest::mouseClick(d.S_LED3Farbe, Qt::LeftButton);
        d.QuerKnopf->click();
        d.TrackBar1->setValue(0);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(duo), 1);
    EXPECT_EQ(duo.Farbe3, 0x112233u);
    EXPECT_EQ(duo.size(), QSize(10, 5));
}

// Colour entry 2 is green, shape entry 5 is the rhombus, 270 degrees is stored as angle -900, and
// the border is 4 deep with outer style 0. The typed "12,5" reads as 12.5.
TEST_F(LedDlgTest, LampOkHandsThePreviewsLookToTheLamp)
{
    lamp.SetNennSpannung(5);
    WhenShown<TLampeDlg>([&](TLampeDlg &d) {
        EXPECT_EQ(d.SpannungEdit->text(), QStringLiteral("5"));
        d.CB_Farbe->setCurrentIndex(2);
        d.CB_Form->setCurrentIndex(5); // "Raute"
        d.RB_270->click();
        d.SE_Rand->setValue(4);
        d.RB_Aussen->click();
        // The preview lamp takes the chosen colour and shape before OK: green, 95 by 60.
        EXPECT_EQ(d.Lampe->LedPlasticColor(), 0x00FF00u);
        EXPECT_EQ(d.Lampe->size(), QSize(95, 60));
        d.SpannungEdit->setText(QStringLiteral("12,5"));
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(lamp), 1);
    EXPECT_EQ(lamp.BaseColor, 0x00FF00u);
    const AgaloGeometry::Look &look = lamp.Lamp().Look();
    EXPECT_EQ(look.ledClass, 2);
    EXPECT_EQ(look.angle, -900);
    EXPECT_EQ(look.outerDepth, 4);
    EXPECT_EQ(look.outerStyle, 0);
    EXPECT_DOUBLE_EQ(double(lamp.NennSpannung()), 12.5);

    // Reopened, 270 degrees is checked again.
    bool checked = false;
    WhenShown<TLampeDlg>([&](TLampeDlg &d) {
        checked = d.RB_270->isChecked();
        LeaveWithout(d, Leave::CancelButton);
    });
    EditElementProperties(lamp);
    EXPECT_TRUE(checked);
}

// 0x123456 matches no entry, so the list opens with nothing selected (-1), and OK keeps the colour
// as it was.
TEST_F(LedDlgTest, ALampColourNoneOfTheEightStaysWithoutTouchingTheList)
{
    lamp.BaseColor = 0x123456;
    WhenShown<TLampeDlg>([&](TLampeDlg &d) {
        EXPECT_EQ(d.CB_Farbe->currentIndex(), -1);
        ClickOk(d);
    });
    EditElementProperties(lamp);
    EXPECT_EQ(lamp.BaseColor, 0x123456u);
}

// In each leave way both dialogs have every field changed. The property command returns 2, and
// both records must stay byte for byte.
TEST_F(LedDlgTest, WithoutOkTheRecordsStayByteForByte)
{
    pickedColour = 0x00FF00;
    for (Leave how : kLeaveWays) {
        const QByteArray ledBefore = RecordOf(duo);
        WhenShown<TLEDDialog>([&](TLEDDialog &d) {
            QTest::mouseClick(d.S_LEDFarbe, Qt::LeftButton);
            d.HochKnopf->click();
            d.TrackBar1->setValue(60);
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(duo), 2);
        EXPECT_EQ(RecordOf(duo), ledBefore) << int(how);

        const QByteArray lampBefore = RecordOf(lamp);
        WhenShown<TLampeDlg>([&](TLampeDlg &d) {
            d.CB_Farbe->setCurrentIndex(4);
            d.CB_Form->setCurrentIndex(1);
            d.RB_90->click();
            d.SE_Rand->setValue(6);
            d.RB_Innen->click();
            d.SpannungEdit->setText(QStringLiteral("24"));
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(lamp), 2);
        EXPECT_EQ(RecordOf(lamp), lampBefore) << int(how);
    }
}

// One capture per language for each of the three dialogs.
TEST_F(LedDlgTest, Screenshots)
{
    ShootInEachLanguage<TLEDDialog>(QStringLiteral("led"), [&] { EditElementProperties(led); });
    ShootInEachLanguage<TLEDDialog>(QStringLiteral("duo-led"), [&] { EditElementProperties(duo); });
    ShootInEachLanguage<TLampeDlg>(QStringLiteral("lamp"), [&] { EditElementProperties(lamp); });
}

} // namespace
