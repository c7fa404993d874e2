#pragma once
#include "components/logic/WordLogic.h"

// What tells one counter from another.
struct TCounterDescription {
    const char *Praefix;
    int Width;  // Q outputs
    int Max;    // highest count; the count wraps to 0 above it and to it below 0
    bool Loadable;
    TLanguageTexts BiboNames;
    TLanguageTexts BodyTexts;
};

// An up/down counter: counts on the falling clock edge while both enables
// read HIGH, resets on a LOW "/RST", loads (where it can) on a LOW "/LD",
// and reports the terminal count one step late on "/RCO".
// Inputs: "|CK", "/RST", "U/D", "/ENT", "/ENP" [, "/LD", "D0".."Dn"];
// outputs: "/RCO", then the Q outputs, most significant first.
class TBTZaehler : public TBTWordLogic {
public:
    static constexpr int kHelpId = 24000;
    enum InputPin { CK, RST, UD, ENT, ENP, LD, D0 };
    static constexpr int kRco = 0;

    void Calculate() override;
    void SimStart() override;
    void SaveState(IniFile &ini, const QString &levelName) override;
    bool LoadState(IniFile &ini, const QString &levelName, bool flag) override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    const TCounterDescription &Description() const { return m_description; }
    int Count() const { return m_count; }

protected:
    explicit TBTZaehler(const TCounterDescription &description);
    void DrawSymbol(QPainter &canvas) override;

private:
    void WriteCount(int n);

    const TCounterDescription &m_description;
    bool m_lastClock = false;
    bool m_pendingCarry = false;
    int32_t m_count = 0;
};

class TBTCNT4 : public TBTZaehler {
public:
    TBTCNT4();
    QString ClassName() const override { return QStringLiteral("TBTCNT4"); }
};

class TBTCNT8 : public TBTZaehler {
public:
    TBTCNT8();
    QString ClassName() const override { return QStringLiteral("TBTCNT8"); }
};

class TBTCNT16 : public TBTZaehler {
public:
    TBTCNT16();
    QString ClassName() const override { return QStringLiteral("TBTCNT16"); }
};

class TBTCNT4D : public TBTZaehler {
public:
    TBTCNT4D();
    QString ClassName() const override { return QStringLiteral("TBTCNT4D"); }
};

class TBTCNTLD : public TBTZaehler {
public:
    TBTCNTLD();
    QString ClassName() const override { return QStringLiteral("TBTCNTLD"); }
};

class TBTCNTL : public TBTZaehler {
public:
    TBTCNTL();
    QString ClassName() const override { return QStringLiteral("TBTCNTL"); }
};

class TBTCNTL8 : public TBTZaehler {
public:
    TBTCNTL8();
    QString ClassName() const override { return QStringLiteral("TBTCNTL8"); }
};

class TBTCNTL16 : public TBTZaehler {
public:
    TBTCNTL16();
    QString ClassName() const override { return QStringLiteral("TBTCNTL16"); }
};
