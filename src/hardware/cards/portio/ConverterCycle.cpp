#include "hardware/cards/portio/ConverterCycle.h"
#include "hardware/IOPort.h"
#include "hardware/cards/portio/PinBits.h"

void TConverterCycle::Step(TIOPort &port, Card &card)
{
    const bool ready = card.Ready();
    if (ready && Selected && Started) {
        Selected = Started = false;
        PinBits::SetRaw(port, Channel, card.Read());
    } else if (!Selected) {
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
