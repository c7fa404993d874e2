/*
 * Adds E times the elapsed performance-counter time to an integral on each call and writes the
 * integral to A. /RST LOW holds it at 0 and keeps the time stamp current, so integration restarts
 * from the release. The sample rate is stored after the base record and edited in the generic
 * property dialog. The integral goes through the run-time state file under kValueKey.
 */
#include "components/logic/BT_Integrierer.h"
#include "components/logic/PinCounts.h"
#include "core/program/Clock.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <cmath>
#include <limits>

TBTIntegrierer::TBTIntegrierer()
{
    SetInputCount(2);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("INT"));
    HasProperties = true;
    HelpId = 18485;
}

void TBTIntegrierer::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    Rate.WriteToStream(writer);
}

void TBTIntegrierer::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 2, 2, 1, 1);
    Rate.ReadFromStream(reader, version);
}

int TBTIntegrierer::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    int32_t index = 0;
    Rate.AddRow(*dialog, index);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    Rate.Choose(index);
    return result;
}

void TBTIntegrierer::SaveState(IniFile &ini, const QString &levelName)
{
    ini.WriteFloat(StateSection(levelName), QLatin1String(kValueKey), double(m_integral));
}

bool TBTIntegrierer::LoadState(IniFile &ini, const QString &levelName, bool)
{
    const double value = ini.ReadFloat(StateSection(levelName), QLatin1String(kValueKey), 0.0);
    // The state file is text anyone can edit: "inf" is no integral.
    m_integral = std::isfinite(value) ? value : 0.0;
    WriteOutputValue(0, m_integral);
    return true;
}

void TBTIntegrierer::Accumulate(Extended x, Extended dt)
{
    // An input that is no number (or infinite) adds nothing.
    if (!std::isfinite(x))
        return;
    constexpr Extended limit = std::numeric_limits<Extended>::max();
    const Extended sum = m_integral + x * dt;
    if (std::isnan(sum))
        return;
    // A sum that overflows to infinity is held at the largest Extended, and a NaN sum is dropped,
    // leaving the integral as it was.
    m_integral = std::clamp(sum, -limit, limit);
}

void TBTIntegrierer::Calculate()
{
    const int64_t now = Clock::Current().PerformanceCounter();
    if (!ReadInputBit(1)) {
        m_integral = 0;
        WriteOutputValue(0, 0.0L);
        m_timeStamp = now;
        return;
    }
    if (Rate.Sampling()) {
        // Example with Period 0.01 s: 0.025 s since the stamp adds 0.01 times E and moves the
        // stamp by one period, leaving 0.015 s, so the next call samples again. A lag is caught up
        // one period per call, and the samples stay on the grid.
        const Extended elapsed = Extended(now - m_timeStamp) / Clock::kPerformanceFrequency;
        if (elapsed < Rate.Period)
            return;
        Accumulate(ReadInputValue(0), Rate.Period);
        WriteOutputValue(0, m_integral);
        m_timeStamp += SampleRates::PeriodCounts(Rate.Period);
        return;
    }
    // In Max mode, dt is the real time since the previous call.
    Accumulate(ReadInputValue(0), Extended(now - m_timeStamp) / Clock::kPerformanceFrequency);
    WriteOutputValue(0, m_integral);
    m_timeStamp = now;
}

void TBTIntegrierer::SimStart()
{
    m_timeStamp = Clock::Current().PerformanceCounter();
    m_integral = 0;
    WriteOutputValue(0, 0.0L);
}

void TBTIntegrierer::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("E"), QStringLiteral("/RST")});
}

void TBTIntegrierer::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("A")});
}

QString TBTIntegrierer::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Integrierer"), QStringLiteral("Integral"), QStringLiteral("Intégrale"));
}

void TBTIntegrierer::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 50, -34, -50, QStringLiteral("d(+)"));
}
