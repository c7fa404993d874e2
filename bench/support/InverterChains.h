#pragma once
// The design of the open and step benchmarks: a clock, a 16-bit counter and
// rows of inverters in chains, each row fed by the clock through a trunk.
// Neighbours in a row are joined by one segment, so the design has about
// four objects per gate, as a hand-drawn one does.
#include "../../tests/support/SimHarness.h"
#include "components/logic/BT_Taktgeber.h"
#include "components/logic/BT_Zaehler.h"
#include "components/logic/LogicGates.h"
#include <vector>

namespace inverterchains {

constexpr int kPerRow = 100;

struct Design {
    TBTTaktgeber *clock = nullptr;
    TIOBauteil *counter = nullptr;
    std::vector<TIOBauteil *> inverters;
    // Every component: the clock, the counter and the inverters.
    int Components() const { return int(inverters.size()) + 2; }
};

inline Design Build(TPlatine &sheet, int gates)
{
    using simharness::PlaceFast;
    Design d;
    d.clock = PlaceFast<TBTTaktgeber>(sheet, 100, 100);
    d.counter = PlaceFast<TBTCNT16>(sheet, 1000, 300);
    d.inverters.reserve(size_t(gates));
    std::vector<const TBauteilPin *> taps{&d.counter->Input(0)};
    int y = d.counter->Body.Bottom + 100;
    for (int i = 0; i < gates; ++i) {
        const int column = i % kPerRow;
        if (column == 0 && i > 0)
            y += 120;
        TIOBauteil *inv = PlaceFast<TBTInverter>(sheet, 1000 + 200 * column, y);
        if (column == 0)
            taps.push_back(&inv->Input(0));
        else
            sheet.AddSegment(simharness::End(d.inverters.back()->Output(0)), simharness::End(inv->Input(0)));
        d.inverters.push_back(inv);
    }
    // The trunk: from the clock output to its right, then down past every
    // tap, split at each so the taps join it at segment ends.
    constexpr int kTrunk = 800;
    const TBauteilPin &out = d.clock->Output(0);
    sheet.AddSegment(QPoint(out.X, out.Y), QPoint(kTrunk, out.Y));
    int last = out.Y;
    for (const TBauteilPin *tap : taps) {
        sheet.AddSegment(QPoint(kTrunk, last), QPoint(kTrunk, tap->Y));
        sheet.AddSegment(QPoint(kTrunk, tap->Y), QPoint(tap->X, tap->Y));
        last = tap->Y;
    }
    return d;
}

} // namespace inverterchains
