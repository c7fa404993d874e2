/*
 * Runs the oscilloscope sweep against its window. While no sweep runs, each step applies the
 * trigger mode and may start one. While a sweep runs, samples go into the window's buffer one
 * sample period apart until kSamples are taken. The settings serialise field by field, with the
 * print settings only from version 40.
 */
#include "core/program/Release.h"
#include "recorders/scope/ScopeSweep.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "recorders/scope/ScopeScales.h"

bool ScopeTrigger::SlopeStarts(bool rising, double threshold, Extended source, Extended last)
{
    const Extended t = threshold;
    // With threshold 1 and rising: last 0.9 and source 1 starts a sweep, but last 1 and source 1.2
    // does not.
    return rising ? source >= t && last < t : source <= t && last >= t;
}

void TScopeSweep::Reset(int64_t now)
{
    m_count = 0;
    m_lastSample = now;
}

void TScopeSweep::Step(ScopeFace &face, const Inputs &in, int64_t now)
{
    if (!face.Aufnahme()) {
        bool start = true;
        const int mode = face.TriggerIndex();
        if (mode == 1) {
            // MAN starts only on a pending manual flag and consumes it.
            start = face.TakeManualStart();
        } else if (mode >= 2 && mode <= 4) {
            const Extended source = mode == 2 ? in.a : mode == 3 ? in.b : in.trg;
            start = ScopeTrigger::SlopeStarts(face.TriggerPositiv(), face.Threshold(), source, m_lastSource);
            // m_lastSource changes only in the edge modes. The first edge check after a mode
            // switch compares against the last value seen there.
            m_lastSource = source;
        }
        if (start) {
            // The timebase is fixed for the whole sweep, even if the window's setting changes
            // mid-sweep.
            m_factor = face.TimebaseFactor();
            face.SetAufnahme(true);
            // Discards a manual start pressed while another mode was active, so it cannot start
            // the following sweep at once.
            face.TakeManualStart();
            m_count = 0;
            // Channel visibility is fixed at the start of the sweep from the connection state.
            m_shown = {in.aConnected, in.bConnected};
            face.SetShown(0, in.aConnected);
            face.SetShown(1, in.bConnected);
        }
    }
    if (!face.Aufnahme()) {
        // While idle the sample clock follows now, so the first sample comes one full period after
        // the start.
        m_lastSample = now;
        return;
    }
    const Extended frequency = Clock::kPerformanceFrequency;
    // Period in seconds: factor 50 gives 0.005 s per sample, so 100 samples span 0.5 s.
    const Extended period = m_factor / 10000.0L;
    if (Extended(now - m_lastSample) / frequency < period)
        return;
    // The sample clock advances by one period, not to now: after a delay
    // every step takes a sample until it has caught up.
    m_lastSample += Num::Round(period * frequency);
    // Factors above 20 draw each sample as it arrives. Faster timebases fill the buffer silently
    // and repaint once at the end.
    const bool draw = m_factor > 20;
    if (m_shown[0])
        face.PutSample(m_count, 0, draw, float(in.a));
    if (m_shown[1])
        face.PutSample(m_count, 1, draw, float(in.b));
    if (++m_count >= ScopeScales::kSamples) {
        face.SetAufnahme(false);
        m_count = 0;
        if (!draw)
            face.RepaintDisplay();
    }
}

TPrintSettings TScopeSettings::Defaults()
{
    TPrintSettings p;
    p.PrintBlackWhite = false;
    return p;
}

void TScopeSettings::Write(ValueWriter &w) const
{
    w.WriteInteger(left);
    w.WriteInteger(top);
    w.WriteInteger(width);
    w.WriteInteger(height);
    w.WriteInteger(timebaseIndex);
    w.WriteInteger(triggerIndex);
    w.WriteBoolean(rising);
    w.WriteFloat(threshold);
    w.WriteInteger(rangeAIndex);
    w.WriteInteger(rangeBIndex);
    w.WriteInteger(farbStil);
    // Print settings are written only for version 40 or later, the same condition Read applies to
    // the file version.
    if (Release::WriteVersion() >= 40)
        print.Write(w);
}

void TScopeSettings::Read(ValueReader &r, int fileVersion)
{
    // The comment lines start empty; the other print settings of an older
    // record keep what they were.
    print.PrintLines.clear();
    left = r.ReadInteger();
    top = r.ReadInteger();
    width = r.ReadInteger();
    height = r.ReadInteger();
    timebaseIndex = r.ReadInteger();
    triggerIndex = r.ReadInteger();
    rising = r.ReadBoolean();
    threshold = r.ReadFloat();
    rangeAIndex = r.ReadInteger();
    rangeBIndex = r.ReadInteger();
    farbStil = r.ReadInteger();
    if (fileVersion >= 40) {
        // The comment lines are cleared again just before print.Read.
        print.PrintLines.clear();
        print.Read(r);
    }
}
