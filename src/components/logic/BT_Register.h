#pragma once
#include "components/logic/WordLogic.h"

// What tells one register or latch from another.
struct TRegisterDescription {
    const char *Praefix;
    int Width;
    TLanguageTexts BiboNames;
    TLanguageTexts BodyTexts;
};

// The parallel storage family: inputs "/RST", the clock or enable, then
// "D0".."Dn"; outputs "Qn".."Q0", most significant first.
class TBTRegisterBase : public TBTWordLogic {
public:
    static constexpr int kHelpId = 25000;
    enum InputPin { RST, CK, D0 };

    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    const TRegisterDescription &Description() const { return m_description; }
    int OutputWord() const { return m_output; }

protected:
    TBTRegisterBase(const TRegisterDescription &description, bool latch);
    void DrawSymbol(QPainter &canvas) override;
    // Writes the Q outputs when `word` differs from the shown word.
    void Show(int word);

    const TRegisterDescription &m_description;
    const bool m_latch;
    int32_t m_output = 0;
    int32_t m_captured = 0; // registers only
    bool m_lastClock = false;
};

// A master-slave register: takes the data word on the rising clock edge and
// shows it on the falling one.
class TBTRegister : public TBTRegisterBase {
public:
    void Calculate() override;
    int CapturedWord() const { return m_captured; }

protected:
    explicit TBTRegister(const TRegisterDescription &description) : TBTRegisterBase(description, false) {}
};

// A transparent latch: follows the data word while "CK" is HIGH, holds it
// while LOW.
class TBTLatch : public TBTRegisterBase {
public:
    void Calculate() override;

protected:
    explicit TBTLatch(const TRegisterDescription &description) : TBTRegisterBase(description, true) {}
};

class TBTREG2 : public TBTRegister {
public:
    TBTREG2();
    QString ClassName() const override { return QStringLiteral("TBTREG2"); }
};

class TBTREG4 : public TBTRegister {
public:
    TBTREG4();
    QString ClassName() const override { return QStringLiteral("TBTREG4"); }
};

class TBTREG8 : public TBTRegister {
public:
    TBTREG8();
    QString ClassName() const override { return QStringLiteral("TBTREG8"); }
};

class TBTREG16 : public TBTRegister {
public:
    TBTREG16();
    QString ClassName() const override { return QStringLiteral("TBTREG16"); }
};

class TBTREG2_T : public TBTLatch {
public:
    TBTREG2_T();
    QString ClassName() const override { return QStringLiteral("TBTREG2_T"); }
};

class TBTREG4_T : public TBTLatch {
public:
    TBTREG4_T();
    QString ClassName() const override { return QStringLiteral("TBTREG4_T"); }
};

class TBTREG8_T : public TBTLatch {
public:
    TBTREG8_T();
    QString ClassName() const override { return QStringLiteral("TBTREG8_T"); }
};

class TBTREG16_T : public TBTLatch {
public:
    TBTREG16_T();
    QString ClassName() const override { return QStringLiteral("TBTREG16_T"); }
};
