// The preparation against a plain, deliberately slow reference: the net flood
// that rescans its work list, a driver search that flattens the design for
// every query, and output lists built pair by pair. Both run on random
// designs with nested macros and must agree on every number and binding.
#include "support/SimHarness.h"
#include "core/model/ObjectKinds.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <map>

using namespace simharness;

namespace {

// Collects the sheet's segments in object order. Every comparison below matches nets and drivers
// by position in this order, so both sides must read segments through this one function.
std::vector<TSegment *> Segments(const TPlatine &sheet)
{
    std::vector<TSegment *> out;
    for (const auto &o : sheet.Objects())
        if (TSegment *s = ObjectKinds::AsSegment(o.get()))
            out.push_back(s);
    return out;
}

// Macros without an inner sheet are left out, so neither the flood nor the sheet walk ever
// descends into them.
std::vector<TMakro *> MacrosWithInnerSheet(const TPlatine &sheet)
{
    std::vector<TMakro *> out;
    for (const auto &o : sheet.Objects())
        if (auto *m = dynamic_cast<TMakro *>(o.get()); m && m->InnerSheet())
            out.push_back(m);
    return out;
}

// Pre-order depth-first walk: the sheet itself, then each macro's inner sheet in object order.
// Resetting nets and taking snapshots both rely on getting this same order every time.
void AllSheets(TPlatine &sheet, std::vector<TPlatine *> &out)
{
    out.push_back(&sheet);
    for (TMakro *m : MacrosWithInnerSheet(sheet))
        AllSheets(*m->InnerSheet(), out);
}

// The slow reference. It numbers nets by flooding segment work lists and looks up drivers by
// flattening the whole design for every query.
class Reference {
public:
    // With a start segment, it floods that segment's net on this sheet using the current counter
    // value and leaves the counter unchanged. With a null start, it opens a new net for every
    // segment still at 0, then repeats this on the inner sheets.
    void NumberNets(TPlatine &sheet, TSegment *start, int &counter)
    {
        if (start) {
            auto &work = m_work[&sheet];
            // Rebuilding the list restores entries that an earlier flood on this sheet had
            // cleared. The flood loop rereads m_work on each pass, so an outer flood on the same
            // sheet sees the rebuilt list.
            work = Segments(sheet);
            const auto it = std::find(work.begin(), work.end(), start);
            // A start that is not on this sheet gives index -1, and FloodNet then returns without
            // numbering anything.
            FloodNet(sheet, it == work.end() ? -1 : int(it - work.begin()), counter);
            return;
        }
        for (TSegment *s : Segments(sheet)) {
            if (s->Net != 0)
                continue;
            // The counter is raised before the flood, so nets start at 1. For example, the first
            // unnumbered segment gets net 1 along with everything it reaches, and the next
            // untouched segment gets net 2.
            ++counter;
            NumberNets(sheet, s, counter);
        }
        // Inner sheets come after the whole outer sheet. Segments reached through macro pins
        // already carry the outer number, and only the rest get new ones.
        for (TMakro *m : MacrosWithInnerSheet(sheet))
            NumberNets(*m->InnerSheet(), nullptr, counter);
    }

    // Linear search for the first output pin, in Flat order, whose stub carries the net. It
    // returns null if the net has no output. Outputs with a null stub are skipped.
    static TBauteilPin *FindNetDriver(const TPlatine &root, int net)
    {
        for (TIOBauteil *c : Flat(root))
            for (const auto &pin : c->Outputs)
                if (pin->Stub && pin->Stub->Net == net)
                    return pin.get();
        return nullptr;
    }

