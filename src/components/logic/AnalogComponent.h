#pragma once
#include "components/logic/LogicComponent.h"
#include <QPoint>
#include <initializer_list>

// What tells one analogue block from another besides its step and its sign:
// the fixed pins with their names, the prefix, the help number and the
// library names.
struct TAnalogDescription {
    const char *Praefix;
    int HelpId;
    // Pin names in pin order; the lists end at the first nullptr.
    const char *Inputs[7];
    const char *Outputs[4];
    bool HasProperties;
    // German, English, French; "\r" breaks a name in the library panel.
    const char *BiboNames[3];

    int InputCount() const;
    int OutputCount() const;
};

// An analogue or control block with a fixed set of pins. A damaged record
// that carries other pin counts gets the class's pins again once its
// layout has been consumed, so a step never reaches a missing pin.
//
// Values that are not finite never reach a net: WriteFiniteValue leaves
// the output as it was instead, so one bad input or an overflow cannot
// spread through the whole circuit.
class TAnalogComponent : public TLogicComponent {
public:
    void LoadFromStream(ValueReader &reader, int version) override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    const TAnalogDescription &Description() const { return m_description; }

protected:
    explicit TAnalogComponent(const TAnalogDescription &description);

    // Writes x unless it is NaN or infinite; returns whether it wrote.
    bool WriteFiniteValue(int output, Extended x);

    // The red curve (pen width 2, whatever the selection) and the black
    // frame from (-40, -54) to (+40, +26) that the transfer elements and
    // controllers draw; points relative to the body centre.
    void DrawCurveInFrame(QPainter &canvas, std::initializer_list<QPoint> curve) const;
    void DrawRedCurve(QPainter &canvas, std::initializer_list<QPoint> curve) const;
    void DrawFrame(QPainter &canvas) const;
    // A polyline of pen width 2 in the current pen colour, points relative
    // to the body centre.
    void DrawLines(QPainter &canvas, std::initializer_list<QPoint> points) const;

private:
    const TAnalogDescription &m_description;
};

namespace analog {

// v limited to [min, max]: above max it becomes max, then below min it
// becomes min (so min wins when the limits cross). NaN stays NaN.
Extended Limit(Extended v, Extended min, Extended max);

// v where it is finite, else `fallback`; for values read from files and
// state files, which must never bring NaN or infinity into a component.
Extended FiniteOr(Extended v, Extended fallback);

} // namespace analog
