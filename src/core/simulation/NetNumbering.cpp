#include "core/simulation/NetNumbering.h"
#include "core/model/Bt_pin.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/model/Segment.h"
#include "core/sheet/SimulationServices.h"
#include <algorithm>
#include <bit>
#include <unordered_map>

namespace {

uint64_t PointKey(int x, int y)
{
    return (uint64_t(uint32_t(x)) << 32) | uint32_t(y);
}

// Segments lie scattered in memory; the one a few places ahead in the wire
// list is fetched while this one is written.
constexpr size_t kPrefetchAhead = 8;

void Prefetch(const void *p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// Room for `extra` more elements, grown by doubling: a reserve to the exact
// size per sheet would copy the whole index again for every macro.
template <class T>
void ReserveMore(std::vector<T> &v, size_t extra)
{
    if (v.capacity() < v.size() + extra)
        v.reserve(std::max(v.size() + extra, 2 * v.capacity()));
}

// Spreads every bit of a point's key over the whole word: points lie on a
// grid, in rows and columns, which a weaker mix would pile into few slots.
uint64_t Mix(uint64_t k)
{
    k ^= k >> 30;
    k *= 0xbf58476d1ce4e5b9ull;
    k ^= k >> 27;
    k *= 0x94d049bb133111ebull;
    k ^= k >> 31;
    return k;
}

// The end points of a sheet go into groups by the top bits of their mix, so
// each group's id table stays in the core's cache: one table for a whole
// large sheet would miss the cache and the address translation on nearly
// every point.
constexpr size_t kGroupSize = 8192;

// Ids of the points of one group, from 0 in the order they come, by open
// addressing in one array.
class GroupIds {
public:
    // Empties the table for a group of `count` ends, chosen by the top
    // `groupBits` bits of the mix; the table reads the bits below them.
    void Reset(size_t count, int groupBits)
    {
        size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        m_tableBits = std::countr_zero(capacity);
        m_groupBits = groupBits;
        m_next = 0;
    }

    int Find(uint64_t key)
    {
        size_t i = size_t((Mix(key) << m_groupBits) >> (64 - m_tableBits));
        while (m_slots[i].id >= 0) {
            if (m_slots[i].key == key)
                return m_slots[i].id;
            i = (i + 1) & m_mask;
        }
        m_slots[i] = {key, m_next};
        return m_next++;
    }

    // How many points the group has.
    int Count() const { return m_next; }

private:
    struct Slot {
        uint64_t key = 0;
        int id = -1;
    };
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    int m_tableBits = 4;
    int m_groupBits = 0;
    int m_next = 0;
};

} // namespace

NetNumbering::NetNumbering(TPlatine &top, SimulationProgress *progress) : m_progress(progress)
{
    m_points.push_back({0, 0});
    IndexSheet(top);
    LinkMacroPins();
}

void NetNumbering::IndexSheet(TPlatine &sheet)
{
    // The object lists of the preparation hold what the numbering needs, so
    // the components' own memory is not walked again.
    std::vector<TMakro *> macros;
    macros.reserve(sheet.MacroList.size());
    for (TIOBauteil *m : sheet.MacroList)
        macros.push_back(static_cast<TMakro *>(m));
    std::vector<const TBTPin *> pins;
    for (size_t i = 0; i < sheet.RunList.size(); ++i)
        if (sheet.RunKinds[i] == TPlatine::RunKind::MacroPin)
            pins.push_back(static_cast<const TBTPin *>(sheet.RunList[i]));

    const int begin = int(m_segs.size());
    const size_t wires = sheet.WireList.size();
    ReserveMore(m_segs, wires);
    m_segs.resize(m_segs.size() + wires, Seg{-1, -1});
    IndexPoints(sheet, begin);
    m_sheets.push_back({&sheet, begin, int(m_segs.size()), std::move(macros), std::move(pins)});

    // By index: the inner sheets' ranges join m_sheets meanwhile.
    const size_t self = m_sheets.size() - 1;
    for (size_t k = 0; k < m_sheets[self].macros.size(); ++k)
        if (TPlatine *inner = m_sheets[self].macros[k]->InnerSheet())
            IndexSheet(*inner);
}

void NetNumbering::IndexPoints(const TPlatine &sheet, int begin)
{
    // Segments of different sheets never touch: each sheet's points get ids
    // of their own, following the points of the sheets before it.
    const std::vector<TPlatine::WireEnds> &wires = sheet.WireEndList;
    const size_t n = wires.size();
    int bits = 0;
    while (bits < 12 && (2 * n >> bits) > kGroupSize)
        ++bits;
    const int shift = 64 - bits;
    auto group = [bits, shift](uint64_t key) { return bits == 0 ? size_t(0) : size_t(Mix(key) >> shift); };

    // Counting sort of the ends by group. A stub that ends where it starts
    // has one end.
    std::vector<uint32_t> start((size_t(1) << bits) + 1, 0);
    for (const TPlatine::WireEnds &w : wires) {
        const uint64_t k1 = PointKey(w.X1, w.Y1);
        const uint64_t k2 = PointKey(w.X2, w.Y2);
        ++start[group(k1) + 1];
        if (k2 != k1)
            ++start[group(k2) + 1];
    }
    for (size_t g = 1; g < start.size(); ++g)
        start[g] += start[g - 1];
    // The ends' points and which ends they are (2 * segment + end), sorted.
    std::vector<uint64_t> endKeys(start.back());
    std::vector<int> endIds(start.back());
    {
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        auto put = [&](uint64_t key, int id) {
            const uint32_t k = fill[group(key)]++;
            endKeys[k] = key;
            endIds[k] = id;
        };
        for (size_t i = 0; i < n; ++i) {
            const uint64_t k1 = PointKey(wires[i].X1, wires[i].Y1);
            const uint64_t k2 = PointKey(wires[i].X2, wires[i].Y2);
            put(k1, int(2 * i));
            if (k2 != k1)
                put(k2, int(2 * i + 1));
        }
    }
    // Every end is at most one new point; a reserve only maps what is used.
    ReserveMore(m_points, endKeys.size());
    ReserveMore(m_pointSegs, endKeys.size());

    // Each group: ids for its points, then its points' segment lists, which
    // follow one another in the shared point table as the ids do.
    GroupIds ids;
    std::vector<int> local;
    std::vector<int> count;
    int firstPoint = int(m_points.size()) - 1;
    for (size_t g = 0; g + 1 < start.size(); ++g) {
        const size_t a = start[g];
        const size_t b = start[g + 1];
        ids.Reset(b - a, bits);
        local.resize(b - a);
        for (size_t k = a; k < b; ++k)
            local[k - a] = ids.Find(endKeys[k]);
        const int points = ids.Count();
        count.assign(size_t(points) + 1, 0);
        for (size_t k = a; k < b; ++k)
            ++count[size_t(local[k - a]) + 1];
        const int base = m_points.back().start;
        for (int p = 0; p < points; ++p) {
            count[size_t(p) + 1] += count[size_t(p)];
            m_points.push_back({base + count[size_t(p) + 1], 0});
        }
        m_pointSegs.resize(size_t(base) + (b - a));
        for (size_t k = a; k < b; ++k) {
            const int end = endIds[k];
            const int segment = begin + end / 2;
            m_pointSegs[size_t(base + count[size_t(local[k - a])]++)] = segment;
            Seg &seg = m_segs[size_t(segment)];
            (end % 2 == 0 ? seg.p1 : seg.p2) = firstPoint + local[k - a];
        }
        firstPoint += points;
    }

    for (size_t i = 0; i < n; ++i) {
        Seg &seg = m_segs[size_t(begin) + i];
        if (seg.p2 < 0) // a stub that ends where it starts
            seg.p2 = seg.p1;
    }
}

int NetNumbering::FirstWire(const TPlatine &sheet) const
{
    const int index = SheetIndex(sheet);
    return index < 0 ? -1 : m_sheets[size_t(index)].begin;
}

int NetNumbering::SheetIndex(const TPlatine &sheet) const
{
    auto it = m_sheetIndex.find(&sheet);
    return it == m_sheetIndex.end() ? -1 : it->second;
}

void NetNumbering::LinkMacroPins()
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        m_sheetIndex.emplace(m_sheets[i].sheet, int(i));

