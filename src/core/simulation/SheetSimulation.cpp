#include "core/model/Bt_pin.h"
#include "core/simulation/ComputingMark.h"
#include "core/files/IniFile.h"
#include "core/model/Makro.h"
#include "core/simulation/NetNumbering.h"
#include "core/text/Numbers.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include "core/simulation/RunTable.h"
#include <QPointer>
#include <algorithm>
#include <typeinfo>

using ObjectKinds::AsComponent;
using ObjectKinds::AsSegment;

namespace {

// Macros and macro pins have no subclasses, so a comparison of the dynamic
// type does: the preparation asks for every component several times, and a
// cast through the class tree cost more than the rest of some walks.
TMakro *AsMacro(TBauteil *o)
{
    return o && typeid(*o) == typeid(TMakro) ? static_cast<TMakro *>(o) : nullptr;
}

bool IsMacroPin(const TBauteil *o)
{
    return o && typeid(*o) == typeid(TBTPin);
}

int StubNet(const TBauteilPin &pin)
{
    return pin.Stub ? pin.Stub->Net : 0;
}

void AppendFlat(const TPlatine &sheet, std::vector<TIOBauteil *> &out)
{
    for (const auto &o : sheet.Objects()) {
        TIOBauteil *c = AsComponent(o.get());
        if (!c)
            continue;
        if (TMakro *macro = AsMacro(c)) {
            if (macro->InnerSheet())
                AppendFlat(*macro->InnerSheet(), out);
            continue;
        }
        if (!IsMacroPin(c))
            out.push_back(c);
    }
}

// The same from the run lists of a prepared design, which hold the
// components of each sheet in sheet order without the wires between them.
void AppendFlatFromRunLists(const TPlatine &sheet, std::vector<TIOBauteil *> &out)
{
    for (size_t i = 0; i < sheet.RunList.size(); ++i) {
        TIOBauteil *c = sheet.RunList[i];
        switch (sheet.RunKinds[i]) {
        case TPlatine::RunKind::Macro:
            if (TPlatine *inner = static_cast<TMakro *>(c)->InnerSheet())
                AppendFlatFromRunLists(*inner, out);
            break;
        case TPlatine::RunKind::MacroPin:
            break;
        case TPlatine::RunKind::Component:
            out.push_back(c);
            break;
        }
    }
}

// Calls fn for every component of the sheet and of every sheet below it.
template <class Fn>
void ForEachComponentBelow(const TPlatine &sheet, Fn fn)
{
    for (const auto &o : sheet.Objects()) {
        TIOBauteil *c = AsComponent(o.get());
        if (!c)
            continue;
        fn(*c);
        if (TMakro *macro = AsMacro(c); macro && macro->InnerSheet())
            ForEachComponentBelow(*macro->InnerSheet(), fn);
    }
}

// How many components ahead of the one computing the step fetches.
constexpr size_t kPrefetchStride = 8;

// The first two cache lines of an object: for a component its virtual table
// pointer and the fields the step and Calculate read.
void PrefetchObject(const void *c)
{
#if defined(__GNUC__)
    __builtin_prefetch(c);
    __builtin_prefetch(static_cast<const char *>(c) + 64);
#else
    (void)c;
#endif
}

} // namespace

// --- Preparation -------------------------------------------------------------

void TPlatine::PrepareSimulation()
{
    if (RootSheet && RootSheet != this) {
        RootSheet->PrepareSimulation();
        return;
    }
    SimulationProgress *progress = SimServices.progress;
    if (progress) {
        progress->SetPosition(0);
        progress->SetCaption(QStringLiteral("Start..."));
        progress->Show();
    }
    // A component that fails its preparation leaves no progress window open.
    struct Finish {
        SimulationProgress *progress;
        ~Finish()
        {
            if (progress)
                progress->Close();
        }
    } finish{progress};
    // The object lists deselect the root sheet's objects on their way.
    BuildObjectLists();
    // The object lists left every segment without a net.
    int counter = 0;
    NetNumbering nets(*this, progress);
    nets.NumberNets(*this, counter);
    BindPins(nets);
    OpenDdeConversations();
    StartAll();
    BuildRunTables();
}

