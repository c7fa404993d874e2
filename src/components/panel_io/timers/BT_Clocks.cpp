/*
 * Implements the clock components: the stop watch, the alarm clock, the weekly and daily time
 * switches, and the system time and date. Each builds its TFrontComponent from one of the
 * description tables below. The stop watch, the alarm clock and the time switches keep their time
 * or settings in their front panel element, reached through Element<...>(), and return early when
 * there is none. Calculate reacts to falling input edges through Falling, while RefreshDisplay
 * does the slower wall-clock checks on every 20th call. SaveState and LoadState keep per-component
 * state under the section "<level>.<designator>".
 */
#include "components/panel_io/timers/BT_Clocks.h"
#include "core/files/IniFile.h"
#include "core/program/Clock.h"
#include "core/program/Release.h"
#include "core/program/WallClock.h"
#include "core/text/Numbers.h"
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/timers/ClockArithmetic.h"
#include "frontpanel/timers/SchaltZeit.h"
#include <QLocale>
#include <QPainter>

namespace {

// kStop and kStopTenths differ only in their outputs: two named ones ("T $T") versus a single
// unnamed one.
const TFrontDescription kStop = {"TBTStopUhr", {"Stoppuhr", "Stop watch", "Chronomètre"}, {"Stp", "Stp", "Stp"},
                                 3, 2, "|RUN |STP |RST", "T $T", "TStopUhr", 18200};
// The stop watch of release 3.0: one unnamed output of seconds, counted in
// tenths on the display list.
const TFrontDescription kStopTenths = {"TBTStopUhr", {"Stoppuhr", "Stop watch", "Chronomètre"}, {"Stp", "Stp", "Stp"},
                                       3, 1, "|RUN |STP |RST", "", "TStopUhr", 18200};
const TFrontDescription kAlarm = {"TBTSchaltUhr", {"Wecker", "Alarm clock", "Alarme horloge"}, {"Ti", "Ti", "Ti"},
                                  1, 1, "|RST", "Q", "TSchaltUhr", 18205};
const TFrontDescription kWeek = {"TBTWochenSchaltuhr", {"Wochenschaltuhr", "Week timer", "Timer semaine"},
                                 {"WTi", "WTi", "WTi"}, 0, 1, "", "Q", "TWochenSchaltuhr", 18215};
const TFrontDescription kDay = {"TBTTagesSchaltuhr", {"Tagesschaltuhr", "Day timer", "Timer journalier"},
                                {"DTi", "DTi", "DTi"}, 0, 1, "", "Q", "TTagesSchaltuhr", 18210};
// The time and date tables come in pairs that differ only in the trailing "$" text output; the
// constructors pass both of a pair to RowByTextPins.
const TFrontDescription kTime = {"TBTSysTime", {"Systemzeit", "System time", "Heure système"}, {"TM", "TM", "TM"},
                                 0, 5, "", "ms S M H $", "", 18220};
const TFrontDescription kTimeNumbers = {"TBTSysTime", {"Systemzeit", "System time", "Heure système"},
                                        {"TM", "TM", "TM"}, 0, 4, "", "ms S M H", "", 18220};
const TFrontDescription kDate = {"TBTSysDate", {"Systemdatum", "System date", "Date système"}, {"DT", "DT", "DT"},
                                 0, 5, "", "DOW D M Y $", "", 18225};
const TFrontDescription kDateNumbers = {"TBTSysDate", {"Systemdatum", "System date", "Date système"},
                                        {"DT", "DT", "DT"}, 0, 4, "", "DOW D M Y", "", 18225};

// The performance counter's current count, in the units the stop watch element stores.
int64_t Now()
{
    return Clock::Current().PerformanceCounter();
}

// True only for a change from HIGH to LOW since the previous call. It always stores the new level,
// so each input needs its own flag and must be read in every step.
bool Falling(bool &last, bool now)
{
    const bool edge = last && !now;
    last = now;
    return edge;
}

// The letter is drawn in 80 px Arial, centred in a 100 × 100 box around c.
void BigLetter(QPainter &canvas, QPoint c, const QString &letter)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(80);
    canvas.setFont(f);
    canvas.drawText(QRect(c.x() - 50, c.y() - 50, 100, 100), Qt::AlignCenter, letter);
}

} // namespace

