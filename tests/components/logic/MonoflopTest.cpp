/*
 * Tests the timed logic parts TBTMonoFlop, TBTMonoFlopDyn and TBTOnOffDelay: fixed constants,
 * pulse timing, run-time state across runs, stream records including damaged ones, the hint text
 * and the property dialogs. The monoflop timing tests use the TimedTest fixture's clock and
 * drivers: they set the clock, drive the pins, then call Calculate and read /Q and Q through High.
 * The switching delay counts display ticks instead, so its traces call Calculate and then
 * RefreshDisplay for each input level. Most cases call SimStart first, because the start writes
 * the outputs and resets the run state that the later steps depend on.
 */
#include "components/logic/BT_Monoflop.h"
#include "DigitalTestSupport.h"
#include "LogicTestSupport.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace digitaltest;
using testsupport::Bytes;

namespace {

TEST(Monoflops, Constants)
{
    // Each entry gives the part, its prefix, help id, input and output pin names, two flags and
    // its name in the three languages; CheckFacts compares all of them with the constructed
    // object.
    const ComponentFacts facts[] = {
        {MakeBauteil<TBTMonoFlop>(), "MF", 18280, {"|E", "/RST"}, {"/Q", "Q"}, true, false,
         {"MonoFlop", "Mono-flop", "Monoflop"}},
        {MakeBauteil<TBTMonoFlopDyn>(), "MFD", 18281, {"|E", "T", "/RST"}, {"/Q", "Q"}, true, false,
         {"MonoFlop, einstellbar", "Mono-flop", "Monoflop ajustable"}},
        {MakeBauteil<TBTOnOffDelay>(), "DLY", 18295, {"In"}, {"Out"}, true, true,
         {"Schaltverzögerung", "Switch delay", "Interrupteur\rtemporisé"}},
    };
    for (const ComponentFacts &f : facts)
        CheckFacts(f);
}

// Adds a stepping helper to the fixture, so each timing case can state its trigger as a function
// of time and compare only the edge times.
class MonoflopTiming : public TimedTest {
protected:
    // Steps every `step` seconds until `until`, with the trigger level from
    // `trigger(t)`; returns the times at which Q rose and fell.
    template <class Trigger>
    std::pair<std::vector<double>, std::vector<double>> Run(TBTMonoFlopBase &mf, double step, double until,
                                                            Trigger trigger)
    {
        std::vector<double> rises, falls;
        // Starting from Q's level before the first step means a Q that is already HIGH is not
        // counted as a rise.
        bool last = High(mf, 1);
        // The 1e-9 keeps the step at `until` even when n * step rounds just above it. For example,
        // step 0.05 and until 3.0 run n from 0 to 60.
        for (int n = 0; n * step <= until + 1e-9; ++n) {
            const double t = n * step;
            // The clock counts performance-frequency ticks, so seconds are scaled and rounded to a
            // whole tick.
            clock.Set(std::llround(t * Clock::kPerformanceFrequency));
            drivers.Bit(mf, 0, trigger(t));
            mf.Calculate();
            // /Q must be the complement of Q after every single step, not only at the edges.
            EXPECT_NE(High(mf, 0), High(mf, 1)) << t;
            if (High(mf, 1) != last) {
                (last ? falls : rises).push_back(std::round(t * 1000) / 1000);
                last = !last;
            }
        }
        return {rises, falls};
    }
};

TEST_F(MonoflopTiming, PulseLastsItsDurationFromTheFallingEdge)
{
    auto mf = MakeBauteil<TBTMonoFlop>();
    mf->Duration = 1.0L;
    mf->SimStart();
    // HIGH, falling at 0.1 s, rising again at 0.2 s.
    const auto [rises, falls] = Run(*mf, 0.001, 2.0, [](double t) { return t < 0.1 - 1e-9 || t > 0.2 - 1e-9; });
    // The falling edge at 0.1 s starts the pulse and it ends 1 s later at 1.1 s; the rising edge
    // at 0.2 s changes nothing.
    EXPECT_EQ(rises, std::vector<double>{0.1});
    EXPECT_EQ(falls, std::vector<double>{1.1});
}

// Without the retrigger flag edges during a pulse are ignored: with edges
// every 0.3 s and a duration of 1 s pulses start at every fourth edge.
TEST_F(MonoflopTiming, RetriggerFlag)
{
    const auto edgesEvery300ms = [](double t) {
        const long ms = std::lround(t * 1000);
        // At 50 ms steps this reads LOW at 0, 50 and 100 ms and HIGH at 150, 200 and 250 ms, so it
        // falls again at 300 ms.
        return ms % 300 >= 150; // falls at 0, 300, 600, ... ms
    };
    auto mf = MakeBauteil<TBTMonoFlop>();
    mf->Retrigger = false;
    // A previous trigger of HIGH makes the LOW at t = 0 a falling edge, which gives the rise at
    // 0.0.
    mf->PreviousTrigger = true;
    mf->SimStart();
    const auto [rises, falls] = Run(*mf, 0.05, 3.0, edgesEvery300ms);
    // The edge at 0 starts a pulse that ends at 1.0, and the edges at 0.3, 0.6 and 0.9 are
    // ignored. The edge at 1.2 starts the next pulse, ending at 2.2. The edge at 2.4 starts a
    // pulse that is still running at 3.0.
    EXPECT_EQ(rises, (std::vector<double>{0.0, 1.2, 2.4}));
    EXPECT_EQ(falls, (std::vector<double>{1.0, 2.2}));

    // With it every edge restarts the duration: one endless pulse.
    auto re = MakeBauteil<TBTMonoFlop>();
    re->PreviousTrigger = true;
    re->SimStart();
    const auto [rises2, falls2] = Run(*re, 0.05, 3.0, edgesEvery300ms);
    // Retrigger is left as constructed here. Edges 0.3 s apart keep restarting the 1 s duration,
    // so it never runs out.
    EXPECT_EQ(rises2, std::vector<double>{0.0});
    EXPECT_TRUE(falls2.empty());
}

TEST_F(MonoflopTiming, OpenInputsAndReset)
{
    auto mf = MakeBauteil<TBTMonoFlop>();
    mf->SimStart();
    for (int i = 0; i < 5; ++i) {
        mf->Calculate(); // open |E and /RST read HIGH: never triggered, never reset
        EXPECT_FALSE(High(*mf, 1));
        EXPECT_TRUE(High(*mf, 0));
    }
    // HIGH then LOW on |E is the falling edge that starts the pulse.
    drivers.Bit(*mf, 0, true);
    mf->Calculate();
    drivers.Bit(*mf, 0, false);
    mf->Calculate();
    EXPECT_TRUE(High(*mf, 1));
    drivers.Bit(*mf, 1, false); // reset ends the pulse and holds it
    mf->Calculate();
    EXPECT_FALSE(High(*mf, 1));
    drivers.Bit(*mf, 0, true);
    mf->Calculate();
    drivers.Bit(*mf, 0, false); // an edge during reset is not acted on
    mf->Calculate();
    EXPECT_FALSE(High(*mf, 1));
    // Releasing the reset does not bring the ended pulse back.
    drivers.Bit(*mf, 1, true);
    mf->Calculate();
    EXPECT_FALSE(High(*mf, 1));
}

TEST_F(MonoflopTiming, DynamicDurationInWholeMilliseconds)
{
    struct Case {
        Extended t;
        int ms;
    };
    // T in seconds becomes whole milliseconds: 1.2344 s gives 1234 and 0.0004 s gives 0, while a
    // negative T stays negative as -1000.
    for (const Case &c : {Case{0, 0}, Case{0.25L, 250}, Case{1.2344L, 1234}, Case{0.0004L, 0}, Case{-1, -1000}}) {
        auto mf = MakeBauteil<TBTMonoFlopDyn>();
        drivers.Set(*mf, 1, c.t);
        mf->Calculate();
        EXPECT_EQ(mf->DurationMs, c.ms) << double(c.t);
    }

    // "T" = 0 ends the pulse in the step that starts it.
    auto mf = MakeBauteil<TBTMonoFlopDyn>();
    mf->SimStart();
    drivers.Set(*mf, 1, 0);
    drivers.Bit(*mf, 0, true);
    mf->Calculate();
    drivers.Bit(*mf, 0, false);
    mf->Calculate();
    EXPECT_FALSE(High(*mf, 1));
    // The pulse that ends at once also clears Running, not only Q.
    EXPECT_FALSE(mf->Running);

    // A change of "T" applies to a running pulse.
    drivers.Set(*mf, 1, 10);
    drivers.Bit(*mf, 0, true);
    mf->Calculate();
    drivers.Bit(*mf, 0, false);
    mf->Calculate();
    EXPECT_TRUE(High(*mf, 1));
    // Half a second into a 10 s pulse Q is still HIGH.
    clock.AdvanceSeconds(0.5);
    mf->Calculate();
    EXPECT_TRUE(High(*mf, 1));
    // Lowering T to 0.5 s while the pulse runs ends it at once, because 0.5 s have already passed.
    drivers.Set(*mf, 1, 0.5L);
    mf->Calculate();
    EXPECT_FALSE(High(*mf, 1));
}

// Stop saves "Triggered", then resets; the next run restores a pulse that
// lasts a full duration from the load.
TEST_F(MonoflopTiming, RunTimeStateAcrossTwoRuns)
{
    StateFile file;
    auto mf = MakeBauteil<TBTMonoFlop>();
    mf->SetNumber(2);
    mf->Duration = 2.0L;
    mf->SimStart();
    drivers.Bit(*mf, 0, true);
    mf->Calculate();
    drivers.Bit(*mf, 0, false);
    mf->Calculate();
    clock.AdvanceSeconds(1.5);
    mf->Calculate();
    ASSERT_TRUE(High(*mf, 1));
    // The state goes under the key section "MAIN.MF2", built from the section name, the prefix and
    // the number 2 set above.
    mf->SaveState(file.ini, QStringLiteral("MAIN"));
    mf->SimStop();
    EXPECT_FALSE(High(*mf, 1));
    EXPECT_EQ(file.ini.ReadString(QStringLiteral("MAIN.MF2"), QStringLiteral("Triggered"), {}), QStringLiteral("1"));

    // The 10 s gap between the runs does not count, because the loaded pulse starts again at the
    // load.
    clock.AdvanceSeconds(10);
    mf->SimStart();
    mf->LoadState(file.ini, QStringLiteral("MAIN"), false);
    EXPECT_TRUE(High(*mf, 1));
    EXPECT_FALSE(High(*mf, 0));
    // The restored pulse lasts exactly the 2 s duration from the load: still HIGH at 1.999 s and
    // LOW at 2.000 s.
    clock.AdvanceSeconds(1.999);
    mf->Calculate();
    EXPECT_TRUE(High(*mf, 1));
    clock.AdvanceSeconds(0.001);
    mf->Calculate();
    EXPECT_FALSE(High(*mf, 1));

    // A missing key reads idle.
    auto other = MakeBauteil<TBTMonoFlopDyn>();
    other->SetNumber(7);
    // Running is set by hand, so the load with no "MAIN.DLY"-style section for this object visibly
    // clears it.
    other->Running = true;
    other->LoadState(file.ini, QStringLiteral("MAIN"), false);
    EXPECT_FALSE(other->Running);
    EXPECT_TRUE(High(*other, 0));
}

// The Integer 1.0 as a 10-byte extended float, after its tag.
QByteArray FloatOne()
{
    return Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
}

TEST(Monoflops, Records)
{
    auto mf = MakeBauteil<TBTMonoFlop>();
    const QByteArray head = ComponentRecord(2, 2, QStringLiteral("MonoFlop"));
    // A freshly made monoflop writes the current-format record: the component record, then its own
    // values with the duration last.
    EXPECT_EQ(Record(*mf).toHex(' '), (head + Bytes({2, 0, 9}) + FloatOne()).toHex(' '));

    bool atEnd = false;
    // The third argument selects the format release of the stream. atEnd shows that the record was
    // read to its last byte.
    auto back = ReadBack<TBTMonoFlop>(head + Bytes({2, 0, 8}) + FloatOne(), 41, &atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_FALSE(back->Retrigger);
    EXPECT_EQ(back->Duration, 1.0L);

    // Release 3.0: the Integer in twentieths of a second; the retrigger
    // flag stays as constructed.
    auto old = ReadBack<TBTMonoFlop>(OldComponentRecord(2, 2) + Bytes({2, 30}), 3, &atEnd);
    EXPECT_TRUE(atEnd);
    // 30 twentieths of a second are 1.5 s.
    EXPECT_EQ(old->Duration, 30 * 0.05L);
    EXPECT_TRUE(old->Retrigger);
    {
        // Under Release 3.0 the duration of 1.5 s is written back as 30 twentieths. Release 4.0 is
        // installed again before the comparison, so a failing expectation cannot leave the old
        // format installed.
        Release::Install(Release::Release30());
        old->Duration = 1.5L;
        const QByteArray bytes = Record(*old);
        Release::Install(Release::Release40());
        EXPECT_EQ(bytes.toHex(' '), (OldComponentRecord(2, 2) + Bytes({2, 30})).toHex(' '));
    }

    auto dyn = MakeBauteil<TBTMonoFlopDyn>();
    dyn->Retrigger = false;
    // The adjustable monoflop stores only one value after its component record, and reading it
    // back keeps the cleared retrigger flag.
    EXPECT_EQ(Record(*dyn), ComponentRecord(3, 2, QStringLiteral("MonoFlop, einstellbar")) + Bytes({8}));
    EXPECT_FALSE(ReadBack<TBTMonoFlopDyn>(Record(*dyn))->Retrigger);

    auto delay = MakeBauteil<TBTOnOffDelay>();
    delay->OnDelay = 10;
    delay->OffDelay = 300;
    // Both switching delays follow the component record, and ReadBack restores them unchanged.
    EXPECT_EQ(Record(*delay).toHex(' '),
              (ComponentRecord(1, 1, QStringLiteral("Schaltverzögerung")) + Bytes({2, 10, 3, 0x2C, 0x01})).toHex(' '));
    auto delayBack = ReadBack<TBTOnOffDelay>(Record(*delay));
    EXPECT_EQ(delayBack->OnDelay, 10);
    EXPECT_EQ(delayBack->OffDelay, 300);
}

TEST(Monoflops, DamagedRecordsAreRepairedAndStayAligned)
{
    // A NaN duration (exponent all ones, mantissa not the infinity pattern).
    const QByteArray nan = Bytes({5, 1, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F});
    // A valid old-format record after the two damaged ones shows that the reader is still aligned.
    const QByteArray next = OldComponentRecord(1, 1) + Bytes({2, 4, 2, 5});
    ValueReader reader(ComponentRecord(2, 2, QStringLiteral("MonoFlop")) + Bytes({2, 0, 9}) + nan + OldComponentRecord(1, 1) +
                       Bytes({2, 0xFB, 4, 0x20, 0x4E, 0, 0}) + next);
    auto mf = MakeBauteil<TBTMonoFlop>();
    // A non-finite duration is replaced by 1 s.
    mf->LoadFromStream(reader, 41);
    EXPECT_EQ(mf->Duration, 1.0L);
    auto delay = MakeBauteil<TBTOnOffDelay>();
    // The delays are clamped to 0..9999, the range of the dialog's spin rows.
    delay->LoadFromStream(reader, 3);
    EXPECT_EQ(delay->OnDelay, 0);     // -5
    EXPECT_EQ(delay->OffDelay, 9999); // 20000
    auto following = MakeBauteil<TBTOnOffDelay>();
    following->LoadFromStream(reader, 3);
    EXPECT_EQ(following->OnDelay, 4);
    EXPECT_EQ(following->OffDelay, 5);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(Monoflops, HintInTheSystemsNumberFormat)
{
    auto mf = MakeBauteil<TBTMonoFlop>();
    mf->Duration = 1.5L;
    const QLocale before;
    // The hint appends the duration with the decimal separator of the default QLocale, so the
    // locale is switched and later restored.
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(mf->GetHint(), mf->TLogicComponent::GetHint() + QStringLiteral("\r1.5 s"));
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(mf->GetHint(), mf->TLogicComponent::GetHint() + QStringLiteral("\r1,5 s"));
    QLocale::setDefault(before);
    auto dyn = MakeBauteil<TBTMonoFlopDyn>();
    // The adjustable monoflop has no fixed duration, so its hint adds nothing to the base hint.
    EXPECT_EQ(dyn->GetHint(), dyn->TLogicComponent::GetHint());
}

using MonoflopDialog = LogicDialogTest;

TEST_F(MonoflopDialog, DurationAndRetrigger)
{
    auto mf = MakeBauteil<TBTMonoFlop>();
    mf->Duration = 2.5L;
    mf->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18280);
    EXPECT_EQ(user.LastCaption, QStringLiteral("MonoFlop"));
    ASSERT_EQ(user.LastRows.size(), 5u);
    EXPECT_EQ(user.LastRows[0].Kind, TPropKind::Edit);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Dauer [s]"));
    EXPECT_EQ(user.LastRows[0].Width, 64);
    // The edit shows the duration with a comma, yet the script below types "0.25" with a point and
    // it is accepted.
    EXPECT_EQ(user.LastRows[0].Value.Text, QStringLiteral("2,5"));
    EXPECT_EQ(user.LastRows[1].Kind, TPropKind::Check);
    EXPECT_EQ(user.LastRows[1].Name, QStringLiteral("Retrigger"));
    EXPECT_TRUE(user.LastRows[1].Value.Checked);
    EXPECT_EQ(user.LastRows[2].Name, QStringLiteral("Optionen"));

    // Cancel runs first and OK second; after the loop the values typed under OK are in place.
    for (int answer : {PropertyDialog::mrCancel, PropertyDialog::mrOK}) {
        user.OnShow = [answer](ScriptedPropertyDialog &dlg) {
            dlg.Value(0).Text = QStringLiteral("0.25");
            dlg.Value(1).Checked = false;
            dlg.Choose(answer);
        };
        EXPECT_EQ(mf->EditProperties(), answer);
    }
    EXPECT_EQ(mf->Duration, 0.25L);
    EXPECT_FALSE(mf->Retrigger);

    Sprachen::SetLanguageIndex(2);
    user.OnShow = {};
    auto dyn = MakeBauteil<TBTMonoFlopDyn>();
    dyn->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18281);
    // In this dialog there is no duration row, so Retrigger is the first row and there is one row
    // fewer.
    ASSERT_EQ(user.LastRows.size(), 4u);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Retrigger"));
}

TEST_F(MonoflopDialog, SwitchingDelays)
{
    auto d = MakeBauteil<TBTOnOffDelay>();
    d->OnDelay = 3;
    d->EditProperties();
    ASSERT_EQ(user.LastRows.size(), 5u);
    for (int i : {0, 1}) {
        EXPECT_EQ(user.LastRows[size_t(i)].Kind, TPropKind::Spin);
        EXPECT_EQ(user.LastRows[size_t(i)].Width, 64);
        EXPECT_EQ(user.LastRows[size_t(i)].Minimum, 0);
        EXPECT_EQ(user.LastRows[size_t(i)].Maximum, 9999);
    }
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Einschaltverzögerung [x 50ms]"));
    EXPECT_EQ(user.LastRows[1].Name, QStringLiteral("Ausschaltverzögerung [x 50ms]"));
    EXPECT_EQ(user.LastRows[0].Value.Number, 3);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Only the off delay is edited; the on delay keeps its 3.
        dlg.Value(1).Number = 8;
        dlg.Choose(PropertyDialog::mrOK);
    };
    d->EditProperties();
    EXPECT_EQ(d->OnDelay, 3);
    EXPECT_EQ(d->OffDelay, 8);
}