void TPlatine::BuildRunTables()
{
    // Root first, then each macro's sheet below it, as the step goes.
    std::vector<TPlatine *> sheets{this};
    for (size_t i = 0; i < sheets.size(); ++i)
        for (TIOBauteil *m : sheets[i]->MacroList)
            if (TPlatine *inner = static_cast<TMakro *>(m)->InnerSheet())
                sheets.push_back(inner);
    std::vector<const std::vector<TIOBauteil *> *> lists;
    for (TPlatine *sheet : sheets)
        lists.push_back(&sheet->RunList);
    auto tables = RunTable::BuildAll(lists);
    for (size_t i = 0; i < sheets.size(); ++i)
        sheets[i]->m_runTable = tables[i];
}

void TPlatine::BuildObjectLists()
{
    TPlatine &root = RootSheet ? *RootSheet : *this;
    SimulationProgress *progress = root.SimServices.progress;
    SimulationHardwareServices *hardware = root.SimServices.hardware;

    m_runTable.reset();
    RunList.clear();
    RunKinds.clear();
    DisplayList.clear();
    MacroList.clear();
    WireList.clear();
    WireEndList.clear();
    const bool deselect = &root == this;

    std::vector<TIOBauteil *> hardwareComponents;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (progress)
            progress->KeepResponsive();
        // Objects lie scattered in memory: the walk fetches ahead.
        if (i + kPrefetchStride < m_objects.size())
            PrefetchObject(m_objects[i + kPrefetchStride].get());
        TBauteil *object = m_objects[i].get();
        if (deselect)
            SetObjectSelected(object, false);
        TSegment *segment = AsSegment(object);
        TIOBauteil *c = segment ? nullptr : AsComponent(object);
        TMakro *macro = nullptr;
        if (c) {
            if (hardware && hardware->IsHardware(*c)) {
                hardware->SetStepCallback(*c, [rootSheet = QPointer<TPlatine>(&root)] {
                    if (rootSheet)
                        rootSheet->SimStep();
                });
                hardwareComponents.push_back(c);
            }
            RunList.push_back(c);
            c->PrepareSim();
            macro = AsMacro(c);
            const bool macroPin = !macro && IsMacroPin(c);
            RunKinds.push_back(macro ? RunKind::Macro : macroPin ? RunKind::MacroPin : RunKind::Component);
            if (macroPin)
                c->MacroPinDriver = nullptr;
        }
        if (object->OnDisplayList)
            DisplayList.push_back(object);
        if (macro) {
            MacroList.push_back(macro);
            macro->MacroInputDrivers.assign(size_t(macro->InputCount), nullptr);
            macro->MacroOutputDrivers.assign(size_t(macro->OutputCount), nullptr);
        }
        if (segment) {
            WireList.push_back(segment);
            WireEndList.push_back({segment->X1, segment->Y1, segment->X2, segment->Y2, segment->Owner != nullptr});
            segment->NetDriver = nullptr;
            segment->Net = 0;
        }
        object->ShowLiveLevels = root.ShowWireStates;
        object->LevelsDirty = false;
    }
    m_computing.assign(RunList.size(), 0);
    for (TIOBauteil *c : hardwareComponents)
        hardware->Prepare(*c);
    for (TIOBauteil *m : MacroList)
        if (TPlatine *inner = static_cast<TMakro *>(m)->InnerSheet())
            inner->BuildObjectLists();
}

std::vector<TIOBauteil *> TPlatine::FlatComponents() const
{
    std::vector<TIOBauteil *> flat;
    AppendFlat(*this, flat);
    return flat;
}

TBauteilPin *TPlatine::FindNetDriver(int net) const
{
    const TPlatine &root = RootSheet ? *RootSheet : *this;
    for (TIOBauteil *c : root.FlatComponents())
        for (const auto &pin : c->Outputs)
            if (pin->Stub && pin->Stub->Net == net)
                return pin.get();
    return nullptr;
}

namespace {

// A pin of the flattened design and the net of its stub (0: none).
struct PinNet {
    TBauteilPin *pin;
    int net;
};

// The driving output of each net, by net number.
class NetDrivers {
public:
    explicit NetDrivers(int nets) : m_driver(size_t(std::max(nets, 0)) + 1, nullptr) {}

