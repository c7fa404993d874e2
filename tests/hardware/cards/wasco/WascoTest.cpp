// The WASCO register driver: pins per function, the clocked transfers, the
// board list and opening, the record and the missing library.
#include "hardware/cards/wasco/Wasco.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/wasco/DLL_wasco.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

class WascoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts at language index 0 with the library's shared handle table emptied, so
        // handles opened by an earlier test don't carry over into HandleOf checks.
        Sprachen::SetLanguageIndex(0);
        Wasco().Handles = {};
    }
    // The clock is found by its pin name, and every function puts it last in the pin list.
    TPin &ClockPin() { return PinNamed(wasco.Port(), QStringLiteral("|CLK")); }
    // Sets the clock level and then runs one driver step, so each call is one sample of the clock
    // as the driver sees it.
    void Tick(bool high)
    {
        ClockPin().SetBool(high);
        wasco.MachEsJetzt();
    }

    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary fake{FakePath(QStringLiteral("libWasco.so"))};
    TWasco wasco;
};

TEST_F(WascoTest, EachFunctionHasItsDataPinsAndTheClock)
{
    struct Case {
        int function;
        int inputs, outputs;
        const char *first;
    };
    // Functions 0 to 2 read 8, 16 or 32 bits, giving RB pins as outputs with the clock as the
    // single input; functions 3 to 5 write them, taking the WB pins plus the clock as inputs.
    const Case cases[] = {{0, 1, 8, "RB0"}, {1, 1, 16, "RB0"}, {2, 1, 32, "RB0"},
                          {3, 9, 0, "WB0"}, {4, 17, 0, "WB0"}, {5, 33, 0, "WB0"}};
    for (const Case &c : cases) {
        wasco.Port().SetFunction(c.function);
        // The pin list is rebuilt after SetFunction, before the counts are checked.
        wasco.RebuildPinList();
        EXPECT_EQ(wasco.InputCount, c.inputs) << c.function;
        EXPECT_EQ(wasco.OutputCount(), c.outputs) << c.function;
        EXPECT_EQ(wasco.Port().Pin(0).Anschluss, QString::fromLatin1(c.first));
        EXPECT_EQ(wasco.Port().Pins.back()->Anschluss, QStringLiteral("|CLK"));
        EXPECT_EQ(wasco.Port().Pins.back()->Beschreibung, QStringLiteral("Clock"));
    }
    // After the loop function 5 is set, so pin 31 is the last of its 32 write bits.
    EXPECT_EQ(wasco.Port().Pin(31).Beschreibung, QStringLiteral("Write Bit31"));
}

TEST_F(WascoTest, AFallingClockWritesTheBitsToTheRegister)
{
    wasco.BaseAddress = 1;
    wasco.Port().SetFunction(3);
    wasco.Port().RegisterIndex = 5; // PIO_PORT_A
    // The clock starts high, so the first Tick(true) is no change and the following Tick(false) is
    // a falling edge.
    ClockPin().SetBool(true);
    wasco.SimStart();
    // Starting looks the board up by its base address and opens it by the name the library
    // returned; the fake hands out handle 5.
    EXPECT_EQ(fake.Calls(), (QStringList{"wasco_getBoardInfo(1)", "wasco_openBoard(WASCO board 1)"}));
    EXPECT_EQ(Wasco().HandleOf(1), 5);
    fake.Clear();
    PinNamed(wasco.Port(), QStringLiteral("WB0")).SetBool(true);
    PinNamed(wasco.Port(), QStringLiteral("WB7")).SetBool(true);
    // Only a high-to-low change writes: the repeated low and the rise make no call. The two
    // expected calls are therefore the bits with WB0 and WB7 set (0x81) and then with WB7 cleared
    // (0x1).
    Tick(true);  // unchanged
    Tick(false); // falling: write
    Tick(false);
    Tick(true); // rising: nothing
    PinNamed(wasco.Port(), QStringLiteral("WB7")).SetBool(false);
    Tick(false);
    // Register index 5 shows up as offset 4 in the library call.
    EXPECT_EQ(fake.Calls(), (QStringList{"wasco_outportB(5, 4, 0x81)", "wasco_outportB(5, 4, 0x1)"}));
}

TEST_F(WascoTest, AClockLowAtTheStartReadsInTheFirstStep)
{
    wasco.BaseAddress = 2;
    wasco.Port().SetFunction(2);
    // 0x80000005 sets bits 0, 2 and 31 and clears bit 1, which the pin checks below trace.
    fake.Set(QStringLiteral("in"), double(0x80000005u));
    // A clock already low at start makes the first step read at once, giving one 32-bit read.
    ClockPin().SetBool(false);
    wasco.SimStart();
    fake.Clear();
    Tick(false);
    EXPECT_EQ(fake.Calls(), QStringList{"wasco_inportD(5, 0)"});
    EXPECT_TRUE(wasco.Port().Pin(0).IsHigh());
    EXPECT_FALSE(wasco.Port().Pin(1).IsHigh());
    EXPECT_TRUE(wasco.Port().Pin(2).IsHigh());
    EXPECT_TRUE(wasco.Port().Pin(31).IsHigh());
    EXPECT_FALSE(ClockPin().IsHigh());
}

