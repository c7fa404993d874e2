/*
 * A formula block with 1 to 16 value inputs and one output. Calculate rebuilds m_compiled when the
 * formula or input count changes, reacts only when an input the formula names has changed, and
 * runs the program picked for the inputs' sign bits on their magnitudes. When an input cannot be
 * rounded or no program is found, EvaluateByRewriting evaluates the substituted text instead.
 * m_lastInputs, m_inputsKnown and m_lastEvaluated carry the change detection between steps, and
 * SimStart resets them.
 */
#include "components/logic/BT_Formel.h"
#include "components/logic/Formel_Berechnung.h"
#include "components/logic/PinCounts.h"
#include "core/program/MainState.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <cmath>

TBTFormel::TBTFormel()
{
    SetInputCount(1);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("FRM"));
    HasProperties = true;
    HelpId = 18500;
}

void TBTFormel::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    writer.WriteString(Formula);
}

void TBTFormel::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // Pin counts are clamped with bounds of 1 to 16 inputs and one output, and the formula text
    // follows the base record as SaveToStream writes it.
    ClampPinCounts(*this, kMinInputs, kMaxInputs, 1, 1);
    Formula = reader.ReadString();
}

int TBTFormel::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    // During a run the nets are bound to the pins, so the count stays.
    const bool countEditable = !MainState::SimulationRunning && !MainState::StandAloneMode;
    int32_t count = InputCount;
    if (countEditable)
        dialog->AddSpin(Translator::Translate(QStringLiteral("Eingänge")), count, 64, kMaxInputs, kMinInputs);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Formel")), Formula, 250, 0);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // The text is normalised whatever the dialog returned: "e0*1,5" becomes "E0*1.5".
    Formula = Formula.toUpper().replace(QLatin1Char(','), QLatin1Char('.'));
    if (countEditable)
        SetInputCount(std::clamp(count, kMinInputs, kMaxInputs));
    return result;
}

QString TBTFormel::GetHint() const
{
    QString hint = TLogicComponent::GetHint();
    if (!Formula.isEmpty())
        hint += QLatin1Char('\r') + Formula;
    return hint;
}

QString TBTFormel::SubstitutedText() const
{
    std::array<Extended, kMaxInputs> inputs{};
    const int count = std::min(InputCount, kMaxInputs);
    for (int n = 0; n < count; ++n)
        inputs[size_t(n)] = ReadInputValue(n);
    return Formel_Berechnung::SubstituteInputs(Formula, inputs.data(), count);
}

void TBTFormel::Calculate()
{
    if (Formula.isEmpty())
        return;
    const int count = std::min(InputCount, kMaxInputs);
    // A changed formula or input count rebuilds the compilation and forgets the last inputs, so
    // this step evaluates.
    if (!m_compiled.Matches(Formula, count)) {
        m_compiled.Reset(Formula, count);
        m_inputsKnown = false;
    }
    // Only the inputs the formula names count, and only a change of one of
    // them can change the result.
    const uint32_t named = m_compiled.NamedInputs();
    bool changed = !m_inputsKnown;
    for (int n = 0; n < count; ++n) {
        if (!((named >> n) & 1))
            continue;
        const Extended v = ReadInputValue(n);
        // A NaN input never equals its stored value, so it counts as changed in every step.
        if (!(v == m_lastInputs[size_t(n)]))
            changed = true;
        m_lastInputs[size_t(n)] = v;
    }
    if (!changed)
        return;
    m_inputsKnown = true;

    std::array<double, kMaxInputs> magnitudes{};
    // Bit n set marks input n as negative: E0 = -2 and E2 = 3, both named, give 1.
    uint32_t negative = 0;
    for (int n = 0; n < count; ++n) {
        if (!((named >> n) & 1))
            continue;
        // A value whose number text is "#" or beyond a double: as text.
        const std::optional<FormulaNumbers::Rounded> r = FormulaNumbers::Round(m_lastInputs[size_t(n)]);
        if (!r) {
            EvaluateByRewriting();
            return;
        }
        magnitudes[size_t(n)] = r->magnitude;
        if (r->negative)
            negative |= 1u << n;
    }
    // The program is looked up by the sign bits; a null one sends this step to the text evaluator.
    const FormulaProgram *program = m_compiled.For(negative);
    if (!program) {
        EvaluateByRewriting();
        return;
    }
    const std::optional<double> result = program->Run(magnitudes.data());
    // This is cleared so that a later step on the rewriting path evaluates even if its text equals
    // the one rewritten before.
    m_lastEvaluated.clear();
    WriteOutputValue(0, result ? FormulaNumbers::OutputValue(*result) : 0.0L);
}

void TBTFormel::EvaluateByRewriting()
{
    QString text = SubstitutedText();
    // The same text as the last evaluation gives the same result, so the output is left as it is.
    if (text.isEmpty() || text == m_lastEvaluated)
        return;
    // Cleaning comes after the comparison, so m_lastEvaluated holds the uncleaned text.
    Formel_Berechnung::CleanSigns(text);
    const QString result = Formel_Berechnung::EvaluateFormula(text);
    Extended value = 0.0L;
    // A result text starting with '#' and a number outside the extended range both write 0.
    if (!result.startsWith(QLatin1Char('#'))) {
        value = formats::TextToNumber(result);
        if (!std::isfinite(value))
            value = 0.0L;
    }
    m_lastEvaluated = text;
    WriteOutputValue(0, value);
}

void TBTFormel::SimStart()
{
    WriteOutputValue(0, 0.0L);
    // Both are cleared so the first step evaluates on whichever path it takes.
    m_lastEvaluated.clear();
    m_inputsKnown = false;
}

void TBTFormel::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("A")});
}

QString TBTFormel::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Formel\runiversell"), QStringLiteral("Formula"), QStringLiteral("Formule"));
}

void TBTFormel::DrawSymbol(QPainter &canvas)
{
    if (InputCount == 1)
        SymbolText(canvas, 52, -18, -38, QStringLiteral("F"));
    else
        SymbolText(canvas, 80, -20, -50, QStringLiteral("F"));
}
