#pragma once
#include "components/logic/AnalogComponent.h"

// Out = Off + In * A, with In and Off held within +-1e20, A within +-1e12
// and the result within +-1e20.
class TBTVerstaerker : public TAnalogComponent {
public:
    enum InputPin { In, A, Off };
    static constexpr Extended kValueLimit = 1e20L;
    static constexpr Extended kGainLimit = 1e12L;

    TBTVerstaerker();
    QString ClassName() const override { return QStringLiteral("TBTVerstaerker"); }
    void Calculate() override;
    void SimStart() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// A block with one number set in its dialog and shown in its symbol: the
// record holds the number as a Float, the hint shows it, and the dialog
// edits it in one row followed by the option rows.
class TBTSettingBlock : public TAnalogComponent {
public:
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void SimStart() override;

    // The symbol's text of a number: at most 3 significant digits, plain
    // while it has at most 3 integer digits and is at least 0.00001 in
    // magnitude, else scientific with at least 3 exponent digits; the
    // system's decimal separator.
    static QString ShortText(Extended value);

    Extended Setting;

protected:
    TBTSettingBlock(const TAnalogDescription &description, Extended defaultSetting);
    // The name of the dialog row.
    virtual QString RowName() const = 0;

private:
    Extended m_default;
};

// Multiplies its input by a factor (default 1).
class TBTGain : public TBTSettingBlock {
public:
    TBTGain();
    QString ClassName() const override { return QStringLiteral("TBTGain"); }
    QString BiboName() const override;
    void Calculate() override;

    Extended Factor() const { return Setting; }

protected:
    QString RowName() const override;
    void DrawSymbol(QPainter &canvas) override;
};

// Adds an offset (default 0) to its input.
class TBTOffset : public TBTSettingBlock {
public:
    TBTOffset();
    QString ClassName() const override { return QStringLiteral("TBTOffset"); }
    void Calculate() override;

    Extended Offset() const { return Setting; }

protected:
    QString RowName() const override;
    void DrawSymbol(QPainter &canvas) override;
};
