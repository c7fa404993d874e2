// Panel elements that behave as their edition says: where a new element
// starts, the height of a new counter, whether the LED bar can be resized,
// which inner areas take the front panel colour.
#include "core/program/Release.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include "frontpanel/widgets/timers/FP_Clocks.h"
#include "support/ReleaseEdition.h"
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

struct EditionCase {
    const char *name;
    ReleaseInfo info;
    QPoint first, second; // where two new elements start
    int counterHeight;
    bool ledBarResizable;
};

TEST(PanelElements30Test, NewElementsFollowTheirEdition)
{
    const EditionCase cases[] = {
        {"release 4.0", Release::Release40(), QPoint(32, 32), QPoint(64, 32), 32, true},
        {"release 3.0", Release::Release30(), QPoint(10, 10), QPoint(10, 10), 34, false},
    };
    for (const EditionCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        ElementPlacement::Reset();
        EXPECT_EQ(ElementPlacement::Take(), c.first);
        EXPECT_EQ(ElementPlacement::Take(), c.second);

        ElementPlacement::Reset();
        TCounter counter;
        EXPECT_EQ(counter.height(), c.counterHeight);
        EXPECT_EQ(counter.pos(), c.first);

        TLEDBAR bar;
        EXPECT_EQ(bar.GetBisteHSkalierbar(), c.ledBarResizable);
        EXPECT_EQ(bar.GetBisteVSkalierbar(), c.ledBarResizable);
    }
    ElementPlacement::Reset();
}

// Without element frames an element whose inner area is nothing of its own
// takes the panel colour, also after the panel colour changed; elements
// with a background of their own (a meter's dial, a counter's, a display's,
// a clock's) keep it in both programs.
TEST(PanelElements30Test, InnerAreasTakeThePanelColourWhereThereAreNoFrames)
{
    struct Kind {
        const char *name;
        std::function<std::unique_ptr<TFP_Element>()> make;
        bool followsIn30;
        bool cornerShowsInnerArea = false;
    };
    const Kind kinds[] = {
        {"LED", [] { return std::make_unique<TPLED>(); }, true, true},
        {"two-colour LED", [] { return std::make_unique<TDuoLED>(); }, true, true},
        {"LED bar", [] { return std::make_unique<TLEDBAR>(); }, true},
        {"light bar", [] { return std::make_unique<TLeuchtbalken>(); }, true},
        {"plastic lamp", [] { return std::make_unique<TPLampe>(); }, true},
        {"scale", [] { return std::make_unique<TSkale>(); }, true},
        {"meter", [] { return std::make_unique<TMeter>(); }, false},
        {"counter", [] { return std::make_unique<TCounter>(); }, false},
        {"HEX display", [] { return std::make_unique<THexDisplay>(); }, false},
        {"stop watch", [] { return std::make_unique<TStopUhr>(); }, false},
    };
    constexpr TColor kOld = 0x336699, kNew = 0x00C000;
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        const Release::Scoped edition(info);
        const bool release30 = testsupport::EditionOf(info) == Edition::Release30;
        for (const Kind &k : kinds) {
            SCOPED_TRACE(std::string(k.name) + (release30 ? " in release 3.0" : " in release 4.0"));
            PanelGlobals::FrontPanelColor = kOld;
            const auto element = k.make();
            const TColor own = element->InnerColor();
            element->SetBisteTransparent(false);
            PanelGlobals::FrontPanelColor = kNew;
            const bool follows = release30 && k.followsIn30;
            EXPECT_EQ(element->InnerColor(), follows ? kNew : own);
            if (k.cornerShowsInnerArea) {
                // What the inner area shows next to the frame.
                element->resize(40, 40);
                const QImage picture = element->grab().toImage();
                const int i = element->FrameInset();
                EXPECT_EQ(picture.pixelColor(i, i), Colors::ToQColor(follows ? kNew : own));
            }
        }
    }
    PanelGlobals::FrontPanelColor = Colors::clBtnFace;
}

} // namespace
