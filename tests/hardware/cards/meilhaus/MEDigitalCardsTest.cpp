// The Meilhaus digital cards ME-1000, ME-1400 and ME-8100: library ports,
// directions at the start, change-only writes (once at every start), the
// ME-8100's output enable and mode, the dialog and the record.
#include "hardware/cards/meilhaus/MEDigitalCards.h"
#include "hardware/cards/CardTestSupport.h"
#include "core/files/IniFile.h"
#include "core/model/PinEditModel.h"
#include "hardware/BTHardware.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

// Each test loads fake ME-1000, ME-1400 and ME-8100 libraries from the fake maker folder and
// starts in language index 0.
class MEDigitalCardsTest : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary me1000{FakePath(QStringLiteral("libME1000.so"))};
    FakeMakerLibrary me1400{FakePath(QStringLiteral("libME1400.so"))};
    FakeMakerLibrary me8100{FakePath(QStringLiteral("libME8100.so"))};
};

TEST_F(MEDigitalCardsTest, PortLettersGiveTheLibrarysPortNumbers)
{
    // Each case is a port letter, the ME-1000's library port and the ME-1400's. The ME-1400 jumps
    // from port 2 to 8 at D. The ME-1000 column for E and F is never checked, since that card only
    // has A to D.
    const std::tuple<char, int, int> cases[] = {{'A', 0, 0}, {'C', 2, 2}, {'D', 3, 8}, {'E', 0, 9}, {'F', 0, 10}};
    for (const auto &[letter, me1000Port, me1400Port] : cases) {
        TME1400 card1400;
        card1400.Port().SetPortLetter(letter);
        EXPECT_EQ(card1400.Port().LibraryPort(), me1400Port) << letter;
        if (letter <= 'D') {
            TME1000 card1000;
            card1000.Port().SetPortLetter(letter);
            EXPECT_EQ(card1000.Port().LibraryPort(), me1000Port);
        }
    }
    TME1000 card;
    // The ME-1000's port is 32 bits wide, so its pin comments run to "Bit 31", and the default
    // port gives the circuit 32 inputs.
    EXPECT_EQ(card.Port().PinCount(), 32);
    EXPECT_EQ(card.Port().Pin(31).Beschreibung, QStringLiteral("Port A Bit 31"));
    EXPECT_EQ(card.InputCount, 32);
    // A letter the card does not have is port A.
    card.Port().SetPortLetter('F');
    EXPECT_EQ(card.Port().Letter(), 'A');
}

TEST_F(MEDigitalCardsTest, TheMe1000WritesAtEveryStartAndThenOnChange)
{
    TME1000 card;
    // Board 5 and port B give the library arguments 5 and 1; pin 3 alone makes the long 0x8.
    card.BaseAddress = 5;
    card.UpdatePorts();
    card.Port().SetPortLetter('B');
    card.Port().Pin(3).SetValue(5.0);
    // Both runs must log the same two calls: the direction at the start, then one write. Two steps
    // run, but the second changes nothing. Each SimStart makes the first step write again.
    for (int run = 0; run < 2; ++run) {
        me1000.Clear();
        card.SimStart();
        card.MachEsJetzt();
        card.MachEsJetzt();
        card.SimStop();
        EXPECT_EQ(me1000.Calls(),
                  (QStringList{"me1000DIOSetPortDirection(5, 1, 1)", "me1000DOSetLong(5, 1, 0x8)"}))
            << "run " << run;
    }
    // Direction 1 makes the port an input, which the library receives as direction 0.
    card.Port().SetDirection(1);
    // -2147483648 as a 32-bit int has only bit 31 set, so pin 31 goes high and pin 3, set high as
    // an output before, now reads low.
    me1000.Set(QStringLiteral("me1000DIGetLong 1"), -2147483648.0);
    me1000.Clear();
    card.SimStart();
    card.MachEsJetzt();
    EXPECT_EQ(me1000.Calls(), (QStringList{"me1000DIOSetPortDirection(5, 1, 0)", "me1000DIGetLong(5, 1)"}));
    EXPECT_TRUE(card.Port().Pin(31).IsHigh());
    EXPECT_FALSE(card.Port().Pin(3).IsHigh());
}

