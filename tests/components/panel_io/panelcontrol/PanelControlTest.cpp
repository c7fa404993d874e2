/*
 * Tests the panel-control components: page activation, hotkey receive and send, stop, and the test
 * point. FakeWindow installs itself as the PanelWindowControl while it exists and records
 * activated pages, key presses, releases and close requests; its key handlers also forward to
 * PanelKeyListeners, so receivers see the keys. Inputs are driven through the fixture's drivers,
 * and records are checked with Record and RoundTrip.
 */
#include "components/panel_io/PanelIoTestSupport.h"
#include "components/panel_io/panelcontrol/BT_PanelControl.h"
#include "core/program/MainState.h"
#include "core/text/Hotkey.h"
#include "frontpanel/PanelControl.h"
#include <QImage>
#include <QPainter>

using namespace paneliotest;

namespace {

class FakeWindow : public PanelWindowControl {
public:
    // Install(this) here and Install(nullptr) in the destructor keep the installed window from
    // outliving the fixture.
    FakeWindow() { Install(this); }
    ~FakeWindow() override { Install(nullptr); }
    std::vector<int> Pages;
    std::vector<std::pair<int, int>> Downs, Ups;
    int Closes = 0;
    void ActivatePage(int i) override { Pages.push_back(i); }
    void KeyDown(int k, uint8_t s) override
    {
        Downs.emplace_back(k, s);
        PanelKeyListeners::KeyDown(uint16_t(k), s);
    }
    void KeyUp(int k, uint8_t s) override
    {
        Ups.emplace_back(k, s);
        PanelKeyListeners::KeyUp(uint16_t(k));
    }
    void RequestClose() override { ++Closes; }
};

class PanelControl : public PanelIoTest {
protected:
    FakeWindow window;
};

// Trace: low from the start, then high, activate nothing; the fall back to low activates once,
// with page 0 here. Seite 3 must survive RoundTrip and appear at the end of the hint.
TEST_F(PanelControl, ActivationOnFallingEdgesOnly)
{
    auto c = Make<TBTFPActivate>("TBTFPActivate");
    EXPECT_EQ(c->Input(0).Name, QStringLiteral("|CLK"));
    c->SimStart();
    drivers.Bit(*c, 0, false);
    c->Calculate(); // LOW from the start: nothing
    drivers.Bit(*c, 0, true);
    c->Calculate();
    EXPECT_TRUE(window.Pages.empty());
    drivers.Bit(*c, 0, false);
    c->Calculate();
    EXPECT_EQ(window.Pages, std::vector<int>{0});
    c->Seite = 3;
    EXPECT_EQ(Record(*c).right(2).toHex(), QByteArray("0203")); // Integer page number
    auto back = RoundTrip(*c);
    EXPECT_EQ(back->Seite, 3);
    EXPECT_TRUE(back->GetHint().endsWith(QStringLiteral("\r# 3")));
}

TEST_F(PanelControl, HotkeyReceiversCompareModifiersExactly)
{
    auto a = Make<TBTHotkey_Empfangen>("TBTHotkey_Empfangen");
    auto b = Make<TBTHotkey_Empfangen>("TBTHotkey_Empfangen");
    auto none = Make<TBTHotkey_Empfangen>("TBTHotkey_Empfangen");
    // a and b share Ctrl+A; none keeps its default binding. A without modifiers and Ctrl+Shift+A
    // leave a low; only exactly Ctrl+A sets both a and b high.
    for (auto *c : {a.get(), b.get()}) {
        c->Key.Key = 'A';
        c->Key.Modifiers = Hotkeys::ssCtrl;
    }
    PanelKeyListeners::KeyDown('A', 0);
    EXPECT_FALSE(High(*a, 0));
    PanelKeyListeners::KeyDown('A', Hotkeys::ssCtrl | Hotkeys::ssShift);
    EXPECT_FALSE(High(*a, 0));
    PanelKeyListeners::KeyDown('A', Hotkeys::ssCtrl);
    EXPECT_TRUE(High(*a, 0));
    EXPECT_TRUE(High(*b, 0));
    EXPECT_FALSE(High(*none, 0));
    PanelKeyListeners::KeyUp('A'); // Ctrl already released: still counts
    EXPECT_FALSE(High(*a, 0));
    // Destroying b must remove it from the listeners, one fewer than before.
    const int count = PanelKeyListeners::Count();
    b.reset();
    EXPECT_EQ(PanelKeyListeners::Count(), count - 1);
    // The binding's record: key code, Shift, Ctrl, Alt, key-list index.
    EXPECT_EQ(Record(*a).right(7).toHex(), QByteArray("0241" "08" "09" "08" "0200"));
    auto back = RoundTrip(*a);
    EXPECT_EQ(back->Key.Key, 'A');
    EXPECT_EQ(back->Key.Modifiers, Hotkeys::ssCtrl);
}

TEST_F(PanelControl, HotkeySenderPressesOnFallingAndReleasesOnRising)
{
    auto s = Make<TBTHotkey_Senden>("TBTHotkey_Senden");
    s->Key.Key = 27;
    // Input 0 is left open; the first step sends a release, the fall to low sends one press of key
    // 27, and staying low sends no more.
    Drivers::Open(*s, 0);
    s->Calculate(); // unconnected: a release first
    ASSERT_EQ(window.Ups.size(), 1u);
    drivers.Bit(*s, 0, false);
    s->Calculate();
    ASSERT_EQ(window.Downs.size(), 1u);
    EXPECT_EQ(window.Downs[0].first, 27);
    s->Calculate();
    EXPECT_EQ(window.Downs.size(), 1u);
}

TEST_F(PanelControl, StopIsQueuedOnAFallingEdge)
{
    // High then low is one falling edge, so the window gets exactly one close request.
    auto c = Make<TBTStop>("TBTStop");
    c->SimStart();
    drivers.Bit(*c, 0, true);
    c->Calculate();
    drivers.Bit(*c, 0, false);
    c->Calculate();
    EXPECT_EQ(window.Closes, 1);
}

TEST_F(PanelControl, TestPointShowsItsValueOnlyWhileRunningWithStates)
{
    // The step stores the input value 1234.5; while the simulation is not running DrawLiveState
    // leaves the image white.
    auto c = Make<TBTTestpunkt>("TBTTestpunkt");
    drivers.Set(*c, 0, 1234.5L);
    c->SimStart();
    c->Calculate();
    EXPECT_EQ(c->Stored(), 1234.5L);
    QImage img(600, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    c->DrawLiveState(p); // not running: nothing drawn
    p.end();
    EXPECT_EQ(img.pixel(img.width() / 2, img.height() / 2), qRgb(255, 255, 255));

    // Running with states shown: the value in red, drawn again only when it
    // changed.
    const bool wasRunning = MainState::SimulationRunning;
    // The global running flag is saved and put back so later tests see its old value.
    MainState::SimulationRunning = true;
    c->ShowLiveLevels = true;
    // Draws the live state on a fresh white image and counts red pixels, sampling every second
    // pixel in both directions.
    const auto redPixels = [&] {
        QImage pic(800, 800, QImage::Format_RGB32);
        pic.fill(Qt::white);
        QPainter painter(&pic);
        c->DrawLiveState(painter);
        painter.end();
        int red = 0;
        for (int y = 0; y < pic.height(); y += 2)
            for (int x = 0; x < pic.width(); x += 2)
                red += pic.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    EXPECT_GT(redPixels(), 0);
    EXPECT_EQ(redPixels(), 0); // unchanged: not drawn again
    MainState::SimulationRunning = wasRunning;
}

} // namespace