    // The stubs of macro pins and pin components, and where they stand.
    std::unordered_map<const TSegment *, int> stubIndex;
    for (const SheetRange &range : m_sheets) {
        for (const TMakro *macro : range.macros)
            for (const auto *list : {&macro->Inputs, &macro->Outputs})
                for (const auto &pin : *list)
                    if (pin->Stub)
                        stubIndex.emplace(pin->Stub, -1);
        for (const TBTPin *pin : range.pins)
            if (pin->InputCount > 0 && pin->Input(0).Stub)
                stubIndex.emplace(pin->Input(0).Stub, -1);
    }
    if (!stubIndex.empty())
        for (const SheetRange &range : m_sheets) {
            const auto &wires = range.sheet->WireList;
            const auto &ends = range.sheet->WireEndList;
            for (size_t i = 0; i < wires.size(); ++i)
                if (ends[i].Stub)
                    if (auto it = stubIndex.find(wires[i]); it != stubIndex.end())
                        it->second = range.begin + int(i);
        }
    auto indexOf = [&](const TSegment *s) {
        auto it = s ? stubIndex.find(s) : stubIndex.end();
        return it == stubIndex.end() ? -1 : it->second;
    };

    for (const SheetRange &range : m_sheets) {
        // Into a macro: a macro pin leads to the first pin component of its
        // number, as a search in sheet order finds it.
        for (const TMakro *macro : range.macros) {
            const int inner = macro->InnerSheet() ? SheetIndex(*macro->InnerSheet()) : -1;
            if (inner < 0)
                continue;
            std::unordered_map<int, const TBTPin *> firstPin;
            for (const TBTPin *pin : m_sheets[size_t(inner)].pins)
                firstPin.try_emplace(pin->Number, pin);
            auto link = [&](const TBauteilPin &macroPin, int k) {
                const int from = indexOf(macroPin.Stub);
                auto it = firstPin.find(k);
                if (from >= 0 && it != firstPin.end() && it->second->InputCount > 0)
                    SetLink(from, indexOf(it->second->Input(0).Stub));
            };
            for (int i = 0; i < macro->InputCount; ++i)
                link(macro->Input(i), i + 1);
            for (int j = 0; j < macro->OutputCount; ++j)
                link(macro->Output(j), macro->InputCount + j + 1);
        }
        // Out of a macro: a pin component leads to the macro pin of its number.
        auto *owner = dynamic_cast<TMakro *>(range.sheet->OwnerMacro);
        if (!owner || owner->InnerSheet() != range.sheet)
            continue;
        for (const TBTPin *pin : range.pins) {
            const int from = pin->InputCount > 0 ? indexOf(pin->Input(0).Stub) : -1;
            const TBauteilPin *macroPin = owner->PinOfNumber(pin->Number);
            if (from >= 0 && macroPin)
                SetLink(from, indexOf(macroPin->Stub));
        }
    }
}

