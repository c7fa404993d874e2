// The Velleman boards through their fake libraries: the K8055's transfers
// and waits, counter resets on falling edges, a board that is not there or
// goes away; the K8000's channels by card and port, its 100 ms rhythm and
// the outputs every start writes.
#include "hardware/serial_usb/BoxTestSupport.h"
#include "core/files/IniFile.h"
#include "hardware/serial_usb/velleman/DLL_Velleman.h"
#include "hardware/serial_usb/velleman/K8000.h"
#include "hardware/serial_usb/velleman/K8055.h"
#include "support/ScopedLanguage.h"
#include <QTemporaryDir>

namespace {

using namespace boxtest;

// The board is declared after folder and fake, so it is built after both and destroyed before
// them.
class K8055Test : public ::testing::Test {
protected:
    ScopedLanguage language;
    CardBench bench;
    RunReports reports;
    // This folder holds the fake maker libraries; Map redirects a library name to another shared
    // object.
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary fake{FakePath(QStringLiteral("libk8055.so"))};
    TK8055 board;
};

TEST_F(K8055Test, OneStepReadsAndWritesEveryPortWithTenMillisecondsAfterEach)
{
    // Base address 2 is passed as is to OpenDevice.
    board.BaseAddress = 2;
    // 255 on the 0 to 255 scale reads as 5.0 V, and 51 reads as 51 / 255 * 5 = 1.0 V.
    fake.Set(QStringLiteral("AI1"), 255);
    fake.Set(QStringLiteral("AI2"), 0x10000 + 51); // only the low 16 bits are the reading
    // 0x15 has bits 0, 2 and 4 set, so DI1, DI3 and DI5 are high and DI2 is low.
    fake.Set(QStringLiteral("DI"), 0x15);
    fake.Set(QStringLiteral("C1"), 1234);
    fake.Set(QStringLiteral("C2"), 7);
    // AO1 at 5 V is sent as 255, and DO3 as bit 2, that is 4. /RC2 is held high so that only
    // counter 1 is reset, because /RC1 is low at the first step.
    PinNamed(board, QStringLiteral("AO1")).SetValue(5.0L);
    PinNamed(board, QStringLiteral("DO3")).SetBool(true);
    PinNamed(board, QStringLiteral("/RC2")).SetBool(true);
    board.SimStart();
    board.MachEsJetzt();
    EXPECT_EQ(fake.Calls(), (QStringList{"OpenDevice(2)", "ReadAllAnalog()", "ReadAllDigital()",
                                         "OutputAllAnalog(255, 0)", "WriteAllDigital(4)", "ReadCounter(1)",
                                         "ReadCounter(2)", "ResetCounter(1)"}));
    // Each transfer waits 10 ms before the next port's.
    for (int line = 2; line < 7; ++line)
        EXPECT_NEAR(fake.TimeMs(line) - fake.TimeMs(line - 1), line == 6 ? 0.0 : 10.0, 0.2) << line;
    EXPECT_DOUBLE_EQ(double(PinNamed(board, QStringLiteral("AI1")).Value), 5.0);
    EXPECT_DOUBLE_EQ(double(PinNamed(board, QStringLiteral("AI2")).Value), 1.0);
    EXPECT_TRUE(PinNamed(board, QStringLiteral("DI1")).IsHigh());
    EXPECT_FALSE(PinNamed(board, QStringLiteral("DI2")).IsHigh());
    EXPECT_TRUE(PinNamed(board, QStringLiteral("DI5")).IsHigh());
    EXPECT_DOUBLE_EQ(double(PinNamed(board, QStringLiteral("C1")).Value), 1234.0);
    EXPECT_DOUBLE_EQ(double(PinNamed(board, QStringLiteral("C2")).Value), 7.0);

    // Unchanged outputs are not sent again; the stop closes the board.
    fake.Clear();
    // On the second step, /RC1 stays low, so no reset is sent, and the outputs are unchanged, so
    // none are written.
    board.MachEsJetzt();
    board.SimStop();
    EXPECT_EQ(fake.Calls(), (QStringList{"ReadAllAnalog()", "ReadAllDigital()", "ReadCounter(1)", "ReadCounter(2)",
                                         "CloseDevice()"}));
}

TEST_F(K8055Test, EveryStartSendsTheOutputsAsTheyAre)
{
    // Each run's first step sends both output calls, even with every output at 0 and unchanged
    // from the last run.
    for (int run = 0; run < 2; ++run) {
        board.SimStart();
        fake.Clear();
        board.MachEsJetzt();
        EXPECT_EQ(fake.CallsOf(QStringLiteral("Output")), QStringList{"OutputAllAnalog(0, 0)"}) << run;
        EXPECT_EQ(fake.CallsOf(QStringLiteral("Write")), QStringList{"WriteAllDigital(0)"}) << run;
        board.SimStop();
    }
}

TEST_F(K8055Test, ACounterIsResetOncePerFallingEdge)
{
    TPin &reset = PinNamed(board, QStringLiteral("/RC1"));
    // /RC2 is held high throughout, so counter 2 is never reset.
    PinNamed(board, QStringLiteral("/RC2")).SetBool(true);
    // The level of /RC1 at each step, and whether that step resets counter 1.
    const std::pair<bool, bool> steps[] = {{false, true}, {false, false}, {true, false},
                                           {true, false}, {false, true},  {false, false}};
    board.SimStart();
    // The first low level resets counter 1, as a falling edge does. Staying low does not reset it,
    // nor does rising or staying high. Falling again resets it once.
    for (const auto &[high, resets] : steps) {
        reset.SetBool(high);
        fake.Clear();
        board.MachEsJetzt();
        EXPECT_EQ(fake.CallsOf(QStringLiteral("ResetCounter")).size(), resets ? 1 : 0) << high;
    }
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("ResetCounter(2)")).isEmpty());
}

