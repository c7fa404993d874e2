// The pointer meter and the counter: records, pictures, cheap repaints.
#include "IndicatorTestSupport.h"
#include "core/files/IniFile.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace indicatortest;

namespace {

// Copies the double's eight bytes in host byte order, the form in which the record is expected to
// hold the range ends.
QByteArray RawDouble(double v)
{
    QByteArray b(8, 0);
    std::memcpy(b.data(), &v, 8);
    return b;
}

// Builds a length-prefixed string field: one count byte, the text, then zeros up to capacity, 1 +
// capacity bytes in all. The text must fit within capacity and within 255.
QByteArray ShortString(const QByteArray &text, int capacity)
{
    QByteArray b(1 + capacity, 0);
    b[0] = char(text.size());
    std::memcpy(b.data() + 1, text.data(), size_t(text.size()));
    return b;
}

} // namespace

// The caption field holds 20 characters, so the 28-character caption is stored cut to "A caption
// longer tha".
TEST(MeterElementTest, RecordOfTheCurrentVersionAndOfRelease2)
{
    TMeter meter;
    meter.SetCaption(QStringLiteral("A caption longer than twenty"));
    const QByteArray expected = RawDouble(0.0) + RawDouble(100.0) + ShortString("mA", 255) +
                                ShortString("A caption longer tha", 20) +
                                Bytes({20, 0, 20, 0, 1, 0, 5, 0, 1, 160, 0,    // inertia .. width
                                       0, 0, 0, 0, 0xFF, 0, 0, 0, 0x0F, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0, // colours
                                       0x02, 96, 0x02, 0, 0x02, 0, 0x02, 0}); // height, type, characteristics
    EXPECT_EQ(OwnBytes(meter), expected);

    // Release 2: no colours, type or characteristics; the style's colours.
    TMeter old;
    const QByteArray own = RawDouble(10.0) + RawDouble(0.0) + ShortString("V", 255) + ShortString("U", 20) +
                           Bytes({0, 0, 10, 0, 1, 0, 5, 0, 0, 200, 0});
    // A release-2 record has no colours, type or characteristics, so dial and scale take the
    // style's colours. The height follows the type-0 ratio: width 200 gives 200 × 3 / 5 = 120.
    ReadOld(old, own, 2);
    EXPECT_DOUBLE_EQ(old.MLinks(), 10.0);
    EXPECT_EQ(old.MEinheit(), QStringLiteral("V"));
    EXPECT_EQ(old.Movement().DialColor, Colors::clBlack);
    EXPECT_EQ(old.Movement().ScaleColor, Colors::clWhite);
    EXPECT_EQ(old.width(), 200);
    EXPECT_EQ(old.height(), 120) << "type 0 keeps 5 : 3";
    // With left end 10 and right end 0, the value 2.5 sits a quarter of the span from the right
    // end, so the target lies a quarter of pi/2 beyond kEndAngle.
    old.SetMWert(2.5);
    EXPECT_NEAR(old.Movement().TargetAngle, MeterGeometry::kEndAngle + 0.25 * MeterGeometry::kPi / 2, 1e-12);
}

// Values outside the range clamp to its ends. A right end equal to the left one is refused, so the
// old 100 stays. Inertia above 100 is cut to 100.
TEST(MeterElementTest, ValuesClampAndTheRangeRefusesEqualEnds)
{
    TMeter meter;
    meter.SetMTraegheit(0);
    meter.SetMWert(150);
    EXPECT_DOUBLE_EQ(meter.MWert(), 100);
    meter.SetMWert(-5);
    EXPECT_DOUBLE_EQ(meter.MWert(), 0);
    meter.SetMRechts(0);
    EXPECT_DOUBLE_EQ(meter.MRechts(), 100);
    meter.SetMTraegheit(500);
    EXPECT_EQ(meter.Movement().Inertia, 100);
}

TEST(MeterElementTest, PointerOverTheKeptDialRepaintsOnlyItsStrip)
{
    TMeter meter;
    // Inertia 0 puts the pointer on its target at once, so the grab after processing events
    // already shows it at 50.
    meter.SetMTraegheit(0);
    meter.show();
    meter.SetMWert(50);
    QApplication::processEvents();
    const tmesswerk &m = meter.Movement();
    const QImage img = Grab(meter);
    // Straight up from the pivot: red pixels on the centre column.
    const QPoint tip = m.DrawnTip();
    // DrawnTip is in the movement's coordinates; mapTo moves a point 10 pixels below the tip into
    // the meter's coordinates, where the grab was taken.
    const QPoint mid = m.mapTo(&meter, QPoint(tip.x(), tip.y() + 10));
    EXPECT_EQ(At(img, mid.x(), mid.y()), QColor(255, 0, 0));
    PaintSpy spy(&meter.Movement());
    spy.Reset();
    meter.SetMWert(55);
    spy.Flush();
    EXPECT_GT(spy.Paints, 0);
    EXPECT_LT(spy.Painted.boundingRect().width(), m.width() / 2) << "only the pointer's strip repaints";
}

