#pragma once
#include "components/logic/LogicComponent.h"
#include <cstdint>

// One of 36 mathematical functions of "x" (and "y"): trigonometric,
// hyperbolic, logarithms, powers, roots, rounding, coordinate conversion and
// constants. The pins follow the function. A step whose computation fails
// (outside the domain, division by zero, beyond the extended range) ends
// silently: the outputs not yet written keep their values.
class TBTMath : public TLogicComponent {
public:
    static constexpr int kFunctionCount = 36;
    enum Function : uint8_t {
        Sin, Cos, Tan, Cotan, Pi, TwoPi, HalfPi, Deg, Rad, ArcSin, ArcCos, ArcTan,
        Sinh, Cosh, Tanh, ArcSinh, ArcCosh, ArcTanh, Ln, Lg10, Lg2, Exp, Exp10, Exp2,
        XPowerY, E, Reciprocal, Rt2, Rt, Abs, Int, Frac, Pol, Cart, Comp, Signum,
    };

    // The names in index order, as the combo, the symbol and the hint show
    // them.
    static QString FunctionName(int index);
    static QStringList FunctionNames();
    static int InputCountOf(int index);
    static int OutputCountOf(int index);

    TBTMath();
    QString ClassName() const override { return QStringLiteral("TBTMath"); }

    // Integer function index.
    void SaveToStream(ValueWriter &writer) const override;
    // An index outside the list is clamped into it, and pin counts that do
    // not fit the function are made to fit, so the step never reads a pin
    // the component lacks.
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    // Index clamped to the list; then the pin counts and names of the
    // function.
    void SetFunction(int index);
    int FunctionIndex() const { return m_function; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    uint8_t m_function = Sin;
};
