/*
 * Tests the edge-triggered registers and the level-enabled latches of 2 to 16 bits: their pins and
 * names, capture on the rising clock edge and display on the falling one, reset, latch follow and
 * hold, and state saved and restored across two runs. RunSteps drives each step as a two-letter
 * string, "/RST" then clock or enable (H/L), through InputDriver::Apply. It then sets the data
 * word from D0, calculates and compares the word on the Q outputs. Letting RunSteps skip SimStart
 * allows a run to go on after LoadState.
 */
#include "components/logic/BT_Register.h"
#include "core/text/Sprachen.h"
#include "WordTestSupport.h"
#include <gtest/gtest.h>

namespace {

std::unique_ptr<TBTRegisterBase> Make(const char *name)
{
    return MakeRegistered<TBTRegisterBase>(QString::fromLatin1(name));
}

// One step: "/RST" and the clock or enable, the data word, and the word the
// Q outputs show afterwards.
struct Step {
    const char *control;
    int data;
    int shown;
};

// Pass start = false to continue a run already started, e.g. after LoadState; the word is read
// from output 0 over the full width, Q(width-1) first.
void RunSteps(TBTRegisterBase &c, const std::vector<Step> &steps, bool start = true)
{
    InputDriver in(c);
    const int width = c.Description().Width;
    if (start)
        c.SimStart();
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + " " + steps[i].control);
        in.Apply(steps[i].control);
        in.SetWord(TBTRegisterBase::D0, width, steps[i].data);
        c.Calculate();
        EXPECT_EQ(OutputWord(c, 0, width), steps[i].shown);
    }
}

