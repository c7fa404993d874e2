/*
 * Tests the correction table in three layers: the TKorrekturwerte point list (sorted adds,
 * unsorted SetPoint, lookup, linear interpolation and extrapolation), the TBTKorrekturtabelle
 * component's step and stream record with its repair of damaged tables, and the component's own
 * editor. PairsOf and Table convert between plain pair vectors and point lists, so whole tables
 * compare with one EXPECT_EQ. The dialog tests install a factory that makes a ScriptedTableDialog
 * for every edit. Each such dialog reports into the fixture's Record and plays its OnShow script.
 * TearDown installs an empty factory so later tests find no editor.
 */
#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Korrekturtabelle.h"
#include "components/logic/KorrekturtabelleDialog.h"
#include "core/program/MainState.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

using testsupport::Bytes;

namespace {

using Pairs = std::vector<std::pair<Extended, Extended>>;

// Flattens the list in its current order, sorted or not, so SetPoint's unsorted results can be
// checked too.
Pairs PairsOf(const TKorrekturwerte &list)
{
    Pairs pairs;
    for (const TKorrekturwert &p : list.Points())
        pairs.emplace_back(p.Input, p.Output);
    return pairs;
}

// A new list already holds (0,0) and (1,1). After the adds, the points FindPoint gives for inputs
// 0 and 1 are deleted, which leaves just the given pairs.
TKorrekturwerte Table(const Pairs &pairs)
{
    TKorrekturwerte list;
    for (const auto &[in, out] : pairs)
        list.AddPoint(in, out);
    list.DeletePoint(list.FindPoint(0)); // the default pairs go
    list.DeletePoint(list.FindPoint(1));
    return list;
}

// Each step checks the state left by the calls before it, so the calls cannot be reordered without
// changing every later expectation.
TEST(Korrekturwerte, ListOperations)
{
    TKorrekturwerte list;
    EXPECT_EQ(PairsOf(list), (Pairs{{0, 0}, {1, 1}}));
    // Pairs added in any order stay sorted by input.
    list.AddPoint(20, 150);
    list.AddPoint(-5, 3);
    list.AddPoint(10, 100);
    EXPECT_EQ(PairsOf(list), (Pairs{{-5, 3}, {0, 0}, {1, 1}, {10, 100}, {20, 150}}));
    // SetPoint does not sort; indexes outside the list are ignored.
    list.SetPoint(0, 30, 7);
    list.SetPoint(-1, 99, 99);
    list.SetPoint(5, 99, 99);
    EXPECT_EQ(PairsOf(list), (Pairs{{30, 7}, {0, 0}, {1, 1}, {10, 100}, {20, 150}}));
    // Sorting repairs what SetPoint left: (30,7) moves from the front to the end, behind (20,150).
    list.SortByInput();
    EXPECT_EQ(PairsOf(list).back(), (std::pair<Extended, Extended>{30, 7}));
    // Indexes 7 and -1 lie outside the five points, so both deletes are ignored and the count
    // stays 5.
    list.DeletePoint(7);
    list.DeletePoint(-1);
    EXPECT_EQ(list.Count(), 5);
    // Index 0 now holds (0,0), the first point after sorting, so that pair goes.
    list.DeletePoint(0);
    EXPECT_EQ(PairsOf(list), (Pairs{{1, 1}, {10, 100}, {20, 150}, {30, 7}}));

    struct Find {
        Extended x;
        int index;
    };
    // The expected indexes match the first point whose input is at least x, with anything past the
    // last input giving the last index. For inputs 1, 10, 20, 30: 1 gives 0, 1.5 gives 1 (input
    // 10), and 31 gives 3.
    for (const Find f : {Find{-100, 0}, Find{1, 0}, Find{1.5L, 1}, Find{10, 1}, Find{30, 3}, Find{31, 3}})
        EXPECT_EQ(list.FindPoint(f.x), f.index) << double(f.x);

    TKorrekturwerte copy;
    copy.CopyFrom(list);
    EXPECT_EQ(PairsOf(copy), PairsOf(list));
    // Reset brings back exactly the two default pairs, whatever the copy held.
    copy.Reset();
    EXPECT_EQ(PairsOf(copy), (Pairs{{0, 0}, {1, 1}}));
}

TEST(Korrekturwerte, InterpolatesAndExtrapolatesLinearly)
{
    struct Case {
        Extended x, y;
    };
    const TKorrekturwerte identity;
    // The default list is the identity line, so points outside 0..1 extrapolate to themselves as
    // well.
    for (const Case c : {Case{0, 0}, Case{0.5L, 0.5L}, Case{1, 1}, Case{-5, -5}, Case{7, 7}})
        EXPECT_EQ(identity.Interpolate(c.x), c.y) << double(c.x);

    const TKorrekturwerte table = Table({{0, 0}, {10, 100}, {20, 150}});
    ASSERT_EQ(table.Count(), 3);
    // Inside the table the line through the two neighbours is used; beyond the ends the outer
    // segment is extended. 25 continues the 10..20 slope of 5 per unit, 150 + 5·5 = 175, and -5
    // continues the first slope of 10, giving -50.
    for (const Case c : {Case{5, 50}, Case{15, 125}, Case{25, 175}, Case{-5, -50}, Case{10, 100}, Case{0, 0},
                         Case{20, 150}})
        EXPECT_EQ(table.Interpolate(c.x), c.y) << double(c.x);

    // Many points: the binary search finds the pair around x.
    TKorrekturwerte squares;
    // Here the defaults stay, so with points 2..100 the list holds i² at every integer from 0 to
    // 100. Each midpoint is then the mean of two neighbouring squares, for i = 0 that is (0 + 1) /
    // 2.
    for (int i = 2; i <= 100; ++i)
        squares.AddPoint(i, i * i);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(squares.Interpolate(i + 0.5L), (Extended(i * i) + Extended((i + 1) * (i + 1))) / 2) << i;

    // 80-bit pairs interpolate in 80 bits.
    const TKorrekturwerte fine = Table({{0, 0}, {1, 1e-18L}});
    // 1e-18 at half the step survives only if the arithmetic keeps the extended type end to end.
    EXPECT_EQ(fine.Interpolate(0.5L), 0.5e-18L);
}

TEST(Korrekturtabelle, StepAndStart)
{
    auto kt = MakeBauteil<TBTKorrekturtabelle>();
    kt->Points().CopyFrom(Table({{0, 0}, {10, 100}, {20, 150}}));
    InputDrivers drivers(*kt);
    kt->Output(0).Value = 3;
    // The output was set to 3 beforehand, so this shows that SimStart clears it.
    kt->SimStart();
    EXPECT_EQ(kt->Output(0).Value, 0.0L);
    drivers.Set(0, 15);
    kt->Calculate();
    // 15 lies between 10 and 20: 100 + (15 - 10)·5 = 125.
    EXPECT_EQ(kt->Output(0).Value, 125.0L);
    // With the input open, the step writes 0.
    drivers.Open(0);
    kt->Calculate();
    EXPECT_EQ(kt->Output(0).Value, 0.0L);

    // Non-finite inputs and results beyond the range keep the output.
    for (Extended x : {kNaN, kInf, -kInf, kMaxExtended}) {
        // The output is preset to 8 in every round so that any write would show. With
        // kMaxExtended, extrapolating on the last slope of 5 would leave the extended range.
        kt->Output(0).Value = 8;
        drivers.Set(0, x);
        kt->Calculate();
        EXPECT_EQ(kt->Output(0).Value, 8.0L) << double(x);
    }
    // SimStop clears the output as SimStart did.
    kt->SimStop();
    EXPECT_EQ(kt->Output(0).Value, 0.0L);
}

// Inputs 0, 10, 20 and outputs 0, 100, 150 as 10-byte extended floats.
QByteArray TableBytes()
{
    return Bytes({2, 3,
                  5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x02, 0x40,
                  5, 0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0x40,
                  5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x03, 0x40,
                  5, 0, 0, 0, 0, 0, 0, 0, 0x96, 0x06, 0x40});
}

TEST(KorrekturtabelleRecord, LayoutAndRoundTrip)
{
    auto kt = MakeBauteil<TBTKorrekturtabelle>();
    // AddPoint sorts, so the table saved here is already in input order and matches TableBytes.
    kt->Points().CopyFrom(Table({{20, 150}, {0, 0}, {10, 100}}));
    QByteArray bytes;
    ValueWriter writer(bytes);
    kt->SaveToStream(writer);
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*kt) + TableBytes()).toHex(' '));

    auto back = MakeBauteil<TBTKorrekturtabelle>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, 41);
    // AtEnd shows the load took exactly the bytes the save wrote, no more and no fewer.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(PairsOf(back->Points()), (Pairs{{0, 0}, {10, 100}, {20, 150}}));
}

