// The LabJack U3 through the UD library: the start's configuration, every
// kind of line in a step, timers and counters, the stop, the missing library
// and entry, its record and its dialogs.
#include "hardware/cards/labjack/LabJack_U3.h"
#include "hardware/cards/CardTestSupport.h"
#include "core/files/IniFile.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/labjack/LabJackUD.h"
#include "hardware/makers/PinSettings.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

class LabJackU3Test : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }

    // The line of port F or E by its number 0 .. 15.
    TPin &Line(int line) { return u3.Port(line < 8 ? 'F' : 'E').Pin(line % 8); }
    // Mirrors what the pin dialog leaves behind: mode and negative channel are stored, and
    // Direction becomes 1 only for DigitalOut, which the pin-dialog test confirms for Digital OUT.
    void Configure(TPin &pin, int mode, int negative = 0)
    {
        TU3FlexiblePort::ModeOf(pin) = mode;
        TU3FlexiblePort::NegativeChannelOf(pin) = negative;
        pin.Direction = mode == TU3FlexiblePort::DigitalOut ? 1 : 0;
    }
    // There is no clock advance here, unlike the U12. In these tests each call after a start makes
    // one full round trip with one GoOne.
    void Step()
    {
        u3.MachEsJetzt();
    }

    // Members are built in declaration order. So the language scope, bench, maker folder and fake
    // library all exist before the U3 is constructed, and the U3 is destroyed first.
    ScopedLanguage language;
    CardBench bench;
    // The folder can be remapped within a test, so a library name resolves to a fake that lacks an
    // entry.
    ScopedMakerFolder folder{FakeFolder()};
    // The fake logs every call as text. Set preloads answers under keys such as "GetResult 30 0",
    // meaning kind then channel.
    FakeMakerLibrary fake{FakePath(QStringLiteral("libLabJackUD.so"))};
    TLabJack_U3 u3;
};

// Two timers and both counters at pin offset 4 take FIO4 to FIO7. The start then sets the flexible
// lines that remain free.
TEST_F(LabJackU3Test, StartOpensConfiguresAndSetsTheLinesThatAreNotTaken)
{
    u3.Address = QStringLiteral("1");
    u3.TimersEnabled = 2;
    u3.PinOffset = 4;
    u3.Counter0Enabled = u3.Counter1Enabled = true;
    u3.TimerModes = {7, 1, 10, 10, 10, 10};
    u3.Divisor = 3;
    Configure(Line(9), TU3FlexiblePort::AnalogIn);
    // Every call after OpenLabJack carries the handle 7, including the configuration batch sent
    // with one GoOne.
    u3.SimStart();
    EXPECT_TRUE(bench.warnings.isEmpty());
    QStringList expected{
        "OpenLabJack(3, 1, \"1\", 0)",          "ePut(7, 2017, 0, 0, 0)",
        "AddRequest(7, 1000, 1003, 4, 0, 0)",  "AddRequest(7, 2008, 0, 1, 0, 0)",
        "AddRequest(7, 2008, 1, 1, 0, 0)",     "AddRequest(7, 2004, 0, 7, 0, 0)",
        "AddRequest(7, 2004, 1, 1, 0, 0)",     "AddRequest(7, 1000, 1002, 3, 0, 0)",
        "AddRequest(7, 1000, 1001, 12, 0, 0)", "AddRequest(7, 1000, 1000, 2, 0, 0)",
        "AddRequest(7, 2002, 1, 1, 0, 0)",     "GoOne(7)",
    };
    // CIO lines, then FIO0-3 (FIO4-7 are taken), then EIO.
    for (int ch : {16, 17, 18, 19, 0, 1, 2, 3, 8})
        expected << QStringLiteral("ePut(7, 2013, %1, 0, 0)").arg(ch);
    // EIO1, configured as an analogue input, is the only line sent with 1. The others go out with
    // 0, and FIO4-7 are skipped because they are taken.
    expected << QStringLiteral("ePut(7, 2013, 9, 1, 0)");
    for (int ch = 10; ch < 16; ++ch)
        expected << QStringLiteral("ePut(7, 2013, %1, 0, 0)").arg(ch);
    EXPECT_EQ(fake.Calls(), expected);
    for (int line = 0; line < 16; ++line)
        EXPECT_EQ(TLJPort::Occupied(Line(line)), line >= 4 && line <= 7) << line;
}

