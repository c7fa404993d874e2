#pragma once
#include <cstdint>

// The rules of the plain gates: the output bit from how many of `count`
// inputs read HIGH. A gate states its rule, so that the run table computes
// its step itself instead of calling it (RunTable.h); the gate's own
// Calculate applies the same rule.
enum class GateLogic : uint8_t { None, And, Nand, Or, Nor, Exor };

constexpr bool EvaluateGate(GateLogic logic, int high, int count)
{
    switch (logic) {
    case GateLogic::And: return high == count;
    case GateLogic::Nand: return high < count;
    case GateLogic::Or: return high > 0;
    case GateLogic::Nor: return high == 0;
    case GateLogic::Exor: return high % 2 == 1;
    case GateLogic::None: break;
    }
    return false;
}
