#pragma once
#include "components/logic/LogicComponent.h"

// An accumulator Z that each falling edge of "|CLK" raises by "INC" ("U/D"
// HIGH) or lowers by it; "/RST" LOW loads "RES". Z survives a stop through
// the run-time state.
class TBT_Inkretment : public TLogicComponent {
public:
    static constexpr const char *kValueKey = "Z";

    TBT_Inkretment();
    QString ClassName() const override { return QStringLiteral("TBT_Inkretment"); }

    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    Extended Z() const { return m_z; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    bool m_lastClock = false;
    Extended m_z = 0;
};
