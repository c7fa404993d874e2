// The sheet keeps its wire network normalised after every edit: two
// segments are on one net only when an end of one equals an end of the
// other, so collinear continuations are merged, a segment on which another
// one ends is split there, junction dots mark points where more than two
// wire ends meet, and each pin knows whether a wire reaches it.
//
// Each clean-up works on a work list of the segments concerned; counts of
// "segments ending at a point" are taken over that list only, which is how
// a detached (dragged) selection stops counting for its old neighbours.
// Pairs are taken in work-list order (the earlier segment absorbs the later
// one); after a change the scan goes on from the changed segment, and full
// passes repeat until one changes nothing. A grid of the work list finds the
// partners of a segment, so a clean-up of a large sheet stays near linear.
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SegmentGrid.h"
#include <QHash>
#include <algorithm>
#include <array>
#include <unordered_map>

using ObjectKinds::AsSegment;

namespace {

quint64 PointKey(const QPoint &p)
{
    return (quint64(quint32(p.x())) << 32) | quint32(p.y());
}

bool Touch(const TSegment &a, const TSegment &b)
{
    const std::array<QPoint, 2> ea{a.P1(), a.P2()};
    const std::array<QPoint, 2> eb{b.P1(), b.P2()};
    for (const QPoint &p : ea) {
        if (b.EndsAt(p) || b.ContainsPoint(p))
            return true;
    }
    for (const QPoint &p : eb) {
        if (a.ContainsPoint(p))
            return true;
    }
    return false;
}

// One stub counts once even though both of its ends lie on the point.
void CountEnds(QHash<quint64, int> &counts, const TSegment &s)
{
    ++counts[PointKey(s.P1())];
    if (s.P2() != s.P1())
        ++counts[PointKey(s.P2())];
}

} // namespace

// The unselected segments of the sheet with their sheet positions.
struct TPlatine::SheetSegmentIndex {
    SegmentGrid grid;
    std::unordered_map<const TSegment *, size_t> position;
};

// --- Public operations ------------------------------------------------------

TSegment *TPlatine::AddSegment(const QPoint &p, const QPoint &q)
{
    auto owned = MakeBauteil<TSegment>();
    TSegment *s = owned.get();
    s->SetPoints(p, q);
    s->Normalise();
    AppendObject(std::move(owned));
    RedrawObject(s);
    LastSegment = s;
    return s;
}

void TPlatine::AddWire(const QPoint &from, const QPoint &to)
{
    TSegment *s = AddSegment(from, to);
    ClearWorkList();
    CollectNeighbours(s);
    AddToWorkList(s);
    RunPasses(CleanupOrder::SplitThenDots, true);
}

void TPlatine::CleanSelected()
{
    ClearWorkList();
    CollectNeighboursOfSelected(false);
    RunPasses(CleanupOrder::SplitThenDots, true);
}

void TPlatine::CleanAll()
{
    ClearWorkList();
    for (const auto &o : m_objects)
        if (TSegment *s = AsSegment(o.get()))
            AddToWorkList(s);
    RunPasses(CleanupOrder::DotsThenSplit, true);
}

void TPlatine::DetachSelected()
{
    ClearWorkList();
    CollectNeighboursOfSelected(true);
    RunPasses(CleanupOrder::SplitThenDots, false);
}

void TPlatine::CreatePinStubs(TIOBauteil *component)
{
    if (!component)
        return;
    for (const bool inputs : {true, false}) {
        const auto &pins = inputs ? component->Inputs : component->Outputs;
        for (size_t i = 0; i < pins.size(); ++i) {
            TBauteilPin &pin = *pins[i];
            auto stub = MakeBauteil<TSegment>();
            stub->SetPoints(QPoint(pin.X, pin.Y), QPoint(pin.X, pin.Y));
            stub->Owner = component;
            stub->OnInputSide = inputs;
            stub->PinIndex = int(i);
            stub->Selected = true;
            pin.Stub = stub.get();
            AppendObject(std::move(stub));
        }
    }
}

void TPlatine::DeletePinStubs(TIOBauteil *component)
{
    ObjectList kept;
    kept.reserve(m_objects.size());
    std::vector<std::unique_ptr<TBauteil>> doomed;
    for (auto &o : m_objects) {
        const TSegment *s = AsSegment(o.get());
        (s && s->Owner == component ? doomed : kept).push_back(std::move(o));
    }
    m_objects = std::move(kept);
    for (auto &o : doomed) {
        InvalidateBounds(*o);
        ForgetReferences(o.get());
    }
}

