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
// Each step can be undone, so two points are equal when their mixes are.
uint64_t Mix(uint64_t k)
{
    k ^= k >> 30;
    k *= 0xbf58476d1ce4e5b9ull;
    k ^= k >> 27;
    k *= 0x94d049bb133111ebull;
    k ^= k >> 31;
    return k;
}

// The end points of a sheet go into batches by the top bits of their mix, so
// each batch's point table stays in the core's cache: one table for a whole
// large sheet would miss the cache and the address translation on nearly
// every point.
constexpr size_t kBatchSize = 8192;

// The first segment seen at each point of one batch, by open addressing in
// one array.
class PointTable {
public:
    // Empties the table for a batch of `count` ends, chosen by the top
    // `batchBits` bits of the mix; the table reads the bits below them.
    void Reset(size_t count, int batchBits)
    {
        size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        m_tableBits = std::countr_zero(capacity);
        m_batchBits = batchBits;
    }

    // The first segment at the point of mix `mixed`; -1 when `segment` is,
    // as now recorded.
    int FirstAt(uint64_t mixed, int segment)
    {
        size_t i = size_t((mixed << m_batchBits) >> (64 - m_tableBits));
        while (m_slots[i].segment >= 0) {
            if (m_slots[i].mixed == mixed)
                return m_slots[i].segment;
            i = (i + 1) & m_mask;
        }
        m_slots[i] = {mixed, segment};
        return -1;
    }

private:
    struct Slot {
        uint64_t mixed = 0;
        int segment = -1;
    };
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    int m_tableBits = 4;
    int m_batchBits = 0;
};

} // namespace

NetNumbering::NetNumbering(TPlatine &top, SimulationProgress *progress) : m_progress(progress)
{
    IndexSheet(top);
    // Every segment learns its group's first segment; joins only ever lead
    // to a smaller segment, so one pass in order settles them all.
    for (size_t i = 0; i < m_root.size(); ++i)
        m_root[i] = m_root[size_t(m_root[i])];
    m_net.assign(m_root.size(), 0);
    LinkMacroPins();
}

int NetNumbering::Find(int segment)
{
    while (m_root[size_t(segment)] != segment) {
        const int up = m_root[size_t(m_root[size_t(segment)])];
        m_root[size_t(segment)] = up;
        segment = up;
    }
    return segment;
}

void NetNumbering::Join(int a, int b)
{
    a = Find(a);
    b = Find(b);
    if (a < b)
        m_root[size_t(b)] = a;
    else if (b < a)
        m_root[size_t(a)] = b;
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

    const int begin = int(m_root.size());
    const size_t wires = sheet.WireList.size();
    ReserveMore(m_root, wires);
    for (size_t i = 0; i < wires; ++i)
        m_root.push_back(begin + int(i));
    JoinTouching(sheet, begin);
    m_sheets.push_back({&sheet, begin, int(m_root.size()), std::move(macros), std::move(pins)});

    // By index: the inner sheets' ranges join m_sheets meanwhile.
    const size_t self = m_sheets.size() - 1;
    for (size_t k = 0; k < m_sheets[self].macros.size(); ++k)
        if (TPlatine *inner = m_sheets[self].macros[k]->InnerSheet())
            IndexSheet(*inner);
}

