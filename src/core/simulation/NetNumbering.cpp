#include "core/simulation/NetNumbering.h"
#include "core/model/Bt_pin.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/model/Segment.h"
#include "core/sheet/SimulationServices.h"
#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace {

uint64_t PointKey(int x, int y)
{
    return (uint64_t(uint32_t(x)) << 32) | uint32_t(y);
}

// Segments lie scattered in memory; the one a few places ahead in the wire
// list is fetched while this one is read.
constexpr size_t kPrefetchAhead = 8;

void Prefetch(const void *p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// End points to ids by open addressing in one array: a table of nodes costs
// an allocation and a cache miss per point, which made the numbering of
// large designs slower per segment the larger they were.
class PointIds {
public:
    explicit PointIds(size_t expected) { Resize(Capacity(expected)); }

    // The id of the point; a new point gets `next` and sets `added`.
    int Find(uint64_t key, int next, bool &added)
    {
        if (2 * (m_used + 1) > m_slots.size())
            Grow();
        size_t i = Home(key);
        while (m_slots[i].id >= 0) {
            if (m_slots[i].key == key) {
                added = false;
                return m_slots[i].id;
            }
            i = (i + 1) & m_mask;
        }
        m_slots[i] = {key, next};
        ++m_used;
        added = true;
        return next;
    }

    void Prefetch(uint64_t key) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&m_slots[Home(key)]);
#else
        (void)key;
#endif
    }

private:
    struct Slot {
        uint64_t key = 0;
        int id = -1;
    };

    static size_t Capacity(size_t expected)
    {
        size_t c = 64;
        while (c < 2 * expected)
            c *= 2;
        return c;
    }
    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & m_mask; }
    void Resize(size_t capacity)
    {
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
    }
    void Grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        Resize(old.size() * 2);
        for (const Slot &s : old) {
            if (s.id < 0)
                continue;
            size_t i = Home(s.key);
            while (m_slots[i].id >= 0)
                i = (i + 1) & m_mask;
            m_slots[i] = s;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_used = 0;
};

} // namespace

NetNumbering::NetNumbering(TPlatine &top, SimulationProgress *progress) : m_progress(progress)
{
    IndexSheet(top);
    LinkMacroPins();
}

