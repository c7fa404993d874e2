#include "components/logic/BT_Schieberegister.h"
#include "core/text/Sprachen.h"
#include "WordTestSupport.h"
#include <gtest/gtest.h>

namespace {

std::unique_ptr<TBTSchieberegister> Make(const char *name)
{
    return MakeRegistered<TBTSchieberegister>(QString::fromLatin1(name));
}

// One step: "|CK", "/RST", "L/R", "DL", "DR" [, "/LD"], the parallel data
// word, and the word shown afterwards.
struct Step {
    const char *inputs;
    int data;
    int shown;
};

void RunSteps(TBTSchieberegister &c, const std::vector<Step> &steps, bool start = true)
{
    InputDriver in(c);
    const int width = c.Description().Width;
    if (start)
        c.SimStart();
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + " " + steps[i].inputs);
        in.Apply(steps[i].inputs);
        if (c.Description().Loadable)
            in.SetWord(TBTSchieberegister::D0, width, steps[i].data);
        c.Calculate();
        EXPECT_EQ(OutputWord(c, 0, width), steps[i].shown);
    }
}

// Clock pulses with fixed other inputs: each pulse is a HIGH step, then a
// LOW step; the word after each LOW step is listed.
std::vector<Step> Pulses(const char *rest, std::initializer_list<int> words)
{
    std::vector<Step> steps;
    int shown = 0;
    std::string high = std::string("H") + rest, low = std::string("L") + rest;
    static std::deque<std::string> keep; // the patterns outlive the steps
    keep.push_back(high);
    const char *h = keep.back().c_str();
    keep.push_back(low);
    const char *l = keep.back().c_str();
    for (int w : words) {
        steps.push_back({h, 0, shown});
        steps.push_back({l, 0, w});
        shown = w;
    }
    return steps;
}

