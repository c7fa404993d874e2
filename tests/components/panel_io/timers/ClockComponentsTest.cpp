/*
 * Drives the stopwatch, alarm clock, daily time switch, system time and system date components
 * against fake front elements. The tests step two clocks by hand: `clock`, the performance
 * counter, and `wall`, the wall clock. Each fake element only keeps what the component writes into
 * it and holds the callbacks the component binds, so a test can press start, stop or reset as the
 * element's menu would. Input bits go in through the fixture's `drivers`, and each step of a
 * component is a call to Calculate or RefreshDisplay. The wall clock moves only through Set or
 * through Refresh's 50 ms steps.
 */
#include "components/panel_io/PanelIoTestSupport.h"
#include "components/panel_io/timers/BT_Clocks.h"
#include "core/files/IniFile.h"
#include "core/program/Release.h"
#include "core/program/WallClock.h"
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/timers/ClockArithmetic.h"
#include "frontpanel/timers/SwitchTimer.h"
#include "support/FakeElementFaces.h"
#include <QTemporaryDir>

using namespace paneliotest;

namespace {

// A stopwatch element as far as the component needs one: the counts, the
// flag and the text the real element forms.
class FakeStopwatch : public FakeFace<StopwatchFace> {
public:
    // R is the running flag. S and C are the start and current counts, and elapsed time is always
    // C - S, so the test can set any elapsed count through SetCounts.
    bool R = false;
    int64_t S = 0, C = 0;
    QString Text = QStringLiteral("00:00:00:000");
    ElementEvent Start, Stop, Reset;
    bool Running() const override { return R; }
    void SetRunning(bool r) override { R = r; }
    int64_t StartCount() const override { return S; }
    int64_t CurrentCount() const override { return C; }
    void SetCounts(int64_t s, int64_t c) override { S = s; C = c; }
    // The text depends on the running flag. The first test reads 00:00:01:200 while running and
    // 00:00:01:234 once stopped, for the same 1.2345 s.
    void UpdateDisplay() override { Text = ClockArithmetic::StopwatchText(C - S, R); }
    QString TimeText() const override { return Text; }
    // Keeps the three callbacks the component hands over, so that face.Start(), face.Stop() and
    // face.Reset() can stand in for the element's menu.
    void BindEvents(ElementEvent a, ElementEvent b, ElementEvent c) override
    {
        Start = std::move(a);
        Stop = std::move(b);
        Reset = std::move(c);
    }
};

class FakeAlarm : public FakeFace<AlarmClockFace> {
public:
    // At is the alarm as a fraction of a day, built with ClockArithmetic::DayFraction. Day is the
    // weekday: 0 fires on any day, 1 is Sunday, 2 is Monday.
    double At = 0;
    int Day = 0;
    ElementEvent OnReset;
    double AlarmTime() const override { return At; }
    int AlarmWeekday() const override { return Day; }
    void InvalidateTime() override {}
    void SetOnReset(ElementEvent e) override { OnReset = std::move(e); }
};

class FakeTimer : public FakeFace<SwitchTimerFace> {
public:
    // Resync and CheckTime both read WallClock::Now(), so the switch times are compared with the
    // manual wall clock that Refresh advances.
    TSwitchTimer Timer{false};
    void Resync() override { Timer.Resync(WallClock::Now()); }
    void CheckTime() override { Timer.CheckTime(WallClock::Now()); }
    void InvalidateDisplay() override {}
    bool OutputState() const override { return Timer.OutputState(); }
};

class ClockComponents : public PanelIoTest {
protected:
    // Fifty-millisecond display refreshes for `seconds`.
    static void Refresh(TIOBauteil &c, ManualWallClock &wall, int seconds)
    {
        // Each second is twenty refreshes, each 50 ms of wall time after the last. For example,
        // seconds = 10 gives 200 refreshes and moves the wall clock on by 10 s.
        for (int i = 0; i < seconds * 20; ++i) {
            wall.AdvanceMs(50);
            c.RefreshDisplay();
        }
    }
    FakeElementFaces panel;
    ManualWallClock wall{QDateTime(QDate(2009, 3, 1), QTime(12, 0))};
    // Declared after wall, so wall is already built when scopedWall is constructed from it.
    ScopedWallClock scopedWall{wall};
};

TEST_F(ClockComponents, StopWatchStartStopResumeAndRounding)
{
    FakeStopwatch face;
    auto c = Make<TBTStopUhr>("TBTStopUhr");
    c->SetFrontElement(panel.Add(face));
    ASSERT_EQ(c->Output(1).Name, QStringLiteral("$T"));
    EXPECT_EQ(c->Input(0).Name, QStringLiteral("|RUN"));
    c->SimStart();
    drivers.Bit(*c, 0, true);
    drivers.Bit(*c, 1, true);
    drivers.Bit(*c, 2, true);
    // All three input bits go high in this step. The falling |RUN edge in the next step is what
    // starts the watch.
    c->Calculate();
    drivers.Bit(*c, 0, false); // falling |RUN
    c->Calculate();
    EXPECT_TRUE(face.R);
    clock.AdvanceSeconds(1.2345);
    c->Calculate();
    // While running, the output is the exact elapsed count. Rounding to whole milliseconds happens
    // only when the watch stops.
    EXPECT_EQ(c->Output(0).Value, 1.2345L); // unrounded while running
    EXPECT_EQ(c->Output(1).GetText(), QStringLiteral("00:00:01:200"));
    face.Stop(); // the element's menu
    EXPECT_FALSE(face.R);
    EXPECT_EQ(c->Output(0).Value, 1.234L); // 1234.5 ms to the even 1234
    EXPECT_EQ(c->Output(1).GetText(), QStringLiteral("00:00:01:234"));
    // These 10 s pass while the watch is stopped and are not counted. After the restart and one
    // more second, the output reads 1.2345 + 1 = 2.2345.
    clock.AdvanceSeconds(10);
    face.Start();
    clock.AdvanceSeconds(1);
    c->Calculate();
    EXPECT_NEAR(double(c->Output(0).Value), 2.2345, 1e-9); // resumed where it was frozen
    face.Reset();
    EXPECT_EQ(c->Output(0).Value, 0.0L);
    EXPECT_FALSE(face.R);
}

TEST_F(ClockComponents, Release30StopWatchCountsTenthsOnTheDisplayList)
{
    // Under the 3.0 edition the watch has a single unnamed output, sits on the display list and
    // counts only RefreshDisplay calls.
    const Release::Scoped edition(Release::Release30());
    FakeStopwatch face;
    auto c = Make<TBTStopUhr>("TBTStopUhr");
    c->SetFrontElement(panel.Add(face));
    ASSERT_EQ(c->OutputCount, 1);
    EXPECT_TRUE(c->Output(0).Name.isEmpty());
    EXPECT_TRUE(c->OnDisplayList);
    c->SimStart();
    face.Start();
    // The performance counter plays no part: only refreshes count.
    clock.AdvanceSeconds(100);
    c->Calculate();
    EXPECT_EQ(c->Output(0).Value, 0.0L);
    // 25 refreshes of 50 ms make 1250 ms. Only whole tenths count, so the output is 1.2.
    for (int i = 0; i < 25; ++i)
        c->RefreshDisplay(); // 25 refreshes of 50 ms: twelve tenths
    EXPECT_EQ(c->Output(0).Value, 1.2L);
    EXPECT_EQ(face.Text, QStringLiteral("00:00:01:200"));
    face.Stop();
    for (int i = 0; i < 10; ++i)
        c->RefreshDisplay();
    EXPECT_EQ(c->Output(0).Value, 1.2L);
    face.Start();
    // Reset clears the count and the output but leaves the watch running. Two more refreshes then
    // give 100 ms, which reads 0.1.
    face.Reset(); // count and output to 0; the watch runs on
    EXPECT_EQ(c->Output(0).Value, 0.0L);
    EXPECT_TRUE(face.R);
    c->RefreshDisplay();
    c->RefreshDisplay();
    EXPECT_EQ(c->Output(0).Value, 0.1L);
    // Nothing goes into the element-state file.
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")));
    c->SaveState(ini, QStringLiteral("MainModul"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
}

TEST_F(ClockComponents, StopWatchStartAndStopInOneStepDeliverTheFrozenTime)
{
    FakeStopwatch face;
    auto c = Make<TBTStopUhr>("TBTStopUhr");
    c->SetFrontElement(panel.Add(face));
    c->SimStart();
    for (int i : {0, 1, 2})
        drivers.Bit(*c, i, true);
    c->Calculate();
    // Bits 0 and 1 fall in the same step. The watch ends stopped with the time frozen at that
    // step, which is 0, so the 3 s advanced before the step never counts.
    drivers.Bit(*c, 0, false);
    drivers.Bit(*c, 1, false);
    clock.AdvanceSeconds(3);
    c->Calculate();
    EXPECT_FALSE(face.R);
    EXPECT_EQ(c->Output(0).Value, 0.0L);
}

TEST_F(ClockComponents, StopWatchStateInFixedTicks)
{
    FakeStopwatch face;
    auto c = Make<TBTStopUhr>("TBTStopUhr");
    c->Number = 1;
    c->SetFrontElement(panel.Add(face));
    c->SimStart();
    // 0x180000000 is 2^32 + 2^31. It is saved as TimeH = 1 and TimeL = 0x80000000, which read back
    // as a signed 32-bit number is -2^31.
    const int64_t ticks = 0x180000000LL; // a low word above 2^31
    face.SetCounts(100, 100 + ticks);
    face.R = true;
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")), false);
    c->SaveState(ini, QStringLiteral("MAIN"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAIN.Stp1"), QStringLiteral("TimeH"), 0), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAIN.Stp1"), QStringLiteral("TimeL"), 0), int32_t(0x80000000u));

    FakeStopwatch other;
    auto d = Make<TBTStopUhr>("TBTStopUhr");
    d->Number = 1;
    d->SetFrontElement(panel.Add(other));
    // The performance counter is moved before loading. The loaded watch must still show the saved
    // difference C - S, whatever the counter reads now.
    clock.Set(5'000'000'000LL);
    d->LoadState(ini, QStringLiteral("MAIN"), false);
    EXPECT_EQ(other.C - other.S, ticks);
    EXPECT_TRUE(other.R);
    // Integer division drops the remainder: 6442450944 / 10000 = 644245, so the expected output is
    // 644.245.
    EXPECT_EQ(d->Output(0).Value, Extended(ticks / 10'000) / 1000);
}

TEST_F(ClockComponents, AlarmAcrossMidnightOnceAndOnItsWeekday)
{
    FakeAlarm face;
    auto c = Make<TBTSchaltUhr>("TBTSchaltUhr");
    c->SetFrontElement(panel.Add(face));
    EXPECT_TRUE(c->OnDisplayList);
    struct Row {
        const char *what;
        QTime start;
        QTime alarm;
        int weekday;
        int seconds; // refreshed for so long
        bool fired;
    };
    // 1 March 2009 is a Sunday (1); Monday is 2.
    const Row rows[] = {
        {"passes in the run", QTime(12, 0), QTime(12, 0, 5), 0, 10, true},
        {"not yet", QTime(12, 0), QTime(12, 0, 30), 0, 10, false},
        {"already past at start waits for the next day", QTime(12, 0, 10), QTime(12, 0), 0, 30, false},
        {"00:00:30 across midnight", QTime(23, 59, 50), QTime(0, 0, 30), 0, 45, true},
        {"on Monday only, not on Sunday", QTime(12, 0), QTime(12, 0, 5), 2, 10, false},
        {"today's weekday", QTime(12, 0), QTime(12, 0, 5), 1, 10, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Each row resets the wall clock and the alarm, and SimStart re-arms the component, so the
        // output is low before every row's refreshes.
        wall.Set(QDateTime(QDate(2009, 3, 1), r.start));
        face.At = ClockArithmetic::DayFraction(r.alarm.hour(), r.alarm.minute(), r.alarm.second());
        face.Day = r.weekday;
        c->SimStart();
        EXPECT_FALSE(High(*c, 0));
        // In the midnight row, 45 s from 23:59:50 reaches 00:00:35 and so passes 00:00:30. In the
        // "already past" row, 12:00 lies behind the 12:00:10 start and is not reached within 30 s.
        Refresh(*c, wall, r.seconds);
        EXPECT_EQ(High(*c, 0), r.fired);
        EXPECT_EQ(c->Triggered(), r.fired);
    }
    // The hint names the alarm's weekday and time.
    face.Day = 2;
    face.At = ClockArithmetic::DayFraction(6, 30, 0);
    EXPECT_TRUE(c->GetHint().endsWith(QStringLiteral("\rMo. 06:30:00")));
    // The element's "= RST" re-arms it.
    ASSERT_TRUE(face.OnReset);
    face.OnReset();
    EXPECT_FALSE(High(*c, 0));
}

TEST_F(ClockComponents, DailyTimeSwitchFollowsTheElementOnceASecond)
{
    FakeTimer face;
    face.Timer.SetEntries({[] { TSchaltZeit z; z.Hour = 12; z.Second = 3; z.Action = true; return z; }()});
    auto c = Make<TBTTagesSchaltuhr>("TBTTagesSchaltuhr");
    c->SetFrontElement(panel.Add(face));
    wall.Set(QDateTime(QDate(2009, 3, 1), QTime(12, 0)));
    c->SimStart();
    // The only entry is 12:00:03 on, and at 12:00 it is still ahead. The state from yesterday's
    // switching is therefore high.
    EXPECT_TRUE(High(*c, 0)); // the only entry carries over from yesterday
    face.Timer.SetEntries({[] { TSchaltZeit z; z.Hour = 12; z.Second = 3; z.Action = true; return z; }(),
                           [] { TSchaltZeit z; z.Hour = 11; return z; }()});
    // With a 11:00 entry added, that entry is the latest one already passed, and the output starts
    // low.
    c->SimStart();
    EXPECT_FALSE(High(*c, 0));
    c->Calculate();
    // Three seconds of refreshes bring the wall to 12:00:03 and the output is still low. It is
    // high only after two more seconds.
    Refresh(*c, wall, 3);
    EXPECT_FALSE(High(*c, 0));
    Refresh(*c, wall, 2);
    EXPECT_TRUE(High(*c, 0));
}

TEST_F(ClockComponents, SystemTimeAndDate)
{
    wall.Set(QDateTime(QDate(2009, 3, 1), QTime(13, 5, 7, 250)));
    auto t = Make<TBTSysTime>("TBTSysTime");
    t->Calculate();
    // The time outputs run backwards from hours: output 3 is the hour, 2 the minute, 1 the second
    // and 0 the milliseconds. Output 4 is the text.
    EXPECT_EQ(t->Output(3).Value, 13.0L);
    EXPECT_EQ(t->Output(2).Value, 5.0L);
    EXPECT_EQ(t->Output(1).Value, 7.0L);
    EXPECT_EQ(t->Output(0).Value, 250.0L);
    EXPECT_EQ(t->Output(4).GetText(), QStringLiteral("13:05:07"));
    EXPECT_EQ(t->Output(4).Name, QStringLiteral("$"));
    auto d = Make<TBTSysDate>("TBTSysDate");
    d->Calculate();
    // 1 March 2009 is a Sunday, which this component reports as weekday 1.
    EXPECT_EQ(d->Output(0).Value, 1.0L); // Sunday
    EXPECT_EQ(d->Output(1).Value, 1.0L);
    EXPECT_EQ(d->Output(2).Value, 3.0L);
    EXPECT_EQ(d->Output(3).Value, 2009.0L);
    EXPECT_EQ(d->Output(0).Name, QStringLiteral("DOW"));
    EXPECT_TRUE(d->GetHint().endsWith(TBTSysDate::DateText(QDate(2009, 3, 1))));
}

} // namespace
