#pragma once
#include "frontpanel/timers/SchaltZeit.h"
#include <QDateTime>

// What a weekly or daily timer works out from its switching times and the
// clock: the output state, resynchronised at start, after a change of the
// list, on a new day and when the clock went back. The timer elements own
// one each; the daily timer's entries and probes have day 0.
class TSwitchTimer {
public:
    explicit TSwitchTimer(bool weekly) : m_weekly(weekly) {}

    bool Weekly() const { return m_weekly; }
    const TSchaltZeitList &Entries() const { return m_entries; }
    // Replaces the entries (sorted here) without resynchronising.
    void SetEntries(TSchaltZeitList entries);
    bool OutputState() const { return m_output; }
    int NextIndex() const { return m_next; }

    // Works the state out afresh for `now`: the last entry before now gives
    // the output; with none before now the last of the list carries over.
    void Resync(const QDateTime &now);
    // The once-a-second check: carries out the entries whose second has
    // passed; a new day or a clock that went back resynchronises.
    void CheckTime(const QDateTime &now);

private:
    TSchaltZeit ProbeOf(const QDateTime &now) const { return Schaltzeiten::Probe(now, m_weekly); }

    bool m_weekly;
    TSchaltZeitList m_entries;
    TSchaltZeit m_last;
    int m_next = 0;
    bool m_output = false;
    int m_rememberedWeekday = 0;
};
