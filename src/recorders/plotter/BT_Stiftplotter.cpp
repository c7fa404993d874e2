/*
 * Drives the plotter element through PlotterFace. Each Calculate reads fourteen inputs into a
 * fresh pen, hands it to the element and moves it, then clears the drawing on a falling edge of
 * the reset input. RefreshDisplay applies one afterglow step. SimStart sets a default pen, starts
 * a run and clears the drawing, and DrawSymbol paints the panel symbol around the body centre.
 */
#include "recorders/plotter/BT_Stiftplotter.h"
#include <QPainter>

namespace {

const TFrontDescription kPlotter = {
    "TBTStiftplotter",
    {"Stiftplotter", "Pen plotter", "Plotteur"},
    {"PLOT", "PLOT", "PLOT"},
    14,
    0,
    "X Y OX OY RX RY D/U PW R G B FAD CRS |RST",
    "",
    "TStiftplotter",
    18081,
};

} // namespace

TBTStiftplotter::TBTStiftplotter() : TFrontComponent(kPlotter)
{
    OnDisplayList = true;
}

void TBTStiftplotter::RefreshDisplay()
{
    if (PlotterFace *face = Element<PlotterFace>())
        face->FadeDrawing();
}

void TBTStiftplotter::Calculate()
{
    PlotterPen::Inputs in;
    in.x = ReadInputValue(0);
    in.y = ReadInputValue(1);
    in.ox = ReadInputValue(2);
    in.oy = ReadInputValue(3);
    in.rx = ReadInputValue(4);
    in.ry = ReadInputValue(5);
    in.down = ReadInputBit(6);
    in.pw = ReadInputValue(7);
    in.r = ReadInputValue(8);
    in.g = ReadInputValue(9);
    in.b = ReadInputValue(10);
    in.fad = ReadInputValue(11);
    in.crs = ReadInputBit(12);
    // The pen is rebuilt from the inputs on every step, so no pen state carries over between
    // steps.
    m_pen = PlotterPen::FromInputs(in);
    PlotterFace *face = Element<PlotterFace>();
    if (face) {
        face->SetPen(m_pen);
        face->MovePen();
    }
    const bool reset = ReadInputBit(13);
    // Clears on the high-to-low change of RST, after this step's pen move has been applied.
    if (m_lastReset && !reset && face)
        face->ClearDrawing();
    m_lastReset = reset;
}

void TBTStiftplotter::SimStart()
{
    m_pen = TPlotterPen();
    // Starts as if RST were high. A low RST on the first step therefore counts as a falling edge
    // and clears the drawing once more.
    m_lastReset = true;
    if (PlotterFace *face = Element<PlotterFace>()) {
        face->StartRun();
        face->SetPen(m_pen);
        face->MovePen();
        face->ClearDrawing();
    }
}

void TBTStiftplotter::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    const int cx = c.x(), cy = c.y();
    canvas.save();
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(40);
    f.setBold(true);
    f.setItalic(true);
    canvas.setFont(f);
    canvas.setPen(Ink(QColor(0x80, 0x80, 0x80)));
    // Places the text's top 119 pixels above the centre; adding the ascent converts that top to
    // the baseline drawText expects.
    canvas.drawText(cx - 30, cy - 119 + QFontMetrics(f).ascent(), QStringLiteral("X/Y"));
    canvas.setPen(QPen(Ink(Selected ? QColor(255, 0, 0) : QColor(Qt::black)), 3));
    // Draws an upward arrow and a rightward arrow, then a red ring.
    canvas.drawLine(cx, cy + 36, cx, cy - 70);
    canvas.drawLine(cx, cy - 70, cx - 6, cy - 64);
    canvas.drawLine(cx, cy - 70, cx + 6, cy - 64);
    canvas.drawLine(cx - 48, cy - 14, cx + 48, cy - 14);
    canvas.drawLine(cx + 48, cy - 14, cx + 42, cy - 20);
    canvas.drawLine(cx + 48, cy - 14, cx + 42, cy - 8);
    canvas.setPen(QPen(Ink(QColor(255, 0, 0)), 3));
    canvas.drawEllipse(QRect(QPoint(cx - 30, cy - 34), QPoint(cx + 30, cy + 6)));
    canvas.restore();
}
