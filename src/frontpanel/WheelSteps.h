#pragma once

// Turns the wheel's angle deltas into whole steps: a mouse gives 120 per
// notch, a touchpad small parts of it, which add up to one step per 120.
class TWheelSteps {
public:
    // The whole steps (positive: up) the delta completes.
    int Add(int angleDelta)
    {
        m_rest += angleDelta;
        const int steps = m_rest / kStep;
        m_rest -= steps * kStep;
        return steps;
    }

private:
    static constexpr int kStep = 120;
    int m_rest = 0;
};
