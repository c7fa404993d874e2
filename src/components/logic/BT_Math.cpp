/*
 * Computes one of 36 functions, chosen by an index that also fixes the pin counts and names.
 * Calculate reads up to two inputs. It handles the constants and the two-input or two-output
 * functions in its own switch and sends all others to Unary. The helpers in the anonymous
 * namespace return an empty optional for a failed step. The put lambda drops such results, so the
 * output keeps its previous value.
 */
#include "components/logic/BT_Math.h"
#include "components/logic/ExtMath.h"
#include "core/paint/Fonts.h"
#include "core/program/MainState.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

using Result = std::optional<Extended>;

// The order must match the Function enum, because m_function picks both the name shown here and
// the case computed in Calculate.
constexpr std::array<const char *, TBTMath::kFunctionCount> kNames{
    "sin",   "cos",     "tan",     "cotan",   "pi",  "2*pi", "pi/2", "deg",  "rad", "arcsin", "arccos", "arctan",
    "sinh",  "cosh",    "tanh",    "arcsinh", "arccosh", "arctanh", "ln", "lg10", "lg2", "exp", "exp10", "exp2",
    "x^y",   "e",       "1/x",     "rt2",     "rt",  "abs",  "int",  "frac", "pol", "cart", "comp", "signum",
};

constexpr Extended kPi = 3.1415926535897932385L;
constexpr Extended kE = 2.7182818284590452354L;
constexpr Extended kLn2 = 0.69314718055994530942L;
constexpr Extended kLog10Of2 = 0.30102999566398119521L;
// The x87 cannot reduce a sine or cosine argument of 2^63 or more; such a
// step gives 0.
constexpr Extended kTrigLimit = 9223372036854775808.0L;
// Beyond this e^x squared would leave the extended range; tanh is +-1 there.
constexpr Extended kTanhLimit = 5678.22249441322L;
// Returned with the sign of x for |x| >= 1, in place of a failed step.
constexpr Extended kArcTanhOfOne = 1.1e4932L;

