#pragma once
#include "components/logic/LogicComponent.h"

// What the AD and DA converters share: a value range [Min, Max] mapped
// linearly onto the words 0 .. 2^n - 1 of n bits, the step of one code
// computed at start, and the resolution and range rows of their dialogs.
class TBTWandler : public TLogicComponent {
public:
    static constexpr int kMinBits = 2;
    static constexpr int kMaxBits = 16;
    static constexpr Extended kDefaultMax = 5.0L;
    static constexpr Extended kDefaultMin = 0.0L;

    // 10 raw bytes Min, then 10 raw bytes Max (80-bit extended).
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // "\r", the range, "\r" and the code range in hexadecimal
    // ("0000h ... 00FFh").
    QString GetHint() const override;
    void SimStart() override;

    int Bits() const;
    Extended Step() const { return m_step; }

    Extended Max = kDefaultMax;
    Extended Min = kDefaultMin;

protected:
    TBTWandler() = default;
    // The data pins are the outputs of the ADC and the inputs of the DAC.
    virtual void SetBits(int bits) = 0;
    virtual bool DataOnInputs() const = 0;
    // "A/D" or "D/A"; the French texts put "N" for the digital side.
    void DrawConverterSign(QPainter &canvas, const QString &sign);

private:
    Extended m_step = 0;
};

// Converts the analogue input "E" into a word on the outputs, the first
// output being the most significant bit "D(n-1)".
class TBTADC : public TBTWandler {
public:
    TBTADC();
    QString ClassName() const override { return QStringLiteral("TBTADC"); }
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    // The word of a value: clamped into the range, divided by the step and
    // rounded (halves to even), cut to 16 bits. A zero span or a quotient
    // beyond the extended range gives 0.
    uint16_t Code(Extended x) const;

protected:
    void SetBits(int bits) override { SetOutputCount(bits); }
    bool DataOnInputs() const override { return false; }
    void DrawSymbol(QPainter &canvas) override;
};

// Converts the word on the inputs "D0".."D(n-1)" into the value of output
// "A". Open inputs read HIGH, so an unconnected DAC outputs Max.
class TBTDAC : public TBTWandler {
public:
    TBTDAC();
    QString ClassName() const override { return QStringLiteral("TBTDAC"); }
    void LoadFromStream(ValueReader &reader, int version) override;
    void Calculate() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

protected:
    void SetBits(int bits) override { SetInputCount(bits); }
    bool DataOnInputs() const override { return true; }
    void DrawSymbol(QPainter &canvas) override;
};
