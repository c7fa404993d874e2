#pragma once
#include "core/paint/Colors.h"
#include "frontpanel/ElementFace.h"
#include "core/text/Extended.h"
#include <QString>

// What the indicator components see of their elements (see ElementFace.h).
// Each element class derives from the face its component drives.

// TPLED, TDuoLED, TRGBLED.
class LedFace : public TFP_ElementFace {
public:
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
class BarFace : public TFP_ElementFace {
public:
    virtual void SetWert(Extended value) = 0;
    virtual int GetLEDAttack() const = 0;
    virtual void SetLEDAttack(int ms) = 0;
    virtual int GetLEDDecay() const = 0;
    virtual void SetLEDDecay(int ms) = 0;
    virtual bool GetLEDPeakHold() const { return false; }
    virtual void SetLEDPeakHold(bool) {}
};

// TMeter.
class MeterFace : public TFP_ElementFace {
public:
    virtual void SetMWert(double value) = 0;
};

// TPLampe.
class LampFace : public TFP_ElementFace {
public:
    virtual void SetIstSpannung(Extended volts) = 0;
    virtual TColor LampColour() const = 0;
};

// TNumDisplay, TTDisplay, TLEDDisplay.
class NumDisplayFace : public TFP_ElementFace {
public:
    virtual double GetNDValue() const = 0;
    virtual void SetNDValue(double value) = 0;
    virtual QString GetNDUserText() const = 0;
    virtual void SetNDUserText(const QString &text) = 0;
    // The format shows texts ("$String").
    virtual bool ShowsText() const = 0;
    virtual void SetNDEingeschaltet(bool on) = 0;
    // What the display shows now (number and unit, or the text).
    virtual QString ShownText() const = 0;
    // The LED display's digit colour; plain displays ignore it.
    virtual TColor DigitColour() const { return Colors::clBlack; }
    virtual void SetDigitColour(TColor) {}
};

// TCounter.
class CounterFace : public TFP_ElementFace {
public:
    virtual int32_t GetCZaehlerstand() const = 0;
    virtual void SetCZaehlerstand(int32_t count) = 0;
    virtual void Increment() = 0;
    virtual void Decrement() = 0;
    virtual int32_t Preset() const = 0;
    virtual QString DigitText() const = 0;
};

// T7Segment: bit 0 = a .. bit 6 = g.
class SegmentFace : public TFP_ElementFace {
public:
    virtual void SetSegments(int pattern) = 0;
    virtual int Segments() const = 0;
};

// THexDisplay.
class HexDisplayFace : public TFP_ElementFace {
public:
    virtual uint32_t GetStand() const = 0;
    virtual void SetStand(uint32_t stand) = 0;
    virtual QChar ShownChar() const = 0;
};

// TASCII_Display.
class AsciiDisplayFace : public TFP_ElementFace {
public:
    virtual void WriteChar(int code) = 0;
    virtual void ClearText() = 0;
};
