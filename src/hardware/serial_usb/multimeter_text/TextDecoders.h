#pragma once
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <QByteArray>
#include <optional>
#include <string_view>

// The decoders of the meters that report their reading as characters. Each
// is a pure function from the received text of one reading to the channels
// it sets; a text of the wrong length or frame sets none.
namespace TextDecoders {

// Metex family (and the ME and MAS meters): records of 14 characters, one
// per reading channel; the last channel flags overrange. Decoded only when
// the text holds exactly channels - 1 records.
ChannelUpdates Metex(std::string_view text, int channels);
// VC 630/650/670: one 14-character record; "Hz" reads as kHz except in the
// mode "FG".
ChannelUpdates VC6x0(std::string_view text);
// Protek 506: "mode value unit" words; channel 2 flags overrange.
ChannelUpdates PR506(std::string_view text);
// VC 350: an 11-character record checked character by character.
ChannelUpdates VC350(std::string_view text);
// VC 635/655/675: the line before the first CR (1 to 14 characters).
ChannelUpdates VC6x5(std::string_view text);
// GDM 703/704/705 and DMM 750: the record between two STX bytes.
ChannelUpdates GDM70x(std::string_view record);
// LX 1108: a 16-character record with count, range digit and flags.
ChannelUpdates LX1108(std::string_view text);

// The GDM's framing: takes the record between the last STX of the buffer
// and the STX before it, cutting the buffer back to the last STX; nothing
// while fewer than two STX bytes wait.
std::optional<QByteArray> TakeGdmRecord(QByteArray &buffer);

} // namespace TextDecoders