TEST_F(LabJackU3Test, TheAddressChoosesUsbOrEthernet)
{
    // A plain number opens with connection argument 1. A dotted address opens with 2, and the
    // address text is passed through unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"1", "OpenLabJack(3, 1, \"1\", 0)"},
        {"192.168.1.209", "OpenLabJack(3, 2, \"192.168.1.209\", 0)"},
    };
    for (const auto &[address, call] : cases) {
        fake.Clear();
        u3.Address = QString::fromLatin1(address);
        u3.SimStart();
        EXPECT_EQ(fake.Calls().value(0), QString::fromLatin1(call));
        // Stopping between cases makes the next start open again. Without it, the first logged
        // call would not be OpenLabJack.
        u3.SimStop();
    }
}

// Choosing clock base 3 makes the start clear Counter0Enabled on the object itself. It stays off
// after the run, and no enable request for counter 0 is queued.
TEST_F(LabJackU3Test, AClockBaseWithDivisorSwitchesCounterZeroOffForGood)
{
    u3.ClockBase = 3;
    u3.Counter0Enabled = true;
    u3.Counter1Enabled = true;
    u3.SimStart();
    EXPECT_FALSE(u3.Counter0Enabled);
    // Clock base 3 goes out as 13, while the first start test with the default base sent 12.
    EXPECT_TRUE(fake.Calls().contains(QStringLiteral("AddRequest(7, 1000, 1001, 13, 0, 0)")));
    EXPECT_FALSE(fake.Calls().contains(QStringLiteral("AddRequest(7, 2008, 0, 1, 0, 0)")));
    // Counter 1 alone takes the first line after the timers.
    EXPECT_TRUE(TLJPort::Occupied(Line(0)));
    EXPECT_FALSE(TLJPort::Occupied(Line(1)));
}

TEST_F(LabJackU3Test, TakenLinesBeyondTheSixteenMarkNothing)
{
    u3.PinOffset = 14;
    u3.TimersEnabled = 2;
    u3.Counter0Enabled = u3.Counter1Enabled = true;
    u3.SimStart();
    for (int line = 0; line < 16; ++line)
        EXPECT_EQ(TLJPort::Occupied(Line(line)), line >= 14) << line;
    // A value written into a taken line does not survive a step. The line reads 0 afterwards and
    // is never queued as digital kind 30.
    Line(14).SetValue(3.0);
    Step();
    EXPECT_EQ(double(Line(14).Value), 0.0);
    for (const QString &call : fake.Calls())
        EXPECT_FALSE(call.contains(QStringLiteral(", 30, 14, ")) || call.contains(QStringLiteral(", 30, 15, ")))
            << call.toStdString();
}

