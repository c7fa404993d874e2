/*
 * Turns a value into a percentage, and the percentage into the LED bar's lit LEDs. Timer ticks
 * move the shown level toward the target step by step. The file also lays out each LED's rectangle
 * and the luminous bar's pixel levels. LedBarLevels keeps a target, a shown and a peak level.
 * SetCount sets m_n and the zone colours that SetPercent and Update rely on, and the constructor
 * calls it first. SetPercent either jumps the shown level or leaves it to AttackTick and
 * DecayTick. Each returns the LEDs whose lit flag changed, so the caller can repaint only those.
 */
#include "frontpanel/leds/LedBarLevels.h"
#include "core/text/Numbers.h"
#include <algorithm>
#include <cmath>

int BarPercent(long double x, double from, double to)
{
    const long double width = std::fabs((long double)to - from);
    if (!(width > 0) || std::isnan(x))
        return 0;
    long double p = (x - from) / width * 100;
    if (std::isnan(p))
        return 0;
    // Limiting to -1..101 before rounding keeps a huge long double out of the int conversion; the
    // second clamp then trims to 0..100. Example: x = 150 on 0..100 gives p = 150, limited to 101,
    // then 100.
    p = std::clamp<long double>(p, -1, 101);
    return std::clamp(int(Num::Round(p)), 0, 100);
}

void LedBarLevels::SetCount(int n, const Zones &z)
{
    m_n = std::clamp(n, kMinLeds, kMaxLeds);
    for (int i = 1; i <= m_n; ++i) {
        // P is the percentage at LED i's lower edge: with 10 LEDs, LED 1 gives 90 and LED 10 gives
        // 0. Each later limit test overrides the earlier colour. With limits 40, 60, 80, LED 1
        // (90) takes colour4 and LED 8 (20) takes colour1.
        const double P = double(m_n - i) * 100.0 / m_n;
        TColor c = z.limit1 > P ? z.colour1 : z.colour2;
        if (!(z.limit2 > P))
            c = z.colour3;
        if (!(z.limit3 > P))
            c = z.colour4;
        m_colour[i] = c;
    }
}

LedBarLevels::Changed LedBarLevels::SetPercent(int p, bool attackOff, bool decayOff)
{
    m_percent = std::clamp(p, 0, 100);
    const int old = m_target;
    // Percent 0 gives level n + 1 (nothing lit) and 100 gives level 1 (all lit). With n = 10 and
    // 35 %, 0.65 x 10 = 6.5 truncates to 6, so level 7 lights LEDs 7..10.
    m_target = Num::TruncToInt((100 - m_percent) / 100.0 * m_n) + 1;
    // A level number that falls or stays means the bar rose or held, so the peak follows it. On a
    // drop the peak stays at the old, higher position.
    if (old >= m_target)
        m_peak = m_target;
    Changed changed;
    // With the matching timer off, a rise (shown level above target) or a fall jumps at once.
    // Otherwise the shown level is left to the ticks and the returned list is empty.
    if ((attackOff && m_shown > m_target) || (decayOff && m_shown < m_target)) {
        changed = Update(m_target);
        m_shown = m_target;
    }
    return changed;
}

LedBarLevels::Changed LedBarLevels::AttackTick()
{
    // Moves a tenth of the remaining distance, at least one LED, so a long rise slows as it nears
    // the target. Update still runs when already there and reports only flags that differ.
    const int step = std::max((m_shown - m_target) / 10, 1);
    if (m_shown > m_target)
        m_shown -= step;
    return Update(m_shown);
}

LedBarLevels::Changed LedBarLevels::DecayTick()
{
    const int step = std::max((m_target - m_shown) / 10, 1);
    if (m_shown < m_target)
        m_shown += step;
    return Update(m_shown);
}

LedBarLevels::Changed LedBarLevels::Update(int level)
{
    Changed changed;
    for (int i = m_n; i >= 1; --i) {
        // In dot mode only the LED at the level is lit. Otherwise every LED from the level to the
        // zero end is lit, plus the peak LED when peak hold is on. Level n + 1 lights nothing in
        // either mode.
        const bool lit = DotMode ? i == level : (i >= level || (i == m_peak && PeakHold));
        if (lit != m_lit[i]) {
            m_lit[i] = lit;
            changed.push_back(i);
        }
    }
    return changed;
}

QRect LedBarRect(int led, int n, int g, int orientation, int figure, int f, int width, int height)
{
    const int k = led - 1;
    const bool vertical = orientation == 0 || orientation == 1;
    const int L0 = f, T0 = f, R0 = width - f, B0 = height - f;
    const int along = vertical ? B0 - T0 : R0 - L0;
    // s is the LED size along the bar after n - 1 gaps, and m centres what truncation leaves over.
    // Example: along 100, 10 LEDs, gap 2 gives s = 82 / 10, truncated to 8, and m = (100 - 80 -
    // 18) / 2 = 1.
    const int s = Num::TruncToInt(double(along - g * (n - 1)) / n);
    const int m = (along - s * n - g * (n - 1)) / 2;
    int j = k;
    // Orientations 1 and 2 reverse the order, so LED 1, the full-scale end, sits at the bottom or
    // at the right; otherwise it sits at the top or left.
    if (orientation == 1 || orientation == 2)
        j = n - 1 - k;
    const int start = (vertical ? T0 : L0) + m + j * (s + g);
    if (vertical) {
        // Circles (figure 0) are s wide across the bar and centred; other figures fill the bar's
        // inner width.
        const int left = figure == 0 ? (width - s) / 2 : L0;
        const int right = figure == 0 ? (width + s) / 2 : R0;
        return QRect(QPoint(left, start), QPoint(right - 1, start + s - 1));
    }
    const int top = figure == 0 ? (height - s) / 2 : T0;
    const int bottom = figure == 0 ? (height + s) / 2 : B0;
    return QRect(QPoint(start, top), QPoint(start + s - 1, bottom - 1));
}

namespace LuminousBar {

int LevelPixel(int p, int orientation, int i, int length)
{
    const double f = RisesToSmaller(orientation) ? (100 - p) / 100.0 : p / 100.0;
    // Maps the percent to a pixel between i + 1 and length - i - 1; for up and left the scale is
    // reversed so 100 % lands at the small end. Example: length 161, inset 2, 50 % right gives 155
    // x 0.5 = 77.5, truncated to 77, plus 3 gives 80.
    return i + 1 + Num::TruncToInt((length - 2 * i - 2) * f);
}

int Tick(int shown, int target, int orientation, bool attack)
{
    const int step = std::max(1, std::abs((target - shown) / 10));
    // A rise moves toward smaller pixels for up and left.
    const bool towardSmaller = attack == RisesToSmaller(orientation);
    if (towardSmaller && target < shown)
        return shown - step;
    if (!towardSmaller && shown < target)
        return shown + step;
    return shown;
}

} // namespace LuminousBar
