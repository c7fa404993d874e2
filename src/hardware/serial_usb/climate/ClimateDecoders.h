#pragma once
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <string_view>

// The readings of the HYGROSENS hand-held climate meters and of Sartorius
// scales, as pure functions of the received text (positions from 1).
namespace ClimateDecoders {

// Hygrometer 8711: humidity before "%" in positions 8-15, temperature
// before "C" or "F" in positions 1-9; a field without its letter stops the
// decoding there.
ChannelUpdates Hygrometer8711(std::string_view text);
// Anemometer 8903: the number runs of positions 9-16 and 1-7, the latter
// times the prefix in position 7.
ChannelUpdates Anemometer8903(std::string_view text);
// Thermometer 8851/8856: positions 1-9 and 10-27, each needing "C" or "F".
ChannelUpdates Thermometer8851(std::string_view text, int channels);
// Manometer, sound level and pH meters: the number run of the whole text.
ChannelUpdates Manometer82xxx(std::string_view text);
// Sartorius scale: the weight of the 13-character record and "RDY" when
// the scale shows a unit (a stable weight).
ChannelUpdates Sartorius(std::string_view text);

} // namespace ClimateDecoders