    // Macros are replaced by the components of their inner sheets, recursively and in object
    // order. Macro pin components are left out, and a macro without an inner sheet contributes
    // nothing.
    static std::vector<TIOBauteil *> Flat(const TPlatine &sheet)
    {
        std::vector<TIOBauteil *> out;
        for (const auto &o : sheet.Objects()) {
            if (auto *m = dynamic_cast<TMakro *>(o.get())) {
                if (m->InnerSheet())
                    for (TIOBauteil *c : Flat(*m->InnerSheet()))
                        out.push_back(c);
                continue;
            }
            auto *c = ObjectKinds::AsComponent(o.get());
            if (c && !dynamic_cast<TBTPin *>(c))
                out.push_back(c);
        }
        return out;
    }

private:
    // Depth-first flood. It returns at once if the index is out of range, the entry is already
    // used, or the segment already carries the net. Otherwise it numbers the segment, spreads to
    // the touching segments on the same sheet, then down through macro pins and up through pin
    // components.
    void FloodNet(TPlatine &sheet, int index, int net)
    {
        auto &work = m_work[&sheet];
        if (index < 0 || size_t(index) >= work.size() || !work[size_t(index)])
            return;
        TSegment *q = work[size_t(index)];
        if (q->Net == net)
            return;
        q->Net = net;
        // Clearing the entry drops q from later rescans, so the recursion cannot return to it
        // through a neighbour.
        work[size_t(index)] = nullptr;
        for (size_t r = 0; r < m_work[&sheet].size(); ++r) {
            TSegment *rs = m_work[&sheet][r];
            // Only end points are compared, in all four pairings. An end point lying on the middle
            // of another segment does not join the two.
            if (rs && (q->P1() == rs->P1() || q->P2() == rs->P2() || q->P1() == rs->P2() || q->P2() == rs->P1()))
                FloodNet(sheet, int(r), net);
        }
        // Macro pins are numbered with the inputs first: inputs are 1..InputCount and outputs
        // follow. For example, with InputCount 2, output 0 is pin 3. enter crosses into the inner
        // sheet only if a pin component with that number exists and its segment is still
        // unnumbered.
        for (TMakro *m : MacrosWithInnerSheet(sheet)) {
            TPlatine &inner = *m->InnerSheet();
            auto enter = [&](int k) {
                TBTPin *pin = inner.FindMacroPin(k);
                if (pin && pin->Input(0).Stub && pin->Input(0).Stub->Net == 0)
                    NumberNets(inner, pin->Input(0).Stub, net);
            };
            for (int k = 1; k <= m->InputCount; ++k)
                if (m->Input(k - 1).Stub == q)
                    enter(k);
            for (int j = 0; j < m->OutputCount; ++j)
                if (m->Output(j).Stub == q)
                    enter(m->InputCount + j + 1);
        }
        // Crossing up needs an owning macro. A pin number outside 1..InputCount+OutputCount maps
        // to no macro pin and is ignored. The outer segment is flooded only while it is still 0.
        auto *owner = dynamic_cast<TMakro *>(sheet.OwnerMacro);
        if (!owner)
            return;
        for (const auto &o : sheet.Objects()) {
            auto *pin = dynamic_cast<TBTPin *>(o.get());
            if (!pin)
                continue;
            const int k = pin->Number;
            const TBauteilPin *macroPin = nullptr;
            if (k >= 1 && k <= owner->InputCount)
                macroPin = &owner->Input(k - 1);
            else if (k > owner->InputCount && k - owner->InputCount - 1 < owner->OutputCount)
                macroPin = &owner->Output(k - owner->InputCount - 1);
            TSegment *own = pin->Input(0).Stub;
            if (macroPin && q != own && own->Net == net && macroPin->Stub->Net == 0)
                NumberNets(*sheet.ParentSheet, macroPin->Stub, net);
        }
    }

    // One work list per sheet. Entries are set to null once numbered, and the list is replaced
    // whenever NumberNets starts on that sheet.
    std::map<TPlatine *, std::vector<TSegment *>> m_work;
};

// A random design: components and macro pins at random grid points of a
// small area (so wire corners meet pins and each other by chance), random
// wires between pin ends, nested macros, reordering that leaves pin
// component numbers out of sheet order, and now and then two pin components
// of one number, which only a stale numbering leaves behind.
class DesignBuilder {
public:
    // A seeded QRandomGenerator, so each seed always builds the same design.
    explicit DesignBuilder(quint32 seed) : m_rng(seed) {}

