#include "core/paint/WindowFit.h"
#include <gtest/gtest.h>

namespace {

// A frame as an X11 window manager draws it: thin borders, a title bar.
const QMargins kFrame(1, 20, 1, 5);
const QRect kScreen(0, 0, 1600, 1000);
// A second screen right of the first, lower and with a panel on its top.
const QRect kRightScreen(1600, 30, 1280, 994);

struct FitCase {
    const char *name;
    QRect client;
    QList<QRect> screens;
    bool resizable;
    QRect expected;
};

} // namespace

TEST(WindowFitTest, WindowsGoWhollyOnAScreenWithTheirTitleBarInside)
{
    const QList<QRect> one{kScreen};
    const QList<QRect> two{kScreen, kRightScreen};
    const FitCase cases[] = {
        {"fits: stays", QRect(185, 80, 300, 200), one, true, QRect(185, 80, 300, 200)},
        {"frame touching the edges: stays", QRect(1, 20, 1598, 975), one, true, QRect(1, 20, 1598, 975)},
        {"title bar above the top edge", QRect(10, 5, 600, 400), one, true, QRect(10, 20, 600, 400)},
        {"left of the left edge", QRect(-700, 300, 900, 200), one, true, QRect(1, 300, 900, 200)},
        {"beyond the right and bottom edges", QRect(1400, 900, 300, 200), one, true, QRect(1299, 795, 300, 200)},
        {"off every screen", QRect(3000, 2500, 300, 200), one, true, QRect(1299, 795, 300, 200)},
        {"far above and left", QRect(-5000, -4000, 300, 200), one, true, QRect(1, 20, 300, 200)},
        {"a hand-edited place of two billion", QRect(2000000000, -2000000000, 300, 200), one, true,
         QRect(1299, 20, 300, 200)},
        {"larger than the screen: shrunk", QRect(-50, -50, 3000, 2000), one, true, QRect(1, 20, 1598, 975)},
        // What cannot be shrunk keeps its title bar and left edge inside.
        {"larger and of fixed size", QRect(300, 300, 2000, 1200), one, false, QRect(1, 20, 2000, 1200)},
        {"fixed size that fits: only moved", QRect(1500, 900, 300, 200), one, false, QRect(1299, 795, 300, 200)},
        // The screen it overlaps most, with that screen's usable area.
        {"mostly on the right screen", QRect(1500, 10, 400, 300), two, true, QRect(1601, 50, 400, 300)},
        {"mostly on the left screen", QRect(1300, 100, 400, 300), two, true, QRect(1199, 100, 400, 300)},
        {"beyond the right screen", QRect(4000, 500, 300, 200), two, true, QRect(2579, 500, 300, 200)},
        {"no screens: nothing moves", QRect(-50, -50, 300, 200), {}, true, QRect(-50, -50, 300, 200)},
    };
    for (const FitCase &c : cases) {
        WindowFit::Window w;
        w.Client = c.client;
        w.Frame = kFrame;
        w.MinimumClient = QSize(100, 50);
        w.Resizable = c.resizable;
        EXPECT_EQ(WindowFit::Fit(w, c.screens), c.expected) << c.name;
    }
}

TEST(WindowFitTest, ShrinkingStopsAtTheWindowsMinimumAndFramelessWindowsUseTheWholeScreen)
{
    WindowFit::Window w;
    w.Client = QRect(100, 100, 2000, 1500);
    w.Frame = kFrame;
    w.MinimumClient = QSize(1700, 400);
    // Too wide for the screen even at its minimum: the left edge stays inside.
    EXPECT_EQ(WindowFit::Fit(w, {kScreen}), QRect(1, 20, 1700, 975));

    w.Frame = QMargins();
    w.MinimumClient = QSize();
    w.Client = QRect(-10, -10, 1700, 1100);
    EXPECT_EQ(WindowFit::Fit(w, {kScreen}), kScreen);
}

