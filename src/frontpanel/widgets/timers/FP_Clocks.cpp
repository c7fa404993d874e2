/*
 * Implements two front-panel clock elements. The stopwatch shows a text built from the difference
 * of two counts that are set from outside. When the text builder reports a limit, it fires its
 * stop event before it rebuilds the text, and it repaints only when the text has changed. Start,
 * stop and reset reach the bound events from the context menu outside edit mode and from hotkeys
 * on key-down. The alarm clock paints today's weekday and time above the alarm's. It stores the
 * alarm as a fraction of a day in the stream and as hour, minute, second and day keys in the state
 * file, and it range-checks each value it reads back.
 */
#include "frontpanel/widgets/timers/FP_Clocks.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/paint/Fonts.h"
#include "core/program/Clock.h"
#include "core/program/WallClock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/timers/ClockArithmetic.h"
#include "frontpanel/timers/SchaltZeit.h"
#include "frontpanel/widgets/ElementParts.h"
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <cmath>

namespace {

using Translator::T;

// Adds the background row only when the element neither follows the panel's background nor is
// transparent. Otherwise the caller's copy of the colour stays as it was, and the caller writes
// that unchanged copy back.
void AddBackgroundRow(PropertyDialog &d, const TFP_Element &e, TColor &background)
{
    if (!e.BackgroundFollowsPanel && !e.GetBisteTransparent())
        d.AddColor(T("Hintergrund"), background);
}

} // namespace

// --- TStopUhr ------------------------------------------------------------------------------------

TStopUhr::TStopUhr(QWidget *owner) : TFP_Element(owner)
{
    resize(128, 32);
    SetHintergrundFarbe(0xC0C0C0);
    BevelOuter = 1;
    BevelWidth = 2;
    Hint = Sprachen::Pick(QStringLiteral("Stoppuhr"), QStringLiteral("Stop watch"), QStringLiteral("Chronomètre"));
    // The index into this list matches the switch in HotkeyAction: 1 start, 2 stop, 3 reset, and 0
    // does nothing.
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= RUN"), QStringLiteral("= STP"), QStringLiteral("= RST")};
    for (int i = 0; i < 10; ++i)
        AddHotkey();
    m_menu = new QMenu(this);
    // The menu entries go through Fire, so an event that was never bound is skipped.
    m_menu->addAction(QStringLiteral("Start"), this, [this] { Fire(m_onStart); });
    m_menu->addAction(QStringLiteral("Stop"), this, [this] { Fire(m_onStop); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Reset"), this, [this] { Fire(m_onReset); });
}

// Only stores the counts; the display changes on the next UpdateDisplay.
void TStopUhr::SetCounts(int64_t start, int64_t current)
{
    m_start = start;
    m_current = current;
}

void TStopUhr::BindEvents(ElementEvent onStart, ElementEvent onStop, ElementEvent onReset)
{
    m_onStart = std::move(onStart);
    m_onStop = std::move(onStop);
    m_onReset = std::move(onReset);
}

QString TStopUhr::BuildTimeText()
{
    // The first call only checks whether the elapsed count has reached the display's limit, and
    // its text is thrown away. Firing stop lets the component freeze the counts, and then the
    // second call builds the text from the new state.
    bool limit = false;
    ClockArithmetic::StopwatchText(m_current - m_start, m_running, &limit);
    if (limit)
        Fire(m_onStop);
    // The stop may have frozen the counts and cleared the running flag.
    m_text = ClockArithmetic::StopwatchText(m_current - m_start, m_running);
    return m_text;
}

// Rebuilds the text on every call, but invalidates the inner area only when the text differs from
// the last one shown, so an unchanged reading causes no repaint.
void TStopUhr::UpdateDisplay()
{
    BuildTimeText();
    if (m_text != m_shown) {
        update(ElementParts::InnerRect(*this));
        m_shown = m_text;
    }
}

void TStopUhr::HotkeyAction(int action, bool down)
{
    // Only key-down acts; the release is ignored.
    if (!down)
        return;
    switch (action) {
    case 1: Fire(m_onStart); break;
    case 2: Fire(m_onStop); break;
    case 3: Fire(m_onReset); break;
    default: break;
    }
}

void TStopUhr::contextMenuEvent(QContextMenuEvent *event)
{
    // In edit mode the element's own menu is shown instead of start, stop and reset.
    if (userEdit) {
        TFP_Element::contextMenuEvent(event);
        return;
    }
    m_menu->popup(event->globalPos());
}

void TStopUhr::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    p.save();
    ElementParts::PaintClockFace(*this, p);
    const int inset = FrameInset();
    // The large text takes the inner height less 4 pixels, and at least 1. For example, a
    // 32-pixel-high element with an inset of 3 gives 32 - 6 - 4 = 22.
    const int h = std::max(1, height() - 2 * inset - 4);
    p.setPen(Colors::ToQColor(TextColor));
    QFont big = Fonts::WinFont(QStringLiteral("Arial"), h);
    p.setFont(big);
    const int x = inset + height() / 12 + 2;
    const int y = inset + 2;
    // The first eight characters, "00:00:00" in the default text, are drawn large. The rest,
    // ":000", is drawn after a gap the width of one "l".
    const QString head = m_text.left(8);
    const QFontMetrics fm(big);
    p.drawText(QRect(x, y, width(), h + 4), Qt::AlignLeft | Qt::AlignTop, head);
    const int x2 = x + fm.horizontalAdvance(head) + fm.horizontalAdvance(QStringLiteral("l"));
    // The tail uses three quarters of the large height, rounded; for example h = 22 gives
    // lround(16.5) = 17.
    QFont small = Fonts::WinFont(QStringLiteral("Arial"), std::max(1, int(std::lround(3.0 * h / 4.0))));
    p.setFont(small);
    p.drawText(QRect(x2, y, width(), h + 4), Qt::AlignLeft | Qt::AlignTop, m_text.mid(8));
    p.restore();
}

void TStopUhr::SaveToStream(ValueWriter &w) const
{
    // Writes the base, the size, the text colour and the background, in the same order that
    // LoadFromStream reads them.
    TFP_Element::SaveToStream(w);
    ElementParts::WriteSize16(w, size());
    w.WriteRawU32(TextColor);
    w.WriteRawU32(HintergrundFarbe());
}

void TStopUhr::LoadFromStream(ValueReader &r, int version)
{
    // Reads every field first and only then applies them to the element.
    TFP_Element::LoadFromStream(r, version);
    const QSize s = ElementParts::ReadSize16(r);
    const TColor text = r.ReadRawU32();
    const TColor bk = r.ReadRawU32();
    resize(s);
    TextColor = text;
    SetHintergrundFarbe(bk);
}

int TStopUhr::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18200);
    // The text colour is edited in place. The background goes through a copy because it is set
    // through SetHintergrundFarbe, and that copy is applied whatever ShowModal returns.
    TColor bk = HintergrundFarbe();
    d->AddColor(T("Farbe"), TextColor);
    AddBackgroundRow(*d, *this, bk);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    SetHintergrundFarbe(bk);
    update();
    return result;
}

