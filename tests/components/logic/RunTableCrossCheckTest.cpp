// The run table's step against the plain step it replaces (every component
// of the run list called in order, then the macros' sheets) on random
// designs: plain gates with inverted and open pins, components it calls,
// text drivers, wired nets, nested macros and exclusions switched during the
// run, also from inside a step. Two copies of each design, built alike, must
// show the same level on every pin after every step.
#include "support/SimHarness.h"
#include "components/logic/LogicGates.h"
#include "core/model/ObjectKinds.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace simharness;

namespace {

void PlainStep(TPlatine &sheet)
{
    for (TIOBauteil *c : sheet.RunList)
        if (!c->Excluded)
            c->Calculate();
    for (TIOBauteil *m : sheet.MacroList)
        if (TPlatine *inner = static_cast<TMakro *>(m)->InnerSheet())
            PlainStep(*inner);
}

void AllComponents(const TPlatine &sheet, std::vector<TIOBauteil *> &out)
{
    for (const auto &o : sheet.Objects()) {
        TIOBauteil *c = ObjectKinds::AsComponent(o.get());
        if (!c)
            continue;
        out.push_back(c);
        if (auto *m = dynamic_cast<TMakro *>(c); m && m->InnerSheet())
            AllComponents(*m->InnerSheet(), out);
    }
}

// Components on a small area with wires between random pin ends, so nets
// often join several outputs; macros nest two levels deep.
class GateDesignBuilder {
public:
    explicit GateDesignBuilder(quint32 seed) : m_rng(seed) {}

    void Fill(TPlatine &sheet, int depth)
    {
        const int components = 4 + Rand(10);
        for (int i = 0; i < components; ++i) {
            const int kind = Rand(14);
            TIOBauteil *c = nullptr;
            if (kind == 0 && depth < 2) {
                TMakro *m = PlaceMacro(sheet, X(), Y());
                const int pins = 1 + Rand(4);
                for (int k = 0; k < pins; ++k)
                    PlaceMacroPin(*m, X(), Y());
                Fill(*m->InnerSheet(), depth + 1);
                continue;
            }
            switch (kind % 7) {
            case 0: c = Place<TBTInverter>(sheet, X(), Y()); break;
            case 1: c = Place<TBTAnd>(sheet, X(), Y()); break;
            case 2: c = Place<TBTNand>(sheet, X(), Y()); break;
            case 3: c = Place<TBTOr>(sheet, X(), Y()); break;
            case 4: c = Place<TBTNor>(sheet, X(), Y()); break;
            case 5: c = Place<TBTExor>(sheet, X(), Y()); break;
            default: c = PlaceCalled(sheet); break;
            }
            if (auto *gate = dynamic_cast<TBTGate *>(c); gate && gate->Description().VariableInputs && Rand(3) == 0) {
                gate->SetInputCount(TBTGate::kMinInputs + Rand(4));
                sheet.DeletePinStubs(gate);
                sheet.CreatePinStubs(gate);
            }
            for (const auto *pins : {&c->Inputs, &c->Outputs})
                for (const auto &pin : *pins)
                    pin->Inverted = Rand(4) == 0;
        }
        std::vector<QPoint> ends;
        for (const auto &o : sheet.Objects())
            if (TSegment *s = ObjectKinds::AsSegment(o.get()))
                ends.push_back(s->P1());
        const int wires = ends.empty() ? 0 : Rand(int(ends.size()) + 4);
        for (int i = 0; i < wires; ++i)
            Connect(sheet, ends[size_t(Rand(int(ends.size())))], ends[size_t(Rand(int(ends.size())))]);
    }

private:
    // A component the table calls: a counter, a gate of the harness, or a
    // probe that writes random levels or texts (an output named "$T" is a
    // text pin) from its own generator.
    TIOBauteil *PlaceCalled(TPlatine &sheet)
    {
        switch (Rand(4)) {
        case 0: return Place<TSimGate>(sheet, X(), Y(), TSimGate::Counter);
        case 1: return Place<TSimGate>(sheet, X(), Y(), TSimGate::Kind(Rand(5)), 1 + Rand(3));
        default: break;
        }
        auto *probe = Place<TProbe>(sheet, X(), Y(), Rand(2), 1);
        const bool text = Rand(2) == 0;
        if (text)
            probe->Output(0).SetName(QStringLiteral("$T"));
        probe->OnCalculate = [text, rng = QRandomGenerator(m_rng.generate())](TProbe &p) mutable {
            const int v = int(rng.bounded(7u));
            if (text)
                p.WriteOutputText(0, QString::number(v));
            else
                p.WriteOutputValue(0, Extended(v) + (p.InputCount > 0 ? p.ReadInputValue(0) : 0));
        };
        return probe;
    }
    int Rand(int n) { return n <= 0 ? 0 : int(m_rng.bounded(quint32(n))); }
    int X() { return 200 + 20 * Rand(40); }
    int Y() { return 200 + 20 * Rand(40); }

