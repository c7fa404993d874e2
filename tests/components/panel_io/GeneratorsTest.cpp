/*
 * Tests the generator components, each built by class name through the class registry: the signal,
 * pulse and ramp generators running against the hand-moved clock, the random source in both of its
 * modes, and the fixed properties of the family, Vcc included. Each test sets inputs through
 * driver pins and calls SimStart. It then alternates clock advances with Calculate and reads the
 * output values, where High counts anything above 2.5 as a logic one. The signal generator's phase
 * is read directly through PhaseTime. The random source's limits and mode are set either as fields
 * followed by ApplyMode, or through the scripted property dialog.
 */
#include "PanelIoTestSupport.h"
#include "components/panel_io/generators/BT_Generators.h"
#include <cmath>
#include <set>

using namespace paneliotest;

namespace {

// The fixture gives each test a fresh hand-moved clock, fresh drivers and German texts, and puts
// the program and project folders back afterwards.
class Generators : public PanelIoTest {};

// One period of 1 s sampled at quarter periods (1 ms steps on the test
// clock): every waveform's value at each phase.
TEST_F(Generators, SignalGeneratorWaveformsOverOnePeriod)
{
    auto g = Make<TBTFktGenerator>("TBTFktGenerator");
    drivers.Set(*g, 0, 1.0); // f = 1 Hz
    drivers.Set(*g, 1, 2.0); // A = 2
    g->SimStart();
    struct Expect {
        int ms;
        double dwn, rup, tri, rec, sin;
    };
    // With f = 1 Hz and A = 2, and x the phase as a fraction of the period, the rows follow DWN =
    // A(1 − 2x), RUP = A(2x − 1) and SIN = A sin 2πx. TRI climbs from −A to A over the first half
    // and back down over the second, and REC is +A then −A. At 250 ms, x = 0.25 gives DWN 1 and
    // RUP −1.
    const Expect expected[] = {
        {0, 2, -2, -2, 2, 0},
        {250, 1, -1, 0, 2, 2},
        {500, 0, 0, 2, 2, 0},  // sine exactly 0 or rounding below: checked apart
        {750, -1, 1, 0, -2, -2},
    };
    int now = 0;
    for (const Expect &e : expected) {
        // The clock moves only by the gap to the next row, so each row's time is measured from
        // SimStart.
        clock.AdvanceMs(e.ms - now);
        now = e.ms;
        g->Calculate();
        SCOPED_TRACE(e.ms);
        EXPECT_NEAR(double(g->Output(TBTFktGenerator::DWN).Value), e.dwn, 1e-9);
        EXPECT_NEAR(double(g->Output(TBTFktGenerator::RUP).Value), e.rup, 1e-9);
        EXPECT_NEAR(double(g->Output(TBTFktGenerator::SIN).Value), e.sin, 1e-9);
        // At exactly half a period TRI and REC sit on their turning point, so they are not checked
        // there.
        if (e.ms != 500) {
            EXPECT_NEAR(double(g->Output(TBTFktGenerator::TRI).Value), e.tri, 1e-9);
            EXPECT_EQ(double(g->Output(TBTFktGenerator::REC).Value), e.rec);
        }
    }
    // A step past the period end removes one period: phase 0.1 s.
    clock.AdvanceMs(350);
    // From 750 ms the 350 ms step reaches 1.1 s, and the phase wraps by one period to 0.1 s, so
    // RUP = 2 × (2 × 0.1) − 2 = −1.6.
    g->Calculate();
    EXPECT_NEAR(g->PhaseTime, 0.1, 1e-9);
    EXPECT_NEAR(double(g->Output(TBTFktGenerator::RUP).Value), 2 * 2 * 0.1 - 2, 1e-9);
}

// Square-wave duty cycle and frequency counted over many steps.
TEST_F(Generators, SignalGeneratorSquareWaveFrequencyAndDuty)
{
    auto g = Make<TBTFktGenerator>("TBTFktGenerator");
    // With f = 10 Hz and A = 1, ten periods fit into the second, and REC is above zero for half of
    // each one.
    drivers.Set(*g, 0, 10.0);
    drivers.Set(*g, 1, 1.0);
    g->SimStart();
    int high = 0, rises = 0;
    bool last = false;
    for (int step = 0; step < 10000; ++step) { // 1 s in 0.1 ms steps
        clock.Advance(1000);
        g->Calculate();
        const bool h = g->Output(TBTFktGenerator::REC).Value > 0;
        high += h;
        // last starts false, so a high first step also counts as a rise.
        rises += h && !last;
        last = h;
    }
    // The tolerances allow for the 0.1 ms steps landing on either side of each half-period
    // boundary.
    EXPECT_NEAR(high, 5000, 20);
    EXPECT_NEAR(rises, 10, 1);
}

TEST_F(Generators, SignalGeneratorWithoutInputsRunsSlowlyAtZero)
{
    auto g = Make<TBTFktGenerator>("TBTFktGenerator");
    g->SimStart();
    clock.AdvanceSeconds(250);
    g->Calculate();
    EXPECT_NEAR(g->PhaseTime, 250, 1e-6); // one period is 1000 s
    // With neither input driven, every output reads 0 even though the phase has moved the full 250
    // s without wrapping.
    for (int o = 0; o < 5; ++o)
        EXPECT_EQ(g->Output(o).Value, 0);
}

// Steps longer than a period lose one period each: x grows past 1.
TEST_F(Generators, SignalGeneratorLongStepsLeaveTheRange)
{
    auto g = Make<TBTFktGenerator>("TBTFktGenerator");
    drivers.Set(*g, 0, 10.0);
    drivers.Set(*g, 1, 1.0);
    g->SimStart();
    clock.AdvanceMs(250);
    g->Calculate();
    // A 10 Hz frequency gives a 0.1 s period, but the 0.25 s step subtracts it only once, leaving
    // 0.15 s, that is x = 1.5.
    EXPECT_NEAR(g->PhaseTime, 0.15, 1e-9);
    // RUP keeps its formula past the period end: 1 × (2 × 1.5 − 1) = 2, which is above the
    // amplitude.
    EXPECT_NEAR(double(g->Output(TBTFktGenerator::RUP).Value), 2 * 1.5 - 1, 1e-9);
}

TEST_F(Generators, PulseGeneratorTimesAndCarriesTheRemainder)
{
    auto p = Make<TBTPulse>("TBTPulse");
    drivers.Set(*p, 0, 0.003); // TH
    drivers.Set(*p, 1, 0.007); // TL
    p->SimStart();
    int high = 0, rises = 0;
    bool last = false;
    for (int step = 0; step < 2000; ++step) { // 1 s in 0.5 ms steps, with a jitter
        // Alternating steps of 7000 and 3000 clock units average to the 0.5 ms step, so phase ends
        // fall at varying points inside a step.
        clock.Advance(step % 2 ? 3000 : 7000);
        p->Calculate();
        const bool h = High(*p, 0);
        high += h;
        rises += h && !last;
        last = h;
    }
    // A mean period of 10 ms in 1 s.
    EXPECT_NEAR(rises, 100, 2);
    // TH / (TH + TL) = 30 % of 2000 steps gives 600 highs. The rise count stays near 100 only if
    // time that overshoots a phase end is carried into the next phase rather than dropped.
    EXPECT_NEAR(high, 600, 60);
}

TEST_F(Generators, PulseGeneratorFirstHighAfterTLAndZeroTimesToggleEveryStep)
{
    auto p = Make<TBTPulse>("TBTPulse");
    drivers.Set(*p, 0, 1.0);
    drivers.Set(*p, 1, 0.5);
    p->SimStart();
    clock.AdvanceMs(500);
    p->Calculate();
    // The generator starts low, and it is still low once exactly TL = 0.5 s has passed.
    EXPECT_FALSE(High(*p, 0));
    clock.AdvanceMs(1);
    p->Calculate();
    // One more millisecond takes the elapsed time past TL, and the output goes high.
    EXPECT_TRUE(High(*p, 0));

    // A zero high time and a negative low time make each phase end at once, so the level flips on
    // every Calculate, even with the smallest clock step.
    drivers.Set(*p, 0, 0);
    drivers.Set(*p, 1, -1);
    for (int i = 0; i < 4; ++i) {
        const bool before = High(*p, 0);
        clock.Advance(1);
        p->Calculate();
        EXPECT_NE(High(*p, 0), before);
    }
}

TEST_F(Generators, RampRunsAfterAFallingEdgeAndRestsAtY0)
{
    auto r = Make<TBTRampenGenerator>("TBTRampenGenerator");
    drivers.Set(*r, 0, 1);  // Y1
    drivers.Set(*r, 1, 3);  // Y2
    drivers.Set(*r, 2, 2);  // T
    drivers.Set(*r, 3, -1); // Y0
    drivers.Bit(*r, 4, false);
    // The inputs are Y1, Y2, T, Y0 and RUN, and the outputs are RUN, the elapsed time T and Y, as
    // the constants test lists them.
    r->SimStart();
    r->Calculate(); // LOW from the start: no ramp
    EXPECT_EQ(r->Output(2).Value, -1);
    EXPECT_FALSE(High(*r, 0));
    // A rise followed by a fall on RUN starts the ramp; the fall is what triggers it.
    drivers.Bit(*r, 4, true);
    r->Calculate();
    drivers.Bit(*r, 4, false);
    r->Calculate();
    EXPECT_TRUE(High(*r, 0));
    drivers.Set(*r, 1, 100); // held for this ramp
    clock.AdvanceMs(500);
    r->Calculate();
    // Halfway through T = 2 s, Y = 1 + (3 − 1) × 0.5 / 2 = 1.5, and the T output shows the 0.5 s
    // that have elapsed.
    EXPECT_NEAR(double(r->Output(2).Value), 1.5, 1e-9);
    EXPECT_NEAR(double(r->Output(1).Value), 0.5, 1e-9);
    clock.AdvanceMs(1600);
    r->Calculate();
    EXPECT_FALSE(High(*r, 0));
    // At 2.1 s the run ends, and the T output is capped at the duration 2 instead of showing 2.1.
    EXPECT_EQ(r->Output(1).Value, 2);
    EXPECT_NEAR(double(r->Output(2).Value), 1.5, 1e-9); // not written in this step
    r->Calculate();
    // Only the step after the end returns Y to Y0 = −1.
    EXPECT_EQ(r->Output(2).Value, -1);
}

TEST_F(Generators, RampWithZeroDurationEndsWithoutWritingY)
{
    auto r = Make<TBTRampenGenerator>("TBTRampenGenerator");
    // T is left undriven, which gives the zero duration this test needs.
    drivers.Set(*r, 1, 7);
    drivers.Set(*r, 3, 4);
    drivers.Bit(*r, 4, true);
    r->SimStart();
    r->Calculate(); // the rise from LOW
    // The second step, with RUN still high, shows the resting value Y0.
    r->Calculate();
    EXPECT_EQ(r->Output(2).Value, 4);
    drivers.Bit(*r, 4, false);
    // This fall starts a ramp of zero length.
    r->Calculate();
    clock.Advance(1);
    r->Calculate();
    EXPECT_FALSE(High(*r, 0));
    // The ramp ended without Y ever moving toward Y2 = 7.
    EXPECT_EQ(r->Output(2).Value, 4);
}

TEST_F(Generators, RandomMakesAValueEveryFifthStepWithinItsRange)
{
    auto r = Make<TBTRandom>("TBTRandom");
    r->Minimum = -3;
    r->Maximum = 5;
    r->SimStart();
    for (int round = 0; round < 200; ++round) {
        // The output is overwritten with a value outside the range as a marker, so an output the
        // component left untouched can be detected.
        r->Output(0).Value = 1000;
        for (int s = 1; s < 5; ++s) {
            r->Calculate();
            EXPECT_EQ(r->Output(0).Value, 1000);
        }
        r->Calculate();
        EXPECT_GE(r->Output(0).Value, -3);
        // In analogue mode the draw lies in [Minimum, Maximum), so the maximum itself is never
        // returned.
        EXPECT_LT(r->Output(0).Value, 5);
    }
}

TEST_F(Generators, DigitalRandomBitsAndOutputCount)
{
    struct Case {
        int maximum;
        int outputs;
    };
    // BitCount gives the number of binary digits of the maximum, with a minimum of one. For
    // example, 8 is 1000b and needs 4, 99999 lies between 2^16 and 2^17 and needs 17, and any
    // value below 2, negatives included, gives 1.
    for (const Case c : {Case{-5, 1}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{7, 3}, Case{8, 4}, Case{99999, 17}})
        EXPECT_EQ(TBTRandom::BitCount(c.maximum), c.outputs) << c.maximum;

    auto r = Make<TBTRandom>("TBTRandom");
    // Setting the first row to 1 switches to digital output, as the hint checked below shows, and
    // the third row sets the maximum to 8.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 1;
        dlg.Value(2).Number = 8;
        dlg.Choose(PropertyDialog::mrOK);
    };
    r->EditProperties();
    EXPECT_EQ(user.LastCaption, QStringLiteral("Random\rZufallswert"));
    // A maximum of 8 needs four bits, and the outputs are named from the highest bit down, so B3
    // comes first.
    ASSERT_EQ(r->OutputCount, 4);
    EXPECT_EQ(r->Output(0).Name, QStringLiteral("B3"));
    EXPECT_EQ(r->Output(3).Name, QStringLiteral("B0"));
    r->SimStart();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        r->Calculate();
        int v = 0;
        for (int o = 0; o < 4; ++o)
            v = v * 2 + High(*r, o);
        seen.insert(v);
    }
    // The bits are read back as a binary number with output 0 as the top bit. Over 2000 draws
    // every value from 0 to 8 appears and nothing else, so in this mode the maximum itself can be
    // drawn.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(r->GetHint().endsWith(QStringLiteral("\rdigital")));

    // A maximum one below the minimum draws the minimum.
    r->Minimum = 6;
    r->Maximum = 5;
    // ApplyMode rebuilds the outputs from the new maximum, and 5 needs three bits.
    r->ApplyMode();
    for (int i = 0; i < 5; ++i)
        r->Calculate();
    // Five Calculate calls always contain exactly one drawing step, and the three bits read 110b =
    // 6, the minimum.
    EXPECT_EQ(High(*r, 0) * 4 + High(*r, 1) * 2 + High(*r, 2), 6);
}

