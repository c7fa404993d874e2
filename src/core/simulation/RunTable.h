#pragma once
#include "core/text/Extended.h"
#include "core/model/GateLogic.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TIOBauteil;
class TBauteilPin;

// One sheet's run list as the step walks it, built by the preparation once
// the inputs are bound, the output lists built and the components started:
// per component in run order, what to compute and where the levels it reads
// and writes live.
//
// The output levels of the whole design move into one array in run order
// (PinLevel), which every sheet's table shares. A plain gate (a rule of
// GateLogic, a first output that no other output shares, no text-pin
// driver) is computed here from the addresses of its drivers' levels and of
// its output's level, with no call and no bracket. Every other component is
// called as before, bracketed so that a nested step from inside its
// Calculate (a driver waiting for its device) leaves it out. Excluded
// components are skipped in either case: the table keeps a copy of the
// gates' flags and renews it when a flag was assigned.
//
// The table holds addresses of pins: like the run lists it is valid from one
// preparation until the design is edited.
class RunTable {
public:
    // What the tables of one design share: the level array and the count
    // of exclusion changes.
    struct Shared {
        std::shared_ptr<Extended[]> levels;
        std::shared_ptr<uint64_t> exclusionChanges = std::make_shared<uint64_t>(0);
    };

    // The tables of a design's sheets, each over its run list; the gates of
    // every list get their level slots first.
    static std::vector<std::shared_ptr<RunTable>> BuildAll(const std::vector<const std::vector<TIOBauteil *> *> &runLists);

    // Calculate of every entry not excluded and not computing, in order.
    void Step();
    size_t Size() const { return m_entries.size(); }
    // Entries computed by the table itself.
    size_t GateCount() const { return m_gates; }

private:
    struct Entry {
        TIOBauteil *component;
        Extended *level;      // a gate's output level; null: called
        uint32_t firstInput;  // into m_inputs
        uint8_t inputCount;
        GateLogic logic;
        bool outputInverted;
        uint8_t computing;    // called entries inside their Calculate
        bool excluded;        // gates: the copy of the flag
    };
    // A driver's level with the input's inversion in bit 0 (levels are
    // aligned); an open input reads a constant HIGH level.
    using Input = uintptr_t;

    static bool IsGate(const TIOBauteil &c);
    void Build(const std::vector<TIOBauteil *> &runList);
    void RenewExclusions();

    std::shared_ptr<Shared> m_shared;
    uint64_t m_exclusionsSeen = 0;
    std::vector<Entry> m_entries;
    std::vector<Input> m_inputs;
    size_t m_gates = 0;
};