    void Fill(TPlatine &sheet, int depth)
    {
        // Each sheet gets 3 to 10 components. At depth 2, kinds 0 and 1 fall through to the probe
        // branch, so nesting stops two macro levels below the root.
        const int components = 3 + Rand(8);
        for (int i = 0; i < components; ++i) {
            const int kind = Rand(10);
            if (kind < 2 && depth < 2) {
                TMakro *m = PlaceMacro(sheet, X(), Y());
                // Zero to four macro pins.
                const int pins = Rand(5);
                for (int k = 0; k < pins; ++k)
                    PlaceMacroPin(*m, X(), Y());
                Fill(*m->InnerSheet(), depth + 1);
                if (Rand(4) == 0) // a pin component the macro does not know yet
                    Place<TBTPin>(*m->InnerSheet(), X(), Y());
                if (pins > 1 && Rand(3) == 0) // two pin components of one number
                    m->InnerSheet()->FindMacroPin(1 + Rand(pins))->SetNumber(1 + Rand(pins));
            } else if (kind < 4) {
                Place<TProbe>(sheet, X(), Y(), Rand(3), Rand(3));
            } else {
                Place<TSimGate>(sheet, X(), Y(), TSimGate::Kind(Rand(5)), 1 + Rand(3));
            }
        }
        // The wire ends are the first end points of the sheet's existing segments. A wire may join
        // a point to itself, and the number of wires ranges from 0 to the number of ends plus one.
        std::vector<QPoint> ends;
        for (TSegment *s : Segments(sheet))
            ends.push_back(s->P1());
        const int wires = ends.empty() ? 0 : Rand(int(ends.size()) + 2);
        for (int i = 0; i < wires; ++i)
            Connect(sheet, ends[size_t(Rand(int(ends.size())))], ends[size_t(Rand(int(ends.size())))]);
        // One sheet in three gets a random selection brought to front, which moves those
        // components later in object order than where they were placed.
        if (Rand(3) == 0) {
            for (const auto &o : sheet.Objects())
                if (ObjectKinds::AsComponent(o.get()) && Rand(3) == 0)
                    sheet.SetObjectSelected(o.get(), true);
            sheet.BringToFront();
            sheet.DeselectAll();
        }
    }

private:
    // Range 0..n-1, and 0 for n <= 0, so bounded is never called with zero.
    int Rand(int n) { return n <= 0 ? 0 : int(m_rng.bounded(quint32(n))); }
    // Grid points 200, 220, ..., 980.
    int X() { return 200 + 20 * Rand(40); }
    int Y() { return 200 + 20 * Rand(40); }

