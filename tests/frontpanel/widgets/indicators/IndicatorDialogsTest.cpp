// The indicators' property dialogs as a user answers them, and the records
// of the remaining elements byte for byte.
#include "IndicatorTestSupport.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/displays/FP_ASCII.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include "frontpanel/widgets/lamps/IAgaloLED.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include "support/ScriptedPropertyDialog.h"
#include <gtest/gtest.h>

using namespace indicatortest;

namespace {

// SetUp builds the translations and chooses language 0, so the rows carry the German captions that
// the scripts look up. `user` stands in a scripted dialog for each EditProperties call. Its OnShow
// fills rows and closes the dialog.
class IndicatorDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
    }
    ScopedScriptedPropertyDialog user;
};

} // namespace

TEST_F(IndicatorDialogsTest, LedBarTurnsItsSizeWithTheOrientationAndRefusesAnEmptyRange)
{
    TLEDBAR bar;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Orientierung"))).Number = 2;
        const int range = d.FindRow(QStringLiteral("Bereich"));
        d.Value(range).Text = QStringLiteral("10");
        d.Value(range).Text2 = QStringLiteral("10");
        d.Choose(PropertyDialog::mrOK);
    };
    bar.EditProperties();
    // Orientation 2 makes the bar 160×16. The range 10 to 10 is empty, so it is refused and 0 to
    // 100 stays.
    EXPECT_EQ(bar.size(), QSize(160, 16));
    EXPECT_EQ(bar.LEDOrientation, 2);
    EXPECT_EQ(bar.Von, 0.0);
    EXPECT_EQ(bar.Bis, 100.0);
    EXPECT_EQ(user.LastHelpContext, 18020);

    TLeuchtbalken lumi;
    // OnShow is still set, so the same script answers this dialog, and the light bar turns to
    // 160×16 too.
    lumi.EditProperties();
    EXPECT_EQ(lumi.size(), QSize(160, 16));
}

TEST_F(IndicatorDialogsTest, MeterOffersItsLayoutsAsPicturesAndKeepsItsRatio)
{
    TMeter meter;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        const int type = d.FindRow(QStringLiteral("Typ"));
        ASSERT_GE(type, 0);
        // The layout row offers eight pictures to choose from.
        EXPECT_EQ(d.Row(type).Images.size(), 8);
        d.Value(type).Number = 4;
        d.Value(d.FindRow(QStringLiteral("Einheit"))).Text = QStringLiteral("bar");
        d.Choose(PropertyDialog::mrOK);
    };
    meter.EditProperties();
    EXPECT_EQ(meter.Movement().MeterType, 4);
    // Layout 4 makes the width and the height equal.
    EXPECT_EQ(meter.width(), meter.height()) << "quarter circles stay square";
    EXPECT_EQ(meter.MEinheit(), QStringLiteral("bar"));
    EXPECT_EQ(user.LastCaption, QStringLiteral("Zeigerinstrument"));
}

TEST_F(IndicatorDialogsTest, CounterDialogChangesTheDigitsAndWrapsTheCount)
{
    TCounter counter;
    counter.SetCStellen(5);
    counter.SetCZaehlerstand(12345);
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Stellen"))).Number = 2;
        d.Choose(PropertyDialog::mrOK);
    };
    counter.EditProperties();
    // With two digits 12345 no longer fits, and the count becomes 99, the largest two-digit value.
    EXPECT_EQ(counter.GetCZaehlerstand(), 99) << "run time: the count becomes the new maximum";
    counter.userEdit = true;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Vorgabe"))).Number = 12345;
        d.Value(d.FindRow(QStringLiteral("Stellen"))).Number = 4;
        d.Choose(PropertyDialog::mrOK);
    };
    counter.EditProperties();
    // 12345 has more than four digits, so the start value set through the setter leaves the count
    // at 0.
    EXPECT_EQ(counter.GetCZaehlerstand(), 0) << "edit mode: the start value through the setter";
}

TEST_F(IndicatorDialogsTest, LampDialogRecoloursAtTheRatedVoltage)
{
    TPLampe lamp;
    lamp.SetIstSpannung(0);
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Spannung [V]"))).Text = QStringLiteral("12");
        d.Value(d.FindRow(QStringLiteral("Form"))).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    lamp.EditProperties();
    EXPECT_EQ(double(lamp.NennSpannung()), 12.0);
    // Setting the rated voltage to 12 V also brings the actual voltage from 0 up to 12 V, so the
    // lamp shows its full BaseColor.
    EXPECT_EQ(double(lamp.IstSpannung()), 12.0);
    EXPECT_EQ(lamp.LampColour(), lamp.BaseColor);
    EXPECT_EQ(lamp.Lamp().Look().ledClass, 1);
}

TEST(IndicatorRecordsTest, HexInputAsciiDisplayKeyboardFieldAndLampByteForByte)
{
    THexInput in;
    in.StartValue = 12;
    EXPECT_EQ(OwnBytes(in), Bytes({0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 12, 0x08}));
    TASCII_Display ascii;
    EXPECT_EQ(OwnBytes(ascii), Bytes({0x03, 160, 0, 0x02, 64, 0x06, 5, 'A', 'r', 'i', 'a', 'l', 0x02, 0xF6, 0x00, // ... style
                                      0x00, 0x80, 0x80, 0x00,     // teal text
                                      0xB7, 0xEA, 0x09, 0x00}));  // the memo's colour
    TTastatur keys;
    EXPECT_EQ(OwnBytes(keys).right(4), Bytes({0xFF, 0xFF, 0xFF, 0x00})) << "white background";
    TPLampe lamp;
    QByteArray rated;
    ValueWriter w(rated);
    w.WriteFloat(5.0L);
    // The rated voltage is appended as ValueWriter writes 5.0, so the expected bytes follow the
    // stream's float encoding rather than spelling it out.
    EXPECT_EQ(OwnBytes(lamp), Bytes({0x02, 32, 0x02, 32, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x02, 0x01}) +
                                  rated);
}