// A window that opens over what should stay in sight (the circuit on a
// sheet) moves at its size to the nearest place that hides none of it,
// each rectangle kept 8 pixels clear, nor of what it should not move onto
// (another window's bars); where every place hides some, to the nearest
// one that hides least.
TEST(WindowFitTest, AWindowOverWhatShouldStayInSightMovesToTheNearestPlaceThatHidesLeast)
{
    struct HidingCase {
        const char *name;
        QRect client;
        QList<QRect> keep;
        QList<QRect> avoid;
        QRect expected;
    };
    const QRect placed(185, 80, 300, 200);
    const QRect bars(0, 0, 1600, 120);
    const HidingCase cases[] = {
        {"hides nothing: stays", placed, {QRect(600, 400, 100, 100)}, {}, placed},
        {"touches nothing but the clearance: stays", placed, {QRect(494, 80, 100, 100)}, {}, placed},
        {"within the clearance: moves a step", placed, {QRect(492, 80, 100, 100)}, {}, QRect(177, 80, 300, 200)},
        // Down below the component is nearer than right of it.
        {"over a component: below it", placed, {QRect(200, 100, 100, 50)}, {}, QRect(185, 180, 300, 200)},
        // Over bars only, which it may stay over.
        {"over bars only: stays", placed, {QRect(600, 400, 100, 100)}, {bars}, placed},
        // Up from the component would be nearest, but onto the bars.
        {"a component low in the window: beside it, not up onto the bars", placed, {QRect(200, 260, 100, 50)},
         {bars}, QRect(313, 148, 300, 200)},
        {"a component below the bars: beside it", placed, {QRect(150, 130, 80, 80)}, {bars},
         QRect(241, 148, 300, 200)},
        // A gap narrower than the window: it straddles it where it hides
        // least, in its own row.
        {"no free place: hides least", placed, {QRect(0, 0, 1000, 1000), QRect(1200, 0, 400, 1000)}, {},
         QRect(897, 80, 300, 200)},
        // Fitted onto the screen first, then clear of the component.
        {"off the screen and over a component", QRect(3000, 2500, 300, 200), {QRect(1350, 850, 40, 40)}, {},
         QRect(1299, 636, 300, 200)},
    };
    for (const HidingCase &c : cases) {
        WindowFit::Window w;
        w.Client = c.client;
        w.Frame = kFrame;
        EXPECT_EQ(WindowFit::LeastHiding(w, c.keep, c.avoid, {kScreen}, 8), c.expected) << c.name;
    }
    WindowFit::Window w;
    w.Client = placed;
    EXPECT_EQ(WindowFit::LeastHiding(w, {placed}, {}, {}, 8), placed) << "no screens: nothing moves";
}

// A window opened for another (the help beside the dialog that asked for
// it) lies at its size to the other's right, else to its left, level with
// its top and 8 pixels clear; where neither side holds it, it is made
// smaller beside it (where it keeps most of its area, no smaller than it
// is readable at), and only where even that fails does it go, at that
// size, where it hides least of the other.
TEST(WindowFitTest, AWindowOpenedForAnotherLiesBesideIt)
{
    struct BesideCase {
        const char *name;
        QRect client;
        bool resizable;
        QRect other;
        QList<QRect> screens;
        QRect expected;
    };
    const QList<QRect> one{kScreen};
    const QRect help(300, 150, 900, 640);
    const BesideCase cases[] = {
        {"room on the right", QRect(0, 0, 600, 400), true, QRect(300, 200, 400, 300), one, QRect(709, 220, 600, 400)},
        {"room on the left only", QRect(0, 0, 600, 400), true, QRect(1000, 200, 400, 300), one,
         QRect(391, 220, 600, 400)},
        {"low on the screen: raised to fit", QRect(0, 0, 600, 400), true, QRect(100, 700, 300, 200), one,
         QRect(409, 595, 600, 400)},
        {"neither side at its size: narrowed to the wider one", help, true, QRect(500, 300, 500, 300), one,
         QRect(1009, 320, 590, 640)},
        {"the wider side on the left", help, true, QRect(700, 300, 800, 300), one, QRect(1, 320, 690, 640)},
        {"too narrow beside it: below it, made lower", help, true, QRect(400, 100, 800, 300), one,
         QRect(401, 428, 900, 567)},
        // Readable, over the corner of the other where it hides least.
        {"no room around it: at the smallest size where it hides least", help, true, QRect(200, 150, 1200, 700), one,
         QRect(1, 20, 500, 300)},
        {"a window of fixed size is not narrowed", help, false, QRect(500, 300, 500, 300), one,
         QRect(699, 355, 900, 640)},
        {"on the other's screen", QRect(0, 0, 600, 400), true, QRect(1700, 100, 400, 300), {kScreen, kRightScreen},
         QRect(2109, 120, 600, 400)},
    };
    for (const BesideCase &c : cases) {
        WindowFit::Window w;
        w.Client = c.client;
        w.Frame = kFrame;
        w.MinimumClient = QSize(200, 100);
        w.Resizable = c.resizable;
        EXPECT_EQ(WindowFit::Beside(w, c.other, QRect(), c.screens, 8, QSize(500, 300)), c.expected) << c.name;
    }
}