TEST_F(MEDigitalCardsTest, TheMe1400SetsTheDirectionBeforeItsStartAndWaitsAfterReading)
{
    TME1400 card;
    card.Port().SetPortLetter('E');
    // Port E is library port 9 on the ME-1400; its direction call is logged by the start, before
    // the first read.
    card.Port().SetDirection(1);
    // 0x1FF has bit 7 set, so pin 7 reads high.
    me1400.Set(QStringLiteral("me1400DIGetByte 9"), 0x1FF);
    card.SimStart();
    const double before = bench.NowMs();
    card.MachEsJetzt();
    // The step waits at least 1 ms after its read.
    EXPECT_GE(bench.NowMs() - before, 1.0);
    EXPECT_EQ(me1400.Calls(), (QStringList{"me1400DIOSetPortDirection(0, 9, 0)", "me1400DIGetByte(0, 9)"}));
    EXPECT_TRUE(card.Port().Pin(7).IsHigh());
}

TEST_F(MEDigitalCardsTest, TheMe8100SwitchesItsOutputsOnAndOffWithOutputEnable)
{
    TME8100 card;
    // Port() returns the general port type; Mode is reached only through the ME-8100's own port
    // class.
    auto &port = static_cast<TME8100DIOPort &>(card.Port());
    port.Mode = 1;
    // Sixteen data pins plus the "OE" pin of an output port.
    ASSERT_EQ(port.PinCount(), 17);
    TPin &oe = PinNamed(port, QStringLiteral("OE"));
    EXPECT_EQ(oe.Beschreibung, QStringLiteral("Output enable"));
    oe.SetValue(0.0);
    port.Pin(0).SetValue(5.0);
    card.SimStart();
    // Mode 1 reaches the library at the start as the sink/source mode of board 0, port 0.
    EXPECT_EQ(me8100.Calls(), QStringList{"me8100SetSinkSourceMode(0, 0, 1)"});
    me8100.Clear();
    card.MachEsJetzt(); // OE LOW from the start: no tristate call
    card.MachEsJetzt();
    // Two steps, one write of 0x1: the second step changes nothing.
    EXPECT_EQ(me8100.Calls(), QStringList{"me8100DOSetWord(0, 0, 0x1)"});
    oe.SetValue(5.0);
    port.Pin(1).SetValue(5.0);
    me8100.Clear();
    card.MachEsJetzt();
    // OE going high writes the new word 0x3 (pins 0 and 1) before switching tristate off. OE going
    // low below only switches tristate on, since the word is unchanged.
    EXPECT_EQ(me8100.Calls(), (QStringList{"me8100DOSetWord(0, 0, 0x3)", "me8100DIOSetTristateOFF(0, 0)"}));
    oe.SetValue(0.0);
    me8100.Clear();
    card.MachEsJetzt();
    EXPECT_EQ(me8100.Calls(), QStringList{"me8100DIOSetTristateON(0, 0)"});

    // An input ignores a negative word.
    port.SetDirection(1);
    port.SetPortLetter('B');
    // Port B as an input has no "OE" pin.
    EXPECT_EQ(port.PinCount(), 16);
    // The negative word is not taken, so pin 0 stays low; 0x8001 below sets pins 0 and 15.
    me8100.Set(QStringLiteral("me8100DIGetWord 1"), -1);
    card.SimStart();
    card.MachEsJetzt();
    EXPECT_FALSE(port.Pin(0).IsHigh());
    me8100.Set(QStringLiteral("me8100DIGetWord 1"), 0x8001);
    card.MachEsJetzt();
    EXPECT_TRUE(port.Pin(15).IsHigh());
}

