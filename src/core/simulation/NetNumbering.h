#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TPlatine;
class TSegment;
class TMakro;
class TBTPin;
class SimulationProgress;

// Numbers the nets of a design: every unnumbered segment of a sheet, in sheet
// order, starts a new net that floods over every segment sharing an end
// point with it, through macro pins into inner sheets and back out; then the
// inner sheets of the sheet's macros follow, depth first. It reads the
// object lists (wires and their end points, run list, macros) that
// BuildObjectLists made.
//
// The flood uses an index built once per numbering (end points per sheet,
// the segment on the other side of every macro pin), so a design is numbered
// in time proportional to its size. It gives the numbers of the plain
// rescanning flood: a macro pin leads inside to the first pin component of
// its number, a pin component leads out to the macro pin of its number, and
// either way only into a segment that has no net yet.
class NetNumbering {
public:
    NetNumbering(TPlatine &top, SimulationProgress *progress);

    // Numbers `sheet` (the top sheet or one below it) and the sheets below
    // it; `counter` is the last net number given. The pins' stubs learn
    // their nets at once; the other wires' nets are read with WireNet, so
    // the binding writes them together with their drivers.
    void NumberNets(TPlatine &sheet, int &counter);

    // Where a sheet's wires start in the numbering (-1: not indexed).
    int FirstWire(const TPlatine &sheet) const;
    // The net of wire `i` of the sheet whose wires start at `first`.
    int WireNet(int first, size_t i) const { return m_segs[size_t(first) + i].net; }

private:
    struct Seg {
        int p1;          // end point ids
        int p2;
        int net = 0;     // the segment's net while numbering
    };
    struct SheetRange {
        TPlatine *sheet;
        int begin;
        int end;
        std::vector<TMakro *> macros;       // in sheet order
        std::vector<const TBTPin *> pins;   // macro pin components, in sheet order
    };

    void IndexSheet(TPlatine &sheet);
    void IndexPoints(const TPlatine &sheet, int begin);
    void LinkMacroPins();
    void NumberSheet(TPlatine &sheet, int &counter);
    void SetLink(int from, int to);
    void Flood(int start, int net);
    int SheetIndex(const TPlatine &sheet) const;

    SimulationProgress *m_progress;
    std::vector<Seg> m_segs;
    // The segment on the other side of each macro pin's stub (-1: none);
    // empty while the design has no macro pins.
    std::vector<int> m_links;
    std::vector<SheetRange> m_sheets;
    std::unordered_map<const TPlatine *, int> m_sheetIndex;
    // Per end point: where its segments start in m_pointSegs (they end where
    // the next point's start, a last entry closing the table), and the net
    // whose flood last spread from it, since each point spreads once.
    struct Point {
        int start;
        int net;
    };
    std::vector<Point> m_points;
    std::vector<int> m_pointSegs;
    std::vector<int> m_stack;
};
