// The LabJack UE9 and its timer/counter variant: start, steps, taken lines,
// the record of version 2 and older ones, the pin dialog.
#include "hardware/cards/labjack/LabJack_UE9.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/makers/PinSettings.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"

namespace {

using namespace cardtest;

// Each test sets language index 0, so dialog rows are found by their German captions. It also puts
// the fake library in the maker folder, where the tests compare its logged calls, and uses bench
// for the warnings and the millisecond clock.
class LabJackUE9Test : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }

    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary fake{FakePath(QStringLiteral("libLabJackUD.so"))};
};

TEST_F(LabJackUE9Test, PortsPinsAndInputs)
{
    TLabJack_UE9 plain;
    // The plain device has six ports. The timer/counter variant adds a seventh, first in the list,
    // and its name is empty.
    EXPECT_EQ(plain.Ports.size(), 6u);
    EXPECT_EQ(plain.InputCount, 2);
    EXPECT_EQ(plain.OutputCount(), 14 + 23);
    EXPECT_EQ(PinNamed(plain, QStringLiteral("MIO2")).Beschreibung, QStringLiteral("MIO 2"));
    TLabJack_UE9_Timer_Counter timers;
    EXPECT_EQ(timers.Ports.size(), 7u);
    EXPECT_TRUE(timers.Ports.front()->Name.isEmpty());
    // DACs, counter resets, timer values and the lines of E, C and M.
    EXPECT_EQ(timers.InputCount, 2 + 2 + 6 + 8 + 4 + 3);
    EXPECT_EQ(timers.OutputCount(), 2 + 6 + 14 + 8);
}

