#include "components/logic/BT_Differenzierer.h"
#include "components/logic/PinCounts.h"
#include "core/program/Clock.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <cmath>

TBTDifferenzierer::TBTDifferenzierer()
{
    SetInputCount(2);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("DIF"));
    HasProperties = true;
    HelpId = 18490;
}

void TBTDifferenzierer::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    Rate.WriteToStream(writer);
    // Release 3.0 records end after the index, as its readers expect.
    if (Release::WriteVersion() >= 40)
        Filter.WriteToStream(writer);
}

void TBTDifferenzierer::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 2, 2, 1, 1);
    Rate.ReadFromStream(reader, version);
    if (version >= 40)
        Filter.ReadFromStream(reader);
}

int TBTDifferenzierer::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    int32_t index = 0;
    Rate.AddRow(*dialog, index);
    Filter.AddRows(*dialog);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    Rate.Choose(index);
    return result;
}

void TBTDifferenzierer::WriteSlope(Extended rise, Extended dt)
{
    const Extended slope = rise / dt;
    if (std::isfinite(slope))
        WriteOutputValue(0, slope);
}

void TBTDifferenzierer::Calculate()
{
    if (!ReadInputBit(1)) {
        SimStart();
        return;
    }
    const Extended x = ReadInputValue(0);
    // An input that is no number has no slope; the step keeps everything.
    if (!std::isfinite(x))
        return;
    const int64_t now = Clock::Current().PerformanceCounter();
    const Extended dt = Extended(now - m_timeStamp) / Clock::kPerformanceFrequency;
    const Extended xf = Filter.Filter(x);
    if (!Rate.Sampling()) {
        // Two steps within one counter count: no time has passed, so the
        // previous slope stands and the rise is taken at the next step.
        if (dt <= 0)
            return;
        WriteSlope(xf - m_previous, dt);
        m_previous = xf;
        m_timeStamp = now;
        return;
    }
    if (Extended(Rate.Period) * m_sampleCount > dt)
        return;
    WriteSlope(xf - m_previous, Rate.Period);
    m_previous = xf;
    ++m_sampleCount;
    if (m_sampleCount >= kSamplesPerStamp) {
        // The samples so far were due at 1 .. kSamplesPerStamp - 1 periods;
        // the stamp moves to the last of them, so that the next one is due a
        // single period later. Moving it a period further would skip that
        // sample and report the rise of two periods as the slope of one.
        m_timeStamp += SampleRates::PeriodCounts(Extended(Rate.Period) * (kSamplesPerStamp - 1));
        m_sampleCount = 1;
    }
}

void TBTDifferenzierer::SimStart()
{
    m_timeStamp = Clock::Current().PerformanceCounter();
    m_sampleCount = 1;
    m_previous = 0;
    WriteOutputValue(0, 0.0L);
    Filter.Reset();
}

void TBTDifferenzierer::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("X"), QStringLiteral("/RST")});
}

void TBTDifferenzierer::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("Y")});
}

QString TBTDifferenzierer::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Differenzierer"), QStringLiteral("Differential"),
                          QStringLiteral("Différentiel"));
}

void TBTDifferenzierer::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 44, -40, -50, QStringLiteral("dx/dt"));
}
