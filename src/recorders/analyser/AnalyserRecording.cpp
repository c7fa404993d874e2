/*
 * Holds the logic analyser's clock tables and labels, the settings record it saves, the per-step
 * recording state machine, and the geometry of one trace. Step runs once per simulation step and
 * checks the trigger chosen on the face. On a start it latches the clock choice and divisors, then
 * takes samples by the Sys step counter, by the ticks that Tick counts, or on a falling Ext edge,
 * until kSamples are stored. Write and Read share one field order, and Read gates the later fields
 * by file version.
 */
#include "core/program/Release.h"
#include "recorders/analyser/AnalyserRecording.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"

namespace AnalyserClocks {

namespace {
// Entry k pairs with the k-th label of SysClockText. For example, divisor 3 with "1/4" samples
// every fourth step.
constexpr int kDivisors[kSysEntries] = {0, 1, 3, 9, 19, 39, 99, 199, 399, 999};
// Ticks per Time clock sample, paired with TimeClockText. For example, 2 ticks of 50 ms go with
// "0.1 s".
constexpr int kTicks[kTimeEntries] = {1, 2, 4, 10, 20, 40, 100};
} // namespace

int SysClockDivisor(int index)
{
    return index >= 0 && index < kSysEntries ? kDivisors[index] : 0;
}

int TimeClockTicks(int index)
{
    return index >= 0 && index < kTimeEntries ? kTicks[index] : 1;
}

QString SysClockText(int index)
{
    static const char *const kTexts[kSysEntries] = {"Max",  "1/2 ",  "1/4",   "1/10",  "1/20",
                                                    "1/40", "1/100", "1/200", "1/400", "1/1000"};
    // An index outside the list gives an empty string.
    return index >= 0 && index < kSysEntries ? QString::fromLatin1(kTexts[index]) : QString();
}

QString TimeClockText(int index)
{
    static const char *const kTexts[kTimeEntries] = {"0.05 s", "0.1 s", "0.2 s", "0.5 s", "1 s", "2 s", "5 s"};
    return index >= 0 && index < kTimeEntries ? QString::fromLatin1(kTexts[index]) : QString();
}

QString FixedTriggerText(int index)
{
    switch (index) {
    case 0:
        return Sprachen::Pick(QStringLiteral("Manuell"), QStringLiteral("Manual"), QStringLiteral("Manuel"));
    case 1:
        return Sprachen::Pick(QStringLiteral("Schleife"), QStringLiteral("Loop"), QStringLiteral("Boucle"));
    case 2:
        return Sprachen::Pick(QStringLiteral("Extern"), QStringLiteral("External"), QStringLiteral("Externe"));
    default:
        return {};
    }
}

} // namespace AnalyserClocks

// --- TAnalyserSettings ------------------------------------------------------------

TAnalyserSettings::TAnalyserSettings()
{
    // Default channel names run from Data 0 to Data 7.
    for (int k = 0; k < 8; ++k)
        names[size_t(k)] = QStringLiteral("Data %1").arg(k);
    colours.fill(0x00FF00);
}

TPrintSettings TAnalyserSettings::Defaults()
{
    TPrintSettings p;
    p.PrintBlackWhite = false;
    return p;
}

void TAnalyserSettings::Write(ValueWriter &w) const
{
    // The start position lets the assert check that the packed part is exactly kBlockSize bytes.
    const qsizetype start = w.Position();
    for (const QString &name : names)
        w.WriteRawShortString(name, kNameLength);
    w.WriteRawU8(sysClock);
    w.WriteRawU8(timeClock);
    w.WriteRawU8(extClock);
    w.WriteRawI16(int16_t(sysIndex));
    w.WriteRawI16(int16_t(timeIndex));
    // A zero byte that Read reads back and discards, keeping both sides at the same offset.
    w.WriteRawU8(0);
    // The window position is clamped to the 16-bit range so the cast cannot wrap.
    w.WriteRawI16(int16_t(qBound(-32768, left, 32767)));
    w.WriteRawI16(int16_t(qBound(-32768, top, 32767)));
    Q_ASSERT(w.Position() - start == kBlockSize);
    w.WriteInteger(triggerIndex);
    w.WriteInteger(width);
    w.WriteInteger(height);
    w.WriteBoolean(fill);
    for (TColor c : colours)
        w.WriteRawU32(c);
    // Print settings are written only for version 40 or later, matching Read's fileVersion >= 40
    // gate.
    if (Release::WriteVersion() >= 40)
        print.Write(w);
}

void TAnalyserSettings::Read(ValueReader &r, int fileVersion)
{
    for (QString &name : names)
        name = r.ReadRawShortString(kNameLength);
    // Any nonzero byte counts as set.
    sysClock = r.ReadRawU8() != 0;
    timeClock = r.ReadRawU8() != 0;
    extClock = r.ReadRawU8() != 0;
    sysIndex = r.ReadRawI16();
    timeIndex = r.ReadRawI16();
    r.ReadRawU8();
    left = r.ReadRawI16();
    top = r.ReadRawI16();
    if (fileVersion >= 3) {
        triggerIndex = r.ReadInteger();
        width = r.ReadInteger();
        height = r.ReadInteger();
        fill = r.ReadBoolean();
        for (TColor &c : colours)
            c = r.ReadRawU32();
    } else {
        // Records before version 3 end after the packed block, so these fields take fixed values.
        triggerIndex = 0;
        width = 300;
        height = 165;
        fill = false;
        colours.fill(0x00FF00);
    }
    if (fileVersion >= 40) {
        print.PrintLines.clear();
        print.Read(r);
    }
}