// --- TSchaltUhr ----------------------------------------------------------------------------------

TSchaltUhr::TSchaltUhr(QWidget *owner) : TFP_Element(owner)
{
    resize(128, 48);
    SetHintergrundFarbe(0xC0C0C0);
    BevelOuter = 1;
    BevelWidth = 2;
    RunTimeEditable = true;
    Hint = Sprachen::Pick(QStringLiteral("Wecker"), QStringLiteral("Alarm clock"), QStringLiteral("Heure d´alarme"));
    // Beside the no-action entry, the only action is 1, which is reset.
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= RST")};
    for (int i = 0; i < 5; ++i)
        AddHotkey();
}

QString TSchaltUhr::WeekdayName(int day)
{
    return Schaltzeiten::WeekdayName(day);
}

void TSchaltUhr::InvalidateTime()
{
    // Invalidates only the upper half, where the current time is drawn; the alarm in the lower
    // half is left alone.
    const int i = FrameInset();
    // A rectangle built from two points includes both corners, hence the right edge width - i - 1
    // and the bottom edge height / 2 - 1.
    update(QRect(QPoint(i, i), QPoint(width() - i - 1, height() / 2 - 1)));
}

void TSchaltUhr::HotkeyAction(int action, bool down)
{
    if (down && action == 1 && m_onReset)
        m_onReset();
}

void TSchaltUhr::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    p.save();
    ElementParts::PaintClockFace(*this, p);
    const int inset = FrameInset();
    // The two text lines share the inner height. For example, height 48 with an inset of 3 gives
    // (48 - 6 - 4) / 2 = 19.
    const int fh = std::max(1, (height() - 2 * inset - 4) / 2);
    const QFont f = Fonts::WinFont(QStringLiteral("Arial"), fh);
    p.setFont(f);
    const int x0 = inset + height() / 6 + 2;
    // The time column starts 1.7 font heights to the right of the weekday column; for example fh =
    // 19 gives lround(32.3) = 32.
    const int x1 = x0 + int(std::lround(1.7 * fh));
    const auto text = [&](int x, int y, const QString &s) {
        p.drawText(QRect(x, y, width(), fh + 4), Qt::AlignLeft | Qt::AlignTop, s);
    };
    // The alarm below.
    p.setPen(Colors::ToQColor(AlarmColor));
    const int yAlarm = height() / 2;
    // Weekday 0 means every day, so only the time is drawn.
    if (AlarmWeekdayValue > 0)
        text(x0, yAlarm, WeekdayName(AlarmWeekdayValue) + QStringLiteral(", "));
    // Splits the seconds of the day into clock parts; for example 45296 seconds becomes 12:34:56.
    const int s = ClockArithmetic::SecondsOfDay(AlarmTimeValue);
    text(x1, yAlarm, QTime(s / 3600, s / 60 % 60, s % 60).toString(QStringLiteral("HH:mm:ss")));
    // Now above.
    const QDateTime now = WallClock::Now();
    p.setPen(Colors::ToQColor(TimeColor));
    // The current weekday uses the same 1..7, Sunday-first numbering as the alarm.
    text(x0, inset + 2, WeekdayName(Schaltzeiten::SundayFirstWeekday(now.date())) + QStringLiteral(", "));
    text(x1, inset + 2, now.time().toString(QStringLiteral("HH:mm:ss")));
    p.restore();
}

