#pragma once
#include "hardware/StandardPorts.h"
#include <cstdint>

class TPortBus;

// A multiplexed converter read one channel at a time, spread over steps so
// that a step never waits for the conversion. Each step polls the ready
// state first, then does the first of these that applies:
// 1. ready with a channel selected and a conversion started: read the
//    value into the channel's pin (raw scaling), clear both flags;
// 2. no channel selected: advance to the next channel (after the last
//    comes 0), select it, wait the settling time (the circuit keeps
//    stepping);
// 3. no conversion started: start it;
// 4. otherwise the converter is busy: nothing.
// So from the initial state a channel takes at least three steps and the
// channels come in the order 1, 2, .., last, 0, 1, ..; each pin keeps its
// reading until its turn comes again.
class TConverterCycle {
public:
    // What differs between cards: their registers.
    class Card {
    public:
        virtual ~Card() = default;
        virtual bool Ready() = 0;
        virtual uint16_t Read() = 0;
        virtual void Select(uint8_t channel) = 0;
        virtual void Start() = 0;
    };

    TConverterCycle(int channels, double settleMs) : SettleMs(settleMs), m_channels(channels) {}

    // One step on `port` (whose pin k is channel k).
    void Step(TIOPort &port, Card &card);
    // The flags cleared: the next step selects the next channel.
    void Clear() { Selected = Started = false; }

    double SettleMs; // milliseconds; 0: no wait
    uint8_t Channel = 0;
    bool Selected = false;
    bool Started = false;

private:
    int m_channels;
};

// An analogue input port whose pins are the converter's channels: each step
// of an open bus is one step of its cycle; the card's registers are the
// four operations a subclass gives.
class TConverterPort : public TAInPort, protected TConverterCycle::Card {
public:
    TConverterPort(TPortBus &bus, int channels, double settleMs);
    void MachEsJetzt() override;
    TConverterCycle Cycle;

protected:
    TPortBus &m_bus;
};
