#pragma once
#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <vector>

class IniFile;
class ValueReader;
class ValueWriter;

// One switching time of a weekly or daily timer.
struct TSchaltZeit {
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Second = 0;
    // 0 = every day (daily timer), 1..7 = Sunday .. Saturday.
    uint16_t Day = 0;
    bool Action = false; // true = switch on
    bool Selected = false;
    bool Done = false;

    static constexpr int kRecordSize = 9;

    // Copies time, day and action, not the two flags.
    void Assign(const TSchaltZeit &source);
    // Time of day as a fraction of a day (0 ms).
    double GetTime() const;
    int SecondsOfDay() const { return Hour * 3600 + Minute * 60 + Second; }
    // Within 0..23, 0..59, 0..59 and a day of 0..7.
    bool IsValid() const;
    void WriteToStream(ValueWriter &w) const;
    void ReadFromStream(ValueReader &r);
    QString GetActionText() const;
    QString GetDayText() const;
};

using TSchaltZeitList = std::vector<TSchaltZeit>;

namespace Schaltzeiten {
// No timer holds more entries; longer lists in files are cut.
constexpr int kMaxEntries = 10000;

// True when a comes before b: smaller day, then earlier time; at the same
// day and time an off entry comes first.
bool CompareTimes(const TSchaltZeit &a, const TSchaltZeit &b);
// Exchange sort by CompareTimes (stable enough for the dialog's order); a
// list whose entries carry no flag comes out the same in n log n.
void SortList(TSchaltZeitList &list);
void DeleteEntry(TSchaltZeitList &list, int index);

// The timer dialogs' editing of a list: the selected entry (-1 for none),
// a new entry appended as the only selected one and the list sorted, and
// the one line a list box shows for an entry ("08:30:00 ON", the weekly
// timer's with its day before: "Mo. 08:30:00 ON").
int SelectedIndex(const TSchaltZeitList &list);
void SelectOnly(TSchaltZeitList &list, int index);
void AddSelected(TSchaltZeitList &list, TSchaltZeit entry);
QString ListLine(const TSchaltZeit &entry, bool withDay);

// Two-letter weekday, 1 = Sunday .. 7 = Saturday; empty otherwise.
QString WeekdayName(int day);
// 1 = Sunday .. 7 = Saturday.
int SundayFirstWeekday(const QDate &date);
// A probe of `now` (action off): the weekly timer's day is today's weekday,
// the daily timer's 0.
TSchaltZeit Probe(const QDateTime &now, bool weekly);

// Count and entries in record form.
void WriteList(ValueWriter &w, const TSchaltZeitList &list);
// Throws StreamError on a count below 0 or beyond kMaxEntries or a short
// record. Invalid entries (hour above 23 ...) are dropped; the list comes
// back sorted.
TSchaltZeitList ReadList(ValueReader &r);

// State keys "ActionCount", "Hour"n, "Minute"n, "Second"n, ("Day"n,)
// "Action"n, n from 1.
void SaveState(IniFile &ini, const QString &section, const TSchaltZeitList &list, bool weekly);
// Whether every key of the stored list exists.
bool StateComplete(const IniFile &ini, const QString &section, bool weekly);
// The stored list: invalid entries skipped, the count capped, sorted.
TSchaltZeitList LoadState(const IniFile &ini, const QString &section, bool weekly);
} // namespace Schaltzeiten
