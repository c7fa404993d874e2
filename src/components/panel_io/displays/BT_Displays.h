/*
 * Declares the display components. Each holds a TElementLink typed to its panel face, and the
 * counter, segment and ASCII displays also keep step-to-step state. TBTLEDDisplay extends the
 * numeric display: it reuses the protected constructor, HandOver and link, and adds colour and
 * enable handling.
 */
#pragma once
#include "components/panel_io/operating/FrontComponent.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include <array>

// The numeric, counter, segment, HEX, text and ASCII display components.

class TBTNumDisplay : public TFrontComponent {
public:
    TBTNumDisplay();
    void SimStart() override;
    void Calculate() override;

protected:
    // Lets a subclass pass its own description while sharing the link and HandOver.
    explicit TBTNumDisplay(const TFrontDescription &description);
    // The value or text of the input "IN" (input 0) to the element.
    void HandOver();
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;
    TElementLink<NumDisplayFace> m_element;
};

class TBTLEDDisplay : public TBTNumDisplay {
public:
    TBTLEDDisplay();
    void Calculate() override;
    void NameInputPins() override;
};

class TBTCounter : public TFrontComponent {
public:
    TBTCounter();
    void SimStart() override;
    void Calculate() override;
    void SetOutputCount(int n) override;

protected:
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<CounterFace> m_element;
    // Input levels of the previous step, used for falling-edge counting. m_first marks the first
    // step after SimStart.
    bool m_up = false;
    bool m_down = false;
    bool m_first = true;
};

class TBT7Segment : public TFrontComponent {
public:
    TBT7Segment();
    void SimStart() override;
    void Calculate() override;
    // The pattern last handed to the element; DrawSymbol lights the same one.
    int HandedPattern() const { return m_pattern; }

protected:
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<SegmentFace> m_element;
    int m_pattern = 0;
};

class TBTHexDisplay : public TFrontComponent {
public:
    TBTHexDisplay();
    void SimStart() override;
    void Calculate() override;

protected:
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<HexDisplayFace> m_element;
};

// Shows one of sixteen texts of its own, chosen by four inputs.
class TBTTextDisplay : public TFrontComponent {
public:
    static constexpr int kTexts = 16;
    static constexpr int kMaxText = 50;
    TBTTextDisplay();
    void SimStart() override;
    void Calculate() override;
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    // Indexed by the value of inputs 0 to 3. Each text is limited to kMaxText in the dialog and in
    // the stream.
    std::array<QString, kTexts> Texts;
    // The word the element shows at the start of a run and when it is made.
    static QString StartWord();

protected:
    void SetUpElement() override;
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<NumDisplayFace> m_element;
};

class TBTASCII_Display : public TFrontComponent {
public:
    TBTASCII_Display();
    void SimStart() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<AsciiDisplayFace> m_element;
    // The clock level of the previous step, and the code latched on the last rising edge.
    bool m_clock = false;
    int m_latched = 0;
};
