#pragma once
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <QByteArray>
#include <functional>
#include <string_view>

// The records of the HID meters. Reports count their bytes from 1 with the
// report id first (0 for these devices), as the meters' documents number
// them.
namespace HidDecoders {

// Metex M-3890D: three displays in two 9-byte reports (a record longer than
// 17 bytes); channel 4 flags a main display with a digit that is not a
// number (overrange).
ChannelUpdates MetexHID(std::string_view record);

// The Voltcraft USB adapter passes the meter's serial bytes in 9-byte
// reports: byte 2 & 0x0F counts the meter bytes that follow from byte 3.
// Takes whole reports off the buffer while more than 9 bytes wait and hands
// each meter byte on.
void UnpackAdapterReports(QByteArray &reports, const std::function<void(uint8_t)> &meterByte);

} // namespace HidDecoders
