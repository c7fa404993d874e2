#pragma once
#include "components/logic/AnalogComponent.h"

// Mechanical play: the output follows "X" only once X has left the band
// [L, H] of width "HYS", and then lags it by half the band. The band is
// re-centred with the current width in every step. No start behaviour: the
// band and the output carry over from the previous run or come from the
// run-time state.
class TBT_Spiel : public TAnalogComponent {
public:
    enum InputPin { X, HYS };

    TBT_Spiel();
    QString ClassName() const override { return QStringLiteral("TBT_Spiel"); }
    void Calculate() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;

    Extended H = 0;
    Extended L = 0;
    Extended OutputValue = 0;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// 0 inside [XL, XH), the distance to the band outside it; with XL >= XH
// the output is X - XL.
class TBT_Totzone : public TAnalogComponent {
public:
    enum InputPin { X, XL, XH };

    TBT_Totzone();
    QString ClassName() const override { return QStringLiteral("TBT_Totzone"); }
    void Calculate() override;

    static Extended Characteristic(Extended x, Extended xl, Extended xh);

protected:
    void DrawSymbol(QPainter &canvas) override;
};
