/*
 * Implements the x-y recorder over an XY recorder face. Calculate turns falling edges of |Add and
 * |RST into a stored point and an emptied plot. Each display refresh moves the marker to the live
 * input point. The face can also ask for a point through the callback set in SimStart.
 */
#include "recorders/BT_XY_Schreiber.h"
#include "core/text/Sprachen.h"
#include "frontpanel/ElementFace.h"
#include "recorders/RecorderFaces.h"
#include "recorders/RecorderSigns.h"
#include <QPainter>

TBTXY::TBTXY()
{
    SetInputCount(4);
    SetOutputCount(0);
    FrontClassName = QStringLiteral("TFPXY");
    SetPraefix(QStringLiteral("XY"));
    OnDisplayList = true;
    HelpId = 18070;
}

QString TBTXY::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("X/Y-Schreiber"), QStringLiteral("X/Y plotter"), QStringLiteral("Plotteur X/Y"));
}

void TBTXY::NameInputPins()
{
    // Names the pins only when the component has its own four inputs.
    if (InputCount != 4)
        return;
    Input(0).SetName(QStringLiteral("Xin"));
    Input(1).SetName(QStringLiteral("Yin"));
    Input(2).SetName(QStringLiteral("|Add"));
    Input(3).SetName(QStringLiteral("|RST"));
}

void TBTXY::LoadFromStream(ValueReader &reader, int version)
{
    TBTFront::LoadFromStream(reader, version);
    // Records written before "|RST" existed have three inputs; any other
    // count read is brought back to the component's own.
    RecorderSigns::SetPinCounts(*this, 4, 0);
    // The names are set again after the pin counts are restored.
    NameInputPins();
}

void TBTXY::AddPoint()
{
    // Passes Yin (input 1) before Xin (input 0).
    if (auto *f = ElementFaces::Of<XYRecorderFace>(FrontElement))
        f->SetPoint(double(ReadInputValue(1)), double(ReadInputValue(0)));
}

void TBTXY::RefreshDisplay()
{
    // Uses the same Yin-then-Xin order as AddPoint.
    if (auto *f = ElementFaces::Of<XYRecorderFace>(FrontElement))
        f->MoveMarker(double(ReadInputValue(1)), double(ReadInputValue(0)));
}

void TBTXY::Calculate()
{
    const bool add = ReadInputBit(2);
    const bool rst = ReadInputBit(3);
    // The reset is handled before the add, so a point added in the same step stays on the emptied
    // plot.
    if (!rst && m_lastRst)
        if (auto *f = ElementFaces::Of<XYRecorderFace>(FrontElement))
            f->ResetPlot();
    if (!add && m_lastAdd)
        AddPoint();
    m_lastAdd = add;
    m_lastRst = rst;
}

void TBTXY::SimStart()
{
    if (auto *f = ElementFaces::Of<XYRecorderFace>(FrontElement))
        f->SetOnAdd([this] { AddPoint(); });
    // Starting from LOW means no falling edge is seen until an input has been HIGH during the run.
    m_lastAdd = m_lastRst = false;
}

void TBTXY::Draw(QPainter &canvas)
{
    TBTFront::Draw(canvas);
    const int cx = (Body.Left + Body.Right) / 2, cy = (Body.Top + Body.Bottom) / 2;
    canvas.save();
    RecorderSigns::DrawSignText(*this, canvas, cx - 26, cy - 75, 40, QStringLiteral("X/Y"));
    RecorderSigns::DrawAxes(canvas, cx, cy, 52, RecorderSigns::SignPen(*this));
    canvas.setPen(QPen(Ink(QColor(255, 255, 0)), 3));
    canvas.drawPolyline(QPolygon({QPoint(cx - 26, cy + 15), QPoint(cx - 6, cy + 15), QPoint(cx + 9, cy - 25)}));
    canvas.restore();
}
