/*
 * Exercises the switch-time entries and the timer that plays them. It covers TSchaltZeit's
 * nine-byte stream record and its day and action texts. It covers the Schaltzeiten list helpers
 * that read, write, validate, sort, select, format and store entries in an ini section. It covers
 * TSwitchTimer, driven here by explicit clock values. Each timer test calls SetEntries, then
 * Resync at a start time to set the output from the entries already passed, then CheckTime for
 * later times, reading OutputState between calls. The language index is global, so tests that
 * change it set it back to 0.
 */
#include "core/files/IniFile.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "frontpanel/timers/SchaltZeit.h"
#include "frontpanel/timers/SwitchTimer.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {

// Builds an entry with no range check, so tests can make hours such as 24 or 300 that the readers
// must reject; every field is narrowed to uint16_t. Day 0 is the daily entry (it has no day text),
// and 1 to 7 run from Sunday to Saturday.
TSchaltZeit Z(int day, int h, int m, int s, bool on)
{
    TSchaltZeit z;
    z.Day = uint16_t(day);
    z.Hour = uint16_t(h);
    z.Minute = uint16_t(m);
    z.Second = uint16_t(s);
    z.Action = on;
    return z;
}

// Times are built in local time; the seconds default to 0 so most rows name only hour and minute.
QDateTime At(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// 1 March 2009 is a Sunday.
QDateTime Day(int dayOfMarch2009, int h, int mi, int s = 0)
{
    // Day(2, ...) is therefore Monday 2 March, matching the entry day code 2 for Monday.
    return At(2009, 3, dayOfMarch2009, h, mi, s);
}

using testsupport::Bytes;

} // namespace

TEST(SwitchTimes, RecordIsNineLittleEndianBytes)
{
    QByteArray out;
    ValueWriter w(out);
    Z(2, 7, 30, 5, true).WriteToStream(w);
    Z(0, 300, 0, 0, false).WriteToStream(w);
    // Each record is hour, minute, second and day as 16-bit little-endian words, then one action
    // byte: 07:30:05 on Monday gives 7,0 30,0 5,0 2,0 1. Hour 300 is 0x012C, written as 0x2C,1, so
    // writing does not validate.
    EXPECT_EQ(out, Bytes({7, 0, 30, 0, 5, 0, 2, 0, 1, 0x2C, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Reading takes only the first nine bytes; the second record stays unread.
    ValueReader r(out);
    TSchaltZeit z;
    z.ReadFromStream(r);
    EXPECT_EQ(z.Hour, 7);
    EXPECT_EQ(z.Minute, 30);
    EXPECT_EQ(z.Second, 5);
    EXPECT_EQ(z.Day, 2);
    EXPECT_TRUE(z.Action);
}

TEST(SwitchTimes, ListFixtureReadsBackAndDropsInvalidEntries)
{
    // Count 3 (Int8 tag 2), a valid Monday 07:00 on, an invalid hour 24, a
    // daily 06:00 off.
    const QByteArray fixture = Bytes({2, 3, 7, 0, 0, 0, 0, 0, 2, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0,
                                      0, 0});
    ValueReader r(fixture);
    // ReadList drops the hour-24 record and sorts what remains, so the daily 06:00 entry (day 0)
    // ends up ahead of the Monday one although it came last in the stream.
    const TSchaltZeitList list = Schaltzeiten::ReadList(r);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Day, 0); // sorted: day 0 first
    EXPECT_EQ(list[0].Hour, 6);
    EXPECT_EQ(list[1].Day, 2);
    EXPECT_EQ(list[1].Hour, 7);

    // The list is written, read and written again, and the two writes must match byte for byte.
    // The fixture cannot serve as the reference, because it still holds the dropped entry and the
    // count 3.
    QByteArray again;
    ValueWriter w(again);
    Schaltzeiten::WriteList(w, list);
    ValueReader r2(again);
    const TSchaltZeitList back = Schaltzeiten::ReadList(r2);
    QByteArray third;
    ValueWriter w3(third);
    Schaltzeiten::WriteList(w3, back);
    EXPECT_EQ(third, again);
}

TEST(SwitchTimes, BadCountsAndShortRecordsThrow)
{
    // Each input must raise StreamError instead of returning a partial list: a count byte 0xFF
    // with no records after it, a count stored under tag 4, and a count of 2 whose first record
    // stops after seven of its nine bytes.
    for (const QByteArray &bad : {Bytes({2, 0xFF}), Bytes({4, 0, 0, 0, 0x10}), Bytes({2, 2, 7, 0, 0, 0, 0, 0, 2})}) {
        ValueReader r(bad);
        EXPECT_THROW(Schaltzeiten::ReadList(r), StreamError);
    }
}

// SortList orders by day, then time of day, and at the same moment puts an off entry before an on
// entry: the two day-1 12:00 entries come out off first.
TEST(SwitchTimes, OrderingOffBeforeOnAndByDayThenTime)
{
    TSchaltZeitList l = {Z(2, 8, 0, 0, true), Z(1, 12, 0, 0, true), Z(1, 12, 0, 0, false), Z(0, 23, 0, 0, true),
                         Z(1, 6, 0, 0, true)};
    Schaltzeiten::SortList(l);
    const int want[][3] = {{0, 23, 1}, {1, 6, 1}, {1, 12, 0}, {1, 12, 1}, {2, 8, 1}};
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].Day, want[i][0]) << i;
        EXPECT_EQ(l[i].Hour, want[i][1]) << i;
        EXPECT_EQ(l[i].Action, want[i][2] != 0) << i;
    }
    // CompareTimes answers true for two equal entries, so it is not a strict ordering; an on entry
    // does not precede an off entry of the same time.
    EXPECT_TRUE(Schaltzeiten::CompareTimes(Z(1, 1, 0, 0, false), Z(1, 1, 0, 0, false)));
    EXPECT_FALSE(Schaltzeiten::CompareTimes(Z(1, 1, 0, 0, true), Z(1, 1, 0, 0, false)));
}

