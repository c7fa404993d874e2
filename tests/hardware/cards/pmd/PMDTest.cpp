// The PMD and RedLab modules on the universal library: their configuration
// (never while constructed or read), the order and waits of a step, the
// change-only writes, counters, directions, temperatures, records, dialogs
// and the missing library.
#include "hardware/cards/pmd/PMD1008.h"
#include "hardware/cards/pmd/PMD1608.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/pmd/UniLab.h"
#include "hardware/makers/PinSettings.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

// Builds an expected call list by putting 0 to count-1 into the %1 of pattern, so Repeat("cbAIn(2,
// %1, 1)", 3) gives the three channel reads 0, 1 and 2; a count of zero or less gives an empty
// list.
QStringList Repeat(const QString &pattern, int count)
{
    QStringList calls;
    for (int i = 0; i < count; ++i)
        calls << pattern.arg(i);
    return calls;
}

class PMDTest : public ::testing::Test {
protected:
    // Runs after all four fields are built, so each test starts with language index 0 and the fake
    // library already loaded. The German row names and captions asserted below are those of that
    // language.
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        UniLabLibrary().Library.Load();
    }
    // The calls and, for each, the time since the first in milliseconds.
    std::vector<double> Gaps() const
    {
        // Entry i-1 is the time between call i-1 and call i, not the time since the first call. So
        // n calls give n-1 gaps, and zero or one call gives none.
        std::vector<double> gaps;
        for (int i = 1; i < fake.Calls().size(); ++i)
            gaps.push_back(fake.TimeMs(i) - fake.TimeMs(i - 1));
        return gaps;
    }

    ScopedLanguage language;
    CardBench bench;
    // Points the maker folder at the fake files; the missing-library test remaps cbw32.dll inside
    // it.
    ScopedMakerFolder folder{FakeFolder()};
    // Records every library call as text with its arguments and answers reads from values given by
    // Set, keyed as "function first-varying-argument".
    FakeMakerLibrary fake{FakePath(QStringLiteral("libcbw32.so"))};
};

// Constructing the modules and reading a record must leave the call log empty. The round trip must
// still bring back the differential flag and, with it, the four-pin analog port.
TEST_F(PMDTest, NeitherConstructionNorReadingCallsTheLibrary)
{
    TPMD1008 source;
    source.SetDifferential(true);
    source.BaseAddress = 3;
    const QByteArray record = RecordOf(source);
    TPMD1008 read;
    ReadRecord(read, record);
    TPMD1608 other;
    TPMD_Temp temp;
    EXPECT_TRUE(fake.Calls().isEmpty());
    EXPECT_TRUE(read.Differential());
    EXPECT_EQ(read.Ports[0]->PinCount(), 4);
}

