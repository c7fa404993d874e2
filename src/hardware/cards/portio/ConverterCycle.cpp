/*
 * Runs the converter cycle one step per call and binds it to an analogue input port that is also
 * its own card.
 */
#include "hardware/cards/portio/ConverterCycle.h"
#include "hardware/IOPort.h"
#include "hardware/cards/portio/PinBits.h"
#include "hardware/cards/portio/PortBus.h"

void TConverterCycle::Step(TIOPort &port, Card &card)
{
    const bool ready = card.Ready();
    if (ready && Selected && Started) {
        Selected = Started = false;
        PinBits::SetRaw(port, Channel, card.Read());
    } else if (!Selected) {
        // Wraps modulo the channel count, so with 8 channels 7 is followed by 0.
        Channel = uint8_t((Channel + 1) % m_channels);
        card.Select(Channel);
        Selected = true;
        if (SettleMs != 0)
            port.Delay(SettleMs);
    } else if (!Started) {
        Started = true;
        card.Start();
    }
}

TConverterPort::TConverterPort(TPortBus &bus, int channels, double settleMs) : Cycle(channels, settleMs), m_bus(bus) {}

void TConverterPort::MachEsJetzt()
{
    // A shut bus skips the step, so the flags stay as they were.
    if (m_bus.IsOpen())
        Cycle.Step(*this, *this);
}
