/*
 * Times sampled blocks: it reads the counter through the digital support, compares elapsed counts
 * with the sample period in counter counts, and reads the rate from records that hold the
 * full-list index.
 */
#include "components/logic/SampledComponent.h"
#include "components/logic/DigitalSupport.h"

namespace {

// The first format version whose records index the sample-rate list from
// "Max" on.
constexpr int kFullListVersion = 3;

} // namespace

int64_t TSampledComponent::Now()
{
    return digital::CounterNow();
}

Extended TSampledComponent::SecondsSince(int64_t now) const
{
    return digital::CounterSeconds(TimeStamp, now);
}

bool TSampledComponent::Due(int64_t now) const
{
    if (!Rate.Sampling())
        return true;
    return now - TimeStamp >= SampleRates::PeriodCounts(Rate.Period);
}

void TSampledComponent::AdvanceOnePeriod()
{
    TimeStamp += SampleRates::PeriodCounts(Rate.Period);
}

void TSampledComponent::ReadRateAsStored(ValueReader &reader)
{
    // Passing the first full-list version makes ReadFromStream skip the +7 shift for old files.
    Rate.ReadFromStream(reader, kFullListVersion);
}
