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
// Segments that share an end point always share a net, so the numbering
// first joins them into groups (a union of touching segments per sheet,
// found with end-point tables that fit the cache), then floods over the
// groups along the macro pins. A design is numbered in time proportional to
// its size, with the numbers of the plain rescanning flood: a macro pin
// leads inside to the first pin component of its number, a pin component
// leads out to the macro pin of its number, and either way only into a
// segment that has no net yet.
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
    int WireNet(int first, size_t i) const { return m_net[size_t(m_root[size_t(first) + i])]; }

private:
    struct SheetRange {
        TPlatine *sheet;
        int begin;
        int end;
        std::vector<TMakro *> macros;       // in sheet order
        std::vector<const TBTPin *> pins;   // macro pin components, in sheet order
    };
    // A link from a group to the segment on the other side of a macro pin.
    struct Link {
        int group;
        int to;
    };

    void IndexSheet(TPlatine &sheet);
    void JoinTouching(const TPlatine &sheet, int begin);
    int Find(int segment);
    void Join(int a, int b);
    void LinkMacroPins();
    void SetLink(int from, int to);
    void NumberSheet(TPlatine &sheet, int &counter);
    void Flood(int group, int net);
    int SheetIndex(const TPlatine &sheet) const;

    SimulationProgress *m_progress;
    // Each segment's group, named by its first segment: while joining, a
    // segment leads towards it; once all are joined, every entry is it.
    std::vector<int> m_root;
    // Each group's net (by the group's first segment); 0: none yet.
    std::vector<int> m_net;
    // The segment on the other side of each macro pin's stub (-1: none);
    // empty while the design has no macro pins.
    std::vector<int> m_links;
    // The same by group, sorted by group, once all are joined.
    std::vector<Link> m_groupLinks;
    std::vector<SheetRange> m_sheets;
    std::unordered_map<const TPlatine *, int> m_sheetIndex;
    std::vector<int> m_stack;
};