TEST_F(K8055Test, ABoardThatIsNotThereIsLeftAloneForTheRunAndToldOnce)
{
    // An open result of -1 makes the board skip every call for the rest of the run.
    fake.Set(QStringLiteral("open"), -1);
    board.SimStart();
    board.MachEsJetzt();
    board.MachEsJetzt();
    board.SimStop();
    // The default base address is 0.
    EXPECT_EQ(fake.Calls(), QStringList{"OpenDevice(0)"});
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith(QStringLiteral("Velleman K8055 an USB: "))) << reports.messages[0].toStdString();
    // The missing board is reported as a message, not as a warning.
    EXPECT_TRUE(bench.warnings.isEmpty());
}

TEST_F(K8055Test, ABoardThatGoesAwayIsReportedOnceAndNotCalledAgain)
{
    board.SimStart();
    board.MachEsJetzt();
    // While "gone" is set, ReadAllDigital returns -1, which the board takes as the board being
    // lost.
    fake.Set(QStringLiteral("gone"), 1);
    fake.Clear();
    const double before = bench.NowMs();
    Steps(board, bench, 50);
    board.SimStop();
    // The failing read, then nothing: no waits, no close.
    EXPECT_EQ(fake.Calls(), (QStringList{"ReadAllAnalog()", "ReadAllDigital()"}));
    // The bound leaves room for at most one 10 ms wait, plus a margin, beyond the steps
    // themselves.
    EXPECT_LT(bench.NowMs() - before, 50 + 11.0);
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("Velleman K8055"))) << reports.messages[0].toStdString();

    // The next run tries the board again.
    fake.Set(QStringLiteral("gone"), 0);
    fake.Clear();
    board.SimStart();
    board.MachEsJetzt();
    EXPECT_TRUE(fake.Calls().contains(QStringLiteral("ReadCounter(2)")));
    // The failure is not reported again.
    EXPECT_EQ(reports.messages.size(), 1);
}

TEST_F(K8055Test, AMissingLibraryOrEntryMakesNoCallAndIsToldOncePerRun)
{
    // The first case is a library that lacks ResetCounter; the second is a shared object that does
    // not exist.
    for (const char *object : {"libk8055_NoReset.so", "libnothing.so"}) {
        folder.Map(QStringLiteral("K8055D.dll"), QString::fromLatin1(object));
        // A variant is loaded at the NoReset path, to show that a library missing an entry gets no
        // calls at all.
        FakeMakerLibrary variant(FakePath(QStringLiteral("libk8055_NoReset.so")));
        fake.Clear();
        board.SimStart();
        Steps(board, bench, 3);
        board.SimStop();
        EXPECT_TRUE(fake.Calls().isEmpty()) << object;
        EXPECT_TRUE(variant.Calls().isEmpty()) << object;
        EXPECT_FALSE(K8055D().Library.Loaded());
    }
    EXPECT_TRUE(bench.warnings.isEmpty());
    // Each run names the library by its shared object and why it was not
    // taken; a mapped one with the key it is mapped under.
    ASSERT_EQ(reports.messages.size(), 2);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("libk8055_NoReset.so: Der Eintrag ResetCounter fehlt")))
        << reports.messages[0].toStdString();
    EXPECT_TRUE(reports.messages[1].contains(QStringLiteral("(libnothing.so (unter dem Schlüssel \"K8055D.dll\" in ")))
        << reports.messages[1].toStdString();
}

