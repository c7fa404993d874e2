// Pictures at the display rate: during a run a display keeps every step's
// value in its state and draws at the panel's refresh. What the screen
// shows after a run of steps with refreshes between them must equal what
// painting after every step shows, and elements that remember (a counter,
// the LED bar's peak LED) must see every step's value.
#include "IndicatorTestSupport.h"
#include "components/panel_io/displays/BT_Displays.h"
#include "components/panel_io/displays/BT_Indicators.h"
#include "core/sheet/Platine.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/displays/FP_7Segment.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include "support/PanelTestSupport.h"
#include "support/ScreenPixels.h"
#include "support/SimHarness.h"
#include <QGuiApplication>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <random>

using namespace indicatortest;
using screenpixels::Screen;
using screenpixels::Sync;

namespace {

constexpr int kRefreshEvery = 7;

struct Kind {
    const char *name;
    std::function<TFP_Element *(QWidget *)> make;
    // Step i of the sequence; the values jump about and repeat.
    std::function<void(TFP_Element &, int, std::mt19937 &)> step;
    // The element's own account of what it shows.
    std::function<QString(TFP_Element &)> shown;
};

template <class E>
E &As(TFP_Element &e)
{
    return static_cast<E &>(e);
}

std::vector<Kind> Kinds()
{
    // At the refresh steps the first value, so a refresh often finds the
    // value of the refresh before while the steps between changed it.
    const auto pick = [](std::mt19937 &rng, int i, std::initializer_list<double> values) {
        const size_t k = rng() % values.size();
        return *(values.begin() + (i % kRefreshEvery == kRefreshEvery - 1 ? 0 : k));
    };
    return {
        {"numeric display", [](QWidget *w) { return new TNumDisplay(w); },
         [pick](TFP_Element &e, int i, std::mt19937 &rng) {
             As<TNumDisplay>(e).SetNDValue(pick(rng, i, {0, 5, 12.5, -3.25, 100, 99.99, 1234.5, 0.001}));
         },
         [](TFP_Element &e) { return As<TNumDisplay>(e).ShownText(); }},
        {"auto-range display",
         [](QWidget *w) {
             auto *d = new TNumDisplay(w);
             d->AutoRange = true;
             return d;
         },
         [pick](TFP_Element &e, int i, std::mt19937 &rng) {
             As<TNumDisplay>(e).SetNDValue(pick(rng, i, {0.002, 5, 12000, -0.5, 3e6}));
         },
         [](TFP_Element &e) { return As<TNumDisplay>(e).ShownText(); }},
        {"text display",
         [](QWidget *w) {
             auto *d = new TNumDisplay(w);
             d->TextMode = true;
             return d;
         },
         [](TFP_Element &e, int i, std::mt19937 &rng) {
             static const char *const texts[] = {"Aus", "Ein", "Störung", "", "Ein"};
             const size_t k = i % kRefreshEvery == kRefreshEvery - 1 ? 0 : rng() % std::size(texts);
             As<TNumDisplay>(e).SetNDUserText(QString::fromUtf8(texts[k]));
         },
         [](TFP_Element &e) { return As<TNumDisplay>(e).ShownText(); }},
        {"LED digits", [](QWidget *w) { return new TLEDDisplay(w); },
         [pick](TFP_Element &e, int i, std::mt19937 &rng) {
             auto &d = As<TLEDDisplay>(e);
             d.SetNDValue(pick(rng, i, {0, 7, 42.5, -1, 8888}));
             d.SetDigitColour(i % 3 ? Colors::clWhite : Colors::RGB(255, 0, 0));
             d.SetNDEingeschaltet(i % 5 != 0);
         },
         [](TFP_Element &e) { return As<TLEDDisplay>(e).Caption(); }},
        {"counter", [](QWidget *w) { return new TCounter(w); },
         [](TFP_Element &e, int i, std::mt19937 &rng) {
             auto &c = As<TCounter>(e);
             // Counts that flip several digits back and forth.
             static const int32_t counts[] = {99, 100, 1099, 1100, 9999, 0, 5};
             const size_t k = rng() % std::size(counts);
             if (k == 0)
                 c.Increment();
             else
                 c.SetCZaehlerstand(counts[i % kRefreshEvery == kRefreshEvery - 1 ? 0 : k]);
         },
         [](TFP_Element &e) { return As<TCounter>(e).DigitText(); }},
        {"meter",
         [](QWidget *w) {
             auto *m = new TMeter(w);
             m->SetMTraegheit(0);
             return m;
         },
         [pick](TFP_Element &e, int i, std::mt19937 &rng) { As<TMeter>(e).SetMWert(pick(rng, i, {0, 10, 55, 100, 130, -5})); },
         [](TFP_Element &e) { return QString::number(As<TMeter>(e).Movement().TargetAngle); }},
        {"LED", [](QWidget *w) { return new TPLED(w); },
         [](TFP_Element &e, int i, std::mt19937 &rng) {
             As<TPLED>(e).SetEingeschaltet(rng() % 2 || i % kRefreshEvery == kRefreshEvery - 1);
         },
         [](TFP_Element &e) { return QString::number(As<TPLED>(e).CurrentColor()); }},
        {"LED bar",
         [](QWidget *w) {
             auto *b = new TLEDBAR(w);
             b->SetLEDAttack(0);
             b->SetLEDDecay(0);
             return b;
         },
         [pick](TFP_Element &e, int i, std::mt19937 &rng) { As<TLEDBAR>(e).SetWert(pick(rng, i, {0, 15, 50, 85, 100, 40})); },
         [](TFP_Element &e) { return QString::number(As<TLEDBAR>(e).Levels().PeakLevel()); }},
        {"luminous bar",
         [](QWidget *w) {
             auto *b = new TLeuchtbalken(w);
             b->SetLEDAttack(0);
             b->SetLEDDecay(0);
             return b;
         },
         [pick](TFP_Element &e, int i, std::mt19937 &rng) {
             As<TLeuchtbalken>(e).SetWert(pick(rng, i, {0, 15, 50, 85, 100, 40}));
         },
         [](TFP_Element &e) { return QString::number(As<TLeuchtbalken>(e).ShownLevel()); }},
        {"HEX digit", [](QWidget *w) { return new THexDisplay(w); },
         [](TFP_Element &e, int i, std::mt19937 &rng) {
             As<THexDisplay>(e).SetStand(i % kRefreshEvery == kRefreshEvery - 1 ? 10 : rng() % 16);
         },
         [](TFP_Element &e) { return QString(As<THexDisplay>(e).ShownChar()); }},
        {"seven segments", [](QWidget *w) { return new T7Segment(w); },
         [](TFP_Element &e, int i, std::mt19937 &rng) {
             As<T7Segment>(e).SetSegments(i % kRefreshEvery == kRefreshEvery - 1 ? 0x3F : int(rng() % 128));
         },
         [](TFP_Element &e) { return QString::number(As<T7Segment>(e).Segments()); }},
        {"lamp", [](QWidget *w) { return new TPLampe(w); },
         [pick](TFP_Element &e, int i, std::mt19937 &rng) { As<TPLampe>(e).SetIstSpannung(pick(rng, i, {0, 1, 2.5, 4, 5})); },
         [](TFP_Element &e) { return QString::number(As<TPLampe>(e).LampColour()); }},
    };
}

class PictureRefreshTest : public ::testing::Test {
protected:
    void TearDown() override { PanelRefresh::SetDeferred(false); }
};

} // namespace