TEST_F(PMDTest, The1008StartConfiguresModeAndPortsThenTheStepRunsInItsOrderWithItsWaits)
{
    TPMD1008 pmd;
    // The base address becomes the board number, the first argument of every call; modules left at
    // the default use board 0.
    pmd.BaseAddress = 2;
    // Direction 0 makes port A the one port configured with 1 at start, as SetInput(false) does
    // for the 1024's port C; input ports get 2.
    PortNamed(pmd, QStringLiteral("Digital Port A")).SetDirection(0);
    PinNamed(pmd, QStringLiteral("/RES")).SetValue(5.0);
    PinNamed(pmd, QStringLiteral("DO1")).SetValue(5.0);
    PinNamed(pmd, QStringLiteral("DA0")).SetValue(2.5);
    // A3 is bit 3 of port A, so the port write is 8.
    PinNamed(pmd, QStringLiteral("A3")).SetValue(5.0);
    // CH1 at the full 12-bit count 4095 must read +10 V. CH0 is given no value and must read -10
    // V, the bottom of the range.
    fake.Set(QStringLiteral("cbAIn 1"), 4095);
    fake.Set(QStringLiteral("cbDIn 11"), 0x81);
    fake.Set(QStringLiteral("cbDIn 13"), 0xA);
    fake.Set(QStringLiteral("cbDIn 12"), 0x5);
    fake.Set(QStringLiteral("cbDBitIn 2"), 1);
    // Four billion lies above 2^31, so the CNT check shows the 32-bit counter is not read as a
    // signed number.
    fake.Set(QStringLiteral("count"), 4000000000.0);
    // Start sends the mode first (last argument 8 for single-ended) and then ports 10 to 13 in
    // order.
    pmd.SimStart();
    EXPECT_EQ(fake.Calls(), (QStringList{"cbSetConfig(2, 2, 0, 7, 8)", "cbDConfigPort(2, 10, 1)",
                                         "cbDConfigPort(2, 11, 2)", "cbDConfigPort(2, 12, 2)",
                                         "cbDConfigPort(2, 13, 2)"}));
    EXPECT_TRUE(bench.warnings.isEmpty());
    fake.Clear();
    const double before = bench.NowMs();
    pmd.MachEsJetzt();
    // On the first step the four direction bits are written before any data.
    QStringList expected = Repeat(QStringLiteral("cbDConfigBit(2, 1, %1, 1)"), 4);
    expected << "cbDOut(2, 10, 8)" << "cbDIn(2, 11)" << "cbDIn(2, 13)" << "cbDIn(2, 12)";
    expected << "cbDBitOut(2, 1, 0, 0)" << "cbDBitOut(2, 1, 1, 1)" << "cbDBitOut(2, 1, 2, 0)" << "cbDBitOut(2, 1, 3, 0)";
    // 2.5 V on DA0 becomes 512 counts, 204.8 counts per volt under code 101; DA1, never set,
    // writes 0.
    expected << "cbAOut(2, 0, 101, 512)" << "cbAOut(2, 1, 101, 0)" << "cbCIn32(2, 1)";
    expected << Repeat(QStringLiteral("cbAIn(2, %1, 1)"), 8) << Repeat(QStringLiteral("cbDBitIn(2, 1, %1)"), 4);
    EXPECT_EQ(fake.Calls(), expected);
    // A wait of 2 ms after every call but the port reads.
    const std::vector<double> gaps = Gaps();
    for (size_t i = 0; i < gaps.size(); ++i) {
        // gaps[i] follows expected[i], so each gap is tested against the call made just before it.
        const bool afterRead = expected[int(i)].startsWith(QStringLiteral("cbDIn"));
        if (afterRead)
            EXPECT_LT(gaps[i], 0.5) << expected[int(i)].toStdString();
        else
            EXPECT_GE(gaps[i], 2.0) << expected[int(i)].toStdString();
    }
    EXPECT_GE(bench.NowMs() - before, 4 * 2 + 2 + 38.0);
    EXPECT_EQ(double(PinNamed(pmd, QStringLiteral("CH1")).Value), 10.0);
    EXPECT_EQ(double(PinNamed(pmd, QStringLiteral("CH0")).Value), -10.0);
    EXPECT_TRUE(PinNamed(pmd, QStringLiteral("B7")).IsHigh());
    EXPECT_FALSE(PinNamed(pmd, QStringLiteral("B6")).IsHigh());
    // Port C: the high nibble from port 13, the low one from port 12.
    const TIOPort &c = PortNamed(pmd, QStringLiteral("Digital Port C"));
    EXPECT_EQ(c.PinsToWord(), 0xA5);
    EXPECT_TRUE(PinNamed(pmd, QStringLiteral("DI2")).IsHigh());
    EXPECT_EQ(double(PinNamed(pmd, QStringLiteral("CNT")).Value), 4000000000.0);

    // The second step: no directions, no unchanged port A.
    fake.Clear();
    pmd.MachEsJetzt();
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("cbDConfigBit")).isEmpty());
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("cbDOut")).isEmpty());
}

