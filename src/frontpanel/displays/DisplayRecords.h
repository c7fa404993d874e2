#pragma once
#include "core/paint/Colors.h"
#include "core/text/Format.h"
#include <QString>
#include <cstdint>

class ValueReader;
class ValueWriter;

// The own records of the display elements, after the element base record.
// Each reader throws StreamError on a damaged record and leaves the record
// unchanged then; sizes, counts and kinds are range-checked.

// A font as the display records keep it (points; style bits bold 1,
// italic 2, underline 4, strike-out 8).
struct TRecordFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    uint8_t Style = 0;
};

// TNumDisplay and TTDisplay; the format record and the alignment from
// release 40 (before: the format from the digit counts, centred).
struct TNumDisplayRecord {
    static constexpr int kFontNameCapacity = 31;
    TRecordFont Font;
    TColor FontColor = 0;  // applied only when not a system colour
    TColor Background = 0; // the same
    bool AutoRange = false;
    QString Unit = QStringLiteral("V");
    TFormat Format;
    int VorKomma = 0, NachKomma = 0;
    int Width = 160, Height = 32;
    int Alignment = 2; // 0 left, 1 right, 2 centre

    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r, int version);
};

// What TLEDDisplay appends (always).
struct TLedDigitsRecord {
    int Thickness = 2, Height = 5, Width = 8;
    TColor Inactive = 0x808080;
    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r);
};

// T7Segment (no version test).
struct TSegmentRecord {
    int Width = 32, Height = 64;
    TColor On = 0x00FF00, Off = 0x008000;
    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r);
};

// THexInput (decimal mode from release 3) and THexDisplay (colours only).
struct THexRecord {
    TColor Colour = 0x00FF00;
    TColor Background = 0;
    bool Input = false;
    int32_t StartValue = 0;
    bool Decimal = false;
    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r, int version);
};

// TASCII_Display and TTastatur (no version test).
struct TMemoRecord {
    int Width = 160, Height = 64;
    TRecordFont Font;
    TColor FontColor = 0;
    TColor Colour = 0xFFFFFF;
    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r);
};