TEST_F(LabJackUE9Test, StartConfiguresTimersCountersAndRanges)
{
    TLabJack_UE9_Timer_Counter ue9;
    ue9.Address = QStringLiteral("10.0.0.2");
    ue9.TimersEnabled = 3;
    ue9.TimerModes = {0, 1, 2, 10, 10, 10};
    ue9.ClockBase = 1;
    ue9.Counter0Enabled = ue9.Counter1Enabled = true;
    TPin &ai1 = PinNamed(ue9, QStringLiteral("AI1"));
    // AI1's polarity byte set to 1 turns its eGet value from the default 103 into 3. AI2's stored
    // range 3 turns it into 109.
    PinSettings::SpareByte(ai1, 2) = 1;
    TPin &ai2 = PinNamed(ue9, QStringLiteral("AI2"));
    PinSettings::SpareInt(ai2, 2) = 3;
    PinSettings::SpareInt(ai2, 4) = 1; // disabled inputs get their range too
    ue9.SimStart();
    // With three timers and both counters the start runs in this order: open by address, one ePut,
    // one 2008 request per counter, then one 2004 request per enabled timer carrying its mode (0,
    // 1, 2). Timers 3 to 5 send nothing. Next come three 1000 requests, the last carrying
    // TimersEnabled (3), one more request, GoOne, and one eGet per analogue input.
    QStringList expected{
        "OpenLabJack(9, 2, \"10.0.0.2\", 0)", "ePut(7, 2017, 0, 0, 0)",
        "AddRequest(7, 2008, 0, 1, 0, 0)",    "AddRequest(7, 2008, 1, 1, 0, 0)",
        "AddRequest(7, 2004, 0, 0, 0, 0)",    "AddRequest(7, 2004, 1, 1, 0, 0)",
        "AddRequest(7, 2004, 2, 2, 0, 0)",    "AddRequest(7, 1000, 1002, 1, 0, 0)",
        "AddRequest(7, 1000, 1001, 1, 0, 0)", "AddRequest(7, 1000, 1000, 3, 0, 0)",
        "AddRequest(7, 2002, 1, 1, 0, 0)",    "GoOne(7)",
        "eGet(7, 2000, 0, 103, 0)",           "eGet(7, 2000, 1, 3, 0)",
        "eGet(7, 2000, 2, 109, 0)",
    };
    // AI3 to AI13 keep the default value 103.
    for (int i = 3; i < 14; ++i)
        expected << QStringLiteral("eGet(7, 2000, %1, 103, 0)").arg(i);
    EXPECT_EQ(fake.Calls(), expected);
    TIOPort &f = PortNamed(ue9, QStringLiteral("Port F"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TLJPort::Occupied(f.Pin(i)), i < 5) << i;
}

TEST_F(LabJackUE9Test, TheCountersLinesFollowTheTimers)
{
    struct Case {
        int timers;
        bool c0, c1;
        QString taken;
    };
    const Case cases[] = {{0, false, true, "10000000"}, {2, true, false, "11100000"}, {6, true, true, "11111111"}};
    for (const Case &c : cases) {
        TLabJack_UE9_Timer_Counter ue9;
        ue9.TimersEnabled = c.timers;
        ue9.Counter0Enabled = c.c0;
        ue9.Counter1Enabled = c.c1;
        ue9.SimStart();
        QString taken;
        TIOPort &f = PortNamed(ue9, QStringLiteral("Port F"));
        for (int i = 0; i < 8; ++i)
            taken += TLJPort::Occupied(f.Pin(i)) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(taken, c.taken) << c.timers;
    }
}

TEST_F(LabJackUE9Test, AStepWritesOutputsEveryTimeAndKeepsTakenLines)
{
    // Only AI0 to AI2, F0 to F2, E0, timer 0 and counter 1 stay in use, which keeps the expected
    // request list short.
    TLabJack_UE9_Timer_Counter ue9;
    ue9.TimersEnabled = 1;
    ue9.TimerModes[0] = 6; // no value written for mode 6 on this device
    ue9.Counter1Enabled = true;
    for (int i = 3; i < 14; ++i)
        PinSettings::SpareInt(PinNamed(ue9, QStringLiteral("AI%1").arg(i)), 4) = 1;
    TIOPort &f = PortNamed(ue9, QStringLiteral("Port F"));
    for (int i = 3; i < 8; ++i)
        PinSettings::SpareInt(f.Pin(i), 4) = 1;
    TIOPort &e = PortNamed(ue9, QStringLiteral("Port E"));
    for (int i = 1; i < 8; ++i)
        PinSettings::SpareInt(e.Pin(i), 4) = 1;
    for (const char *port : {"Port C", "Port M"})
        for (auto &pin : PortNamed(ue9, QString::fromLatin1(port)).Pins)
            PinSettings::SpareInt(*pin, 4) = 1;
    e.Pin(0).SetValue(5.0);
    f.Pin(0).SetValue(3.3); // taken by timer 0: keeps its value
    ue9.SimStart();
    // The scripted answers are: AI1 reads 1.5, F2 reads 1 and timer 0 reads 7. Anything not
    // scripted reads 0.
    fake.Set(QStringLiteral("GetResult 10 1"), 1.5);
    fake.Set(QStringLiteral("GetResult 30 2"), 1.0);
    fake.Set(QStringLiteral("GetResult 60 0"), 7.0);
    // Two steps show which requests repeat. Type 20 for channels 0 and 1 comes only on the first
    // step; every other request comes on both.
    for (int step = 0; step < 2; ++step) {
        fake.Clear();
        const double before = bench.NowMs();
        ue9.MachEsJetzt();
        QStringList expected{"AddRequest(7, 10, 0, 0, 0, 0)", "AddRequest(7, 10, 1, 0, 0, 0)",
                             "AddRequest(7, 10, 2, 0, 0, 0)"};
        if (step == 0)
            expected << "AddRequest(7, 20, 0, 0, 0, 0)" << "AddRequest(7, 20, 1, 0, 0, 0)";
        expected << "AddRequest(7, 30, 2, 0, 0, 0)" << "AddRequest(7, 40, 8, 1, 0, 0)"
                 << "AddRequest(7, 50, 1, 0, 0, 0)" << "AddRequest(7, 60, 0, 0, 0, 0)" << "GoOne(7)";
        for (int t = 0; t < 1; ++t)
            expected << QStringLiteral("GetResult(7, 60, %1)").arg(t);
        expected << "GetResult(7, 50, 1)" << "GetResult(7, 10, 0)" << "GetResult(7, 10, 1)" << "GetResult(7, 10, 2)"
                 << "GetResult(7, 30, 2)";
        EXPECT_EQ(fake.Calls(), expected) << "step " << step;
        // Each step advances the bench clock by at least 0.3 ms.
        EXPECT_GE(bench.NowMs() - before, 0.3);
    }
    EXPECT_EQ(double(PinNamed(ue9, QStringLiteral("AI1")).Value), 1.5);
    // AI5 is disabled, so it keeps 0.
    EXPECT_EQ(double(PinNamed(ue9, QStringLiteral("AI5")).Value), 0.0);
    EXPECT_TRUE(f.Pin(2).IsHigh());
    // F0 belongs to timer 0, so the step neither wrote nor read it and its 3.3 stays.
    EXPECT_EQ(double(f.Pin(0).Value), 3.3);
    EXPECT_EQ(double(PinNamed(ue9, QStringLiteral("T0R")).Value), 7.0);
    // Timer 3 is not enabled, so T3R stays 0.
    EXPECT_EQ(double(PinNamed(ue9, QStringLiteral("T3R")).Value), 0.0);
}

TEST_F(LabJackUE9Test, RecordsOfVersionTwoAndOlderOnes)
{
    TLabJack_UE9 ue9;
    ue9.Address = QStringLiteral("12");
    // A version-2 record is the base record followed by the address bytes.
    const QByteArray record = RecordOf(ue9);
    EXPECT_EQ(record, BaseRecordOf(ue9) + Hex("06023132"));
    // The record's name carries version 2.
    EXPECT_TRUE(record.contains(QByteArray("LabJack UE9^2")));

    // A version-1 record has no address: the base address is the local ID.
    TLabJack_UE9 old;
    old.Version = 1;
    old.BaseAddress = 3;
    QByteArray v1 = BaseRecordOf(old);
    TLabJack_UE9 reader;
    ReadRecord(reader, v1);
    EXPECT_EQ(reader.Address, QStringLiteral("3"));
    // After reading, the device is version 2, whatever mark the record carried.
    EXPECT_EQ(reader.Version, 2);
    // Without any version mark, the same.
    v1.replace(QByteArray("LabJack UE9^1"), QByteArray("LabJack UE9\x20\x20"));
    TLabJack_UE9 unversioned;
    ReadRecord(unversioned, v1);
    EXPECT_EQ(unversioned.Address, QStringLiteral("3"));

    TLabJack_UE9_Timer_Counter timers;
    timers.TimersEnabled = 2;
    timers.TimerModes = {0, 1, 2, 3, 4, 13};
    timers.Counter1Enabled = true;
    const QByteArray withTimers = RecordOf(timers);
    // After the prefix the fields follow in this order: TimersEnabled (2), ClockBase (0), Divisor
    // (1), the six timer modes with 13 written as 0d, then two single bytes.
    EXPECT_EQ(withTimers, BaseRecordOf(timers) + Hex("060130" "0202" "0200" "0201" "0200" "0201" "0202" "0203" "0204"
                                                     "020d" "08" "09"));
    TLabJack_UE9_Timer_Counter back;
    ReadRecord(back, withTimers);
    // Writing what was read gives identical bytes.
    EXPECT_EQ(RecordOf(back), withTimers);
    // Out of range: six timers at most, the two clock bases, the mode list.
    TLabJack_UE9_Timer_Counter clamped;
    // TimersEnabled 9 reads as 6, ClockBase 5 as 1 and Divisor 0 as 1. Modes 0x63 and 0xf0 both
    // read as 10.
    ReadRecord(clamped, BaseRecordOf(clamped) + Hex("060130" "0209" "0205" "0200" "0263" "0201" "0202" "0203" "0204"
                                                    "02f0" "08" "08"));
    EXPECT_EQ(clamped.TimersEnabled, 6);
    EXPECT_EQ(clamped.ClockBase, 1);
    EXPECT_EQ(clamped.Divisor, 1);
    EXPECT_EQ(clamped.TimerModes[0], 10);
    EXPECT_EQ(clamped.TimerModes[5], 10);
}

TEST_F(LabJackUE9Test, PinDialogSetsPolarityRangeAndDirection)
{
    TLabJack_UE9 ue9;
    ScopedScriptedPropertyDialog user;
    struct Case {
        int polarity, range;
        double lower, upper;
        int storedRange;
    };
    // Unipolar range 2 gives 0 to 1.25 V and is stored as 2. Bipolar ignores the chosen range 3,
    // stores 0 and gives -5 to 5 V. Unipolar range 3 gives 0 to 0.625 V.
    const Case cases[] = {{0, 2, 0, 1.25, 2}, {1, 3, -5, 5, 0}, {0, 3, 0, 0.625, 3}};
    TIOPort &ain = *ue9.Ports[0];
    for (const Case &c : cases) {
        user.OnShow = [&](ScriptedPropertyDialog &d) {
            d.Value(d.FindRow(QStringLiteral("Polarität"))).Number = c.polarity;
            d.Value(d.FindRow(QStringLiteral("Bereich"))).Number = c.range;
            d.Choose(PropertyDialog::mrOK);
        };
        ue9.ConfigurePin(ain, 4);
        const TPin &pin = ain.Pin(4);
        EXPECT_EQ(double(pin.Lower), c.lower);
        EXPECT_EQ(double(pin.Upper), c.upper);
        EXPECT_EQ(PinSettings::SpareInt(pin, 2), c.storedRange);
        EXPECT_EQ(PinSettings::SpareByte(pin, 2), c.polarity);
    }
    // The caption names the pin, and the range row lists exactly TLabJack_UE9::Ranges().
    EXPECT_EQ(user.LastCaption, QStringLiteral("AIN 4"));
    EXPECT_EQ(user.LastRows[1].Items, TLabJack_UE9::Ranges());

    // A digital line of port F shows only two rows, direction and disable, and both end up on the
    // pin.
    user.OnShow = [](ScriptedPropertyDialog &d) {
        EXPECT_EQ(d.ShownRowCount(), 2);
        d.Value(d.FindRow(QStringLiteral("Richtung"))).Number = 1;
        d.Value(d.FindRow(QStringLiteral("Kanal deaktivieren"))).Checked = true;
        d.Choose(PropertyDialog::mrOK);
    };
    TIOPort &f = *ue9.Ports[2];
    ue9.ConfigurePin(f, 6);
    EXPECT_EQ(f.Pin(6).Direction, 1);
    EXPECT_TRUE(TLJPort::Disabled(f.Pin(6)));
}

// While an analogue pin's dialog is open a checked disable box greys both
// rows, and "Bipolar" greys the range (a bipolar input has only 5 V).
TEST_F(LabJackUE9Test, PinDialogGreysWhatDoesNotApply)
{
    TLabJack_UE9 ue9;
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        const int polarity = d.FindRow(QStringLiteral("Polarität"));
        const int range = d.FindRow(QStringLiteral("Bereich"));
        const int off = d.FindRow(QStringLiteral("Kanal deaktivieren"));
        EXPECT_TRUE(d.Row(polarity).Enabled);
        EXPECT_TRUE(d.Row(range).Enabled);
        d.Change(polarity, [](TPropValue &v) { v.Number = 1; });
        EXPECT_TRUE(d.Row(polarity).Enabled);
        EXPECT_FALSE(d.Row(range).Enabled);
        d.Change(off, [](TPropValue &v) { v.Checked = true; });
        EXPECT_FALSE(d.Row(polarity).Enabled);
        EXPECT_FALSE(d.Row(range).Enabled);
        d.Change(polarity, [](TPropValue &v) { v.Number = 0; });
        d.Change(off, [](TPropValue &v) { v.Checked = false; });
        EXPECT_TRUE(d.Row(polarity).Enabled);
        EXPECT_TRUE(d.Row(range).Enabled);
    };
    ue9.ConfigurePin(*ue9.Ports[0], 4);
}

TEST_F(LabJackUE9Test, TheVariantsDialogRowsAndTheMissingLibrary)
{
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Timer 5"))).Number = 3;
        d.Choose(PropertyDialog::mrOK);
    };
    // The variant's dialog edits one mode per timer. Row 3's maximum of 6 matches the six timers.
    TBTHardware host(std::make_unique<TLabJack_UE9_Timer_Counter>());
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("(@USB: Local ID)   (@Ethernet: IP)"));
    EXPECT_EQ(static_cast<TLabJack_UE9 &>(*host.Driver()).TimerModes[5], 3);
    EXPECT_EQ(user.LastRows[3].Maximum, 6);

    // With the library missing, the dialog is not shown (ShowCount stays 1), one warning is raised
    // and Cancel is returned. Start, calculate and stop then add exactly one more warning
    // together.
    QTemporaryDir empty;
    ScopedMakerFolder nowhere(empty.path());
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.ShowCount, 1);
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral("LabJack UE9: ")));
    host.SimStart();
    host.Calculate();
    host.SimStop();
    EXPECT_EQ(bench.warnings.size(), 2);
}

} // namespace
