#pragma once
#include "components/logic/LogicComponent.h"
#include "core/text/Extended.h"
#include <cstdint>

// A mono-flop: a falling edge at "|E" starts a pulse (/Q LOW, Q HIGH) that
// lasts its duration in real time; "/RST" LOW ends it and holds it idle.
// With the retrigger flag an edge during a pulse restarts the duration.
// The running flag is kept in the element-state file as "Triggered".
class TBTMonoFlopBase : public TLogicComponent {
public:
    void NameOutputPins() override;
    void Calculate() override;
    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    bool Retrigger = true;
    bool Running = false;
    bool PreviousTrigger = false;
    int64_t StartStamp = 0;

protected:
    TBTMonoFlopBase();
    void DrawSymbol(QPainter &canvas) override;
    // The pulse inside the box, drawn after the trigger wedge.
    virtual void DrawPulse(QPainter &canvas) = 0;
    // Called first in every step.
    virtual void ReadDuration() {}
    // Whether a pulse that has run `elapsed` seconds is over.
    virtual bool Expired(Extended elapsed) const = 0;
    void WriteOutputs();
};

// The duration is a setting in seconds (default 1.0).
class TBTMonoFlop : public TBTMonoFlopBase {
public:
    TBTMonoFlop();
    QString ClassName() const override { return QStringLiteral("TBTMonoFlop"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;

    Extended Duration = 1.0L; // seconds

protected:
    void DrawPulse(QPainter &canvas) override;
    bool Expired(Extended elapsed) const override { return !(Duration > elapsed); }
};

// The duration comes from input "T" in seconds, in every step, rounded to
// whole milliseconds; a change applies to a running pulse.
class TBTMonoFlopDyn : public TBTMonoFlopBase {
public:
    TBTMonoFlopDyn();
    QString ClassName() const override { return QStringLiteral("TBTMonoFlopDyn"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

    int32_t DurationMs = 0;

protected:
    void DrawPulse(QPainter &canvas) override;
    void ReadDuration() override;
    bool Expired(Extended elapsed) const override { return !(Extended(DurationMs) > elapsed * 1000); }
};

// Switch-on and switch-off delay in display ticks of 50 ms. An input pulse
// shorter than the delay of its direction is swallowed.
class TBTOnOffDelay : public TLogicComponent {
public:
    static constexpr int kMaxDelay = 9999;

    TBTOnOffDelay();
    QString ClassName() const override { return QStringLiteral("TBTOnOffDelay"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void Calculate() override;
    void RefreshDisplay() override;
    void SimStart() override;

    int32_t OnDelay = 0;  // ticks of 50 ms
    int32_t OffDelay = 0; // ticks of 50 ms
    // HIGH after a rising input edge, LOW after a falling one; kept between
    // runs, as is the previous input level.
    bool Phase = false;
    int32_t Ticks = 0;
    bool PreviousInput = false;

protected:
    void DrawSymbol(QPainter &canvas) override;
};
