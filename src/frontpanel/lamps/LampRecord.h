#pragma once
#include "core/paint/Colors.h"
#include "core/text/Extended.h"

class ValueReader;
class ValueWriter;

// The plastic lamp element's own record (TPLampe), after the element base
// record; the rated voltage from file version 3. Throws StreamError on a
// damaged record, leaving the record unchanged.
struct TLampRecord {
    static constexpr int kMaxSide = 1000;
    int Width = 32, Height = 32;
    TColor BaseColor = 0x0000FF;
    int LedClass = 0;
    int Angle = 0;
    int OuterDepth = 2;
    int OuterStyle = 1;
    Extended Rated = 5.0L;

    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r, int version);
};
