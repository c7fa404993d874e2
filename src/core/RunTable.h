#pragma once
#include "core/Extended.h"
#include "core/GateLogic.h"
#include <cstddef>
#include <cstdint>
#include <vector>

class TIOBauteil;

// One sheet's run list as the step walks it, built by the preparation once
// the inputs are bound and the output lists built: per component in run
// order, what to compute and where the levels it reads and writes live.
//
// A plain gate (a rule of GateLogic, one output that no other output shares,
// no text-pin driver) is computed here from pointers to its drivers' levels
// and its output's level: no call, no bracket, and the table is walked in
// order. Every other component is called as before, bracketed so that a
// nested step from inside its Calculate (a driver waiting for its device)
// leaves it out. Excluded components are skipped in either case.
//
// The table holds addresses of pins: like the run lists it is valid from one
// preparation until the design is edited.
class RunTable {
public:
    void Build(const std::vector<TIOBauteil *> &runList);
    // Calculate of every entry not excluded and not computing, in order.
    void Step();
    size_t Size() const { return m_entries.size(); }
    // Entries computed by the table itself.
    size_t GateCount() const { return m_gates; }

private:
    struct Entry {
        TIOBauteil *component;
        Extended *output;     // a gate's output level; null: called
        uint32_t firstInput;  // into m_inputs
        uint8_t inputCount;
        GateLogic logic;
        bool outputInverted;
        uint8_t computing;    // called entries inside their Calculate
    };
    // A driver's level with the input's inversion in bit 0 (levels are
    // aligned); an open input reads a constant HIGH level.
    using Input = uintptr_t;

    bool BuildGate(TIOBauteil &c, Entry &e);

    std::vector<Entry> m_entries;
    std::vector<Input> m_inputs;
    size_t m_gates = 0;
};
