/*
 * Reduces a sheet's segments to what the sheet tests compare. Wire segments become plain Wire
 * values holding the end points and the dot flags, and are sorted so that a comparison does not
 * depend on the order of the sheet's objects. Stubs are returned as pointers in sheet order.
 * PrintTo lets the test framework print a Wire in a failure message.
 */
#include "core/SheetTestSupport.h"
#include <algorithm>
#include <ostream>

namespace sheettest {

std::vector<Wire> Wires(const TPlatine &sheet)
{
    std::vector<Wire> out;
    for (const auto &o : sheet.Objects()) {
        const auto *s = dynamic_cast<const TSegment *>(o.get());
        if (s && !s->IsStub())
            out.push_back({s->X1, s->Y1, s->X2, s->Y2, s->DotAtEnd1, s->DotAtEnd2});
    }
    // The sort uses Wire::operator<, which compares the coordinates first and then the dot flags.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<TSegment *> Stubs(const TPlatine &sheet)
{
    std::vector<TSegment *> out;
    for (const auto &o : sheet.Objects()) {
        auto *s = dynamic_cast<TSegment *>(o.get());
        // Stubs keep the sheet's object order and stay as pointers, so a test can inspect or
        // change the objects themselves.
        if (s && s->IsStub())
            out.push_back(s);
    }
    return out;
}

void PrintTo(const Wire &w, std::ostream *os)
{
    *os << "(" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2 << ")"
        << (w.dot1 ? " dot1" : "") << (w.dot2 ? " dot2" : "");
}

} // namespace sheettest
