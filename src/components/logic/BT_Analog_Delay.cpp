/*
 * A clocked analogue delay line kept in a ring buffer of m_length cells. SetDelayLength sizes and
 * zeroes the buffer. Calculate acts once per falling edge of input 1: it outputs the cell at
 * m_position, stores input 0 in that cell and moves the position on with wraparound. SimStart
 * zeroes the cells but keeps the length, which is the only value stored after the base record.
 */
#include "components/logic/BT_Analog_Delay.h"
#include "components/logic/PinCounts.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <cmath>

TBT_AnalogDelay::TBT_AnalogDelay()
{
    SetInputCount(2);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("ADL"));
    HasProperties = true;
    SetDelayLength(kDefaultLength);
    HelpId = 18427;
}

void TBT_AnalogDelay::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    writer.WriteInteger(m_length);
}

void TBT_AnalogDelay::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // The pin counts are clamped to two inputs and one output before the length is read, and the
    // length follows the base record in the order SaveToStream writes it.
    ClampPinCounts(*this, 2, 2, 1, 1);
    SetDelayLength(reader.ReadInteger());
}

void TBT_AnalogDelay::SetDelayLength(int n)
{
    m_length = std::clamp(n, kMinLength, kMaxLength);
    m_cells.assign(size_t(m_length), 0.0L);
    m_position = 0;
}

int TBT_AnalogDelay::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    int32_t length = m_length;
    dialog->AddSpin(Translator::Translate(QStringLiteral("Verzögerung")) + QStringLiteral(" [x CLK]"), length, 64,
                    kMaxLength, kMinLength);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // This runs whatever ShowModal returned, so even an unchanged length empties the line and
    // restarts at cell 0.
    SetDelayLength(length);
    return result;
}

void TBT_AnalogDelay::Calculate()
{
    const bool clk = ReadInputBit(1);
    // A falling edge is LOW now after HIGH in the previous step.
    if (!clk && m_lastClock) {
        // The cell is read before it is overwritten, which makes the delay exactly n edges: with n
        // = 3, edges 1 to 3 output the initial zeros and edge 4 outputs the value taken at edge 1
        // from cell 0.
        WriteOutputValue(0, m_cells[size_t(m_position)]);
        // A value that is no number would come out n edges later: the cell
        // takes 0 instead.
        const Extended in = ReadInputValue(0);
        m_cells[size_t(m_position)] = std::isfinite(in) ? in : 0.0L;
        if (++m_position >= m_length)
            m_position = 0;
    }
    m_lastClock = clk;
}

void TBT_AnalogDelay::SimStart()
{
    std::fill(m_cells.begin(), m_cells.end(), 0.0L);
    m_position = 0;
}

void TBT_AnalogDelay::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("IN"), QStringLiteral("|CLK")});
}

void TBT_AnalogDelay::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("OUT")});
}

QString TBT_AnalogDelay::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Analogverzögerung"), QStringLiteral("Analogue delay"),
                          QStringLiteral("Délai analogique"));
}

void TBT_AnalogDelay::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QStringLiteral("ADL"), Selected ? Colors::RGB(255, 0, 0) : SymbolColor);
}
