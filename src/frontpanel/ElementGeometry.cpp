/*
 * Implements the pure arithmetic behind panel elements: where a new element lands, and how frames,
 * grids and alignment move rectangles. It also finds the selection frame's eight handles, turns a
 * drag into a resize band, and writes and reads numbers as text. Only the placement cascade keeps
 * state, one point shared by every caller; every other function works on its arguments alone. A
 * resize goes HandleAt, then ResizeBand with the drag offset, optionally SnapBandEdges, then
 * ElementSizeFromBand.
 */
#include "frontpanel/ElementGeometry.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/text/Numbers.h"
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// --- Placement ------------------------------------------------------------------

namespace {
// Starts at (0, 0), which Take raises to (32, 32), so the first cascaded element goes to (32, 32).
QPoint g_next(0, 0);
} // namespace

QPoint ElementPlacement::Advance(QPoint p)
{
    p.rx() += kStep;
    if (p.x() <= kLast)
        return p;
    // Example: (160, 64) steps to x 192, past 160, so it becomes (32, 96); (160, 160) becomes (32,
    // 192), past the last row, so it wraps to (32, 32).
    p = QPoint(kStep, p.y() + kStep);
    if (p.y() > kLast)
        p = QPoint(kStep, kStep);
    return p;
}

QPoint ElementPlacement::Take()
{
    if (!Release::Behaviour().cascadeNewElements)
        return QPoint(kFixedPlace, kFixedPlace);
    // Raising both coordinates repairs the initial (0, 0) or a small point given to Set; points
    // off the 32 grid, such as (40, 40), are kept and advance by 32 from there.
    g_next = QPoint(std::max(g_next.x(), kStep), std::max(g_next.y(), kStep));
    const QPoint at = g_next;
    g_next = Advance(g_next);
    return at;
}

void ElementPlacement::Reset() { g_next = QPoint(kStep, kStep); }
QPoint ElementPlacement::Current() { return g_next; }
void ElementPlacement::Set(QPoint p) { g_next = p; }

// --- Frames, grid, alignment ---------------------------------------------------------

int ElementGeometry::FrameInset(int borderWidth, int bevelWidth, int bevelInner, int bevelOuter)
{
    // Example: border 2, bevel width 3, inner lowered, outer none gives 2 + 0 + 3 = 5.
    return borderWidth + (bevelOuter != 0 ? bevelWidth : 0) + (bevelInner != 0 ? bevelWidth : 0);
}

QPoint ElementGeometry::GridOffset(QPoint topLeft, int grid)
{
    if (grid == 0)
        return {};
    // % truncates toward zero, so with grid 8 a left of 10 gives offset -2 and a left of -10 gives
    // +2.
    return {-(topLeft.x() % grid), -(topLeft.y() % grid)};
}

int ElementGeometry::SnapTowardZero(int v, int grid)
{
    // Integer division truncates, so with grid 5 the value 13 gives 10 and -13 gives -10.
    return grid < 2 ? v : (v / grid) * grid;
}

QRect ElementGeometry::AlignToGrid(const QRect &r, int kind, int grid)
{
    if (grid < 2)
        return r;
    const Extended g = grid;
    const int w = r.width(), h = r.height();
    QRect out = r;
    // Halves round to even: with grid 8 a left of 12 (1.5 grids) snaps to 16, and a left of 20
    // (2.5 grids) also snaps to 16.
    auto snap = [&](Extended v) { return Num::RoundToInt(v / g) * grid; };
    switch (kind) {
    case 0: out.moveLeft(snap(r.left())); break;
    // The right edge, left + width, is snapped and the rectangle moved so that edge lands there;
    // the width never changes.
    case 1: out.moveLeft(snap(r.left() + w) - w); break;
    case 2: out.moveTop(snap(r.top())); break;
    case 3: out.moveTop(snap(r.top() + h) - h); break;
    // The centre is snapped, then the rounded half width subtracted: left 10, width 5, grid 8
    // gives centre 12.5, snapped to 16, minus 2, so left 14.
    case 4: out.moveLeft(snap(r.left() + Extended(w) / 2) - Num::RoundToInt(Extended(w) / 2)); break;
    case 5: out.moveTop(snap(r.top() + Extended(h) / 2) - Num::RoundToInt(Extended(h) / 2)); break;
    default: break;
    }
    return out;
}

int ElementGeometry::AlignValue(const QRect &ref, int kind)
{
    switch (kind) {
    case 0: return ref.left();
    // Right is left + width, one past QRect::right(), matching case 1 of AlignTo.
    case 1: return ref.left() + ref.width();
    case 2: return ref.top();
    case 3: return ref.top() + ref.height();
    // Both here and in AlignTo the half width is halved in integers, so elements of equal width
    // line up exactly.
    case 4: return ref.left() + ref.width() / 2;
    case 5: return ref.top() + ref.height() / 2;
    default: return 0;
    }
}

