/*
 * Tests for two clocked components, driven step by step through `InputDrivers` and `Calculate`.
 * `TBT_Inkretment` adds or subtracts its "INC" input on each falling "|CLK" edge, while "/RST" LOW
 * loads "RES". Its running value can be saved to and restored from an INI file. `TBT_AnalogDelay`
 * puts out the "IN" value from a set number of falling edges earlier. Its record stores only that
 * length, and its property dialog changes the length and empties the line.
 */
#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Analog_Delay.h"
#include "components/logic/BT_Inkretment.h"
#include "core/files/IniFile.h"
#include "core/program/MainState.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using testsupport::Bytes;

namespace {

// A HIGH step followed by a LOW step: one falling edge.
template <class T>
void FallingEdge(T &bt, InputDrivers &drivers, int clockInput)
{
    // The HIGH step has to be calculated first so the component records the level; the LOW step
    // alone would not be seen as an edge.
    drivers.Bit(clockInput, true);
    bt.Calculate();
    drivers.Bit(clockInput, false);
    bt.Calculate();
}

TEST(Inkretment, CountsOnFallingEdgesAndLoadsOnReset)
{
    auto inc = MakeBauteil<TBT_Inkretment>();
    EXPECT_FALSE(inc->HasProperties);
    EXPECT_EQ(inc->Praefix, QStringLiteral("INC"));
    EXPECT_EQ(inc->HelpId, 18426);
    const char *inputs[] = {"INC", "U/D", "|CLK", "/RST", "RES"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(inc->Input(i).Name, QString::fromLatin1(inputs[i]));
    EXPECT_EQ(inc->Output(0).Name, QStringLiteral("Z"));

    InputDrivers drivers(*inc);
    drivers.Set(0, 0.5L);
    drivers.Open(1); // U/D open reads HIGH
    // "/RST" is active LOW, so holding it HIGH lets the counter count.
    drivers.Bit(3, true);
    inc->SimStart();
    for (int k = 1; k <= 4; ++k) {
        FallingEdge(*inc, drivers, 2);
        // Each edge adds 0.5, so four edges give 0.5, 1.0, 1.5 and 2.0.
        EXPECT_EQ(inc->Output(0).Value, 0.5L * k);
    }
    // Rising edges and steady levels do nothing.
    drivers.Bit(2, true);
    inc->Calculate();
    inc->Calculate();
    EXPECT_EQ(inc->Output(0).Value, 2.0L);
    // With "U/D" LOW the next edge subtracts, so 2.0 becomes 1.5.
    drivers.Bit(1, false);
    FallingEdge(*inc, drivers, 2);
    EXPECT_EQ(inc->Output(0).Value, 1.5L);

    // "/RST" LOW loads "RES" and holds it, edges or not.
    drivers.Bit(3, false);
    drivers.Set(4, -7);
    FallingEdge(*inc, drivers, 2);
    FallingEdge(*inc, drivers, 2);
    EXPECT_EQ(inc->Output(0).Value, -7.0L);
    drivers.Bit(3, true);
    drivers.Bit(1, true);
    // The reset is released and "U/D" is HIGH again, so one edge gives -7 + 0.5 = -6.5.
    FallingEdge(*inc, drivers, 2);
    EXPECT_EQ(inc->Output(0).Value, -6.5L);

    // Values that are no number, and sums past the extended range, leave Z.
    drivers.Set(0, kNaN);
    FallingEdge(*inc, drivers, 2);
    EXPECT_EQ(inc->Z(), -6.5L);
    // Adding the largest extended value twice would overflow, and the test requires the output to
    // stay finite.
    drivers.Set(0, kMaxExtended);
    FallingEdge(*inc, drivers, 2);
    FallingEdge(*inc, drivers, 2);
    EXPECT_TRUE(std::isfinite(inc->Output(0).Value));
    drivers.Bit(3, false);
    // A reset loading infinity must also leave the output finite.
    drivers.Set(4, kInf);
    inc->Calculate();
    EXPECT_TRUE(std::isfinite(inc->Output(0).Value));
}

// The start clears Z without writing the output; the state file carries Z
// into the next run, and loading does not write the output either.
TEST(Inkretment, StateAcrossRuns)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("state.ini")), false);
    auto inc = MakeBauteil<TBT_Inkretment>();
    inc->SetNumber(2);
    InputDrivers drivers(*inc);
    drivers.Set(0, 1.25L);
    drivers.Bit(3, true);
    inc->SimStart();
    FallingEdge(*inc, drivers, 2);
    FallingEdge(*inc, drivers, 2);
    EXPECT_EQ(inc->Output(0).Value, 2.5L);
    inc->SaveState(ini, QStringLiteral("MAIN"));
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("MAIN.INC2"), QStringLiteral("Z"), 0), 2.5);
    inc->SimStop();
    // After the stop Z reads 0, yet the output still shows the last value of 2.5.
    EXPECT_EQ(inc->Z(), 0.0L);
    EXPECT_EQ(inc->Output(0).Value, 2.5L);

    inc->SimStart();
    // The output is zeroed here so the check below can show that `LoadState` sets only Z.
    inc->Output(0).Value = 0;
    EXPECT_TRUE(inc->LoadState(ini, QStringLiteral("MAIN"), false));
    EXPECT_EQ(inc->Z(), 2.5L);
    EXPECT_EQ(inc->Output(0).Value, 0.0L);
    FallingEdge(*inc, drivers, 2);
    // The restored 2.5 plus one increment of 1.25 gives 3.75.
    EXPECT_EQ(inc->Output(0).Value, 3.75L);
    // A section with no entry for this counter loads Z as 0.
    inc->LoadState(ini, QStringLiteral("NONE"), false);
    EXPECT_EQ(inc->Z(), 0.0L);

    // No record of its own.
    QByteArray bytes;
    ValueWriter writer(bytes);
    inc->SaveToStream(writer);
    // The written bytes equal only the part common to all components.
    EXPECT_EQ(bytes, ComponentPart(*inc));
}

