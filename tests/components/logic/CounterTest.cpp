#include "components/logic/BT_Zaehler.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "WordTestSupport.h"
#include <gtest/gtest.h>

namespace {

// One step of a counter: the levels of "|CK", "/RST", "U/D", "/ENT", "/ENP"
// and (loadable members) "/LD", the data word, and what the outputs show
// after the step.
struct Step {
    const char *inputs;
    int data;
    int count;
    bool rco;
};

void RunSteps(TBTZaehler &counter, const std::vector<Step> &steps)
{
    InputDriver in(counter);
    const int width = counter.Description().Width;
    counter.SimStart();
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + " " + steps[i].inputs);
        in.Apply(steps[i].inputs);
        if (counter.Description().Loadable)
            in.SetWord(TBTZaehler::D0, width, steps[i].data);
        counter.Calculate();
        EXPECT_EQ(OutputWord(counter, 1, width), steps[i].count);
        EXPECT_EQ(OutputHigh(counter, TBTZaehler::kRco), steps[i].rco);
    }
}

std::unique_ptr<TBTZaehler> Make(const char *name)
{
    return MakeRegistered<TBTZaehler>(QString::fromLatin1(name));
}

TEST(Counters, ClassConstants)
{
    struct Row {
        const char *name, *prefix;
        int inputs, outputs;
        const char *inputNames, *outputNames;
        const char *bibo[3];
    } rows[] = {
        {"TBTCNT4", "ZBIN", 5, 5, "|CK,/RST,U/D,/ENT,/ENP", "/RCO,Q3,Q2,Q1,Q0",
         {"4-bit Zähler", "Counter\r(4 bit)", "Compteur\r4 bits"}},
        {"TBTCNT8", "Z8BIN", 5, 9, "|CK,/RST,U/D,/ENT,/ENP", "/RCO,Q7,Q6,Q5,Q4,Q3,Q2,Q1,Q0",
         {"8-bit Zähler", "Counter\r(8 bit)", "Compteur\r8 bits"}},
        {"TBTCNT16", "Z16BIN", 5, 17, "|CK,/RST,U/D,/ENT,/ENP",
         "/RCO,Q15,Q14,Q13,Q12,Q11,Q10,Q9,Q8,Q7,Q6,Q5,Q4,Q3,Q2,Q1,Q0",
         {"16-bit Zähler", "Counter\r(16 bit)", "Compteur\r16 bits"}},
        {"TBTCNT4D", "ZDEK", 5, 5, "|CK,/RST,U/D,/ENT,/ENP", "/RCO,Q3,Q2,Q1,Q0",
         {"4-bit Zähler\r(dekade)", "Decade counter\r(4 bit)", "Compteur décade\r4 bits"}},
        {"TBTCNTLD", "ZDEKL", 10, 5, "|CK,/RST,U/D,/ENT,/ENP,/LD,D0,D1,D2,D3", "/RCO,Q3,Q2,Q1,Q0",
         {"4-bit Zähler\r(dekade, ladbar)", "Decade counter\rwith load", "Compteur décade\ravec chargement"}},
        {"TBTCNTL", "ZBINL", 10, 5, "|CK,/RST,U/D,/ENT,/ENP,/LD,D0,D1,D2,D3", "/RCO,Q3,Q2,Q1,Q0",
         {"4-bit Zähler\r(ladbar)", "Counter\rwith load (4 bit)", "Compteur avec\rchargement 4 bits"}},
        {"TBTCNTL8", "Z8BINL", 14, 9, "|CK,/RST,U/D,/ENT,/ENP,/LD,D0,D1,D2,D3,D4,D5,D6,D7",
         "/RCO,Q7,Q6,Q5,Q4,Q3,Q2,Q1,Q0",
         {"8-bit Zähler\r(ladbar)", "Counter (8 bit)\rwith load", "Compteur avec\rchargement 8 bits"}},
        {"TBTCNTL16", "Z16BINL", 22, 17,
         "|CK,/RST,U/D,/ENT,/ENP,/LD,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15",
         "/RCO,Q15,Q14,Q13,Q12,Q11,Q10,Q9,Q8,Q7,Q6,Q5,Q4,Q3,Q2,Q1,Q0",
         {"16-bit Zähler\r(ladbar)", "Counter (16 bit)\rwith load", "Coumpteur 16 bits\ravec chargement"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto c = Make(row.name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Praefix, QString::fromLatin1(row.prefix));
        EXPECT_EQ(c->HelpId, 24000);
        EXPECT_FALSE(c->HasProperties);
        EXPECT_FALSE(c->OnDisplayList);
        EXPECT_TRUE(c->FrontClassName.isEmpty());
        ASSERT_EQ(c->InputCount, row.inputs);
        ASSERT_EQ(c->OutputCount, row.outputs);
        QStringList in, out;
        for (int i = 0; i < c->InputCount; ++i)
            in << c->Input(i).Name;
        for (int i = 0; i < c->OutputCount; ++i)
            out << c->Output(i).Name;
        EXPECT_EQ(in.join(','), QString::fromLatin1(row.inputNames));
        EXPECT_EQ(out.join(','), QString::fromLatin1(row.outputNames));
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(c->BiboName(), QString::fromUtf8(row.bibo[language]));
        }
        Sprachen::SetLanguageIndex(0);
    }
}

TEST(Counters, OpenInputsCountNothingAndAClockAloneCountsUp)
{
    auto c = Make("TBTCNT4");
    RunSteps(*c, {{"-----", 0, 0, false}, {"-----", 0, 0, false}, {"-----", 0, 0, false}});
    RunSteps(*c, {{"H----", 0, 0, false},
             {"L----", 0, 1, false},
             {"H----", 0, 1, false},
             {"L----", 0, 2, false},
             {"L----", 0, 2, false}, // a LOW level alone is no edge
             {"H----", 0, 2, false},
             {"L----", 0, 3, false}});
}

// "/RCO" shows the carry computed in the step before: HIGH in every step
// that follows a step ending on the terminal count with "/ENT" HIGH.
TEST(Counters, CarryComesOneStepLate)
{
    auto c = Make("TBTCNTL");
    // Up: load 14, count to 15, then wrap to 0.
    RunSteps(*c, {{"HHHHHL", 14, 14, false},
             {"LHHHHH", 14, 15, false},
             {"HHHHHH", 0, 15, true},
             {"LHHHHH", 0, 0, true},
             {"HHHHHH", 0, 0, false},
             {"LHHHHH", 0, 1, false}});
    // Down: load 1, count to 0, wrap to 15.
    RunSteps(*c, {{"HHLHHL", 1, 1, false},
             {"LHLHHH", 0, 0, false},
             {"HHLHHH", 0, 0, true},
             {"LHLHHH", 0, 15, true},
             {"HHLHHH", 0, 15, false}});
    // "/ENP" LOW stops counting but not the carry.
    RunSteps(*c, {{"HHHHHL", 15, 15, false},
             {"LHHHLH", 0, 15, true},
             {"HHHHLH", 0, 15, true},
             {"LHHHLH", 0, 15, true}});
    // "/ENT" LOW stops both.
    RunSteps(*c, {{"HHHHHL", 15, 15, false},
             {"LHHLHH", 0, 15, true},
             {"HHHLHH", 0, 15, false},
             {"LHHLHH", 0, 15, false}});
}

TEST(Counters, ResetAndLoad)
{
    auto c = Make("TBTCNTL8");
    RunSteps(*c, {{"HHHHHL", 200, 200, false},
             {"LHHHHH", 0, 201, false},
             // A LOW reset wins over a LOW load.
             {"HLHHHL", 99, 0, false},
             // Loading is level-sensitive and beats the clock.
             {"LHHHHL", 99, 99, false},
             {"HHHHHL", 98, 98, false},
             {"LHHHHH", 0, 99, false},
             // Reset, then count from 0; max is 255.
             {"HLHHHH", 0, 0, false},
             {"LHLHHH", 0, 255, false}});
}

TEST(Counters, DecadeCounterRangeAndLoadedValuesAboveNine)
{
    auto d = Make("TBTCNT4D");
    std::vector<Step> up{{"H----", 0, 0, false}};
    for (int i = 1; i <= 10; ++i) {
        up.push_back({"L----", 0, i % 10, i == 10});
        up.push_back({"H----", 0, i % 10, i == 9});
    }
    RunSteps(*d, up);

    auto l = Make("TBTCNTLD");
    // 12 goes to 0 in either direction; 10 counts down to 9.
    RunSteps(*l, {{"HHHHHL", 12, 12, false}, {"LHHHHH", 0, 0, false}});
    RunSteps(*l, {{"HHLHHL", 12, 12, false}, {"LHLHHH", 0, 0, false}});
    RunSteps(*l, {{"HHLHHL", 10, 10, false}, {"LHLHHH", 0, 9, false}});
}

TEST(Counters, SixteenBitWrapsAt65535)
{
    auto c = Make("TBTCNTL16");
    RunSteps(*c, {{"HHHHHL", 65534, 65534, false},
             {"LHHHHH", 0, 65535, false},
             {"HHHHHH", 0, 65535, true},
             {"LHHHHH", 0, 0, true}});
}

TEST(Counters, StoredCountIsTakenWithoutRangeTest)
{
    WordStateFile file;
    auto c = Make("TBTCNT4");
    c->SetNumber(3);
    {
        auto ini = file.Open();
        ini->WriteInteger(QStringLiteral("MAIN.ZBIN3"), QStringLiteral("Z"), 20);
    }
    c->SimStart();
    auto ini = file.Open();
    c->LoadState(*ini, QStringLiteral("MAIN"), false);
    EXPECT_EQ(c->Count(), 20);
    EXPECT_EQ(OutputWord(*c, 1, 4), 4); // its low four bits
    InputDriver in(*c);
    in.Apply("HHHHH");
    c->Calculate();
    in.Apply("LHHHH");
    c->Calculate();
    EXPECT_EQ(c->Count(), 0);
}

// Two runs: the count survives in the element-state file, the outputs are
// LOW between runs, and a clock that was HIGH when the first run ended and
// reads LOW in the first step of the second counts once.
TEST(Counters, TwoConsecutiveRuns)
{
    for (const char *name : {"TBTCNT4", "TBTCNTL", "TBTCNT16"}) {
        SCOPED_TRACE(name);
        WordStateFile file;
        auto c = Make(name);
        c->SetNumber(1);
        InputDriver in(*c);
        c->SimStart();
        for (int i = 0; i < 5; ++i) {
            in.Apply("H----");
            c->Calculate();
            in.Apply("L----");
            c->Calculate();
        }
        in.Apply("H----");
        c->Calculate();
        EXPECT_EQ(c->Count(), 5);
        {
            auto ini = file.Open();
            c->SaveState(*ini, QStringLiteral("MAIN"));
        }
        c->SimStop();
        for (int i = 0; i < c->OutputCount; ++i)
            EXPECT_FALSE(OutputHigh(*c, i)) << i;

        c->SimStart();
        EXPECT_EQ(c->Count(), 0);
        auto ini = file.Open();
        c->LoadState(*ini, QStringLiteral("MAIN"), false);
        EXPECT_EQ(c->Count(), 5);
        EXPECT_EQ(OutputWord(*c, 1, c->Description().Width), 5);
        in.Apply("L----");
        c->Calculate();
        EXPECT_EQ(c->Count(), 6);
    }
}

// A damaged record with other pin counts: the layout is consumed, so an
// object after it still reads, and the counter keeps its own pins.
TEST(Counters, RecordWithOtherPinCountsKeepsTheClassPins)
{
    for (const char *name : {"TBTCNT4", "TBTCNTL16"}) {
        SCOPED_TRACE(name);
        auto damaged = Make(name);
        damaged->SetInputCount(3);
        damaged->SetOutputCount(30);
        QByteArray bytes;
        ValueWriter writer(bytes);
        damaged->SaveToStream(writer);
        writer.WriteInteger(4711);

        auto c = Make(name);
        ValueReader reader(bytes);
        c->LoadFromStream(reader, 41);
        EXPECT_EQ(reader.ReadInteger(), 4711);
        auto fresh = Make(name);
        EXPECT_EQ(c->InputCount, fresh->InputCount);
        EXPECT_EQ(c->OutputCount, fresh->OutputCount);
        EXPECT_EQ(c->Input(0).Name, QStringLiteral("|CK"));
        c->SimStart();
        c->Calculate(); // every pin it reads exists
    }
}

} // namespace