TEST_F(MEDigitalCardsTest, TheDialogChoosesCardPortDirectionAndMode)
{
    ScopedScriptedPropertyDialog user;
    // Driver() gives the TME8100 handed to the host, so this is the card the dialog edits.
    TBTHardware host(std::make_unique<TME8100>());
    auto &card = static_cast<TME8100 &>(*host.Driver());
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Karte"))).Number = 3;
        d.Value(d.FindRow(QStringLiteral("Port"))).Number = 1;
        d.Value(d.FindRow(QStringLiteral("Modus"))).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // The board list numbers its items from 1, so index 31 reads "Karte #32".
    EXPECT_EQ(user.LastRows[0].Items.value(31), QStringLiteral("Karte #32"));
    EXPECT_EQ(user.LastRows[1].Items, (QStringList{"Port A", "Port B"}));
    EXPECT_EQ(user.LastRows[3].Items, (QStringList{"Sink", "Source"}));
    EXPECT_EQ(card.BaseAddress, 3);
    // Port item 1 is B, and the pin names follow the letter.
    EXPECT_EQ(card.Port().Letter(), 'B');
    EXPECT_EQ(card.Port().Pin(0).Anschluss, QStringLiteral("B0"));
    EXPECT_EQ(static_cast<TME8100DIOPort &>(card.Port()).Mode, 1);

    // An input: no "OE", no input pins of the component.
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // Direction 0 makes the port an input: the OE pin goes, and the host counts its 16 pins as
        // outputs only.
        d.Value(d.FindRow(QStringLiteral("Richtung"))).Number = 0;
        d.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(card.Port().PinCount(), 16);
    EXPECT_EQ(host.InputCount, 0);
    EXPECT_EQ(host.OutputCount, 16);

    // Comments the user gave survive an OK that changes nothing.
    card.Port().Pin(2).Beschreibung = QStringLiteral("Pump");
    // Only OK is pressed, so nothing in the dialog differs from the card, and the comment "Pump"
    // must stay.
    user.OnShow = [](ScriptedPropertyDialog &d) { d.Choose(PropertyDialog::mrOK); };
    host.EditProperties();
    EXPECT_EQ(card.Port().Pin(2).Beschreibung, QStringLiteral("Pump"));
}

// While the dialog is open the pins follow the port chosen, and the
// ME-8100's "Modus" shows only while "Ausgang" is chosen; Cancel gives the
// port back.
TEST_F(MEDigitalCardsTest, TheRowsActWhileTheDialogIsOpen)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TME8100>());
    auto &card = static_cast<TME8100 &>(*host.Driver());
    // choose goes through Change like an edit by the user, so the row handlers run while the
    // dialog is still open.
    const auto choose = [](ScriptedPropertyDialog &d, const char *row, int item) {
        d.Change(d.FindRow(QString::fromUtf8(row)), [item](TPropValue &v) { v.Number = item; });
    };
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        // The mode row keeps its index; only its Visible flag follows the direction.
        const int mode = d.FindRow(QStringLiteral("Modus"));
        EXPECT_TRUE(d.Row(mode).Visible);
        choose(d, "Richtung", 0);
        EXPECT_FALSE(d.Row(mode).Visible);
        choose(d, "Port", 1);
        EXPECT_EQ(card.Port().Pin(0).Anschluss, QStringLiteral("B0"));
        // PinPorts lists the single port the dialog shows pins for, already renamed to Port B.
        ASSERT_EQ(d.PinPorts().size(), 1u);
        EXPECT_EQ(d.PinPorts()[0]->Name(), QStringLiteral("ME-8100 Port B"));
        choose(d, "Richtung", 1);
        EXPECT_TRUE(d.Row(mode).Visible);
        // The last choice is the input direction, so OK stores port B as an input with 16 pins.
        choose(d, "Richtung", 0);
        d.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(card.Port().Letter(), 'B');
    EXPECT_TRUE(card.Port().IsInput());
    EXPECT_EQ(card.Port().PinCount(), 16);

    // An input opens with the row hidden; a port chosen and cancelled goes back.
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        EXPECT_FALSE(d.Row(d.FindRow(QStringLiteral("Modus"))).Visible);
        choose(d, "Port", 0);
        EXPECT_EQ(card.Port().Letter(), 'A');
    };
    // This script never chooses a button, and EditProperties gives mrCancel. The letter A picked
    // while open is rolled back to B along with its pin names.
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(card.Port().Letter(), 'B');
    EXPECT_EQ(card.Port().Pin(0).Anschluss, QStringLiteral("B0"));

    // The other cards have no row that depends on the direction.
    TBTHardware other(std::make_unique<TME1400>());
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        // FindRow gives -1 for a row the ME-1400 does not have; item 5 is port F, whose pins are
        // renamed at once.
        EXPECT_EQ(d.FindRow(QStringLiteral("Modus")), -1);
        choose(d, "Port", 5);
        EXPECT_EQ(static_cast<TME1400 &>(*other.Driver()).Port().Pin(0).Anschluss, QStringLiteral("F0"));
    };
    other.EditProperties();
}

