/*
 * Keeps a hash from grid cells of 256 sheet units to the segments whose bounding box covers them.
 * Insert and Remove walk the cells from the segment's current coordinates, and Near and
 * CountEndsAt read those buckets.
 */
#include "core/sheet/SegmentGrid.h"
#include "core/model/Segment.h"
#include <algorithm>

quint64 SegmentGrid::Key(int cx, int cy)
{
    // Cell x fills the high 32 bits and cell y the low 32; going through quint32 keeps negative
    // cells distinct, so cell (-1, 0) and (0, -1) get different keys.
    return (quint64(quint32(cx)) << 32) | quint32(cy);
}

template <class F>
void SegmentGrid::ForEachCell(const TSegment &s, F f)
{
    // Example: a segment from x 100 to 600 covers cells 0 to 2, since 100 >> 8 is 0 and 600 >> 8
    // is 2.
    const int x0 = std::min(s.X1, s.X2) >> kCellShift;
    const int x1 = std::max(s.X1, s.X2) >> kCellShift;
    const int y0 = std::min(s.Y1, s.Y2) >> kCellShift;
    const int y1 = std::max(s.Y1, s.Y2) >> kCellShift;
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy)
            f(Key(cx, cy));
}

void SegmentGrid::Insert(TSegment *s)
{
    ForEachCell(*s, [&](quint64 key) { m_cells[key].push_back(s); });
}

void SegmentGrid::Remove(TSegment *s)
{
    ForEachCell(*s, [&](quint64 key) {
        auto it = m_cells.find(key);
        if (it == m_cells.end())
            return;
        auto &cell = it.value();
        cell.erase(std::remove(cell.begin(), cell.end(), s), cell.end());
        // Empty buckets are dropped so the hash holds only occupied cells.
        if (cell.empty())
            m_cells.erase(it);
    });
}

std::vector<TSegment *> SegmentGrid::Near(const TSegment &s) const
{
    std::vector<TSegment *> out;
    ForEachCell(s, [&](quint64 key) {
        auto it = m_cells.constFind(key);
        if (it != m_cells.constEnd())
            out.insert(out.end(), it->begin(), it->end());
    });
    // A segment sharing several cells with s was gathered once per cell; sorting and unique leave
    // it once, then s itself is taken out.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.erase(std::remove(out.begin(), out.end(), &s), out.end());
    return out;
}

int SegmentGrid::CountEndsAt(const QPoint &p) const
{
    // Only the cell holding p is read: a segment ending at p has p inside its box, so it is
    // bucketed in that cell.
    auto it = m_cells.constFind(Key(p.x() >> kCellShift, p.y() >> kCellShift));
    if (it == m_cells.constEnd())
        return 0;
    return int(std::count_if(it->begin(), it->end(), [&p](const TSegment *s) { return s->EndsAt(p); }));
}
