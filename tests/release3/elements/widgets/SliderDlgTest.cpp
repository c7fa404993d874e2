// The slider's dialog on a real slider: the range check when closing, the
// range kept in the slider's 16 bits, and where the slider stands after OK.
#include "DialogDriver30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/sliders/SliderDlg.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace driver30;

namespace {

// Each test starts from the same slider, after the base fixture's own SetUp: editable by the user,
// upright at 32 by 160, range 0 to 100 and value 80.
class SliderDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        slider.userEdit = true;
        // Taller than wide; choosing horizontal in the dialog swaps this to 160 by 32, as
        // OkWritesEveryFieldBack checks.
        slider.resize(32, 160);
        slider.SetRange(0, 100);
        // 80 lies inside the range, so narrowing the maximum to 50 in
        // ARangeNarrowedBelowTheValueClampsIt must pull the value down.
        slider.SetWert(80);
    }
    // Clicks OK and answers the range-error box once, returning its text.
    static QString OkAndAnswerTheRangeError(TSliderDlg &d)
    {
        // The handler holds its own copy of this pointer, so both share one string that the
        // handler fills and this function returns; it stays empty if no message box is shown.
        auto text = std::make_shared<QString>();
        WhenShown([text](QDialog &box) {
            // Any other dialog shown meanwhile is passed over; only a message box is read and
            // answered with OK.
            if (auto *m = qobject_cast<QMessageBox *>(&box)) {
                *text = m->text();
                EXPECT_EQ(m->windowTitle(), QStringLiteral("Zentrova"));
                EXPECT_EQ(m->icon(), QMessageBox::Information);
                m->button(QMessageBox::Ok)->click();
            }
        });
        // Button1's click runs the range check; the callers expect the error's text to be filled
        // once this click returns.
        d.Button1->click();
        return *text;
    }
    TSlider slider;
};

TEST_F(SliderDlgTest, OkWritesEveryFieldBack)
{
    pickedColour = 0x00AA00;
    WhenShown<TSliderDlg>([&](TSliderDlg &d) {
        EXPECT_EQ(d.Max->value(), 100);
        d.SliderCombo->setCurrentIndex(1);
        d.Max->setValue(500);
        d.Min->setValue(-500);
        d.GanzWert->setChecked(false);
        d.RB_Waagerecht->click();
        d.CB_Raste->click();
        d.SkaleCombo->setCurrentIndex(3);
        d.STeile->setValue(50);
        d.GrossStrich->setValue(5);
        d.GrossStart->setValue(3);
        // The swatch click takes pickedColour, set above, which comes back as the scale colour
        // SkalenFarbe.
        QTest::mouseClick(d.CSkale, Qt::LeftButton);
        d.HintEdit->setText(QStringLiteral("Pegel"));
        ClickOk(d);
    });
    // After OK this returns 1; the tests that leave without OK expect 2.
    EXPECT_EQ(EditElementProperties(slider), 1);
    EXPECT_EQ(slider.Scale().Characteristic, 1);
    EXPECT_EQ(slider.Scale().MaxWert, 500);
    EXPECT_EQ(slider.Scale().MinWert, -500);
    EXPECT_FALSE(slider.Scale().GanzWert);
    EXPECT_FALSE(slider.Senkrecht());
    EXPECT_EQ(slider.size(), QSize(160, 32));
    EXPECT_TRUE(slider.Detent);
    EXPECT_EQ(slider.ScaleCharacteristic, 3);
    EXPECT_EQ(slider.Divisions, 50);
    EXPECT_EQ(slider.Spacing, 5);
    EXPECT_EQ(slider.FirstLong, 3);
    EXPECT_EQ(slider.SkalenFarbe, 0x00AA00u);
    EXPECT_EQ(slider.Hint, QStringLiteral("Pegel"));
    // The start value stayed: the slider keeps its value.
    EXPECT_NEAR(double(slider.GetWert()), 80, 8);
}

// Max 50 is below the value 80, so the value is clamped to exactly 50.
TEST_F(SliderDlgTest, ARangeNarrowedBelowTheValueClampsIt)
{
    WhenShown<TSliderDlg>([&](TSliderDlg &d) {
        d.Max->setValue(50);
        ClickOk(d);
    });
    EditElementProperties(slider);
    EXPECT_DOUBLE_EQ(double(slider.GetWert()), 50);
}

