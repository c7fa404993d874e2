/*
 * Turns the text a HYGROSENS meter or a Sartorius scale sent into channel updates, each decoder a
 * pure function of that text built on MeterText's field and number helpers. The hygrometer and
 * thermometer decoders look for a unit letter in each field and stop at the first field without
 * one, so the later channels are left out of the update rather than set to 0.
 */
#include "hardware/serial_usb/climate/ClimateDecoders.h"

using namespace MeterText;

namespace ClimateDecoders {

namespace {

// The number between field position 2 and the letter at field position p.
double BeforeLetter(std::string_view field, size_t letter)
{
    // Skips the field's first character and reads up to the letter, so with a field " 45.3% " and
    // the letter at index 5 this reads "45.3" as 45.3. A letter at index 0 or 1 leaves nothing to
    // read, and the guard also keeps letter - 1 from wrapping.
    return letter < 2 ? 0.0 : Number(TrimBlanks(field.substr(1, letter - 1)));
}

} // namespace

ChannelUpdates Hygrometer8711(std::string_view text)
{
    ChannelUpdates out;
    const std::string_view humidity = Field(text, 8, 8);
    const size_t percent = humidity.find('%');
    if (percent == std::string_view::npos)
        return out;
    out.Set(1, BeforeLetter(humidity, percent));
    const std::string_view temperature = Field(text, 1, 9);
    // Celsius is tried first, and Fahrenheit only when no "C" is found.
    size_t letter = temperature.find('C');
    if (letter == std::string_view::npos)
        letter = temperature.find('F');
    // Humidity has already been set, so a temperature field without a unit still yields channel 1.
    if (letter == std::string_view::npos)
        return out;
    out.Set(2, BeforeLetter(temperature, letter));
    return out;
}

ChannelUpdates Anemometer8903(std::string_view text)
{
    ChannelUpdates out;
    out.Set(1, NumberRun(Field(text, 9, 8)));
    // The multiplier comes from the single prefix character at position 7, with its blanks
    // trimmed.
    out.Set(2, NumberRun(Field(text, 1, 7)) * UnitFactor(TrimBlanks(Field(text, 7, 1))));
    return out;
}

ChannelUpdates Thermometer8851(std::string_view text, int channels)
{
    ChannelUpdates out;
    const std::string_view fields[2] = {Field(text, 1, 9), Field(text, 10, 18)};
    // Channels are capped at two because only two fields exist; a one-channel thermometer reads
    // only the first field.
    for (int k = 1; k <= channels && k <= 2; ++k) {
        const std::string_view field = fields[k - 1];
        if (!Contains(field, "C") && !Contains(field, "F"))
            break;
        out.Set(k, NumberRun(field));
    }
    return out;
}

ChannelUpdates Manometer82xxx(std::string_view text)
{
    ChannelUpdates out;
    out.Set(1, NumberRun(text));
    return out;
}

ChannelUpdates Sartorius(std::string_view text)
{
    ChannelUpdates out;
    // Only the first 13 characters count, so anything the scale sends after the record is ignored.
    const std::string_view record = text.substr(0, 13);
    const double weight = Number(TrimBlanks(Field(record, 3, 8)));
    // The sign is carried by the record's first character, outside the number field, so it is
    // applied here.
    out.Set(1, !record.empty() && record.front() == '-' ? -weight : weight);
    // Anything but blanks in positions 12-13 sets the flag.
    out.SetFlag(2, !TrimBlanks(Field(record, 12, 2)).empty());
    return out;
}

} // namespace ClimateDecoders