// A stored table comes back sorted and repaired as the dialog would have
// kept it; the next object is read from its own place.
TEST(KorrekturtabelleRecord, DamagedTablesAreRepaired)
{
    struct Case {
        const char *what;
        std::function<void(ValueWriter &)> write;
        Pairs expected;
    };
    // pairs(p) returns a writer that stores the count as an integer, then each input and output as
    // floats, in the order the component reads them.
    const auto pairs = [](Pairs p) {
        return [p](ValueWriter &w) {
            w.WriteInteger(int32_t(p.size()));
            for (const auto &[in, out] : p) {
                w.WriteFloat(in);
                w.WriteFloat(out);
            }
        };
    };
    // From the expectations: fewer than two usable pairs fall back to the defaults, a repeated
    // input keeps its first pair, non-finite pairs are dropped, and integer-coded numbers are
    // accepted as values.
    const Case cases[] = {
        {"unsorted", pairs({{20, 150}, {0, 0}, {10, 100}}), {{0, 0}, {10, 100}, {20, 150}}},
        {"no pair", pairs({}), {{0, 0}, {1, 1}}},
        {"one pair", pairs({{5, 7}}), {{0, 0}, {1, 1}}},
        {"negative count", [](ValueWriter &w) { w.WriteInteger(-3); }, {{0, 0}, {1, 1}}},
        {"equal inputs", pairs({{5, 1}, {7, 3}, {5, 2}}), {{5, 1}, {7, 3}}},
        {"only equal inputs", pairs({{5, 1}, {5, 2}}), {{0, 0}, {1, 1}}},
        {"non-finite", pairs({{kNaN, 1}, {2, kInf}, {3, 3}, {4, 5}}), {{3, 3}, {4, 5}}},
        {"integer-coded floats", [](ValueWriter &w) {
             w.WriteInteger(2);
             for (int v : {1, 2, 3, 4})
                 w.WriteInteger(v);
         }, {{1, 2}, {3, 4}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto kt = MakeBauteil<TBTKorrekturtabelle>();
        // Each case writes a fresh component's own record, then the table part, then a marker
        // integer. Reading the marker back proves the loader stopped right after the table,
        // whatever it repaired or dropped.
        QByteArray bytes = ComponentPart(*kt);
        ValueWriter writer(bytes);
        c.write(writer);
        writer.WriteInteger(4711);
        ValueReader reader(bytes);
        kt->LoadFromStream(reader, 41);
        EXPECT_EQ(reader.ReadInteger(), 4711);
        EXPECT_EQ(PairsOf(kt->Points()), c.expected);
    }

    // A count the remaining bytes cannot hold is refused before any pair
    // is read.
    auto kt = MakeBauteil<TBTKorrekturtabelle>();
    // The count is followed by far fewer bytes than that many pairs need, so the load throws
    // StreamError.
    QByteArray bytes = ComponentPart(*kt) + Bytes({4, 0xA0, 0x86, 0x01, 0x00, 2, 1, 2, 2});
    ValueReader reader(bytes);
    EXPECT_THROW(kt->LoadFromStream(reader, 41), StreamError);
    // A valid table cut short by five bytes also throws rather than loading part of it.
    QByteArray truncated = ComponentPart(*kt) + TableBytes();
    truncated.chop(5);
    ValueReader shortReader(truncated);
    EXPECT_THROW(kt->LoadFromStream(shortReader, 41), StreamError);
}

// The editor as the component sees it, played from a script.
class ScriptedTableDialog : public KorrekturtabelleDialog {
public:
    // The fixture owns this record and every dialog the factory makes writes into it, so the test
    // reads what the component showed and set after EditProperties returns.
    struct Record {
        int ShowCount = 0;
        QString Caption;
        Pairs Shown;
        bool Checked = false;
        bool Visible = false;
        std::function<int(ScriptedTableDialog &)> OnShow;
    };
    explicit ScriptedTableDialog(Record &record) : m_record(record) {}
    void SetCaption(const QString &caption) override { m_record.Caption = caption; }
    TKorrekturwerte &Points() override { return m_points; }
    // Keeps the box state the component sets, for RuntimeEdit to report back, and records it
    // together with its visibility.
    void SetRuntimeEdit(bool checked, bool visible) override
    {
        m_checked = checked;
        m_record.Checked = checked;
        m_record.Visible = visible;
    }
    bool RuntimeEdit() const override { return m_checked; }
    // Takes a snapshot of the points before the script runs, so Shown is the table the component
    // handed over. Without a script the answer is mrCancel.
    int ShowModal() override
    {
        ++m_record.ShowCount;
        m_record.Shown = PairsOf(m_points);
        return m_record.OnShow ? m_record.OnShow(*this) : mrCancel;
    }
    // Public so a script can tick the run-time box as a user would.
    bool m_checked = false;

private:
    Record &m_record;
    TKorrekturwerte m_points;
};

class KorrekturtabelleDialogTest : public LogicDialogTest {
protected:
    void SetUp() override
    {
        LogicDialogTest::SetUp();
        // Every editor the component asks for reports into the fixture's table record.
        KorrekturtabelleDialog::InstallFactory([this] { return std::make_unique<ScriptedTableDialog>(table); });
    }
    void TearDown() override
    {
        // The empty factory keeps later tests from reaching a dialog that refers to this fixture's
        // record.
        KorrekturtabelleDialog::InstallFactory({});
        LogicDialogTest::TearDown();
    }
    ScriptedTableDialog::Record table;
};

TEST_F(KorrekturtabelleDialogTest, EditsACopyThatOkTakesOver)
{
    auto kt = MakeBauteil<TBTKorrekturtabelle>();
    kt->SetLabel(QStringLiteral("Sensor"));
    kt->Points().AddPoint(10, 100);
    table.OnShow = [](ScriptedTableDialog &dlg) {
        dlg.Points().AddPoint(20, 150);
        dlg.Points().DeletePoint(1);
        dlg.m_checked = true;
        return int(KorrekturtabelleDialog::mrCancel);
    };
    EXPECT_EQ(kt->EditProperties(), KorrekturtabelleDialog::mrCancel);
    EXPECT_EQ(table.ShowCount, 1);
    EXPECT_EQ(user.ShowCount, 0); // not the generic dialog
    EXPECT_EQ(table.Caption, QStringLiteral("Sensor"));
    // The editor got the component's table: the defaults plus the added (10,100).
    EXPECT_EQ(table.Shown, (Pairs{{0, 0}, {1, 1}, {10, 100}}));
    // The box starts unticked because RunTimeAdjustable starts false.
    EXPECT_FALSE(table.Checked);
    EXPECT_TRUE(table.Visible);
    // Cancel after several changes leaves the table as it was.
    EXPECT_EQ(PairsOf(kt->Points()), (Pairs{{0, 0}, {1, 1}, {10, 100}}));
    EXPECT_FALSE(kt->RunTimeAdjustable);

    table.OnShow = [](ScriptedTableDialog &dlg) {
        dlg.Points().AddPoint(20, 150);
        dlg.Points().DeletePoint(1);
        dlg.m_checked = true;
        return int(KorrekturtabelleDialog::mrOK);
    };
    EXPECT_EQ(kt->EditProperties(), KorrekturtabelleDialog::mrOK);
    // After OK the script's result is the table: (20,150) was added, and index 1, the default
    // (1,1), was deleted.
    EXPECT_EQ(PairsOf(kt->Points()), (Pairs{{0, 0}, {10, 100}, {20, 150}}));
    EXPECT_TRUE(kt->RunTimeAdjustable);
    EXPECT_EQ(kt->GetLabel(), QStringLiteral("Sensor"));
}

// The box is ticked from RunTimeAdjustable and shown only in the editor, not during a run or in
// stand-alone mode.
TEST_F(KorrekturtabelleDialogTest, RunTimeBoxOnlyInTheEditor)
{
    auto kt = MakeBauteil<TBTKorrekturtabelle>();
    kt->RunTimeAdjustable = true;
    kt->EditProperties();
    EXPECT_TRUE(table.Checked);
    EXPECT_TRUE(table.Visible);
    {
        MainState::ScopedFlag running(MainState::SimulationRunning, true);
        kt->EditProperties();
        EXPECT_FALSE(table.Visible);
    }
    {
        MainState::ScopedFlag standAlone(MainState::StandAloneMode, true);
        kt->EditProperties();
        EXPECT_FALSE(table.Visible);
    }
}

TEST(Korrekturtabelle, WithoutAnEditorNothingChanges)
{
    // With an empty factory there is no editor to show, so EditProperties answers mrCancel and
    // keeps the default table.
    KorrekturtabelleDialog::InstallFactory({});
    auto kt = MakeBauteil<TBTKorrekturtabelle>();
    EXPECT_EQ(kt->EditProperties(), KorrekturtabelleDialog::mrCancel);
    EXPECT_EQ(PairsOf(kt->Points()), (Pairs{{0, 0}, {1, 1}}));
}

// Prefix and library name come from the language active when the component is made, while HelpId
// and the flags are the same in all three.
TEST(Korrekturtabelle, ConstantsFollowTheLanguageAtCreation)
{
    const char *prefixes[] = {"KT", "CT", "TC"};
    const char *names[] = {"Korrekturtabelle", "Correction table", "Table de\rcorrection"};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        auto kt = MakeBauteil<TBTKorrekturtabelle>();
        EXPECT_EQ(kt->Praefix, QString::fromLatin1(prefixes[language]));
        EXPECT_EQ(kt->BiboName(), QString::fromLatin1(names[language]));
        EXPECT_EQ(kt->HelpId, 18410);
        EXPECT_TRUE(kt->HasProperties);
        EXPECT_FALSE(kt->OnDisplayList);
    }
    // Language 0 is restored for the tests that follow.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
