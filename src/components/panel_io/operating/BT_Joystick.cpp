/*
 * Reads two front-panel operating elements each step. The joystick copies the stick position and
 * knob hold to its outputs. The thumbwheel turns its queue of notch events into clock pulses with
 * a direction bit, paced by a countdown.
 */
#include "components/panel_io/operating/BT_Joystick.h"
#include "frontpanel/faces/OperatingFaces.h"
#include <QPainter>

namespace {

const TFrontDescription kJoyst = {"TBTJoyst", {"Joystick\r(virt.)", "Joystick\r(virt.)", "Joystick\r(virt.)"},
                                  {"JST", "JST", "JST"}, 0, 3, "", "MOV Y X", "TFPJoystick", 18175};
const TFrontDescription kRaendel = {"TBTRaendel", {"Einstellrad", "Thumbwheel", "Molette"}, {"RDL", "RDL", "RDL"},
                                    0, 2, "", "|CLK U/D", "TFPRaendel", 18135};

// A circle 36 across with a lever line, shared by both symbols.
void CircleWithLever(QPainter &canvas, QPoint c, QPoint leverEnd)
{
    canvas.setBrush(Qt::white);
    canvas.drawEllipse(c, 18, 18);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawLine(c, leverEnd);
}

} // namespace

TBTJoyst::TBTJoyst() : TFrontComponent(kJoyst) {}

void TBTJoyst::Calculate()
{
    const JoystickFace *j = Element<JoystickFace>();
    // Without an element, X and Y are 0 and MOV is LOW.
    const JoystickFace::XY xy = j ? j->GetXY() : JoystickFace::XY{};
    // The outputs are named "MOV Y X", so index 2 is X, 1 is Y and 0 is MOV.
    WriteOutputValue(2, xy.X);
    WriteOutputValue(1, xy.Y);
    WriteOutputBit(0, j && j->KnobHeld());
}

void TBTJoyst::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    CircleWithLever(canvas, c, c + QPoint(MirrorX(20), -30));
}

TBTRaendel::TBTRaendel() : TFrontComponent(kRaendel) {}

void TBTRaendel::SimStart()
{
    m_clock = false;
    m_countdown = 0;
    // Turns made while stopped are not carried into the run.
    if (ThumbwheelFace *w = Element<ThumbwheelFace>())
        w->ClearEvents();
}

void TBTRaendel::Calculate()
{
    // Trace: a notch in step n sets HIGH and countdown 5. Steps n+1 to n+5 only count down. Step
    // n+6 drops the event, goes LOW and sets 5 again. The next notch can start at n+12.
    if (m_countdown > 0) {
        --m_countdown;
        return;
    }
    ThumbwheelFace *w = Element<ThumbwheelFace>();
    if (!w)
        return;
    if (m_clock) {
        // The event is removed only at the falling edge, so it stays first in the queue while the
        // pulse is HIGH.
        w->DropFirstEvent();
        WriteOutputBit(0, false);
        m_clock = false;
        m_countdown = kPulseSteps;
        return;
    }
    if (const std::optional<bool> up = w->FirstEvent()) {
        WriteOutputBit(0, true);
        WriteOutputBit(1, *up);
        m_clock = true;
        m_countdown = kPulseSteps;
    }
}

void TBTRaendel::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    CircleWithLever(canvas, c, c + QPoint(0, -30));
    for (int dy = -12; dy <= 12; dy += 6)
        canvas.drawLine(c.x() - 8, c.y() + dy, c.x() + 8, c.y() + dy);
}
