#pragma once
#include "components/logic/Filter.h"
#include "components/logic/SampledComponent.h"

// The transfer elements share their record (sample period and index) and
// their dialog row "Abtastrate"; the DT1 element adds its filter's rows.
class TBTTransferElement : public TSampledComponent {
public:
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    using TSampledComponent::TSampledComponent;
    // Rows between the rate row and the option rows.
    virtual void AddOwnRows(PropertyDialog &) {}
};

// First-order lag T1*s' + s = X with the output Y = P*s; "1/T1" carries
// the reciprocal of the time constant. An explicit Euler step over the
// elapsed real time ("Max", s held within +-1e12) or over one sample period.
class TBTPT1 : public TBTTransferElement {
public:
    enum InputPin { X, P, InvT1, RST };
    static constexpr Extended kStateLimit = 1e12L;

    TBTPT1();
    QString ClassName() const override { return QStringLiteral("TBTPT1"); }
    void Calculate() override;
    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    Extended S = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Second-order lag T^2*y'' + 2*D*T*y' + y = P*X; "1/T" carries 1/T. The
// velocity v and the output y step by the semi-implicit Euler rule (y uses
// the new v). Sampled, both are held within +-1e20.
class TBTPT2 : public TBTTransferElement {
public:
    enum InputPin { X, P, InvT, D, RST };
    static constexpr Extended kStateLimit = 1e20L;

    TBTPT2();
    QString ClassName() const override { return QStringLiteral("TBTPT2"); }
    void Calculate() override;
    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    Extended V = 0;
    Extended Y = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Differentiating element with lag T1*y' + y = KD*X', the input passed
// through the owned filter first. One implicit Euler step over the whole
// time since the previous computing step. The filter settings are not part
// of the record, so they last only while the project is open.
class TBTDT1 : public TBTTransferElement {
public:
    enum InputPin { X, KD, T1 };

    TBTDT1();
    QString ClassName() const override { return QStringLiteral("TBTDT1"); }
    void Calculate() override;
    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    Extended Y = 0;
    Extended PreviousFiltered = 0;
    TFilter Filter;

protected:
    void AddOwnRows(PropertyDialog &dialog) override;
    void DrawSymbol(QPainter &canvas) override;
};
