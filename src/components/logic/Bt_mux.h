#pragma once
#include "components/logic/WordLogic.h"

// "EN" followed by the select lines "S0".."S(lines-1)": the first inputs of
// the multiplexers and demultiplexers, logic and analogue.
QStringList EnableAndSelectPinNames(int selectLines);

// What tells one multiplexer or demultiplexer from another: its select
// width, prefix, body text and library names.
struct TMuxDescription {
    const char *Praefix;
    int SelectBits; // 1..4 for 2..16 channels
    const char *BodyText;
    TLanguageTexts BiboNames;

    int Channels() const { return 1 << SelectBits; }
};

// The shared ground of both kinds: "EN" and the select lines "S0".. are the
// first inputs, fixed pins, no dialog, no record or state of their own.
class TBTSelector : public TBTWordLogic {
public:
    static constexpr int kHelpId = 27000;
    static constexpr int kEnable = 0;

    QString BiboName() const override { return PickText(m_description.BiboNames); }
    const TMuxDescription &Description() const { return m_description; }

protected:
    TBTSelector(const TMuxDescription &description, int inputs, int outputs);
    void DrawSymbol(QPainter &canvas) override;
    // The address on the select lines (S0 the least significant bit).
    int ReadAddress() const { return ReadDataWord(1, m_description.SelectBits); }

    const TMuxDescription &m_description;
};

// Passes the data input that the address selects to Q and its inverse to
// /Q; disabled, Q is LOW.
class TBTMultiplexer : public TBTSelector {
public:
    static constexpr int kNotQ = 0;
    static constexpr int kQ = 1;

    void NameInputPins() override;
    void NameOutputPins() override;
    void SimStart() override;
    void Calculate() override;

protected:
    explicit TBTMultiplexer(const TMuxDescription &description);
};

// Sets the output that the address selects; the others and all of them
// while disabled are LOW. Writes only when the selection changes.
class TBTDemultiplexer : public TBTSelector {
public:
    void NameInputPins() override;
    void NameOutputPins() override;
    void SimStart() override;
    void Calculate() override;
    // The selection written last; -1 when disabled.
    int LastSelection() const { return m_selection; }

protected:
    explicit TBTDemultiplexer(const TMuxDescription &description);

private:
    int m_selection = -1;
};

class TBTMUX2 : public TBTMultiplexer {
public:
    TBTMUX2();
    QString ClassName() const override { return QStringLiteral("TBTMUX2"); }
};

class TBTMUX4 : public TBTMultiplexer {
public:
    TBTMUX4();
    QString ClassName() const override { return QStringLiteral("TBTMUX4"); }
};

class TBTMUX8 : public TBTMultiplexer {
public:
    TBTMUX8();
    QString ClassName() const override { return QStringLiteral("TBTMUX8"); }
};

class TBTMUX16 : public TBTMultiplexer {
public:
    TBTMUX16();
    QString ClassName() const override { return QStringLiteral("TBTMUX16"); }
};

class TBTDMUX2 : public TBTDemultiplexer {
public:
    TBTDMUX2();
    QString ClassName() const override { return QStringLiteral("TBTDMUX2"); }
};

class TBTDMUX4 : public TBTDemultiplexer {
public:
    TBTDMUX4();
    QString ClassName() const override { return QStringLiteral("TBTDMUX4"); }
};

class TBTDMUX8 : public TBTDemultiplexer {
public:
    TBTDMUX8();
    QString ClassName() const override { return QStringLiteral("TBTDMUX8"); }
};

class TBTDMUX16 : public TBTDemultiplexer {
public:
    TBTDMUX16();
    QString ClassName() const override { return QStringLiteral("TBTDMUX16"); }
};