// The output after each display tick, with one step before each tick;
// `input[i]` is the input level in that step.
std::string DelayTrace(TBTOnOffDelay &d, Drivers &drivers, const std::string &input)
{
    // One character of input gives one Calculate and one display tick, and so one character of
    // output.
    std::string out;
    for (char level : input) {
        drivers.Bit(d, 0, level == 'H');
        d.Calculate();
        d.RefreshDisplay();
        out += High(d, 0) ? 'H' : 'L';
    }
    return out;
}

TEST(SwitchingDelay, Traces)
{
    struct Case {
        int on, off;
        const char *input;
        const char *output;
    };
    // With delays of 2 and 2 the input stays HIGH from the sixth step and the output follows at
    // the seventh. The input falls at the ninth step and the output at the tenth. This is also why
    // a delay of 3 shows HIGH two steps after the rise.
    const Case cases[] = {
        {0, 0, "LHHLHL", "LHHLHL"},                 // passes through
        {3, 0, "LHHHHHLL", "LLLHHHLL"},             // on after three ticks
        {0, 2, "HHLLLLHH", "HHHLLLHH"},             // off after two
        {10, 0, "LHHHHHHLLLLLLL", "LLLLLLLLLLLLLL"}, // a short pulse is swallowed
        {2, 2, "LHLHLHHHLL", "LLLLLLHHHL"},  // flicker swallowed, then both delays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        Drivers drivers;
        auto d = MakeBauteil<TBTOnOffDelay>();
        d->OnDelay = c.on;
        d->OffDelay = c.off;
        // The first level is driven before SimStart because the start writes the input level to
        // the output.
        drivers.Bit(*d, 0, c.input[0] == 'H');
        d->SimStart();
        EXPECT_EQ(DelayTrace(*d, drivers, c.input), c.output);
    }
}

