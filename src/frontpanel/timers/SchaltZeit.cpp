/*
 * Switching-time entries of the weekly and daily timers, and the list operations on them. Entries
 * are ordered by day, then time of day, then action (off first). Helpers let the timer dialogs
 * select, add and show entries. Lists have two stored forms: binary records through
 * ValueWriter/ValueReader, and numbered keys in an IniFile. Both loaders drop out-of-range entries
 * and return the list sorted. The Selected and Done flags are run-time marks that neither stored
 * form keeps.
 */
#include "frontpanel/timers/SchaltZeit.h"
#include "core/files/IniFile.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include <algorithm>
#include <tuple>
#include <utility>

void TSchaltZeit::Assign(const TSchaltZeit &s)
{
    Hour = s.Hour;
    Minute = s.Minute;
    Second = s.Second;
    Day = s.Day;
    Action = s.Action;
}

double TSchaltZeit::GetTime() const
{
    // Whole seconds over 86 400, so 12:00:00 gives exactly 0.5.
    return SecondsOfDay() / 86400.0;
}

bool TSchaltZeit::IsValid() const
{
    return Hour <= 23 && Minute <= 59 && Second <= 59 && Day <= 7;
}

void TSchaltZeit::WriteToStream(ValueWriter &w) const
{
    // Four 16-bit fields and one byte make the 9 bytes of kRecordSize. ReadFromStream must read
    // them back in this same order.
    w.WriteRawU16(Hour);
    w.WriteRawU16(Minute);
    w.WriteRawU16(Second);
    w.WriteRawU16(Day);
    w.WriteRawU8(Action ? 1 : 0);
}

void TSchaltZeit::ReadFromStream(ValueReader &r)
{
    // No range check here; ReadList applies IsValid after each record.
    Hour = r.ReadRawU16();
    Minute = r.ReadRawU16();
    Second = r.ReadRawU16();
    Day = r.ReadRawU16();
    Action = r.ReadRawU8() != 0;
}

QString TSchaltZeit::GetActionText() const
{
    return Action ? Sprachen::Pick(QStringLiteral("einschalten"), QStringLiteral("ON"), QStringLiteral("ON"))
                  : Sprachen::Pick(QStringLiteral("ausschalten"), QStringLiteral("OFF"), QStringLiteral("OFF"));
}

QString TSchaltZeit::GetDayText() const
{
    return Schaltzeiten::WeekdayName(Day);
}

namespace Schaltzeiten {

bool CompareTimes(const TSchaltZeit &a, const TSchaltZeit &b)
{
    if (a.Day != b.Day)
        return a.Day < b.Day;
    if (a.SecondsOfDay() != b.SecondsOfDay())
        return a.SecondsOfDay() < b.SecondsOfDay();
    // At the same day and time, an off entry is put before an on one.
    return !a.Action;
}

void SortList(TSchaltZeitList &list)
{
    // Valid entries of one day, time and action that carry no flag are
    // alike in every field, so any sort by that key gives the list the
    // exchange below gives; a long list from a file (up to kMaxEntries)
    // sorts that way in n log n instead of n squared.
    const bool alike = std::all_of(list.begin(), list.end(),
                                   [](const TSchaltZeit &z) { return z.IsValid() && !z.Selected && !z.Done; });
    if (alike) {
        std::sort(list.begin(), list.end(), [](const TSchaltZeit &a, const TSchaltZeit &b) {
            // Action false < true keeps the off-before-on order of CompareTimes.
            return std::tuple(a.Day, a.SecondsOfDay(), a.Action) < std::tuple(b.Day, b.SecondsOfDay(), b.Action);
        });
        return;
    }
    // For each i, every later entry that compares before list[i] is swapped in, so position i ends
    // up with the first of the remaining entries.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (CompareTimes(list[j], list[i]))
                std::swap(list[i], list[j]);
}

void DeleteEntry(TSchaltZeitList &list, int index)
{
    // An index out of range, including -1, leaves the list unchanged.
    if (index >= 0 && size_t(index) < list.size())
        list.erase(list.begin() + index);
}

int SelectedIndex(const TSchaltZeitList &list)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Selected)
            return int(i);
    return -1;
}

void SelectOnly(TSchaltZeitList &list, int index)
{
    // An index outside the list, such as -1, clears every Selected flag.
    for (size_t i = 0; i < list.size(); ++i)
        list[i].Selected = int(i) == index;
}

void AddSelected(TSchaltZeitList &list, TSchaltZeit entry)
{
    SelectOnly(list, -1);
    entry.Selected = true;
    list.push_back(entry);
    // Sorting can move the new entry; callers find it again through SelectedIndex.
    SortList(list);
}

QString ListLine(const TSchaltZeit &entry, bool withDay)
{
    QString line;
    if (withDay)
        line = entry.GetDayText() + QStringLiteral(". ");
    // The modulos keep QTime valid for out-of-range fields; for example, hour 25 shows as 01.
    return line + QTime(entry.Hour % 24, entry.Minute % 60, entry.Second % 60).toString(QStringLiteral("HH:mm:ss")) +
           QLatin1Char(' ') + entry.GetActionText();
}