// With inertia 10 one tick moves the pointer d / 10 / 6 × 5, that is d / 12, of the way from its
// old angle to the target.
TEST(MeterElementTest, InertiaMovesThePointerAFractionPerTick)
{
    TMeter meter;
    meter.SetMTraegheit(10);
    meter.SetMWert(100);
    tmesswerk &m = meter.Movement();
    const double before = m.PointerAngle;
    m.InertiaTick();
    const double d = m.TargetAngle - before;
    EXPECT_NEAR(m.PointerAngle - before, d / 10 / 6 * 5, 1e-12);
}

// The current record has 10 bytes of digit count, count and size, then five bytes for the digit
// colour. A version-39 record has only the first ten and gets white digits; its count bytes 0x39
// 0x30, read low byte first, give 12345.
TEST(CounterElementTest, RecordOfEachVersion)
{
    TCounter counter;
    counter.SetPreset(42);
    counter.resize(100, 32);
    QByteArray own = OwnBytes(counter);
    EXPECT_EQ(own.left(10), Bytes({4, 0, 42, 0, 0, 0, 32, 0, 100, 0}));
    EXPECT_EQ(own.mid(10), Bytes({0x04, 0xFF, 0xFF, 0xFF, 0x00})) << "white digits";
    TCounter old;
    ReadOld(old, Bytes({5, 0, 0x39, 0x30, 0, 0, 30, 0, 90, 0}), 39);
    EXPECT_EQ(old.CStellen(), 5);
    EXPECT_EQ(old.GetCZaehlerstand(), 12345);
    EXPECT_EQ(old.Digits().DigitColor, Colors::clWhite);
    EXPECT_EQ(old.size(), QSize(90, 30));
}

// Going from 199 to 200 changes the text from 0199 to 0200. Cells 1 to 3 repaint, while cell 0,
// shrunk slightly at its sides, stays untouched.
TEST(CounterElementTest, CountingFrom0199To0200RepaintsTheLastThreeCells)
{
    TCounter counter;
    counter.show();
    counter.SetCZaehlerstand(199);
    PaintSpy spy(&counter.Digits());
    spy.Reset();
    counter.Increment();
    spy.Flush();
    EXPECT_EQ(counter.DigitText(), QStringLiteral("0200"));
    EXPECT_FALSE(spy.Painted.intersects(counter.Digits().CellRect(0).adjusted(1, 0, -2, 0)));
    for (int cell = 1; cell < 4; ++cell)
        EXPECT_TRUE(spy.Painted.intersects(counter.Digits().CellRect(cell))) << cell;
    spy.Reset();
    counter.SetCZaehlerstand(200);
    spy.Flush();
    EXPECT_EQ(spy.Paints, 0) << "the same count repaints nothing";
    // Four digits wrap: 9999 + 1 gives 0 and 0 - 1 gives 9999. A count of 12345, too wide for four
    // cells, gives 0.
    counter.SetCZaehlerstand(9999);
    counter.Increment();
    EXPECT_EQ(counter.GetCZaehlerstand(), 0);
    counter.Decrement();
    EXPECT_EQ(counter.GetCZaehlerstand(), 9999);
    counter.SetCZaehlerstand(12345);
    EXPECT_EQ(counter.GetCZaehlerstand(), 0);
}

// The count is kept under section "MainModul.CO1", key Count. Loading with true from an empty file
// returns false; loading with false restores 33 over the later 1. Hotkey 0 set to 'R' with action
// 2 loads the preset 7.
TEST(CounterElementTest, StateKeyAndHotkeys)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("state.set")));
    TCounter counter;
    counter.SetElementName(QStringLiteral("CO1"));
    counter.SetPreset(7);
    EXPECT_FALSE(counter.LoadState(ini, QStringLiteral("MainModul"), true));
    counter.SetCZaehlerstand(33);
    counter.SaveState(ini, QStringLiteral("MainModul"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MainModul.CO1"), QStringLiteral("Count"), -1), 33);
    counter.SetCZaehlerstand(1);
    EXPECT_TRUE(counter.LoadState(ini, QStringLiteral("MainModul"), false));
    EXPECT_EQ(counter.GetCZaehlerstand(), 33);
    ASSERT_EQ(counter.HotkeyList().size(), 10u);
    counter.HotkeyList()[0]->Key = 'R';
    counter.HotkeyList()[0]->Action = 2;
    counter.HotkeyDown('R', 0);
    EXPECT_EQ(counter.GetCZaehlerstand(), 7);
}
