#pragma once
#include "core/model/Iobt.h"
#include "core/sheet/Platine.h"
#include <QPainter>
#include <memory>
#include <tuple>
#include <vector>

namespace sheettest {

// A plain component for sheet tests: a body rectangle and its pins.
class TTestGate : public TIOBauteil {
public:
    explicit TTestGate(int inputs = 2, int outputs = 1)
    {
        SetInputCount(inputs);
        SetOutputCount(outputs);
        SetPraefix(QStringLiteral("GATE"));
        HasProperties = true;
    }
    QString ClassName() const override { return QStringLiteral("TTestGate"); }
    QString BiboName() const override { return QStringLiteral("Gate"); }
    void Draw(QPainter &canvas) override
    {
        canvas.setPen(QPen(Selected ? Qt::red : Qt::black, 3));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(Body.Left, Body.Top, Body.Width(), Body.Height());
    }
};

// Another class, for the rules that compare classes.
class TTestOther : public TTestGate {
public:
    QString ClassName() const override { return QStringLiteral("TTestOther"); }
};

// Stands in for a macro: the sheet recognises macros by class name, and a
// loaded macro's Sheet is its inner sheet.
class TTestMacro : public TTestGate {
public:
    TTestMacro() { SetPraefix(QStringLiteral("MCR")); }
    QString ClassName() const override { return QStringLiteral("TMakro"); }
};

inline TTestGate *AddGate(TPlatine &sheet, int x, int y, int inputs = 2, int outputs = 1)
{
    auto gate = MakeBauteil<TTestGate>(inputs, outputs);
    gate->MoveBy(x - gate->X, y - gate->Y);
    return static_cast<TTestGate *>(sheet.AddComponent(std::move(gate)));
}

// A wire as the tests compare it.
struct Wire {
    int x1, y1, x2, y2;
    bool dot1 = false;
    bool dot2 = false;
    auto Key() const { return std::tie(x1, y1, x2, y2, dot1, dot2); }
    bool operator==(const Wire &o) const { return Key() == o.Key(); }
    bool operator<(const Wire &o) const { return Key() < o.Key(); }
};

// The sheet's wires (stubs left out), sorted.
std::vector<Wire> Wires(const TPlatine &sheet);
std::vector<TSegment *> Stubs(const TPlatine &sheet);
void PrintTo(const Wire &w, std::ostream *os);

} // namespace sheettest