TEST_F(LabJackU3Test, AStepQueuesEveryKindOfLineInOneRoundTrip)
{
    Configure(Line(0), TU3FlexiblePort::DigitalIn);
    Configure(Line(1), TU3FlexiblePort::DigitalOut);
    Configure(Line(2), TU3FlexiblePort::AnalogIn, 0);
    Configure(Line(3), TU3FlexiblePort::AnalogIn, 2);  // FIO1 as negative channel
    Configure(Line(5), TU3FlexiblePort::AnalogIn, 17); // V ref
    Configure(Line(8), TU3FlexiblePort::AnalogIn, 18); // 0 - 3.6
    // Every flexible line except 0, 1, 2, 3, 5 and 8 is disabled, so the logged step holds only
    // the lines the test is about.
    TU3FlexiblePort::DisabledOf(Line(4)) = 1;
    for (int line : {6, 7, 9, 10, 11, 12, 13, 14, 15})
        TU3FlexiblePort::DisabledOf(Line(line)) = 1;
    // Only CIO0 stays enabled, and it shows up as the single kind-30 request on channel 16.
    for (int c = 0; c < 4; ++c)
        TU3FlexiblePort::DisabledOf(u3.Port('C').Pin(c)) = c != 0;
    u3.SimStart();
    fake.Clear();
    // Answers are keyed by kind and channel. Unset keys are not asserted on except through the
    // values read back.
    fake.Set(QStringLiteral("GetResult 30 0"), 1.0);
    fake.Set(QStringLiteral("GetResult 10 2"), 2.25);
    fake.Set(QStringLiteral("GetResult 15 3"), -0.5);
    fake.Set(QStringLiteral("GetResult 30 16"), 0.4);
    Line(1).SetValue(5.0);
    u3.Port('D').Pin(0).SetValue(2.0);
    u3.Port('D').Pin(1).SetValue(0.0);
    // The buzzer pin B0 at 5 is sent as 50 with a first argument of 0, as the expected list notes.
    u3.Port('B').Pin(0).SetValue(5.0);
    Line(4).SetValue(4.0);

    const double before = bench.NowMs();
    Step();
    // The batch is queued in this order: buzzer, both DACs, CIO, then F and E lines by number,
    // then a single GoOne. Results are read in the order the inputs were queued. Negative channel
    // choices map as 0 to single-ended kind 10, 2 to 1, 17 to 30 and 18 to 32.
    EXPECT_EQ(fake.Calls(), (QStringList{
                                "AddRequest(7, 300, 0, 0, 0, 0)",      // buzzer 5 -> 50: off
                                "AddRequest(7, 20, 0, 2, 0, 0)",       // DAC0
                                "AddRequest(7, 20, 1, 0, 0, 0)",       // DAC1 sent at the first step
                                "AddRequest(7, 30, 16, 0, 0, 0)",      // CIO0
                                "AddRequest(7, 30, 0, 0, 0, 0)",       // FIO0 in
                                "AddRequest(7, 40, 1, 1, 0, 0)",       // FIO1 out
                                "AddRequest(7, 10, 2, 0, 0, 0)",       // FIO2 single ended
                                "AddRequest(7, 15, 3, 0, 1, 0)",       // FIO3 against FIO1
                                "AddRequest(7, 15, 5, 0, 30, 0)",      // FIO5 against V ref
                                "AddRequest(7, 15, 8, 0, 32, 0)",      // EIO0 0 - 3.6
                                "GoOne(7)",
                                "GetResult(7, 30, 16)", "GetResult(7, 30, 0)", "GetResult(7, 10, 2)",
                                "GetResult(7, 15, 3)", "GetResult(7, 15, 5)", "GetResult(7, 15, 8)",
                            }));
    // FIO0 reads high from the preset 1.0. CIO0 below reads not high from 0.4.
    EXPECT_TRUE(Line(0).IsHigh());
    EXPECT_EQ(double(Line(2).Value), 2.25);
    EXPECT_EQ(double(Line(3).Value), -0.5);
    EXPECT_FALSE(u3.Port('C').Pin(0).IsHigh());
    // The disabled line is set back to 0 even though 4 was written to it before the step.
    EXPECT_EQ(double(Line(4).Value), 0.0); // disabled
    // The step takes at least 0.3 ms of bench time while it waits for the exchange.
    EXPECT_GE(bench.NowMs() - before, 0.3);

    // Unchanged outputs are not sent again; the buzzer at 0 sends 50 Hz.
    fake.Clear();
    u3.Port('B').Pin(0).SetValue(0.0);
    Step();
    // Only output kinds 20, 40 and 300 are kept. The DACs and FIO1 are unchanged, so only the
    // buzzer change is sent.
    const QStringList second = fake.Calls().filter(QRegularExpression(QStringLiteral("^AddRequest\\(7, (20|40|300),")));
    EXPECT_EQ(second, QStringList{"AddRequest(7, 300, 1, 50, 0, 0)"});
    fake.Clear();
    u3.Port('B').Pin(0).SetValue(3.0);
    Step();
    // Buzzer value 3 gives 30 with the first argument 1. Value 0 gave 50 with first argument 1.
    EXPECT_TRUE(fake.Calls().contains(QStringLiteral("AddRequest(7, 300, 1, 30, 0, 0)")));
}

