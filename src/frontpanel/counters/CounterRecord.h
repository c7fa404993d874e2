#pragma once
#include "core/paint/Colors.h"
#include <cstdint>

class ValueReader;
class ValueWriter;

// The counter's own record (TCounter), after the element base record; the
// digit colour from release 40 (white before). Throws StreamError on a
// damaged record, leaving the record unchanged.
struct TCounterRecord {
    int Digits = 4;
    int32_t StartValue = 0;
    int Height = 32, Width = 100;
    TColor DigitColor = Colors::clWhite;

    void SaveToStream(ValueWriter &w) const;
    void LoadFromStream(ValueReader &r, int version);
};