TEST_F(MEDigitalCardsTest, WithoutTheLibraryNoDialogAndNoCall)
{
    // The ME8100.dll name now maps to a library that lacks me8100DIOSetTristateOFF, as the second
    // warning names.
    folder.Map(QStringLiteral("ME8100.dll"), QStringLiteral("libME8100_NoTristate.so"));
    FakeMakerLibrary partial(FakePath(QStringLiteral("libME8100_NoTristate.so")));
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TME8100>());
    // The incomplete library shows before the dialog: EditProperties gives mrCancel and ShowCount
    // stays 0.
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.ShowCount, 0);
    host.SimStart();
    host.Calculate();
    host.SimStop();
    ASSERT_EQ(bench.warnings.size(), 2);
    EXPECT_TRUE(bench.warnings[1].startsWith(QStringLiteral("Meilhaus ME-8100 Port: ")));
    EXPECT_TRUE(bench.warnings[1].contains(QStringLiteral("me8100DIOSetTristateOFF")));
    // No entry of the partial library is called during the run, not even the sink/source mode at
    // the start.
    EXPECT_TRUE(partial.Calls().isEmpty());
}

TEST_F(MEDigitalCardsTest, RecordsKeepTheLetterAndModeAndReadOddOnesAsDefaults)
{
    TME8100 card;
    auto &port = static_cast<TME8100DIOPort &>(card.Port());
    port.SetPortLetter('B');
    port.Mode = 1;
    const QByteArray record = RecordOf(card);
    // The port record ends with the letter and the mode.
    EXPECT_TRUE(record.endsWith(Hex("060142" "0201")));
    TME8100 back;
    ReadRecord(back, record);
    EXPECT_EQ(back.Port().Letter(), 'B');
    EXPECT_EQ(back.Port().Name, QStringLiteral("ME-8100 Port B"));
    EXPECT_EQ(static_cast<TME8100DIOPort &>(back.Port()).Mode, 1);

    QByteArray odd = record;
    // chop(5) removes exactly the five bytes checked above. The new tail keeps their layout, with
    // a letter byte the card has no port for and mode 7.
    odd.chop(5);
    odd += Hex("06015a" "0207");
    TME8100 oddBack;
    ReadRecord(oddBack, odd);
    // Both odd values fall back to the defaults, port A and mode 0.
    EXPECT_EQ(oddBack.Port().Letter(), 'A');
    EXPECT_EQ(static_cast<TME8100DIOPort &>(oddBack.Port()).Mode, 0);

    // A board beyond the 32 cards reads as card 0, from a record or a file.
    TME1400 far;
    // Boards run 0 to 31, so 40 read from a record becomes 0.
    far.BaseAddress = 40;
    TME1400 farBack;
    ReadRecord(farBack, RecordOf(far));
    EXPECT_EQ(farBack.BaseAddress, 0);
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    // "00FF" is 255, past the last board, so it reads as 0; "001F" is 31, the last board, and is
    // kept.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Device"), QStringLiteral("00FF"));
    TME1000 me1000card;
    me1000card.ReadSettings(ini, QStringLiteral("S"));
    EXPECT_EQ(me1000card.BaseAddress, 0);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Device"), QStringLiteral("001F"));
    me1000card.ReadSettings(ini, QStringLiteral("S"));
    EXPECT_EQ(me1000card.BaseAddress, 31);
}

} // namespace
