// The ME-94, ME-95, ME-96 and ME-630 cards: their pins, the calls and pauses
// of each port, the relays compared with the card's pattern, the start.
#include "hardware/cards/meilhaus/ME9x.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/BTHardware.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

// Each test starts in language index 0 with two fake libraries found through the fake maker
// folder. As the call logs below show, libME9x_32.so answers the ME-94, ME-95 and ME-96, and
// libME630.so answers the ME-630.
class ME9xTest : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary me9x{FakePath(QStringLiteral("libME9x_32.so"))};
    FakeMakerLibrary me630{FakePath(QStringLiteral("libME630.so"))};
};

// Counts are seen from the circuit. The ME-94 only reads the card, so its 18 pins are outputs; the
// ME-95 only writes, so its 16 pins are inputs. The ME-96 takes 8 inputs for port A and gives 10
// outputs: port B's eight bits plus C2 and C4.
TEST_F(ME9xTest, EachCardHasItsPortsAndPins)
{
    TME94 me94;
    TME95 me95;
    TME96 me96;
    TME630 me630card;
    EXPECT_EQ(me94.InputCount, 0);
    EXPECT_EQ(me94.OutputCount(), 18);
    EXPECT_EQ(me95.InputCount, 16);
    EXPECT_EQ(me95.OutputCount(), 0);
    EXPECT_EQ(me96.InputCount, 8);
    EXPECT_EQ(me96.OutputCount(), 10);
    EXPECT_EQ(me630card.InputCount, 16);
    EXPECT_EQ(me630card.OutputCount(), 16);
    EXPECT_EQ(PinNamed(me94, QStringLiteral("C4")).Beschreibung, QStringLiteral("Port C, Bit 4"));
    EXPECT_EQ(PinNamed(me96, QStringLiteral("B7")).Beschreibung, QStringLiteral("Port B, Bit 7"));
    EXPECT_EQ(PinNamed(me630card, QStringLiteral("REL15")).Beschreibung, QStringLiteral("Relais 15"));
    EXPECT_EQ(PinNamed(me630card, QStringLiteral("B2")).Beschreibung, QStringLiteral("OPTO 2"));
    EXPECT_EQ(me94.BiboName(), QStringLiteral("Meilhaus\rME-94"));
    EXPECT_EQ(me96.Beschriftung(), QStringLiteral("ME-96"));
}

TEST_F(ME9xTest, TheMe96ReadsBitsTwoAndFourOfPortCAndPausesAfterEveryPort)
{
    TME96 card;
    card.BaseAddress = 4;
    card.UpdatePorts();
    // 0x14 is binary 10100, bits 2 and 4, so C2 and C4 go high. The 0x80 below sets only bit 7,
    // which is B7.
    me9x.Set(QStringLiteral("me96DIGetByte 2"), 0x14);
    me9x.Set(QStringLiteral("me96DIGetByte 1"), 0x80);
    // A1 alone high makes the port A byte 0x2.
    PinNamed(card, QStringLiteral("A1")).SetValue(5.0);
    // The start only disables the card's interrupt; no port is touched before the first step.
    card.SimStart();
    EXPECT_EQ(me9x.Calls(), QStringList{"me96DisableInt(4)"});
    me9x.Clear();
    const double before = bench.NowMs();
    card.MachEsJetzt();
    // The write to port 0 comes first, then ports 1 and 2 are read, each access followed by a
    // pause.
    EXPECT_EQ(me9x.Calls(), (QStringList{"me96DOSetByte(4, 0, 0x2)", "me96DIGetByte(4, 1)", "me96DIGetByte(4, 2)"}));
    // The bench clock must advance at least 6 ms over the three accesses.
    EXPECT_GE(bench.NowMs() - before, 6.0);
    EXPECT_TRUE(PinNamed(card, QStringLiteral("C2")).IsHigh());
    EXPECT_TRUE(PinNamed(card, QStringLiteral("C4")).IsHigh());
    EXPECT_TRUE(PinNamed(card, QStringLiteral("B7")).IsHigh());
    // Unchanged: no write, the pause all the same.
    me9x.Clear();
    const double again = bench.NowMs();
    card.MachEsJetzt();
    EXPECT_TRUE(me9x.CallsOf(QStringLiteral("me96DOSetByte")).isEmpty());
    EXPECT_GE(bench.NowMs() - again, 6.0);
}

