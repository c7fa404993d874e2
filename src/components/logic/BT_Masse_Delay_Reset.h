#pragma once
#include "components/logic/LogicComponent.h"
#include "core/text/Extended.h"
#include <array>
#include <cstdint>

// The ground: a constant LOW source without a designator.
class TBTMasse : public TLogicComponent {
public:
    TBTMasse();
    QString ClassName() const override { return QStringLiteral("TBTMasse"); }
    QString BiboName() const override;
    void NameOutputPins() override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void SimStart() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Passes any input value on after N simulation steps: the output in step t
// is the input of step t - N; the first N steps of a run output 0.0. The
// edition may limit N (release 3.0: 10) and carry logic levels only.
class TBTVerzoegerung : public TLogicComponent {
public:
    static constexpr int kMinDelay = 1;
    static constexpr int kMaxDelay = 100;
    // The largest N of the installed edition.
    static int MaxDelay();

    TBTVerzoegerung();
    QString ClassName() const override { return QStringLiteral("TBTVerzoegerung"); }
    QString BiboName() const override;
    void NameInputPins() override;
    void NameOutputPins() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void SimStart() override;

    int32_t Delay = 1; // steps
    // Slots 1..kMaxDelay are used; slot 0 stays unused so positions read as
    // the step count they stand for.
    std::array<Extended, kMaxDelay + 1> Ring{};
    int32_t Position = 1;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    const bool m_bitsOnly;
};

// One LOW pulse of about 90 ms at the start of every run, timed on the
// millisecond tick count from the first step.
class TBTPowerOnReset : public TLogicComponent {
public:
    static constexpr uint32_t kLowAfterMs = 10;
    static constexpr uint32_t kHighAfterMs = 100;

    TBTPowerOnReset();
    QString ClassName() const override { return QStringLiteral("TBTPowerOnReset"); }
    QString BiboName() const override;
    void NameOutputPins() override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void SimStart() override;

    bool Active = false;
    bool StampTaken = false;
    uint32_t Stamp = 0; // milliseconds

protected:
    void DrawSymbol(QPainter &canvas) override;
};