// The hands point to 12 (three quarters of the radius) and to 3 (half of it). The bells are chords
// above the face, with angles in Qt's sixteenths of a degree, so 180 * 16 is a half circle.
void DrawClockFace(QPainter &canvas, QPoint c, int d, bool bells)
{
    const int r = d / 2;
    canvas.drawEllipse(c, r, r);
    canvas.drawLine(c, c + QPoint(0, -r * 3 / 4));
    canvas.drawLine(c, c + QPoint(r / 2, 0));
    if (bells) {
        canvas.drawChord(QRect(c.x() - r - 4, c.y() - r - 6, r, r), 30 * 16, 180 * 16);
        canvas.drawChord(QRect(c.x() + 4, c.y() - r - 6, r, r), -30 * 16, 180 * 16);
    }
}

// --- TBTStopUhr ----------------------------------------------------------------------------------

TBTStopUhr::TBTStopUhr()
    : TFrontComponent(Release::Behaviour().stopWatchCountsTenths ? kStopTenths : kStop),
      m_countsTenths(Release::Behaviour().stopWatchCountsTenths)
{
    // Only the tenths edition goes on the display list, because only it counts in RefreshDisplay.
    OnDisplayList = m_countsTenths;
}

// Tenths: every second display refresh (every 100 ms) of a running watch
// adds one; the element shows the count, the output the seconds.
void TBTStopUhr::RefreshDisplay()
{
    if (!m_countsTenths)
        return;
    StopwatchFace *e = Element<StopwatchFace>();
    // The phase flips on every call, even while the watch is stopped, so after a restart the first
    // tenth can come on the first or on the second refresh.
    m_refreshPhase = !m_refreshPhase;
    if (!e || !e->Running() || m_refreshPhase)
        return;
    ++m_tenths;
    ShowTenths(*e);
}

void TBTStopUhr::ShowTenths(StopwatchFace &e)
{
    // The element is given a span of m_tenths tenths in counter units and the output gets the
    // seconds: 25 tenths gives 25 * (kPerformanceFrequency / 10) counts on the element and 2.5 on
    // the output.
    e.SetCounts(0, m_tenths * (Clock::kPerformanceFrequency / 10));
    e.UpdateDisplay();
    WriteOutputValue(0, static_cast<long double>(m_tenths) / 10.0L);
}

void TBTStopUhr::SetUpElement()
{
    // The element's buttons call the same Start, Stop and Reset as the inputs do.
    if (StopwatchFace *e = Element<StopwatchFace>())
        e->BindEvents([this] { Start(); }, [this] { Stop(); }, [this] { Reset(); });
}

void TBTStopUhr::WriteTime(bool rounded)
{
    const StopwatchFace *e = Element<StopwatchFace>();
    if (!e)
        return;
    // The elapsed counts are turned into seconds. When rounded, s * 1000 goes through Num::Round
    // and is divided by 1000 again; this is the value written on stop and on load.
    long double s = ClockArithmetic::ElapsedSeconds(e->CurrentCount() - e->StartCount());
    if (rounded)
        s = static_cast<long double>(Num::Round(s * 1000.0L)) / 1000.0L;
    WriteOutputValue(0, s);
    // The text output exists only with the two-output table.
    if (OutputCount >= 2)
        WriteOutputText(1, e->TimeText());
}

void TBTStopUhr::Start()
{
    StopwatchFace *e = Element<StopwatchFace>();
    if (!e)
        return;
    if (m_countsTenths) {
        // In tenths mode, starting only sets the running flag; RefreshDisplay does the counting.
        e->SetRunning(true);
        return;
    }
    // Resuming moves the start count forward by the paused span, so the pause is not counted:
    // start 100, current 400 and now 1000 give start 700 and current 1000, and the elapsed time
    // stays 300.
    if (!e->Running()) {
        const int64_t now = Now();
        e->SetCounts(e->StartCount() + (now - e->CurrentCount()), now);
    }
    e->SetRunning(true);
}

