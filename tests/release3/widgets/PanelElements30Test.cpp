// Panel elements that behave as their edition says: where a new element
// starts, the height of a new counter, whether the LED bar can be resized.
#include "core/program/Release.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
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

} // namespace
