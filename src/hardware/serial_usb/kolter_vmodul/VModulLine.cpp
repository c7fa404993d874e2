/*
 * Carries out the single line steps the VModul boxes share on their device's own COM line: a data
 * bit on DTR, a clock whose form depends on box kind and caller, and the reset pulses.
 */
#include "hardware/serial_usb/kolter_vmodul/VModulLine.h"
#include "hardware/IOPort.h"
#include "hardware/serial_usb/com_boxes/PrivateLineDevice.h"
#include "hardware/serial_usb/com_boxes/ResetPulses.h"

void TVModulLine::DataBit(TIOPort &port, bool on)
{
    m_device.Line.SetDtr(on);
    port.Delay(1);
}

void TVModulLine::Clock(TIOPort &port, double rs232Ms, bool adBox)
{
    TPrivateComLine &line = m_device.Line;
    if (!Usb()) {
        line.SetBreak(false);
        line.SetBreak(true);
        port.Delay(rs232Ms);
        line.SetBreak(false);
    } else if (adBox) {
        line.WriteByte(0);
        port.Delay(2);
    } else {
        // USB I/O boxes: the written 0 byte is the clock, with no wait on the port; the adBox
        // branch above adds 2 ms.
        line.SetBreak(false);
        line.WriteByte(0);
    }
}

void TVModulLine::ResetPulses() { SendResetPulses(m_device.Line); }
