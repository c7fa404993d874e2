#pragma once
#include <QHash>
#include <QPoint>
#include <vector>

class TSegment;

// Segments bucketed by the grid cells their extent covers, so a clean-up
// finds the segments touching one segment, and the ends meeting at a point,
// without walking the whole sheet. A segment's geometry must not change
// while it is in the grid: remove it, change it, insert it again.
class SegmentGrid {
public:
    void Insert(TSegment *s);
    void Remove(TSegment *s);
    void Clear() { m_cells.clear(); }

    // Every segment sharing a cell with s (s excluded), each once.
    std::vector<TSegment *> Near(const TSegment &s) const;
    // The segments in the grid whose P1 or P2 is p (a stub counts once).
    int CountEndsAt(const QPoint &p) const;

private:
    static constexpr int kCellShift = 8; // 256 sheet units

    template <class F>
    static void ForEachCell(const TSegment &s, F f);
    static quint64 Key(int cx, int cy);

    QHash<quint64, std::vector<TSegment *>> m_cells;
};