TEST_F(PMDTest, CounterResetsOnAFallingEdgeAndDirectionsFollowTheirPins)
{
    TPMD1008 pmd;
    TPin &reset = PinNamed(pmd, QStringLiteral("/RES"));
    // /RES starts low, so the first step has no previous high level and loads no counter.
    reset.SetValue(0.0);
    pmd.SimStart();
    const auto resets = [&] { return fake.CallsOf(QStringLiteral("cbCLoad32")).size(); };
    fake.Clear();
    pmd.MachEsJetzt(); // LOW at the start: no reset
    EXPECT_EQ(resets(), 0);
    reset.SetValue(5.0);
    pmd.MachEsJetzt();
    // High then low is one falling edge. The two steps that follow make one reload between them,
    // not one each.
    reset.SetValue(0.0);
    pmd.MachEsJetzt();
    pmd.MachEsJetzt();
    EXPECT_EQ(resets(), 1);

    // DR2 drives the direction of bit 2. Going high sends one configure with 2, the input code,
    // and the next unchanged step sends none.
    PinNamed(pmd, QStringLiteral("DR2")).SetValue(5.0);
    fake.Clear();
    pmd.MachEsJetzt();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbDConfigBit")), QStringList{"cbDConfigBit(0, 1, 2, 2)"});
    fake.Clear();
    pmd.MachEsJetzt();
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("cbDConfigBit")).isEmpty());
}

TEST_F(PMDTest, AStepNestedInAWaitOfAnyPmd1008DoesNothing)
{
    TPMD1008 first, second;
    first.SimStart();
    second.SimStart();
    int nested = 0;
    // The hook runs during the waits of the first module's port. The nested steps of both modules
    // must return at once, so the only counter read is the one from the outer step.
    first.Ports[0]->OnWaitStep = [&] {
        ++nested;
        second.MachEsJetzt();
        first.MachEsJetzt();
    };
    fake.Clear();
    first.MachEsJetzt();
    // Guards against a hook that never ran, which would pass the count check by itself.
    EXPECT_GT(nested, 0);
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbCIn32")).size(), 1);
}

TEST_F(PMDTest, DifferentialInputsUseTheirRangesAndTheRecordLeadsWithTheMode)
{
    TPMD1008 pmd;
    pmd.SetDifferential(true);
    pmd.RebuildPinList();
    ASSERT_EQ(pmd.Ports[0]->PinCount(), 4);
    EXPECT_TRUE(pmd.Ports[0]->Pin(0).Scalable);
    for (int i = 0; i < 4; ++i)
        PinSettings::SpareInt(pmd.Ports[0]->Pin(i), 1) = 2 * i;
    pmd.SimStart();
    // The mode argument is 4 in differential mode, against 8 for single-ended.
    EXPECT_EQ(fake.Calls().value(0), QStringLiteral("cbSetConfig(2, 0, 0, 7, 4)"));
    fake.Clear();
    pmd.MachEsJetzt();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbAIn")),
              (QStringList{"cbAIn(0, 0, 15)", "cbAIn(0, 1, 0)", "cbAIn(0, 2, 2)", "cbAIn(0, 3, 3)"}));

    const QByteArray record = RecordOf(pmd);
    // The record is one mode byte, 09 here and 08 for single-ended, followed by the unchanged base
    // record. Reading it back must give the same bytes.
    EXPECT_EQ(record.left(1), Hex("09"));
    EXPECT_EQ(record.mid(1), BaseRecordOf(pmd));
    TPMD1008 back;
    ReadRecord(back, record);
    EXPECT_EQ(back.Ports[0]->PinCount(), 4);
    EXPECT_EQ(RecordOf(back), record);
    TPMD1008 singleEnded;
    EXPECT_EQ(RecordOf(singleEnded).left(1), Hex("08"));
}

TEST_F(PMDTest, PinDialogSetsTheRangeOfADifferentialInput)
{
    TPMD1008 pmd;
    pmd.SetDifferential(true);
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // The range row offers the module's range list and starts at index 1. Choosing index 6
        // must set pin 3 to ±1.25 V.
        EXPECT_EQ(d.Row(0).Items, TPMDAnalogModule::Ranges());
        EXPECT_EQ(d.Row(0).Value.Number, 1);
        d.Value(0).Number = 6;
        d.Choose(PropertyDialog::mrOK);
    };
    pmd.ConfigurePin(*pmd.Ports[0], 3);
    EXPECT_EQ(double(pmd.Ports[0]->Pin(3).Upper), 1.25);
    EXPECT_EQ(double(pmd.Ports[0]->Pin(3).Lower), -1.25);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Analog IN3"));
}

