#pragma once
#include "core/paint/Colors.h"
#include <QRect>
#include <array>
#include <vector>

// Percent of a value on a range, shared by the LED bar and the luminous
// bar: round((x - from) / |to - from| x 100), limited to 0..100. A range of
// no width, or a value that is not a number, gives 0 %; a huge value is
// limited before it becomes an integer.
int BarPercent(long double value, double from, double to);

// The levels of the LED bar (TLEDBAR): LED 1 is the full-scale end, LED n
// the zero end; a level L lights LEDs L..n (L = 1 full, n + 1 empty).
class LedBarLevels {
public:
    static constexpr int kMinLeds = 3;
    static constexpr int kMaxLeds = 50;

    struct Zones {
        TColor colour1 = 0x00FF80, colour2 = 0x00FFFF, colour3 = 0x0080FF, colour4 = 0x0000FF;
        int limit1 = 40, limit2 = 60, limit3 = 80;
    };

    LedBarLevels() { SetCount(10, Zones()); }

    // Limits n to 3..50 and gives each LED its zone colour.
    void SetCount(int n, const Zones &zones);
    int Count() const { return m_n; }
    TColor ZoneColour(int led) const { return m_colour[led]; }
    bool Lit(int led) const { return m_lit[led]; }

    // Every setter and tick returns the LEDs whose lit flag changed.
    using Changed = std::vector<int>;
    // attackOff / decayOff: the timer's interval is 0 (the level jumps).
    Changed SetPercent(int p, bool attackOff, bool decayOff);
    Changed AttackTick();
    Changed DecayTick();
    // Re-lights the LEDs for a level (mode or peak hold changed).
    Changed Update(int level);

    int Percent() const { return m_percent; }
    int TargetLevel() const { return m_target; }
    int ShownLevel() const { return m_shown; }
    int PeakLevel() const { return m_peak; }
    bool DotMode = false;
    bool PeakHold = true;

private:
    int m_n = 10;
    int m_percent = 0;
    int m_target = 0;
    int m_shown = 1;
    int m_peak = 0;
    std::array<bool, kMaxLeds + 1> m_lit{};
    std::array<TColor, kMaxLeds + 1> m_colour{};
};

// The rectangle of LED i (1-based) of an LED bar: orientation 0 up, 1 down,
// 2 right, 3 left; figure 0 (circle) keeps round and centred.
QRect LedBarRect(int led, int n, int gap, int orientation, int figure, int inset, int width, int height);

// The luminous bar (TLeuchtbalken): levels are pixels along the bar.
namespace LuminousBar {
// Orientation 0 up, 1 down, 2 right, 3 left; L the bar's length (height
// for 0 and 1, else width), i the frame inset.
int LevelPixel(int percent, int orientation, int inset, int length);
// Whether a rise of the level means a smaller pixel.
inline bool RisesToSmaller(int orientation) { return orientation == 0 || orientation == 3; }
// One tick toward the target by a tenth of the distance, at least 1 pixel;
// `attack` the rise timer, else the fall timer.
int Tick(int shown, int target, int orientation, bool attack);
// The length snapped to 4k + 1.
inline int SnapLength(int length) { return length / 4 * 4 + 1; }
} // namespace LuminousBar
