/*
 * Analog/digital converters sharing TBTWandler. The base keeps the range Min..Max, written as raw
 * extended values after the base record. Its bit count is the input count of a DAC or the output
 * count of an ADC. SimStart caches the step, span/(2^bits - 1), which TBTADC::Code and
 * TBTDAC::Calculate use for the whole run, so a range edited during a run does not change the step
 * until the next start.
 */
#include "components/logic/BT_Wandler.h"
#include "components/logic/PinCounts.h"
#include "core/paint/Fonts.h"
#include "core/program/MainState.h"
#include "core/text/Numbers.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

Extended FiniteOr(Extended value, Extended fallback)
{
    return std::isfinite(value) ? value : fallback;
}

QString Hex4(uint32_t word)
{
    // The field width is a minimum and letters are upper case: 255 gives "00FF".
    return QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

void TBTWandler::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    writer.WriteRawExtended(Min);
    writer.WriteRawExtended(Max);
}

void TBTWandler::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // A range limit that is no number would carry NaN into the net.
    Min = FiniteOr(reader.ReadRawExtended(), kDefaultMin);
    Max = FiniteOr(reader.ReadRawExtended(), kDefaultMax);
}

int TBTWandler::Bits() const
{
    return DataOnInputs() ? InputCount : OutputCount;
}

int TBTWandler::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    // During a run the nets are bound to the pins, so the count stays.
    const bool countEditable = !MainState::SimulationRunning && !MainState::StandAloneMode;
    // The count is edited in a copy and applied through SetBits only after the dialog, clamped to
    // the allowed bits.
    int32_t bits = Bits();
    if (countEditable)
        dialog->AddSpin(Translator::Translate(QStringLiteral("Auflösung")) + QStringLiteral(" [bit]"), bits, 64,
                        kMaxBits, kMinBits);
    QString lower = Publics::FloatToText(Min);
    QString upper = Publics::FloatToText(Max);
    const int rangeRow =
        dialog->AddRange(Translator::Translate(QStringLiteral("Bereich")) + QStringLiteral(" [min/max]"), lower, upper);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // Only an edited range is read back: the texts show 8 digits, and an
    // untouched range must keep all of its own.
    if (dialog->RowChanged(rangeRow)) {
        // Text that does not give a finite number keeps the old limit.
        Min = FiniteOr(Publics::TextToFloat(lower), Min);
        Max = FiniteOr(Publics::TextToFloat(upper), Max);
    }
    if (countEditable)
        SetBits(std::clamp(bits, kMinBits, kMaxBits));
    return result;
}

QString TBTWandler::GetHint() const
{
    // The highest code: 8 bits gives 255, shown as "00FFh".
    const uint32_t top = (1u << std::clamp(Bits(), 0, kMaxBits)) - 1;
    return TLogicComponent::GetHint() + QLatin1Char('\r') + Publics::FloatToText(Min) + QStringLiteral(" ... ") +
           Publics::FloatToText(Max) + QStringLiteral("\r0000h ... ") + Hex4(top) + QLatin1Char('h');
}

void TBTWandler::SimStart()
{
    // Example: 8 bits, Min 0, Max 10 gives 255 codes above zero and a step of 10/255.
    const Extended codes = std::ldexp(1.0L, std::clamp(Bits(), 0, kMaxBits)) - 1;
    m_step = (Max - Min) / codes;
}

void TBTWandler::DrawConverterSign(QPainter &canvas, const QString &sign)
{
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 50));
    // Both signs are placed by the width of the German one.
    const int width = canvas.fontMetrics().horizontalAdvance(QStringLiteral("A/D"));
    // Every language's sign is placed by the width of "A/D", so the sign sits at the same spot.
    SymbolText(canvas, 50, -width / 2, -30, sign);
}

TBTADC::TBTADC()
{
    SetInputCount(1);
    SetOutputCount(8);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("ADC"));
    HasProperties = true;
    HelpId = 18395;
}

void TBTADC::LoadFromStream(ValueReader &reader, int version)
{
    TBTWandler::LoadFromStream(reader, version);
    ClampPinCounts(*this, 1, 1, kMinBits, kMaxBits);
}

uint16_t TBTADC::Code(Extended x) const
{
    // The input is held to the range first: with Min 0 and Max 10, x=-3 counts as 0 and gives code
    // 0, and x=12 counts as 10 and gives 255 at 8 bits.
    if (x < Min)
        x = Min;
    if (x > Max)
        x = Max;
    const Extended quotient = (x - Min) / Step();
    // A zero span divides by 0; a NaN input stays NaN through the limits.
    if (Step() == 0 || !std::isfinite(quotient))
        return 0;
    // The code is limited to 16 bits.
    return uint16_t(Num::Round(quotient) & 0xFFFF);
}

void TBTADC::Calculate()
{
    const uint16_t code = Code(ReadInputValue(0));
    const int n = OutputCount;
    // Code bit i goes to output n-1-i, so output 0 carries the top bit, matching the names
    // D(n-1)..D0 given in NameOutputPins.
    for (int i = 0; i < n; ++i)
        WriteOutputBit(n - 1 - i, ((code >> i) & 1u) != 0);
}

void TBTADC::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("E")});
}

void TBTADC::NameOutputPins()
{
    for (int i = 0; i < OutputCount; ++i)
        Output(i).SetName(QLatin1Char('D') + QString::number(OutputCount - 1 - i));
}

QString TBTADC::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("A/D-Wandler"), QStringLiteral("ADC"), QStringLiteral("Convertisseur\rA/N"));
}

void TBTADC::DrawSymbol(QPainter &canvas)
{
    DrawConverterSign(canvas, Sprachen::Pick(QStringLiteral("A/D"), QStringLiteral("A/D"), QStringLiteral("A/N")));
}

TBTDAC::TBTDAC()
{
    SetInputCount(8);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("DAC"));
    HasProperties = true;
    HelpId = 18400;
}

void TBTDAC::LoadFromStream(ValueReader &reader, int version)
{
    TBTWandler::LoadFromStream(reader, version);
    ClampPinCounts(*this, kMinBits, kMaxBits, 1, 1);
}

void TBTDAC::Calculate()
{
    uint32_t code = 0;
    // Here input i is bit i, D0 at input 0, the reverse of the ADC's output order.
    for (int i = 0; i < InputCount; ++i)
        if (ReadInputBit(i))
            code |= 1u << i;
    // Example: 8 bits, Min 0, Max 10, all inputs HIGH gives 255 * 10/255 + 0 = 10.
    const Extended value = Extended(code & 0xFFFF) * Step() + Min;
    // A span beyond the extended range has no finite step.
    if (std::isfinite(value))
        WriteOutputValue(0, value);
}

void TBTDAC::NameInputPins()
{
    for (int i = 0; i < InputCount; ++i)
        Input(i).SetName(QLatin1Char('D') + QString::number(i));
}

void TBTDAC::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("A")});
}

QString TBTDAC::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("D/A-Wandler"), QStringLiteral("DAC"), QStringLiteral("Convertisseur\rN/A"));
}

void TBTDAC::DrawSymbol(QPainter &canvas)
{
    DrawConverterSign(canvas, Sprachen::Pick(QStringLiteral("D/A"), QStringLiteral("D/A"), QStringLiteral("N/A")));
}
