// The integrator, differentiator, formula component and converters wired
// on a sheet and run through preparation, steps and two runs with their
// saved states.
#include "support/SimHarness.h"
#include "components/logic/BT_Differenzierer.h"
#include "components/logic/BT_Formel.h"
#include "components/logic/BT_Integrierer.h"
#include "components/logic/BT_Wandler.h"
#include "core/program/Clock.h"
#include "core/files/IniFile.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace simharness;

namespace {

// A constant 1 integrated over real time, doubled by a formula, converted
// to 8 bits and back; a differentiator recovers the constant from the
// integral. The integral survives into the second run through the state
// file; everything else starts afresh.
TEST(AnalogSheet, IntegralThroughFormulaAndConvertersOverTwoRuns)
{
    ManualClock clock;
    ScopedClock scoped(clock);
    TPlatine root;
    auto *source = Place<TProbe>(root, 100, 300, 0, 1);
    source->OnCalculate = [](TProbe &p) { p.WriteOutputValue(0, 1); };
    auto *integral = Place<TBTIntegrierer>(root, 500, 300);
    auto *slope = Place<TBTDifferenzierer>(root, 900, 700);
    auto *formula = Place<TBTFormel>(root, 900, 300);
    formula->Formula = QStringLiteral("E0*2");
    auto *adc = Place<TBTADC>(root, 1300, 300);
    auto *dac = Place<TBTDAC>(root, 1800, 300);
    ConnectVia(root, source->Output(0), integral->Input(0), 400);
    ConnectVia(root, integral->Output(0), formula->Input(0), 800);
    ConnectVia(root, integral->Output(0), slope->Input(0), 800);
    ConnectVia(root, formula->Output(0), adc->Input(0), 1200);
    for (int bit = 0; bit < 8; ++bit)
        ConnectVia(root, adc->Output(7 - bit), dac->Input(bit), 1600 + 10 * bit);

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("states.ini")), false);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        root.PrepareSimulation();
        if (run == 1)
            root.LoadStates(ini, false);
        ASSERT_EQ(formula->Input(0).Driver, &integral->Output(0));
        ASSERT_EQ(dac->Input(0).Driver, &adc->Output(7));
        const Extended start = run == 0 ? 0 : 1.2L;
        // The state file holds the integral as a double.
        EXPECT_NEAR(double(integral->Output(0).Value), double(start), 1e-15);
        for (int ms = 1; ms <= 1200; ++ms) {
            clock.AdvanceMs(1);
            root.SimStep();
        }
        const Extended value = start + 1.2L;
        EXPECT_NEAR(double(integral->Output(0).Value), double(value), 1e-12);
        EXPECT_NEAR(double(formula->Output(0).Value), double(2 * value), 1e-12);
        const int code = int(std::lround(double(2 * value / (5.0L / 255))));
        EXPECT_NEAR(double(dac->Output(0).Value), code * 5.0 / 255, 1e-12);
        EXPECT_NEAR(double(slope->Output(0).Value), 1.0, 1e-9);

        root.SaveStates(ini);
        root.StopAll();
        EXPECT_EQ(integral->Output(0).Value, 0.0L);
        EXPECT_EQ(formula->Output(0).Value, 0.0L);
        EXPECT_EQ(slope->Output(0).Value, 0.0L);
    }
}

} // namespace
