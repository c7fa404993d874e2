#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Mittelwert.h"
#include "core/program/MainState.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <vector>

using testsupport::Bytes;

namespace {

// Runs refresh ticks until the next sample has been taken (the tick on
// which the output is written).
void NextSample(TBTMittelwert &mw)
{
    // The counter starts one short of its mark, so the first tick samples;
    // afterwards a sample comes every ticks-per-sample ticks.
    for (int i = 0; i < mw.TicksPerSample(); ++i) {
        mw.Output(0).Value = -1;
        mw.RefreshDisplay();
        if (mw.Output(0).Value != -1)
            return;
    }
    ADD_FAILURE() << "no sample within " << mw.TicksPerSample() << " ticks";
}

TEST(Mittelwert, MeanOfTheSamplesSoFarThenOfTheLastN)
{
    auto mw = MakeBauteil<TBTMittelwert>();
    mw->SetSampleCountN(4);
    InputDrivers drivers(*mw);
    drivers.Set(0, 0);
    const Extended expected[] = {0, 0, 0, 0, 2.5L, 5, 7.5L, 10, 10};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        drivers.Set(0, 0);
        mw->SimStart();
        for (size_t k = 0; k < std::size(expected); ++k) {
            drivers.Set(0, k < 4 ? 0 : 10);
            NextSample(*mw);
            EXPECT_EQ(mw->Output(0).Value, expected[k]) << "sample " << k;
        }
        mw->SimStop();
        EXPECT_EQ(mw->Output(0).Value, 10.0L); // the stop copies the input
    }
}

TEST(Mittelwert, FirstSampleAtTheFirstTickThenEveryPeriod)
{
    struct Case {
        int index;
        int ticks;
    };
    for (const Case c : {Case{0, 2}, Case{3, 20}, Case{8, 1200}, Case{13, 36000}}) {
        SCOPED_TRACE(c.index);
        auto mw = MakeBauteil<TBTMittelwert>();
        mw->SetRateIndex(int16_t(c.index));
        mw->SetSampleRate(TBTMittelwert::Rates()[size_t(c.index)].Period);
        EXPECT_EQ(mw->TicksPerSample(), c.ticks);
        InputDrivers drivers(*mw);
        drivers.Set(0, 0);
        mw->SimStart();
        drivers.Set(0, 10);
        mw->RefreshDisplay();
        EXPECT_EQ(mw->Output(0).Value, 10.0L);
        // N = 2: the next sample, c.ticks ticks later, averages 10 and 20.
        drivers.Set(0, 20);
        for (int t = 1; t < c.ticks; ++t)
            mw->RefreshDisplay();
        EXPECT_EQ(mw->Output(0).Value, 10.0L);
        mw->RefreshDisplay();
        EXPECT_EQ(mw->Output(0).Value, 15.0L);
    }
}

TEST(Mittelwert, StartCopiesTheInput)
{
    auto mw = MakeBauteil<TBTMittelwert>();
    mw->SetSampleRate(1);
    mw->SetSampleCountN(5);
    InputDrivers drivers(*mw);
    drivers.Set(0, 3);
    mw->SimStart();
    EXPECT_EQ(mw->Output(0).Value, 3.0L);
    for (int k = 0; k < 7; ++k) {
        NextSample(*mw);
        EXPECT_EQ(mw->Output(0).Value, 3.0L);
    }
}

