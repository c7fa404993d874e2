#pragma once
#include "core/sheet/SheetStream.h"
#include "core/text/Extended.h"
#include <QRect>
#include <array>
#include <cstdint>

class QPainter;
class ScopeFace;
class ValueReader;
class ValueWriter;

// The trigger decision of one step while no sweep runs. Modes: 0 OFF,
// 1 MAN, 2 A, 3 B, 4 TRG; anything else runs free like OFF. Both
// comparisons include the threshold itself.
namespace ScopeTrigger {
bool SlopeStarts(bool rising, double threshold, Extended source, Extended last);
} // namespace ScopeTrigger

// The sweep of the oscilloscope component, one call per simulation step on
// the clock service's performance counter.
class TScopeSweep {
public:
    // Simulation start: no sweep, count 0, sample clock at `now`.
    void Reset(int64_t now);
    struct Inputs {
        Extended a = 0, b = 0, trg = 0;
        bool aConnected = false, bConnected = false;
    };
    void Step(ScopeFace &face, const Inputs &in, int64_t now);

    int Count() const { return m_count; }
    int Factor() const { return m_factor; }
    int64_t LastSample() const { return m_lastSample; }

private:
    Extended m_lastSource = 0;
    int m_count = 0;
    int m_factor = 1;
    int64_t m_lastSample = 0;
    std::array<bool, 2> m_shown{};
};

// The settings the component keeps for its window, in its record after the
// component's base record.
struct TScopeSettings {
    int left = 10, top = 10, width = 100, height = 100;
    int timebaseIndex = 5;
    // 5 names no trigger mode: a new scope runs free.
    int triggerIndex = 5;
    bool rising = true;
    Extended threshold = 0.0001L;
    int rangeAIndex = 21, rangeBIndex = 21;
    int farbStil = 0;
    TPrintSettings print = Defaults();

    static TPrintSettings Defaults();
    void Write(ValueWriter &w) const;
    // Fields 12..24 (print settings) only from file version 40; older
    // records keep what the settings held before.
    void Read(ValueReader &r, int fileVersion);
    bool operator==(const TScopeSettings &) const = default;
};

// What the oscilloscope component sees of its window (the panel element
// hosts it). The sweep reads the settings and fills the buffer through it.
class ScopeFace {
public:
    virtual ~ScopeFace() = default;
    virtual bool Aufnahme() const = 0;
    virtual void SetAufnahme(bool on) = 0;
    virtual int TriggerIndex() const = 0;
    virtual bool TriggerPositiv() const = 0;
    virtual double Threshold() const = 0;
    // Reads and clears the manual start flag.
    virtual bool TakeManualStart() = 0;
    virtual int TimebaseFactor() const = 0;
    virtual void SetShown(int channel, bool shown) = 0;
    virtual void PutSample(int slot, int channel, bool draw, float value) = 0;
    virtual void RepaintDisplay() = 0;
    // The settings the component stores, taken from the window and given
    // back to it.
    virtual TScopeSettings Settings() const = 0;
    virtual void ApplySettings(const TScopeSettings &settings) = 0;
    virtual void SetWindowCaption(const QString &caption) = 0;
    // The screen without grid into a rectangle of any canvas (the live
    // picture on the sheet symbol).
    virtual void PaintTo(QPainter &canvas, const QRect &r, bool withGrid) = 0;
};