// --- TAnalyserRecording ---------------------------------------------------------------

void TAnalyserRecording::Reset()
{
    // Clears the counters and the edge memory. The clock mode and divisors stay until the next
    // start latches them.
    m_lastExt = m_lastTrigger = false;
    m_count = m_sysCounter = m_ticks = 0;
}

void TAnalyserRecording::Tick(const AnalyserFace &face)
{
    // Ticks count only while recording. Step sets them back to 0 each time it takes a Time clock
    // sample.
    if (face.Aufnahme())
        ++m_ticks;
}

void TAnalyserRecording::Step(AnalyserFace &face, const Inputs &in)
{
    const int mode = face.TriggerIndex();
    const bool rising = face.TriggerPositiv();
    // Compares the level with the previous step's trigger level: rising needs low to high, falling
    // needs high to low.
    auto edge = [&](bool now) { return rising ? now && !m_lastTrigger : !now && m_lastTrigger; };
    bool start = false;
    if (mode == 0)
        start = face.TakeManualStart();
    else if (mode == 1)
        start = true;
    else if (mode == 2)
        start = edge(in.trg);
    else if (mode >= 3 && mode <= 10)
        start = edge((in.bits >> (mode - 3)) & 1);

    // A start while already recording is ignored. A clock mode of -1 keeps the previously latched
    // mode.
    if (start && !face.Aufnahme()) {
        const int clock = face.ClockMode();
        if (clock >= 0)
            m_clockMode = clock;
        m_sysDivisor = face.SysClockDivisor();
        m_tickDivisor = face.TimeClockTicks();
        face.SetAufnahme(true);
        face.TakeManualStart();
        m_count = 0;
    }
    if (face.Aufnahme()) {
        bool take = false;
        if (m_clockMode == 0) {
            // Sys clock: the counter runs from 0 up to the divisor and takes a sample when it
            // equals it. Divisor 1 therefore samples every second step, and divisor 0 samples
            // every step.
            if (m_sysCounter == m_sysDivisor) {
                m_sysCounter = 0;
                take = true;
            } else {
                ++m_sysCounter;
            }
        } else if (m_clockMode == 1) {
            // Time clock: with 2 ticks per sample, a sample is taken on the first step after the
            // second tick.
            if (m_ticks >= m_tickDivisor) {
                m_ticks = 0;
                take = true;
            }
        } else {
            // Ext clock: samples on a falling edge of Ext, using the level stored at the end of
            // the previous step.
            take = m_lastExt && !in.ext;
        }
        if (take) {
            face.PutSample(m_count, in.bits);
            // After kSamples samples, recording stops and the channels repaint. In loop mode the
            // next step starts a new recording.
            if (++m_count >= AnalyserClocks::kSamples) {
                face.SetAufnahme(false);
                m_count = 0;
                face.RepaintChannels();
            }
        }
    }
    // The edge memory is updated after sampling, so the next step compares against this one. In
    // modes 0 and 1, m_lastTrigger keeps its old value.
    m_lastExt = in.ext;
    if (mode == 2)
        m_lastTrigger = in.trg;
    else if (mode >= 3 && mode <= 10)
        m_lastTrigger = (in.bits >> (mode - 3)) & 1;
}

// --- AnalyserTrace --------------------------------------------------------------------

namespace AnalyserTrace {

namespace {
int X(int i, int W)
{
    // Column of slot boundary i, with the width split into 101 parts. For example, with W 202,
    // boundary 50 lies at x 100.
    return Num::RoundToInt(Extended(i) * W / 101);
}
// Slot s (1..100) is samples[s - 1].
bool Slot(const std::array<bool, 100> &samples, int s)
{
    return samples[size_t(s - 1)];
}
} // namespace

QPolygon Wave(const std::array<bool, 100> &samples, int W, int H)
{
    // HIGH is drawn on the top row and LOW on the bottom row.
    auto row = [H](bool high) { return high ? 0 : H - 1; };
    QPolygon p;
    int y = row(Slot(samples, 1));
    p << QPoint(0, y);
    // Each boundary adds a point at the current level, and a level change adds a vertical step at
    // the same x. The wave therefore ends at X(99, W), not at W.
    for (int i = 1; i <= 99; ++i) {
        p << QPoint(X(i, W), y);
        if (Slot(samples, i + 1) != Slot(samples, i)) {
            y = row(Slot(samples, i + 1));
            p << QPoint(X(i, W), y);
        }
    }
    return p;
}

std::vector<QRect> HighStretches(const std::array<bool, 100> &samples, int W, int H)
{
    std::vector<QRect> out;
    // -1 means no stretch is open. A trace that starts HIGH opens its stretch at column 1.
    int from = Slot(samples, 1) ? 1 : -1;
    for (int i = 1; i <= 99; ++i) {
        const bool a = Slot(samples, i), b = Slot(samples, i + 1);
        if (!a && b)
            from = X(i, W) + 1;
        else if (a && !b && from >= 0) {
            // The rectangle sits one pixel inside each edge and starts below row 0.
            out.push_back(QRect(QPoint(from, 1), QPoint(X(i, W) - 1, H - 1)));
            from = -1;
        }
    }
    // A stretch still HIGH at the end closes at boundary 99.
    if (from >= 0)
        out.push_back(QRect(QPoint(from, 1), QPoint(X(99, W) - 1, H - 1)));
    return out;
}

} // namespace AnalyserTrace