// Each start forgets what was sent before. The second run therefore sends DAC0, DAC1 and FIO1
// again, though their values equal the first run's.
TEST_F(LabJackU3Test, EveryStartSendsTheOutputsOnce)
{
    Configure(Line(1), TU3FlexiblePort::DigitalOut);
    for (int run = 0; run < 2; ++run) {
        u3.SimStart();
        fake.Clear();
        Line(1).SetValue(0.0);
        u3.Port('D').Pin(0).SetValue(0.0);
        Step();
        // Zero outputs are still sent on the first step of a run. They are not suppressed as
        // unchanged.
        const QStringList writes = fake.Calls().filter(QRegularExpression(QStringLiteral("^AddRequest\\(7, (20|40),")));
        EXPECT_EQ(writes, (QStringList{"AddRequest(7, 20, 0, 0, 0, 0)", "AddRequest(7, 20, 1, 0, 0, 0)",
                                       "AddRequest(7, 40, 1, 0, 0, 0)"}))
            << "run " << run;
        u3.SimStop();
    }
}

TEST_F(LabJackU3Test, CountersResetOnAFallingEdgeAndTimersReadUnsigned)
{
    u3.TimersEnabled = 2;
    u3.TimerModes = {6, 10, 10, 10, 10, 10};
    u3.Counter0Enabled = u3.Counter1Enabled = true;
    TU3FlexiblePort &t = u3.Port('T');
    PinNamed(t, QStringLiteral("|RST0")).SetValue(5.0);
    PinNamed(t, QStringLiteral("T0V")).SetValue(17.0);
    u3.SimStart();
    // Timer 0's -1 reads as 4294967295, that is -1 plus 2^32 as unsigned. Timer 1's 1234.6 rounds
    // to 1235.
    fake.Set(QStringLiteral("GetResult 60 0"), -1.0);
    fake.Set(QStringLiteral("GetResult 60 1"), 1234.6);
    fake.Set(QStringLiteral("GetResult 50 1"), 99.0);
    const auto timerCounterCalls = [&] {
        return fake.Calls().filter(QRegularExpression(QStringLiteral("^(AddRequest|GetResult)\\(7, (50|60|2006|2012),")));
    };
    fake.Clear();
    Step(); // |RST0 went from LOW (start) to HIGH: no reset
    // T0V at 17 is queued as a value request on timer 0. Both timers and both counters are read
    // every step.
    EXPECT_EQ(timerCounterCalls(),
              (QStringList{"AddRequest(7, 50, 0, 0, 0, 0)", "AddRequest(7, 50, 1, 0, 0, 0)",
                           "AddRequest(7, 2006, 0, 17, 0, 0)", "AddRequest(7, 60, 0, 0, 0, 0)",
                           "AddRequest(7, 60, 1, 0, 0, 0)", "GetResult(7, 60, 0)", "GetResult(7, 60, 1)",
                           "GetResult(7, 50, 0)", "GetResult(7, 50, 1)"}));
    EXPECT_EQ(double(PinNamed(t, QStringLiteral("T0R")).Value), 4294967295.0);
    EXPECT_EQ(double(PinNamed(t, QStringLiteral("T1R")).Value), 1235.0);
    EXPECT_EQ(double(PinNamed(t, QStringLiteral("CNT1")).Value), 99.0);

    // HIGH to LOW on |RST0 queues exactly one reset request for counter 0. A rise or a steady
    // level queues none.
    PinNamed(t, QStringLiteral("|RST0")).SetValue(0.0);
    fake.Clear();
    Step();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("AddRequest(7, 2012")), QStringList{"AddRequest(7, 2012, 0, 1, 0, 0)"});
    fake.Clear();
    Step(); // still LOW: once only
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("AddRequest(7, 2012")).isEmpty());
    PinNamed(t, QStringLiteral("|RST0")).SetValue(5.0);
    fake.Clear();
    Step();
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("AddRequest(7, 2012")).isEmpty());
}

