#pragma once
#include "core/paint/Colors.h"
#include <QRect>
#include <vector>

class ValueReader;
class ValueWriter;

// The slider's pixel geometry along its length L (height when vertical,
// width when horizontal) and across it (C).
struct TSliderGeometry {
    int Low = 0;  // knob centre at the low end (pL)
    int High = 0; // at the high end (pH)
    QRect Track;

    static TSliderGeometry For(int width, int height, bool vertical, int inset);
    int Span() const { return High - Low; }
};

// Value and position of the slider: MinWert..MaxWert over Low..High,
// linear (0), logarithmic rising (1) or falling (2), rounded to whole
// values (halves to even) with GanzWert.
struct TSliderScale {
    int MinWert = 0;
    int MaxWert = 255;
    bool GanzWert = true;
    int Characteristic = 0;

    // A track without length (or shorter than none), or a range of zero
    // width, maps everything to the low end and MinWert; logarithms only see values within the range.
    double PositionToValue(int p, const TSliderGeometry &g) const;
    int ValueToPosition(double x, const TSliderGeometry &g) const;
    // One step of the wheel, keys and hotkeys: a whole value when GanzWert
    // and there is more than one pixel per unit, else one pixel. Returns the
    // new position.
    int Step(int position, int direction, const TSliderGeometry &g) const;
};

// Dragging with the centre detent: reaching or crossing the middle stops
// there and the next 10 moves are swallowed. Returns false for a swallowed
// move, else the coordinate to take (c along the slider).
class TSliderDrag {
public:
    static constexpr int kHold = 10;
    void Start() { m_hold = 0; }
    bool Move(int &c, int position, int middle, bool detent);

private:
    int m_hold = 0;
};

namespace SliderScale {
struct Tick {
    int At;     // along the slider, in canvas coordinates
    bool Long;
};
std::vector<Tick> Ticks(int characteristic, int divisions, int firstLong, int spacing, const TSliderGeometry &g,
                        bool vertical);
} // namespace SliderScale

// The slider's own fields after the element base record.
//   1 SkalenFarbe raw 4 · background raw 4 · GanzWert raw 1 · MaxWert raw
//     int16 · MinWert raw int16 · Senkrecht raw 1 · height, width raw int16
//   2 start value Integer
//   3 (v >= 3) value characteristic, scale characteristic, divisions, first
//     long tick, spacing Integer; snap to centre Boolean
struct TSliderRecord {
    TColor SkalenFarbe = 0x808080;
    TColor Background = Colors::clBtnFace;
    bool GanzWert = true;
    int16_t MaxWert = 255;
    int16_t MinWert = 0;
    bool Senkrecht = true;
    int16_t Height = 160;
    int16_t Width = 32;
    int32_t StartValue = 0;
    int32_t Characteristic = 0;
    int32_t ScaleCharacteristic = 1;
    int32_t Divisions = 20;
    int32_t FirstLong = 1;
    int32_t Spacing = 2;
    bool Detent = false;

    void SaveToStream(ValueWriter &writer) const;
    void LoadFromStream(ValueReader &reader, int version);
    bool operator==(const TSliderRecord &) const = default;
};
