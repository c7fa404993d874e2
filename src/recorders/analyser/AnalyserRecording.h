#pragma once
#include "core/paint/Colors.h"
#include "core/sheet/SheetStream.h"
#include <QPolygon>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;
class ValueReader;
class ValueWriter;

// The clocks and trigger entries of the eight-channel logic analyser.
namespace AnalyserClocks {
constexpr int kSysEntries = 10;
constexpr int kTimeEntries = 7;
constexpr int kChannels = 8;
constexpr int kSamples = 100;
// Steps skipped between two samples of the Sys clock (a sample every
// divisor + 1 steps); 0 for an index outside the list.
int SysClockDivisor(int index);
// 50 ms display ticks per sample of the Time clock; 1 outside the list.
int TimeClockTicks(int index);
QString SysClockText(int index);
QString TimeClockText(int index);
// The three fixed trigger entries (manual, loop, external) in the current
// language.
QString FixedTriggerText(int index);
} // namespace AnalyserClocks

// The settings the component keeps for its window, in its record: a packed
// block of 260 bytes, then the typed fields of the later releases.
struct TAnalyserSettings {
    static constexpr int kBlockSize = 260;
    static constexpr int kNameLength = 30;
    std::array<QString, 8> names;
    bool sysClock = true, timeClock = false, extClock = false;
    int sysIndex = 0, timeIndex = 0;
    int left = 40, top = 40;
    int triggerIndex = 0;
    int width = 400, height = 310;
    bool fill = false;
    std::array<TColor, 8> colours;
    TPrintSettings print = Defaults();

    TAnalyserSettings();
    static TPrintSettings Defaults();
    void Write(ValueWriter &w) const;
    // The typed fields from file version 3, the print settings from 40;
    // older records give the release-3.0 values for the first and keep
    // what the settings held for the second.
    void Read(ValueReader &r, int fileVersion);
    bool operator==(const TAnalyserSettings &) const = default;
};

// What the logic analyser component sees of its window (hosted by the
// panel element).
class AnalyserFace {
public:
    virtual ~AnalyserFace() = default;
    virtual bool Aufnahme() const = 0;
    virtual void SetAufnahme(bool on) = 0;
    virtual int TriggerIndex() const = 0;
    virtual bool TriggerPositiv() const = 0;
    virtual bool TakeManualStart() = 0;
    // 0 Sys, 1 Time, 2 Ext; -1 when no clock is chosen.
    virtual int ClockMode() const = 0;
    virtual int SysClockDivisor() const = 0;
    virtual int TimeClockTicks() const = 0;
    virtual void PutSample(int slot, uint8_t bits) = 0;
    virtual void RepaintChannels() = 0;
    virtual TAnalyserSettings Settings() const = 0;
    // The stored settings and the slope, which is not part of the record.
    virtual void ApplySettings(const TAnalyserSettings &s, bool rising) = 0;
    virtual void SetWindowCaption(const QString &caption) = 0;
};

// The recording of the logic analyser component, one call per simulation
// step; the component's display refresh counts the 50 ms ticks.
class TAnalyserRecording {
public:
    void Reset();
    struct Inputs {
        uint8_t bits = 0;
        bool trg = false, ext = false;
    };
    void Step(AnalyserFace &face, const Inputs &in);
    // A display refresh: one 50 ms tick while the window records.
    void Tick(const AnalyserFace &face);

    int Count() const { return m_count; }
    int ClockMode() const { return m_clockMode; }
    int SysCounter() const { return m_sysCounter; }

private:
    int m_clockMode = 0;
    int m_sysCounter = 0, m_sysDivisor = 0;
    int m_ticks = 0, m_tickDivisor = 1;
    int m_count = 0;
    bool m_lastTrigger = false, m_lastExt = false;
};

// The square wave of one trace of W x H: HIGH at row 0, LOW at row H - 1,
// edges at x(i) = round(i x W / 101); slot 100 only decides the last edge.
namespace AnalyserTrace {
QPolygon Wave(const std::array<bool, 100> &samples, int W, int H);
// The HIGH stretches filled white: one rectangle per stretch.
std::vector<QRect> HighStretches(const std::array<bool, 100> &samples, int W, int H);
} // namespace AnalyserTrace