// Nothing non-finite enters the ring or the net; a sum beyond the extended
// range still gives the mean of the samples.
TEST(Mittelwert, NonFiniteSamplesAreSkippedAndLargeSumsStayFinite)
{
    auto mw = MakeBauteil<TBTMittelwert>();
    InputDrivers drivers(*mw);
    drivers.Set(0, kNaN);
    mw->SimStart();
    EXPECT_EQ(mw->Output(0).Value, 0.0L);
    mw->Output(0).Value = 8;
    mw->RefreshDisplay();
    EXPECT_EQ(mw->Output(0).Value, 8.0L);
    drivers.Set(0, kInf);
    mw->RefreshDisplay();
    mw->RefreshDisplay();
    EXPECT_EQ(mw->Output(0).Value, 8.0L);
    // The next finite reading is the first sample.
    drivers.Set(0, 4);
    mw->RefreshDisplay();
    mw->RefreshDisplay();
    EXPECT_EQ(mw->Output(0).Value, 4.0L);

    drivers.Set(0, kMaxExtended);
    mw->SimStart();
    NextSample(*mw);
    NextSample(*mw);
    EXPECT_EQ(mw->Output(0).Value, kMaxExtended);
    // 80-bit samples stay 80-bit.
    drivers.Set(0, 1e4000L);
    mw->SimStart();
    NextSample(*mw);
    EXPECT_EQ(mw->Output(0).Value, 1e4000L);
}

TEST(MittelwertRecord, LayoutAndRoundTrip)
{
    auto mw = MakeBauteil<TBTMittelwert>();
    QByteArray bytes;
    ValueWriter writer(bytes);
    mw->SaveToStream(writer);
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*mw) + Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 0, 0, 2, 2})).toHex(' '));

    mw->SetRateIndex(3);
    mw->SetSampleRate(1);
    mw->SetSampleCountN(1000);
    QByteArray second;
    ValueWriter writer2(second);
    mw->SaveToStream(writer2);
    EXPECT_EQ(second.toHex(' '),
              (ComponentPart(*mw) + Bytes({0x81, 0, 0, 0, 0, 0, 3, 0, 3, 0xE8, 0x03})).toHex(' '));

    auto back = MakeBauteil<TBTMittelwert>();
    ValueReader reader(second);
    back->LoadFromStream(reader, 41);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back->RateIndex(), 3);
    EXPECT_EQ(back->SamplePeriod(), 1.0);
    EXPECT_EQ(back->TicksPerSample(), 20);
    EXPECT_EQ(back->SampleCountN(), 1000);
}

// Values the dialog could not have produced are clamped, a period the tick
// counter cannot count is replaced by the stored rate's, and the next object
// is read from its own place.
TEST(MittelwertRecord, DamagedFieldsAreRepaired)
{
    struct Case {
        std::vector<int> own; // the bytes after the component part
        int index;
        double period;
        int ticks;
        int n;
    };
    const Case cases[] = {
        // A period between the list's entries is kept; ticks follow it.
        {{0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19, 0, 0, 2, 2}, 0, 0.3, 6, 2},
        // Index beyond the list: the last entry.
        {{0x81, 0, 0, 0, 0, 0, 99, 0, 2, 2}, 13, 1, 20, 2},
        {{0x81, 0, 0, 0, 0, 0, 0xFF, 0xFF, 2, 2}, 0, 1, 20, 2},
        // Zero, negative and too long periods: the index's.
        {{0, 0, 0, 0, 0, 0, 3, 0, 2, 2}, 3, 1, 20, 2},
        {{0x81, 0, 0, 0, 0, 0x80, 5, 0, 2, 2}, 5, 5, 100, 2},
        {{0x8C, 0, 0, 0, 0, 0, 1, 0, 2, 2}, 1, 0.2, 4, 2},
        // N outside 2..1000.
        {{0x81, 0, 0, 0, 0, 0, 3, 0, 2, 0}, 3, 1, 20, 2},
        {{0x81, 0, 0, 0, 0, 0, 3, 0, 4, 0x40, 0x42, 0x0F, 0}, 3, 1, 20, 1000},
        {{0x81, 0, 0, 0, 0, 0, 3, 0, 2, 0xFB}, 3, 1, 20, 2},
    };
    for (const Case &c : cases) {
        auto mw = MakeBauteil<TBTMittelwert>();
        QByteArray bytes = ComponentPart(*mw);
        for (int b : c.own)
            bytes.append(char(b));
        bytes += Bytes({2, 77}); // the next object
        ValueReader reader(bytes);
        mw->LoadFromStream(reader, 41);
        SCOPED_TRACE(c.period);
        EXPECT_EQ(reader.ReadInteger(), 77);
        EXPECT_EQ(mw->RateIndex(), c.index);
        EXPECT_NEAR(mw->SamplePeriod(), c.period, 1e-9);
        EXPECT_EQ(mw->TicksPerSample(), c.ticks);
        EXPECT_EQ(mw->SampleCountN(), c.n);
    }
}

