/*
 * Checks the six registered flip-flop classes through their pins. Each test builds a component,
 * starts simulation, sets inputs through Drivers, calls Calculate and reads Q and /Q with High.
 * MakeFlipFlop builds components by class name from a registry that is filled once. MakeBauteil
 * builds them by type. RunSequence replays tables of input patterns on one component, so the state
 * a flip-flop keeps between steps is what the sequences check. The state tests save to and load
 * from a StateFile, and check how SimStart, SaveState, SimStop and LoadState interact when called
 * in that order.
 */
#include "components/logic/Bt_FlipFlops.h"
#include "DigitalTestSupport.h"
#include "LogicTestSupport.h"
#include "core/text/Sprachen.h"
#include <gtest/gtest.h>

using namespace digitaltest;

namespace {

// Builds a component by its registered class name and returns it typed as the flip-flop base. If
// the name does not give a flip-flop, it records a non-fatal test failure and returns null.
std::unique_ptr<TBTFlipFlop> MakeFlipFlop(const QString &className)
{
    // A function-local static, so the registry is filled on the first call only and every later
    // call reuses it.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        RegisterLogicClasses(r);
        return r;
    }();
    auto obj = registry.CreateRegistered(className);
    auto *ff = dynamic_cast<TBTFlipFlop *>(obj.get());
    if (!ff) {
        ADD_FAILURE() << "no flip-flop " << className.toStdString();
        return nullptr;
    }
    // Release the generic owner before wrapping the cast pointer, so only the returned unique_ptr
    // deletes the object when it goes out of scope.
    obj.release();
    return std::unique_ptr<TBTFlipFlop>(ff);
}

TEST(FlipFlops, Constants)
{
    // One row per class. praefixes and names are indexed by language 0 to 2, inputs lists the pin
    // names in pin order, and startQ is the Q level right after SimStart.
    struct Expect {
        const char *cls;
        const char *praefixes[3];
        int helpId;
        QStringList inputs;
        bool startQ;
        const char *names[3];
    };
    const Expect expected[] = {
        {"TBTRSFF", {"RS", "RS", "RS"}, 18300, {"S", "R"}, false, {"RS-FlipFlop", "RS-FF", "RS-FF"}},
        {"TBTRSFFZ", {"RSZ", "RSC", "RSC"}, 18305, {"1S", "C1", "1R"}, true,
         {"RS-FF\r(zustandsgest.)", "RS-FF\rwith clock", "RS-FF\ravec horloge"}},
        {"TBTRSFFF", {"RSF", "RS-MS", "RS-MS"}, 18310, {"/S", "1S", "|C1", "1R", "/R"}, true,
         {"RS-FF\r(flankengest.)", "RS-FF\r(master-slave)", "RS-FF\r(maître-esclave)"}},
        {"TBTJKFF", {"JK", "JK", "JK"}, 18315, {"/S", "1J", "|C1", "1K", "/R"}, true,
         {"JK-FlipFlop\r(master-slave)", "JK-FF\r(master-slave)", "JK-FF\r(maître-esclave)"}},
        {"TBTDFFZ", {"DZ", "DL", "LT"}, 18320, {"1D", "C1"}, true,
         {"D-FF\r(zustandsgest.)", "D-FF\r(transparent latch)", "Latch D-FF\r(transparent)"}},
        {"TBTDFFF", {"DF", "D-MS", "D-MS"}, 18325, {"/S", "1D", "|C1", "/R"}, false,
         {"D-FF\r(flankengest.)", "D-FF\r(master-slave)", "D-FF\r(maître-esclave)"}},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.cls);
        // Each language gets a freshly built component, since one built before the language switch
        // would keep the earlier prefix.
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            auto ff = MakeFlipFlop(QString::fromLatin1(e.cls));
            // The prefix follows the language at construction.
            EXPECT_EQ(ff->Praefix, QString::fromLatin1(e.praefixes[language]));
            EXPECT_EQ(ff->BiboName(), QString::fromUtf8(e.names[language]));
        }
        // Back to language 0, so the remaining checks and the following tests run with the first
        // language.
        Sprachen::SetLanguageIndex(0);
        auto ff = MakeFlipFlop(QString::fromLatin1(e.cls));
        EXPECT_EQ(ff->HelpId, e.helpId);
        EXPECT_FALSE(ff->HasProperties);
        EXPECT_FALSE(ff->OnDisplayList);
        // ASSERT ends the test here, so the loop below never indexes input pins that do not exist.
        ASSERT_EQ(ff->InputCount, e.inputs.size());
        for (int i = 0; i < ff->InputCount; ++i)
            EXPECT_EQ(ff->Input(i).Name, e.inputs[i]);
        // Output 1 is Q and output 0 is /Q. The High checks below and in every later test rely on
        // this order.
        ASSERT_EQ(ff->OutputCount, 2);
        EXPECT_EQ(ff->Output(0).Name, QStringLiteral("/Q"));
        EXPECT_EQ(ff->Output(1).Name, QStringLiteral("Q"));
        ff->SimStart();
        // Right after SimStart the two outputs must already be complementary, with Q at the
        // class's start level.
        EXPECT_EQ(High(*ff, 1), e.startQ);
        EXPECT_EQ(High(*ff, 0), !e.startQ);
        // The record is the component record alone.
        EXPECT_EQ(Record(*ff), ComponentRecord(ff->InputCount, 2, ff->GetLabel()));
    }
}

