#pragma once

class TIOInterface;

// The channels a device offers, counted over its ports as each declares its
// pins (TIOPort::Channels): digital inputs and outputs, lines of
// programmable direction, analogue inputs and outputs, relays, counters.
struct DeviceChannels {
    int DI = 0, DO = 0, PIO = 0, AI = 0, AO = 0, REL = 0, COUNT = 0;

    static DeviceChannels Of(const TIOInterface &device);
};