TEST(SwitchingDelay, BothDelaysZeroPassWithinTheStep)
{
    Drivers drivers;
    auto d = MakeBauteil<TBTOnOffDelay>();
    d->SimStart();
    for (bool level : {true, false, true}) {
        // With both delays zero the output follows inside Calculate; no display tick is needed.
        drivers.Bit(*d, 0, level);
        d->Calculate();
        EXPECT_EQ(High(*d, 0), level);
    }
}

// A delay lowered during a run below the ticks counted ends on the next
// tick rather than never.
TEST(SwitchingDelay, LoweredDelayDoesNotFreeze)
{
    Drivers drivers;
    auto d = MakeBauteil<TBTOnOffDelay>();
    d->OnDelay = 100;
    drivers.Bit(*d, 0, false);
    d->SimStart();
    // Twenty ticks of HIGH are counted, still short of the 100 needed.
    EXPECT_EQ(DelayTrace(*d, drivers, std::string(1, 'L').append(20, 'H')), std::string(21, 'L'));
    // Lowering the delay to 5, below the 20 ticks already counted, makes the next tick switch.
    d->OnDelay = 5;
    d->RefreshDisplay();
    EXPECT_TRUE(High(*d, 0));
}

// The phase survives the end of a run; the start writes the input level.
TEST(SwitchingDelay, TwoRuns)
{
    Drivers drivers;
    auto d = MakeBauteil<TBTOnOffDelay>();
    d->OnDelay = 4;
    drivers.Bit(*d, 0, true);
    d->SimStart();
    // The start writes the HIGH input level straight to the output.
    EXPECT_TRUE(High(*d, 0));
    d->Calculate(); // rising edge against the constructed LOW
    EXPECT_TRUE(d->Phase);
    d->SimStop();
    EXPECT_TRUE(d->Phase);
    // SimStop keeps Phase and the previous input level.
    EXPECT_TRUE(d->PreviousInput);
    drivers.Bit(*d, 0, false);
    d->SimStart();
    // The second start writes the new LOW level and resets the tick count to 0.
    EXPECT_FALSE(High(*d, 0));
    EXPECT_EQ(d->Ticks, 0);
}

} // namespace
