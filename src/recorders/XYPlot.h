#pragma once
#include "recorders/YtRecording.h"
#include <vector>

// The points of the x-y recorder: one slot per pixel column of the x range.
// A new point replaces the one its column held, so the curve through the
// filled slots shows the latest value measured at each x.
class XYPlot {
public:
    double XLow = -10, XHigh = 10;

    int SlotCount() const { return int(m_slots.size()); }
    double SlotToX(int i, int n) const;
    // -1 outside [XLow, XHigh]; XHigh itself maps to n (one past the last slot).
    int XToSlot(double x, int n) const;

    // n empty slots at their columns' x (value 0).
    void Reset(int n);
    // Stores a point; true when the plot changed (the view must repaint).
    // A slot count other than n (the chart was resized) resets first.
    bool SetPoint(double value, double x, int n);
    bool IsFilled(int i) const { return m_filled[size_t(i)]; }
    // The filled slots in column order: what the curve draws.
    std::vector<GrafPoint> Curve() const;

private:
    std::vector<GrafPoint> m_slots;
    std::vector<bool> m_filled;
};