QRect ElementGeometry::AlignTo(const QRect &r, int value, int kind)
{
    QRect out = r;
    switch (kind) {
    case 0: out.moveLeft(value); break;
    case 1: out.moveLeft(value - r.width()); break;
    case 2: out.moveTop(value); break;
    case 3: out.moveTop(value - r.height()); break;
    case 4: out.moveLeft(value - r.width() / 2); break;
    case 5: out.moveTop(value - r.height() / 2); break;
    default: break;
    }
    return out;
}

QPoint ElementGeometry::ClampMove(QPoint d, const std::vector<QRect> &frames, QSize page)
{
    int dx = d.x(), dy = d.y();
    for (const QRect &f : frames) {
        // A frame at left 10 moved by dx -30 is stopped at dx -16, leaving its left at -6.
        if (f.left() + dx < -kFrameMargin)
            dx = -f.left() - kFrameMargin;
        if (f.top() + dy < -kFrameMargin)
            dy = -f.top() - kFrameMargin;
        // Past the right or bottom limit the move in that direction is dropped entirely rather
        // than shortened.
        if (f.left() + f.width() + dx > page.width() + kFrameMargin)
            dx = 0;
        if (f.top() + f.height() + dy > page.height() + kFrameMargin)
            dy = 0;
    }
    return {dx, dy};
}

// --- Selection frame handles and resizing ---------------------------------------------

QRect ElementGeometry::HandleRect(int handle, int W, int H)
{
    // Built from two inclusive corners, so each handle is 6 x 6 pixels.
    auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    switch (handle) {
    case 1: return r(0, 0, 5, 5);
    // Side handles are centred on the side: H 40 gives rows 17 to 22.
    case 2: return r(0, H / 2 - 3, 5, H / 2 + 2);
    case 3: return r(0, H - 6, 5, H - 1);
    case 4: return r(W / 2 - 3, 0, W / 2 + 2, 5);
    case 5: return r(W / 2 - 3, H - 6, W / 2 + 2, H - 1);
    case 6: return r(W - 6, H / 2 - 3, W - 1, H / 2 + 2);
    case 7: return r(W - 6, 0, W - 1, 5);
    case 8: return r(W - 6, H - 6, W - 1, H - 1);
    default: return {};
    }
}

bool ElementGeometry::HandleUsable(int handle, bool h, bool v)
{
    switch (handle) {
    case 2: case 6: return h;
    case 4: case 5: return v;
    case 1: case 3: case 7: case 8: return h && v;
    default: return false;
    }
}

int ElementGeometry::HandleAt(QPoint p, int W, int H, bool h, bool v)
{
    // The search runs from 8 down, so the higher number wins where handles overlap on small
    // frames. The first hit decides even when it is unusable, so a lower handle beneath it is
    // never returned.
    for (int n = kHandleCount; n >= 1; --n)
        if (HandleRect(n, W, H).contains(p))
            return HandleUsable(n, h, v) ? n : 0;
    return 0;
}

ElementGeometry::Band ElementGeometry::Band::Normalized() const
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

namespace {

int WidthFromHeight(int height, Extended ratio, int c)
{
    // The ratio applies to the size without the frame: height 50, ratio 2, c 10 gives (50 - 10) *
    // 2 + 10 = 90.
    return Num::RoundToInt((height - c) * ratio) + c;
}

int HeightFromWidth(int width, Extended ratio, int c)
{
    // The inverse: width 90, ratio 2, c 10 gives 50.
    return Num::RoundToInt((width - c) / ratio) + c;
}

} // namespace

