/*
 * Tests the TBT_Spiel and TBT_Totzone blocks: their constants and names in three languages, the
 * band that TBT_Spiel keeps around its input, its state across runs, and the TBT_Totzone
 * characteristic. Each test builds blocks with MakeBauteil, sets inputs through InputDrivers,
 * calls Calculate and compares exact Extended values.
 */
#include "ControlTestSupport.h"
#include "components/logic/BT_Spiel_Totzone.h"
#include "core/text/Sprachen.h"
#include <gtest/gtest.h>
#include <optional>

using namespace controltest;

namespace {

TEST(SpielTotzone, Constants)
{
    auto spiel = MakeBauteil<TBT_Spiel>();
    auto zone = MakeBauteil<TBT_Totzone>();
    EXPECT_EQ(spiel->Praefix, QStringLiteral("HYS-"));
    EXPECT_EQ(zone->Praefix, QStringLiteral("DZN-"));
    EXPECT_EQ(spiel->HelpId, 18428);
    EXPECT_EQ(zone->HelpId, 18429);
    EXPECT_FALSE(spiel->HasProperties);
    EXPECT_FALSE(zone->HasProperties);
    EXPECT_EQ(spiel->Input(0).Name + spiel->Input(1).Name + spiel->Output(0).Name, QStringLiteral("XHYSY"));
    EXPECT_EQ(zone->Input(0).Name + zone->Input(1).Name + zone->Input(2).Name + zone->Output(0).Name,
              QStringLiteral("XXLXHY"));
    const char *names[3][2] = {{"Spiel", "Totzone"}, {"Play", "Dead zone"}, {"Lecture", "Zone morte"}};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        EXPECT_EQ(spiel->BiboName(), QString::fromLatin1(names[language][0]));
        EXPECT_EQ(zone->BiboName(), QString::fromLatin1(names[language][1]));
    }
    Sprachen::SetLanguageIndex(0);
}

// Each step sets X and the band width H and checks the limits L and H. For example, x=3 with h=2
// moves the band from [-1,1] to [1,3] and writes its middle, 2; x=0 then moves it to [0,2] and
// writes 1.
TEST(Spiel, BandFollowsTheInputWithPlay)
{
    struct Step {
        Extended x, h;
        Extended low, high;
        std::optional<Extended> written; // empty: the output is not written
    };
    const Step steps[] = {
        {0.5L, 2, -1, 1, {}}, // re-centred band, output stays
        {3, 2, 1, 3, 2},
        {1.5L, 2, 1, 3, {}},
        {0, 2, 0, 2, 1},
        {0.5L, 4, -1, 3, {}}, // a wider band around the same middle
        {-2, 4, -2, 2, 0},
        {-2, 0, -2, -2, -2},  // no play: the band closes on the middle (0)
        {-1.25L, 0, -1.25L, -1.25L, -1.25L},
        {7, 0, 7, 7, 7},
        {kNaN, 0, 7, 7, {}},
        {1, kNaN, 7, 7, {}},  // a band of no width is not taken
        {kMaxExtended, 0, kMaxExtended, kMaxExtended, kMaxExtended},
        {-kMaxExtended, 0, -kMaxExtended, -kMaxExtended, -kMaxExtended},
        {0, kMaxExtended, -kMaxExtended, 0, -kMaxExtended / 2}, // the limits of the range
        {1, kInf, -kMaxExtended, 0, {}},                          // a band without limits is not taken
    };
    auto spiel = MakeBauteil<TBT_Spiel>();
    InputDrivers in(*spiel);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step &s = steps[i];
        SCOPED_TRACE(i);
        in.Set(0, s.x);
        in.Set(1, s.h);
        // No step can produce -99, so a -99 left after Calculate means the output was not written.
        spiel->Output(0).Value = -99;
        spiel->Calculate();
        EXPECT_EQ(spiel->L, s.low);
        EXPECT_EQ(spiel->H, s.high);
        EXPECT_EQ(spiel->Output(0).Value, s.written ? *s.written : -99.0L);
        // OutputValue is compared only in steps that write the output.
        if (s.written) {
            EXPECT_EQ(spiel->OutputValue, *s.written);
        }
    }
}