QString WeekdayName(int day)
{
    static const char *const de[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    static const char *const en[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    static const char *const fr[] = {"Di", "Lu", "Ma", "Me", "Je", "Ve", "Sa"};
    if (day < 1 || day > 7)
        return {};
    // The arrays start at Sunday, so day 1 maps to index 0.
    return Sprachen::Pick(QLatin1String(de[day - 1]), QLatin1String(en[day - 1]), QLatin1String(fr[day - 1]));
}

int SundayFirstWeekday(const QDate &date)
{
    // Qt numbers Monday 1 to Sunday 7. %7 + 1 turns Sunday 7 into 1, Monday 1 into 2 and Saturday
    // 6 into 7.
    return date.dayOfWeek() % 7 + 1;
}

TSchaltZeit Probe(const QDateTime &now, bool weekly)
{
    TSchaltZeit p;
    const QTime t = now.time();
    p.Hour = uint16_t(t.hour());
    p.Minute = uint16_t(t.minute());
    p.Second = uint16_t(t.second());
    // Milliseconds are dropped. The daily probe keeps day 0 so it compares with day-0 entries on
    // time alone.
    p.Day = weekly ? uint16_t(SundayFirstWeekday(now.date())) : 0;
    p.Action = false;
    return p;
}

void WriteList(ValueWriter &w, const TSchaltZeitList &list)
{
    w.WriteInteger(int32_t(list.size()));
    for (const TSchaltZeit &z : list)
        z.WriteToStream(w);
}

TSchaltZeitList ReadList(ValueReader &r)
{
    const int32_t count = r.ReadInteger();
    // The count is checked before reserve, so a damaged count cannot request a huge allocation.
    if (count < 0 || count > kMaxEntries)
        throw StreamError(Sprachen::Pick(QStringLiteral("Ungültige Anzahl von Schaltzeiten: %1"),
                                         QStringLiteral("Invalid number of switching times: %1"),
                                         QStringLiteral("Nombre d'heures de commutation invalide : %1"))
                              .arg(count));
    TSchaltZeitList list;
    list.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        TSchaltZeit z;
        // Invalid records are still read in full, which keeps the stream aligned on the next
        // record.
        z.ReadFromStream(r);
        if (z.IsValid())
            list.push_back(z);
    }
    SortList(list);
    return list;
}

namespace {
QString Key(const char *name, int n)
{
    // For example, Key("Hour", 3) gives "Hour3".
    return QLatin1String(name) + QString::number(n);
}
} // namespace

void SaveState(IniFile &ini, const QString &section, const TSchaltZeitList &list, bool weekly)
{
    ini.WriteInteger(section, QStringLiteral("ActionCount"), int(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const int n = int(i) + 1;
        const TSchaltZeit &z = list[i];
        ini.WriteInteger(section, Key("Hour", n), z.Hour);
        ini.WriteInteger(section, Key("Minute", n), z.Minute);
        ini.WriteInteger(section, Key("Second", n), z.Second);
        // The daily timer writes no Day keys; LoadState then gives day 0.
        if (weekly)
            ini.WriteInteger(section, Key("Day", n), z.Day);
        ini.WriteBool(section, Key("Action", n), z.Action);
    }
}

bool StateComplete(const IniFile &ini, const QString &section, bool weekly)
{
    if (!ini.ValueExists(section, QStringLiteral("ActionCount")))
        return false;
    // A negative count runs no loop and reports complete. A larger count is checked only up to
    // kMaxEntries.
    const int count = std::min(ini.ReadInteger(section, QStringLiteral("ActionCount"), 0), kMaxEntries);
    for (int n = 1; n <= count; ++n) {
        for (const char *k : {"Hour", "Minute", "Second", "Action"})
            if (!ini.ValueExists(section, Key(k, n)))
                return false;
        if (weekly && !ini.ValueExists(section, Key("Day", n)))
            return false;
    }
    return true;
}

TSchaltZeitList LoadState(const IniFile &ini, const QString &section, bool weekly)
{
    const int count = std::clamp(ini.ReadInteger(section, QStringLiteral("ActionCount"), 0), 0, kMaxEntries);
    TSchaltZeitList list;
    for (int n = 1; n <= count; ++n) {
        const int h = ini.ReadInteger(section, Key("Hour", n), 0);
        const int m = ini.ReadInteger(section, Key("Minute", n), 0);
        const int s = ini.ReadInteger(section, Key("Second", n), 0);
        const int d = weekly ? ini.ReadInteger(section, Key("Day", n), 0) : 0;
        // Fields are checked as int before narrowing, so a stored -1 is skipped rather than
        // becoming 65535. Day 0 also passes for a weekly list.
        if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || d < 0 || d > 7)
            continue;
        TSchaltZeit z;
        z.Hour = uint16_t(h);
        z.Minute = uint16_t(m);
        z.Second = uint16_t(s);
        z.Day = uint16_t(d);
        z.Action = ini.ReadBool(section, Key("Action", n), false);
        list.push_back(z);
    }
    SortList(list);
    return list;
}

} // namespace Schaltzeiten