ElementGeometry::Band ElementGeometry::ResizeBand(int handle, int W, int H, int dx, int dy, Extended ratio, int c)
{
    // A mostly vertical drag, ties included, lets the height lead at corner handles.
    const bool vertical = std::abs(dy) >= std::abs(dx);
    // The starting band is the frame less 5 on each side: W 100, H 60 gives (5, 5, 95, 55).
    Band b{5, 5, W - 5, H - 5};
    // Without a ratio each handle moves only its own edges; corners 7 and 8 move their right edge
    // only for a mostly horizontal drag.
    if (ratio <= 0) {
        switch (handle) {
        case 1: b.left = 5 + dx; b.top = 5 + dy; break;
        case 2: b.left = 5 + dx; break;
        case 3: b.left = 5 + dx; b.bottom = H - 5 + dy; break;
        case 4: b.top = 5 + dy; break;
        case 5: b.bottom = H - 5 + dy; break;
        case 6: b.right = W - 5 + dx; break;
        case 7:
            b.top = 5 + dy;
            if (!vertical)
                b.right = W - 5 + dx;
            break;
        case 8:
            b.bottom = H - 5 + dy;
            if (!vertical)
                b.right = W - 5 + dx;
            break;
        default: break;
        }
        return b;
    }
    switch (handle) {
    case 1:
        if (vertical) {
            b.top = 5 + dy;
            // The opposite edges stay put and the free edge follows the ratio, so this corner
            // keeps right and bottom fixed.
            b.left = b.right - WidthFromHeight(b.Height(), ratio, c);
        } else {
            b.left = 5 + dx;
            b.top = b.bottom - HeightFromWidth(b.Width(), ratio, c);
        }
        break;
    case 2:
        b.left = 5 + dx;
        // Side handles move one edge and rebuild the other dimension from the fixed top-left at 5.
        b.bottom = 5 + HeightFromWidth(b.Width(), ratio, c);
        break;
    case 3:
        if (vertical) {
            b.bottom = H - 5 + dy;
            b.left = b.right - WidthFromHeight(b.Height(), ratio, c);
        } else {
            b.left = 5 + dx;
            b.bottom = b.top + HeightFromWidth(b.Width(), ratio, c);
        }
        break;
    case 4:
        b.top = 5 + dy;
        b.right = 5 + WidthFromHeight(b.Height(), ratio, c);
        break;
    case 5:
        b.bottom = H - 5 + dy;
        b.right = 5 + WidthFromHeight(b.Height(), ratio, c);
        break;
    case 6:
        b.right = W - 5 + dx;
        b.bottom = 5 + HeightFromWidth(b.Width(), ratio, c);
        break;
    case 7:
        if (vertical) {
            b.top = 5 + dy;
            b.right = b.left + WidthFromHeight(b.Height(), ratio, c);
        } else {
            b.right = W - 5 + dx;
            b.top = b.bottom - HeightFromWidth(b.Width(), ratio, c);
        }
        break;
    case 8:
        if (vertical) {
            b.bottom = H - 5 + dy;
            b.right = b.left + WidthFromHeight(b.Height(), ratio, c);
        } else {
            b.right = W - 5 + dx;
            b.bottom = b.top + HeightFromWidth(b.Width(), ratio, c);
        }
        break;
    default: break;
    }
    return b;
}

ElementGeometry::Band ElementGeometry::SnapBandEdges(Band b, int handle, int grid, Extended ratio, int dx, int dy)
{
    if (grid < 2)
        return b;
    // Low edges go one pixel before a grid line and high edges one after: with grid 8 and an edge
    // of 21, left becomes 15 and right becomes 17.
    auto low = [grid](int e) { return (e / grid) * grid - 1; };
    auto high = [grid](int e) { return (e / grid) * grid + 1; };
    const bool left = handle == 1 || handle == 2 || handle == 3;
    const bool right = handle == 6 || handle == 7 || handle == 8;
    const bool top = handle == 1 || handle == 4 || handle == 7;
    const bool bottom = handle == 3 || handle == 5 || handle == 8;
    if (left)
        b.left = low(b.left);
    if (right)
        b.right = high(b.right);
    if (top)
        b.top = low(b.top);
    if (bottom)
        b.bottom = high(b.bottom);
    if (ratio <= 0)
        return b;
    const bool vertical = std::abs(dy) >= std::abs(dx);
    // Handles 4 and 5 always follow the height and 2 and 6 the width; corners follow the drag's
    // main direction, as in ResizeBand.
    const bool heightLeads = handle == 4 || handle == 5 || ((handle == 1 || handle == 3 || handle == 7 || handle == 8) && vertical);
    if (heightLeads) {
        // Here the ratio is taken on the band's own size, with no inset term.
        const int w = Num::RoundToInt(b.Height() * ratio);
        if (handle == 1 || handle == 3)
            b.left = b.right - w;
        else
            b.right = b.left + w;
    } else {
        const int h = Num::RoundToInt(b.Width() / ratio);
        if (handle == 1 || handle == 7)
            b.top = b.bottom - h;
        else
            b.bottom = b.top + h;
    }
    return b;
}

QSize ElementGeometry::ElementSizeFromBand(const Band &b)
{
    const Band n = b.Normalized();
    // Two is taken off for the one-pixel gap on each side; a band narrower than 2 gives 0 rather
    // than a negative size.
    return {std::max(0, n.Width() - 2), std::max(0, n.Height() - 2)};
}

// --- Number texts ----------------------------------------------------------------------

QString ElementText::FloatToText(Extended value)
{
    // Tested first so that -0 also writes as plain 0.
    if (value == 0)
        return QStringLiteral("0");
    // Infinities and NaN go through QString::number.
    if (!std::isfinite(double(value)))
        return QString::number(double(value));
    char buf[64];
    // %LG gives up to 8 significant digits with an upper-case E and drops trailing zeros, so
    // 1.5e-7 prints 1.5E-07.
    std::snprintf(buf, sizeof buf, "%.8LG", value);
    QString s = QString::fromLatin1(buf);
    // At least four exponent digits, as the general format writes them.
    static const QRegularExpression exp(QStringLiteral("E([+-])(\\d+)$"));
    const auto m = exp.match(s);
    if (m.hasMatch())
        s = s.left(m.capturedStart()) + QStringLiteral("E") + m.captured(1) + m.captured(2).rightJustified(4, QLatin1Char('0'));
    // snprintf uses the C locale's decimal point, which may be a comma.
    return s.replace(QLatin1Char(','), QLatin1Char('.'));
}

Extended ElementText::TextToFloat(const QString &text) { return formats::LeadingNumber(text); }
