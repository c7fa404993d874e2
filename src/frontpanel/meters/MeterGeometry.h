#pragma once
#include <QPoint>
#include <optional>

// The arithmetic of the pointer meter (TMeter and its movement tmesswerk):
// value to angle, the eight layouts' pivots, scale points and pointer tips,
// the tick angles and lengths, and the pointer inertia. Angles are radians;
// the scale runs from 5pi/4 (start value) to 3pi/4 (end value).
namespace MeterGeometry {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStartAngle = 5 * kPi / 4;
constexpr double kEndAngle = 3 * kPi / 4;
constexpr int kTypeCount = 8;

// Characteristics: 0 linear, 1 logarithmic up, 2 logarithmic down (3 "no
// scale" is a scale characteristic only).
struct ValueAngle {
    double value = 0;  // the value after clamping to the range
    double angle = kStartAngle;
};
// The angle of a value on the range left..right; nullopt when the range is
// narrower than 1e-6 (the pointer stays). A reversed range is always linear.
// Values that are not numbers count as the start value.
std::optional<ValueAngle> AngleOf(double value, double left, double right, int characteristic);

// The width/height ratio: 5/3 for type 0, 1 for types 4 to 7, -1 (free) else.
double AspectRatio(int type);

QPoint Pivot(int type, int w, int h);
// The point of radius a at angle b on the scale of a layout.
QPoint ScalePoint(int type, QPoint pivot, int w, int h, double a, double b);
QPoint PointerTip(int type, QPoint pivot, int w, int h, double b);
// The size radii are measured in: the height, the width for types 2 and 3.
int RadiusBase(int type, int w, int h);

// The angle of tick i of n for a scale characteristic in a layout.
double TickAngle(int scaleCharacteristic, int type, int i, int n);

// Which ticks 1..n+1 are long: the first major tick, then every `step`-th.
class LongTicks {
public:
    LongTicks(int first, int step) : m_first(first), m_step(step) {}
    // Whether tick number k (counted from 1, in order) is long.
    bool Next(int k);

private:
    int m_first;
    int m_step;
    int m_shortSince = 0;
};

// One inertia tick: five moves toward the target; each move's angle is
// handed to `draw` when given. Returns the new pointer angle.
template <class Draw>
double InertiaTick(double pointer, double target, int inertia, Draw &&draw);
double InertiaTick(double pointer, double target, int inertia);

double ClampAngle(double a);

} // namespace MeterGeometry

template <class Draw>
double MeterGeometry::InertiaTick(double pointer, double target, int inertia, Draw &&draw)
{
    if (inertia == 0)
        return pointer;
    const double d = target - pointer;
    const bool near = d < 0.6 && d > -0.6;
    for (int k = 0; k < 5; ++k) {
        if (near) {
            pointer = ClampAngle(pointer + d / (inertia / 2.0) / 6);
        } else {
            pointer = ClampAngle(pointer) + d / inertia / 6;
        }
        draw(pointer);
    }
    return pointer;
}