    QRandomGenerator m_rng;
};

// Flat lists compared element by element. Both snapshots walk the same sheets in the same order,
// so equal lists mean equal bindings at each position.
struct Bindings {
    std::vector<int> nets;
    std::vector<TBauteilPin *> drivers;      // inputs, macro drivers, wires
    std::vector<std::vector<TBauteilPin *>> netOutputs;
};

// For each sheet: the net and driver of each segment, then for each component either its macro
// driver arrays or each input's Driver, and the NetOutputs of every output.
Bindings Snapshot(TPlatine &root)
{
    Bindings b;
    std::vector<TPlatine *> sheets;
    AllSheets(root, sheets);
    for (TPlatine *sheet : sheets) {
        for (TSegment *s : Segments(*sheet)) {
            b.nets.push_back(s->Net);
            b.drivers.push_back(s->NetDriver);
        }
        for (const auto &o : sheet->Objects()) {
            auto *c = ObjectKinds::AsComponent(o.get());
            if (!c)
                continue;
            if (auto *m = dynamic_cast<TMakro *>(c)) {
                b.drivers.insert(b.drivers.end(), m->MacroInputDrivers.begin(), m->MacroInputDrivers.end());
                b.drivers.insert(b.drivers.end(), m->MacroOutputDrivers.begin(), m->MacroOutputDrivers.end());
            } else {
                for (const auto &pin : c->Inputs)
                    b.drivers.push_back(pin->Driver);
            }
            for (const auto &pin : c->Outputs)
                b.netOutputs.push_back(pin->NetOutputs);
        }
    }
    return b;
}

// The bindings the reference gives for the nets now on the segments.
void BindByReference(TPlatine &root, TPlatine &sheet)
{
    // Each segment's driver is the first output on its net, found by FindNetDriver.
    for (TSegment *s : Segments(sheet))
        s->NetDriver = Reference::FindNetDriver(root, s->Net);
    for (const auto &o : sheet.Objects()) {
        auto *c = ObjectKinds::AsComponent(o.get());
        if (!c || dynamic_cast<TBTPin *>(c))
            continue;
        if (auto *m = dynamic_cast<TMakro *>(c)) {
            for (int i = 0; i < m->InputCount; ++i)
                m->MacroInputDrivers[size_t(i)] = Reference::FindNetDriver(root, m->Input(i).Stub->Net);
            for (int j = 0; j < m->OutputCount; ++j)
                m->MacroOutputDrivers[size_t(j)] = Reference::FindNetDriver(root, m->Output(j).Stub->Net);
            if (m->InnerSheet())
                BindByReference(root, *m->InnerSheet());
        } else {
            for (const auto &pin : c->Inputs)
                pin->Driver = Reference::FindNetDriver(root, pin->Stub->Net);
        }
        // Cleared here so that NetOutputsByReference rebuilds each list from empty.
        for (const auto &pin : c->Outputs)
            pin->NetOutputs.clear();
    }
}

// Compares every output against every output of the flattened design. Each output ends up listing
// every output on its net, itself included, in Flat order and without repeats.
void NetOutputsByReference(TPlatine &root)
{
    const auto flat = Reference::Flat(root);
    for (TIOBauteil *qc : flat)
        for (const auto &q : qc->Outputs)
            for (TIOBauteil *sc : flat)
                for (const auto &s : sc->Outputs)
                    if (q->Stub->Net == s->Stub->Net &&
                        std::find(q->NetOutputs.begin(), q->NetOutputs.end(), s.get()) == q->NetOutputs.end())
                        q->NetOutputs.push_back(s.get());
}

TEST(SimulationReference, FastPreparationMatchesThePlainAlgorithm)
{
    int crossLevelNets = 0;
    // SCOPED_TRACE reports the seed, and ASSERT_EQ stops at the first seed that disagrees.
    for (quint32 seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        TPlatine root;
        DesignBuilder(seed).Fill(root, 0);
        root.PrepareSimulation();
        const Bindings fast = Snapshot(root);

        std::vector<TPlatine *> sheets;
        AllSheets(root, sheets);
        // The reference floods only segments still at 0, so all nets are cleared before it runs.
        for (TPlatine *sheet : sheets)
            for (TSegment *s : Segments(*sheet))
                s->Net = 0;
        // Starting at 0 makes the first reference net 1.
        int counter = 0;
        Reference().NumberNets(root, nullptr, counter);
        BindByReference(root, root);
        NetOutputsByReference(root);
        const Bindings reference = Snapshot(root);

        ASSERT_EQ(fast.nets, reference.nets);
        ASSERT_EQ(fast.drivers, reference.drivers);
        ASSERT_EQ(fast.netOutputs, reference.netOutputs);

        // Counts nets whose segments lie on more than one sheet. The sum over all seeds checks
        // that the designs really route nets through macro pins.
        std::map<int, std::set<TPlatine *>> levels;
        for (TPlatine *sheet : sheets)
            for (TSegment *s : Segments(*sheet))
                levels[s->Net].insert(sheet);
        for (const auto &[net, where] : levels)
            crossLevelNets += where.size() > 1;
    }
    EXPECT_GT(crossLevelNets, 100) << "the random designs should route many nets through macro pins";
}

// A sheet large enough that its end points are indexed in many groups: the
// nets must be the sets of segments joined by shared end points, numbered in
// the order of their first segment, as a plain union of touching segments
// finds them.
TEST(SimulationReference, LargeSheetNetsAreTheTouchingSegments)
{
    TPlatine root;
    root.PaintSuppressed = true;
    QRandomGenerator rng(11);
    // Grid points 200 to 3380 in steps of 20.
    auto at = [&](int n) { return 200 + 20 * int(rng.bounded(quint32(n))); };
    for (int i = 0; i < 3000; ++i)
        PlaceFast<TSimGate>(root, at(160), at(160), TSimGate::Kind(rng.bounded(5u)), 1 + int(rng.bounded(3u)));
    std::vector<QPoint> ends;
    for (TSegment *s : Segments(root))
        ends.push_back(s->P1());
    for (int i = 0; i < 8000; ++i)
        Connect(root, ends[rng.bounded(quint32(ends.size()))], ends[rng.bounded(quint32(ends.size()))]);
    root.PrepareSimulation();

    const std::vector<TSegment *> segments = Segments(root);
    // Two end points per segment, so this requires more than 16384 segments.
    ASSERT_GT(2 * segments.size(), 4 * 8192u) << "the sheet should fill several groups of end points";
    std::vector<size_t> parent(segments.size());
    for (size_t i = 0; i < parent.size(); ++i)
        parent[i] = i;
    // Union-find with path halving.
    auto find = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // The first segment seen at a point anchors it, and every later segment with an end point
    // there is joined to that segment's set.
    std::map<std::pair<int, int>, size_t> firstAt;
    for (size_t i = 0; i < segments.size(); ++i)
        for (const QPoint p : {segments[i]->P1(), segments[i]->P2()}) {
            const auto [it, added] = firstAt.try_emplace({p.x(), p.y()}, i);
            if (!added)
                parent[find(i)] = find(it->second);
        }
    std::map<size_t, int> netOfSet;
    int joined = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        // Sets get numbers in the order of their lowest segment index. The set of segment 0 gets
        // 1, and the next segment that opens a new set gets 2.
        const auto [it, added] = netOfSet.try_emplace(find(i), int(netOfSet.size()) + 1);
        // Counts the segments whose set already had a number when they were reached.
        joined += !added;
        ASSERT_EQ(segments[i]->Net, it->second) << "segment " << i;
    }
    EXPECT_GT(joined, int(segments.size()) / 2) << "most segments should share their net";
}

} // namespace
