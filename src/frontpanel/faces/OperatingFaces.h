#pragma once
#include "frontpanel/ElementFace.h"
#include "core/text/Extended.h"
#include <optional>

// What the operating components read of their elements and the settings the
// components make on them after creation. An element class derives from
// TFP_Element and its face; components reach the face with
// ElementFaces::Of<Face>(FrontElement) (a cross-cast from the element's
// TFP_ElementFace).

// A switch or push button.
class SwitchFace {
public:
    virtual ~SwitchFace() = default;
    virtual bool GetEingeschaltet() const = 0;
    // Push-button mode: on only while held.
    virtual void SetTaster(bool taster) = 0;
};

// A knob or slider: its value, and the digital mode (0..255, whole values)
// the digital components put it in.
class ValueFace {
public:
    virtual ~ValueFace() = default;
    virtual Extended GetWert() const = 0;
    virtual void SetBisteDigital(bool digital) = 0;
};

// The joystick: the stick's position (-100..100 on each axis) and whether a
// mouse button holds its knob.
class JoystickFace {
public:
    virtual ~JoystickFace() = default;
    struct XY {
        Extended X = 0;
        Extended Y = 0;
    };
    virtual XY GetXY() const = 0;
    virtual bool KnobHeld() const = 0;
};

// The thumbwheel: one queued turn event per notch, up (true) or down.
class ThumbwheelFace {
public:
    virtual ~ThumbwheelFace() = default;
    // The direction of the oldest queued event, if any, without removing it.
    virtual std::optional<bool> FirstEvent() const = 0;
    virtual void DropFirstEvent() = 0;
    virtual void ClearEvents() = 0;
};
