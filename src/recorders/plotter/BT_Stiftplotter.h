#pragma once
#include "components/panel_io/operating/FrontComponent.h"
#include "recorders/plotter/PlotterPen.h"

// The pen plotter component: steers its element's pen from fourteen inputs
// (position, offset and scale of both axes, pen down, width, colour,
// afterglow, marker, reset) and runs the afterglow on its display refresh.
class TBTStiftplotter : public TFrontComponent {
public:
    TBTStiftplotter();
    void RefreshDisplay() override;
    void Calculate() override;
    void SimStart() override;
    const TPlotterPen &Pen() const { return m_pen; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    TPlotterPen m_pen;
    bool m_lastReset = true;
};