// The help beside a dialog on the screens users have (1600 x 1000,
// 1280 x 1024), with a window manager's frame round both: beside the
// dialog at its size where a side holds it; narrowed or lowered into the
// largest room around the dialog where it stays readable (here 420 x 320);
// else readable over the dialog where it hides the least of its fields,
// never its row of buttons, or, where every place on the screen hides
// some of them, the fewest.
TEST(WindowFitTest, TheHelpBesideADialogNeverHidesItsButtons)
{
    struct HelpCase {
        const char *name;
        QRect screen;
        QRect dialog;  // its frame
        QRect buttons; // its row of buttons
        bool resizable;
        QRect expected; // the help's client area
    };
    const QRect wide(0, 0, 1600, 1000);
    const QRect tall(0, 0, 1280, 1024);
    const HelpCase cases[] = {
        {"a small dialog: at its size on the right", wide, QRect(300, 200, 300, 250), QRect(301, 405, 298, 30), true,
         QRect(609, 220, 900, 640)},
        // The room on its left is 2 pixels wider than the one on its right.
        {"a dialog 562 wide in the middle: narrowed into the larger room", wide, QRect(520, 250, 562, 500),
         QRect(521, 705, 560, 30), true, QRect(1, 270, 510, 640)},
        // No room holds it readable: over the corner that hides least.
        {"the hardware window in the middle", wide, QRect(411, 216, 779, 593), QRect(412, 770, 777, 30), true,
         QRect(1, 20, 420, 320)},
        // The bottom corners would hide the buttons; of the top ones the
        // nearer to where the help was.
        {"a builder nearly filling the screen", tall, QRect(90, 62, 1100, 900), QRect(91, 920, 1098, 30), true,
         QRect(1, 20, 420, 320)},
        {"a dialog over the whole screen: stays over its fields", wide, wide, QRect(1, 950, 1598, 30), true,
         QRect(300, 150, 420, 320)},
        {"buttons across the middle of the screen: the fewest hidden", wide, wide, QRect(0, 300, 1600, 400), true,
         QRect(300, 20, 420, 320)},
        {"a window of fixed size: at its size, clear of the buttons", wide, QRect(200, 150, 1200, 700),
         QRect(201, 800, 1198, 30), false, QRect(1, 20, 900, 640)},
    };
    for (const HelpCase &c : cases) {
        WindowFit::Window help;
        help.Client = QRect(300, 150, 900, 640);
        help.Frame = kFrame;
        help.MinimumClient = QSize(300, 200);
        help.Resizable = c.resizable;
        const QRect at = WindowFit::Beside(help, c.dialog, c.buttons, {c.screen}, 8, QSize(420, 320));
        EXPECT_EQ(at, c.expected) << c.name;
        if (c.buttons.height() < 100) { // a row of buttons the screen leaves room to keep clear
            EXPECT_FALSE(at.marginsAdded(kFrame).intersects(c.buttons.adjusted(-8, -8, 8, 8))) << c.name;
        }
        EXPECT_TRUE(c.screen.contains(at.marginsAdded(kFrame))) << c.name;
    }
}

// What a window's frame hides of what should stay in sight: the areas under
// it, each rectangle grown by the clearance, added up.
TEST(WindowFitTest, WhatAFrameHidesIsTheAreaUnderIt)
{
    WindowFit::Window w;
    w.Client = QRect(100, 100, 200, 100); // the frame: 99,80 to 300,204
    w.Frame = kFrame;
    EXPECT_EQ(WindowFit::Hidden(w, {}, 8), 0);
    EXPECT_EQ(WindowFit::Hidden(w, {QRect(309, 100, 10, 10)}, 8), 0) << "just clear";
    EXPECT_EQ(WindowFit::Hidden(w, {QRect(308, 100, 10, 10)}, 8), 26) << "one column of the clearance";
    EXPECT_EQ(WindowFit::Hidden(w, {QRect(150, 70, 20, 20)}, 8), 36 * 18) << "under the title bar";
    EXPECT_EQ(WindowFit::Hidden(w, {QRect(120, 120, 10, 10), QRect(200, 150, 10, 10)}, 0), 200)
        << "two, added up";
}