TEST_F(WascoTest, ABoardTheLibraryDoesNotKnowIsNotOpened)
{
    // Board 0 lies below the fake's first board, while 3 and 40 lie above the two boards it knows
    // by default.
    for (int board : {0, 3, 40}) {
        wasco.BaseAddress = uint16_t(board);
        fake.Clear();
        wasco.SimStart();
        EXPECT_FALSE(fake.Calls().contains(QStringLiteral("wasco_openBoard(WASCO board 3)")));
        Tick(true);
        Tick(false);
        // An unopened board makes no read call on either clock edge.
        EXPECT_TRUE(fake.CallsOf(QStringLiteral("wasco_in")).isEmpty()) << board;
        wasco.SimStop();
    }
}

TEST_F(WascoTest, RecordKeepsFunctionAndRegisterAndTheFunctionMakesThePins)
{
    wasco.Port().SetFunction(4);
    wasco.RebuildPinList();
    // The driver's function and register follow the framework's part of the record.
    EXPECT_EQ(RecordOf(wasco), BaseRecordOf(wasco) + Hex("0204" "020f"));

    // A record whose port holds byte pins but names function 4 gets 16 WB pins.
    TWasco bytePins;
    bytePins.Port().RegisterIndex = 100;
    const QByteArray record = BaseRecordOf(bytePins) + Hex("0204" "0264");
    TWasco back;
    // Reading builds the pins from the stored function, not from the pins the source object held.
    ReadRecord(back, record);
    // These are 16 write bits plus the clock.
    EXPECT_EQ(back.Port().PinCount(), 17);
    EXPECT_EQ(back.Port().Pin(15).Anschluss, QStringLiteral("WB15"));
    EXPECT_EQ(back.InputCount, 17);
    EXPECT_EQ(back.Port().RegisterIndex, 100);

    // A function or register no list holds reads as the default.
    TWasco odd;
    ReadRecord(odd, BaseRecordOf(bytePins) + Hex("0209" "03c800"));
    EXPECT_EQ(odd.Port().Function(), 0);
    EXPECT_EQ(odd.Port().RegisterIndex, 15);
    // A register index outside the list gives offset 0; index 128, the last of the 129 names,
    // gives 192.
    EXPECT_EQ(TWascoFunctionPort::RegisterOffset(200), 0);
    EXPECT_EQ(TWascoFunctionPort::RegisterOffset(128), 192);
    EXPECT_EQ(TWascoFunctionPort::RegisterNames().size(), 129);
}

TEST_F(WascoTest, DialogListsTheBoardsAndAppliesFunctionAndRegister)
{
    // With two boards reported, the board row lists the no-board entry and then two names.
    fake.Set(QStringLiteral("boards"), 2);
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TWasco>());
    auto &device = static_cast<TWasco &>(*host.Driver());
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Board"))).Number = 2;
        d.Value(d.FindRow(QStringLiteral("Funktion"))).Number = 1;
        d.Value(d.FindRow(QStringLiteral("Port"))).Number = 99;
        d.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // The run-time row of the host comes first, then the driver's own.
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Zur Laufzeit einstellbar"));
    EXPECT_EQ(user.LastRows[1].Items, (QStringList{"Kein", "WASCO board 1", "WASCO board 2"}));
    EXPECT_EQ(user.LastRows[2].Items.size(), 6);
    EXPECT_EQ(user.LastRows[3].Items.value(99), QStringLiteral("TTL_IN_16"));
    EXPECT_EQ(device.BaseAddress, 2);
    EXPECT_EQ(device.Port().Function(), 1);
    EXPECT_EQ(device.Port().RegisterIndex, 99);
    // Function 1 gives 16 read pins, which the host shows as outputs.
    EXPECT_EQ(host.OutputCount, 16);

    // Cancel keeps everything, a name without an end is read within its record.
    fake.Set(QStringLiteral("unterminated"), 1);
    // With "unterminated" set, the fake fills all 336 bytes with 'W' and no end, so the single
    // list entry is exactly those 336 characters.
    fake.Set(QStringLiteral("boards"), 1);
    const QByteArray before = RecordOf(device);
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Funktion"))).Number = 5;
        d.Choose(PropertyDialog::mrCancel);
    };
    // Cancel leaves the record byte for byte as it was, even though the function row was changed.
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(RecordOf(device), before);
    EXPECT_EQ(user.LastRows[1].Items.value(1), QString(336, QLatin1Char('W')));
}

TEST_F(WascoTest, WithoutTheLibraryTheDialogOffersNoBoardAndTheRunDoesNothing)
{
    // With an empty maker folder the library can't be loaded: the dialog shows once with only the
    // no-board entry and one warning, and a start, step and stop add a second warning and no
    // library calls.
    QTemporaryDir empty;
    ScopedMakerFolder nowhere(empty.path());
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TWasco>());
    host.EditProperties();
    EXPECT_EQ(user.ShowCount, 1);
    EXPECT_EQ(user.LastRows[1].Items, QStringList{"Kein"});
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral("Wasco: ")));
    host.SimStart();
    host.Calculate();
    host.SimStop();
    EXPECT_EQ(bench.warnings.size(), 2);
    EXPECT_TRUE(fake.Calls().isEmpty());
}

} // namespace