TEST_F(LabJackU3Test, NestedStepsDuringTheWaitStartNoSecondExchange)
{
    u3.SimStart();
    int nested = 0;
    // OnWaitStep runs while the exchange waits. Re-entering MachEsJetzt from there must not start
    // a second round trip.
    u3.OnWaitStep = [&] {
        ++nested;
        u3.MachEsJetzt();
    };
    fake.Clear();
    Step();
    EXPECT_GT(nested, 0);
    // Exactly one GoOne shows that nested steps during the wait are ignored rather than queued.
    EXPECT_EQ(fake.CallsOf(QStringLiteral("GoOne")).size(), 1);
}

TEST_F(LabJackU3Test, StopSwitchesOffCountersAndTimers)
{
    u3.Counter0Enabled = u3.Counter1Enabled = true;
    u3.SimStart();
    fake.Clear();
    u3.SimStop();
    // Stopping disables each enabled counter, then sets the timer count to 0. It is sent as three
    // immediate ePut calls with no batch.
    EXPECT_EQ(fake.Calls(), (QStringList{"ePut(7, 2008, 0, 0, 0)", "ePut(7, 2008, 1, 0, 0)",
                                         "ePut(7, 1000, 1000, 0, 0)"}));
}

TEST_F(LabJackU3Test, WithoutTheLibraryOrOneOfItsEntriesNothingIsCalled)
{
    // LabJackUD.dll is mapped to a fake lacking GoOne, so the library loads but one entry is
    // missing.
    folder.Map(QStringLiteral("LabJackUD.dll"), QStringLiteral("libLabJackUD_NoGoOne.so"));
    FakeMakerLibrary partial(FakePath(QStringLiteral("libLabJackUD_NoGoOne.so")));
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TLabJack_U3>());
    const QByteArray before = RecordOf(*host.Driver());
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    // Unlike the U12, the device dialog does not open at all when an entry is missing, and the
    // record stays unchanged.
    EXPECT_EQ(user.ShowCount, 0);
    EXPECT_EQ(RecordOf(*host.Driver()), before);
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral("LabJack U3: ") + IoPorts::DriverMissingText()));
    EXPECT_TRUE(bench.warnings[0].contains(QStringLiteral("GoOne")));

    host.SimStart();
    // The start adds exactly one more warning. Steps and stop add nothing, and neither library
    // sees a call.
    EXPECT_EQ(bench.warnings.size(), 2);
    for (int i = 0; i < 3; ++i)
        host.Calculate();
    host.SimStop();
    EXPECT_EQ(bench.warnings.size(), 2);
    EXPECT_TRUE(partial.Calls().isEmpty());
    EXPECT_TRUE(fake.Calls().isEmpty());
}