// One step with X=3 and H=2 gives output 2 and limits 1 and 3, which are saved under the section
// "MAIN.HYS-7". A fresh block with the same number loads them; an input of 1.5 lies inside [1,3],
// so its output stays 2.
TEST(Spiel, StateCarriesTheBandAcrossRuns)
{
    ControlStateFile file;
    auto spiel = MakeBauteil<TBT_Spiel>();
    spiel->SetNumber(7);
    InputDrivers in(*spiel);
    in.Set(1, 2);
    in.Set(0, 3);
    spiel->Calculate();
    spiel->SaveState(file.Ini(), QStringLiteral("MAIN"));
    spiel->SimStop(); // no start behaviour: the band stays
    EXPECT_EQ(spiel->H, 3.0L);
    EXPECT_EQ(file.Ini().ReadFloat(QStringLiteral("MAIN.HYS-7"), QStringLiteral("Output"), 0), 2.0);
    EXPECT_EQ(file.Ini().ReadFloat(QStringLiteral("MAIN.HYS-7"), QStringLiteral("HLimit"), 0), 3.0);
    EXPECT_EQ(file.Ini().ReadFloat(QStringLiteral("MAIN.HYS-7"), QStringLiteral("LLimit"), 0), 1.0);

    auto next = MakeBauteil<TBT_Spiel>();
    next->SetNumber(7);
    next->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    EXPECT_EQ(next->Output(0).Value, 2.0L);
    EXPECT_EQ(next->L, 1.0L);
    InputDrivers in2(*next);
    in2.Set(1, 2);
    in2.Set(0, 1.5L);
    next->Calculate();
    EXPECT_EQ(next->Output(0).Value, 2.0L);
}

// Inside [XL, XH] the output is 0. Beyond it, the output is the distance past the limit: x=3 with
// [-1,1] gives 2 and x=-4 gives -3. With all inputs open the output is 0, and with both limits
// open x passes unchanged, as 2.5 shows.
TEST(Totzone, Characteristic)
{
    struct Case {
        std::optional<Extended> x, xl, xh;
        Extended y;
    };
    const Case cases[] = {
        {0.5L, -1, 1, 0}, {3, -1, 1, 2}, {-4, -1, 1, -3}, {1, -1, 1, 0}, {-1, -1, 1, 0},
        {5, 2, 2, 3},     {-5, 2, 2, -7}, {5, 3, 1, 2},   {{}, {}, {}, 0}, {2.5L, {}, {}, 2.5L},
        {1e4000L, -1e4000L, 1e4000L, 0},
    };
    auto zone = MakeBauteil<TBT_Totzone>();
    InputDrivers in(*zone);
    for (const Case &c : cases) {
        // OpenAll clears every input first, so inputs a case leaves unset don't keep the previous
        // case's values.
        in.OpenAll();
        if (c.x)
            in.Set(0, *c.x);
        if (c.xl)
            in.Set(1, *c.xl);
        if (c.xh)
            in.Set(2, *c.xh);
        zone->Calculate();
        EXPECT_EQ(zone->Output(0).Value, c.y);
    }
    // No number, or a distance beyond the range: the output stays.
    for (const auto &[x, xl] : {std::pair{kNaN, 0.0L}, {0.5L, kNaN}, {kMaxExtended, -kMaxExtended}}) {
        in.Set(0, x);
        in.Set(1, xl);
        in.Set(2, xl);
        zone->Calculate();
        // The last characteristic case left the output at 0, so each of these inputs must leave it
        // there.
        EXPECT_EQ(zone->Output(0).Value, 0.0L);
    }
}

} // namespace