void NetNumbering::JoinTouching(const TPlatine &sheet, int begin)
{
    // Segments of different sheets never touch: each sheet is joined on its
    // own.
    const std::vector<TPlatine::WireEnds> &wires = sheet.WireEndList;
    const size_t n = wires.size();
    int bits = 0;
    while (bits < 12 && (2 * n >> bits) > kBatchSize)
        ++bits;
    const int shift = 64 - bits;
    auto batchOf = [bits, shift](uint64_t mixed) { return bits == 0 ? size_t(0) : size_t(mixed >> shift); };

    // Counting sort of the ends by batch. A stub that ends where it starts
    // has one end.
    std::vector<uint32_t> start((size_t(1) << bits) + 1, 0);
    for (const TPlatine::WireEnds &w : wires) {
        const uint64_t m1 = Mix(PointKey(w.X1, w.Y1));
        const uint64_t m2 = Mix(PointKey(w.X2, w.Y2));
        ++start[batchOf(m1) + 1];
        if (m2 != m1)
            ++start[batchOf(m2) + 1];
    }
    for (size_t g = 1; g < start.size(); ++g)
        start[g] += start[g - 1];
    // The ends' points (mixed) and their segments, in batches.
    std::vector<uint64_t> endMixes(start.back());
    std::vector<int> endSegments(start.back());
    {
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        auto put = [&](uint64_t mixed, int segment) {
            const uint32_t k = fill[batchOf(mixed)]++;
            endMixes[k] = mixed;
            endSegments[k] = segment;
        };
        for (size_t i = 0; i < n; ++i) {
            const uint64_t m1 = Mix(PointKey(wires[i].X1, wires[i].Y1));
            const uint64_t m2 = Mix(PointKey(wires[i].X2, wires[i].Y2));
            put(m1, begin + int(i));
            if (m2 != m1)
                put(m2, begin + int(i));
        }
    }
    // Each batch: the segments at each of its points join the first one
    // seen there.
    PointTable points;
    for (size_t b = 0; b + 1 < start.size(); ++b) {
        points.Reset(start[b + 1] - start[b], bits);
        for (size_t k = start[b]; k < start[b + 1]; ++k) {
            const int segment = endSegments[k];
            const int first = points.FirstAt(endMixes[k], segment);
            if (first >= 0)
                Join(first, segment);
        }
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
        m_links.assign(m_root.size(), -1);
    m_links[size_t(from)] = to;
}

void NetNumbering::Flood(int group, int net)
{
    // A group is taken whole; a link leads on only into a segment without a
    // net, which is the same as its group being without one.
    m_stack.clear();
    m_net[size_t(group)] = net;
    m_stack.push_back(group);
    while (!m_stack.empty()) {
        const int g = m_stack.back();
        m_stack.pop_back();
        auto it = std::lower_bound(m_groupLinks.begin(), m_groupLinks.end(), g,
                                   [](const Link &l, int x) { return l.group < x; });
        for (; it != m_groupLinks.end() && it->group == g; ++it) {
            const int target = m_root[size_t(it->to)];
            if (m_net[size_t(target)] == 0) {
                m_net[size_t(target)] = net;
                m_stack.push_back(target);
            }
        }
    }
}

void NetNumbering::NumberNets(TPlatine &sheet, int &counter)
{
    // The links by group; a flood takes every link of a group, in any order.
    m_groupLinks.clear();
    for (size_t i = 0; i < m_links.size(); ++i)
        if (m_links[i] >= 0)
            m_groupLinks.push_back({m_root[i], m_links[i]});
    std::sort(m_groupLinks.begin(), m_groupLinks.end(), [](const Link &a, const Link &b) { return a.group < b.group; });
    NumberSheet(sheet, counter);
    // The numbering works on the compact index rather than the scattered
    // segments; the stubs learn their nets now, for the pins to read.
    for (const SheetRange &range : m_sheets) {
        const auto &wires = range.sheet->WireList;
        const auto &ends = range.sheet->WireEndList;
        for (size_t i = 0; i < wires.size(); ++i)
            if (ends[i].Stub)
                wires[i]->Net = WireNet(range.begin, i);
    }
}

void NetNumbering::NumberSheet(TPlatine &sheet, int &counter)
{
    const int index = SheetIndex(sheet);
    if (index < 0)
        return;
    const SheetRange &range = m_sheets[size_t(index)];
    for (int i = range.begin; i < range.end; ++i) {
        if (m_progress)
            m_progress->KeepResponsive();
        const int group = m_root[size_t(i)];
        if (m_net[size_t(group)] != 0)
            continue;
        ++counter;
        Flood(group, counter);
    }
    for (TMakro *macro : range.macros) {
        if (!macro->InnerSheet())
            continue;
        if (m_progress)
            m_progress->SetCaption(macro->MacroName);
        NumberSheet(*macro->InnerSheet(), counter);
    }
}