TEST_F(Generators, RandomRecordAndRoundTrip)
{
    auto r = Make<TBTRandom>("TBTRandom");
    r->Digital = true;
    r->Minimum = -2;
    // 300 lies between 256 and 512, so nine output bits are needed.
    r->Maximum = 300;
    r->ApplyMode();
    // After the component part with no inputs and nine outputs, the digital record appends its own
    // fields.
    EXPECT_EQ(Record(*r),
              ComponentRecord(0, 9, r->Label) + testsupport::Bytes({9, 2, 0xFE, 3, 0x2C, 0x01}));
    auto back = RoundTrip(*r);
    EXPECT_TRUE(back->Digital);
    EXPECT_EQ(back->Minimum, -2);
    EXPECT_EQ(back->Maximum, 300);
    EXPECT_EQ(back->OutputCount, 9);
    EXPECT_EQ(back->Output(0).Name, QStringLiteral("B8"));
    auto analogue = Make<TBTRandom>("TBTRandom");
    // A fresh random source is analogue, and its hint ends with its output range instead.
    EXPECT_TRUE(analogue->GetHint().endsWith(QStringLiteral("\r0...1")));
}

TEST_F(Generators, ConstantsOfTheFamily)
{
    struct Expect {
        const char *className;
        const char *praefix;
        int help;
        const char *in;
        const char *out;
        const char *names[3];
    };
    const Expect expected[] = {
        {"TBTFktGenerator", "SG", 18445, "f A", "DWN RUP TRI REC SIN",
         {"Signalgenerator", "Signal generator", "Générateur\rde signal"}},
        {"TBTPulse", "PG", 18296, "TH TL", "CLK", {"Pulsgenerator", "Pulse generator", "Générateur\rde impulsion"}},
        {"TBTRampenGenerator", "RG", 18446, "Y1 Y2 T Y0 |RUN", "RUN T Y", {"Rampengenerator", "Ramp generator", "Rampe"}},
        {"TBTRandom", "RND", 18545, "", "A", {"Random\rZufallswert", "Random", "Aléatoire"}},
        {"TBTVcc", "", 18530, "", "", {"Vcc (+5V)", "Vcc (+5V)", "Vcc (+5V)"}},
    };
    // Each class is made through the shared base type, so a single loop can read the prefix, help
    // id, pin names, record and library names.
    for (const Expect &e : expected) {
        auto c = Make<TDescribedComponent>(e.className);
        SCOPED_TRACE(e.className);
        EXPECT_EQ(c->Praefix, QString::fromLatin1(e.praefix));
        EXPECT_EQ(c->HelpId, e.help);
        QStringList in, out;
        for (int i = 0; i < c->InputCount; ++i)
            in << c->Input(i).Name;
        for (int i = 0; i < c->OutputCount; ++i)
            out << c->Output(i).Name;
        EXPECT_EQ(in.join(u' '), QString::fromLatin1(e.in));
        EXPECT_EQ(out.join(u' '), QString::fromLatin1(e.out));
        // The timed generators and Vcc add nothing to the component record.
        if (c->ClassName() != QLatin1String("TBTRandom")) {
            EXPECT_EQ(Record(*c), ComponentRecord(c->InputCount, c->OutputCount, c->Label));
        }
        for (uint8_t l : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(l);
            // The library name follows the language index, in the table's order of German, English
            // and French.
            EXPECT_EQ(c->BiboName(), QString::fromUtf8(e.names[l]));
        }
        // The language is reset before the next class, so that class's prefix check runs in
        // German.
        Sprachen::SetLanguageIndex(0);
    }
    Sprachen::SetLanguageIndex(2);
    // The prefix itself is translated: the French setting gives GS instead of SG.
    EXPECT_EQ(Make<TBTFktGenerator>("TBTFktGenerator")->Praefix, QStringLiteral("GS"));
    Sprachen::SetLanguageIndex(0);
    auto vcc = Make<TBTVcc>("TBTVcc");
    // Vcc has one output whose name is empty, which is why its table row joins to an empty string.
    EXPECT_EQ(vcc->OutputCount, 1);
    vcc->SimStart();
    // The 5 is present right after SimStart, without any Calculate call.
    EXPECT_EQ(vcc->Output(0).Value, 5);
    EXPECT_EQ(RoundTrip(*vcc)->OutputCount, 1);
}

} // namespace