// A sequence of steps: the inputs as a pattern ('H', 'L', '-' open) and the
// expected Q after the step.
struct FlipFlopStep {
    // One character per input pin in the class's pin order. Pins beyond the pattern's length keep
    // whatever the previous step left on them.
    const char *inputs;
    bool q;
};

// cls selects the class by registered name, what labels the trace, and steps run in order on a
// single component.
struct Sequence {
    const char *cls;
    const char *what;
    std::vector<FlipFlopStep> steps;
};

// Each step sets every pin its pattern names and then calls Calculate once, so an edge is the
// change of a pin between two consecutive steps. Example for TBTJKFF with J and K open: start Q
// HIGH, "--L--" keeps HIGH, "--H--" is a rising edge and keeps HIGH, and the next "--L--" is a
// falling edge that toggles Q to LOW.
void RunSequence(const Sequence &s)
{
    SCOPED_TRACE(std::string(s.cls) + ": " + s.what);
    auto ff = MakeFlipFlop(QString::fromLatin1(s.cls));
    // Open pins go through the static Drivers::Open. Driven pins go through this drivers object,
    // which lives for the whole sequence.
    Drivers drivers;
    ff->SimStart();
    // Counts steps from 1 for the failure messages.
    int n = 0;
    for (const FlipFlopStep &step : s.steps) {
        ++n;
        const QString pattern = QString::fromLatin1(step.inputs);
        for (int i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '-')
                Drivers::Open(*ff, i);
            else
                drivers.Bit(*ff, i, pattern[i] == 'H');
        }
        ff->Calculate();
        EXPECT_EQ(High(*ff, 1), step.q) << "step " << n << " " << step.inputs;
        EXPECT_EQ(High(*ff, 0), !step.q) << "step " << n;
    }
}

TEST(FlipFlops, Sequences)
{
    // Trace of the TBTRSFFF "master at the rising, Q at the falling edge" row, starting from Q
    // HIGH. HHHLH is a rising clock with 1S and loads the master HIGH. HLHLH keeps the clock HIGH
    // and changes nothing. HLLLH is the falling edge and copies the master, so Q goes HIGH. HHHHH
    // rises with both 1S and 1R HIGH, and the next falling edge gives LOW.
    const Sequence sequences[] = {
        {"TBTRSFF", "set, hold, reset, both", {{"HL", true}, {"LL", true}, {"LH", false}, {"HL", true}, {"HH", false}}},
        {"TBTRSFF", "open inputs: R wins", {{"--", false}, {"H-", false}}},
        {"TBTRSFFZ", "acts only while C1", {{"HLL", true}, {"LLH", true}, {"LHH", false}, {"HHL", true},
                                           {"HHH", true}, {"LHL", true}, {"HLH", true}}},
        {"TBTDFFZ", "transparent while C1", {{"LH", false}, {"HH", true}, {"LL", true}, {"LH", false}}},
        // JK: /S, 1J, |C1, 1K, /R
        {"TBTJKFF", "J and K open toggle on every falling edge",
         {{"--L--", true}, {"--H--", true}, {"--L--", false}, {"--H--", false}, {"--L--", true}}},
        {"TBTJKFF", "J sets, K resets, none holds",
         {{"HLHHH", true}, {"HLLHH", false}, {"HHHLH", false}, {"HLLLH", true}, {"HLHLH", true}, {"HLLLH", true}}},
        {"TBTJKFF", "reset wins over set, clock consumed",
         {{"LHLHH", true}, {"LLLLL", false}, {"HHHLL", false}, {"HLLLH", false}, {"HLHLH", false},
          {"HHLLH", false}}},
        {"TBTJKFF", "/S sets without a clock", {{"HLLHH", true}, {"HLHHH", true}, {"HLLHH", false},
                                               {"LLLHH", true}}},
        // RS master-slave: /S, 1S, |C1, 1R, /R
        {"TBTRSFFF", "master at the rising, Q at the falling edge",
         {{"HLLHH", true}, {"HLHHH", true}, {"HLLHH", false}, {"HHHLH", false}, {"HLHLH", false},
          {"HLLLH", true}, {"HHHHH", true}, {"HLLLH", false}}},
        {"TBTRSFFF", "/S sets Q and the master at once",
         {{"HLHHH", true}, {"HLLHH", false}, {"LLLLH", true}, {"HLHLH", true}, {"HLLLH", true}}},
        // D master-slave: /S, 1D, |C1, /R
        {"TBTDFFF", "1D changing while the clock is HIGH changes nothing",
         {{"HHLH", false}, {"HHHH", false}, {"HLHH", false}, {"HLLH", true}, {"HLHH", true}, {"HHLH", false}}},
        {"TBTDFFF", "/R holds Q LOW; an edge then is not acted on later",
         {{"HHHH", false}, {"HHLL", false}, {"HHHL", false}, {"HHLL", false}, {"HHLH", false},
          {"HHHH", false}, {"HHLH", true}}},
        {"TBTDFFF", "/S acts on Q only, not on the master",
         {{"LLHH", true}, {"HLLH", false}}},
    };
    // Every table runs in this one test; the SCOPED_TRACE in RunSequence names the failing class
    // and row.
    for (const Sequence &s : sequences)
        RunSequence(s);
}