TEST_F(PMDTest, DialogRowsChooseBoardDirectionsAndMode)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TPMD1008>());
    // The cast holds because the host was built around a TPMD1008.
    auto &pmd = static_cast<TPMD1008 &>(*host.Driver());
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Gerät (InstaCal Bd#)"))).Number = 7;
        d.Value(d.FindRow(QStringLiteral("Port B"))).Number = 1;
        // Modus 1 selects differential inputs, which shows in the mode argument 4 of the start
        // call.
        d.Value(d.FindRow(QStringLiteral("Modus"))).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    const int inputs = host.InputCount;
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    QStringList names;
    for (const TPropRow &r : user.LastRows)
        names << r.Name;
    EXPECT_EQ(names, (QStringList{"Gerät (InstaCal Bd#)", "Digital", "Port A", "Port B", "Port C", "Analog", "Modus",
                                  "Zur Laufzeit einstellbar"}));
    EXPECT_EQ(user.LastRows[0].Maximum, 99);
    EXPECT_EQ(pmd.BaseAddress, 7);
    EXPECT_TRUE(pmd.Differential());
    // Port B set to 1 becomes a device output. Its eight pins therefore join the host's input
    // count.
    EXPECT_EQ(host.InputCount, inputs + 8);
    EXPECT_EQ(host.OutputCount, 1 + 4 + 8 + 8 + 4); // CNT, DI, ports A and C, four inputs
    // OK configured the module.
    EXPECT_TRUE(fake.Calls().contains(QStringLiteral("cbSetConfig(2, 7, 0, 7, 4)")));
    EXPECT_TRUE(fake.Calls().contains(QStringLiteral("cbDConfigPort(7, 11, 1)")));
}

TEST_F(PMDTest, WithoutTheLibraryNoDialogOpensAndTheStartWarnsAtItsEnd)
{
    // cbw32.dll now resolves to a library without cbTIn. UnloadAll makes the next use load that
    // file instead of the full fake.
    folder.Map(QStringLiteral("cbw32.dll"), QStringLiteral("libcbw32_NoTIn.so"));
    ScopedMakerFolder::UnloadAll();
    FakeMakerLibrary partial(FakePath(QStringLiteral("libcbw32_NoTIn.so")));
    ScopedScriptedPropertyDialog user;
    for (QString name : {QStringLiteral("PMD-1208LS"), QStringLiteral("RedLab TEMP / TC")}) {
        std::unique_ptr<TIOInterface> device;
        if (name == QStringLiteral("PMD-1208LS"))
            device = std::make_unique<TPMD1208LS>();
        else
            device = std::make_unique<TPMD_Temp>();
        TBTHardware host(std::move(device));
        bench.warnings.clear();
        // Without the library, the properties return Cancel and no dialog is shown.
        EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
        EXPECT_EQ(user.ShowCount, 0);
        host.SimStart();
        bench.clock.AdvanceMs(2000);
        host.Calculate();
        host.SimStop();
        // A full start, step and stop must give exactly two warnings. The second must name the
        // device and the missing function.
        ASSERT_EQ(bench.warnings.size(), 2);
        EXPECT_TRUE(bench.warnings[1].startsWith(name + QStringLiteral(": ")));
        EXPECT_TRUE(bench.warnings[1].contains(QStringLiteral("cbTIn")));
    }
    // The partial library must never be called.
    EXPECT_TRUE(partial.Calls().isEmpty());
}

TEST_F(PMDTest, The1208sWriteTheirOutputsWithTheirRangesInTheirOrder)
{
    TPMD1208FS fs;
    TPMD1208LS ls;
    for (TIOInterface *d : {static_cast<TIOInterface *>(&fs), static_cast<TIOInterface *>(&ls)})
        PinNamed(*d, QStringLiteral("DA0")).SetValue(4.095);
    fs.SimStart();
    // The FS starts with both its ports as inputs (code 2) on board 0.
    EXPECT_EQ(fake.Calls(), (QStringList{"cbSetConfig(2, 0, 0, 7, 8)", "cbDConfigPort(0, 10, 2)",
                                         "cbDConfigPort(0, 11, 2)"}));
    fake.Clear();
    fs.MachEsJetzt();
    // FS order: both port reads, both analog writes, the counter, then eight analog reads. 4.095 V
    // gives 4095 under code 114, 1000 counts per volt.
    QStringList expected{"cbDIn(0, 10)", "cbDIn(0, 11)", "cbAOut(0, 0, 114, 4095)", "cbAOut(0, 1, 114, 0)",
                         "cbCIn32(0, 1)"};
    expected << Repeat(QStringLiteral("cbAIn(0, %1, 1)"), 8);
    EXPECT_EQ(fake.Calls(), expected);
    ls.SimStart();
    fake.Clear();
    ls.MachEsJetzt();
    // The same 4.095 V gives 838 on the LS under code 101, where 204.8 counts per volt, cut to a
    // whole count, makes 838.
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbAOut")), (QStringList{"cbAOut(0, 0, 101, 838)", "cbAOut(0, 1, 101, 0)"}));
    EXPECT_EQ(fs.Praefix(), QStringLiteral("1208FS-"));
    EXPECT_EQ(ls.BiboName(), QStringLiteral("Meilhaus\rPMD-1208LS"));
}