void TSchaltUhr::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    ElementParts::WriteSize16(w, size());
    w.WriteRawU32(TimeColor);
    w.WriteRawU32(HintergrundFarbe());
    w.WriteRawU32(AlarmColor);
    w.WriteRawDouble(AlarmTimeValue);
    w.WriteInteger(AlarmWeekdayValue);
}

void TSchaltUhr::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const QSize s = ElementParts::ReadSize16(r);
    const TColor time = r.ReadRawU32();
    const TColor bk = r.ReadRawU32();
    const TColor alarm = r.ReadRawU32();
    const double at = r.ReadRawDouble();
    // Streams before version 2 hold no weekday, so the current value is kept.
    int day = AlarmWeekdayValue;
    if (version >= 2)
        day = r.ReadInteger();
    resize(s);
    TimeColor = time;
    SetHintergrundFarbe(bk);
    AlarmColor = alarm;
    // A value that is no time of day (NaN, infinite) becomes midnight.
    AlarmTimeValue = std::isfinite(at) ? at : 0.0;
    // A weekday outside 0..7 becomes 0, which means every day.
    AlarmWeekdayValue = day >= 0 && day <= 7 ? day : 0;
}

int TSchaltUhr::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18205);
    TColor bk = HintergrundFarbe();
    // The edits go to copies. The time is always taken back, but the weekday only if it is in
    // 0..7. Combo index 0 ("Täglich") matches weekday 0, and indices 1..7 match Sunday to
    // Saturday.
    int32_t day = AlarmWeekdayValue;
    double at = AlarmTimeValue;
    d->AddCaption(T("Alarm"));
    d->AddDayTime(T("Zeit"), at);
    d->AddCombo(T("Wochentag"), day, 120,
                {T("Täglich"), T("Sonntag"), T("Montag"), T("Dienstag"), T("Mittwoch"), T("Donnerstag"), T("Freitag"),
                 T("Samstag")});
    d->AddCaption(T("Farbe"));
    d->AddColor(T("Zeit"), TimeColor);
    d->AddColor(T("Alarm"), AlarmColor);
    AddBackgroundRow(*d, *this, bk);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    AlarmTimeValue = at;
    if (day >= 0 && day <= 7)
        AlarmWeekdayValue = day;
    SetHintergrundFarbe(bk);
    update();
    return result;
}

void TSchaltUhr::SaveState(IniFile &ini, const QString &prefix)
{
    const QString section = StateSection(prefix);
    // Saves the alarm as whole hours, minutes and seconds; for example 43200 seconds gives Hour
    // 12, Minute 0 and Second 0.
    const int s = ClockArithmetic::SecondsOfDay(AlarmTimeValue);
    ini.WriteInteger(section, QStringLiteral("Hour"), s / 3600);
    ini.WriteInteger(section, QStringLiteral("Minute"), s / 60 % 60);
    ini.WriteInteger(section, QStringLiteral("Second"), s % 60);
    ini.WriteInteger(section, QStringLiteral("Day"), AlarmWeekdayValue);
}

bool TSchaltUhr::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    // With checkOnly set, it only reports whether all four keys exist and changes nothing.
    if (checkOnly) {
        for (const char *k : {"Hour", "Minute", "Second", "Day"})
            if (!ini.ValueExists(section, QLatin1String(k)))
                return false;
        return true;
    }
    // A missing key reads as 0.
    const int h = ini.ReadInteger(section, QStringLiteral("Hour"), 0);
    const int m = ini.ReadInteger(section, QStringLiteral("Minute"), 0);
    const int s = ini.ReadInteger(section, QStringLiteral("Second"), 0);
    const int d = ini.ReadInteger(section, QStringLiteral("Day"), 0);
    // Keys outside a time of day or a weekday are skipped; the rest is taken.
    if (h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59)
        AlarmTimeValue = ClockArithmetic::DayFraction(h, m, s);
    if (d >= 0 && d <= 7)
        AlarmWeekdayValue = d;
    update();
    // Returns true even when some of the values were skipped.
    return true;
}
