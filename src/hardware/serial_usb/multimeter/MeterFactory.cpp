/*
 * Maps a protocol code to its decoder class. Classes that serve several codes receive the code, so
 * they can tell their variants apart: 0/1, 3/19, 4/5/11, 6/8, 16/18, and 23 alone. Any other code,
 * negative or beyond 23, gives the base TSerialMultimeter, whose Decode only sets channel 1 to 0.
 */
#include "hardware/serial_usb/climate/ClimateMeters.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "hardware/serial_usb/multimeter_segment/SegmentMeters.h"
#include "hardware/serial_usb/multimeter_text/TextMeters.h"

std::unique_ptr<TSerialMultimeter> CreateSerialMeter(int code)
{
    switch (code) {
    case 0:
    case 1: return std::make_unique<TMetex>(code);
    case 2: return std::make_unique<TPR506>();
    case 3:
    case 19: return std::make_unique<TGDM70x>(code);
    case 4:
    case 5:
    case 11: return std::make_unique<TME32>(code);
    case 6:
    case 8: return std::make_unique<TVC350>(code);
    case 7: return std::make_unique<TVC6x0>();
    case 9: return std::make_unique<TAnemometer8903>();
    case 10: return std::make_unique<THygrometer8711>();
    case 12: return std::make_unique<TSartoriusWaage>();
    case 13: return std::make_unique<TVC6x5>();
    case 14: return std::make_unique<TVC8x0>();
    case 15: return std::make_unique<THC608>();
    case 16:
    case 18: return std::make_unique<TThermometer8851>(code);
    case 17: return std::make_unique<TManometer82xxx>();
    case 20: return std::make_unique<TDT_4000ZC>();
    case 21: return std::make_unique<TVC9x0>();
    case 22: return std::make_unique<TLX1108>();
    case 23: return std::make_unique<TMetexMS1280>(code);
    default: return std::make_unique<TSerialMultimeter>();
    }
}