// A list as read from a file (no entry selected or done, any length up to
// the cap, many entries alike) comes out as the exchange sort by
// CompareTimes leaves it; with a selected entry the exchange itself runs.
TEST(SwitchTimes, AListFromAFileSortsAsTheExchangeDoes)
{
    // Reference sort: for each position i, every later entry that CompareTimes places before l[i]
    // is swapped in. Because equal entries compare true, alike entries are swapped too, so where
    // an entry that differs only in Selected ends up depends on this exact algorithm, which
    // SortList must reproduce.
    const auto exchanged = [](TSchaltZeitList l) {
        for (size_t i = 0; i + 1 < l.size(); ++i)
            for (size_t j = i + 1; j < l.size(); ++j)
                if (Schaltzeiten::CompareTimes(l[j], l[i]))
                    std::swap(l[i], l[j]);
        return l;
    };
    // Compares every field including Selected, so a selected entry placed elsewhere among its
    // alike neighbours counts as a difference.
    const auto same = [](const TSchaltZeitList &a, const TSchaltZeitList &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TSchaltZeit &x, const TSchaltZeit &y) {
            return std::tuple(x.Day, x.Hour, x.Minute, x.Second, x.Action, x.Selected) ==
                   std::tuple(y.Day, y.Hour, y.Minute, y.Second, y.Action, y.Selected);
        });
    };
    // Fixed seed: the lists are the same on every run.
    std::mt19937 random(77);
    // Sizes 0 and 1 have nothing to swap; day 3 times hour 2 times minute 2 times action 2 gives
    // only 24 distinct entries, so 400 entries force many ties.
    for (const int size : {0, 1, 2, 3, 17, 400}) {
        TSchaltZeitList list;
        for (int i = 0; i < size; ++i) // few distinct values: many alike entries
            list.push_back(Z(int(random() % 3), int(random() % 2), int(random() % 2), 0, random() % 2 == 0));
        TSchaltZeitList sorted = list;
        Schaltzeiten::SortList(sorted);
        EXPECT_TRUE(same(sorted, exchanged(list))) << size;
        // Marking one entry makes alike entries distinguishable, so the comparison now also checks
        // where the exchange moves that one entry.
        if (size > 2) {
            list[1].Selected = true;
            sorted = list;
            Schaltzeiten::SortList(sorted);
            EXPECT_TRUE(same(sorted, exchanged(list))) << size << " with a selected entry";
        }
    }
    // The longest list a file may hold.
    TSchaltZeitList longest;
    // kMaxEntries entries cycling days 7 down to 0 with descending times, so most of the list must
    // move.
    for (int i = 0; i < Schaltzeiten::kMaxEntries; ++i)
        longest.push_back(Z(7 - i % 8, 23 - i % 24, 59 - i % 60, i % 60, i % 2 == 0));
    Schaltzeiten::SortList(longest);
    // A strict tuple order with false before true: equal neighbours pass, and off precedes on at
    // the same second.
    EXPECT_TRUE(std::is_sorted(longest.begin(), longest.end(), [](const TSchaltZeit &a, const TSchaltZeit &b) {
        return std::tuple(a.Day, a.SecondsOfDay(), a.Action) < std::tuple(b.Day, b.SecondsOfDay(), b.Action);
    }));
}