TEST(AnalogDelay, OutputsTheValueOfNEdgesBefore)
{
    auto adl = MakeBauteil<TBT_AnalogDelay>();
    EXPECT_EQ(adl->Praefix, QStringLiteral("ADL"));
    EXPECT_EQ(adl->HelpId, 18427);
    EXPECT_EQ(adl->DelayLength(), 100);
    EXPECT_EQ(adl->Input(0).Name, QStringLiteral("IN"));
    EXPECT_EQ(adl->Input(1).Name, QStringLiteral("|CLK"));
    EXPECT_EQ(adl->Output(0).Name, QStringLiteral("OUT"));
    adl->SetDelayLength(3);
    InputDrivers drivers(*adl);
    // The second run must repeat the same sequence, which shows that `SimStart` empties the line.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        adl->SimStart();
        // At length 3 the output of edge k is the input of edge k-3, so edge 3 puts out 1, the
        // value fed at edge 0, and earlier edges put out 0.
        const Extended expected[] = {0, 0, 0, 1, 2, 3, 4};
        for (int k = 0; k < 7; ++k) {
            drivers.Set(0, k + 1);
            drivers.Bit(1, true);
            adl->Calculate();
            if (k > 0) { // the output changes only on falling edges
                EXPECT_EQ(adl->Output(0).Value, expected[k - 1]);
            }
            drivers.Bit(1, false);
            adl->Calculate();
            EXPECT_EQ(adl->Output(0).Value, expected[k]) << k;
        }
    }
    // A value that is no number enters the line as 0.
    adl->SetDelayLength(1);
    drivers.Set(0, kNaN);
    FallingEdge(*adl, drivers, 1);
    drivers.Set(0, 4);
    // At length 1 this edge puts out the value stored by the NaN edge, which entered as 0, not the
    // 4 fed now.
    FallingEdge(*adl, drivers, 1);
    EXPECT_EQ(adl->Output(0).Value, 0.0L);
}

TEST(AnalogDelayRecord, LengthIsClampedAndTheStreamStaysAligned)
{
    auto adl = MakeBauteil<TBT_AnalogDelay>();
    adl->SetDelayLength(250);
    QByteArray bytes = RecordWithMarker(*adl);
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*adl) + Bytes({3, 0xFA, 0, 3, 0x67, 0x12})).toHex(' '));
    const QByteArray base = ComponentPart(*adl);
    struct Case {
        std::vector<int> own;
        int length;
    };
    // Lengths below 1 are raised to 1 and lengths above 1000 are lowered to 1000, as the expected
    // lengths show.
    const Case cases[] = {
        {{3, 0xFA, 0}, 250}, {{2, 0}, 1}, {{2, 0xFB}, 1}, {{4, 0x40, 0x42, 0x0F, 0}, 1000}, {{3, 0xE9, 0x03}, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        QByteArray record = base;
        for (int b : c.own)
            record.append(char(b));
        // The trailing integer 77 must be the next value read, which proves the load stopped at
        // the end of its own record.
        record += Bytes({2, 77});
        auto back = MakeBauteil<TBT_AnalogDelay>();
        ValueReader reader(record);
        back->LoadFromStream(reader, 41);
        EXPECT_EQ(reader.ReadInteger(), 77);
        EXPECT_EQ(back->DelayLength(), c.length);
        // The line works at the length read.
        InputDrivers drivers(*back);
        back->SimStart();
        drivers.Set(0, 9);
        // Feeding 9 on length+1 edges fills the line, so the output must be 9 whatever the length.
        // For example, length 1 takes two edges, and the first still puts out the initial 0.
        for (int k = 0; k <= c.length; ++k)
            FallingEdge(*back, drivers, 1);
        EXPECT_EQ(back->Output(0).Value, 9.0L);
    }
}

using AnalogDelayDialog = LogicDialogTest;

TEST_F(AnalogDelayDialog, LengthRowEmptiesTheLine)
{
    auto adl = MakeBauteil<TBT_AnalogDelay>();
    adl->SetDelayLength(2);
    InputDrivers drivers(*adl);
    adl->SimStart();
    drivers.Set(0, 5);
    FallingEdge(*adl, drivers, 1);
    FallingEdge(*adl, drivers, 1);
    // Even cancel empties the line.
    EXPECT_EQ(adl->EditProperties(), PropertyDialog::mrCancel);
    // With no simulation running the dialog shows four rows, the spin row for the length coming
    // first.
    ASSERT_EQ(user.LastRows.size(), 4u);
    const TPropRow &row = user.LastRows[0];
    EXPECT_EQ(row.Kind, TPropKind::Spin);
    EXPECT_EQ(row.Name, QStringLiteral("Verzögerung [x CLK]"));
    EXPECT_EQ(row.Width, 64);
    EXPECT_EQ(row.Minimum, 1);
    EXPECT_EQ(row.Maximum, 1000);
    EXPECT_EQ(row.Value.Number, 2);
    FallingEdge(*adl, drivers, 1);
    // The two 5s pushed in before the dialog are gone, so the line puts out 0.
    EXPECT_EQ(adl->Output(0).Value, 0.0L);

    MainState::ScopedFlag running(MainState::SimulationRunning, true);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 7;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(adl->EditProperties(), PropertyDialog::mrOK);
    // While the simulation runs the dialog offers only the length row.
    EXPECT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(adl->DelayLength(), 7);
}

} // namespace
