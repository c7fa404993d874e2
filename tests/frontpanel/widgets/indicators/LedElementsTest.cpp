// Panel LEDs, the LED bar and the luminous bar: records of every version,
// what they show and what a change repaints.
#include "IndicatorTestSupport.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace indicatortest;

TEST(PanelLedTest, RecordOfTheCurrentVersionByteForByte)
{
    TPLED led;
    led.LEDText = QStringLiteral("ON");
    // Any change of field order, default value or encoding in the LED's own record shows up here
    // as a byte mismatch.
    EXPECT_EQ(OwnBytes(led), Bytes({0x00, 0xFF, 0x00, 0x00,   // Farbe1
                                    0x0F, 0x00, 0x00, 0x80,   // frame colour (button face)
                                    0x00,                     // round
                                    0x00, 0x00,               // old size
                                    0xFF, 0x00, 0x00, 0x00,   // Farbe2
                                    0xFF, 0xFF, 0x00, 0x00,   // Farbe3
                                    0x06, 0x02, 'O', 'N',     // text
                                    0x06, 0x05, 'A', 'r', 'i', 'a', 'l', 0x02, 0xF6, // font, height
                                    0x08, 0x08, 0x08, 0x08,   // style
                                    0x02, 0x00}));            // font colour
    // Changed only after the byte check, so the fixed list above stays on the defaults; RoundTrip
    // then shows that style, second colour and text all survive a write and a read.
    led.Stil = 4;
    led.Farbe2 = 0x123456;
    auto copy = RoundTrip(led);
    EXPECT_EQ(copy->Stil, 4);
    EXPECT_EQ(copy->Farbe2, 0x123456u);
    EXPECT_EQ(copy->LEDText, QStringLiteral("ON"));
}

// Records of versions 2 and 3 carry a figure byte instead of a size. Figure 0 gives a square 20 x
// 20 LED with style 0. Figure 1 gives one 10 wide and 20 high, and figure 2 one 20 wide and 10
// high, both with style 1, in either version.
TEST(PanelLedTest, OldRecordsTakeTheirSizeFromTheFigure)
{
    struct Case {
        int figure, version;
        QSize size;
        int stil;
    } const cases[] = {{0, 3, {20, 20}, 0}, {1, 3, {10, 20}, 1}, {2, 3, {20, 10}, 1}, {2, 2, {20, 10}, 1}};
    for (const Case &c : cases) {
        TPLED led;
        // Only the figure byte differs between the cases.
        QByteArray own = Bytes({0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, c.figure, 20, 0});
        // Version 3 appends eight bytes, and the first four become Farbe2, low byte first, so 01
        // 02 03 00 reads as 0x030201; a version-2 record ends before them.
        if (c.version >= 3)
            own += Bytes({0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x00});
        ReadOld(led, own, c.version, 40, 40);
        EXPECT_EQ(led.size(), c.size) << c.figure;
        EXPECT_EQ(led.Stil, c.stil);
        EXPECT_EQ(led.Farbe1, 0x00FF0000u);
        EXPECT_EQ(led.Color, Colors::clBtnFace) << "a system colour in the record is not taken";
        if (c.version >= 3) {
            EXPECT_EQ(led.Farbe2, 0x030201u);
        }
    }
}

// A new LED is 16 x 16, transparent and grey while off, and green once switched on. TDuoLED status
// 2 switches it on in blue, status 7 shows the off grey, and TRGBLED shows whatever colour was
// set.
TEST(PanelLedTest, StatesColoursAndMouseFlags)
{
    TPLED led;
    EXPECT_EQ(led.size(), QSize(16, 16));
    EXPECT_TRUE(led.GetBisteTransparent());
    EXPECT_EQ(led.CurrentColor(), 0x808080u);
    led.SetEingeschaltet(true);
    EXPECT_EQ(led.CurrentColor(), 0x00FF00u);
    TDuoLED duo;
    duo.SetDuoLEDStatus(2);
    EXPECT_TRUE(duo.GetEingeschaltet());
    EXPECT_EQ(duo.CurrentColor(), 0x0000FFu);
    duo.SetDuoLEDStatus(7);
    EXPECT_EQ(duo.CurrentColor(), 0x808080u);
    TRGBLED rgb;
    rgb.SetRGBFarbe(0x00ABCDEF);
    EXPECT_EQ(rgb.CurrentColor(), 0x00ABCDEFu);

    led.show();
    // The press at the centre sets LeftDown. The move to x 40, outside the 16-pixel width with the
    // button still held, clears MouseOver, and the release there clears LeftDown.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(8, 8), QPointF(8, 8), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&led, &press);
    EXPECT_TRUE(led.LeftDown());
    QMouseEvent out(QEvent::MouseMove, QPointF(40, 8), QPointF(40, 8), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&led, &out);
    EXPECT_FALSE(led.MouseOver());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 8), QPointF(40, 8), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&led, &release);
    EXPECT_FALSE(led.LeftDown());
}