void TBTStopUhr::Stop()
{
    StopwatchFace *e = Element<StopwatchFace>();
    // Stopping a watch that is already stopped does nothing, so repeated stop edges cannot move
    // the count.
    if (!e || !e->Running())
        return;
    if (m_countsTenths) {
        e->SetRunning(false);
        return;
    }
    // The final count is taken now, and the rounded time is written so the output holds that value
    // while the watch is stopped.
    e->SetCounts(e->StartCount(), Now());
    e->SetRunning(false);
    e->UpdateDisplay();
    WriteTime(true);
}

void TBTStopUhr::Reset()
{
    StopwatchFace *e = Element<StopwatchFace>();
    if (m_countsTenths && e) {
        // The count and the output go to 0; a running watch runs on.
        m_tenths = 0;
        ShowTenths(*e);
        return;
    }
    // Outside tenths mode, a reset is the same as a new start of the simulation: zero and stopped.
    SimStart();
}

void TBTStopUhr::SimStart()
{
    StopwatchFace *e = Element<StopwatchFace>();
    m_tenths = 0;
    m_refreshPhase = false;
    if (!e) {
        WriteOutputValue(0, 0);
        return;
    }
    if (m_countsTenths) {
        e->SetRunning(false);
        ShowTenths(*e);
        return;
    }
    // Setting the start to the current count makes the elapsed time 0 without reading the counter.
    e->SetCounts(e->CurrentCount(), e->CurrentCount());
    e->SetRunning(false);
    e->UpdateDisplay();
    WriteOutputValue(0, 0);
    if (OutputCount >= 2)
        WriteOutputText(1, e->TimeText());
    e->UpdateDisplay();
}

void TBTStopUhr::Calculate()
{
    // Within one step the edges are handled in the order run, stop, reset, so edges on all three
    // inputs end in a reset.
    if (Falling(m_lastRun, ReadInputBit(0)))
        Start();
    if (Falling(m_lastStp, ReadInputBit(1)))
        Stop();
    if (Falling(m_lastRst, ReadInputBit(2)))
        Reset();
    StopwatchFace *e = Element<StopwatchFace>();
    // A running watch in counter mode moves its current count to now in every step and writes the
    // unrounded time; tenths mode is left to RefreshDisplay.
    if (e && e->Running() && !m_countsTenths) {
        e->SetCounts(e->StartCount(), Now());
        e->UpdateDisplay();
        WriteTime(false);
    }
}

void TBTStopUhr::SaveState(IniFile &ini, const QString &levelName)
{
    const StopwatchFace *e = Element<StopwatchFace>();
    // Tenths mode keeps no state, so nothing is written for it.
    if (!e || m_countsTenths)
        return;
    const QString section = levelName + QLatin1Char('.') + Designator();
    // Only the elapsed span is saved, split into two integers by HighWord and LowWord. The
    // counter's own value is not stored; LoadState rebases the span on its own now.
    const int64_t ticks = e->CurrentCount() - e->StartCount();
    ini.WriteBool(section, QStringLiteral("Running"), e->Running());
    ini.WriteInteger(section, QStringLiteral("TimeH"), ClockArithmetic::HighWord(ticks));
    ini.WriteInteger(section, QStringLiteral("TimeL"), ClockArithmetic::LowWord(ticks));
}

bool TBTStopUhr::LoadState(IniFile &ini, const QString &levelName, bool)
{
    StopwatchFace *e = Element<StopwatchFace>();
    if (!e || m_countsTenths)
        return true;
    const QString section = levelName + QLatin1Char('.') + Designator();
    // Missing keys read as 0, which gives no elapsed time.
    int64_t ticks = ClockArithmetic::Combine(ini.ReadInteger(section, QStringLiteral("TimeH"), 0),
                                             ini.ReadInteger(section, QStringLiteral("TimeL"), 0));
    // A negative time from an edited file counts as none.
    if (ticks < 0)
        ticks = 0;
    const int64_t now = Now();
    // The start is set ticks before now, so the elapsed time equals the saved span; e.g. 50000000
    // ticks of the 10 MHz counter is 5 s.
    e->SetCounts(now - ticks, now);
    e->UpdateDisplay();
    WriteTime(true);
    // The running flag is restored after the time is written, so a running watch carries on from
    // the saved span in the next Calculate.
    e->SetRunning(ini.ReadBool(section, QStringLiteral("Running"), false));
    return true;
}