using MittelwertDialog = LogicDialogTest;

TEST_F(MittelwertDialog, RowsAndRestart)
{
    auto mw = MakeBauteil<TBTMittelwert>();
    mw->SetLabel(QStringLiteral("Glättung"));
    InputDrivers drivers(*mw);
    drivers.Set(0, 6);
    EXPECT_EQ(mw->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Glättung"));
    EXPECT_EQ(user.LastHelpContext, 18435);
    ASSERT_EQ(user.LastRows.size(), 5u);
    const TPropRow &rate = user.LastRows[0];
    EXPECT_EQ(rate.Kind, TPropKind::Combo);
    EXPECT_EQ(rate.Name, QStringLiteral("Abtastrate"));
    EXPECT_EQ(rate.Width, 64);
    EXPECT_EQ(rate.Items, TBTMittelwert::RateItems());
    EXPECT_EQ(rate.Items.size(), 14);
    EXPECT_EQ(rate.Items[0], QStringLiteral("0.1 s"));
    EXPECT_EQ(rate.Items[13], QStringLiteral("30 min"));
    EXPECT_EQ(rate.Value.Number, 0);
    const TPropRow &n = user.LastRows[1];
    EXPECT_EQ(n.Kind, TPropKind::Spin);
    EXPECT_EQ(n.Name, QStringLiteral("Anzahl der Messwerte zur Bildung des Mittelwertes"));
    EXPECT_EQ(n.Width, 64);
    EXPECT_EQ(n.Minimum, 2);
    EXPECT_EQ(n.Maximum, 1000);
    EXPECT_EQ(n.Value.Number, 2);
    EXPECT_EQ(user.LastRows[2].Name, QStringLiteral("Optionen"));
    // Even cancel restarts the mean: the output follows the input.
    EXPECT_EQ(mw->Output(0).Value, 6.0L);

    // A new rate during a run restarts the ring: the next tick samples anew.
    MainState::ScopedFlag running(MainState::SimulationRunning, true);
    mw->SimStart();
    NextSample(*mw);
    drivers.Set(0, 10);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 3;
        dlg.Value(1).Number = 5;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(mw->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastRows.size(), 2u); // no option rows during a run
    EXPECT_EQ(mw->RateIndex(), 3);
    EXPECT_EQ(mw->SamplePeriod(), 1.0);
    EXPECT_EQ(mw->TicksPerSample(), 20);
    EXPECT_EQ(mw->SampleCountN(), 5);
    mw->RefreshDisplay();
    EXPECT_EQ(mw->Output(0).Value, 10.0L); // one sample of 10, not (6 + 10) / 2
}

TEST(Mittelwert, PrefixFollowsTheLanguageAtCreation)
{
    const char *prefixes[] = {"MW", "MV", "VM"};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        auto mw = MakeBauteil<TBTMittelwert>();
        EXPECT_EQ(mw->Praefix, QString::fromLatin1(prefixes[language]));
        Sprachen::SetLanguageIndex(language == 0 ? 1 : 0);
        EXPECT_EQ(mw->Praefix, QString::fromLatin1(prefixes[language]));
        EXPECT_TRUE(mw->OnDisplayList);
        EXPECT_EQ(mw->Input(0).Name, QStringLiteral("E"));
        EXPECT_EQ(mw->Output(0).Name, QStringLiteral("A"));
    }
    Sprachen::SetLanguageIndex(0);
}

} // namespace