    // The first output offered for a net drives it.
    void Offer(int net, TBauteilPin *pin)
    {
        if (net > 0 && size_t(net) < m_driver.size() && !m_driver[size_t(net)])
            m_driver[size_t(net)] = pin;
    }
    TBauteilPin *Of(int net) const
    {
        return net > 0 && size_t(net) < m_driver.size() ? m_driver[size_t(net)] : nullptr;
    }

private:
    std::vector<TBauteilPin *> m_driver;
};

// Macro pins and wires of a sheet and the sheets below it, with the
// progress window's caption and position per sheet.
void BindMacrosAndWires(TPlatine &sheet, const NetNumbering &nets, const NetDrivers &drivers,
                        SimulationProgress *progress)
{
    if (progress) {
        QString caption = Sprachen::Pick(QStringLiteral("Schaltung vorbereiten... "), QStringLiteral("Preparing... "),
                                         QStringLiteral("Préparation... "));
        if (auto *macro = dynamic_cast<TMakro *>(sheet.OwnerMacro))
            caption += macro->MacroName;
        progress->SetCaption(caption);
    }
    for (TIOBauteil *m : sheet.MacroList) {
        auto *macro = static_cast<TMakro *>(m);
        for (int i = 0; i < macro->InputCount && size_t(i) < macro->MacroInputDrivers.size(); ++i)
            macro->MacroInputDrivers[size_t(i)] = drivers.Of(StubNet(macro->Input(i)));
        for (int j = 0; j < macro->OutputCount && size_t(j) < macro->MacroOutputDrivers.size(); ++j)
            macro->MacroOutputDrivers[size_t(j)] = drivers.Of(StubNet(macro->Output(j)));
        // A macro's outputs share no net list; its inner components do.
        for (const auto &pin : macro->Outputs)
            pin->NetOutputs.clear();
    }
    const std::vector<TSegment *> &wires = sheet.WireList;
    const size_t count = wires.size();
    const int first = nets.FirstWire(sheet);
    for (size_t i = 0; i < count; ++i) {
        if (progress) {
            progress->SetPosition(Num::RoundToInt(Extended(i) / Extended(count) * 100));
            progress->KeepResponsive();
        }
        if (i + kPrefetchStride < count)
            PrefetchObject(wires[i + kPrefetchStride]);
        TSegment *s = wires[i];
        if (first >= 0)
            s->Net = nets.WireNet(first, i);
        if (!s->NetDriver)
            s->NetDriver = drivers.Of(s->Net);
    }
    for (TIOBauteil *m : sheet.MacroList)
        if (TPlatine *inner = static_cast<TMakro *>(m)->InnerSheet())
            BindMacrosAndWires(*inner, nets, drivers, progress);
}

} // namespace

void TPlatine::BindPins(const NetNumbering &nets)
{
    TPlatine &root = RootSheet ? *RootSheet : *this;
    // One walk over the flattened design reads every pin's net and offers
    // the outputs as drivers in flattened order; the bindings are written
    // from the gathered pins, without walking the components again.
    std::vector<TIOBauteil *> flat;
    AppendFlatFromRunLists(*this, flat);
    std::vector<PinNet> outputs;
    std::vector<PinNet> inputs;
    outputs.reserve(flat.size());
    inputs.reserve(2 * flat.size());
    int maxNet = 0;
    const size_t n = flat.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kPrefetchStride < n)
            PrefetchObject(flat[i + 2 * kPrefetchStride]);
        if (i + kPrefetchStride < n)
            flat[i + kPrefetchStride]->PrefetchPins();
        const TIOBauteil *c = flat[i];
        for (int j = 0; j < c->OutputCount; ++j) {
            const int net = StubNet(c->Output(j));
            outputs.push_back({&c->Output(j), net});
            maxNet = std::max(maxNet, net);
        }
        for (int j = 0; j < c->InputCount; ++j)
            inputs.push_back({&c->Input(j), StubNet(c->Input(j))});
    }
    NetDrivers drivers(maxNet);
    for (const PinNet &out : outputs)
        drivers.Offer(out.net, out.pin);
    for (const PinNet &in : inputs)
        in.pin->Driver = drivers.Of(in.net);

    // The outputs of each net in flattened order; every output of a net
    // gets that whole group.
    std::vector<int> start(size_t(maxNet) + 2, 0);
    for (const PinNet &out : outputs)
        if (out.net > 0)
            ++start[size_t(out.net) + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<TBauteilPin *> grouped(size_t(start.back()));
    {
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (const PinNet &out : outputs)
            if (out.net > 0)
                grouped[size_t(fill[size_t(out.net)]++)] = out.pin;
    }
    // Each output occurs once in the walk, so a group holds no pin twice.
    for (const PinNet &out : outputs) {
        std::vector<TBauteilPin *> &list = out.pin->NetOutputs;
        if (out.net <= 0) {
            list.clear();
            continue;
        }
        list.assign(grouped.begin() + start[size_t(out.net)], grouped.begin() + start[size_t(out.net) + 1]);
    }

    BindMacrosAndWires(*this, nets, drivers, root.SimServices.progress);
}

