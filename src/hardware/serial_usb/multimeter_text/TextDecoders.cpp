/*
 * Turns the character replies of text meters into channel values. Each decoder checks the frame
 * (length, end character or allowed characters), cuts fixed fields with Field and TrimBlanks, and
 * multiplies Number's value by UnitFactor's factor for the unit text. An overload check sets a
 * flag channel and skips the reading. TakeGdmRecord cuts records from the GDM stream before GDM70x
 * decodes them.
 */
#include "hardware/serial_usb/multimeter_text/TextDecoders.h"

using namespace MeterText;

namespace TextDecoders {

ChannelUpdates Metex(std::string_view text, int channels)
{
    ChannelUpdates out;
    const int records = channels - 1;
    // A 5-channel meter needs 4 records of 14 characters, 56 in all; any other length, a partial
    // reply included, sets nothing.
    if (records < 1 || text.size() != size_t(14 * records))
        return out;
    // Only the first record is checked for overload, and on overload no reading channel is set.
    if (Overload(text.substr(0, 14))) {
        out.SetFlag(channels, true);
        return out;
    }
    out.SetFlag(channels, false);
    double factor = 1.0;
    for (int k = 1; k <= records; ++k) {
        const std::string_view record = text.substr(size_t(14 * (k - 1)), 14);
        // Characters 10 to 13 hold the unit, 3 to 9 the value.
        const std::string_view unit = TrimBlanks(Field(record, 10, 4));
        // A record without a unit keeps the factor of the one before it.
        if (!unit.empty())
            factor = UnitFactor(unit);
        out.Set(k, factor * Number(TrimBlanks(Field(record, 3, 7))));
    }
    return out;
}

ChannelUpdates VC6x0(std::string_view text)
{
    ChannelUpdates out;
    if (text.size() != 14)
        return out;
    const std::string_view mode = TrimBlanks(Field(text, 1, 2));
    const std::string_view unit = TrimBlanks(Field(text, 10, 4));
    const double factor = unit == "Hz" && mode != "FG" ? 1e3 : UnitFactor(unit);
    out.Set(1, factor * Number(TrimBlanks(Field(text, 3, 7))));
    return out;
}

ChannelUpdates PR506(std::string_view text)
{
    ChannelUpdates out;
    if (text.size() <= 5)
        return out;
    // Example: "DC -1.234 V" loses "DC ", takes "-1.234" as the value and "V" as the unit.
    std::string_view rest = text;
    // The mode word and its blank go.
    if (const size_t blank = rest.find(' '); blank != std::string_view::npos)
        rest.remove_prefix(blank + 1);
    // The value: up to the next blank, at most 8 characters.
    std::string value;
    // With no blank after the value, the value stays empty and all of the rest is taken as the
    // unit.
    if (const size_t blank = rest.find(' '); blank != std::string_view::npos) {
        value = std::string(rest.substr(0, std::min<size_t>(blank, 8)));
        rest.remove_prefix(blank + 1);
    }
    if (value.empty() || value.front() != '-')
        value.insert(value.begin(), ' ');
    // The unit: the last word (a final CR stays attached).
    size_t end = rest.size();
    // Trailing blanks are dropped before the last word is cut, so "V  " still gives "V".
    while (end > 0 && rest[end - 1] == ' ')
        --end;
    std::string_view unit = rest.substr(0, end);
    if (const size_t blank = unit.rfind(' '); blank != std::string_view::npos)
        unit.remove_prefix(blank + 1);
    else
        unit = rest;
    const std::string shown = value + ' ' + std::string(unit);
    // The overload test runs on the rebuilt display text, value and unit together.
    if (Overload(shown)) {
        out.SetFlag(2, true);
        return out;
    }
    out.SetFlag(2, false);
    out.Set(1, UnitFactor(unit) * Number(value));
    return out;
}

ChannelUpdates VC350(std::string_view text)
{
    ChannelUpdates out;
    // The overload flag is set before any frame check, so it updates even for a text that is then
    // rejected.
    if (Overload(text)) {
        out.SetFlag(2, true);
        return out;
    }
    out.SetFlag(2, false);
    // The text must be longer than 11 characters, and its 11th character must be a blank or "z".
    if (text.size() <= 11 || (text[10] != ' ' && text[10] != 'z'))
        return out;
    const std::string_view value = TrimBlanks(Field(text, 1, 8));
    const std::string_view unit = TrimBlanks(Field(text, 9, 3));
    // Any other character in the value or the unit rejects the reading and leaves channel 1 unset.
    for (const char c : value)
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9')))
            return out;
    for (const char c : unit) {
        const auto b = uint8_t(c);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // 0xEA is the meter's Ohm sign, 0xF8 its degree sign.
        if (!(c == ' ' || letter || b == 0xEA || b == 0xF8))
            return out;
    }
    out.Set(1, UnitFactor(unit) * Number(value));
    return out;
}

ChannelUpdates VC6x5(std::string_view text)
{
    ChannelUpdates out;
    const size_t cr = text.find('\r');
    // A text with no CR, a CR as its first character, or a line over 14 characters sets nothing.
    if (cr == std::string_view::npos || cr < 1 || cr > 14)
        return out;
    const std::string_view record = text.substr(0, cr);
    size_t last = record.size();
    // The unit is whatever follows the last digit. For example, "DC +1.234 V" gives the unit "V"
    // and the value "+1.234", whose plus becomes a blank: " 1.234".
    while (last > 0 && !(record[last - 1] >= '0' && record[last - 1] <= '9'))
        --last;
    if (last == 0)
        return out;
    const std::string_view unit = TrimBlanks(record.substr(last));
    // Positions 1-2 are the mode; the value runs from position 3 up to the
    // last digit.
    std::string value;
    for (const char c : TrimBlanks(record.size() > 2 && last > 2 ? record.substr(2, last - 2) : std::string_view()))
        if (c != ' ')
            value += c;
    if (const size_t plus = value.find('+'); plus != std::string::npos)
        value[plus] = ' ';
    out.Set(1, UnitFactor(unit) * Number(value));
    return out;
}

ChannelUpdates GDM70x(std::string_view record)
{
    ChannelUpdates out;
    // There is no length check: the first reading is characters 3 to 8 with its unit in 9 to 12,
    // the second is 15 to 20 with its unit in 21 to 24.
    out.Set(1, UnitFactor(TrimBlanks(Field(record, 9, 4))) * Number(TrimBlanks(Field(record, 3, 6))));
    out.Set(2, UnitFactor(TrimBlanks(Field(record, 21, 4))) * Number(TrimBlanks(Field(record, 15, 6))));
    return out;
}

ChannelUpdates LX1108(std::string_view text)
{
    ChannelUpdates out;
    if (text.size() != 16)
        return out;
    // Characters 12 to 15 hold the count. Byte 0x19 in it marks underrange and 0x18 overrange, and
    // either one replaces the count with zeros.
    std::string_view count = Field(text, 12, 4);
    const bool under = Contains(count, "\x19");
    const bool over = Contains(count, "\x18");
    out.SetFlag(3, under);
    out.SetFlag(2, over);
    if (under || over)
        count = "0000";
    // The flags are set before the range check, so they update even when the range digit is
    // rejected.
    out.SetFlag(4, text[4] == '5');
    double factor = 0;
    switch (text[6]) {
    case '0': factor = 1; break;
    case '1': factor = 0.1; break;
    case '2': factor = 0.01; break;
    case '3': factor = 0.001; break;
    case '7': factor = 10; break;
    case '8': factor = 100; break;
    default: return out; // a range the meter does not send: the reading stays
    }
    // A count with any non-digit character sets no reading.
    for (const char c : count)
        if (c < '0' || c > '9')
            return out;
    out.Set(1, Number(count) * factor);
    return out;
}

std::optional<QByteArray> TakeGdmRecord(QByteArray &buffer)
{
    // Example: "\x02AB\x02C" gives "AB" and leaves "\x02C", so the next record starts at the kept
    // STX. A buffer whose only STX is at the front returns nothing.
    const qsizetype last = buffer.lastIndexOf('\x02');
    if (last <= 0)
        return std::nullopt;
    const qsizetype previous = buffer.lastIndexOf('\x02', last - 1);
    if (previous < 0)
        return std::nullopt;
    QByteArray record = buffer.mid(previous + 1, last - previous - 1);
    buffer.remove(0, last);
    return record;
}

} // namespace TextDecoders
