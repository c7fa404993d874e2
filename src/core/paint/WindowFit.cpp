#include "core/paint/WindowFit.h"
#include <algorithm>
#include <array>
#include <functional>
#include <limits>

namespace WindowFit {

namespace {

qint64 OverlapArea(const QRect &a, const QRect &b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// How far apart two rectangles lie (0 when they touch or overlap).
qint64 Gap(const QRect &a, const QRect &b)
{
    const qint64 dx = std::max({qint64(0), qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy = std::max({qint64(0), qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx + dy;
}

// Places and sizes from files can be anything; far beyond every screen
// they all mean the same, and the arithmetic stays within int.
constexpr int kFar = 1 << 24;

int Bounded(int v) { return std::clamp(v, -kFar, kFar); }

// The valid ones of `rects`, each grown by `gap`.
QList<QRect> Grown(const QList<QRect> &rects, int gap)
{
    QList<QRect> grown;
    for (const QRect &r : rects)
        if (r.isValid())
            grown.append(r.adjusted(-gap, -gap, gap, gap));
    return grown;
}

// The areas of `rects` under `frame`, added up.
qint64 AreaUnder(const QRect &frame, const QList<QRect> &rects)
{
    qint64 sum = 0;
    for (const QRect &r : rects)
        sum += OverlapArea(frame, r);
    return sum;
}

const QRect &ScreenFor(const QRect &frame, const QList<QRect> &screens)
{
    const QRect *best = &screens.front();
    qint64 bestArea = -1;
    for (const QRect &screen : screens) {
        const qint64 area = OverlapArea(frame, screen);
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    if (bestArea > 0)
        return *best;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const qint64 gap = Gap(frame, screen);
        if (gap < bestGap) {
            best = &screen;
            bestGap = gap;
        }
    }
    return *best;
}

// The frame of a window at one side of a view: its top left corner, and
// the room beside it for the view's content.
struct FrameBeside {
    QPoint at;
    QRect content;
};

// The rooms of `sides` (right, below, left, above) where the content,
// `shown` now, fitted with `margin` around it, keeps at least `least` of
// its size.
QList<Room> RoomsOfSides(const std::array<FrameBeside, 4> &sides, const QSize &frame, const QMargins &m,
                         const QRect &shown, int margin, double least)
{
    QList<Room> rooms;
    for (const FrameBeside &side : sides) {
        const QRect &content = side.content;
        if (content.width() <= margin || content.height() <= margin)
            continue;
        const double scale = std::min({1.0, double(content.width() - margin) / shown.width(),
                                       double(content.height() - margin) / shown.height()});
        if (scale >= least)
            rooms.append({content, QRect(side.at, frame).marginsRemoved(m), scale});
    }
    return rooms;
}

// One axis: the frame's start and length inside [areaStart, areaStart + areaLength).
void FitAxis(int &start, int &length, int areaStart, int areaLength, int minimumLength, bool resizable)
{
    if (resizable && length > areaLength)
        length = std::max(areaLength, minimumLength);
    if (start + length > areaStart + areaLength)
        start = areaStart + areaLength - length;
    // The title bar and the left edge win over the far edges.
    if (start < areaStart)
        start = areaStart;
}

// The place of `frame`, at its size inside `area`, where `cost` is least:
// every place in steps of a few pixels, the area's far edges and the
// frame's own column and row; of equal ones the nearest to where the frame
// is.
QRect CheapestPlace(const QRect &frame, const QRect &area, const std::function<qint64(const QRect &)> &cost)
{
    const int lastX = std::max(area.left(), area.right() + 1 - frame.width());
    const int lastY = std::max(area.top(), area.bottom() + 1 - frame.height());
    constexpr int kStep = 8;
    // The frame's own column and row among them, so that it moves along
    // one axis only where that is enough.
    const auto candidates = [](int first, int last, int own) {
        QList<int> at;
        for (int v = first; v < last; v += kStep)
            at.append(v);
        at.append(last);
        if (own > first && own < last)
            at.append(own);
        return at;
    };
    qint64 best = cost(frame);
    QPoint bestAt = frame.topLeft();
    qint64 bestDistance = 0;
    for (int y : candidates(area.top(), lastY, frame.y()))
        for (int x : candidates(area.left(), lastX, frame.x())) {
            const QRect at(QPoint(x, y), frame.size());
            const qint64 c = cost(at);
            const qint64 dx = x - frame.x(), dy = y - frame.y();
            const qint64 distance = dx * dx + dy * dy;
            if (c < best || (c == best && distance < bestDistance)) {
                best = c;
                bestAt = at.topLeft();
                bestDistance = distance;
            }
        }
    return QRect(bestAt, frame.size());
}

} // namespace

QRect Fit(const Window &window, const QList<QRect> &screens)
{
    if (screens.isEmpty() || !window.Client.isValid())
        return window.Client;
    const QMargins &m = window.Frame;
    const QRect &c = window.Client;
    const QRect frame = QRect(Bounded(c.x()), Bounded(c.y()), std::min(c.width(), kFar), std::min(c.height(), kFar))
                            .marginsAdded(m);
    const QRect &area = ScreenFor(frame, screens);
    const QSize minimum(window.MinimumClient.width() + m.left() + m.right(),
                        window.MinimumClient.height() + m.top() + m.bottom());
    int x = frame.x(), w = frame.width(), y = frame.y(), h = frame.height();
    FitAxis(x, w, area.x(), area.width(), minimum.width(), window.Resizable);
    FitAxis(y, h, area.y(), area.height(), minimum.height(), window.Resizable);
    return QRect(x, y, w, h).marginsRemoved(m);
}

qint64 Hidden(const Window &window, const QList<QRect> &keepVisible, int gap)
{
    return AreaUnder(window.Client.marginsAdded(window.Frame), Grown(keepVisible, gap));
}

QList<Room> RoomsBeside(const Window &window, const QRect &view, const QRect &shown, int margin, int gap,
                        double least)
{
    if (!window.Client.isValid() || !view.isValid() || !shown.isValid())
        return {};
    const QMargins &m = window.Frame;
    const QRect frame = window.Client.marginsAdded(m);
    if (frame.width() > view.width() || frame.height() > view.height())
        return {};
    // The frame at the view's edge, along it as near its place as the view
    // allows.
    const int x = std::clamp(frame.x(), view.left(), view.right() + 1 - frame.width());
    const int y = std::clamp(frame.y(), view.top(), view.bottom() + 1 - frame.height());
    const int right = view.right() + 1 - frame.width();
    const int below = view.bottom() + 1 - frame.height();
    const std::array<FrameBeside, 4> sides{{
        {QPoint(right, y), QRect(view.left(), view.top(), right - gap - view.left(), view.height())},
        {QPoint(x, below), QRect(view.left(), view.top(), view.width(), below - gap - view.top())},
        {QPoint(view.left(), y),
         QRect(view.left() + frame.width() + gap, view.top(), view.width() - frame.width() - gap, view.height())},
        {QPoint(x, view.top()),
         QRect(view.left(), view.top() + frame.height() + gap, view.width(), view.height() - frame.height() - gap)},
    }};
    QList<Room> rooms = RoomsOfSides(sides, frame.size(), m, shown, margin, least);
    std::stable_sort(rooms.begin(), rooms.end(), [](const Room &a, const Room &b) { return a.scale > b.scale; });
    return rooms;
}

QList<Room> RoomsReachingOut(const Window &window, const QRect &view, const QRect &shown, const QList<QRect> &avoid,
                             const QList<QRect> &screens, int margin, int gap, double least)
{
    if (!window.Client.isValid() || !view.isValid() || !shown.isValid() || screens.isEmpty())
        return {};
    const QMargins &m = window.Frame;
    const QRect frame = window.Client.marginsAdded(m);
    const QRect &screen = ScreenFor(view, screens);
    if (frame.width() > screen.width() || frame.height() > screen.height())
        return {};
    // Along the edge as near its place as the view allows, or where the
    // frame is longer than the view, as the screen allows.
    const auto along = [](int at, int length, int first, int last, int screenFirst, int screenLast) {
        return length <= last + 1 - first ? std::clamp(at, first, last + 1 - length)
                                          : std::clamp(at, screenFirst, screenLast + 1 - length);
    };
    const int x = along(frame.x(), frame.width(), view.left(), view.right(), screen.left(), screen.right());
    const int y = along(frame.y(), frame.height(), view.top(), view.bottom(), screen.top(), screen.bottom());
    // Out across the edge as far as the screen allows, to where the frame
    // leaves the view.
    const int right = std::min(screen.right() + 1 - frame.width(), view.right() + 1);
    const int below = std::min(screen.bottom() + 1 - frame.height(), view.bottom() + 1);
    const int left = std::max(screen.left(), view.left() - frame.width());
    const int above = std::max(screen.top(), view.top() - frame.height());
    const int afterLeft = left + frame.width() + gap;
    const int afterAbove = above + frame.height() + gap;
    const std::array<FrameBeside, 4> sides{{
        {QPoint(right, y), QRect(view.left(), view.top(), right - gap - view.left(), view.height()).intersected(view)},
        {QPoint(x, below), QRect(view.left(), view.top(), view.width(), below - gap - view.top()).intersected(view)},
        {QPoint(left, y),
         QRect(afterLeft, view.top(), view.right() + 1 - afterLeft, view.height()).intersected(view)},
        {QPoint(x, above),
         QRect(view.left(), afterAbove, view.width(), view.bottom() + 1 - afterAbove).intersected(view)},
    }};
    QList<Room> rooms = RoomsOfSides(sides, frame.size(), m, shown, margin, least);
    const QList<QRect> kept = Grown(avoid, gap);
    const auto hidden = [&](const Room &room) { return AreaUnder(room.client.marginsAdded(m), kept); };
    std::stable_sort(rooms.begin(), rooms.end(), [&](const Room &a, const Room &b) {
        const qint64 ha = hidden(a), hb = hidden(b);
        return ha != hb ? ha < hb : a.scale > b.scale;
    });
    return rooms;
}

QRect LeastHiding(const Window &window, const QList<QRect> &keepVisible, const QList<QRect> &avoid,
                  const QList<QRect> &screens, int gap)
{
    const QRect fitted = Fit(window, screens);
    if (screens.isEmpty() || !fitted.isValid())
        return fitted;
    const QMargins &m = window.Frame;
    const QRect frame = fitted.marginsAdded(m);
    QList<QRect> kept = Grown(keepVisible, gap);
    if (AreaUnder(frame, kept) == 0)
        return fitted;
    kept += Grown(avoid, gap);
    return CheapestPlace(frame, ScreenFor(frame, screens), [&kept](const QRect &at) { return AreaUnder(at, kept); })
        .marginsRemoved(m);
}

QRect Beside(const Window &window, const QRect &other, const QRect &buttons, const QList<QRect> &screens, int gap,
             const QSize &readable)
{
    if (screens.isEmpty() || !window.Client.isValid() || !other.isValid())
        return Fit(window, screens);
    const QMargins &m = window.Frame;
    const QRect &area = ScreenFor(other, screens);
    const QRect clear = other.adjusted(-gap, -gap, gap, gap);
    // The free parts of the screen beside the other window, in the order
    // they are preferred: right, left, below, above.
    const std::array<QRect, 4> rooms{
        QRect(QPoint(clear.right() + 1, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(clear.left() - 1, area.bottom())),
        QRect(QPoint(area.left(), clear.bottom() + 1), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), clear.top() - 1)),
    };
    const QSize frame = window.Client.marginsAdded(m).size();
    // The frame in a room, no larger than it, next to the other window and
    // level with its top (right, left) or its left edge (below, above).
    const auto in = [&](size_t side) {
        const QRect &room = rooms[side];
        const QSize size = frame.boundedTo(room.size());
        const int x = side == 0   ? room.left()
                      : side == 1 ? room.right() + 1 - size.width()
                                  : std::clamp(other.left(), room.left(), room.right() + 1 - size.width());
        const int y = side == 2   ? room.top()
                      : side == 3 ? room.bottom() + 1 - size.height()
                                  : std::clamp(other.top(), room.top(), room.bottom() + 1 - size.height());
        return QRect(QPoint(x, y), size);
    };
    for (size_t side : {size_t(0), size_t(1)})
        if (rooms[side].width() >= frame.width() && rooms[side].height() >= frame.height())
            return in(side).marginsRemoved(m);
    // The smallest frame it is made: readable (and no smaller than the
    // window takes); a window of fixed size keeps its own.
    const QSize least =
        window.Resizable ? readable.expandedTo(window.MinimumClient).grownBy(m).boundedTo(frame) : frame;
    // Made smaller where it keeps the most of its size: the largest of the
    // rooms that hold it readable.
    if (window.Resizable) {
        QRect best;
        for (size_t side = 0; side < rooms.size(); ++side) {
            if (rooms[side].width() < least.width() || rooms[side].height() < least.height())
                continue;
            const QRect at = in(side);
            if (qint64(at.width()) * at.height() > qint64(best.width()) * best.height())
                best = at;
        }
        if (best.isValid())
            return best.marginsRemoved(m);
    }
    // No room holds it readable: over the other window at that size, where
    // it hides none of its buttons (or the least of them, where the screen
    // leaves no such place) and the least of the rest; of equal places the
    // nearest to where it is.
    const QList<QRect> keep = Grown({buttons}, gap);
    const QList<QRect> spare = Grown({other}, gap);
    const qint64 weight = qint64(least.width()) * least.height() + 1; // more than all of the rest it can hide
    const QPoint own = window.Client.topLeft() - QPoint(m.left(), m.top());
    const QRect start(QPoint(std::max(area.left(), std::min(own.x(), area.right() + 1 - least.width())),
                             std::max(area.top(), std::min(own.y(), area.bottom() + 1 - least.height()))),
                      least);
    return CheapestPlace(start, area,
                         [&](const QRect &at) { return AreaUnder(at, keep) * weight + AreaUnder(at, spare); })
        .marginsRemoved(m);
}

} // namespace WindowFit