TEST_F(LabJackU3Test, RecordHoldsTheSettingsAfterThePortsAndClampsWhatItReads)
{
    // The U3's own fields follow the base record, so a default device writes its base bytes
    // followed by its own settings.
    EXPECT_EQ(RecordOf(u3), BaseRecordOf(u3) + Hex("060130" "0200" "0200" "0202" "0201" "020a" "020a" "08" "08"));

    TLabJack_U3 other;
    QByteArray record = BaseRecordOf(other) + Hex("06083139322e31363800" "0202" "020e" "0205" "03c800" "0200" "020d" "09" "08");
    // The address part is rewritten before reading. The final record comparison checks that
    // writing gives back exactly the bytes that were read.
    record.replace(Hex("06083139322e31363800"), Hex("06073139322e313638"));
    ReadRecord(other, record);
    EXPECT_EQ(other.Address, QStringLiteral("192.168"));
    EXPECT_EQ(other.TimersEnabled, 2);
    EXPECT_EQ(other.PinOffset, 14);
    EXPECT_EQ(other.ClockBase, 5);
    EXPECT_EQ(other.Divisor, 200);
    EXPECT_EQ(other.TimerModes[0], 0);
    EXPECT_EQ(other.TimerModes[1], 13);
    EXPECT_TRUE(other.Counter0Enabled);
    EXPECT_FALSE(other.Counter1Enabled);
    EXPECT_EQ(RecordOf(other), record);

    // Values no dialog offers read as the nearest one it does.
    TLabJack_U3 clamped;
    // Out-of-range fields land on the nearest value the dialog offers. For example, the pin offset
    // stops at 15 (sixteen choices) and the divisor at its minimum 1.
    ReadRecord(clamped, BaseRecordOf(clamped) + Hex("060130" "0209" "0228" "0209" "0200" "0263" "02ff" "08" "08"));
    EXPECT_EQ(clamped.TimersEnabled, 2);
    EXPECT_EQ(clamped.PinOffset, 15);
    EXPECT_EQ(clamped.ClockBase, 6);
    EXPECT_EQ(clamped.Divisor, 1);
    EXPECT_EQ(clamped.TimerModes[0], 10);
    EXPECT_EQ(clamped.TimerModes[1], 10);
}

TEST_F(LabJackU3Test, SettingsFileKeepsTheAddress)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    u3.Address = QStringLiteral("10.0.0.7");
    u3.WriteSettings(ini, QStringLiteral("U3"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("U3"), QStringLiteral("Name"), {}), QStringLiteral("LabJack U3"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("U3"), QStringLiteral("ADDRESS"), {}), QStringLiteral("10.0.0.7"));
    // The U3 keeps its address under ADDRESS as text. No base-address key is written, unlike the
    // U12's Device word.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("U3"), QStringLiteral("Basisadresse")));
    TLabJack_U3 other;
    other.ReadSettings(ini, QStringLiteral("U3"));
    EXPECT_EQ(other.Address, QStringLiteral("10.0.0.7"));
    // Reading a section that does not exist replaces the earlier address with the default "0". It
    // does not keep the old value.
    other.ReadSettings(ini, QStringLiteral("none"));
    EXPECT_EQ(other.Address, QStringLiteral("0"));
}

TEST_F(LabJackU3Test, DialogRowsAndApplyingThem)
{
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Adresse (->LJControlPanel)"))).Text = QStringLiteral("2");
        d.Value(d.FindRow(QStringLiteral("Number of timers enabled"))).Number = 1;
        d.Value(d.FindRow(QStringLiteral("Timer 1"))).Number = 4;
        d.Value(d.FindRow(QStringLiteral("Counter 1 enabled"))).Checked = true;
        d.Choose(PropertyDialog::mrOK);
    };
    TBTHardware host(std::make_unique<TLabJack_U3>());
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    const auto &rows = user.LastRows;
    QStringList names;
    for (const TPropRow &row : rows)
        names << row.Name;
    // Rows are looked up by these texts, which is why SetUp fixes the language index first.
    EXPECT_EQ(names, (QStringList{"Local ID", "Adresse (->LJControlPanel)", "Timers", "Number of timers enabled",
                                  "Pin offset", "Timer clock", "Base", "Divisor", "Timer mode", "Timer 0", "Timer 1",
                                  "Counter", "Counter 0 enabled", "Counter 1 enabled", "Zur Laufzeit einstellbar"}));
    // A limit of 15 characters fits the longest dotted address, 255.255.255.255.
    EXPECT_EQ(rows[1].MaxLength, 15);
    // The pin offset offers one choice per flexible line, FIO0 to EIO7.
    EXPECT_EQ(rows[4].Items.size(), 16);
    EXPECT_EQ(rows[4].Items.last(), QStringLiteral("EIO7"));
    EXPECT_EQ(rows[6].Items.value(3), QStringLiteral("500 kHz / Divisor"));
    EXPECT_EQ(rows[7].Minimum, 1);
    EXPECT_EQ(rows[7].Maximum, 255);
    EXPECT_EQ(rows[9].Items.size(), 14);
    EXPECT_TRUE(user.LastPinButtonVisible);
    auto &device = static_cast<TLabJack_U3 &>(*host.Driver());
    EXPECT_EQ(device.Address, QStringLiteral("2"));
    EXPECT_EQ(device.TimersEnabled, 1);
    EXPECT_EQ(device.TimerModes[1], 4);
    EXPECT_TRUE(device.Counter1Enabled);
}

