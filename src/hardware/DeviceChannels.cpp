/*
 * Counts a device's channels by kind, visiting each pin of each port once and adding it to one of
 * the counters; the port's declared kind applies to all of its pins, and only a port left on Auto
 * has each pin judged by its levels, while None adds nothing.
 */
#include "hardware/DeviceChannels.h"
#include "hardware/IOInterface.h"

namespace {

// A pin of two fixed levels, 0 and 5: a digital line.
bool IsLogicPin(const TPin &pin)
{
    return pin.Lower == 0 && pin.Upper == 5 && !pin.Scalable;
}

} // namespace

DeviceChannels DeviceChannels::Of(const TIOInterface &device)
{
    DeviceChannels counts;
    for (const auto &port : device.Ports) {
        for (const auto &pin : port->Pins) {
            // Only Direction 1 counts as output, so a digital or analogue pin with any other
            // direction value adds to DI or AI.
            const bool out = pin->Direction == 1;
            TChannelKind kind = port->Channels;
            if (kind == TChannelKind::Auto)
                kind = IsLogicPin(*pin) ? TChannelKind::Digital : TChannelKind::Analogue;
            switch (kind) {
            case TChannelKind::Digital: ++(out ? counts.DO : counts.DI); break;
            case TChannelKind::Analogue: ++(out ? counts.AO : counts.AI); break;
            case TChannelKind::Programmable: ++counts.PIO; break;
            case TChannelKind::Relay: ++counts.REL; break;
            case TChannelKind::Counter: ++counts.COUNT; break;
            case TChannelKind::Auto:
            case TChannelKind::None: break;
            }
        }
    }
    return counts;
}
