#pragma once
#include "components/logic/WordLogic.h"

// What tells one shift register from another.
struct TShiftRegisterDescription {
    const char *Praefix;
    int Width;
    bool Loadable;
    TLanguageTexts BiboNames;
    const char *BodyText; // the same in every language
};

// A bidirectional shift register: shifts on the falling clock edge, towards
// the most significant bit while "L/R" is HIGH, taking the serial bit that
// "DL" or "DR" had in the step before the edge. Inputs: "|CK", "/RST",
// "L/R", "DL", "DR" [, "/LD", "D0".."Dn"]; outputs "Qn".."Q0".
class TBTSchieberegister : public TBTWordLogic {
public:
    static constexpr int kHelpId = 26000;
    enum InputPin { CK, RST, LR, DL, DR, LD, D0 };

    void Calculate() override;
    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    const TShiftRegisterDescription &Description() const { return m_description; }
    int Word() const { return m_word; }

protected:
    explicit TBTSchieberegister(const TShiftRegisterDescription &description);
    void DrawSymbol(QPainter &canvas) override;

private:
    const TShiftRegisterDescription &m_description;
    bool m_lastClock = false;
    bool m_sampledLeft = false;
    bool m_sampledRight = false;
    int32_t m_word = 0;
    int32_t m_sampledParallel = 0;
};

class TBTSREG : public TBTSchieberegister {
public:
    TBTSREG();
    QString ClassName() const override { return QStringLiteral("TBTSREG"); }
};

class TBTSREG8 : public TBTSchieberegister {
public:
    TBTSREG8();
    QString ClassName() const override { return QStringLiteral("TBTSREG8"); }
};

class TBTSREG16 : public TBTSchieberegister {
public:
    TBTSREG16();
    QString ClassName() const override { return QStringLiteral("TBTSREG16"); }
};

class TBTSREGL : public TBTSchieberegister {
public:
    TBTSREGL();
    QString ClassName() const override { return QStringLiteral("TBTSREGL"); }
};

class TBTSREGL8 : public TBTSchieberegister {
public:
    TBTSREGL8();
    QString ClassName() const override { return QStringLiteral("TBTSREGL8"); }
};

class TBTSREGL16 : public TBTSchieberegister {
public:
    TBTSREGL16();
    QString ClassName() const override { return QStringLiteral("TBTSREGL16"); }
};