TEST_F(LabJackU3Test, PinDialogSetsModeDirectionAndNegativeChannel)
{
    ScopedScriptedPropertyDialog user;
    struct Case {
        char port;
        int pin;
        int mode, negative;
        bool disable;
        int wantMode, wantNegative, wantDirection, wantDigital;
    };
    // Choosing Digital OUT clears a requested negative channel and sets direction 1. An analogue
    // input keeps its negative channel and takes DigitalFlag 0.
    const Case cases[] = {
        {'F', 1, 1, 5, false, 1, 0, 1, 1},  // Digital OUT: no negative channel
        {'F', 2, 2, 18, false, 2, 18, 0, 0}, // Analog IN against 0 - 3.6
        {'E', 0, 0, 0, true, 0, 0, 0, 1},    // disabled digital input
    };
    for (const Case &c : cases) {
        user.OnShow = [&](ScriptedPropertyDialog &d) {
            d.Value(d.FindRow(QStringLiteral("Flexible mode"))).Number = c.mode;
            d.Value(d.FindRow(QStringLiteral("Neg. Channel"))).Number = c.negative;
            d.Value(d.FindRow(QStringLiteral("Kanal deaktivieren"))).Checked = c.disable;
            d.Choose(PropertyDialog::mrOK);
        };
        TPin &pin = u3.Port(c.port).Pin(c.pin);
        u3.ConfigurePin(u3.Port(c.port), c.pin);
        EXPECT_EQ(user.LastCaption, pin.Beschreibung);
        EXPECT_FALSE(user.LastPinButtonVisible);
        // The negative channel list has 19 entries. The tests use 2 for FIO1, 17 for V ref and 18
        // for 0 - 3.6.
        EXPECT_EQ(user.LastRows[1].Items.size(), 19);
        EXPECT_EQ(TU3FlexiblePort::ModeOf(pin), c.wantMode);
        EXPECT_EQ(TU3FlexiblePort::NegativeChannelOf(pin), c.wantNegative);
        EXPECT_EQ(pin.Direction, c.wantDirection);
        EXPECT_EQ(PinSettings::DigitalFlag(pin), c.wantDigital);
        EXPECT_EQ(TU3FlexiblePort::DisabledOf(pin), c.disable ? 1 : 0);
    }

    // A CIO line: direction, and the mode follows it.
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // A CIO line shows two rows. Choosing 1 in the first makes it an output and switches its
        // mode to DigitalOut.
        EXPECT_EQ(d.ShownRowCount(), 2);
        d.Value(0).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    u3.ConfigurePin(u3.Port('C'), 2);
    EXPECT_EQ(u3.Port('C').Pin(2).Direction, 1);
    EXPECT_EQ(TU3FlexiblePort::ModeOf(u3.Port('C').Pin(2)), TU3FlexiblePort::DigitalOut);
    // A DAC: only the disable box.
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // A DAC shows only the disable box. Cancel leaves the pin unchanged.
        EXPECT_EQ(d.ShownRowCount(), 1);
        d.Choose(PropertyDialog::mrCancel);
    };
    u3.ConfigurePin(u3.Port('D'), 0);
}

