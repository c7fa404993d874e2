#pragma once
#include "frontpanel/leds/LedBarLevels.h"
#include "core/paint/Colors.h"
#include <QString>
#include <cstdint>

class ValueReader;
class ValueWriter;

// The own records of the LED elements, after the element base record. Each
// reader throws StreamError on a damaged record and leaves the record
// unchanged then; counts and kinds are range-checked.

// TPLED, TDuoLED, TRGBLED.
struct TLedRecord {
    TColor Farbe1 = 0x00FF00;
    TColor Frame = Colors::clBtnFace; // applied only when not a system colour
    int Stil = 0;
    int OldSize = 0;                  // before release 40 only
    TColor Farbe2 = 0x0000FF;
    TColor Farbe3 = 0x00FFFF;
    QString Text;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 10; // points
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    TColor FontColor = 0;

    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r, int version);
};

// TLEDBAR.
struct TLedBarRecord {
    LedBarLevels::Zones Zones;
    int Form = 0;
    int Count = 10;
    int Mode = 0;
    bool PeakHold = true;
    int Attack = 0;
    int Decay = 50;
    int Orientation = 0;
    double Von = 0.0, Bis = 100.0;
    int Gap = 2; // release 40; older records: 2 for circles, else 0

    void SaveToStream(ValueWriter &w) const;
    // A release-3 triangle up (form 2) reads as a rectangle.
    void LoadFromStream(ValueReader &r, int version);
};

// TLeuchtbalken (no version test).
struct TLuminousBarRecord {
    int Width = 16, Height = 160;
    LedBarLevels::Zones Zones;
    int Mode = 0;
    int Attack = 0, Decay = 50;
    int Orientation = 0;
    double Von = 0.0, Bis = 100.0;

    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r);
};