// AddSelected adds, sorts and leaves only the new entry selected: the 08:30 entry added second
// sorts to index 0 and takes the selection from the 12:00 one.
TEST(SwitchTimes, DialogEditingKeepsTheNewEntrySelectedAfterSorting)
{
    TSchaltZeitList list;
    EXPECT_EQ(Schaltzeiten::SelectedIndex(list), -1);
    Schaltzeiten::AddSelected(list, Z(0, 12, 0, 0, true));
    Schaltzeiten::AddSelected(list, Z(0, 8, 30, 0, false));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Hour, 8);
    EXPECT_EQ(Schaltzeiten::SelectedIndex(list), 0);
    EXPECT_FALSE(list[1].Selected);
    Schaltzeiten::SelectOnly(list, 1);
    EXPECT_EQ(Schaltzeiten::SelectedIndex(list), 1);
    EXPECT_FALSE(list[0].Selected);
    // SelectOnly(-1) clears every selection, so SelectedIndex reports -1 as for an empty list.
    Schaltzeiten::SelectOnly(list, -1);
    EXPECT_EQ(Schaltzeiten::SelectedIndex(list), -1);

    // ListLine writes the time as hh:mm:ss with two digits each, then the action text; with the
    // day flag the day text and a dot go first, as in Mo. 07:05:01 ON. Language 0 gives the German
    // action texts, 1 the English ones.
    const struct {
        int language;
        TSchaltZeit entry;
        bool withDay;
        const char *line;
    } lines[] = {
        {0, Z(0, 8, 30, 0, false), false, "08:30:00 ausschalten"},
        {1, Z(0, 23, 59, 59, true), false, "23:59:59 ON"},
        {1, Z(2, 7, 5, 1, true), true, "Mo. 07:05:01 ON"},
    };
    for (const auto &c : lines) {
        Sprachen::SetLanguageIndex(c.language);
        EXPECT_EQ(Schaltzeiten::ListLine(c.entry, c.withDay), QString::fromUtf8(c.line));
    }
    // The language index is shared by every test, so it is put back to 0.
    Sprachen::SetLanguageIndex(0);
}

TEST(SwitchTimes, TextsInEveryLanguage)
{
    const char *days[3][7] = {{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
                              {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"},
                              {"Di", "Lu", "Ma", "Me", "Je", "Ve", "Sa"}};
    const char *on[3] = {"einschalten", "ON", "ON"};
    const char *off[3] = {"ausschalten", "OFF", "OFF"};
    // In each of the three languages, day codes 1 to 7 map to the day names from Sunday on; 0 and
    // 8 fall outside and give an empty text.
    for (int lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(uint8_t(lang));
        for (int d = 1; d <= 7; ++d)
            EXPECT_EQ(Z(d, 0, 0, 0, true).GetDayText(), QLatin1String(days[lang][d - 1]));
        EXPECT_EQ(Z(0, 0, 0, 0, true).GetDayText(), QString());
        EXPECT_EQ(Z(8, 0, 0, 0, true).GetDayText(), QString());
        EXPECT_EQ(Z(0, 0, 0, 0, true).GetActionText(), QLatin1String(on[lang]));
        EXPECT_EQ(Z(0, 0, 0, 0, false).GetActionText(), QLatin1String(off[lang]));
    }
    Sprachen::SetLanguageIndex(0);
}

TEST(SwitchTimes, StateKeysRoundTripAndInvalidKeysAreSkipped)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.ini")), false);
    const QString sec = QStringLiteral("MainModul.WTi1");
    const TSchaltZeitList list = {Z(2, 7, 0, 0, true), Z(6, 17, 0, 0, false)};
    // SaveState writes ActionCount and per-entry keys numbered from 1, with the day keys only when
    // its last argument is true: Day2 holds the second entry's day, 6.
    Schaltzeiten::SaveState(ini, sec, list, true);
    EXPECT_EQ(ini.ReadInteger(sec, QStringLiteral("ActionCount"), -1), 2);
    EXPECT_EQ(ini.ReadInteger(sec, QStringLiteral("Day2"), -1), 6);
    EXPECT_TRUE(Schaltzeiten::StateComplete(ini, sec, true));
    const TSchaltZeitList back = Schaltzeiten::LoadState(ini, sec, true);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Hour, 17);
    EXPECT_FALSE(back[1].Action);

    // An edited file: an hour of 25, the list out of order, a huge count.
    ini.WriteInteger(sec, QStringLiteral("ActionCount"), 3);
    ini.WriteInteger(sec, QStringLiteral("Hour3"), 25);
    ini.WriteInteger(sec, QStringLiteral("Minute3"), 0);
    ini.WriteInteger(sec, QStringLiteral("Second3"), 0);
    ini.WriteInteger(sec, QStringLiteral("Day3"), 1);
    ini.WriteBool(sec, QStringLiteral("Action3"), true);
    ini.WriteInteger(sec, QStringLiteral("Day1"), 7);
    const TSchaltZeitList edited = Schaltzeiten::LoadState(ini, sec, true);
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[0].Day, 6);
    EXPECT_EQ(edited[1].Day, 7);
    // With two billion claimed entries the keys past 2 are missing, so the section is incomplete,
    // and LoadState still returns at most kMaxEntries entries.
    ini.WriteInteger(sec, QStringLiteral("ActionCount"), 2000000000);
    EXPECT_FALSE(Schaltzeiten::StateComplete(ini, sec, true));
    EXPECT_LE(Schaltzeiten::LoadState(ini, sec, true).size(), size_t(Schaltzeiten::kMaxEntries));

    // The daily timer writes no days and a section without a key is incomplete.
    IniFile daily(dir.filePath(QStringLiteral("d.ini")), false);
    // false marks the daily timer: no Day keys are written, so the section counts as complete only
    // when no days are expected.
    Schaltzeiten::SaveState(daily, sec, {Z(0, 7, 0, 0, true)}, false);
    EXPECT_FALSE(daily.ValueExists(sec, QStringLiteral("Day1")));
    EXPECT_TRUE(Schaltzeiten::StateComplete(daily, sec, false));
    EXPECT_FALSE(Schaltzeiten::StateComplete(daily, sec, true));
}