void TBTStopUhr::DrawSymbol(QPainter &canvas)
{
    DrawClockFace(canvas, BodyCentre(), 60, false);
}

// --- TBTSchaltUhr --------------------------------------------------------------------------------

TBTSchaltUhr::TBTSchaltUhr() : TFrontComponent(kAlarm)
{
    OnDisplayList = true;
}

void TBTSchaltUhr::SimStart()
{
    // The element's reset control restarts the component through this same method.
    if (AlarmClockFace *e = Element<AlarmClockFace>())
        e->SetOnReset([this] { SimStart(); });
    m_counter = 0;
    WriteOutputBit(0, false);
    m_lastRst = false;
    // m_lastCheck is the second of the day reached by the last check; setting it to the current
    // time bases the first AlarmDue check on the moment of the start rather than on midnight.
    m_lastCheck = ClockArithmetic::SecondsOfDay(WallClock::Now().time());
    m_triggered = false;
}

void TBTSchaltUhr::Calculate()
{
    // A falling reset edge clears the latched output and the check baseline.
    if (Falling(m_lastRst, ReadInputBit(0)))
        SimStart();
}

void TBTSchaltUhr::RefreshDisplay()
{
    // The wall clock is checked only on every 20th refresh.
    if (++m_counter < 20)
        return;
    m_counter = 0;
    AlarmClockFace *e = Element<AlarmClockFace>();
    if (!e)
        return;
    e->InvalidateTime();
    const QDateTime now = WallClock::Now();
    const int day = e->AlarmWeekday();
    // With a weekday of 1..7 set (1 = Sunday, as SundayFirstWeekday counts), any other day returns
    // before the check and leaves m_lastCheck unchanged. A value outside 1..7 checks every day.
    if (day >= 1 && day <= 7 && Schaltzeiten::SundayFirstWeekday(now.date()) != day)
        return;
    const int c = ClockArithmetic::SecondsOfDay(now.time());
    // The output is latched: nothing here clears it, and only SimStart and LoadState write it
    // otherwise.
    if (ClockArithmetic::AlarmDue(m_lastCheck, ClockArithmetic::SecondsOfDay(e->AlarmTime()), c)) {
        WriteOutputBit(0, true);
        m_triggered = true;
    }
    // This check's second becomes the start of the next interval checked.
    m_lastCheck = c;
}

QString TBTSchaltUhr::GetHint() const
{
    QString hint = TFrontComponent::GetHint();
    const AlarmClockFace *e = Element<AlarmClockFace>();
    if (!e)
        return hint;
    // '\r' starts a new line of the hint, followed by the weekday name and ". " when a weekday is
    // set, then the alarm time as HH:mm:ss.
    hint += QLatin1Char('\r');
    if (e->AlarmWeekday() >= 1 && e->AlarmWeekday() <= 7)
        hint += Schaltzeiten::WeekdayName(e->AlarmWeekday()) + QStringLiteral(". ");
    const int s = ClockArithmetic::SecondsOfDay(e->AlarmTime());
    // The time is rebuilt from its second of the day, e.g. 27000 s gives 27000 / 3600 = 7, 27000 /
    // 60 % 60 = 30 and 27000 % 60 = 0, so 07:30:00.
    return hint + TBTSysTime::TimeText(QTime(s / 3600, s / 60 % 60, s % 60));
}

void TBTSchaltUhr::SaveState(IniFile &ini, const QString &levelName)
{
    // Only the latched flag is saved; the alarm time itself is kept by the element.
    ini.WriteBool(levelName + QLatin1Char('.') + Designator(), QStringLiteral("Triggered"), m_triggered);
}

bool TBTSchaltUhr::LoadState(IniFile &ini, const QString &levelName, bool)
{
    m_triggered = ini.ReadBool(levelName + QLatin1Char('.') + Designator(), QStringLiteral("Triggered"), false);
    // Restores the output together with the flag, so a loaded alarm that had already fired shows
    // HIGH at once.
    WriteOutputBit(0, m_triggered);
    return true;
}

