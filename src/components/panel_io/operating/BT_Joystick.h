#pragma once
#include "components/panel_io/operating/FrontComponent.h"

// The joystick component: "X" and "Y" follow the stick and "MOV" is HIGH
// while a mouse button holds the knob, written in every step.
class TBTJoyst : public TFrontComponent {
public:
    TBTJoyst();
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;
};

// The thumbwheel component: each queued notch gives a pulse on "|CLK"
// (6 steps HIGH, then at least 6 LOW) with its direction on "U/D" from the
// rising edge on.
class TBTRaendel : public TFrontComponent {
public:
    static constexpr int kPulseSteps = 5;
    TBTRaendel();
    void SimStart() override;
    void Calculate() override;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    bool m_clock = false;
    uint8_t m_countdown = 0;
};