// The timers on the test clock: each row starts the timer at one time and
// checks once a second up to another, comparing the output.
TEST(SwitchTimer, DailyTimerStartsAndRuns)
{
    // One on at 07:00 and one off at 19:00, repeated every day.
    const TSchaltZeitList daily = {Z(0, 7, 0, 0, true), Z(0, 19, 0, 0, false)};
    struct Row {
        const char *what;
        QDateTime start;
        bool atStart;
        QDateTime until;
        bool atEnd;
    };
    // Before the day's first entry the output comes from the previous day's last entry: at 03:00
    // that is the 19:00 off.
    const Row rows[] = {
        {"started at 03:00 (off), on at 07:00", Day(2, 3, 0), false, Day(2, 7, 0, 1), true},
        {"started at 12:00 (on)", Day(2, 12, 0), true, Day(2, 12, 0, 5), true},
        {"started at 20:00 (off)", Day(2, 20, 0), false, Day(2, 20, 0, 5), false},
        {"on from 12:00, off after 19:00", Day(2, 18, 59, 55), true, Day(2, 19, 0, 1), false},
        {"off over midnight, on next day at 07:00", Day(2, 23, 59, 58), false, Day(3, 7, 0, 1), true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // false for the daily lists; the weekly test passes true.
        TSwitchTimer t(false);
        t.SetEntries(daily);
        // Resync sets the output at once from the entries already passed, without waiting for a
        // check.
        t.Resync(r.start);
        EXPECT_EQ(t.OutputState(), r.atStart);
        // Jump ahead where the span is long: checks at the end of each span
        // are what the once-a-second check sees after a clock jump.
        QDateTime now = r.start;
        while (now < r.until) {
            // Example: from 03:00 to 07:00:01 the first step jumps to 06:59:01, and the remaining
            // 60 steps go one second each, so the 07:00 entry is met by single-second checks.
            now = now.secsTo(r.until) > 120 ? r.until.addSecs(-60) : now.addSecs(1);
            t.CheckTime(now);
        }
        EXPECT_EQ(t.OutputState(), r.atEnd);
    }
}

TEST(SwitchTimer, EntriesOfTheCurrentSecond)
{
    TSwitchTimer off(false);
    off.SetEntries({Z(0, 8, 0, 0, true), Z(0, 12, 0, 0, false)});
    off.Resync(Day(2, 12, 0, 0));
    EXPECT_FALSE(off.OutputState()); // an off entry of this second counts as passed

    TSwitchTimer on(false);
    on.SetEntries({Z(0, 8, 0, 0, false), Z(0, 12, 0, 0, true)});
    on.Resync(Day(2, 12, 0, 0));
    EXPECT_FALSE(on.OutputState()); // an on entry of this second is still to come
    // A check in the same second still does not fire the on entry; it fires once the clock is a
    // second past it.
    on.CheckTime(Day(2, 12, 0, 0));
    EXPECT_FALSE(on.OutputState());
    on.CheckTime(Day(2, 12, 0, 1));
    EXPECT_TRUE(on.OutputState());
}

TEST(SwitchTimer, ClockJumpsForwardAndBack)
{
    TSwitchTimer t(false);
    t.SetEntries({Z(0, 10, 0, 0, false), Z(0, 12, 0, 0, true)});
    t.Resync(Day(2, 13, 0));
    EXPECT_TRUE(t.OutputState());
    // Jumping back re-evaluates the list, so the state follows the 10:00 off entry instead of
    // staying on.
    t.CheckTime(Day(2, 11, 0)); // back
    EXPECT_FALSE(t.OutputState());
    t.CheckTime(Day(2, 11, 59, 59));
    EXPECT_FALSE(t.OutputState());
    t.CheckTime(Day(2, 12, 0, 1));
    EXPECT_TRUE(t.OutputState());
    t.CheckTime(Day(2, 9, 0)); // back before both: the last entry carries over
    EXPECT_TRUE(t.OutputState());
    t.CheckTime(Day(2, 10, 30)); // forward past the off entry
    EXPECT_FALSE(t.OutputState());
    t.CheckTime(Day(2, 18, 0)); // forward past the on entry
    EXPECT_TRUE(t.OutputState());
}

// An entry's Done flag is set when it fires and cleared when the date changes, which lets the
// 07:00 entry fire again on the next day.
TEST(SwitchTimer, DayChangeClearsDoneFlags)
{
    TSwitchTimer t(false);
    t.SetEntries({Z(0, 7, 0, 0, true), Z(0, 19, 0, 0, false)});
    t.Resync(Day(2, 20, 0));
    EXPECT_FALSE(t.OutputState());
    t.CheckTime(Day(3, 6, 59, 59)); // a new day, before the first entry
    EXPECT_FALSE(t.OutputState());
    EXPECT_FALSE(t.Entries()[0].Done);
    t.CheckTime(Day(3, 7, 0, 1));
    EXPECT_TRUE(t.OutputState());
    EXPECT_TRUE(t.Entries()[0].Done);
}

TEST(SwitchTimer, WeeklyTimerMondayOnFridayOff)
{
    // Monday = 2, Friday = 6.
    const TSchaltZeitList week = {Z(2, 8, 0, 0, true), Z(6, 17, 0, 0, false)};
    struct Row {
        QDateTime at;
        bool on;
    };
    // 1 March 2009 is a Sunday: 2 = Monday, 6 = Friday, 7 = Saturday.
    const Row rows[] = {{Day(7, 12, 0), false}, {Day(1, 12, 0), false}, {Day(2, 7, 59), false},
                        {Day(2, 8, 0, 1), true}, {Day(4, 3, 0), true},  {Day(6, 16, 59), true},
                        {Day(6, 17, 0, 1), false}};
    // A new timer per row, set by Resync alone: Saturday and Sunday follow the Friday 17:00 off,
    // and Wednesday follows the Monday 08:00 on.
    for (const Row &r : rows) {
        TSwitchTimer t(true);
        t.SetEntries(week);
        t.Resync(r.at);
        EXPECT_EQ(t.OutputState(), r.on) << r.at.toString().toStdString();
    }
    // Running through Monday morning switches on at 08:00.
    TSwitchTimer t(true);
    t.SetEntries(week);
    t.Resync(Day(2, 7, 59, 58));
    // s runs from 59 to 62, checking 07:59:59, 08:00:00, 08:00:01 and 08:00:02; the on entry fires
    // at 08:00:01.
    for (int s = 59; s <= 62; ++s)
        t.CheckTime(Day(2, 7, 59, 58).addSecs(s - 58));
    EXPECT_TRUE(t.OutputState());
}

TEST(SwitchTimer, EmptyListKeepsTheLastState)
{
    // No SetEntries call: with an empty list the output stays false.
    TSwitchTimer t(false);
    t.Resync(Day(2, 12, 0));
    t.CheckTime(Day(2, 12, 0, 1));
    EXPECT_FALSE(t.OutputState());
}
