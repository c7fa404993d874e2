/*
 * Compiles a run list into a flat step table. A component whose first output follows simple gate
 * logic becomes a gate entry that reads its driving levels directly; every other component is
 * stepped through Calculate. Gate inputs sit in one shared array, each stored as the address of
 * its driving level with bit 0 holding the pin's inversion, and each entry records where its
 * inputs start and how many it has. Because the table holds raw addresses into pins, Build has to
 * run again whenever drivers, pins or inversions change.
 */
#include "core/RunTable.h"
#include "core/Iobt.h"

static_assert(alignof(Extended) >= 2, "the inversion flag lives in bit 0 of a level's address");

namespace {

// What an open input reads before its inversion.
const Extended kOpenLevel = 5.0L;

// Marks an entry as computing for the duration of its Calculate.
class ComputingMark {
public:
    // The flag is set on construction and cleared on destruction, so it also clears if Calculate
    // leaves by an exception.
    explicit ComputingMark(uint8_t &flag) : m_flag(flag) { m_flag = 1; }
    ~ComputingMark() { m_flag = 0; }
    ComputingMark(const ComputingMark &) = delete;
    ComputingMark &operator=(const ComputingMark &) = delete;

private:
    uint8_t &m_flag;
};

} // namespace

bool RunTable::BuildGate(TIOBauteil &c, Entry &e)
{
    const GateLogic logic = c.StepLogic();
    // More than 255 inputs would not fit the entry's uint8_t input count.
    if (logic == GateLogic::None || c.OutputCount < 1 || c.InputCount > 255)
        return false;
    TBauteilPin &out = c.Output(0);
    // A shared net combines its outputs: the component writes it itself.
    if (out.NetOutputs.size() >= 2)
        return false;
    // A text driver carries text, not a level, so such a gate falls back to Calculate.
    for (int i = 0; i < c.InputCount; ++i) {
        const TBauteilPin *driver = c.Input(i).Driver;
        if (driver && driver->IsTextPin())
            return false;
    }
    e.output = &out.Value;
    e.outputInverted = out.Inverted;
    e.logic = logic;
    e.inputCount = uint8_t(c.InputCount);
    // Every rejection happens before this loop, so a refused component adds nothing to m_inputs.
    for (int i = 0; i < c.InputCount; ++i) {
        const TBauteilPin &pin = c.Input(i);
        // An open input points at kOpenLevel (5.0), so it counts as HIGH before its inversion is
        // applied.
        const Extended *level = pin.Driver ? &pin.Driver->Value : &kOpenLevel;
        m_inputs.push_back(reinterpret_cast<uintptr_t>(level) | (pin.Inverted ? 1u : 0u));
    }
    return true;
}

void RunTable::Build(const std::vector<TIOBauteil *> &runList)
{
    m_entries.clear();
    m_inputs.clear();
    m_gates = 0;
    m_entries.reserve(runList.size());
    for (TIOBauteil *c : runList) {
        Entry e{c, nullptr, uint32_t(m_inputs.size()), 0, GateLogic::None, false, 0};
        if (BuildGate(*c, e))
            ++m_gates;
        else
            e = Entry{c, nullptr, uint32_t(m_inputs.size()), 0, GateLogic::None, false, 0};
        m_entries.push_back(e);
    }
}

void RunTable::Step()
{
    const Input *inputs = m_inputs.data();
    for (Entry &e : m_entries) {
        if (e.component->Excluded)
            continue;
        if (e.output) {
            int high = 0;
            const Input *in = inputs + e.firstInput;
            for (int i = 0; i < e.inputCount; ++i) {
                const Input x = in[i];
                const Extended level = *reinterpret_cast<const Extended *>(x & ~uintptr_t(1));
                // Each input counts as HIGH after inversion: for example, a level of 5.0 with the
                // inversion bit set gives 1 ^ 1 = 0.
                high += int(level >= 2.5L) ^ int(x & 1);
            }
            const bool bit = EvaluateGate(e.logic, high, e.inputCount);
            *e.output = bit != e.outputInverted ? 5.0L : 0.0L;
            continue;
        }
        // An entry whose Calculate is still running is skipped, so a Calculate that reaches Step
        // again does not re-enter the same component.
        if (e.computing)
            continue;
        ComputingMark mark(e.computing);
        e.component->Calculate();
    }
}