// Both cards use board 0 and their own entry names. The ME-95's start adds nothing to the log, and
// with no pin high its first step writes 0x0 to ports 0 and 1.
TEST_F(ME9xTest, TheMe94AndMe95UseTheirOwnEntries)
{
    TME94 in;
    in.SimStart();
    in.MachEsJetzt();
    TME95 out;
    out.SimStart();
    out.MachEsJetzt();
    EXPECT_EQ(me9x.Calls(), (QStringList{"me94DisableInt(0)", "me94DIGetByte(0, 0)", "me94DIGetByte(0, 1)",
                                         "me94DIGetByte(0, 2)", "me95DOSetByte(0, 0, 0x0)", "me95DOSetByte(0, 1, 0x0)"}));
}

TEST_F(ME9xTest, TheRelaysAreSetBackWhenTheCardReportsOtherwise)
{
    TME630 card;
    PinNamed(card, QStringLiteral("REL0")).SetValue(5.0);
    PinNamed(card, QStringLiteral("REL15")).SetValue(5.0);
    // 0x18001 masked to 16 bits is 0x8001, the same as REL0 and REL15 set, so the relay word is
    // left alone.
    me630.Set(QStringLiteral("_me630DIGetRelayWord 0"), 0x18001);
    // 0x101 has bit 0 set and bit 1 clear: A0 high, A1 low.
    me630.Set(QStringLiteral("_me630DIGetTTLByte 0"), 0x101);
    card.SimStart();
    me630.Clear();
    const double before = bench.NowMs();
    card.MachEsJetzt();
    // The low 16 bits match: nothing written.
    EXPECT_EQ(me630.Calls(), (QStringList{"_me630DIGetRelayWord(0, 0)", "_me630DIGetTTLByte(0, 0)",
                                          "_me630DIGetOptoByte(0, 0)"}));
    // The three reads of one step take at least 52 ms on the bench clock.
    EXPECT_GE(bench.NowMs() - before, 52.0);
    EXPECT_TRUE(PinNamed(card, QStringLiteral("A0")).IsHigh());
    EXPECT_FALSE(PinNamed(card, QStringLiteral("A1")).IsHigh());
    // Now only REL0 is reported, so the pins' 0x8001 is written back.
    me630.Set(QStringLiteral("_me630DIGetRelayWord 0"), 0x1);
    me630.Clear();
    card.MachEsJetzt();
    EXPECT_EQ(me630.CallsOf(QStringLiteral("_me630DOSetRelayWord")), QStringList{"_me630DOSetRelayWord(0, 0x8001)"});
}

TEST_F(ME9xTest, DialogsAndTheMissingLibrary)
{
    ScopedScriptedPropertyDialog user;
    // The same script serves both cards: it sets the first row, the board number, to 6 and presses
    // OK.
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(0).Number = 6;
        d.Choose(PropertyDialog::mrOK);
    };
    TBTHardware relays(std::make_unique<TME630>());
    ASSERT_EQ(relays.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Board number"));
    EXPECT_EQ(user.LastRows[0].Maximum, 31);
    EXPECT_EQ(relays.Driver()->BaseAddress, 6);
    TBTHardware card(std::make_unique<TME94>());
    ASSERT_EQ(card.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Karte"));
    EXPECT_EQ(card.Driver()->BaseAddress, 6);

    // With the maker folder on an empty directory neither library is found. The dialog gives
    // mrCancel with one warning, and the ME-94's start adds a second one.
    QTemporaryDir empty;
    ScopedMakerFolder nowhere(empty.path());
    EXPECT_EQ(relays.EditProperties(), PropertyDialog::mrCancel);
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral("ME630: ")));
    card.SimStart();
    EXPECT_TRUE(bench.warnings[1].startsWith(QStringLiteral("Meilhaus ME-94: ")));
}

} // namespace