TEST(PanelLedTest, PaintsTheFigureOrOnlyTheGlowingText)
{
    TPLED led;
    // Made opaque and 40 x 40; the centre pixel at 20, 20 then lies on the lit figure and is pure
    // green.
    led.SetBisteTransparent(false);
    led.resize(40, 40);
    led.SetEingeschaltet(true);
    QImage img = Grab(led);
    EXPECT_EQ(At(img, 20, 20), QColor(0, 255, 0));
    // Style 6 draws no figure, only the text. The centre stops being green, but a pixel with green
    // above 200 and red below 60 somewhere in the 40 x 40 grab marks the glowing text.
    led.Stil = 6;
    led.LEDText = QStringLiteral("ON");
    led.SetHintergrundFarbe(Colors::clBlack);
    img = Grab(led);
    EXPECT_NE(At(img, 20, 20), QColor(0, 255, 0)) << "no figure";
    bool green = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            green = green || (img.pixelColor(x, y).green() > 200 && img.pixelColor(x, y).red() < 60);
    EXPECT_TRUE(green) << "the text glows in the state colour";
    EXPECT_DOUBLE_EQ(double(TPLED().GetAspectRatio()), 1.0);
}

// The LED bar's own record is pinned byte for byte; cutting off its last two bytes, the gap, gives
// a record of release 3.
TEST(LedBarElementTest, RecordFixtureAndOldRecord)
{
    TLEDBAR bar;
    EXPECT_EQ(OwnBytes(bar), Bytes({0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
                                    0x80, 0xFF, 0x00, 0x00,                   // colours 2, 3, 4, 1
                                    40, 0, 60, 0, 80, 0,                      // limits
                                    0x00, 10, 0, 0x00, 0x01, 0, 0, 50, 0, 0x00, // form .. orientation
                                    0, 0,                                     // reserved
                                    0, 0, 0, 0, 0, 0, 0, 0,                   // Von 0.0
                                    0, 0, 0, 0, 0, 0, 0x59, 0x40,             // Bis 100.0
                                    2, 0}));                                  // gap
    // Counting the commented groups, bytes 0..15 are colours and 16..21 the limits, so index 22 is
    // the form byte that the next line overwrites.
    QByteArray old = OwnBytes(bar).left(OwnBytes(bar).size() - 2);
    old[22] = 2; // triangle up in a release-3 record: a rectangle with no gap
    TLEDBAR loaded;
    ReadOld(loaded, old, 3);
    // Form 2 read from release 3 comes back as form 1 with gap 0.
    EXPECT_EQ(loaded.LEDForm, 1);
    EXPECT_EQ(loaded.LEDAbstand, 0);
    // Equal limits from a damaged record: 0 %, no division by zero.
    QByteArray equal = OwnBytes(bar);
    // After ten form-to-orientation bytes and two reserved ones, Von fills bytes 34..41 and Bis
    // fills 42..49, so this copies Von over Bis and both read as 0.0.
    for (int k = 0; k < 8; ++k)
        equal[42 + k] = equal[34 + k];
    auto broken = std::make_unique<TLEDBAR>();
    ReadCurrent(*broken, bar, equal);
    // A value of 50 in the range 0..0 must give 0 % rather than divide by the zero span.
    broken->SetWert(50);
    EXPECT_EQ(broken->LEDProzent(), 0);
}