void TBTSchaltUhr::DrawSymbol(QPainter &canvas)
{
    DrawClockFace(canvas, BodyCentre(), 32, true);
}

// --- Time switches -------------------------------------------------------------------------------

TTimeSwitchComponent::TTimeSwitchComponent(const TFrontDescription &d) : TFrontComponent(d)
{
    OnDisplayList = true;
}

TBTWochenSchaltuhr::TBTWochenSchaltuhr() : TTimeSwitchComponent(kWeek) {}
TBTTagesSchaltuhr::TBTTagesSchaltuhr() : TTimeSwitchComponent(kDay) {}

void TTimeSwitchComponent::SimStart()
{
    // Restarts the count so the first check comes 20 refreshes after the start.
    m_counter = 0;
    SwitchTimerFace *e = Element<SwitchTimerFace>();
    if (!e) {
        WriteOutputBit(0, false);
        return;
    }
    // Q is taken from the element after Resync, so it is set from the first step instead of only
    // after 20 refreshes.
    e->Resync();
    WriteOutputBit(0, e->OutputState());
}

void TTimeSwitchComponent::RefreshDisplay()
{
    if (++m_counter < 20)
        return;
    m_counter = 0;
    if (SwitchTimerFace *e = Element<SwitchTimerFace>()) {
        e->InvalidateDisplay();
        // The element checks the time first, and its output state is then copied to Q.
        e->CheckTime();
        WriteOutputBit(0, e->OutputState());
    }
}

void TTimeSwitchComponent::DrawSymbol(QPainter &canvas)
{
    DrawClockFace(canvas, BodyCentre(), 32, true);
}

// --- System time and date ------------------------------------------------------------------------

TBTSysTime::TBTSysTime() : TFrontComponent(RowByTextPins(kTime, kTimeNumbers))
{
    FrontClassName.clear();
}

QString TBTSysTime::TimeText(const QTime &t)
{
    // 24-hour time with seconds and leading zeros, e.g. 07:05:09.
    return t.toString(QStringLiteral("HH:mm:ss"));
}

void TBTSysTime::Calculate()
{
    const QTime t = WallClock::Now().time();
    // The outputs are written in the table's pin order: ms, S, M, H.
    WriteOutputValue(0, t.msec());
    WriteOutputValue(1, t.second());
    WriteOutputValue(2, t.minute());
    WriteOutputValue(3, t.hour());
    // The text output exists only when the table with "$" was chosen.
    if (OutputCount > 4)
        WriteOutputText(4, TimeText(t));
}

QString TBTSysTime::GetHint() const
{
    return TFrontComponent::GetHint() + QLatin1Char('\r') + TimeText(WallClock::Now().time());
}

void TBTSysTime::DrawSymbol(QPainter &canvas)
{
    BigLetter(canvas, BodyCentre(), QStringLiteral("T"));
}

TBTSysDate::TBTSysDate() : TFrontComponent(RowByTextPins(kDate, kDateNumbers))
{
    FrontClassName.clear();
}

QString TBTSysDate::DateText(const QDate &d)
{
    // The date in the system locale's short format.
    return QLocale::system().toString(d, QLocale::ShortFormat);
}

void TBTSysDate::Calculate()
{
    const QDate d = WallClock::Now().date();
    // DOW counts from 1 for Sunday.
    WriteOutputValue(0, Schaltzeiten::SundayFirstWeekday(d));
    WriteOutputValue(1, d.day());
    WriteOutputValue(2, d.month());
    WriteOutputValue(3, d.year());
    // As with the time, the text output exists only with the "$" table.
    if (OutputCount > 4)
        WriteOutputText(4, DateText(d));
}

QString TBTSysDate::GetHint() const
{
    return TFrontComponent::GetHint() + QLatin1Char('\r') + DateText(WallClock::Now().date());
}

void TBTSysDate::DrawSymbol(QPainter &canvas)
{
    BigLetter(canvas, BodyCentre(), QStringLiteral("D"));
}