TEST_F(PMDTest, The1608ReadsAndWritesItsLinesEveryStep)
{
    TPMD1608 pmd;
    TIOPort &lines = PortNamed(pmd, QStringLiteral("Digital I/O"));
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(0).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    pmd.ConfigurePin(lines, 6); // an output
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Richtung"));
    pmd.ConfigurePin(*pmd.Ports[0], 2); // +/- 5 V
    EXPECT_EQ(double(pmd.Ports[0]->Pin(2).Upper), 5.0);
    lines.Pin(6).SetValue(5.0);
    fake.Set(QStringLiteral("cbDBitIn 0"), 7);
    pmd.SimStart();
    QStringList start{"cbSetConfig(2, 0, 0, 7, 8)"};
    for (int i = 0; i < 8; ++i)
        start << QStringLiteral("cbDConfigBit(0, 1, %1, %2)").arg(i).arg(i == 6 ? 1 : 2);
    EXPECT_EQ(fake.Calls(), start);
    for (int step = 0; step < 2; ++step) {
        fake.Clear();
        pmd.MachEsJetzt();
        QStringList expected;
        for (int i = 0; i < 8; ++i)
            expected << (i == 6 ? QStringLiteral("cbDBitOut(0, 1, 6, 1)") : QStringLiteral("cbDBitIn(0, 1, %1)").arg(i));
        expected << "cbCIn32(0, 1)";
        for (int i = 0; i < 8; ++i)
            expected << QStringLiteral("cbAIn(0, %1, %2)").arg(i).arg(i == 2 ? 0 : 1);
        EXPECT_EQ(fake.Calls(), expected);
    }
    EXPECT_TRUE(lines.Pin(0).IsHigh());
}

TEST_F(PMDTest, The1024WritesOnlTheNibbleThatChanged)
{
    TPMD1024 pmd;
    TIOPort &c = PortNamed(pmd, QStringLiteral("Digital Port C"));
    static_cast<TPMDDigitalPort &>(c).SetInput(false);
    pmd.SimStart();
    EXPECT_TRUE(fake.Calls().contains(QStringLiteral("cbDConfigPort(0, 13, 1)")));
    fake.Clear();
    // With no previous value, the first step writes port 13, the high nibble, and port 12, the low
    // nibble.
    pmd.MachEsJetzt(); // the first step writes both
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbDOut")), (QStringList{"cbDOut(0, 13, 0)", "cbDOut(0, 12, 0)"}));
    // Pin 0 is in the low nibble, so only port 12 is rewritten, with 1.
    c.Pin(0).SetValue(5.0);
    fake.Clear();
    pmd.MachEsJetzt();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbDOut")), QStringList{"cbDOut(0, 12, 1)"});
    EXPECT_EQ(fake.Calls().first(), QStringLiteral("cbDIn(0, 10)"));
    EXPECT_EQ(fake.Calls().last(), QStringLiteral("cbCIn32(0, 1)"));
}