TEST_F(PictureRefreshTest, AfterARunOfStepsTheScreenShowsWhatPaintingEveryStepShows)
{
    // The last step is a refresh step, and a part was repainted before it.
    constexpr int kSteps = 63;
    QWidget window;
    window.resize(700, 260);
    window.show();
    Sync(window);
    for (const Kind &kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<TFP_Element> everyStep(kind.make(&window));
        const std::unique_ptr<TFP_Element> atRefresh(kind.make(&window));
        everyStep->move(10, 10);
        atRefresh->move(350, 10);
        everyStep->show();
        atRefresh->show();
        Sync(window);

        // Painted after every step, as outside a run.
        PanelRefresh::SetDeferred(false);
        std::mt19937 a(36);
        for (int i = 0; i < kSteps; ++i) {
            kind.step(*everyStep, i, a);
            Sync(window);
        }

        // During a run: every step's value into the state, a refresh now
        // and then, the last one at the end of the run.
        PanelRefresh::SetDeferred(true);
        std::mt19937 b(36);
        for (int i = 0; i < kSteps; ++i) {
            kind.step(*atRefresh, i, b);
            // Now and then something repaints a part of it meanwhile.
            const bool refresh = i % kRefreshEvery == kRefreshEvery - 1;
            if (i % 5 == 2 && !refresh)
                atRefresh->update(QRect(0, 0, atRefresh->width() * 2 / 3, atRefresh->height()));
            Sync(window);
            if (refresh) {
                PanelRefresh::RefreshAll();
                Sync(window);
            }
        }
        PanelRefresh::SetDeferred(false);

        EXPECT_EQ(kind.shown(*atRefresh), kind.shown(*everyStep));
        const QImage expected = Screen(window, everyStep->geometry());
        const QImage got = Screen(window, atRefresh->geometry());
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(got, expected);
    }
}