TEST(ShiftRegisters, ClassConstants)
{
    struct Row {
        const char *name, *prefix;
        int width;
        bool loadable;
        const char *bibo[3];
    } rows[] = {
        {"TBTSREG", "SR-", 4, false, {"Schieberegister\r(4 bit)", "Shift register\r(4 bit)", "Reg. à décalage\r(4)"}},
        {"TBTSREG8", "SR8-", 8, false, {"Schieberegister\r(8 bit)", "Shift register\r(8 bit)", "Reg. à décalage\r(8)"}},
        {"TBTSREG16", "SR16-", 16, false,
         {"Schieberegister\r(16 bit)", "Shift register\r(16 bit)", "Reg. à décalage\r(16)"}},
        {"TBTSREGL", "SRL-", 4, true,
         {"Schieberegister\r(4 bit, ladbar)", "Shift register\rwith load (4 bit)", "Reg. à décalage\ravec charg. (4)"}},
        {"TBTSREGL8", "SRL8-", 8, true,
         {"Schieberegister\r(8 bit, ladbar)", "Shift register\rwith load (8 bit)", "Reg. à décalage\ravec charg.(8)"}},
        {"TBTSREGL16", "SRL16-", 16, true,
         {"Schieberegister\r(16 Bit, ladbar)", "Shift register\rwith load (16 bit)",
          "Reg. à décalage\ravec charg. (16)"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto c = Make(row.name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Praefix, QString::fromLatin1(row.prefix));
        EXPECT_EQ(c->HelpId, 26000);
        EXPECT_FALSE(c->HasProperties);
        ASSERT_EQ(c->InputCount, row.loadable ? 6 + row.width : 5);
        ASSERT_EQ(c->OutputCount, row.width);
        QStringList in;
        for (int i = 0; i < 5; ++i)
            in << c->Input(i).Name;
        EXPECT_EQ(in.join(','), QStringLiteral("|CK,/RST,L/R,DL,DR"));
        if (row.loadable) {
            EXPECT_EQ(c->Input(5).Name, QStringLiteral("/LD"));
            EXPECT_EQ(c->Input(6).Name, QStringLiteral("D0"));
            EXPECT_EQ(c->Input(5 + row.width).Name, QStringLiteral("D%1").arg(row.width - 1));
        }
        EXPECT_EQ(c->Output(0).Name, QStringLiteral("Q%1").arg(row.width - 1));
        EXPECT_EQ(c->Output(row.width - 1).Name, QStringLiteral("Q0"));
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(c->BiboName(), QString::fromUtf8(row.bibo[language]));
        }
        Sprachen::SetLanguageIndex(0);
    }
}

TEST(ShiftRegisters, ShiftSequences)
{
    struct Row {
        const char *name;
        const char *rest; // "/RST", "L/R", "DL", "DR"
        std::initializer_list<int> words;
    } rows[] = {
        {"TBTSREG", "HHHL", {1, 3, 7, 15, 15}},
        {"TBTSREG", "HLLH", {8, 12, 14, 15, 15}},
        {"TBTSREG", "HHLH", {0, 0}},
        {"TBTSREG8", "HHHL", {1, 3, 7, 15, 31, 63, 127, 255, 255}},
        {"TBTSREG8", "HLLH", {128, 192, 224, 240}},
        {"TBTSREGL", "HHHLH", {1, 3, 7, 15}},
        {"TBTSREG16", "HLLH", {32768, 49152}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.rest);
        auto c = Make(row.name);
        RunSteps(*c, Pulses(row.rest, row.words));
    }
}

TEST(ShiftRegisters, TheSerialBitOfTheStepBeforeTheEdgeEnters)
{
    auto c = Make("TBTSREG");
    RunSteps(*c, {{"HHHLL", 0, 0},
             {"LHHHL", 0, 0},   // DL rises in the edge step itself: 0 enters
             {"HHHHL", 0, 0},
             {"LHHLL", 0, 1},   // DL fell in the edge step: the HIGH before enters
             {"HHHLL", 0, 1},
             {"LHLLH", 0, 0}}); // towards bit 0: the sampled DR was LOW
}

TEST(ShiftRegisters, OpenClockKeepsTheWord)
{
    auto c = Make("TBTSREG8");
    RunSteps(*c, {{"-HHHH", 0, 0}, {"-HHLL", 0, 0}, {"-LHHH", 0, 0}});
}

TEST(ShiftRegisters, ResetAndLoad)
{
    auto c = Make("TBTSREGL");
    RunSteps(*c, {// LOW "/RST" and LOW "/LD" right after the start: the sampled 0.
             {"HLHHHL", 9, 0},
             // "/LD" LOW with the clock not falling: follows the data inputs.
             {"HHHHHL", 9, 9},
             {"HHHHHL", 5, 5},
             // Falling with "/LD" LOW: the word sampled before the edge.
             {"LHHHHL", 12, 5},
             {"HHHHHH", 12, 5},
             {"LHHHHH", 0, 11},  // shifted, DL HIGH
             // Reset and load together: the word sampled while /RST was HIGH.
             {"HHHHHH", 6, 11},
             {"HLHHHL", 3, 6},
             {"HLHHHH", 3, 0}});
}

TEST(ShiftRegisters, SixteenBitsDropTheirOuterBit)
{
    auto c = Make("TBTSREGL16");
    RunSteps(*c, {{"HHHLLL", 0x8001, 0x8001},
             {"HHHLLH", 0, 0x8001},
             {"LHHLLH", 0, 0x0002},
             {"HHHLLL", 0x8001, 0x8001},
             {"HHLLLH", 0, 0x8001},
             {"LHLLLH", 0, 0x4000}});
}

TEST(ShiftRegisters, TwoConsecutiveRuns)
{
    WordStateFile file;
    auto c = Make("TBTSREG");
    c->SetNumber(4);
    RunSteps(*c, Pulses("HHHL", {1, 3}));
    // The run ends with the clock HIGH and DL sampled HIGH.
    RunSteps(*c, {{"HHHHL", 0, 3}}, false);
    {
        auto ini = file.Open();
        c->SaveState(*ini, QStringLiteral("MAIN_MCR1"));
        EXPECT_EQ(ini->ReadInteger(QStringLiteral("MAIN_MCR1.SR-4"), QStringLiteral("State"), -1), 3);
    }
    c->SimStop();
    EXPECT_EQ(OutputWord(*c, 0, 4), 0);
    c->SimStart();
    auto ini = file.Open();
    c->LoadState(*ini, QStringLiteral("MAIN_MCR1"), false);
    EXPECT_EQ(OutputWord(*c, 0, 4), 3);
    // The sampled bits are not stored: the first edge of the new run shifts
    // in the LOW that the start left.
    RunSteps(*c, {{"LHHHL", 0, 6}, {"HHHHL", 0, 6}, {"LHHHL", 0, 13}}, false);
}

} // namespace