TEST_F(PMDTest, TheTempModuleReadsOnceASecondAndWritesLinesOnChange)
{
    TPMD_Temp temp;
    TIOPort &t = *temp.Ports[0];
    // Slot 1 is the unit and slot 2 the filter flag 1024, as the dialog test below shows. They
    // become the last two cbTIn arguments of channel 3.
    PinSettings::SpareInt(t.Pin(3), 1) = 2;
    PinSettings::SpareInt(t.Pin(3), 2) = 1024;
    TIOPort &io = *temp.Ports[1];
    io.Pin(1).Direction = 1;
    io.Pin(1).SetValue(5.0);
    fake.Set(QStringLiteral("cbTIn 129"), 21.5);
    fake.Set(QStringLiteral("cbDBitIn 0"), 1);
    temp.SimStart();
    EXPECT_TRUE(fake.Calls().contains(QStringLiteral("cbDConfigBit(0, 1, 1, 1)")));
    const auto readings = [&] { return fake.CallsOf(QStringLiteral("cbTIn")); };
    fake.Clear();
    temp.MachEsJetzt();
    EXPECT_TRUE(readings().isEmpty());
    // The line is written at the first step of each run, then on change.
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbDBitOut")), QStringList{"cbDBitOut(0, 1, 1, 1)"});
    bench.clock.AdvanceMs(500);
    fake.Clear();
    temp.MachEsJetzt();
    EXPECT_TRUE(readings().isEmpty());
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("cbDBitOut")).isEmpty());
    bench.clock.AdvanceMs(500);
    fake.Clear();
    temp.MachEsJetzt();
    QStringList expected;
    // A read covers eight thermocouple channels followed by 128 and 129. Pin 9 takes channel 129's
    // 21.5.
    for (int ch : {0, 1, 2, 3, 4, 5, 6, 7, 128, 129})
        expected << QStringLiteral("cbTIn(0, %1, %2, %3)").arg(ch).arg(ch == 3 ? 2 : 0).arg(ch == 3 ? 1024 : 0);
    EXPECT_EQ(readings(), expected);
    EXPECT_EQ(double(t.Pin(9).Value), 21.5);
    EXPECT_TRUE(io.Pin(0).IsHigh());
    temp.SimStop();
    temp.SimStart();
    fake.Clear();
    temp.MachEsJetzt();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbDBitOut")), QStringList{"cbDBitOut(0, 1, 1, 1)"});
}

TEST_F(PMDTest, TheTempModuleWaitsAFullSecondAfterTheTickCountWraps)
{
    TPMD_Temp temp;
    // Sets the millisecond count 0x100 short of the 32-bit wrap, at 10,000 clock units per
    // millisecond.
    bench.clock.Set(int64_t(0xFFFFFF00u) * 10'000);
    temp.SimStart();
    bench.clock.AdvanceMs(0x200); // past the wrap
    fake.Clear();
    temp.MachEsJetzt();
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("cbTIn")).isEmpty());
    // Each step also waits 2 ms after the lines.
    bench.clock.AdvanceMs(995);
    // 995 ms after a step that lies past the wrap, nothing is read yet. Five more milliseconds
    // bring all ten readings, so the wrap does not cut the wait short.
    temp.MachEsJetzt();
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("cbTIn")).isEmpty());
    bench.clock.AdvanceMs(5);
    temp.MachEsJetzt();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("cbTIn")).size(), 10);
}

TEST_F(PMDTest, TheTempPinDialogsChooseUnitFilterAndDirection)
{
    TPMD_Temp temp;
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // Temperature pins open with the Einheit row; line pins open with the direction row.
        if (d.Row(0).Name == QStringLiteral("Einheit")) {
            d.Value(0).Number = 1;
            d.Value(1).Checked = true;
        } else {
            d.Value(0).Number = 1;
        }
        d.Choose(PropertyDialog::mrOK);
    };
    temp.ConfigurePin(*temp.Ports[0], 8);
    // Pin 8 is the first cold-junction input. Unit 1 and the checked filter land in slots 1 and 2,
    // the filter as 1024.
    EXPECT_EQ(user.LastCaption, QStringLiteral("Temperatur CJC0"));
    EXPECT_EQ(PinSettings::SpareInt(temp.Ports[0]->Pin(8), 1), 1);
    EXPECT_EQ(PinSettings::SpareInt(temp.Ports[0]->Pin(8), 2), 1024);
    temp.ConfigurePin(*temp.Ports[1], 4);
    // The line dialog is the last shown, so its first row's width is the one checked.
    EXPECT_EQ(temp.Ports[1]->Pin(4).Direction, 1);
    EXPECT_EQ(user.LastRows[0].Width, 120);
}

} // namespace