// Between two refreshes nothing is painted; the refresh repaints only what
// differs from the picture (an LED back in its old state is left alone).
TEST_F(PictureRefreshTest, DuringARunPaintingWaitsForTheRefresh)
{
    QWidget window;
    window.resize(300, 100);
    auto *num = new TNumDisplay(&window);
    auto *led = new TPLED(&window);
    num->move(10, 10);
    led->move(200, 10);
    window.show();
    Sync(window);
    PaintSpy numPaints(num), ledPaints(led);
    numPaints.Reset();
    ledPaints.Reset();

    const QString before = num->ShownText();
    PanelRefresh::SetDeferred(true);
    for (int i = 0; i < 100; ++i) {
        num->SetNDValue(i);
        led->SetEingeschaltet(i % 2 == 0);
        Sync(window);
    }
    EXPECT_EQ(numPaints.Paints, 0);
    EXPECT_EQ(ledPaints.Paints, 0);
    EXPECT_EQ(num->ShownText(), before) << "the picture keeps the text of the last refresh";
    EXPECT_EQ(num->GetNDValue(), 99.0);
    EXPECT_EQ(PanelRefresh::Pending(), 2);

    PanelRefresh::RefreshAll();
    Sync(window);
    EXPECT_EQ(num->ShownText(), QStringLiteral(" 99,0000 V"));
    EXPECT_GT(numPaints.Paints, 0);
    EXPECT_EQ(ledPaints.Paints, 0) << "the LED ended off, as its picture shows it";
    EXPECT_EQ(PanelRefresh::Pending(), 0);

    // Outside a run a change is drawn at once.
    PanelRefresh::SetDeferred(false);
    led->SetEingeschaltet(true);
    Sync(window);
    EXPECT_GT(ledPaints.Paints, 0);
}

// A running design: a counter and an LED bar driven by components see every
// step, also those between two refreshes; the timer of the panel's run mode
// draws them.
TEST_F(PictureRefreshTest, ACounterAndThePeakLedSeeEveryStepOfARun)
{
    RegisterPanelTestClasses();
    TFrontplatte window;
    window.resize(600, 400);
    FrontPanelLink link(window);
    TPlatine root;
    link.Install(root);
    using namespace simharness;
    // The sequence: a clock for the counter, and a level that rises to 90 %
    // for a single step while the bar falls.
    auto *source = Place<TProbe>(root, 300, 300, 0, 2);
    long step = 0;
    source->OnCalculate = [&step](TProbe &p) {
        ++step;
        p.WriteOutputBit(0, step % 2 == 1);
        p.WriteOutputValue(1, step == 5 ? 90.0L : (step < 5 ? 50.0L : 10.0L));
    };
    auto *counter = Place<TBTCounter>(root, 1200, 300);
    auto *bar = Place<TBTLedBar>(root, 1200, 1200);
    ConnectVia(root, source->Output(0), counter->Input(0), 800);
    ConnectVia(root, source->Output(1), bar->Input(0), 850);
    ASSERT_TRUE(link.EnsureElement(root, *counter));
    ASSERT_TRUE(link.EnsureElement(root, *bar));
    auto *barElement = dynamic_cast<TLEDBAR *>(bar->FrontElement);
    auto *counterElement = dynamic_cast<TCounter *>(counter->FrontElement);
    ASSERT_TRUE(barElement && counterElement);
    counterElement->move(10, 10);
    barElement->move(200, 10);
    barElement->SetLEDDecay(0);
    window.show();
    QApplication::processEvents();

    root.PrepareSimulation();
    window.SetRunMode(true);
    for (int i = 0; i < 40; ++i)
        root.SimStep();
    // Every step counted, the one-step peak kept.
    EXPECT_EQ(counterElement->GetCZaehlerstand(), 20);
    EXPECT_EQ(counter->Output(0).Value, 20.0L);
    EXPECT_EQ(barElement->Levels().PeakLevel(), 2) << "the LED of 90 % stays lit";
    EXPECT_EQ(barElement->Levels().TargetLevel(), 10);
    EXPECT_NE(counterElement->DigitText(), QStringLiteral("0020")) << "not drawn yet";

    // The refresh timer draws them.
    QElapsedTimer waited;
    waited.start();
    while (counterElement->DigitText() != QStringLiteral("0020") && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(counterElement->DigitText(), QStringLiteral("0020"));
    const QImage screen = Screen(*barElement);
    const QRect peak = barElement->LedRect(2), dark = barElement->LedRect(5);
    EXPECT_EQ(screen.pixelColor(peak.center()), Colors::ToQColor(barElement->Levels().ZoneColour(2)));
    EXPECT_EQ(screen.pixelColor(dark.center()), Colors::ToQColor(LedLook::kDark));
    window.SetRunMode(false);
    root.StopAll();
}