// A view whose content leaves a window no free place: the window goes along
// one of the view's edges, as near its place as the edge allows, and the
// content into the rest of the view, where it keeps the largest size.
TEST(WindowFitTest, ARoomBesideTheContentIsMadeWhereTheContentKeepsMostOfItsSize)
{
    const QRect view(185, 77, 1080, 906);
    WindowFit::Window panel;
    panel.Client = QRect(300, 480, 515, 305); // the frame: 299,460 517x330
    panel.Frame = kFrame;
    const QRect circuit(314, 91, 830, 880);

    const QList<WindowFit::Room> rooms = WindowFit::RoomsBeside(panel, view, circuit, 30, 8, 0.5);
    ASSERT_EQ(rooms.size(), 4);
    // Right and left keep 525 of 830 pixels' width, below and above 538 of
    // 880 pixels' height.
    EXPECT_EQ(rooms[0].client, QRect(749, 480, 515, 305)) << "right";
    EXPECT_EQ(rooms[0].content, QRect(185, 77, 555, 906));
    EXPECT_DOUBLE_EQ(rooms[0].scale, 525.0 / 830);
    EXPECT_EQ(rooms[1].client, QRect(186, 480, 515, 305)) << "left";
    EXPECT_EQ(rooms[1].content, QRect(710, 77, 555, 906));
    EXPECT_EQ(rooms[2].client, QRect(300, 673, 515, 305)) << "below";
    EXPECT_EQ(rooms[2].content, QRect(185, 77, 1080, 568));
    EXPECT_DOUBLE_EQ(rooms[2].scale, 538.0 / 880);
    EXPECT_EQ(rooms[3].client, QRect(300, 97, 515, 305)) << "above";
    EXPECT_EQ(rooms[3].content, QRect(185, 415, 1080, 568));

    EXPECT_EQ(WindowFit::RoomsBeside(panel, view, circuit, 30, 8, 0.62).size(), 2) << "below and above too small";
    EXPECT_TRUE(WindowFit::RoomsBeside(panel, view, circuit, 30, 8, 0.7).isEmpty());

    // Content that fits anyway keeps its size; the order of the sides
    // decides.
    const QList<WindowFit::Room> small = WindowFit::RoomsBeside(panel, view, QRect(400, 200, 200, 100), 30, 8, 0.5);
    ASSERT_EQ(small.size(), 4);
    EXPECT_DOUBLE_EQ(small[0].scale, 1.0);
    EXPECT_EQ(small[0].client, QRect(749, 480, 515, 305));
    EXPECT_EQ(small[1].client, QRect(300, 673, 515, 305));

    // A window larger than the view has no room on it.
    panel.Client = QRect(300, 100, 515, 1000);
    EXPECT_TRUE(WindowFit::RoomsBeside(panel, view, circuit, 30, 8, 0.5).isEmpty());
}

// A view too small for the window beside its content (a main window not
// maximised on a 1280 x 1024 screen): the window reaches out across one of
// the view's edges as far as the screen allows, over the least of the
// window's bars, and the content goes into the rest of the view.
TEST(WindowFitTest, ARoomReachingOutOfASmallViewHidesTheLeastOfTheBars)
{
    const QList<QRect> screens{QRect(0, 0, 1280, 1024)};
    const QRect view(250, 130, 790, 560);
    const QRect frame(40, 40, 1024, 750); // the main window's frame round the view
    const QList<QRect> bars{QRect(QPoint(40, 40), QPoint(1063, 129)), QRect(QPoint(40, 690), QPoint(1063, 789)),
                            QRect(QPoint(40, 130), QPoint(249, 689)), QRect(QPoint(1040, 130), QPoint(1063, 689))};
    ASSERT_EQ(frame, bars[0] | bars[1] | bars[2] | bars[3] | view);
    WindowFit::Window panel;
    panel.Client = QRect(300, 480, 515, 305); // the frame: 299,460 517x330
    panel.Frame = kFrame;
    const QRect circuit(265, 145, 760, 530);
    ASSERT_TRUE(WindowFit::RoomsBeside(panel, view, circuit, 30, 8, 0.5).isEmpty()) << "no room inside the view";

    const QList<WindowFit::Room> rooms = WindowFit::RoomsReachingOut(panel, view, circuit, bars, screens, 30, 8, 0.5);
    ASSERT_EQ(rooms.size(), 4);
    // Right: the frame at the screen's edge over the scroll bar and a
    // corner of the status line; the circuit keeps 475 of 760 pixels.
    EXPECT_EQ(rooms[0].client, QRect(764, 380, 515, 305)) << "right";
    EXPECT_EQ(rooms[0].content, QRect(250, 130, 505, 560));
    EXPECT_DOUBLE_EQ(rooms[0].scale, 475.0 / 760);
    // Every room lies on the screen, beside its content, and hides no more
    // of the bars than the one before.
    qint64 before = 0;
    for (const WindowFit::Room &room : rooms) {
        const WindowFit::Window at{room.client, kFrame, {}, false};
        EXPECT_TRUE(screens[0].contains(room.client.marginsAdded(kFrame))) << room.client.x() << "," << room.client.y();
        EXPECT_EQ(WindowFit::Hidden(at, {room.content}, 8), 0) << room.client.x() << "," << room.client.y();
        EXPECT_TRUE(view.contains(room.content));
        const qint64 hidden = WindowFit::Hidden(at, bars, 8);
        EXPECT_GE(hidden, before);
        before = hidden;
    }
    // A room whose content is smaller than asked is left out; a window
    // larger than the screen has none.
    EXPECT_TRUE(WindowFit::RoomsReachingOut(panel, view, circuit, bars, screens, 30, 8, 0.99).isEmpty());
    panel.Client = QRect(300, 100, 515, 1100);
    EXPECT_TRUE(WindowFit::RoomsReachingOut(panel, view, circuit, bars, screens, 30, 8, 0.5).isEmpty());
}