TEST_F(K8055Test, PinsSettingsAndTexts)
{
    EXPECT_EQ(board.InputCount, 12);
    EXPECT_EQ(board.OutputCount(), 9);
    EXPECT_EQ(PinNamed(board, QStringLiteral("/RC1")).Beschreibung, QStringLiteral("Reset Zähler1"));
    // Counters run from 0 to 65535.
    EXPECT_EQ(PinNamed(board, QStringLiteral("C2")).Upper, 65535);
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    board.BaseAddress = 2;
    board.WriteSettings(ini, QStringLiteral("UIO1"));
    // The K8055's device is written as four hex digits.
    EXPECT_EQ(ini.ReadString(QStringLiteral("UIO1"), QStringLiteral("Device"), QString()), QStringLiteral("0002"));
    TK8055 back;
    back.ReadSettings(ini, QStringLiteral("UIO1"));
    EXPECT_EQ(back.BaseAddress, 2);
    // ReadSettings passes the base address on to every port.
    for (auto &port : back.Ports)
        EXPECT_EQ(port->BaseAddress, 2);
    // Boards built after the switch to language index 2 take their texts in French.
    Sprachen::SetLanguageIndex(2);
    TK8055 french;
    EXPECT_EQ(PinNamed(french, QStringLiteral("/RC2")).Beschreibung, QStringLiteral("Compteur reset 2"));
    EXPECT_EQ(french.Ports[4]->Name, QStringLiteral("Compteur"));
}

class K8000Test : public ::testing::Test {
protected:
    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary fake{FakePath(QStringLiteral("libk8d.so"))};
    TK8000 card;
};

TEST_F(K8000Test, CardTwoOnLpt3UsesItsChannelsAndChips)
{
    // Base address 0x22 selects printer port 0, as LPT index 2 does in LptChoicesAndSettings;
    // UpdatePorts makes the channels follow the new address.
    card.BaseAddress = 0x22;
    card.UpdatePorts();
    // 0x81 sets pins 0 and 7 of the first chip. Only the low byte 0x02 of chip 5 counts, so pin 9
    // is high and pin 8 is low.
    fake.Set(QStringLiteral("chip4"), 0x81);
    fake.Set(QStringLiteral("chip5"), 0x102); // only the low byte counts
    // Card two reads AD channels 9 to 12, so AD2 is channel 10, and 255 reads as 5.0 V.
    fake.Set(QStringLiteral("ad10"), 255);
    // DAC8 at 10 V goes out as 63 on channel 24, and DA1 at 1 V goes out as 100 on channel 3.
    PinNamed(card, QStringLiteral("DAC8")).SetValue(10.0L);
    PinNamed(card, QStringLiteral("DA1")).SetValue(1.0L);
    card.SimStart();
    // One step, 100 ms after the start, is enough for one transfer.
    Steps(card, bench, 1, 100);
    const QStringList expected{
        "Start_K8000()", "SelectI2CprinterPort(0)", "ConfigAllIOasOutput()",
        // Digital outputs, both chips at the first step, inputs, analogue.
        "IOoutput(4, 0)", "IOoutput(5, 0)", "ReadIOchip(4)", "ReadIOchip(5)", "ReadADchannel(9)",
        "ReadADchannel(10)", "ReadADchannel(11)", "ReadADchannel(12)", "OutputDACchannel(17, 0)",
        "OutputDACchannel(18, 0)", "OutputDACchannel(19, 0)", "OutputDACchannel(20, 0)", "OutputDACchannel(21, 0)",
        "OutputDACchannel(22, 0)", "OutputDACchannel(23, 0)", "OutputDACchannel(24, 63)", "OutputDAchannel(3, 100)"};
    EXPECT_EQ(fake.Calls(), expected);
    TIOPort &inputs = *card.Ports[1];
    EXPECT_TRUE(inputs.Pin(0).IsHigh());
    EXPECT_TRUE(inputs.Pin(7).IsHigh());
    EXPECT_FALSE(inputs.Pin(8).IsHigh());
    EXPECT_TRUE(inputs.Pin(9).IsHigh());
    EXPECT_DOUBLE_EQ(double(PinNamed(card, QStringLiteral("AD2")).Value), 5.0);
    fake.Clear();
    card.SimStop();
    EXPECT_EQ(fake.Calls(), QStringList{"Stop_K8000()"});
}

