#pragma once
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <QByteArray>
#include <string_view>

// The decoders of the meters that send an image of their display (LCD
// segment records) or packed binary digits. Pure functions from the bytes
// of one record to the channels it sets; bytes count from 1.
namespace SegmentDecoders {

// VC 820/840, UT60E: 14-byte segment record ending in 0xE8 (or 0xE1 for a
// temperature).
ChannelUpdates VC8x0(std::string_view record);
// DT 4000 ZC: 14-byte segment record of the same framing, other digit codes.
ChannelUpdates DT4000ZC(std::string_view record);
// VC 608: 49-byte segment record ended by "]".
ChannelUpdates HC608(std::string_view record);
// VC 920/940/960: digit, range and function nibbles.
ChannelUpdates VC9x0(std::string_view record);
// MS-1280: 9-byte binary record with two displays; channel 3 flags a
// primary overrange.
ChannelUpdates MS1280(std::string_view record);

// The DT 4000 ZC's framing: drops leading bytes until one whose high nibble
// is 1 starts the text (two bytes always stay); true when a whole record
// (more than 13 bytes) waits.
bool SyncDT4000ZC(QByteArray &text);

// The seven-segment code of a digit: seven (byte, mask) bits in order,
// weighted 1, 2, 4, ... 64.
struct SegmentBit {
    int Byte;
    uint8_t Mask;
};
int SegmentCode(std::string_view record, const SegmentBit (&bits)[7]);

} // namespace SegmentDecoders