// With attack and decay at 0 a change shows at once and only LEDs whose state changed are
// repainted: going from empty to 25 % must touch LED 9 and leave LED 3, dark before and after,
// alone.
TEST(LedBarElementTest, ChangedLedsAloneRepaintAndZeroIntervalsStopTheTimers)
{
    TLEDBAR bar;
    bar.SetLEDAttack(0);
    bar.SetLEDDecay(0);
    // A value far below the range empties the bar before the spy starts, so the only change the
    // spy sees is the step to 25.
    bar.SetWert(-1e8);
    bar.show();
    PaintSpy spy(&bar);
    spy.Reset();
    bar.SetWert(25); // LEDs 8..10 light
    spy.Flush();
    EXPECT_TRUE(spy.Painted.intersects(bar.LedRect(9)));
    EXPECT_FALSE(spy.Painted.intersects(bar.LedRect(3)));
    const QImage img = Grab(bar);
    // A lit LED in this zone shows (128, 255, 0); a dark one shows grey (128, 128, 128).
    EXPECT_EQ(At(img, bar.LedRect(9).center().x(), bar.LedRect(9).center().y()), QColor(128, 255, 0));
    EXPECT_EQ(At(img, bar.LedRect(3).center().x(), bar.LedRect(3).center().y()), QColor(128, 128, 128));
    // The bar owns exactly two timers. With both intervals at 0 neither runs, and a decay of 50
    // starts at least one of them.
    const auto timers = bar.findChildren<QTimer *>();
    ASSERT_EQ(timers.size(), 2);
    for (QTimer *t : timers)
        EXPECT_FALSE(t->isActive()) << "interval 0 means off";
    bar.SetLEDDecay(50);
    bool running = false;
    for (QTimer *t : timers)
        running = running || t->isActive();
    EXPECT_TRUE(running);
}

TEST(LedBarElementTest, ANewBarShowsFullAndOneReadFromItsRecordEmptiesAtTheDecayPace)
{
    // The looks a bar has before any value reaches it: a new one lights
    // every LED in its zone colour at the first tick of its decay timer...
    TLEDBAR placed;
    // Both bars get the same 16 x 160 size, so LedRect gives the same positions in each grab.
    placed.resize(16, 160);
    placed.DecayTick();
    QImage img = Grab(placed);
    for (int led = 1; led <= 10; ++led)
        EXPECT_EQ(At(img, placed.LedRect(led).center().x(), placed.LedRect(led).center().y()),
                  Colors::ToQColor(placed.Levels().ZoneColour(led)))
            << led;
    // ... one read from its record falls to empty, a LED per tick.
    auto reopened = RoundTrip(placed);
    reopened->resize(16, 160);
    reopened->DecayTick();
    // After one tick the reopened bar has already lost LED 1 while LED 10 is still lit. Ten more
    // ticks, one LED each, are enough to turn all ten grey.
    EXPECT_TRUE(reopened->Levels().Lit(10));
    EXPECT_FALSE(reopened->Levels().Lit(1));
    for (int tick = 0; tick < 10; ++tick)
        reopened->DecayTick();
    img = Grab(*reopened);
    for (int led = 1; led <= 10; ++led)
        EXPECT_EQ(At(img, reopened->LedRect(led).center().x(), reopened->LedRect(led).center().y()),
                  QColor(128, 128, 128))
            << led;
}

// Unlike the LED bar's record, the luminous bar's record begins with its size and has no gap bytes
// at its end.
TEST(LuminousBarElementTest, RecordFixtureLevelsAndPicture)
{
    TLeuchtbalken bar;
    EXPECT_EQ(OwnBytes(bar), Bytes({0x02, 16, 0x03, 0xA0, 0x00, // width 16, height 160
                                    0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,
                                    0x80, 0xFF, 0x00, 0x00, 40, 0, 60, 0, 80, 0, 0x00, 0, 0, 50, 0, 0x00,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x59, 0x40}));
    // After the layout pass a requested height of 163 settles at 161; the test pins only that
    // result.
    bar.resize(16, 163);
    bar.show();
    QApplication::processEvents();
    EXPECT_EQ(bar.height(), 161);
    bar.SetLEDDecay(0);
    bar.SetWert(55);
    const QImage img = Grab(bar);
    const int i = bar.FrameInset();
    // Samples the centre column two pixels above the row that LevelPixel gives for a percentage.
    auto rowColour = [&](int percent) { return At(img, 8, bar.LevelPixel(percent) - 2); };
    EXPECT_EQ(rowColour(20), QColor(128, 255, 0)) << "colour 1 below 40 %";
    EXPECT_EQ(rowColour(50), QColor(255, 255, 0)) << "colour 2 from 40 % to 55 %";
    EXPECT_EQ(At(img, 8, bar.LevelPixel(80)), QColor(128, 128, 128)) << "grey above";
    (void)i;
    // A huge value clamps to 100 %. With Von equal to Bis any value gives 0 %, not a division by
    // the zero span.
    bar.SetWert(1e300);
    EXPECT_EQ(bar.LEDProzent(), 100);
    bar.Von = bar.Bis = 3;
    bar.SetWert(5);
    EXPECT_EQ(bar.LEDProzent(), 0);
}
