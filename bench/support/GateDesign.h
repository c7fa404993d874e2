#pragma once
// Large gate designs for the preparation and step benchmarks, built from the
// logic library's gates.
#include "../../tests/support/SimHarness.h"
#include "components/logic/LogicGates.h"

namespace gatedesign {

// n two-input AND gates in rows: input 0 of each gate continues the chain
// from the gate before it, input 1 hangs on a fan-out tree (gate k drives
// input 1 of gates 8k+1 .. 8k+8). An inverter closes the chain into a ring
// so the values keep changing. Every wire takes three segments through a
// lane of its own, so nets meet only at pin ends. Returns every component.
inline std::vector<TIOBauteil *> Build(TPlatine &sheet, int n)
{
    std::vector<TIOBauteil *> gates;
    gates.reserve(size_t(n) + 1);
    constexpr int kColumns = 100;
    for (int i = 0; i < n; ++i)
        gates.push_back(simharness::PlaceFast<TBTAnd>(sheet, 300 + 400 * (i % kColumns), 300 + 300 * (i / kColumns)));
    TIOBauteil *ring = simharness::PlaceFast<TBTInverter>(sheet, 100, 100);
    int lane = 0;
    auto wire = [&](const TBauteilPin &from, const TBauteilPin &to) {
        const int x = 50'000'000 + 20 * lane++;
        sheet.AddSegment(QPoint(from.X, from.Y), QPoint(x, from.Y));
        sheet.AddSegment(QPoint(x, from.Y), QPoint(x, to.Y));
        sheet.AddSegment(QPoint(x, to.Y), QPoint(to.X, to.Y));
    };
    wire(gates.back()->Output(0), ring->Input(0));
    wire(ring->Output(0), gates.front()->Input(0));
    for (int i = 1; i < n; ++i) {
        wire(gates[size_t(i - 1)]->Output(0), gates[size_t(i)]->Input(0));
        wire(gates[size_t((i - 1) / 8)]->Output(0), gates[size_t(i)]->Input(1));
    }
    gates.push_back(ring);
    return gates;
}

} // namespace gatedesign
