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
    QString text = Formula;
    // Descending, so that "E10" is replaced before "E1" can take its start.
    for (int n = InputCount - 1; n >= 0; --n) {
        const QString name = QLatin1Char('E') + QString::number(n);
        if (!text.contains(name))
            continue;
        const QString value = Formel_Berechnung::NumberText(ReadInputValue(n));
        // A value text holds no "E" followed by a digit, so this ends.
        while (text.contains(name))
            Formel_Berechnung::ReplaceFirst(text, name, value);
    }
    return text;
}

void TBTFormel::Calculate()
{
    QString text = SubstitutedText();
    if (text.isEmpty() || text == m_lastEvaluated)
        return;
    Formel_Berechnung::CleanSigns(text);
    const QString result = Formel_Berechnung::EvaluateFormula(text);
    Extended value = 0.0L;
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
    m_lastEvaluated.clear();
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
