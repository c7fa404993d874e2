#pragma once
#include <QPoint>
#include <QRect>

// A rectangle with exclusive right and bottom edges, as sheet records and
// layouts use it (QRect's right() is inclusive, which would skew every edge).
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(const QPoint &p) const
    {
        return p.x() >= Left && p.x() < Right && p.y() >= Top && p.y() < Bottom;
    }
    QRect ToQRect() const { return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)); }
    static TRect FromQRect(const QRect &r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
    TRect Inflated(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    bool operator==(const TRect &) const = default;
};