void NetNumbering::IndexSheet(TPlatine &sheet)
{
    // End points become ids; the per-sheet map is dropped once the sheet is
    // done, since segments of different sheets never touch.
    std::vector<std::pair<int, int>> ends; // (point, segment)
    const int begin = int(m_segs.size());
    // Most points end two segments.
    PointIds ids(sheet.WireList.size());
    auto idOf = [&](uint64_t key) {
        bool added = false;
        const int id = ids.Find(key, int(m_pointNet.size()), added);
        if (added)
            m_pointNet.push_back(0);
        return id;
    };
    // The object lists of the preparation hold what the numbering needs, so
    // the components' own memory is not walked again.
    std::vector<TMakro *> macros;
    macros.reserve(sheet.MacroList.size());
    for (TIOBauteil *m : sheet.MacroList)
        macros.push_back(static_cast<TMakro *>(m));
    std::vector<const TBTPin *> pins;
    for (TIOBauteil *c : sheet.RunList)
        if (typeid(*c) == typeid(TBTPin)) // a class without subclasses
            pins.push_back(static_cast<const TBTPin *>(c));
    const std::vector<TSegment *> &wires = sheet.WireList;
    // Grown by doubling: a reserve to the exact size per sheet would copy the
    // whole index again for every macro.
    if (m_segs.capacity() < m_segs.size() + wires.size())
        m_segs.reserve(std::max(m_segs.size() + wires.size(), 2 * m_segs.capacity()));
    ends.reserve(2 * wires.size());
    // The end points first, then their ids: the table's slot of a point a
    // few segments ahead is fetched while this one is looked up.
    std::vector<uint64_t> keys;
    keys.reserve(2 * wires.size());
    for (size_t i = 0; i < wires.size(); ++i) {
        if (i + kPrefetchAhead < wires.size())
            Prefetch(wires[i + kPrefetchAhead]);
        const TSegment *s = wires[i];
        keys.push_back(PointKey(s->X1, s->Y1));
        keys.push_back(PointKey(s->X2, s->Y2));
        m_segs.push_back({wires[i], -1, -1, -1, s->Owner != nullptr, s->Net});
    }
    for (size_t i = 0; i < wires.size(); ++i) {
        if (i + kPrefetchAhead < wires.size()) {
            ids.Prefetch(keys[2 * (i + kPrefetchAhead)]);
            ids.Prefetch(keys[2 * (i + kPrefetchAhead) + 1]);
        }
        const int index = begin + int(i);
        const uint64_t k1 = keys[2 * i];
        const uint64_t k2 = keys[2 * i + 1];
        const int p1 = idOf(k1);
        const int p2 = k2 == k1 ? p1 : idOf(k2); // stubs end where they start
        m_segs[size_t(index)].p1 = p1;
        m_segs[size_t(index)].p2 = p2;
        ends.emplace_back(p1, index);
        if (p2 != p1)
            ends.emplace_back(p2, index);
    }
    m_sheets.push_back({&sheet, begin, int(m_segs.size()), macros, pins});

    // Append this sheet's points to the shared point table (counting sort).
    const int firstPoint = int(m_pointStart.empty() ? 0 : m_pointStart.size() - 1);
    const int points = int(m_pointNet.size()) - firstPoint;
    if (m_pointStart.empty())
        m_pointStart.push_back(0);
    const int base = m_pointStart.back();
    std::vector<int> count(size_t(points) + 1, 0);
    for (const auto &[p, s] : ends)
        ++count[size_t(p - firstPoint) + 1];
    for (int i = 0; i < points; ++i)
        count[size_t(i) + 1] += count[size_t(i)];
    for (int i = 1; i <= points; ++i)
        m_pointStart.push_back(base + count[size_t(i)]);
    m_pointSegs.resize(size_t(base) + ends.size());
    for (const auto &[p, s] : ends)
        m_pointSegs[size_t(base + count[size_t(p - firstPoint)]++)] = s;

    for (TMakro *macro : macros)
        if (macro->InnerSheet())
            IndexSheet(*macro->InnerSheet());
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
    for (size_t i = 0; i < m_segs.size(); ++i)
        if (m_segs[i].stub)
            if (auto it = stubIndex.find(m_segs[i].segment); it != stubIndex.end())
                it->second = int(i);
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
                    m_segs[size_t(from)].link = indexOf(it->second->Input(0).Stub);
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
                m_segs[size_t(from)].link = indexOf(macroPin->Stub);
        }
    }
}

void NetNumbering::Flood(int start, int net)
{
    m_stack.clear();
    m_segs[size_t(start)].net = net;
    m_stack.push_back(start);
    while (!m_stack.empty()) {
        const Seg &q = m_segs[size_t(m_stack.back())];
        m_stack.pop_back();
        if (m_progress)
            m_progress->KeepResponsive();
        for (const int p : {q.p1, q.p2}) {
            // Every segment ending at a point joins at once, so each point
            // spreads the flood only once.
            if (m_pointNet[size_t(p)] == net)
                continue;
            m_pointNet[size_t(p)] = net;
            for (int k = m_pointStart[size_t(p)]; k < m_pointStart[size_t(p) + 1]; ++k) {
                const int r = m_pointSegs[size_t(k)];
                Seg &rs = m_segs[size_t(r)];
                if (rs.net != net) {
                    rs.net = net;
                    m_stack.push_back(r);
                }
            }
        }
        if (q.link >= 0 && m_segs[size_t(q.link)].net == 0) {
            m_segs[size_t(q.link)].net = net;
            m_stack.push_back(q.link);
        }
    }
}

void NetNumbering::NumberNets(TPlatine &sheet, int &counter)
{
    NumberSheet(sheet, counter);
    // The flood works on the compact index rather than the scattered
    // segments; they learn their nets in one pass at the end.
    for (const Seg &seg : m_segs)
        if (seg.segment->Net != seg.net)
            seg.segment->Net = seg.net;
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
