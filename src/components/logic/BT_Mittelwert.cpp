#include "components/logic/BT_Mittelwert.h"
#include "components/logic/PinCounts.h"
#include "core/text/Numbers.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/RealCodecs.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <cmath>

namespace {

// The period as the record holds it, so a period survives writing and
// reading unchanged.
double AsReal48(double period)
{
    const auto bytes = RealCodecs::EncodeReal48(period);
    return RealCodecs::DecodeReal48(bytes.data());
}

int64_t TicksOf(double period)
{
    return Num::Round(Extended(period) * 20);
}

} // namespace

const std::array<TBTMittelwert::TRate, TBTMittelwert::kRateCount> &TBTMittelwert::Rates()
{
    static const std::array<TRate, kRateCount> rates{{
        {"0.1 s", 0.1},  {"0.2 s", 0.2},  {"0.5 s", 0.5},    {"1 s", 1},        {"2 s", 2},
        {"5 s", 5},      {"10 s", 10},    {"30 s", 30},      {"1 min", 60},     {"2 min", 120},
        {"5 min", 300},  {"10 min", 600}, {"20 min", 1200},  {"30 min", 1800},
    }};
    return rates;
}

QStringList TBTMittelwert::RateItems()
{
    QStringList items;
    for (const TRate &rate : Rates())
        items << QString::fromLatin1(rate.Item);
    return items;
}

TBTMittelwert::TBTMittelwert()
{
    SetInputCount(1);
    SetOutputCount(1);
    FrontClassName.clear();
    // Chosen once by the language of the moment; not stored.
    SetPraefix(Sprachen::Pick(QStringLiteral("MW"), QStringLiteral("MV"), QStringLiteral("VM")));
    HasProperties = true;
    OnDisplayList = true;
    SetSampleRate(0.1);
    HelpId = 18435;
}

void TBTMittelwert::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    writer.WriteRawReal48(m_samplePeriod);
    writer.WriteRawI16(m_rateIndex);
    writer.WriteInteger(m_n);
}

void TBTMittelwert::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 1, 1, 1, 1);
    const double period = reader.ReadRawReal48();
    m_rateIndex = std::clamp<int16_t>(reader.ReadRawI16(), 0, kRateCount - 1);
    m_n = std::clamp(reader.ReadInteger(), kMinSamples, kMaxSamples);
    // A period the tick counter cannot count (zero, negative, beyond 30 min)
    // is replaced by the period of the stored rate, as the dialog would set.
    const int64_t ticks = TicksOf(period);
    SetSampleRate(ticks >= 1 && ticks <= kMaxTicks ? period : Rates()[size_t(m_rateIndex)].Period);
}

void TBTMittelwert::SetSampleRate(double period)
{
    m_samplePeriod = AsReal48(period);
    m_ticksPerSample = uint16_t(std::clamp<int64_t>(TicksOf(m_samplePeriod), 1, kMaxTicks));
    m_tickCounter = uint16_t(m_ticksPerSample - 1);
}

void TBTMittelwert::RefreshDisplay()
{
    ++m_tickCounter;
    // "At least": a counter past its mark samples instead of running round.
    if (m_tickCounter < m_ticksPerSample)
        return;
    m_tickCounter = 0;
    const Extended sample = ReadInputValue(0);
    // A non-finite reading is no sample: it would poison the mean for N
    // samples.
    if (!std::isfinite(sample))
        return;
    ++m_sampleCount;
    m_ring[size_t(m_sampleCount)] = sample;
    Extended mean;
    if (m_filling) {
        mean = Mean(m_sampleCount);
        if (m_sampleCount >= m_n)
            m_filling = false;
    } else {
        mean = Mean(m_n);
    }
    WriteOutputValue(0, mean);
    if (m_sampleCount >= m_n)
        m_sampleCount = 0;
}

Extended TBTMittelwert::Mean(int count) const
{
    Extended sum = 0;
    for (int i = 1; i <= count; ++i)
        sum += m_ring[size_t(i)];
    const Extended mean = sum / count;
    if (std::isfinite(mean))
        return mean;
    // The sum left the extended range; the mean of finite samples cannot.
    Extended scaled = 0;
    for (int i = 1; i <= count; ++i)
        scaled += m_ring[size_t(i)] / count;
    return scaled;
}

int TBTMittelwert::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    int32_t index = m_rateIndex;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Abtastrate")), index, 64, RateItems());
    dialog->AddSpin(Translator::Translate(QStringLiteral("Anzahl der Messwerte zur Bildung des Mittelwertes")), m_n, 64,
                    kMaxSamples, kMinSamples);
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    m_rateIndex = int16_t(std::clamp(index, 0, kRateCount - 1));
    m_n = std::clamp(m_n, kMinSamples, kMaxSamples);
    SetSampleRate(Rates()[size_t(m_rateIndex)].Period);
    // A new rate or N starts the mean afresh, also during a run.
    SimStart();
    return result;
}

void TBTMittelwert::SimStart()
{
    const Extended input = ReadInputValue(0);
    WriteOutputValue(0, std::isfinite(input) ? input : 0.0L);
    m_tickCounter = uint16_t(m_ticksPerSample - 1);
    m_filling = true;
    m_sampleCount = 0;
    m_ring.fill(0);
}

void TBTMittelwert::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("E")});
}

void TBTMittelwert::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("A")});
}

QString TBTMittelwert::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Mittelwert"), QStringLiteral("Mean value"), QStringLiteral("Valeur moyenne"));
}

void TBTMittelwert::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 40, -32, -34, Sprachen::Pick(QStringLiteral("MW"), QStringLiteral("MV"), QStringLiteral("VM")));
}