// While the pin dialog is open a checked disable box greys both rows, and
// the negative channel is open only for an analogue input.
TEST_F(LabJackU3Test, PinDialogGreysWhatDoesNotApply)
{
    ScopedScriptedPropertyDialog user;
    TPin &pin = u3.Port('F').Pin(1);
    TU3FlexiblePort::ModeOf(pin) = TU3FlexiblePort::DigitalIn;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        const int mode = d.FindRow(QStringLiteral("Flexible mode"));
        const int negative = d.FindRow(QStringLiteral("Neg. Channel"));
        const int off = d.FindRow(QStringLiteral("Kanal deaktivieren"));
        struct Step {
            int row;
            int value;
            bool modeEnabled, negativeEnabled;
        } const steps[] = {
            {-1, 0, true, false},                           // as it opens: a digital input
            {mode, TU3FlexiblePort::AnalogIn, true, true},  // analogue: negative channel
            {off, 1, false, false},                         // disabled: both grey
            {mode, TU3FlexiblePort::DigitalOut, false, false},
            {off, 0, true, false},                          // enabled again, a digital output
        };
        // Change applies a value and lets the dialog react, so each step checks the greying after
        // that change. A row of -1 only checks the state as the dialog opened.
        for (const Step &s : steps) {
            // The disable box takes Checked, and the mode row takes Number.
            if (s.row == off)
                d.Change(off, [&s](TPropValue &v) { v.Checked = s.value != 0; });
            else if (s.row >= 0)
                d.Change(s.row, [&s](TPropValue &v) { v.Number = s.value; });
            EXPECT_EQ(d.Row(mode).Enabled, s.modeEnabled) << s.row << " " << s.value;
            EXPECT_EQ(d.Row(negative).Enabled, s.negativeEnabled) << s.row << " " << s.value;
        }
    };
    u3.ConfigurePin(u3.Port('F'), 1);

    // A disabled line opens greyed.
    TU3FlexiblePort::DisabledOf(pin) = 1;
    // Opening with the line already disabled greys both rows without any change being made.
    user.OnShow = [](ScriptedPropertyDialog &d) {
        EXPECT_FALSE(d.Row(d.FindRow(QStringLiteral("Flexible mode"))).Enabled);
        EXPECT_FALSE(d.Row(d.FindRow(QStringLiteral("Neg. Channel"))).Enabled);
    };
    u3.ConfigurePin(u3.Port('F'), 1);
}

TEST_F(LabJackU3Test, ALineMadeAnOutputBecomesAComponentInputAndCancelRestoresAll)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TLabJack_U3>());
    auto &device = static_cast<TLabJack_U3 &>(*host.Driver());
    const int inputs = host.InputCount;
    const QByteArray before = RecordOf(device);
    int answer = PropertyDialog::mrCancel;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        // The same script serves both dialogs. The device dialog is told apart by its caption, and
        // anything else is the pin dialog opened from within it.
        if (d.Caption() == QStringLiteral("LabJack U3")) {
            // The user opens the pins editor and configures FIO1.
            d.PinConfigure()(*device.Port('F').PinEditView(), 1);
            d.Value(d.FindRow(QStringLiteral("Divisor"))).Number = 9;
            d.Choose(answer);
        } else {
            // Mode 1 makes FIO1 a digital output. An output of the card is one more input of the
            // component.
            d.Value(0).Number = 1;
            d.Choose(PropertyDialog::mrOK);
        }
    };
    // Cancel restores the record, including the pin change and the divisor, and the input count
    // returns to its old value.
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(RecordOf(device), before);
    EXPECT_EQ(host.InputCount, inputs);

    answer = PropertyDialog::mrOK;
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // OK keeps both the pin change, which adds one input, and the divisor typed in the same
    // dialog.
    EXPECT_EQ(host.InputCount, inputs + 1);
    EXPECT_EQ(device.Divisor, 9);
}

} // namespace
