#pragma once
#include "components/logic/AnalogComponent.h"

// Compares "A" with "B" on three logic outputs "A<B", "A=B" (exact
// equality) and "A>B". Its prefix follows the language at creation and is
// not stored.
class TBTAnalogVgl : public TAnalogComponent {
public:
    TBTAnalogVgl();
    QString ClassName() const override { return QStringLiteral("TBTAnalogVgl"); }
    void Calculate() override;
    void SimStart() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Tracks "E" while "/Hld" is HIGH (or open) and holds the last tracked
// value while it is LOW. The held value survives a stop only through the
// run-time state "Hold".
class TBTSample : public TAnalogComponent {
public:
    TBTSample();
    QString ClassName() const override { return QStringLiteral("TBTSample"); }
    void Calculate() override;
    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    Extended Held = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Passes "E1" when "SEL" is HIGH (or open), "E0" when it is LOW.
class TBTRelais : public TAnalogComponent {
public:
    TBTRelais();
    QString ClassName() const override { return QStringLiteral("TBTRelais"); }
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Routes "E" to "A1" when "SEL" is HIGH (or open), to "A0" when it is LOW;
// the other output carries 0.
class TBTRelais_2 : public TAnalogComponent {
public:
    enum OutputPin { A1, A0 };

    TBTRelais_2();
    QString ClassName() const override { return QStringLiteral("TBTRelais_2"); }
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// HIGH exactly while the input is above the threshold; no hysteresis.
class TBTTrigger : public TAnalogComponent {
public:
    TBTTrigger();
    QString ClassName() const override { return QStringLiteral("TBTTrigger"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void SimStart() override;

    Extended Threshold = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};
