#pragma once
#include "hardware/serial_usb/com_boxes/BlockingSleep.h"

// The pulses that bring Kolter's boxes to their start, on any line that
// drives DTR, RTS and the break state (the shared port object or a handle
// of the device's own): break, DTR and RTS off, 5 ms, then eight RTS
// pulses of 3 ms with DTR off. The sleeps block.
template <class Line>
void SendResetPulses(Line &line)
{
    line.SetBreak(false);
    line.SetDtr(false);
    line.SetRts(false);
    BlockingSleep::Sleep(5);
    for (int i = 0; i < 8; ++i) {
        line.SetDtr(false);
        line.SetRts(true);
        BlockingSleep::Sleep(3);
        line.SetDtr(false);
        line.SetRts(false);
    }
}
