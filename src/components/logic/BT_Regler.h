#pragma once
#include "components/logic/Filter.h"
#include "components/logic/SampledComponent.h"

// Y = KP * (X+ - X-) in every step, without time.
class TBT_P_Regler : public TAnalogComponent {
public:
    enum InputPin { XPlus, XMinus, KP };

    TBT_P_Regler();
    QString ClassName() const override { return QStringLiteral("TBT_P_Regler"); }
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// The discrete controllers in real time: error e = X+ - X-, output limits
// [min, max] that also bound the integral (no wind-up beyond them). Record:
// sample period and index, then min and max, then what the class adds.
class TBTReglerBase : public TSampledComponent {
public:
    static constexpr Extended kDefaultMax = 1e12L;
    static constexpr Extended kDefaultMin = -1e12L;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    // "Abtastrate", "Ausgang" with the limits, the class's rows, the
    // option rows.
    int EditProperties() override;

    Extended Max = kDefaultMax;
    Extended Min = kDefaultMin;

protected:
    using TSampledComponent::TSampledComponent;

    Extended ReadError() const;
    Extended Limited(Extended v) const { return analog::Limit(v, Min, Max); }

    virtual void SaveOwnFields(ValueWriter &writer) const = 0;
    virtual void LoadOwnFields(ValueReader &reader) = 0;
    virtual void AddOwnRows(PropertyDialog &dialog) = 0;
};

// The controllers with an integral I that starts at Init, is set back to
// Init while "/RST" is LOW and survives a stop through the state "Value".
class TBTIntegralRegler : public TBTReglerBase {
public:
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    Extended I = 0;
    Extended Init = 0;

protected:
    using TBTReglerBase::TBTReglerBase;
    void SaveOwnFields(ValueWriter &writer) const override;
    void LoadOwnFields(ValueReader &reader) override;
    void AddOwnRows(PropertyDialog &dialog) override;
    // I := I + KI * e * dt, held within the limits; a step that would make
    // it NaN leaves it.
    void Integrate(Extended e, Extended ki, Extended dt);
};

// Y = KP * e + I with I integrated over real time. Sampled, the samples
// fall due at fixed multiples of the period, and each integrates over the
// time since the previous sample, so no time is counted twice when steps
// come late.
class TBT_PI_Regler : public TBTIntegralRegler {
public:
    enum InputPin { XPlus, XMinus, KP, KI, RST };

    TBT_PI_Regler();
    QString ClassName() const override { return QStringLiteral("TBT_PI_Regler"); }
    void Calculate() override;
    void SimStart() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    // The counter reading of the previous sample.
    int64_t m_lastSample = 0;
};

// Y = KP * e + I + KD * d(ef)/dt, where ef is the error after the owned
// filter; P and I use the raw error.
class TBT_PID_Regler : public TBTIntegralRegler {
public:
    enum InputPin { XPlus, XMinus, KP, KI, KD, RST };

    TBT_PID_Regler();
    QString ClassName() const override { return QStringLiteral("TBT_PID_Regler"); }
    void Calculate() override;
    void SimStart() override;

    Extended PreviousFiltered = 0;
    TFilter Filter;

protected:
    void SaveOwnFields(ValueWriter &writer) const override;
    void LoadOwnFields(ValueReader &reader) override;
    void AddOwnRows(PropertyDialog &dialog) override;
    void DrawSymbol(QPainter &canvas) override;
};

// Y = KP * e + KD * d(ef)/dt.
class TBT_PD_Regler : public TBTReglerBase {
public:
    enum InputPin { XPlus, XMinus, KP, KD };

    TBT_PD_Regler();
    QString ClassName() const override { return QStringLiteral("TBT_PD_Regler"); }
    void Calculate() override;
    void SimStart() override;

    Extended PreviousFiltered = 0;
    TFilter Filter;

protected:
    void SaveOwnFields(ValueWriter &writer) const override;
    void LoadOwnFields(ValueReader &reader) override;
    void AddOwnRows(PropertyDialog &dialog) override;
    void DrawSymbol(QPainter &canvas) override;
};

// On-off controller: switches on below X+ - HYS/2 and off above
// X+ + HYS/2, and writes its output only when it switches. It has no start
// behaviour: a run goes on with the state of the previous one, or with the
// state "Status" loaded at the start.
class TBT_2_Punkt_Regler : public TAnalogComponent {
public:
    enum InputPin { XPlus, XMinus, HYS };

    TBT_2_Punkt_Regler();
    QString ClassName() const override { return QStringLiteral("TBT_2_Punkt_Regler"); }
    void Calculate() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    bool On = false;

protected:
    void DrawSymbol(QPainter &canvas) override;
};