void TPlatine::OpenDdeConversations()
{
    TPlatine &root = RootSheet ? *RootSheet : *this;
    SimulationDdeServices *dde = root.SimServices.dde;
    if (!dde)
        return;
    auto &conversations = dde->Conversations();
    for (const auto &o : m_objects) {
        TIOBauteil *c = AsComponent(o.get());
        if (!c || !dde->IsDdeClient(*c))
            continue;
        const QString service = dde->Service(*c);
        const QString topic = dde->Topic(*c);
        DdeClientConversation *conversation = nullptr;
        for (const auto &open : conversations) {
            if (open->Service() == service && open->Topic() == topic) {
                conversation = open.get();
                break;
            }
        }
        if (!conversation) {
            conversations.push_back(dde->CreateConversation());
            conversation = conversations.back().get();
        }
        const bool linked = conversation->SetLink(service, topic);
        dde->Attach(*c, conversation, linked);
    }
    for (TIOBauteil *m : MacroList)
        if (TPlatine *inner = static_cast<TMakro *>(m)->InnerSheet())
            inner->OpenDdeConversations();
}

// --- Start, stop and step ----------------------------------------------------

void TPlatine::StartAll()
{
    // The root's start brackets every sheet's: what the devices report as
    // they start is told together when it is over, also when a start fails.
    SimulationHardwareServices *hardware = RootSheet && RootSheet != this ? nullptr : SimServices.hardware;
    if (hardware)
        hardware->StartBegins();
    try {
        StartRunLists();
    } catch (...) {
        if (hardware)
            hardware->StartEnds();
        throw;
    }
    if (hardware)
        hardware->StartEnds();
}

void TPlatine::StartRunLists()
{
    // The run lists hold the sheet's components and macros in sheet order.
    for (TIOBauteil *c : RunList)
        c->SimStart();
    for (TIOBauteil *m : MacroList)
        if (TPlatine *inner = static_cast<TMakro *>(m)->InnerSheet())
            inner->StartRunLists();
}

void TPlatine::StopAll()
{
    for (const auto &o : m_objects)
        if (TIOBauteil *c = AsComponent(o.get()))
            c->SimStop();
    for (const auto &o : m_objects)
        if (TMakro *macro = AsMacro(o.get()); macro && macro->InnerSheet())
            macro->InnerSheet()->StopAll();

    TPlatine &root = RootSheet ? *RootSheet : *this;
    SimulationDdeServices *dde = root.SimServices.dde;
    if (!dde || dde->Conversations().empty())
        return;
    // The clients forget their conversation before it is freed, so none is
    // left holding a freed one.
    ForEachComponentBelow(root, [dde](TIOBauteil &c) {
        if (dde->IsDdeClient(c))
            dde->Attach(c, nullptr, false);
    });
    dde->Conversations().clear();
}

void TPlatine::SimStep()
{
    const TPlatine &root = RootSheet ? *RootSheet : *this;
    if (&root == this)
        ++StepCount;
    if (m_runTable && m_runTable->Size() == RunList.size()) {
        m_runTable->Step();
        StepMacrosAndPictures();
        return;
    }
    if (m_computing.size() != RunList.size())
        m_computing.assign(RunList.size(), 0);

    // A driver that waits for its device steps the circuit from inside a
    // Calculate; the components that are computing at that moment are left
    // out of the nested step.
    const size_t n = RunList.size();
    for (size_t i = 0; i < n; ++i) {
        // A large design does not fit the core's cache: the component two
        // strides ahead is fetched, and the pins of the one a stride ahead,
        // whose own fields arrived meanwhile.
        if (i + 2 * kPrefetchStride < n)
            PrefetchObject(RunList[i + 2 * kPrefetchStride]);
        if (i + kPrefetchStride < n)
            RunList[i + kPrefetchStride]->PrefetchPins();
        TIOBauteil *c = RunList[i];
        if (c->Excluded || m_computing[i])
            continue;
        ComputingMark mark(m_computing[i]);
        c->Calculate();
    }
    StepMacrosAndPictures();
}

