/*
 * Declares the indicator components. Those with a TLastHanded member pass a value on only when it
 * differs from the last one handed. TBTBar holds the link and logic shared by the LED bar and the
 * luminous bar, which differ only in their symbol.
 */
#pragma once
#include "components/panel_io/operating/FrontComponent.h"
#include "frontpanel/faces/IndicatorFaces.h"

// The LED, bar, meter and lamp components: each hands its input to its
// panel element.

class TBTLed : public TFrontComponent {
public:
    TBTLed();
    void SimStart() override;
    void Calculate() override;
    // Turns any positive count into three outputs.
    void SetOutputCount(int n) override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;

protected:
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<LedFace> m_element;
    // The last input level handed to the element.
    TLastHanded<bool> m_handed;
};

class TBTDuoLED : public TFrontComponent {
public:
    TBTDuoLED();
    void SimStart() override;
    void Calculate() override;

protected:
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<LedFace> m_element;
    // The last two-bit status handed to the element.
    TLastHanded<int> m_handed;
};

class TBTRGB_LED : public TFrontComponent {
public:
    TBTRGB_LED();
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<LedFace> m_element;
};

// The LED bar and the luminous bar.
class TBTBar : public TFrontComponent {
public:
    void SimStart() override;
    void Calculate() override;

protected:
    using TFrontComponent::TFrontComponent;

private:
    TElementLink<BarFace> m_element;
    // The last value passed on; SimStart seeds it with the start value.
    TLastHanded<Extended> m_handed;
};

class TBTLedBar : public TBTBar {
public:
    TBTLedBar();

protected:
    void DrawSymbol(QPainter &canvas) override;
};

class TBTLeuchtbalken : public TBTBar {
public:
    TBTLeuchtbalken();

protected:
    void DrawSymbol(QPainter &canvas) override;
};

class TBTZeiger : public TFrontComponent {
public:
    TBTZeiger();
    void SimStart() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<MeterFace> m_element;
    TLastHanded<Extended> m_handed;
};

class TBTLampe : public TFrontComponent {
public:
    TBTLampe();
    void Calculate() override;

protected:
    int LiveState() const override;
    void DrawSymbol(QPainter &canvas) override;

private:
    TElementLink<LampFace> m_element;
};
