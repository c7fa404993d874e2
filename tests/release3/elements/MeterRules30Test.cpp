// The pointer meter's dialog rules: the colour presets and the size fitted
// to the meter type after OK.
#include "release3/elements/meters/MeterRules30.h"
#include <gtest/gtest.h>

using namespace MeterRules30;

TEST(MeterRules30Test, PresetsGiveTheFourColoursOfEachDial)
{
    const struct {
        Preset preset;
        Colours colours;
    } cases[] = {
        {Preset::White, {0x000000, 0x8000000F, 0x0000FF, 0xFFFFFF}},
        {Preset::Black, {0xFFFFFF, 0x8000000F, 0x0000FF, 0x000000}},
        {Preset::Yellow, {0x808000, 0x8000000F, 0x0000FF, 0xACFFFF}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PresetColours(c.preset), c.colours) << int(c.preset);
}

TEST(MeterRules30Test, TheSizeFollowsTheTypesRatio)
{
    const struct {
        int type;
        QSize before;
        QSize after;
    } cases[] = {
        {0, {160, 96}, {175, 96}},  // wide: the height stays, 1.827... x 96 = 175.4
        {0, {100, 100}, {100, 55}}, // square: the width stays, 100 / 1.827... = 54.7
        {0, {80, 200}, {80, 44}},   // tall
        {1, {160, 96}, {160, 96}},  // straight meters have no ratio
        {3, {30, 200}, {30, 200}},
        {4, {160, 96}, {96, 96}},   // axis meters are square
        {7, {50, 120}, {50, 50}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FitToRatio(c.before, AspectRatio(c.type)), c.after) << c.type;
    EXPECT_DOUBLE_EQ(AspectRatio(0), 1.8270676691729324);
    EXPECT_LT(AspectRatio(8), 0);
}

TEST(MeterRules30Test, HalvesRoundToEven)
{
    // 2.5 x 5 = 12.5 -> 12; 2.5 x 7 = 17.5 -> 18.
    EXPECT_EQ(FitToRatio({20, 5}, 2.5), QSize(12, 5));
    EXPECT_EQ(FitToRatio({20, 7}, 2.5), QSize(18, 7));
}