TEST_F(K8000Test, TransfersAtMostOncePer100Milliseconds)
{
    card.SimStart();
    fake.Clear();
    // Steps at 50, 100, 150, 199, 250 ms after the start: transfers at 100 and 250.
    int transfers = 0;
    // The steps fall at 50, 100, 150, 199 and 250 ms. Transfers happen at 100 and 250; at 150 and
    // 199, fewer than 100 ms have passed since the last transfer.
    for (int gap : {50, 50, 50, 49, 51}) {
        bench.clock.AdvanceMs(gap);
        const int before = int(fake.CallsOf(QStringLiteral("ReadIOchip")).size());
        card.MachEsJetzt();
        transfers += int(fake.CallsOf(QStringLiteral("ReadIOchip")).size()) > before ? 1 : 0;
    }
    EXPECT_EQ(transfers, 2);
}

TEST_F(K8000Test, EveryStartWritesAllOutputsAlsoWhenAllAreHighOrUnchanged)
{
    for (auto &pin : card.Ports[0]->Pins)
        pin->SetBool(true);
    // At 100 per volt, 2.55 V goes out as 255.
    PinNamed(card, QStringLiteral("DA1")).SetValue(2.55L);
    for (int run = 0; run < 2; ++run) {
        card.SimStart();
        fake.Clear();
        Steps(card, bench, 1, 100);
        // Card one uses chips 0 and 1, and every pin high makes 255 on each.
        EXPECT_EQ(fake.CallsOf(QStringLiteral("IOoutput")), (QStringList{"IOoutput(0, 255)", "IOoutput(1, 255)"}));
        // Eight DAC channels and one DA channel are written at each start, changed or not.
        EXPECT_EQ(fake.CallsOf(QStringLiteral("OutputDA")).size(), 9) << run;
        EXPECT_EQ(fake.CallsOf(QStringLiteral("OutputDAchannel")), QStringList{"OutputDAchannel(1, 255)"});
        // A second transfer sends only what changed.
        card.Ports[0]->Pin(9).SetBool(false);
        fake.Clear();
        Steps(card, bench, 1, 100);
        EXPECT_EQ(fake.CallsOf(QStringLiteral("IOoutput")), QStringList{"IOoutput(1, 253)"});
        EXPECT_TRUE(fake.CallsOf(QStringLiteral("OutputDA")).isEmpty());
        // Pin 9 is set high again so that the second run starts from the same outputs.
        card.Ports[0]->Pin(9).SetBool(true);
        card.SimStop();
    }
}

TEST_F(K8000Test, LptChoicesAndSettings)
{
    struct Case {
        int lpt;
        const char *select;
        uint16_t base;
    };
    for (const Case &c : {Case{0, "SelectI2CprinterPort(1)", 0x378}, Case{1, "SelectI2CprinterPort(2)", 0x278},
                          Case{2, "SelectI2CprinterPort(0)", 0x3BC}}) {
        // The LPT index goes into the base address as 0x30 plus the index. Index 0 selects port 1
        // at 0x378, index 1 selects port 2 at 0x278, and index 2 selects port 0 at 0x3BC.
        card.BaseAddress = uint16_t(c.lpt + 0x30);
        fake.Clear();
        card.SimStart();
        // The selection is the second call, right after Start_K8000.
        EXPECT_EQ(fake.Calls().value(1), QString::fromLatin1(c.select));
        EXPECT_EQ(TK8000::LptBase(card.LptChoice()), c.base);
        card.SimStop();
    }
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    card.BaseAddress = 0x22;
    card.WriteSettings(ini, QStringLiteral("K1"));
    // The K8000's device is written as two hex digits, not the K8055's four.
    EXPECT_EQ(ini.ReadString(QStringLiteral("K1"), QStringLiteral("Device"), QString()), QStringLiteral("22"));
    TK8000 back;
    back.ReadSettings(ini, QStringLiteral("K1"));
    EXPECT_EQ(back.BaseAddress, 0x22);
}

TEST_F(K8000Test, WithoutTheLibraryNothingIsCalledNorAskedFor)
{
    // K8D.dll is mapped to a shared object that does not exist, so the library never loads.
    folder.Map(QStringLiteral("K8D.dll"), QStringLiteral("libnothing.so"));
    card.SimStart();
    Steps(card, bench, 3, 100);
    card.SimStop();
    EXPECT_TRUE(fake.Calls().isEmpty());
    // Without the library, no port access is asked for.
    EXPECT_EQ(card.OpenPortAccess(), 0);
}

} // namespace
