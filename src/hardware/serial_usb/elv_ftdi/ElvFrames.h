#pragma once
// STX and ETX are those of the boxes on COM ports.
#include "hardware/serial_usb/elv_serial/ElvFrames.h"
#include <QByteArray>
#include <cstdint>
#include <optional>

// The framed messages of the ELV boxes on FTDI chips: STX (0x02) starts a
// message, ETX (0x03) ends it; the UIO88 sends the bytes 0x02, 0x03 and 0x05
// as 0x05 followed by the byte + 0x10.
namespace ElvFrames {

constexpr char ESC = 0x05;

// UAD 8: the set-up sent once after opening, the request of a channel
// (1 .. 8), and the reading of a reply: STX, four decimal digits (mV), ETX
// as its sixth character (anything after it is dropped). Nothing when the
// text is not such a reply.
QByteArray UAD8Setup();
QByteArray UAD8Request(int channel);
std::optional<double> UAD8Volts(const QByteArray &reply);

// UIO88: setting the outputs, asking for the inputs, and the input byte of
// a reply (STX, "I", the byte escaped, ETX); nothing when it is not one.
QByteArray UIO88SetOutputs(uint8_t outputs);
QByteArray UIO88ReadInputs();
std::optional<uint8_t> UIO88Inputs(const QByteArray &reply);

} // namespace ElvFrames
