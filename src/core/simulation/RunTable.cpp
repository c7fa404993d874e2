/*
 * Gives each sheet's run list a table that the step walks. BuildAll counts the outputs of all
 * lists and moves every output level into one shared array in run order. Only then does it build
 * each table, so the addresses read in Build are final. Build sorts components into gates, which
 * store their output level address and their inputs' level addresses, and called entries. Step
 * evaluates gates inline and calls the rest under a ComputingMark. A shared count of exclusion
 * changes tells each table when to recopy its flags.
 */
#include "core/simulation/RunTable.h"
#include "core/simulation/ComputingMark.h"
#include "core/model/Iobt.h"
#include "core/simulation/LevelBits.h"
#include <algorithm>

static_assert(alignof(Extended) >= 2, "the inversion flag lives in bit 0 of a level's address");

namespace {

// What an open input reads before its inversion.
const Extended kOpenLevel = 5.0L;

} // namespace

bool RunTable::IsGate(const TIOBauteil &c)
{
    // inputCount is stored in a uint8_t, so a gate cannot have more than 255 inputs.
    if (c.StepLogic() == GateLogic::None || c.OutputCount < 1 || c.InputCount > 255)
        return false;
    // A shared net combines its outputs: the component writes it itself.
    if (c.Output(0).NetOutputs.size() >= 2)
        return false;
    for (int i = 0; i < c.InputCount; ++i) {
        const TBauteilPin *driver = c.Input(i).Driver;
        if (driver && driver->IsTextPin())
            return false;
    }
    return true;
}

std::vector<std::shared_ptr<RunTable>> RunTable::BuildAll(const std::vector<const std::vector<TIOBauteil *> *> &runLists)
{
    auto shared = std::make_shared<Shared>();
    size_t outputs = 0;
    for (const auto *list : runLists)
        for (const TIOBauteil *c : *list)
            outputs += size_t(c->OutputCount);
    // The array has at least one element, even when no component has an output.
    shared->levels = std::make_shared<Extended[]>(std::max<size_t>(outputs, 1));
    size_t k = 0;
    for (const auto *list : runLists)
        for (TIOBauteil *c : *list)
            for (int j = 0; j < c->OutputCount; ++j)
                c->Output(j).Value.MoveTo(&shared->levels[k++], shared->levels);

    std::vector<std::shared_ptr<RunTable>> tables;
    tables.reserve(runLists.size());
    for (const auto *list : runLists) {
        auto table = std::make_shared<RunTable>();
        table->m_shared = shared;
        table->Build(*list);
        tables.push_back(std::move(table));
    }
    return tables;
}

void RunTable::Build(const std::vector<TIOBauteil *> &runList)
{
    m_entries.reserve(runList.size());
    m_inputs.reserve(2 * runList.size());
    for (TIOBauteil *c : runList) {
        c->Excluded.Watch(m_shared->exclusionChanges);
        // An entry starts out as a called one (null level); only a gate fills in the fields after
        // firstInput.
        Entry e{c, nullptr, uint32_t(m_inputs.size()), 0, GateLogic::None, false, 0, c->Excluded};
        if (IsGate(*c)) {
            ++m_gates;
            TBauteilPin &out = c->Output(0);
            e.level = out.Value.Address();
            e.outputInverted = out.Inverted;
            e.logic = c->StepLogic();
            e.inputCount = uint8_t(c->InputCount);
            for (int i = 0; i < c->InputCount; ++i) {
                const TBauteilPin &pin = c->Input(i);
                const Extended *level = pin.Driver ? pin.Driver->Value.Address() : &kOpenLevel;
                // The inversion goes into bit 0 of the address, so a level at 0x1000 read inverted
                // is stored as 0x1001.
                m_inputs.push_back(reinterpret_cast<uintptr_t>(level) | (pin.Inverted ? 1u : 0u));
            }
        }
        m_entries.push_back(e);
    }
    // The count is recorded now, so Step renews the copies only after a later change.
    m_exclusionsSeen = *m_shared->exclusionChanges;
}

void RunTable::RenewExclusions()
{
    for (Entry &e : m_entries)
        e.excluded = e.component->Excluded;
    m_exclusionsSeen = *m_shared->exclusionChanges;
}

void RunTable::Step()
{
    if (*m_shared->exclusionChanges != m_exclusionsSeen)
        RenewExclusions();
    const Input *inputs = m_inputs.data();
    for (Entry &e : m_entries) {
        if (e.level) {
            if (e.excluded)
                continue;
            int high = 0;
            const Input *in = inputs + e.firstInput;
            for (int i = 0; i < e.inputCount; ++i) {
                const Input x = in[i];
                // Counts the inputs that read HIGH after inversion: an inverted input at 5.0 adds
                // 1 ^ 1 = 0.
                high += int(LevelBits::IsHigh(reinterpret_cast<const Extended *>(x & ~uintptr_t(1)))) ^ int(x & 1);
            }
            LevelBits::Write(e.level, EvaluateGate(e.logic, high, e.inputCount) != e.outputInverted);
            continue;
        }
        // Called entries read the live flag; only gates use the copy.
        if (e.computing || e.component->Excluded)
            continue;
        {
            ComputingMark mark(e.computing);
            e.component->Calculate();
        }
        // A component may switch another's exclusion within the step.
        if (*m_shared->exclusionChanges != m_exclusionsSeen)
            RenewExclusions();
    }
}