Result Finite(Extended v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// A zero divisor gives no result in place of an infinity, and an overflowing quotient fails
// through Finite.
Result Divide(Extended a, Extended b)
{
    if (b == 0)
        return std::nullopt;
    return Finite(a / b);
}

Extended Sign(Extended x)
{
    return x < 0 ? -1.0L : 1.0L;
}

// The functions of one input and one output; nothing when the step fails.
Result Unary(int function, Extended x)
{
    switch (function) {
    case TBTMath::Sin: return std::fabs(x) >= kTrigLimit ? 0.0L : std::sin(x);
    case TBTMath::Cos: return std::fabs(x) >= kTrigLimit ? 0.0L : std::cos(x);
    case TBTMath::Tan: return Finite(std::tan(x));
    case TBTMath::Cotan: return Divide(1.0L, std::tan(x));
    case TBTMath::Deg: return Finite(x * 57.295779513082320877L);
    case TBTMath::Rad: return x * 0.017453292519943295769L;
    case TBTMath::ArcSin:
        if (std::fabs(x) > 1)
            return std::nullopt;
        // atan2 avoids dividing by sqrt(1 - x*x), which is 0 at x = 1, where the result is pi/2.
        return std::atan2(x, std::sqrt(1 - x * x));
    case TBTMath::ArcCos:
        if (std::fabs(x) > 1)
            return std::nullopt;
        return std::atan2(std::sqrt(1 - x * x), x);
    case TBTMath::ArcTan: return std::atan(x);
    case TBTMath::Sinh:
    case TBTMath::Cosh: {
        // e^-x/2 is derived as 0.25 / (e^x/2). Example x = 0: half 0.5, quarter 0.5, so sinh 0 and
        // cosh 1. For very negative x, half underflows to 0 and Divide fails.
        const Extended half = std::exp(x) / 2;
        if (!std::isfinite(half))
            return std::nullopt;
        const Result quarter = Divide(0.25L, half);
        if (!quarter)
            return std::nullopt;
        return Finite(function == TBTMath::Sinh ? half - *quarter : half + *quarter);
    }
    case TBTMath::Tanh: {
        if (x > kTanhLimit)
            return 1.0L;
        if (x < -kTanhLimit)
            return -1.0L;
        // a2 is e^(2x); x = 0 gives (1 - 1)/(1 + 1) = 0.
        const Extended a2 = std::exp(x) * std::exp(x);
        return Finite((a2 - 1) / (a2 + 1));
    }
    case TBTMath::ArcSinh: {
        if (x == 0)
            return 0.0L;
        const Extended ax = std::fabs(x);
        // For large |x|, asinh|x| is close to ln(2|x|), written as ln 2 + ln|x| so that x*x is
        // never formed.
        if (ax > 1e10L)
            return Sign(x) * (kLn2 + std::log(ax));
        // x*x/(sqrt(x*x+1)+1) equals sqrt(x*x+1) - 1, so log1p(t) is ln(|x| + sqrt(x*x+1)) while
        // keeping precision for small x.
        const Extended t = ax + x * x / (std::sqrt(x * x + 1) + 1);
        return Sign(x) * std::log1p(t);
    }
    case TBTMath::ArcCosh:
        // At or below 1 the result is 0, not a failed step.
        if (x <= 1)
            return 0.0L;
        if (x > 1e10L)
            return kLn2 + std::log(x);
        return std::log(x + std::sqrt((x - 1) * (x + 1)));
    case TBTMath::ArcTanh: {
        if (x == 0)
            return 0.0L;
        const Extended ax = std::fabs(x);
        if (ax >= 1)
            return Sign(x) * kArcTanhOfOne;
        // 0.5 ln((1+a)/(1-a)) is rewritten as 0.5 log1p(2a/(1-a)); a = 0.5 gives 0.5 ln 3.
        return Sign(x) * 0.5L * std::log1p(2 * ax / (1 - ax));
    }
    case TBTMath::Ln:
        if (x <= 0)
            return std::nullopt;
        return std::log(x);
    case TBTMath::Lg10:
        if (x <= 0)
            return std::nullopt;
        // log10 x = log2 x times log10 2; x = 8 gives 3 × 0.30103 ≈ 0.903.
        return std::log2(x) * kLog10Of2;
    case TBTMath::Lg2:
        if (x <= 0)
            return std::nullopt;
        return std::log2(x);
    case TBTMath::Exp: return Finite(std::exp(x));
    case TBTMath::Exp10: return ExtMath::Power(10.0L, x);
    case TBTMath::Exp2: return ExtMath::Power(2.0L, x);
    case TBTMath::Reciprocal: return Divide(1.0L, x);
    case TBTMath::Rt2:
        if (x < 0)
            return std::nullopt;
        return std::sqrt(x);
    case TBTMath::Abs: return std::fabs(x);
    // floor and trunc differ for negatives: x = -2.5 gives Int -3 and Frac -0.5.
    case TBTMath::Int: return std::floor(x);
    case TBTMath::Frac: return x - std::trunc(x);
    case TBTMath::Signum: return x > 0 ? 1.0L : (x < 0 ? -1.0L : 0.0L);
    // An index with no case here gives no result.
    default: return std::nullopt;
    }
}

// The angle of (x, y) in [0, 2 pi).
Result PolarAngle(Extended x, Extended y)
{
    // On the y axis the angle is set directly, and the origin gives 0.
    if (x == 0) {
        if (y > 0)
            return kPi / 2;
        return y < 0 ? 3 * kPi / 2 : 0.0L;
    }
    const Result ratio = Divide(y, x);
    if (!ratio)
        return std::nullopt;
    const Extended angle = std::atan(*ratio);
    // Example x = 1, y = -1: atan(-1) = -pi/4, plus 2 pi gives 7 pi/4; x = -1, y = 0 gives atan(0)
    // + pi = pi.
    if (x > 0)
        return y < 0 ? angle + 2 * kPi : angle;
    return angle + kPi;
}

Result Radius(Extended x, Extended y)
{
    if (x == 0 && y == 0)
        return 0.0L;
    return Finite(std::sqrt(x * x + y * y));
}

} // namespace

QString TBTMath::FunctionName(int index)
{
    // An out-of-range index shows the name at the nearer end of the list instead of reading past
    // it.
    return QString::fromLatin1(kNames[size_t(std::clamp(index, 0, kFunctionCount - 1))]);
}

QStringList TBTMath::FunctionNames()
{
    QStringList names;
    for (const char *name : kNames)
        names << QString::fromLatin1(name);
    return names;
}

// Constants take no input; the power, root and coordinate functions take two.
int TBTMath::InputCountOf(int index)
{
    switch (index) {
    case Pi:
    case TwoPi:
    case HalfPi:
    case E: return 0;
    case XPowerY:
    case Rt:
    case Pol:
    case Cart:
    case Comp: return 2;
    default: return 1;
    }
}

int TBTMath::OutputCountOf(int index)
{
    return index == Pol || index == Cart || index == Comp ? 2 : 1;
}

