// The slider driven as a user does; its record, state key and picture.
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/OperatingTestSupport.h"
#include "frontpanel/widgets/sliders/Slider.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace operating;

namespace {

// The language index is 1 only during construction; the 160-pixel height leaves 11 pixels at each
// end, so the track runs from 11 to 149, 138 pixels.
TEST(SliderTest, ANewSliderSitsAtItsLowEnd)
{
    Sprachen::SetLanguageIndex(1);
    TSlider s;
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(s.size(), QSize(32, 160));
    EXPECT_EQ(s.Hint, QStringLiteral("Adjustor"));
    EXPECT_EQ(s.Geometry().Low, 11);
    EXPECT_EQ(s.Geometry().High, 149);
    EXPECT_EQ(s.GetWert(), 0);
    // Value 0: the knob centre 11 pixels above the bottom edge.
    EXPECT_EQ(s.KnobRect().center().y() + 1, 160 - 11);
    TDSlider d;
    EXPECT_TRUE(d.BisteDigital());
    EXPECT_EQ(d.Scale().MaxWert, 255);
}

TEST(SliderTest, DraggingTheKnobMovesItInWholeValues)
{
    TSlider s;
    // Over 0..10 each unit takes 13.8 pixels of track.
    s.SetRange(0, 10);
    const QPoint knob = s.KnobRect().center();
    const QImage before = Painted(s);
    mouse::Press(&s, knob);
    // Stellung counts pixels up from the bottom edge: (80 - 11) / 138 x 10 = 5.
    mouse::Move(&s, {16, 160 - 80}); // c = 80: half-way, value 5
    EXPECT_EQ(s.GetWert(), 5);
    EXPECT_EQ(s.Stellung(), 80);
    mouse::Move(&s, {16, 160 - 86}); // 5.4 -> 5: the knob stays on the whole value
    EXPECT_EQ(s.Stellung(), 80);
    mouse::Release(&s, {16, 70});
    EXPECT_NE(Painted(s), before);
    // A press beside the knob does not drag.
    mouse::Press(&s, {16, 10});
    mouse::Move(&s, {16, 20});
    EXPECT_EQ(s.GetWert(), 5);
    mouse::Release(&s, {16, 20});
}

TEST(SliderTest, WheelKeysAndHotkeysStepByValueOrPixel)
{
    TSlider s; // 0..255 over 138 pixels: pixel steps
    // One notch moves one pixel, from 11 to 12.
    Wheel(&s, 120);
    EXPECT_EQ(s.Stellung(), 12);
    Key(&s, Qt::Key_End);
    EXPECT_EQ(s.GetWert(), 255);
    Key(&s, Qt::Key_PageDown);
    // PageDown from the top pixel 149 steps one pixel down.
    EXPECT_EQ(s.Stellung(), 148);
    Key(&s, Qt::Key_Home);
    EXPECT_EQ(s.GetWert(), 0);
    s.SetRange(0, 10); // now more than a pixel per unit: value steps
    Wheel(&s, 120);
    EXPECT_EQ(s.GetWert(), 1);
    s.StartValue = 3;
    for (int i = 0; i < 6; ++i)
        Hotkey(s, i, uint16_t('A' + i), i + 1);
    Tap(s, 'B');
    EXPECT_EQ(s.GetWert(), 10);
    Tap(s, 'C');
    // The middle is a pixel, 11 + 69 = 80, not a value.
    EXPECT_EQ(s.Stellung(), 11 + 138 / 2);
    Tap(s, 'A');
    Tap(s, 'E');
    EXPECT_EQ(s.GetWert(), 1);
    Tap(s, 'D');
    Tap(s, 'F');
    EXPECT_EQ(s.GetWert(), 2);
}

// On 0..100 the move to 120 crosses the middle and stops at pixel 80, 149 - 69; ten more moves are
// swallowed and the eleventh goes on to 130.
TEST(SliderTest, DetentHoldsTheKnobInTheMiddle)
{
    TSlider s;
    s.SetRange(0, 100);
    s.Detent = true;
    mouse::Press(&s, s.KnobRect().center());
    mouse::Move(&s, {16, 160 - 120});
    EXPECT_EQ(s.Stellung(), 149 - 69);
    for (int i = 0; i < 10; ++i)
        mouse::Move(&s, {16, 160 - 130});
    EXPECT_EQ(s.Stellung(), 80);
    mouse::Move(&s, {16, 160 - 130});
    EXPECT_EQ(s.Stellung(), 130);
    mouse::Release(&s, {16, 30});
}

TEST(SliderTest, TurningKeepsTheValueAndTheRecordTravels)
{
    TSlider s;
    s.SetWert(100);
    // Turning swaps width and height, 32 x 160 to 160 x 32, and keeps the value.
    s.SetSenkrecht(false);
    EXPECT_EQ(s.size(), QSize(160, 32));
    EXPECT_EQ(s.GetWert(), 100);
    s.Divisions = 7;
    s.StartValue = 100;
    s.SetCharacteristic(2);
    const QByteArray record = Record(s);
    TSlider back;
    EXPECT_TRUE(Read(back, record));
    EXPECT_EQ(Record(back), record);
    EXPECT_FALSE(back.Senkrecht());
    EXPECT_EQ(back.size(), QSize(160, 32));
    EXPECT_EQ(back.GetWert(), 100);
    // So small that the track has no length: every value is at the start.
    back.resize(18, 32);
    back.SetWert(200);
    EXPECT_EQ(back.Stellung(), back.Geometry().Low);
    // Painting with a zero-length track only has to run; the picture is not checked.
    Painted(back);
}

TEST(SliderTest, ValueStateKey)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")));
    TSlider s;
    s.SetElementName(QStringLiteral("SR1"));
    s.SetWert(77);
    s.SaveState(ini, QStringLiteral("MainModul"));
    TSlider back;
    back.SetElementName(QStringLiteral("SR1"));
    EXPECT_TRUE(back.LoadState(ini, QStringLiteral("MainModul"), true));
    back.LoadState(ini, QStringLiteral("MainModul"), false);
    EXPECT_EQ(back.GetWert(), s.GetWert());
    // Saved and reloaded values must match exactly, while against 77 one unit of slack is allowed.
    EXPECT_NEAR(double(back.GetWert()), 77, 1);
}

} // namespace