void TPlatine::RemoveZeroLengthWires()
{
    std::vector<TSegment *> doomed;
    for (const auto &o : m_objects) {
        TSegment *s = AsSegment(o.get());
        if (s && !s->IsStub() && s->P1() == s->P2())
            doomed.push_back(s);
    }
    for (TSegment *s : doomed)
        DeleteObject(s);
}

bool TPlatine::SelectNextDanglingWire()
{
    RemoveZeroLengthWires();
    QHash<quint64, int> ends;
    for (const auto &o : m_objects) {
        const TSegment *s = AsSegment(o.get());
        if (s && !s->IsSelected())
            CountEnds(ends, *s);
    }
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        TSegment *s = AsSegment(it->get());
        if (!s || s->IsStub() || s->IsSelected())
            continue;
        // The wire's own end is one of the ends counted there.
        const bool dangling = ends.value(PointKey(s->P1())) < 2 || ends.value(PointKey(s->P2())) < 2;
        if (dangling) {
            SetObjectSelected(s, true);
            return true;
        }
    }
    return false;
}

// --- Work list --------------------------------------------------------------

void TPlatine::AddToWorkList(TSegment *s)
{
    if (!m_workOrder.emplace(s, m_nextWorkOrder).second)
        return;
    ++m_nextWorkOrder;
    SegmentWorkList.push_back(s);
    m_workGrid.Insert(s);
}

void TPlatine::ClearWorkList()
{
    SegmentWorkList.clear();
    m_workOrder.clear();
    m_workGrid.Clear();
}

void TPlatine::CollectNeighbours(TSegment *s, const SheetSegmentIndex *index)
{
    if (!index) {
        for (const auto &o : m_objects) {
            TSegment *t = AsSegment(o.get());
            if (t && t != s && !t->IsSelected() && Touch(*s, *t))
                AddToWorkList(t);
        }
        return;
    }
    std::vector<TSegment *> found;
    for (TSegment *t : index->grid.Near(*s))
        if (Touch(*s, *t))
            found.push_back(t);
    std::sort(found.begin(), found.end(), [index](const TSegment *a, const TSegment *b) {
        return index->position.at(a) < index->position.at(b);
    });
    for (TSegment *t : found)
        AddToWorkList(t);
}

void TPlatine::CollectNeighboursOfSelected(bool detach)
{
    SheetSegmentIndex index;
    std::vector<TSegment *> selected;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        TSegment *s = AsSegment(m_objects[i].get());
        if (!s)
            continue;
        if (s->IsSelected()) {
            selected.push_back(s);
        } else {
            index.grid.Insert(s);
            index.position.emplace(s, i);
        }
    }
    for (TSegment *s : selected) {
        CollectNeighbours(s, &index);
        if (detach) {
            s->DotAtEnd1 = false;
            s->DotAtEnd2 = false;
            if (TBauteilPin *pin = s->Pin()) {
                pin->Connected = false;
                RedrawObject(s->Owner);
            }
        } else {
            AddToWorkList(s);
        }
    }
}

void TPlatine::RunPasses(CleanupOrder order, bool connect)
{
    MergeCollinear();
    if (order == CleanupOrder::DotsThenSplit)
        UpdateDots(); // keeps the dots a loaded sheet stored
    SplitAtJunctions();
    if (order == CleanupOrder::SplitThenDots)
        UpdateDots();
    if (connect)
        ConnectPins();
    else
        DisconnectPins();
    ClearWorkList();
}

int TPlatine::CountEndsAt(const QPoint &p) const
{
    return m_workGrid.CountEndsAt(p);
}

// --- Passes -----------------------------------------------------------------

bool TPlatine::CanMerge(const TSegment &a, const TSegment &b) const
{
    if (a.IsStub() || b.IsStub() || a.IsVertical() != b.IsVertical())
        return false;
    const std::array<QPoint, 2> ea{a.P1(), a.P2()};
    const std::array<QPoint, 2> eb{b.P1(), b.P2()};
    // A point where a third segment ends stays a junction.
    for (const QPoint &p : ea)
        for (const QPoint &q : eb)
            if (p == q && CountEndsAt(p) < 3)
                return true;
    for (const QPoint &q : eb)
        if (a.ContainsPoint(q) && CountEndsAt(q) < 3)
            return true;
    for (const QPoint &p : ea)
        if (b.ContainsPoint(p) && CountEndsAt(p) < 3)
            return true;
    return false;
}

