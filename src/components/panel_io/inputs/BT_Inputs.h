#pragma once
#include "components/panel_io/operating/FrontComponent.h"

// The HEX selector: the element's digit as four bits and, with a fifth
// output, as one upper-case hexadecimal character; written only when the
// digit changed (the digit kept is 0 when created and stays across runs).
class TBTHexInput : public TFrontComponent {
public:
    TBTHexInput();
    void Calculate() override;

protected:
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;

private:
    long long m_written = 0;
};

// The ASCII keyboard field: the element's last character code on "D7" ..
// "D0" and its key-held flag on "CLK" in every step; a falling edge of
// "/CLR" clears the element's text box.
class TBTTastatur : public TFrontComponent {
public:
    TBTTastatur();
    void SimStart() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    bool m_lastClr = true;
};

// The numeric input: "A" takes the element's value whenever the element
// takes one over (accept, hotkey, loaded state); nothing in the steps.
class TBTNumEingabe : public TFrontComponent {
public:
    TBTNumEingabe();
    void SimStart() override;

protected:
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;
};

// The settings list: "$" the chosen settings file's name, "i" its index
// (-1 and empty when none), in every step.
class TBTSetliste : public TFrontComponent {
public:
    TBTSetliste();
    void PrepareSim() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// The selection list: "$" the chosen entry, and its index as bits
// ("D<n-1>" .. "D0", digital) or as a number ("Z", analogue).
class TBTAuswahlliste : public TFrontComponent {
public:
    static constexpr int kMaxOutputs = 17;
    TBTAuswahlliste();
    void NameOutputPins() override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void SimStart() override;
    void Calculate() override;
    int EditProperties() override;
    bool Analog() const { return OutputCount == 2; }
    // The fewest bits (at least two) that number every entry; nothing in
    // the analogue layout.
    void AdaptOutputs();

protected:
    void SetUpElement() override;
    void DrawSymbol(QPainter &canvas) override;

private:
    int m_lastIndex = -1;
    // An edition without text pins (release 3.0) has only the four bit
    // outputs "D3" .. "D0" of the index: no text, no layouts, no dialog.
    const bool m_fourBits;
    static constexpr int kFourBits = 4;
};

// The fixed value: a constant set in its dialog, written at start and stop.
class TBTFest : public TFrontComponent {
public:
    TBTFest();
    Extended Value = 1.0L;
    void SimStart() override;
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    QString GetHint() const override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// Three significant digits: fixed with at most three digits before the
// point and a magnitude of at least 0.00001, else scientific with at least
// three exponent digits; the system's decimal separator.
QString ThreeDigitText(Extended value);
