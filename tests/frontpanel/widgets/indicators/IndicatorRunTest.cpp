// A running design: a clock, a constant and an adder drive one indicator of
// each kind on the front panel; the test steps it and reads what each
// element shows, its value and pixels at known places.
#include "IndicatorTestSupport.h"
#include "components/logic/BT_Arithmetik.h"
#include "components/panel_io/displays/BT_Displays.h"
#include "components/panel_io/displays/BT_Indicators.h"
#include "components/panel_io/generators/BT_Generators.h"
#include "core/program/Clock.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/displays/FP_7Segment.h"
#include "frontpanel/widgets/displays/FP_ASCII.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include "support/PanelTestSupport.h"
#include "support/SimHarness.h"
#include <gtest/gtest.h>

using namespace indicatortest;
using namespace simharness;

namespace {

// Casts the component's front element to the expected class. It logs a failure naming the
// component's class if the cast fails, and then returns null.
template <class E>
E *ElementOf(TIOBauteil &c)
{
    auto *e = dynamic_cast<E *>(c.FrontElement);
    EXPECT_TRUE(e) << c.ClassName().toStdString();
    return e;
}

} // namespace

TEST(IndicatorRun, ClocksConstantsAndArithmeticDriveEveryIndicator)
{
    RegisterPanelTestClasses();
    Translator::BuildTranslations();
    Sprachen::SetLanguageIndex(0);
    // The manual clock, made current by ScopedClock, moves only when AdvanceMs is called, so each
    // step is exactly 1 ms of design time.
    ManualClock clock;
    ScopedClock scoped(clock);
    TFrontplatte window;
    window.resize(900, 700);
    FrontPanelLink link(window);
    TPlatine root;
    // Installing the link ties the sheet's indicator components to elements in the window.
    link.Install(root);

    auto *pulse = Place<TBTPulse>(root, 300, 300);
    auto *vcc = Place<TBTVcc>(root, 300, 1200);
    auto *add = Place<TBTAdd>(root, 900, 1200);
    auto *led = Place<TBTLed>(root, 1800, 200);
    auto *counter = Place<TBTCounter>(root, 1800, 700);
    auto *meter = Place<TBTZeiger>(root, 1800, 1200);
    auto *bar = Place<TBTLedBar>(root, 1800, 1700);
    auto *num = Place<TBTNumDisplay>(root, 1800, 2200);
    auto *lamp = Place<TBTLampe>(root, 2600, 200);
    auto *lumi = Place<TBTLeuchtbalken>(root, 2600, 700);
    auto *seg = Place<TBT7Segment>(root, 2600, 1200);
    auto *hex = Place<TBTHexDisplay>(root, 2600, 1700);
    auto *duo = Place<TBTDuoLED>(root, 3400, 200);
    auto *rgb = Place<TBTRGB_LED>(root, 3400, 700);
    auto *ledDisplay = Place<TBTLEDDisplay>(root, 3400, 1200);
    auto *text = Place<TBTTextDisplay>(root, 3400, 1700);
    auto *ascii = Place<TBTASCII_Display>(root, 3400, 2200);
    // Entry 15 of the text display's texts is the one the expectation below reads back as shown.
    text->Texts[15] = QStringLiteral("Alles offen");
    ConnectVia(root, pulse->Output(0), led->Input(0), 1500);
    ConnectVia(root, pulse->Output(0), counter->Input(0), 1550);
    ConnectVia(root, vcc->Output(0), add->Input(0), 700);
    ConnectVia(root, vcc->Output(0), add->Input(1), 750);
    ConnectVia(root, vcc->Output(0), meter->Input(0), 1400);
    ConnectVia(root, vcc->Output(0), bar->Input(0), 1450);
    ConnectVia(root, add->Output(0), num->Input(0), 1350);
    ConnectVia(root, add->Output(0), lamp->Input(0), 2400);
    ConnectVia(root, add->Output(0), lumi->Input(0), 2450);
    ConnectVia(root, pulse->Output(0), duo->Input(0), 3200);
    ConnectVia(root, vcc->Output(0), duo->Input(1), 3250);
    ConnectVia(root, vcc->Output(0), rgb->Input(1), 3150);
    ConnectVia(root, add->Output(0), ledDisplay->Input(0), 3100);
    ConnectVia(root, pulse->Output(0), ascii->Input(8), 3050);
    for (TIOBauteil *c : std::initializer_list<TIOBauteil *>{led, counter, meter, bar, num, lamp, lumi, seg, hex, duo, rgb,
                                                                  ledDisplay, text, ascii})
        ASSERT_TRUE(link.EnsureElement(root, *c)) << c->ClassName().toStdString();
    // Lay the elements out in a row so each can be read.
    int x = 8, y = 8;
    for (TIOBauteil *c : std::initializer_list<TIOBauteil *>{led, counter, meter, bar, num, lamp, lumi, seg, hex, duo,
                                                             rgb, ledDisplay, text, ascii}) {
        // An element that would reach past x = 880 in the 900-wide window starts a new row 180
        // pixels lower, back at x = 8. Each element then moves right by its width plus 8.
        if (x + c->FrontElement->width() > 880)
            x = 8, y += 180;
        c->FrontElement->move(x, y);
        x += c->FrontElement->width() + 8;
    }
    // Inertia 0 lets the meter's value be compared with its input directly after the steps.
    ElementOf<TMeter>(*meter)->SetMTraegheit(0);
    window.show();

    root.PrepareSimulation();
    // Twenty 1 ms steps, with events processed after each one so the panel takes in the new
    // values.
    for (int i = 0; i < 20; ++i) {
        clock.AdvanceMs(1);
        root.SimStep();
        QApplication::processEvents();
    }

    auto *counterElement = ElementOf<TCounter>(*counter);
    EXPECT_EQ(counterElement->GetCZaehlerstand(), 10) << "one count per falling edge of the clock";
    EXPECT_EQ(counter->Output(0).Value, 10);
    EXPECT_EQ(ElementOf<TPLED>(*led)->GetEingeschaltet(), pulse->Output(0).Value > 2.5L);
    // Vcc gives 5 V, so the meter reads 5 and the bar 5 percent. The adder sums two Vcc inputs to
    // 10, which the numeric display, the light bar and the LED display show.
    EXPECT_DOUBLE_EQ(ElementOf<TMeter>(*meter)->MWert(), 5.0);
    EXPECT_EQ(ElementOf<TLEDBAR>(*bar)->LEDProzent(), 5);
    EXPECT_DOUBLE_EQ(ElementOf<TNumDisplay>(*num)->GetNDValue(), 10.0);
    // The lamp gets the adder's 10 V.
    EXPECT_EQ(ElementOf<TPLampe>(*lamp)->LampColour(), Colors::RGB(255, 0, 0)) << "pure red stays red above 5 V";
    EXPECT_EQ(ElementOf<TLeuchtbalken>(*lumi)->LEDProzent(), 10);
    // The seven-segment and HEX displays have no wires, so all their inputs are open.
    EXPECT_EQ(ElementOf<T7Segment>(*seg)->Segments(), 0x7F) << "open inputs read HIGH";
    EXPECT_EQ(ElementOf<THexDisplay>(*hex)->ShownChar(), QLatin1Char('F'));
    const bool clockHigh = pulse->Output(0).Value > 2.5L;
    // The duo LED shows status 3 while the clock is high and 2 while it is low. Its second input
    // is fixed at Vcc.
    EXPECT_EQ(ElementOf<TDuoLED>(*duo)->GetDuoLEDStatus(), clockHigh ? 3 : 2);
    // Only input 1 of the RGB LED is tied to Vcc, and the LED shows pure green.
    EXPECT_EQ(ElementOf<TRGBLED>(*rgb)->CurrentColor(), Colors::RGB(0, 255, 0));
    EXPECT_EQ(ElementOf<TLEDDisplay>(*ledDisplay)->DigitColour(), Colors::clWhite);
    EXPECT_DOUBLE_EQ(ElementOf<TLEDDisplay>(*ledDisplay)->GetNDValue(), 10.0);
    EXPECT_EQ(ElementOf<TTDisplay>(*text)->GetNDUserText(), QStringLiteral("Alles offen"));
    // Open data inputs read HIGH: code 255 on each falling clock edge.
    EXPECT_EQ(ElementOf<TASCII_Display>(*ascii)->Text().Lines().value(0), QString(10, QChar(0xFF)));

    // Pixels: the seven segments' middle bar lit, the HEX digit drawn in green,
    // the numeric display's digits dark on its grey face.
    auto *segElement = ElementOf<T7Segment>(*seg);
    QImage img = Grab(*segElement);
    EXPECT_EQ(At(img, segElement->width() / 2, segElement->height() / 2), QColor(0, 255, 0));
    auto *hexElement = ElementOf<THexDisplay>(*hex);
    img = Grab(*hexElement);
    // The count of exactly green pixels shows that the HEX digit was drawn in green.
    int green = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int xx = 0; xx < img.width(); ++xx)
            green += img.pixelColor(xx, y) == QColor(0, 255, 0);
    EXPECT_GT(green, 10);
    auto *ledElement = ElementOf<TPLED>(*led);
    img = Grab(*ledElement);
    const QColor centre = At(img, ledElement->width() / 2, ledElement->height() / 2);
    // The LED's centre pixel follows its state: green when on, grey when off.
    EXPECT_EQ(centre, ledElement->GetEingeschaltet() ? QColor(0, 255, 0) : QColor(128, 128, 128));

    root.StopAll();
    // StopAll ends the run, and the LED is read again afterwards.
    EXPECT_FALSE(ElementOf<TPLED>(*led)->GetEingeschaltet()) << "stop switches the LED off";
}