// A flip-flop's first step compares with the last clock level of the run
// before: a clock that ended HIGH and is HIGH again gives no rising edge.
TEST(FlipFlops, ClockLevelCarriesOverToTheNextRun)
{
    // All four pins HIGH: /S and /R inactive, 1D HIGH, and a clock that rises from its start
    // level.
    auto ff = MakeBauteil<TBTDFFF>();
    Drivers drivers;
    ff->SimStart();
    for (int i : {0, 1, 2, 3})
        drivers.Bit(*ff, i, true);
    ff->Calculate(); // rising edge: master HIGH, clock ends HIGH
    ff->SimStop();
    ff->SimStart();
    // SimStart puts the master back to LOW while the last clock level, HIGH, is kept.
    EXPECT_FALSE(ff->Master);
    ff->Calculate(); // still HIGH: no edge, the master stays LOW
    // The falling edge copies the master to Q, so Q LOW shows the second run saw no rising edge.
    drivers.Bit(*ff, 2, false);
    ff->Calculate();
    EXPECT_FALSE(High(*ff, 1));
}

// Stop saves the state first, then the start state returns; the next run
// loads what was saved.
TEST(FlipFlops, RunTimeStateAcrossTwoRuns)
{
    // A fresh StateFile starts empty and is shared by both halves of this test.
    StateFile file;
    const QString level = QStringLiteral("MAIN");
    {
        auto jk = MakeBauteil<TBTJKFF>();
        // With level "MAIN", prefix "JK" and number 4, the section read below is "MAIN.JK4".
        jk->SetNumber(4);
        Drivers drivers;
        jk->SimStart();
        // Q LOW by a clocked K, then J latched HIGH, K LOW at a rising edge.
        for (const char *p : {"HLLHH", "HLHHH", "HLLHH", "HHHLH"}) {
            // Pins in order /S, 1J, |C1, 1K, /R. The second pattern latches K at a rising edge,
            // the third applies it at the falling edge, and the fourth latches J HIGH and K LOW
            // without applying them.
            for (int i = 0; i < 5; ++i)
                drivers.Bit(*jk, i, p[i] == 'H');
            jk->Calculate();
        }
        EXPECT_FALSE(jk->Q);
        // SaveState must come first: SimStop returns the outputs to the start state, Q HIGH for
        // this class, as the next check shows.
        jk->SaveState(file.ini, level);
        jk->SimStop();
        EXPECT_TRUE(High(*jk, 1));
        // Saved values are written as the texts "0" and "1".
        EXPECT_EQ(file.ini.ReadString(QStringLiteral("MAIN.JK4"), QStringLiteral("Q"), {}), QStringLiteral("0"));
        EXPECT_EQ(file.ini.ReadString(QStringLiteral("MAIN.JK4"), QStringLiteral("J1internal"), {}),
                  QStringLiteral("1"));
        EXPECT_EQ(file.ini.ReadString(QStringLiteral("MAIN.JK4"), QStringLiteral("K1internal"), {}),
                  QStringLiteral("0"));

        // Next run: start state, then the loaded one, written at once.
        jk->SimStart();
        jk->LoadState(file.ini, level, false);
        EXPECT_FALSE(High(*jk, 1));
        EXPECT_TRUE(High(*jk, 0));
        EXPECT_TRUE(jk->J1);
        EXPECT_FALSE(jk->K1);
        // The clock pin was left HIGH by the last pattern, so driving it LOW is a falling edge. It
        // applies the loaded J1 and K1, which set Q.
        drivers.Bit(*jk, 2, false);
        jk->Calculate(); // falling edge with the latched J
        EXPECT_TRUE(High(*jk, 1));
    }

    // The level-triggered members only set the bit; the next step writes it.
    auto rs = MakeBauteil<TBTRSFF>();
    rs->SetNumber(1);
    // Q is set directly, without simulating, so the saved Q is "1".
    rs->Q = true;
    rs->SaveState(file.ini, level);
    rs->SimStart();
    rs->LoadState(file.ini, level, false);
    EXPECT_TRUE(rs->Q);
    EXPECT_FALSE(High(*rs, 1));
    Drivers drivers;
    // With S and R both LOW the RS flip-flop holds, so this Calculate only puts the loaded Q on
    // the output.
    drivers.Bit(*rs, 0, false);
    drivers.Bit(*rs, 1, false);
    rs->Calculate();
    EXPECT_TRUE(High(*rs, 1));
}

