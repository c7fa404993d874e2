// Gates wired on a sheet and run through the preparation and step: a half
// adder inside a macro, fed and read from the root sheet.
#include "support/SimHarness.h"
#include "components/logic/LogicGates.h"
#include <gtest/gtest.h>

using namespace simharness;

namespace {

// The XOR gate gives the sum and the AND gate gives the carry, each through a macro pin to a probe
// on the root sheet.
TEST(GateSimulation, HalfAdderInsideAMacro)
{
    TPlatine root;
    auto *a = Place<TProbe>(root, 300, 300, 0, 1);
    auto *b = Place<TProbe>(root, 300, 900, 0, 1);
    TMakro *macro = PlaceMacro(root, 1200, 300, QStringLiteral("HA"));
    TPlatine &inner = *macro->InnerSheet();
    TBTPin *inA = PlaceMacroPin(*macro, 200, 300, QStringLiteral("A"));
    TBTPin *inB = PlaceMacroPin(*macro, 200, 900, QStringLiteral("B"));
    TBTPin *sum = PlaceMacroPin(*macro, 1600, 300, QStringLiteral("S"));
    TBTPin *carry = PlaceMacroPin(*macro, 1600, 900, QStringLiteral("C"));
    auto *exor = Place<TBTExor>(inner, 800, 300);
    auto *andGate = Place<TBTAnd>(inner, 800, 900);
    ConnectVia(inner, inA->Input(0), exor->Input(0), 400);
    ConnectVia(inner, inA->Input(0), andGate->Input(0), 420);
    ConnectVia(inner, inB->Input(0), exor->Input(1), 440);
    ConnectVia(inner, inB->Input(0), andGate->Input(1), 460);
    ConnectVia(inner, exor->Output(0), sum->Input(0), 1200);
    ConnectVia(inner, andGate->Output(0), carry->Input(0), 1220);
    auto *s = Place<TProbe>(root, 2000, 300, 1, 0);
    auto *c = Place<TProbe>(root, 2000, 900, 1, 0);
    ConnectVia(root, a->Output(0), macro->Input(0), 800);
    ConnectVia(root, b->Output(0), macro->Input(1), 820);
    ConnectVia(root, macro->Output(0), s->Input(0), 1700);
    ConnectVia(root, macro->Output(1), c->Input(0), 1720);
    // Preparation resolves drivers straight through the macro pins. The XOR input is driven by
    // probe a's output, and probe s by the XOR output, as the two assertions check.
    root.PrepareSimulation();
    ASSERT_EQ(exor->Input(0).Driver, &a->Output(0));
    ASSERT_EQ(s->Input(0).Driver, &exor->Output(0));

    // Bit 0 of the loop counter feeds a and bit 1 feeds b, so all four pairs are tried. For
    // example, bits = 3 gives a sum of 0 and a carry of 1.
    for (int bits = 0; bits < 4; ++bits) {
        const bool x = bits & 1;
        const bool y = bits & 2;
        a->WriteOutputBit(0, x);
        b->WriteOutputBit(0, y);
        root.SimStep(); // the gates step after the root's probes: one step suffices
        EXPECT_EQ(s->ReadInputBit(0), x != y) << bits;
        EXPECT_EQ(c->ReadInputBit(0), x && y) << bits;
    }
}

TEST(GateSimulation, InverterRingTogglesEveryStep)
{
    TPlatine sheet;
    auto *inverter = Place<TBTInverter>(sheet, 300, 300);
    // The three wires route the output up to y = 100, across, and back down into the input,
    // closing a loop of one inverter.
    Connect(sheet, End(inverter->Output(0)), QPoint(inverter->Output(0).X, 100));
    Connect(sheet, QPoint(inverter->Output(0).X, 100), QPoint(inverter->Input(0).X, 100));
    Connect(sheet, QPoint(inverter->Input(0).X, 100), End(inverter->Input(0)));
    sheet.PrepareSimulation();
    // After preparation the inverter's input is driven by its own output.
    ASSERT_EQ(inverter->Input(0).Driver, &inverter->Output(0));
    std::vector<bool> levels;
    for (int i = 0; i < 4; ++i) {
        sheet.SimStep();
        // A value of 2.5 or more counts as HIGH. Each step inverts the level the previous step
        // left, which yields true, false, true, false.
        levels.push_back(inverter->Output(0).Value >= 2.5L);
    }
    EXPECT_EQ(levels, (std::vector<bool>{true, false, true, false}));
}

} // namespace