// Every class has width + 2 inputs, "/RST", the clock, then D0 upward, and width outputs from the
// highest Q down; registers call the clock "|CK", latches "CK".
TEST(Registers, ClassConstants)
{
    struct Row {
        const char *name, *prefix;
        int width;
        const char *clockName;
        const char *bibo[3];
    } rows[] = {
        {"TBTREG2", "2REG", 2, "|CK", {"2-bit Register", "Register (2 bit)", "Registre (2 bits)"}},
        {"TBTREG4", "4REG", 4, "|CK", {"4-bit Register", "Register (4 bit)", "Registre (4 bits)"}},
        {"TBTREG8", "8REG", 8, "|CK", {"8-bit Register", "Register (8 bit)", "Registre 8 bits"}},
        {"TBTREG16", "16REG", 16, "|CK", {"16-bit Register", "Register (16 bit)", "Registre 16 bits"}},
        {"TBTREG2_T", "2LAT", 2, "CK", {"2-bit Latch", "Latch (2-bit)", "Latch (2 bits)"}},
        {"TBTREG4_T", "4LAT", 4, "CK", {"4-bit Latch", "Latch (4-bit)", "Latch 4 bits"}},
        {"TBTREG8_T", "8LAT", 8, "CK", {"8-bit Latch", "Latch (8-bit)", "Latch 8 bits"}},
        {"TBTREG16_T", "16LAT", 16, "CK", {"16-bit Latch", "Latch (16-bit)", "Latch (16 bits)"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto c = Make(row.name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Praefix, QString::fromLatin1(row.prefix));
        EXPECT_EQ(c->HelpId, 25000);
        EXPECT_FALSE(c->HasProperties);
        ASSERT_EQ(c->InputCount, row.width + 2);
        ASSERT_EQ(c->OutputCount, row.width);
        EXPECT_EQ(c->Input(0).Name, QStringLiteral("/RST"));
        EXPECT_EQ(c->Input(1).Name, QString::fromLatin1(row.clockName));
        for (int bit = 0; bit < row.width; ++bit) {
            EXPECT_EQ(c->Input(2 + bit).Name, QStringLiteral("D%1").arg(bit));
            EXPECT_EQ(c->Output(bit).Name, QStringLiteral("Q%1").arg(row.width - 1 - bit));
        }
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(c->BiboName(), QString::fromUtf8(row.bibo[language]));
        }
        // Puts the language back to German for the next row and later tests.
        Sprachen::SetLanguageIndex(0);
    }
}

TEST(Registers, TakeOnTheRisingEdgeShowOnTheFallingEdge)
{
    auto r = Make("TBTREG4");
    // The first step shows 0 because nothing has been captured yet.
    RunSteps(*r, {{"HL", 5, 0},
             {"HH", 9, 0},  // rising: 9 captured
             {"HH", 3, 0},  // the data changes while HIGH
             {"HL", 3, 9},  // falling: the word of the rising step
             {"HL", 12, 9},
             {"HH", 12, 9},
             {"HL", 0, 12}});
}

TEST(Registers, OpenClockNeverChangesTheOutputs)
{
    // An open clock reads as a constant level, so no edge ever occurs and the outputs keep 0
    // whatever the data.
    auto r = Make("TBTREG8");
    InputDriver in(*r);
    r->SimStart();
    for (int data : {1, 77, 255, 0}) {
        in.SetWord(TBTRegisterBase::D0, 8, data);
        r->Calculate();
        EXPECT_EQ(OutputWord(*r, 0, 8), 0);
    }
}

TEST(Registers, ResetClearsTheOutputsButNotTheCapturedWord)
{
    auto r = Make("TBTREG4");
    RunSteps(*r, {{"HL", 0, 0},
             {"HH", 6, 0},
             {"LH", 0, 0},  // reset while HIGH
             {"LL", 0, 0},  // no edge taken during the reset
             {"HH", 0, 0},  // rising after the reset: 0 captured
             {"HL", 0, 0}});
    // Reset after the word was shown clears Q, and releasing it with the clock LOW does not bring
    // the word back.
    RunSteps(*r, {{"HL", 0, 0},
             {"HH", 6, 0},
             {"HL", 0, 6},
             {"LL", 0, 0},
             {"HL", 0, 0},
             {"HH", 0, 0}}); // a rising edge would capture anew
    RunSteps(*r, {{"HL", 0, 0},
             {"HH", 11, 0},
             {"LH", 3, 0},
             {"HH", 3, 0},
             {"HL", 3, 11}}); // falling without a rising edge between: the old word
}

TEST(Registers, SixteenBitsAllHigh)
{
    auto r = Make("TBTREG16");
    // 65535 sets all 16 bits, so the word spans every Q output.
    RunSteps(*r, {{"HL", 65535, 0}, {"HH", 65535, 0}, {"HL", 65535, 65535}});
}

TEST(Latches, FollowWhileEnabledHoldWhileNot)
{
    auto l = Make("TBTREG4_T");
    // Enable HIGH follows D, LOW holds the last word; "/RST" LOW forces 0 even while enabled, and
    // 0 is held until enable goes HIGH again.
    RunSteps(*l, {{"HH", 5, 5},
             {"HH", 9, 9},
             {"HL", 3, 9},
             {"HL", 15, 9},
             {"LH", 15, 0},
             {"LL", 15, 0},
             {"HL", 15, 0},
             {"HH", 15, 15}});
}

TEST(Latches, AllInputsOpenShowAllOnes)
{
    // Open inputs read HIGH: reset released, enable on and every D set, so the word is 2^width -
    // 1, e.g. 65535 for 16 bits.
    for (const auto &[name, width] : {std::pair{"TBTREG2_T", 2}, {"TBTREG8_T", 8}, {"TBTREG16_T", 16}}) {
        auto l = Make(name);
        l->SimStart();
        l->Calculate();
        EXPECT_EQ(OutputWord(*l, 0, width), (1 << width) - 1) << name;
    }
}

TEST(Registers, TwoConsecutiveRunsKeepBothWords)
{
    WordStateFile file;
    auto r = Make("TBTREG8");
    r->SetNumber(2);
    // After the last step Q shows 40 while 99 was captured on the final rising edge, so both words
    // differ when saved.
    RunSteps(*r, {{"HL", 0, 0}, {"HH", 40, 0}, {"HL", 40, 40}, {"HH", 99, 40}});
    {
        auto ini = file.Open();
        r->SaveState(*ini, QStringLiteral("MAIN"));
        // The section is the parent name, a dot, the prefix and the number; "State" holds the
        // shown word, "StateInternal" the captured one.
        EXPECT_EQ(ini->ReadInteger(QStringLiteral("MAIN.8REG2"), QStringLiteral("State"), -1), 40);
        EXPECT_EQ(ini->ReadInteger(QStringLiteral("MAIN.8REG2"), QStringLiteral("StateInternal"), -1), 99);
    }
    r->SimStop();
    // SimStop clears the outputs, so the 40 below can only come from LoadState.
    EXPECT_EQ(OutputWord(*r, 0, 8), 0);

    r->SimStart();
    auto ini = file.Open();
    r->LoadState(*ini, QStringLiteral("MAIN"), false);
    EXPECT_EQ(OutputWord(*r, 0, 8), 40);
    // The clock was HIGH at the end of the first run: falling now shows 99.
    RunSteps(*r, {{"HL", 0, 99}}, false);

    auto l = Make("TBTREG4_T");
    l->SetNumber(1);
    RunSteps(*l, {{"HH", 7, 7}});
    l->SaveState(*ini, QStringLiteral("MAIN"));
    // A latch has no separate captured word, so it stores no "StateInternal".
    EXPECT_FALSE(ini->ValueExists(QStringLiteral("MAIN.4LAT1"), QStringLiteral("StateInternal")));
    l->SimStop();
    l->SimStart();
    l->LoadState(*ini, QStringLiteral("MAIN"), false);
    EXPECT_EQ(OutputWord(*l, 0, 4), 7);
}

} // namespace