// Missing keys give the table's defaults.
TEST(FlipFlops, MissingStateKeysGiveDefaults)
{
    // The file has no keys, so every LoadState in the first part reads the defaults.
    StateFile file;
    for (const char *cls : {"TBTRSFF", "TBTRSFFZ", "TBTRSFFF", "TBTJKFF", "TBTDFFZ", "TBTDFFF"}) {
        SCOPED_TRACE(cls);
        auto ff = MakeFlipFlop(QString::fromLatin1(cls));
        ff->SetNumber(9);
        ff->SimStart();
        // Q is flipped away from its start value, so the check shows LoadState wrote the default
        // and did not just leave Q as it was.
        const bool startQ = ff->Q;
        ff->Q = !startQ;
        ff->LoadState(file.ini, QStringLiteral("MAIN"), false);
        EXPECT_EQ(ff->Q, startQ);
    }
    auto jk = MakeBauteil<TBTJKFF>();
    jk->J1 = jk->K1 = true;
    jk->LoadState(file.ini, QStringLiteral("MAIN"), false);
    EXPECT_FALSE(jk->J1);
    EXPECT_FALSE(jk->K1);
    // The master defaults match each class's start Q: HIGH for TBTRSFFF, LOW for TBTDFFF.
    auto rsf = MakeBauteil<TBTRSFFF>();
    rsf->Master = false;
    rsf->LoadState(file.ini, QStringLiteral("MAIN"), false);
    EXPECT_TRUE(rsf->Master);
    auto dff = MakeBauteil<TBTDFFF>();
    dff->Master = true;
    dff->LoadState(file.ini, QStringLiteral("MAIN"), false);
    EXPECT_FALSE(dff->Master);

    // Round trip of the master bits.
    dff->Master = true;
    dff->Q = true;
    // A different level name gives a different section, so this save cannot change what the
    // default checks above read.
    dff->SaveState(file.ini, QStringLiteral("MAIN_MCR1"));
    auto back = MakeBauteil<TBTDFFF>();
    back->LoadState(file.ini, QStringLiteral("MAIN_MCR1"), false);
    EXPECT_TRUE(back->Master);
    EXPECT_TRUE(back->Q);
    // Loading into a component that was never started still drives output 1 from the loaded Q.
    EXPECT_TRUE(High(*back, 1));
}

// A record with other pin counts cannot leave a flip-flop short of pins.
TEST(FlipFlops, DamagedPinCountsAreRestored)
{
    // Two records back to back: a raw byte prefix read by the first component, then an old-format
    // component record read by the second.
    const QByteArray bytes = testsupport::Bytes({2, 0, 3, 0x2C, 0x01, 3, 0x2C, 0x01, 2, 1, 2, 0, 8, 9}) +
                             OldComponentRecord(5, 2);
    ValueReader reader(bytes);
    auto jk = MakeBauteil<TBTJKFF>();
    jk->LoadFromStream(reader, 3);
    auto next = MakeBauteil<TBTJKFF>();
    next->LoadFromStream(reader, 3);
    // Both loads together must consume exactly these bytes, so neither load stops early or runs
    // into the other's record.
    EXPECT_TRUE(reader.AtEnd());
    // The pin counts and pin names are back to what the class needs, whatever the record held.
    ASSERT_EQ(jk->InputCount, 5);
    ASSERT_EQ(jk->OutputCount, 2);
    EXPECT_EQ(jk->Input(2).Name, QStringLiteral("|C1"));
    // Simulating after the load must go over all five inputs and both outputs.
    jk->SimStart();
    jk->Calculate();
}

} // namespace
