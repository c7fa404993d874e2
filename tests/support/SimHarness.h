#pragma once
// Builds circuits in code and runs them without a window: components,
// wires between pins, macros with macro pin components inside; prepare,
// step, read pins. Used by the simulation tests and benchmarks.
#include "core/model/Bt_pin.h"
#include "core/model/GrundBT.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/model/Segment.h"
#include <QPoint>
#include <functional>
#include <memory>
#include <utility>

namespace simharness {

// A small gate family for tests and benchmarks: each kind is one line of
// Calculate over the ordinary pin value rules.
class TSimGate : public TGrundBT {
public:
    enum Kind { Buffer, Not, And, Or, Xor, Counter };

    explicit TSimGate(Kind kind = And, int inputs = 2) : m_kind(kind)
    {
        const bool single = kind == Buffer || kind == Not;
        SetInputCount(kind == Counter ? 0 : (single ? 1 : inputs));
        SetOutputCount(1);
        SetPraefix(QStringLiteral("SIM"));
    }
    QString ClassName() const override { return QStringLiteral("TSimGate"); }
    QString BiboName() const override { return QStringLiteral("Simulation gate"); }

    void Calculate() override
    {
        ++Evaluations;
        switch (m_kind) {
        case Buffer: WriteOutputBit(0, ReadInputBit(0)); break;
        case Not: WriteOutputBit(0, !ReadInputBit(0)); break;
        case And: {
            bool q = true;
            for (int i = 0; i < InputCount; ++i)
                q = q && ReadInputBit(i);
            WriteOutputBit(0, q);
            break;
        }
        case Or: {
            bool q = false;
            for (int i = 0; i < InputCount; ++i)
                q = q || ReadInputBit(i);
            WriteOutputBit(0, q);
            break;
        }
        case Xor: {
            bool q = false;
            for (int i = 0; i < InputCount; ++i)
                q = q != ReadInputBit(i);
            WriteOutputBit(0, q);
            break;
        }
        case Counter: WriteOutputValue(0, Extended(++m_count)); break;
        }
    }
    void SimStart() override { m_count = 0; }

    int64_t Evaluations = 0;

private:
    Kind m_kind;
    int64_t m_count = 0;
};

// A component whose step, start and stop are given as functions; it
// remembers what it read.
class TProbe : public TGrundBT {
public:
    TProbe(int inputs = 1, int outputs = 1)
    {
        SetInputCount(inputs);
        SetOutputCount(outputs);
        SetPraefix(QStringLiteral("PRB"));
    }
    QString ClassName() const override { return QStringLiteral("TProbe"); }
    QString BiboName() const override { return QStringLiteral("Probe"); }
    void Calculate() override
    {
        ++Calculations;
        if (OnCalculate)
            OnCalculate(*this);
    }
    void SimStart() override { ++Starts; }
    void SimStop() override { ++Stops; }

    std::function<void(TProbe &)> OnCalculate;
    int Calculations = 0;
    int Starts = 0;
    int Stops = 0;
};

// Puts a component with its body's top-left corner at (x, y) and adds it the
// way a read one arrives (stubs, numbering, level names).
template <class T, class... Args>
T *Place(TPlatine &sheet, int x, int y, Args &&...args)
{
    auto c = MakeBauteil<T>(std::forward<Args>(args)...);
    c->MoveBy(x - c->X, y - c->Y);
    return static_cast<T *>(sheet.AddComponent(std::move(c)));
}

// The same without numbering and level names, for designs far too large for
// the per-component renumbering of the editor.
template <class T, class... Args>
T *PlaceFast(TPlatine &sheet, int x, int y, Args &&...args)
{
    auto c = MakeBauteil<T>(std::forward<Args>(args)...);
    c->MoveBy(x - c->X, y - c->Y);
    T *raw = c.get();
    sheet.AppendObject(std::move(c));
    sheet.CreatePinStubs(raw);
    return raw;
}

// A wire from one pin end to another: straight when they line up, else
// horizontal to the corner at (to.x, from.y) and vertical from there. No
// clean-up runs: the wire's ends are where the nets meet.
inline void Connect(TPlatine &sheet, const QPoint &from, const QPoint &to)
{
    if (from.x() == to.x() || from.y() == to.y()) {
        sheet.AddSegment(from, to);
        return;
    }
    const QPoint corner(to.x(), from.y());
    sheet.AddSegment(from, corner);
    sheet.AddSegment(corner, to);
}

// A wire through a vertical lane at x = lane: wires with lanes of their own
// meet only at the pin ends they share.
inline void ConnectVia(TPlatine &sheet, const QPoint &from, const QPoint &to, int lane)
{
    sheet.AddSegment(from, QPoint(lane, from.y()));
    sheet.AddSegment(QPoint(lane, from.y()), QPoint(lane, to.y()));
    sheet.AddSegment(QPoint(lane, to.y()), to);
}

inline QPoint End(const TBauteilPin &pin)
{
    return {pin.X, pin.Y};
}

inline void Connect(TPlatine &sheet, const TBauteilPin &from, const TBauteilPin &to)
{
    Connect(sheet, End(from), End(to));
}

inline void ConnectVia(TPlatine &sheet, const TBauteilPin &from, const TBauteilPin &to, int lane)
{
    ConnectVia(sheet, End(from), End(to), lane);
}

// A macro with an empty inner sheet, owned by the macro.
inline TMakro *PlaceMacro(TPlatine &holding, int x, int y, const QString &name = QString())
{
    TMakro *macro = Place<TMakro>(holding, x, y);
    macro->MacroName = name;
    macro->SetInnerSheet(std::make_unique<TPlatine>(), holding);
    return macro;
}

// Adds a macro pin component inside and renews the macro's pins and their
// stubs on the holding sheet. Wire the macro after its pins are complete:
// renewing the pins recreates their stubs.
inline TBTPin *PlaceMacroPin(TMakro &macro, int x, int y, const QString &label = QString())
{
    TPlatine &inner = *macro.InnerSheet();
    TBTPin *pin = Place<TBTPin>(inner, x, y);
    pin->OnLabelChanged = [&inner](TBTPin *p) { inner.MacroPinRenamed(p); };
    pin->PinLabel = label;
    macro.UpdatePinsFromInnerSheet();
    TPlatine &holding = *macro.HoldingSheet();
    holding.DeletePinStubs(&macro);
    holding.CreatePinStubs(&macro);
    return pin;
}

} // namespace simharness
