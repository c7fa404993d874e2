#pragma once
#include "core/paint/Colors.h"
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

class ValueReader;
class ValueWriter;

// The knob's range: positions 0..Steps map to values Minimum..Maximum,
// linearly or along a logarithmic curve (1 rising, 2 inverse).
struct TKnobRange {
    static constexpr int kMinSteps = 10;
    static constexpr int kMaxSteps = 1000;

    int Steps = 200;
    int Position = 0;
    double Minimum = 0;
    double Maximum = 100;
    int Characteristic = 0;

    double Value() const;
    double ValueAt(int position) const;
    // The position whose value is the largest one not above x (for a
    // falling range the mirror of it); nothing on a range of zero width.
    void SetWert(double x);
    void SetSteps(int n);
    // Refused (false) when the two ends would be equal.
    bool SetMinimum(double x);
    bool SetMaximum(double x);
    void SetDigital();
    // Steps from the keys, wheel and hotkeys, kept within 0..Steps.
    void StepBy(int delta);
};

// Dragging: right and up turn clockwise; with the centre detent a move
// across the middle stops there and the next 15 moves are swallowed.
class TKnobDrag {
public:
    static constexpr int kDetentHold = 15;
    void Start() { m_hold = 0; }
    // The new position for a mouse move of (dx, dy) from the last position.
    int Move(int position, int steps, int dx, int dy, bool detent);

private:
    int m_hold = 0;
};

namespace KnobGeometry {
// The dot's centre for a W x H knob with the frame inset.
QPoint DotPosition(int position, int steps, int w, int h, int inset);
int DotRadius(int w, int inset);
int RingWidth(int h, int inset);
struct Tick {
    double Angle; // radians, as the scale draws them: x = sin, y = cos
    int Radius;
};
// The scale's ticks (none for characteristic 0).
std::vector<Tick> ScaleTicks(int characteristic, int divisions, int firstLong, int longStep, int h, int inset);
} // namespace KnobGeometry

namespace KnobPictures {
constexpr int kCount = 10;
// The knob picture of an index (0..9) in the given size.
QImage Picture(int index, int size);
// "Metallisch Silber" ... in the current language.
QString Name(int index);
} // namespace KnobPictures

// The knob's own fields after the element base record.
//   1 dot colour raw 4 · 2, 3 minimum, maximum raw double · 4 steps raw
//   int16 · 5 characteristic raw byte · 6 start value raw double  (always)
//   7 picture · 8 scale colour raw 4 · 9 scale characteristic
//   10 divisions · 11 first long tick · 12 long-tick step · 13, 14 width,
//   height Integer · 15 centre detent Boolean                  (v >= 3)
struct TPotiRecord {
    TColor DotColor = Colors::RGB(192, 192, 192);
    double Minimum = 0;
    double Maximum = 100;
    int16_t Steps = 200;
    uint8_t Characteristic = 0;
    double StartValue = 0;
    int32_t Picture = 0;
    TColor ScaleColor = Colors::RGB(128, 128, 128);
    int32_t ScaleCharacteristic = 1;
    int32_t Divisions = 10;
    int32_t FirstLong = 1;
    int32_t LongStep = 1;
    int32_t Width = 48;
    int32_t Height = 48;
    bool Detent = false;

    void SaveToStream(ValueWriter &writer) const;
    // Fields the version lacks keep their values; throws StreamError when
    // the record ends early.
    void LoadFromStream(ValueReader &reader, int version);
    bool operator==(const TPotiRecord &) const = default;
};
