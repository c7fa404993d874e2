#pragma once
#include "core/Iobt.h"
#include <algorithm>

// A record read from a damaged file may carry pin counts the class cannot
// work with; its pin flags have been consumed by then, so bringing the
// counts back into the class's range keeps the following objects aligned.
// Counts within range keep their pins.
inline void ClampPinCounts(TIOBauteil &bt, int minInputs, int maxInputs, int minOutputs, int maxOutputs)
{
    const int inputs = std::clamp(bt.InputCount, minInputs, maxInputs);
    if (inputs != bt.InputCount)
        bt.SetInputCount(inputs);
    const int outputs = std::clamp(bt.OutputCount, minOutputs, maxOutputs);
    if (outputs != bt.OutputCount)
        bt.SetOutputCount(outputs);
}
