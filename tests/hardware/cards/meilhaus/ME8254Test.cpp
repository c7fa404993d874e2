// The Meilhaus 8254 counter: the library by counter type, loading on a
// falling edge with the start value limited and rounded, reading with its
// pause, the source of the ME-1400, the record and the dialog.
#include "hardware/cards/meilhaus/ME8254.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/BTHardware.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

class ME8254Test : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    // Both libraries are faked so each test can show which one a counter type calls.
    FakeMakerLibrary me1400{FakePath(QStringLiteral("libME1400.so"))};
    FakeMakerLibrary me4000{FakePath(QStringLiteral("libME4000.so"))};
};

TEST_F(ME8254Test, AFallingLoadWritesTheLimitedStartValue)
{
    TME8254 counter;
    counter.BaseAddress = 1;
    // Counter 2 at base address 1 with mode 3 and source 2. Start initialises that source once.
    counter.Counter = 2;
    counter.Mode = 3;
    counter.Source = 2;
    counter.UpdatePorts();
    TPin &start = PinNamed(counter, QStringLiteral("I"));
    TPin &load = PinNamed(counter, QStringLiteral("|LD"));
    counter.SimStart();
    EXPECT_EQ(me1400.Calls(), QStringList{"me1400CntInitSrc(1, 2, 2)"});
    // Start values below 0 give 0 and above 65535 give 65535. Halves round to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4.
    const std::pair<double, int> values[] = {{-3, 0}, {70000, 65535}, {2.5, 2}, {3.5, 4}};
    for (const auto &[value, written] : values) {
        me1400.Clear();
        start.SetValue(value);
        load.SetValue(5.0);
        // Only the load line's fall from high to low writes the start value.
        counter.MachEsJetzt(); // rising: nothing
        load.SetValue(0.0);
        counter.MachEsJetzt();
        EXPECT_EQ(me1400.CallsOf(QStringLiteral("me1400CntWrite")),
                  QStringList{QStringLiteral("me1400CntWrite(1, 2, 3, %1)").arg(written)});
    }
    // Each read waits 10 ms.
    me1400.Set(QStringLiteral("CntRead 2"), 1234);
    const double before = bench.NowMs();
    counter.MachEsJetzt();
    EXPECT_GE(bench.NowMs() - before, 10.0);
    // Z shows the count 1234 scripted for counter 2.
    EXPECT_EQ(double(PinNamed(counter, QStringLiteral("Z")).Value), 1234.0);
}

TEST_F(ME8254Test, TheMe4600TypeAddsItsModeBaseAndHasNoSource)
{
    TME8254 counter;
    // The ME4600 type writes mode 5 as 0x50106 through the ME4000 library, calls no source
    // initialisation and leaves the ME1400 library unused.
    counter.Type = TME8254::ME4600;
    counter.Mode = 5;
    counter.UpdatePorts();
    counter.SimStart();
    TPin &load = PinNamed(counter, QStringLiteral("|LD"));
    load.SetValue(5.0);
    counter.MachEsJetzt();
    load.SetValue(0.0);
    counter.MachEsJetzt();
    EXPECT_EQ(me4000.CallsOf(QStringLiteral("me4000CntWrite")), QStringList{"me4000CntWrite(0, 0, 0x50106, 0)"});
    EXPECT_TRUE(me1400.Calls().isEmpty());
}

TEST_F(ME8254Test, RecordAndDialog)
{
    TME8254 counter;
    counter.Type = 2;
    counter.Counter = 29;
    counter.Mode = 4;
    counter.Source = 3;
    const QByteArray record = RecordOf(counter);
    // Type, Counter (29 as 1d), Mode and Source follow the base record, one field each.
    EXPECT_EQ(record, BaseRecordOf(counter) + Hex("0202" "021d" "0204" "0203"));
    TME8254 back;
    ReadRecord(back, record);
    EXPECT_EQ(RecordOf(back), record);
    // Values no list holds read as the first entry.
    TME8254 odd;
    // Type 3, counter 30, mode 0xff and source 4 all lie outside their lists.
    ReadRecord(odd, BaseRecordOf(counter) + Hex("0203" "021e" "02ff" "0204"));
    EXPECT_EQ(odd.Type, 0);
    EXPECT_EQ(odd.Counter, 0);
    EXPECT_EQ(odd.Mode, 0);
    EXPECT_EQ(odd.Source, 0);

    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TME8254>());
    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Typ"))).Number = 1;
        d.Value(d.FindRow(QStringLiteral("Zähler"))).Number = 7;
        d.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // The counter list reaches "Zähler 29", the mode list has six entries, and the source list's
    // second item is "1 MHZ".
    EXPECT_EQ(user.LastRows[2].Items.value(29), QStringLiteral("Zähler 29"));
    EXPECT_EQ(user.LastRows[3].Items.size(), 6);
    EXPECT_EQ(user.LastRows[4].Items.value(1), QStringLiteral("1 MHZ"));
    auto &device = static_cast<TME8254 &>(*host.Driver());
    EXPECT_EQ(device.Type, 1);
    EXPECT_EQ(device.Counter, 7);
    EXPECT_EQ(host.InputCount, 2);
}

TEST_F(ME8254Test, TheDialogOpensWithoutTheLibraryAndTheStartWarns)
{
    // Unlike the UE9 variant, a missing library neither blocks the dialog nor warns there. The
    // single warning comes once the simulation starts and calculates.
    QTemporaryDir empty;
    ScopedMakerFolder nowhere(empty.path());
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TME8254>());
    host.EditProperties();
    EXPECT_EQ(user.ShowCount, 1);
    EXPECT_TRUE(bench.warnings.isEmpty());
    host.SimStart();
    host.Calculate();
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral("Meilhaus 8254-Zähler: ")));
}

} // namespace
