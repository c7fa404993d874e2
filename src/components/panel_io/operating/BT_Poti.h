#pragma once
#include "components/panel_io/operating/FrontComponent.h"

// The knob and slider components: each puts its element's value on its
// outputs, taken in the step after the user moved the control.
class TValueComponent : public TFrontComponent {
protected:
    using TFrontComponent::TFrontComponent;
    // The element's value (0 without an element).
    Extended ElementValue() const;
};

// One analogue output, written at the first step and on changes.
class TAnalogAdjustor : public TValueComponent {
public:
    void SimStart() override;
    void Calculate() override;

protected:
    using TValueComponent::TValueComponent;
    void DrawSymbol(QPainter &canvas) override;

private:
    // 0 when created; a start sets a value the element is unlikely to show.
    double m_written = 0;
};

class TBTPoti : public TAnalogAdjustor {
public:
    TBTPoti();
};

class TBTSlider : public TAnalogAdjustor {
public:
    TBTSlider();
};

// Eight logic outputs "D7".."D0" with the value rounded to a whole number
// (halves to even), written when the number changes.
class TDigitalAdjustor : public TValueComponent {
public:
    void Calculate() override;

protected:
    // `analogueElement`: the element class the component takes where the
    // edition has no digital knob or slider class.
    TDigitalAdjustor(const TFrontDescription &description, const char *analogueElement);
    void SetUpElement() override;
    void DrawSymbol(QPainter &canvas) override;
    int m_written = -1;
};

class TBTDPoti : public TDigitalAdjustor {
public:
    TBTDPoti();
};

class TBTDSlider : public TDigitalAdjustor {
public:
    TBTDSlider();
    void SimStart() override { m_written = -1; }
};