void TPlatine::StepMacrosAndPictures()
{
    const TPlatine &root = RootSheet ? *RootSheet : *this;
    for (TIOBauteil *m : MacroList)
        if (TPlatine *inner = static_cast<TMakro *>(m)->InnerSheet())
            inner->SimStep();

    if (!Visible || !(root.ShowWireStates || root.ShowPinMarkers))
        return;
    // Live pictures about 57 times a second; at 60 steps a second or fewer
    // the display timer draws them. An inner sheet counts the root's steps,
    // so an open macro sheet is not redrawn in every step.
    const int r = root.MeasuredRate;
    if (r <= 60 || root.StepCount % (r / 57) != 0)
        return;
    if (root.ShowWireStates)
        RefreshWireStates();
    if (root.ShowPinMarkers)
        RefreshPinStates();
}

// --- Live pictures -----------------------------------------------------------

void TPlatine::RefreshDisplay()
{
    for (TBauteil *o : DisplayList)
        o->RefreshDisplay();
    for (TIOBauteil *m : MacroList)
        if (TPlatine *inner = static_cast<TMakro *>(m)->InnerSheet())
            inner->RefreshDisplay();
    if (!Visible)
        return;
    const TPlatine &root = RootSheet ? *RootSheet : *this;
    if (root.ShowWireStates)
        RefreshWireStates();
    if (root.ShowPinMarkers)
        RefreshPinStates();
}

void TPlatine::RefreshWireStates()
{
    for (TSegment *s : WireList) {
        const bool high = !s->NetDriver || s->NetDriver->Value >= 2.5L;
        if (high == s->ShownHigh)
            continue;
        s->ShownHigh = high;
        if (s->IsStub()) {
            s->Owner->LevelsDirty = true;
            s->Owner->MarkersDirty = true;
        } else {
            RedrawObject(s);
        }
    }
    for (TIOBauteil *c : RunList) {
        if (!c->LevelsDirty)
            continue;
        RedrawObject(c);
        c->LevelsDirty = false;
    }
}

void TPlatine::RefreshPinStates()
{
    for (TIOBauteil *c : RunList) {
        RedrawObject(c);
        c->MarkersDirty = false;
    }
}

void TPlatine::SetShowWireStates(bool flag)
{
    ShowWireStates = flag;
    for (const auto &o : m_objects) {
        o->LevelsDirty = false;
        o->ShowLiveLevels = flag;
    }
    if (Visible)
        Repaint();
    for (const auto &o : m_objects)
        if (TMakro *macro = AsMacro(o.get()); macro && macro->InnerSheet())
            macro->InnerSheet()->SetShowWireStates(flag);
}

void TPlatine::SetShowPinMarkers(bool flag)
{
    ShowPinMarkers = flag;
    for (const auto &o : m_objects) {
        o->MarkersDirty = false;
        o->ShowPinMarkers = flag;
    }
    if (Visible)
        Repaint();
    for (const auto &o : m_objects)
        if (TMakro *macro = AsMacro(o.get()); macro && macro->InnerSheet())
            macro->InnerSheet()->SetShowPinMarkers(flag);
}

// --- Run-time states and jumps -----------------------------------------------

void TPlatine::SaveStates(IniFile &ini)
{
    for (const auto &o : m_objects) {
        if (TMakro *macro = AsMacro(o.get())) {
            if (macro->InnerSheet())
                macro->InnerSheet()->SaveStates(ini);
            continue;
        }
        o->SaveState(ini, m_levelName);
    }
}

bool TPlatine::LoadStates(IniFile &ini, bool flag)
{
    for (const auto &o : m_objects) {
        if (TMakro *macro = AsMacro(o.get())) {
            if (macro->InnerSheet())
                macro->InnerSheet()->LoadStates(ini, flag);
            continue;
        }
        o->LoadState(ini, m_levelName, flag);
    }
    return false;
}

void TPlatine::CollectJumps()
{
    Jumps.clear();
    for (const auto &o : m_objects)
        if (o->ClassName() == QLatin1String("TBTJump"))
            if (TIOBauteil *c = AsComponent(o.get()))
                Jumps.push_back(c);
}