void NetNumbering::SetLink(int from, int to)
{
    if (m_links.empty())
        m_links.assign(m_segs.size(), -1);
    m_links[size_t(from)] = to;
}

void NetNumbering::Flood(int start, int net)
{
    m_stack.clear();
    m_segs[size_t(start)].net = net;
    m_stack.push_back(start);
    while (!m_stack.empty()) {
        const int qi = m_stack.back();
        const Seg &q = m_segs[size_t(qi)];
        m_stack.pop_back();
        if (m_progress)
            m_progress->KeepResponsive();
        for (const int p : {q.p1, q.p2}) {
            // Every segment ending at a point joins at once, so each point
            // spreads the flood only once.
            Point &point = m_points[size_t(p)];
            if (point.net == net)
                continue;
            point.net = net;
            for (int k = point.start; k < (&point)[1].start; ++k) {
                const int r = m_pointSegs[size_t(k)];
                Seg &rs = m_segs[size_t(r)];
                if (rs.net != net) {
                    rs.net = net;
                    m_stack.push_back(r);
                }
            }
        }
        const int link = m_links.empty() ? -1 : m_links[size_t(qi)];
        if (link >= 0 && m_segs[size_t(link)].net == 0) {
            m_segs[size_t(link)].net = net;
            m_stack.push_back(link);
        }
    }
}

void NetNumbering::NumberNets(TPlatine &sheet, int &counter)
{
    NumberSheet(sheet, counter);
    // The flood works on the compact index rather than the scattered
    // segments; the stubs learn their nets now, for the pins to read.
    for (const SheetRange &range : m_sheets) {
        const auto &wires = range.sheet->WireList;
        const auto &ends = range.sheet->WireEndList;
        for (size_t i = 0; i < wires.size(); ++i)
            if (ends[i].Stub)
                wires[i]->Net = m_segs[size_t(range.begin) + i].net;
    }
}

void NetNumbering::NumberSheet(TPlatine &sheet, int &counter)
{
    const int index = SheetIndex(sheet);
    if (index < 0)
        return;
    const SheetRange &range = m_sheets[size_t(index)];
    for (int i = range.begin; i < range.end; ++i) {
        if (m_segs[size_t(i)].net != 0)
            continue;
        ++counter;
        Flood(i, counter);
    }
    for (TMakro *macro : range.macros) {
        if (!macro->InnerSheet())
            continue;
        if (m_progress)
            m_progress->SetCaption(macro->MacroName);
        NumberSheet(*macro->InnerSheet(), counter);
    }
}
