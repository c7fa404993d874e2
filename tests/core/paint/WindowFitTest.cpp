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