    QRandomGenerator m_rng;
};

TEST(RunTableCrossCheck, EveryPinShowsThePlainStepsLevelAfterEveryStep)
{
    size_t tableGates = 0;
    size_t wiredOutputs = 0;
    for (quint32 seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE(seed);
        TPlatine table;
        TPlatine plain;
        GateDesignBuilder(seed).Fill(table, 0);
        GateDesignBuilder(seed).Fill(plain, 0);
        table.PrepareSimulation();
        plain.PrepareSimulation();
        std::vector<TIOBauteil *> a;
        std::vector<TIOBauteil *> b;
        AllComponents(table, a);
        AllComponents(plain, b);
        ASSERT_EQ(a.size(), b.size());
        for (TIOBauteil *c : a) {
            tableGates += c->StepLogic() != GateLogic::None;
            for (const auto &pin : c->Outputs)
                wiredOutputs += pin->NetOutputs.size() > 1;
        }

        // A probe switches the exclusion of a gate after it on its sheet
        // from inside the step.
        for (size_t i = 0; i < a.size(); ++i) {
            auto *probe = dynamic_cast<TProbe *>(a[i]);
            if (!probe)
                continue;
            for (size_t k = i + 1; k < a.size(); ++k) {
                if (a[k]->StepLogic() == GateLogic::None || a[k]->Sheet != probe->Sheet)
                    continue;
                for (auto [p, victim] : {std::pair{probe, a[k]}, std::pair{static_cast<TProbe *>(b[i]), b[k]}}) {
                    p->OnCalculate = [calculate = p->OnCalculate, victim = victim](TProbe &self) {
                        if (calculate)
                            calculate(self);
                        if (self.Calculations % 3 == 0)
                            victim->Excluded = !victim->Excluded;
                    };
                }
                break;
            }
            break;
        }

        QRandomGenerator exclusions(seed);
        for (int step = 1; step <= 12; ++step) {
            if (step % 4 == 0) {
                const size_t k = exclusions.bounded(quint32(a.size()));
                const bool flag = !a[k]->Excluded;
                a[k]->Excluded = flag;
                b[k]->Excluded = flag;
            }
            table.SimStep();
            PlainStep(plain);
            for (size_t i = 0; i < a.size(); ++i) {
                ASSERT_EQ(a[i]->OutputCount, b[i]->OutputCount);
                for (int j = 0; j < a[i]->OutputCount; ++j) {
                    ASSERT_EQ(Extended(a[i]->Output(j).Value), Extended(b[i]->Output(j).Value))
                        << a[i]->ClassName().toStdString() << " output " << j << ", step " << step;
                    ASSERT_EQ(a[i]->Output(j).Text, b[i]->Output(j).Text);
                }
            }
        }
    }
    EXPECT_GT(tableGates, 1000u) << "the designs should hold many gates the table computes";
    EXPECT_GT(wiredOutputs, 200u) << "the designs should join outputs on shared nets";
}

} // namespace