TEST_F(SliderDlgTest, ANewStartValueMovesTheSliderThere)
{
    WhenShown<TSliderDlg>([&](TSliderDlg &d) {
        d.Default->setValue(20);
        ClickOk(d);
    });
    EditElementProperties(slider);
    EXPECT_EQ(slider.StartValue, 20);
    EXPECT_NEAR(double(slider.GetWert()), 20, 1);
}

TEST_F(SliderDlgTest, AnEmptyOrReversedRangeKeepsTheDialogOpen)
{
    // Four ranges the check rejects: equal, reversed, and two past 16 bits that clamp as in
    // ARangeBeyondSixteenBitsIsStoredClamped. 40000 and 35000 both become 32767, and 70000 becomes
    // 32767 like its minimum, so each range ends empty.
    const struct {
        int max, min;
    } cases[] = {{7, 7}, {-5, 5}, {40000, 35000}, {70000, 32767}};
    for (const auto &c : cases) {
        QString message;
        bool stillOpen = false;
        WhenShown<TSliderDlg>([&](TSliderDlg &d) {
            d.Max->setValue(c.max);
            d.Min->setValue(c.min);
            message = OkAndAnswerTheRangeError(d);
            stillOpen = d.isVisible();
            // Cancel closes without the check.
            LeaveWithout(d, Leave::CancelButton);
        });
        // Snapshot of the stored record; Cancel after the failed OK must leave it byte for byte.
        const QByteArray before = RecordOf(slider);
        // 2 although OK was clicked first, since the dialog finally closed by Cancel.
        EXPECT_EQ(EditElementProperties(slider), 2) << c.max << " " << c.min;
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(message, QStringLiteral("Fehler im Einstellbereich:\nDas Maximum muß größer als das Minimum sein."));
        EXPECT_EQ(RecordOf(slider), before);
    }
}

// ±999999 ends as 32767 and -32768 in both the scale and the record, the limits of a signed 16-bit
// value.
TEST_F(SliderDlgTest, ARangeBeyondSixteenBitsIsStoredClamped)
{
    WhenShown<TSliderDlg>([&](TSliderDlg &d) {
        d.Max->setValue(999999);
        d.Min->setValue(-999999);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(slider), 1);
    EXPECT_EQ(slider.Scale().MaxWert, 32767);
    EXPECT_EQ(slider.Scale().MinWert, -32768);
    EXPECT_EQ(slider.Record().MaxWert, 32767);
    EXPECT_EQ(slider.Record().MinWert, -32768);
}

// In digital mode the range group and its controls are disabled, the maximum shows 255 and OK
// stores it, and the dialog uses its digital help context.
TEST_F(SliderDlgTest, InDigitalModeTheRangeIsLocked)
{
    slider.SetBisteDigital(true);
    WhenShown<TSliderDlg>([&](TSliderDlg &d) {
        EXPECT_FALSE(d.GB_Bereich->isEnabled());
        EXPECT_FALSE(d.Max->isEnabled());
        EXPECT_FALSE(d.Label2->isEnabled());
        EXPECT_EQ(d.HelpContext(), TSliderDlg::kDigitalHelpContext);
        EXPECT_EQ(d.Max->value(), 255);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(slider), 1);
    EXPECT_EQ(slider.Scale().MaxWert, 255);
}

TEST_F(SliderDlgTest, WithoutOkTheRecordStaysByteForByte)
{
    pickedColour = 0x0000FF;
    // Every way of leaving without OK, each after edits to the range, start value, orientation,
    // colour and hint.
    for (Leave how : kLeaveWays) {
        const QByteArray before = RecordOf(slider);
        WhenShown<TSliderDlg>([&](TSliderDlg &d) {
            d.Max->setValue(10);
            d.Default->setValue(3);
            d.RB_Waagerecht->click();
            QTest::mouseClick(d.CSkale, Qt::LeftButton);
            d.HintEdit->setText(QStringLiteral("x"));
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(slider), 2);
        EXPECT_EQ(RecordOf(slider), before) << int(how);
    }
}

TEST_F(SliderDlgTest, Screenshots)
{
    ShootInEachLanguage<TSliderDlg>(QStringLiteral("slider"), [&] { EditElementProperties(slider); });
}

} // namespace
