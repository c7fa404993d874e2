#pragma once
#include "core/paint/Colors.h"
#include "core/text/Extended.h"
#include <QString>

// What the indicator components see of their elements: plain interfaces an
// element class derives from beside TFP_Element; components reach them with
// ElementFaces::Of<Face>(FrontElement) (see frontpanel/ElementFace.h).

// TPLED, TDuoLED, TRGBLED.
class LedFace {
public:
    virtual ~LedFace() = default;
    virtual bool GetEingeschaltet() const = 0;
    virtual void SetEingeschaltet(bool on) = 0;
    virtual int GetDuoLEDStatus() const = 0;
    virtual void SetDuoLEDStatus(int status) = 0;
    virtual void SetRGBFarbe(TColor colour) = 0;
    virtual TColor CurrentColor() const = 0;
    virtual bool LeftDown() const = 0;
    virtual bool RightDown() const = 0;
    virtual bool MouseOver() const = 0;
};

// TLEDBAR and TLeuchtbalken (the luminous bar has no peak hold).
class BarFace {
public:
    virtual ~BarFace() = default;
    virtual void SetWert(Extended value) = 0;
    virtual int GetLEDAttack() const = 0;
    virtual void SetLEDAttack(int ms) = 0;
    virtual int GetLEDDecay() const = 0;
    virtual void SetLEDDecay(int ms) = 0;
    virtual bool GetLEDPeakHold() const { return false; }
    virtual void SetLEDPeakHold(bool) {}
};

// TMeter.
class MeterFace {
public:
    virtual ~MeterFace() = default;
    virtual void SetMWert(double value) = 0;
};

// TPLampe.
class LampFace {
public:
    virtual ~LampFace() = default;
    virtual void SetIstSpannung(Extended volts) = 0;
    virtual TColor LampColour() const = 0;
};

// TNumDisplay, TTDisplay, TLEDDisplay.
class NumDisplayFace {
public:
    virtual ~NumDisplayFace() = default;
    virtual double GetNDValue() const = 0;
    virtual void SetNDValue(double value) = 0;
    virtual QString GetNDUserText() const = 0;
    virtual void SetNDUserText(const QString &text) = 0;
    // The format shows texts ("$String").
    virtual bool ShowsText() const = 0;
    virtual void SetNDEingeschaltet(bool on) = 0;
    // What the display shows now (number and unit, or the text).
    virtual QString ShownText() const = 0;
    // Makes it the text display's element: it shows its user text, aligned,
    // in place of number and unit, and its dialog offers the alignment.
    // Set when the element is linked to a text-display component, not
    // stored.
    virtual void SetTextDisplay() = 0;
    // The LED display's digit colour; plain displays ignore it.
    virtual TColor DigitColour() const { return Colors::clBlack; }
    virtual void SetDigitColour(TColor) {}
};

// TCounter.
class CounterFace {
public:
    virtual ~CounterFace() = default;
    virtual int32_t GetCZaehlerstand() const = 0;
    virtual void SetCZaehlerstand(int32_t count) = 0;
    virtual void Increment() = 0;
    virtual void Decrement() = 0;
    virtual int32_t Preset() const = 0;
    virtual QString DigitText() const = 0;
};

// T7Segment: bit 0 = a .. bit 6 = g.
class SegmentFace {
public:
    virtual ~SegmentFace() = default;
    virtual void SetSegments(int pattern) = 0;
    virtual int Segments() const = 0;
};

// THexDisplay.
class HexDisplayFace {
public:
    virtual ~HexDisplayFace() = default;
    virtual uint32_t GetStand() const = 0;
    virtual void SetStand(uint32_t stand) = 0;
    virtual QChar ShownChar() const = 0;
};

// TASCII_Display.
class AsciiDisplayFace {
public:
    virtual ~AsciiDisplayFace() = default;
    virtual void WriteChar(int code) = 0;
    virtual void ClearText() = 0;
};
