/*
 * Drives a timer's output from its sorted entries. Resync marks the entries already passed as
 * Done, sets the output and points m_next at the next entry. CheckTime runs once a second and
 * carries out due entries in list order, wrapping m_next to the start. m_last and
 * m_rememberedWeekday let it spot a new day or a clock set back.
 */
#include "frontpanel/timers/SwitchTimer.h"

using Schaltzeiten::CompareTimes;

void TSwitchTimer::SetEntries(TSchaltZeitList entries)
{
    m_entries = std::move(entries);
    for (TSchaltZeit &z : m_entries) {
        z.Done = false;
        z.Selected = false;
    }
    Schaltzeiten::SortList(m_entries);
    // m_next restarts at the first entry; no Done marks remain.
    m_next = 0;
}

void TSwitchTimer::Resync(const QDateTime &now)
{
    for (TSchaltZeit &z : m_entries)
        z.Done = false;
    m_rememberedWeekday = Schaltzeiten::SundayFirstWeekday(now.date());
    if (m_entries.empty())
        return;
    const TSchaltZeit probe = ProbeOf(now);
    m_last = probe;
    m_next = 0;
    // At least one entry lies before now. Each passed entry is marked Done and sets the output.
    // m_next stops at the first entry not yet passed, or at the last entry when all have passed.
    if (CompareTimes(m_entries.front(), probe)) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            m_next = int(i);
            TSchaltZeit &z = m_entries[i];
            if (!CompareTimes(z, probe))
                break;
            m_output = z.Action;
            z.Done = true;
        }
    } else {
        // Nothing has passed yet, so the last entry's action carries over from the previous day or
        // week.
        m_output = m_entries.back().Action;
        m_next = 0;
    }
}

void TSwitchTimer::CheckTime(const QDateTime &now)
{
    // Each round carries out one entry; a second round in the same second
    // resynchronises, which ends the loop. The bound only guards against a
    // list that would keep it going.
    for (size_t round = 0; round <= m_entries.size() + 2; ++round) {
        if (Schaltzeiten::SundayFirstWeekday(now.date()) != m_rememberedWeekday)
            Resync(now);
        if (m_entries.empty())
            return;
        const TSchaltZeit probe = ProbeOf(now);
        if (CompareTimes(probe, m_last))
            Resync(now);
        m_last = probe;
        if (m_next < 0 || size_t(m_next) >= m_entries.size())
            m_next = 0;
        TSchaltZeit &entry = m_entries[size_t(m_next)];
        if (entry.Done)
            return;
        // A weekly entry for another day waits until its day comes.
        if (m_weekly && entry.Day != probe.Day)
            return;
        if (CompareTimes(probe, entry))
            return;
        m_output = entry.Action;
        entry.Done = true;
        // After the last entry, m_next wraps to 0.
        m_next = (m_next + 1) % int(m_entries.size());
    }
}