void TPlatine::MergeCollinear()
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < SegmentWorkList.size(); ++i) {
            TSegment *a = SegmentWorkList[i];
            for (;;) {
                // The first later partner in work-list order.
                TSegment *b = nullptr;
                for (TSegment *t : m_workGrid.Near(*a)) {
                    if (WorkOrder(t) < WorkOrder(a) || (a->IsSelected() && t->IsSelected()))
                        continue;
                    if ((!b || WorkOrder(t) < WorkOrder(b)) && CanMerge(*a, *t))
                        b = t;
                }
                if (!b)
                    break;
                m_workGrid.Remove(a);
                // The dots stay with the end points they belong to.
                if (a->IsVertical()) {
                    if (b->Y1 < a->Y1) {
                        a->Y1 = b->Y1;
                        a->DotAtEnd1 = b->DotAtEnd1;
                    }
                    if (b->Y2 > a->Y2) {
                        a->Y2 = b->Y2;
                        a->DotAtEnd2 = b->DotAtEnd2;
                    }
                } else {
                    if (b->X1 < a->X1) {
                        a->X1 = b->X1;
                        a->DotAtEnd1 = b->DotAtEnd1;
                    }
                    if (b->X2 > a->X2) {
                        a->X2 = b->X2;
                        a->DotAtEnd2 = b->DotAtEnd2;
                    }
                }
                m_workGrid.Insert(a);
                DeleteObject(b); // leaves the work list behind a
                RedrawObject(a);
                changed = true;
            }
        }
    }
}

void TPlatine::Split(TSegment *s, const QPoint &p)
{
    const QPoint oldEnd = s->P2();
    const bool dotAtOldEnd = s->DotAtEnd2;
    m_workGrid.Remove(s);
    if (s->IsVertical())
        s->Y2 = p.y();
    else
        s->X2 = p.x();
    s->DotAtEnd2 = false;
    m_workGrid.Insert(s);
    RedrawObject(s);
    TSegment *rest = AddSegment(p, oldEnd);
    rest->DotAtEnd2 = dotAtOldEnd;
    AddToWorkList(rest);
}

bool TPlatine::SplitPair(TSegment *a, TSegment *b)
{
    bool split = false;
    for (const QPoint p : {b->P1(), b->P2()}) {
        if (a->ContainsPoint(p)) {
            Split(a, p);
            split = true;
        }
    }
    for (const QPoint p : {a->P1(), a->P2()}) {
        if (b->ContainsPoint(p)) {
            Split(b, p);
            split = true;
        }
    }
    return split;
}

void TPlatine::SplitAtJunctions()
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < SegmentWorkList.size(); ++i) {
            TSegment *a = SegmentWorkList[i];
            bool split = true;
            while (split) {
                split = false;
                std::vector<TSegment *> partners;
                for (TSegment *t : m_workGrid.Near(*a))
                    if (WorkOrder(t) > WorkOrder(a) && !(a->IsSelected() && t->IsSelected()))
                        partners.push_back(t);
                std::sort(partners.begin(), partners.end(),
                          [this](const TSegment *x, const TSegment *y) { return WorkOrder(x) < WorkOrder(y); });
                for (TSegment *b : partners) {
                    if (SplitPair(a, b)) {
                        split = changed = true;
                        break;
                    }
                }
            }
        }
    }
}

void TPlatine::UpdateDots()
{
    // Where only one work-list segment ends, the work list cannot tell
    // whether a junction remains; the rest of the sheet decides, minus the
    // selected segments a detach has taken out of the count.
    QHash<quint64, int> outside;
    for (const auto &o : m_objects) {
        const TSegment *s = AsSegment(o.get());
        if (s && !s->IsSelected() && !m_workOrder.count(s))
            CountEnds(outside, *s);
    }
    auto decide = [&](const QPoint &p, bool current) {
        const int n = CountEndsAt(p);
        if (n > 2)
            return true;
        if (n == 2)
            return false;
        return current && n + outside.value(PointKey(p)) > 2;
    };
    for (TSegment *s : SegmentWorkList) {
        const bool d1 = decide(s->P1(), s->DotAtEnd1);
        const bool d2 = decide(s->P2(), s->DotAtEnd2);
        if (d1 == s->DotAtEnd1 && d2 == s->DotAtEnd2)
            continue;
        s->DotAtEnd1 = d1;
        s->DotAtEnd2 = d2;
        RedrawObject(s);
    }
}

void TPlatine::ConnectPins()
{
    for (TSegment *s : SegmentWorkList) {
        TBauteilPin *pin = s->Pin();
        if (pin && CountEndsAt(s->P1()) > 1) {
            pin->Connected = true;
            RedrawObject(s->Owner);
        }
    }
}

void TPlatine::DisconnectPins()
{
    for (TSegment *s : SegmentWorkList) {
        TBauteilPin *pin = s->Pin();
        if (pin && CountEndsAt(s->P1()) < 2) {
            pin->Connected = false;
            RedrawObject(s->Owner);
        }
    }
}
