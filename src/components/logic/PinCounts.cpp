/*
 * Brings a component's input and output counts into given ranges and remakes only the side whose
 * count actually changes.
 */
#include "components/logic/PinCounts.h"
#include "core/model/Iobt.h"
#include <algorithm>
#include <vector>

namespace {

void RemakePins(TIOBauteil &bt, bool inputs, int count)
{
    // The inversion flags are saved before the count is set and put back by position afterwards,
    // so the remade row keeps them; shrinking from 4 pins to 2 keeps the flags of pins 0 and 1,
    // and growing keeps every old flag.
    TIOBauteil::PinList &pins = inputs ? bt.Inputs : bt.Outputs;
    std::vector<bool> inverted;
    inverted.reserve(pins.size());
    for (const auto &pin : pins)
        inverted.push_back(pin->Inverted);
    if (inputs)
        bt.SetInputCount(count);
    else
        bt.SetOutputCount(count);
    for (size_t i = 0; i < pins.size() && i < inverted.size(); ++i)
        pins[i]->Inverted = inverted[i];
}

} // namespace

void ClampPinCounts(TIOBauteil &bt, int minInputs, int maxInputs, int minOutputs, int maxOutputs)
{
    const int inputs = std::clamp(bt.InputCount, minInputs, maxInputs);
    if (inputs != bt.InputCount)
        RemakePins(bt, true, inputs);
    const int outputs = std::clamp(bt.OutputCount, minOutputs, maxOutputs);
    if (outputs != bt.OutputCount)
        RemakePins(bt, false, outputs);
}
