#pragma once
#include "components/logic/AnalogComponent.h"
#include "components/logic/SampleRates.h"
#include <cstdint>

// A block that steps in real time, measured with the performance counter:
// in every simulation step ("Max") or once per sample period of the
// sample-rate list. The time stamp is the counter reading the next
// elapsed time is measured from.
class TSampledComponent : public TAnalogComponent {
public:
    TSampleRate Rate;
    int64_t TimeStamp = 0;

protected:
    using TAnalogComponent::TAnalogComponent;

    static int64_t Now();
    // Seconds from the time stamp to `now`, in 80 bits.
    Extended SecondsSince(int64_t now) const;
    // Whether a step at `now` computes: always without a sample period,
    // else once a whole period has passed since the time stamp. The period
    // is compared in counter counts, the unit the stamp advances in, so a
    // step that comes exactly one period late is due.
    bool Due(int64_t now) const;
    // The next sample falls due one period after this one, so samples keep
    // to fixed multiples of the period even when steps come late.
    void AdvanceOnePeriod();

    // The records of the transfer elements: files before version 3 index
    // the list from "100 ms" on.
    void WriteRate(ValueWriter &writer) const { Rate.WriteToStream(writer); }
    void ReadRate(ValueReader &reader, int version) { Rate.ReadFromStream(reader, version); }
    // The controllers' records always held the index as the list has it.
    void ReadRateAsStored(ValueReader &reader);
};
