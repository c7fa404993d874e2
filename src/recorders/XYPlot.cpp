/*
 * Keeps one slot per column of the x range, each with a filled flag. SetPoint maps x to a slot,
 * and it first resets every slot when the slot count changes. Curve returns only the filled slots,
 * in column order.
 */
#include "recorders/XYPlot.h"
#include "core/text/Numbers.h"

double XYPlot::SlotToX(int i, int n) const
{
    return (XHigh - XLow) / (n > 0 ? n : 1) * i + XLow;
}

int XYPlot::XToSlot(double x, int n) const
{
    if (!(x >= XLow && x <= XHigh) || n <= 0)
        return -1;
    // Rounds to the nearest slot. With XLow -10, XHigh 10 and n 20, each slot is 1 wide, so x 3.4
    // gives 13.4, which rounds to 13.
    return Num::RoundToInt((x - XLow) / ((XHigh - XLow) / n));
}

void XYPlot::Reset(int n)
{
    n = n > 0 ? n : 0;
    m_slots.assign(size_t(n), GrafPoint{});
    m_filled.assign(size_t(n), false);
    for (int i = 0; i < n; ++i)
        m_slots[size_t(i)].x = SlotToX(i, n);
}

bool XYPlot::SetPoint(double value, double x, int n)
{
    bool changed = false;
    if (n != SlotCount()) {
        Reset(n);
        changed = true;
    }
    const int i = XToSlot(x, n);
    if (i < 0 || i >= n)
        return changed;
    GrafPoint &slot = m_slots[size_t(i)];
    if (m_filled[size_t(i)] && slot.y == value)
        return changed;
    slot = GrafPoint{x, value};
    m_filled[size_t(i)] = true;
    return true;
}

std::vector<GrafPoint> XYPlot::Curve() const
{
    std::vector<GrafPoint> out;
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_filled[i])
            out.push_back(m_slots[i]);
    return out;
}
