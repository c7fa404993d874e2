// The joystick and the thumbwheel driven as a user does.
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/OperatingTestSupport.h"
#include "frontpanel/widgets/joystick/Joystick.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace operating;

namespace {

// Client coordinates of a pixel position (y upwards).
QPoint Client(const TFPJoystick &j, QPoint pixel)
{
    // Flips y against the widget's height: at 96 pixels high, pixel (63, 33) becomes client point
    // (63, 63).
    return QPoint(pixel.x(), j.height() - pixel.y());
}

// On this 96 x 96 widget the range -100..100 spans pixels 18..78, so 30 pixels give 100 units and
// 15 pixels give 50.
TEST(JoystickTest, DraggingTheKnobWithDetentAndAutoReturn)
{
    TFPJoystick j;
    EXPECT_EQ(j.size(), QSize(96, 96));
    EXPECT_EQ(j.FrameInset(), 8);
    EXPECT_EQ(j.KnobPixel(), QPoint(48, 48));
    const QImage centre = Painted(j);
    mouse::Press(&j, Client(j, {48, 48}));
    EXPECT_TRUE(j.KnobHeld());
    mouse::Move(&j, Client(j, {52, 52}));
    EXPECT_EQ(j.GetXY().X, 0); // caught by the detent
    EXPECT_EQ(j.GetXY().Y, 0);
    // Pixel (63, 33) lies 15 right of and, with y upwards, 15 below the centre, so X is 50 and Y
    // is -50.
    mouse::Move(&j, Client(j, {63, 33}));
    EXPECT_EQ(j.GetXY().X, 50);
    EXPECT_EQ(j.GetXY().Y, -50);
    EXPECT_NE(Painted(j), centre);
    mouse::Release(&j, Client(j, {63, 33}));
    EXPECT_FALSE(j.KnobHeld());
    EXPECT_EQ(j.GetXY().X, 50); // stays without auto return
    j.AutoReturn = true;
    // KnobRect is in client coordinates, so its centre grabs the knob wherever the last drag left
    // it.
    mouse::Press(&j, j.KnobRect().center());
    mouse::Move(&j, Client(j, {18, 78}));
    EXPECT_EQ(j.GetXY().X, -100);
    mouse::Release(&j, Client(j, {18, 78}));
    // With AutoReturn the release puts the knob back at 0, and the picture matches the one taken
    // at the centre.
    EXPECT_EQ(j.GetXY().X, 0);
    EXPECT_EQ(Painted(j), centre);
    // A press beside the knob does nothing.
    mouse::Press(&j, {12, 12});
    EXPECT_FALSE(j.KnobHeld());
}

// Hotkeys 0..3 get keys A..D with actions 3, 4, 9 and 1; the one with action 9 is set up but never
// pressed here.
TEST(JoystickTest, DirectionHotkeysWheelAndKeys)
{
    TFPJoystick j;
    j.AutoReturn = true;
    const int actions[] = {3, 4, 9, 1};
    for (int i = 0; i < 4; ++i)
        Hotkey(j, i, uint16_t('A' + i), actions[i]);
    // Action 3 drives Y to its top, 100, while the key is down.
    j.HotkeyDown('A', 0);
    EXPECT_EQ(j.GetXY().Y, 100);
    j.HotkeyUp('A', 0);
    EXPECT_EQ(j.GetXY().Y, 0); // back to the start position
    j.AutoReturn = false;
    // Action 4 drives to the upper left corner, and without AutoReturn the knob stays there after
    // the key goes up.
    j.HotkeyDown('B', 0);
    j.HotkeyUp('B', 0);
    EXPECT_EQ(j.GetXY().X, -100);
    EXPECT_EQ(j.GetXY().Y, 100);
    // Action 1 brings X back to 0.
    Tap(j, 'D');
    EXPECT_EQ(j.GetXY().X, 0);
    // One wheel notch of 120 moves the knob one pixel up, from y 48 to 49 with y upwards.
    Wheel(&j, 120);
    EXPECT_EQ(j.KnobPixel(), QPoint(48, 49));
    // End and Home drive Y to its top and bottom; with Shift held, End drives X instead.
    Key(&j, Qt::Key_End);
    EXPECT_EQ(j.GetXY().Y, 100);
    Key(&j, Qt::Key_Home);
    EXPECT_EQ(j.GetXY().Y, -100);
    QKeyEvent shiftEnd(QEvent::KeyPress, Qt::Key_End, Qt::ShiftModifier);
    QApplication::sendEvent(&j, &shiftEnd);
    EXPECT_EQ(j.GetXY().X, 100);
}

// StartX and StartY travel in the record and set where a read-back joystick starts.
TEST(JoystickTest, RecordAndValueKeys)
{
    TFPJoystick j;
    j.StartX = 20;
    j.StartY = -40;
    j.KnobColor = 0xFF0000;
    j.resize(126, 126); // travel 18..108: every value has its pixel
    const QByteArray record = Record(j);
    TFPJoystick back;
    EXPECT_TRUE(Read(back, record));
    EXPECT_EQ(Record(back), record);
    EXPECT_EQ(back.GetXY().X, 20);
    EXPECT_EQ(back.GetXY().Y, -40);

    // The state keys live in a section named from the module and the element name, joined by a
    // dot.
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")));
    back.SetElementName(QStringLiteral("JST1"));
    back.SetXY(-100, 100);
    back.SaveState(ini, QStringLiteral("MainModul"));
    TFPJoystick again;
    again.SetElementName(QStringLiteral("JST1"));
    // With true the load only reports whether the keys are there and leaves the position alone;
    // the call with false applies them.
    EXPECT_TRUE(again.LoadState(ini, QStringLiteral("MainModul"), true));
    again.LoadState(ini, QStringLiteral("MainModul"), false);
    EXPECT_EQ(again.GetXY().X, -100);
    EXPECT_EQ(again.GetXY().Y, 100);
    // Writes only ValueX under a new element name J2, so the check finds just one key of the pair.
    ini.WriteString(QStringLiteral("MainModul.J2"), QStringLiteral("ValueX"), QStringLiteral("1"));
    again.SetElementName(QStringLiteral("J2"));
    EXPECT_FALSE(again.LoadState(ini, QStringLiteral("MainModul"), true)); // both keys or none
}

// The thumbwheel queues one event per turn step, its value giving the direction; a drag, the
// wheel, keys and a hotkey all add to the same queue.
TEST(ThumbwheelTest, TurnsQueueEventsAndMoveTheRidges)
{
    // The hint is taken from the language index at construction, so the index is set first and
    // reset at once for the other tests.
    Sprachen::SetLanguageIndex(2);
    TFPRaendel w;
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(w.Hint, QStringLiteral("Molette"));
    EXPECT_EQ(w.size(), QSize(16, 32));
    const QImage still = Painted(w);
    // Dragging upward from y 20 to y 9, 11 pixels in all, queues three events, the first of them
    // true.
    mouse::Press(&w, {8, 20});
    mouse::Move(&w, {8, 18});
    mouse::Move(&w, {8, 10});
    mouse::Move(&w, {8, 9});
    mouse::Release(&w, {8, 9});
    EXPECT_EQ(w.QueuedEvents(), 3u);
    EXPECT_EQ(w.FirstEvent(), std::optional<bool>(true));
    EXPECT_NE(Painted(w), still); // the ridges moved
    w.ClearEvents();
    // Four inputs queue four events in order: the wheel turned down comes first and is false,
    // PageUp comes next and is true.
    Wheel(&w, -120);
    Key(&w, Qt::Key_PageUp);
    Key(&w, Qt::Key_End);
    Hotkey(w, 0, 'I', 1);
    Tap(w, 'I');
    ASSERT_EQ(w.QueuedEvents(), 4u);
    EXPECT_EQ(w.FirstEvent(), std::optional<bool>(false));
    w.DropFirstEvent();
    EXPECT_EQ(w.FirstEvent(), std::optional<bool>(true));
    // Horizontal swaps width and height, and the drag then runs along x: 2 pixels right and 1 back
    // queue two events.
    w.SetHorizontal(true);
    EXPECT_EQ(w.size(), QSize(32, 16));
    w.ClearEvents();
    mouse::Press(&w, {10, 8});
    mouse::Move(&w, {12, 8});
    mouse::Move(&w, {11, 8});
    mouse::Release(&w, {11, 8});
    ASSERT_EQ(w.QueuedEvents(), 2u);
    EXPECT_EQ(w.FirstEvent(), std::optional<bool>(true));
    // The orientation travels in the record, and the read-back element takes the turned size.
    const QByteArray record = Record(w);
    TFPRaendel back;
    EXPECT_TRUE(Read(back, record));
    EXPECT_TRUE(back.Horizontal());
    EXPECT_EQ(back.size(), QSize(32, 16));
    EXPECT_EQ(Record(back), record);
}

} // namespace
