/*
 * Computes a polynomial output from X and the coefficient inputs, with the order following from
 * the input count alone. Evaluate sums the terms from C0 upward and returns no value as soon as a
 * step leaves the extended range; Calculate then writes kFailure. The dialog changes only the
 * input count.
 */
#include "components/logic/BT_Polynom.h"
#include "components/logic/ExtMath.h"
#include "components/logic/PinCounts.h"
#include "core/paint/Fonts.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The sum of the terms, or nothing when a power, product or sum leaves the
// extended range (a non-finite input fails the same way).
std::optional<Extended> Evaluate(const TBTPolynom &poly)
{
    const Extended x = poly.ReadInputValue(0);
    Extended sum = 0;
    // Example with the default three inputs (order 1): X 2, C0 1 and C1 3 give 1 * 1 + 2 * 3 = 7.
    for (int k = 0; k <= poly.Order(); ++k) {
        const auto power = ExtMath::Power(x, k);
        if (!power)
            return std::nullopt;
        sum += *power * poly.ReadInputValue(k + 1);
        // An infinite product shows up in the sum, so this one check covers both.
        if (!std::isfinite(sum))
            return std::nullopt;
    }
    return sum;
}

} // namespace

TBTPolynom::TBTPolynom()
{
    SetInputCount(3);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("Poly"));
    HasProperties = true;
    HelpId = 18496;
}

void TBTPolynom::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 2, kMaxOrder + 2, 1, 1);
}

int TBTPolynom::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    int32_t order = Order();
    dialog->AddSpin(QStringLiteral("n-Polynom"), order, 80, kMaxOrder, 0);
    const int result = dialog->ShowModal();
    // Applied whether or not the dialog was accepted. Order n becomes n + 2 inputs; for example, 4
    // gives X and C0..C4.
    SetInputCount(std::clamp(order, 0, kMaxOrder) + 2);
    return result;
}

void TBTPolynom::Calculate()
{
    WriteOutputValue(0, Evaluate(*this).value_or(kFailure));
}

void TBTPolynom::NameInputPins()
{
    if (InputCount > 0)
        Input(0).SetName(QStringLiteral("X"));
    // Input i carries coefficient i - 1, so C0 sits on input 1.
    for (int i = 1; i < InputCount; ++i)
        Input(i).SetName(QStringLiteral("C%1").arg(i - 1));
}

void TBTPolynom::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("Y")});
}

QString TBTPolynom::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Polynom"), QStringLiteral("Polynomial"), QStringLiteral("Polynomial"));
}

void TBTPolynom::DrawSymbol(QPainter &canvas)
{
    const QString text = QStringLiteral("Poly");
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 30));
    const int width = canvas.fontMetrics().horizontalAdvance(text);
    // Centred horizontally on the body by half the text's width in the font just set.
    SymbolText(canvas, 30, -width / 2, -30, text);
}
