/*
 * Holds the sample-rate list as item texts with nominal periods in seconds, and gives TSampleRate
 * its choose, read, write and dialog steps. Each list period is turned into the value a 6-byte
 * real can hold, so a period read back from a record matches its list entry exactly.
 * ReadFromStream checks a stored period with Countable and falls back to the period of the index.
 * PeriodCounts converts a period to performance-counter counts for the timing of sampled
 * components.
 */
#include "components/logic/SampleRates.h"
#include "core/program/Clock.h"
#include "core/text/Numbers.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/RealCodecs.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <array>

namespace {

struct TRateItem {
    const char *Item;
    double Nominal;
};

// Index 0, "Max", carries -1 so that Sampling() is false; the rest rise in seconds up to
// kLongestPeriod. Index 7 is "100 ms", the start of the list in files before version 3.
constexpr std::array<TRateItem, SampleRates::kCount> kItems{{
    {"Max", -1.0},    {"1 ms", 0.001}, {"2 ms", 0.002}, {"5 ms", 0.005},    {"10 ms", 0.01},   {"20 ms", 0.02},
    {"50 ms", 0.05},  {"100 ms", 0.1}, {"200 ms", 0.2}, {"500 ms", 0.5},    {"1 s", 1.0},      {"2 s", 2.0},
    {"5 s", 5.0},     {"10 s", 10.0},  {"30 s", 30.0},  {"1 min", 60.0},    {"2 min", 120.0},  {"5 min", 300.0},
    {"10 min", 600.0}, {"20 min", 1200.0}, {"30 min", 1800.0},
}};

// Sends the value through the 6-byte real encoding and back, leaving the nearest value that format
// can store.
double AsReal48(double value)
{
    const auto bytes = RealCodecs::EncodeReal48(value);
    return RealCodecs::DecodeReal48(bytes.data());
}

int ClampIndex(int index)
{
    return std::clamp(index, 0, SampleRates::kCount - 1);
}

// A period of the stream that a component can count: "every step" (not above
// 0) or at least one counter count and at most the longest list item.
bool Countable(double period)
{
    // NaN fails both period > 0 and period <= 0, so it is not countable; zero and negative periods
    // stand for "every step" and are kept.
    if (!(period > 0))
        return period <= 0;
    // A period has to round to at least one counter count (period times the counter frequency at
    // least 0.5) and may not exceed the longest list item.
    return period * Clock::kPerformanceFrequency >= 0.5 && period <= SampleRates::kLongestPeriod;
}

} // namespace

namespace SampleRates {

QString Item(int index)
{
    return QString::fromLatin1(kItems[size_t(ClampIndex(index))].Item);
}

QStringList Items()
{
    QStringList items;
    for (const TRateItem &item : kItems)
        items << QString::fromLatin1(item.Item);
    return items;
}

double Period(int index)
{
    // Built once, on the first call, from the nominal periods.
    static const std::array<double, kCount> periods = [] {
        std::array<double, kCount> p{};
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = AsReal48(kItems[i].Nominal);
        return p;
    }();
    return periods[size_t(ClampIndex(index))];
}

int64_t PeriodCounts(Extended period)
{
    return Num::Round(period * Clock::kPerformanceFrequency);
}

} // namespace SampleRates

void TSampleRate::Choose(int index)
{
    Index = int16_t(ClampIndex(index));
    Period = SampleRates::Period(Index);
}

void TSampleRate::WriteToStream(ValueWriter &writer) const
{
    writer.WriteRawReal48(Period);
    writer.WriteRawI16(Index);
}

void TSampleRate::ReadFromStream(ValueReader &reader, int version)
{
    const double period = reader.ReadRawReal48();
    int index = reader.ReadRawI16();
    // An old index 0 meant "100 ms", which is list index 7; a stored 3, for instance, becomes 10,
    // "1 s".
    if (version < 3)
        index += 7;
    Index = int16_t(ClampIndex(index));
    // A stored period such as 3600 s, beyond the 1800 s limit, is replaced by the period of the
    // clamped index; a countable period is kept even when it differs from its index.
    Period = Countable(period) ? period : SampleRates::Period(Index);
}

int TSampleRate::AddRow(PropertyDialog &dialog, int32_t &index) const
{
    // The caller's local index is the combo's binding; it is preset here and read back by the
    // caller after the dialog.
    index = Index;
    return dialog.AddCombo(Translator::Translate(QStringLiteral("Abtastrate")), index, 64, SampleRates::Items());
}
