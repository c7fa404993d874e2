// Clocks, flip-flops and the frequency counter wired on a sheet and run
// through preparation, steps, the display timer and two runs with their
// saved states.
#include "support/SimHarness.h"
#include "components/logic/BT_FreqCount.h"
#include "components/logic/BT_Taktgeber.h"
#include "components/logic/Bt_FlipFlops.h"
#include "core/program/Clock.h"
#include "core/files/IniFile.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace simharness;

namespace {

// A 10 Hz clock toggles a JK flip-flop (J and K open) on every falling edge;
// the counter on Q measures 5 Hz. The flip-flop's bit survives into the next
// run through the element-state file.
TEST(DigitalSheet, ClockDividerAndCounterOverTwoRuns)
{
    ManualClock clock;
    ScopedClock scoped(clock);
    TPlatine root;
    auto *gen = Place<TBTHiTakt>(root, 300, 300);
    gen->Frequency = 10;
    auto *jk = Place<TBTJKFF>(root, 900, 300);
    auto *fc = Place<TBTFreqCount>(root, 1600, 300);
    ConnectVia(root, gen->Output(0), jk->Input(2), 700);
    ConnectVia(root, jk->Output(1), fc->Input(0), 1400);
    root.PrepareSimulation();
    ASSERT_EQ(jk->Input(2).Driver, &gen->Output(0));
    ASSERT_EQ(fc->Input(0).Driver, &jk->Output(1));

    int qEdges = 0;
    bool lastQ = jk->Q;
    for (int ms = 1; ms <= 2900; ++ms) {
        clock.AdvanceMs(1);
        root.SimStep();
        if (ms % 50 == 0)
            root.RefreshDisplay();
        qEdges += jk->Q != lastQ ? 1 : 0;
        lastQ = jk->Q;
    }
    EXPECT_EQ(qEdges, 29); // 58 clock edges, 29 falling
    EXPECT_NEAR(double(fc->Output(0).Value), 5.0, 1e-3);

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("states.ini")), false);
    const bool savedQ = jk->Q;
    ASSERT_FALSE(savedQ); // an odd number of toggles from the start's HIGH
    root.SaveStates(ini);
    root.StopAll();
    EXPECT_EQ(gen->Output(0).Value, 0.0L);
    EXPECT_EQ(fc->Output(0).Value, 0.0L);
    EXPECT_TRUE(jk->Q); // the start state after the run

    root.PrepareSimulation();
    root.LoadStates(ini, false);
    EXPECT_EQ(jk->Q, savedQ);
    EXPECT_EQ(jk->Output(1).Value >= 2.5L, savedQ);
}

} // namespace
