#pragma once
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
// object lists (wires, run list, macros) that BuildObjectLists made.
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
    // it; `counter` is the last net number given.
    void NumberNets(TPlatine &sheet, int &counter);

private:
    struct Seg {
        TSegment *segment;
        int p1;          // end point ids
        int p2;
        int link = -1;   // the segment on the other side of a macro pin
        bool stub = false; // a pin's stub
        int net = 0;       // the segment's net while numbering
    };
    struct SheetRange {
        TPlatine *sheet;
        int begin;
        int end;
        std::vector<TMakro *> macros;       // in sheet order
        std::vector<const TBTPin *> pins;   // macro pin components, in sheet order
    };

    void IndexSheet(TPlatine &sheet);
    void LinkMacroPins();
    void NumberSheet(TPlatine &sheet, int &counter);
    void Flood(int start, int net);
    int SheetIndex(const TPlatine &sheet) const;

    SimulationProgress *m_progress;
    std::vector<Seg> m_segs;
    std::vector<SheetRange> m_sheets;
    std::unordered_map<const TPlatine *, int> m_sheetIndex;
    // Segments per end point: m_pointSegs[m_pointStart[p] .. m_pointStart[p + 1]).
    std::vector<int> m_pointStart;
    std::vector<int> m_pointSegs;
    // The net whose flood last spread from a point; each point spreads once.
    std::vector<int> m_pointNet;
    std::vector<int> m_stack;
};