TBTMath::TBTMath()
{
    SetFunction(Sin);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("MATH"));
    HasProperties = true;
    HelpId = 18495;
}

void TBTMath::SetFunction(int index)
{
    m_function = uint8_t(std::clamp(index, 0, kFunctionCount - 1));
    SetInputCount(InputCountOf(m_function));
    SetOutputCount(OutputCountOf(m_function));
    // Counts that stayed do not rename the pins on their own.
    NameInputPins();
    NameOutputPins();
}

void TBTMath::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    writer.WriteInteger(m_function);
}

void TBTMath::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // Counts that fit the function keep their pins (and inversions).
    SetFunction(reader.ReadInteger());
}

int TBTMath::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    int32_t index = m_function;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Funktion")), index, 80, FunctionNames());
    const int result = dialog->ShowModal();
    // The combo result is clamped before it can set pins.
    index = std::clamp(index, 0, kFunctionCount - 1);
    // During a run the nets are bound to the pins: a function with other
    // pin counts waits for the run to end.
    const bool pinsFit = InputCountOf(index) == InputCount && OutputCountOf(index) == OutputCount;
    // Example: during a run, switching from Sin to Ln applies at once, while Sin to Pol is ignored
    // and the old function stays.
    if (!MainState::SimulationRunning || pinsFit)
        SetFunction(index);
    return result;
}

QString TBTMath::GetHint() const
{
    return TLogicComponent::GetHint() + QLatin1Char('\r') + FunctionName(m_function);
}

void TBTMath::Calculate()
{
    // Missing inputs read as 0, so constants and one-input functions see y = 0.
    const Extended x = InputCount > 0 ? ReadInputValue(0) : 0.0L;
    const Extended y = InputCount > 1 ? ReadInputValue(1) : 0.0L;
    // Nothing computed from a value that is no number reaches a net.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    auto put = [this](int output, const Result &value) {
        // A false return lets the two-output cases skip their second write once the first fails.
        if (!value || output >= OutputCount)
            return false;
        WriteOutputValue(output, *value);
        return true;
    };
    switch (m_function) {
    case Pi: put(0, kPi); break;
    case TwoPi: put(0, 2 * kPi); break;
    case HalfPi: put(0, kPi / 2); break;
    case E: put(0, kE); break;
    case XPowerY: put(0, ExtMath::Power(x, y)); break;
    case Rt: {
        const Result exponent = Divide(1.0L, y);
        // The y-th root as x^(1/y); x = 8, y = 3 gives 2, and y = 0 gives no result.
        put(0, exponent ? ExtMath::Power(x, *exponent) : std::nullopt);
        break;
    }
    case Pol:
        // The radius goes to output 1 first; the angle on output 0 is written only if the radius
        // was.
        if (put(1, Radius(x, y)))
            put(0, PolarAngle(x, y));
        break;
    case Cart:
        // From inputs r and w: y = r sin w goes to output 0 and x = r cos w to output 1, matching
        // the pin names.
        if (put(0, Finite(x * std::sin(y))))
            put(1, Finite(x * std::cos(y)));
        break;
    case Comp:
        // Example x = 5, y = 2: L gets 2 and H gets 5.
        if (put(0, std::min(x, y)))
            put(1, std::max(x, y));
        break;
    default: put(0, Unary(m_function, x)); break;
    }
}

void TBTMath::NameInputPins()
{
    if (m_function == Cart)
        NamePins(Inputs, {QStringLiteral("r"), QStringLiteral("w")});
    else
        NamePins(Inputs, {QStringLiteral("x"), QStringLiteral("y")});
}

void TBTMath::NameOutputPins()
{
    switch (m_function) {
    case Pol: NamePins(Outputs, {QStringLiteral("w"), QStringLiteral("r")}); break;
    case Cart: NamePins(Outputs, {QStringLiteral("y"), QStringLiteral("x")}); break;
    case Comp: NamePins(Outputs, {QStringLiteral("L"), QStringLiteral("H")}); break;
    default: NamePins(Outputs, {QStringLiteral("y")}); break;
    }
}

QString TBTMath::BiboName() const
{
    return QStringLiteral("Math");
}

void TBTMath::DrawSymbol(QPainter &canvas)
{
    const QString name = FunctionName(m_function);
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 30));
    const int width = canvas.fontMetrics().horizontalAdvance(name);
    // The text is shifted left by half its measured width, so it is centred.
    SymbolText(canvas, 30, -width / 2, -30, name);
}
