/*
 * Decodes display-image and packed-digit records into channel values. Each public decoder checks
 * the record length, then rebuilds the display as text from segment bits, nibbles or a function
 * table, and scales Number's value by the factor UnitFactor gives for the unit text it builds.
 * Segment meters pass their bits through SegmentCode and a per-meter digit table; any unknown
 * pattern becomes '/' and then the text " O.L". UnitText joins the prefix and unit bits. A record
 * that fails the checks returns an empty ChannelUpdates, so no channel changes.
 */
#include "hardware/serial_usb/multimeter_segment/SegmentDecoders.h"
#include <string>

using namespace MeterText;

namespace SegmentDecoders {

namespace {

// True when any bit of mask is set in byte n of the record, with bytes counted from 1 as Byte
// counts them.
bool Bit(std::string_view r, int n, uint8_t mask) { return (Byte(r, n) & mask) != 0; }

char VC8x0Digit(int code)
{
    // Maps a code from SegmentCode to its digit; any other code, such as a partly lit or dark
    // digit, gives '/', which the callers turn into the overload text.
    switch (code) {
    case 63: return '0';
    case 6: return '1';
    case 91: return '2';
    case 79: return '3';
    case 102: return '4';
    case 109: return '5';
    case 125: return '6';
    case 7: return '7';
    case 127: return '8';
    case 111: return '9';
    default: return '/';
    }
}

char HC608Digit(int code)
{
    switch (code) {
    // Here an unlit digit reads as '0', so dark leading positions do not force " O.L".
    case 0: // a dark digit
    case 63: return '0';
    case 6: return '1';
    case 91: return '2';
    case 79: return '3';
    case 102: return '4';
    case 109: return '5';
    case 125: return '6';
    case 46: return '7';
    case 127: return '8';
    case 111: return '9';
    default: return '/';
    }
}

// The prefix that is set last of the (byte, mask, prefix) list, then every
// unit that is set, in list order.
struct UnitBit {
    int Byte;
    uint8_t Mask;
    const char *Text;
};

// Prefixes overwrite each other, so with both the "m" and "K" bits set the later "K" wins. Units
// append, so "m" plus the "V" bit gives "mV". With no bit set the result is empty.
template <size_t P, size_t U>
std::string UnitText(std::string_view r, const UnitBit (&prefixes)[P], const UnitBit (&units)[U])
{
    std::string unit;
    for (const UnitBit &p : prefixes)
        if (Bit(r, p.Byte, p.Mask))
            unit = p.Text;
    for (const UnitBit &u : units)
        if (Bit(r, u.Byte, u.Mask))
            unit += u.Text;
    return unit;
}

// Four digits from the nibbles of two bytes, with the point before the
// second, third or fourth digit by the flag's low nibble 8, 4 or 2 and "-"
// for the flag's 0x10.
std::string NibbleDigits(uint8_t flags, uint8_t high, uint8_t low)
{
    std::string text;
    const uint8_t nibbles[4] = {uint8_t(high >> 4), uint8_t(high & 0x0F), uint8_t(low >> 4), uint8_t(low & 0x0F)};
    // Only the exact low nibbles 8, 4 or 2 place a point; any other value, 0 included, leaves -1
    // and no point.
    const int point = (flags & 0x0F) == 8 ? 1 : (flags & 0x0F) == 4 ? 2 : (flags & 0x0F) == 2 ? 3 : -1;
    for (int i = 0; i < 4; ++i) {
        if (i == point)
            text += '.';
        text += char('0' + nibbles[i]);
    }
    // Example: flags 0x14, high 0x12 and low 0x34 give the nibbles 1, 2, 3, 4, the point at index
    // 2 and then the sign: "-12.34".
    if (flags & 0x10)
        text.insert(text.begin(), '-');
    return text;
}

// The units of the MS-1280's two displays by its function byte.
struct MS1280Units {
    uint8_t Function;
    const char *Primary;
    const char *Secondary;
};

MS1280Units MS1280UnitsOf(uint8_t function)
{
    // A linear search over the listed function bytes; an unlisted function byte returns empty
    // units for both displays.
    static constexpr MS1280Units table[] = {
        {0x00, "mV", "mV"},     {0xE1, "mV", ""},       {0x01, "V", "V"},       {0x11, "V", "KHz"},
        {0x20, "Ohm", "Ohm"},   {0x21, "KOhm", "KOhm"}, {0x22, "MOhm", "MOhm"}, {0x30, "uA", "uA"},
        {0x60, "uA", "KHz"},    {0x41, "mA", "mA"},     {0x71, "mA", "KHz"},    {0x90, "MHz", "V"},
        {0x91, "MHz", "V"},     {0x92, "KHz", "V"},     {0x93, "KHz", "V"},     {0x94, "KHz", "V"},
        {0xA0, "nF", "nF"},     {0xB0, "Hz", "V"},      {0xE3, "\xB0" "C", "\xB0" "F"},
    };
    for (const MS1280Units &u : table)
        if (u.Function == function)
            return u;
    return {function, "", ""};
}

} // namespace

int SegmentCode(std::string_view record, const SegmentBit (&bits)[7])
{
    int code = 0;
    // Bit i of the result is the i-th listed segment, so a digit with all seven segments lit gives
    // 127.
    for (int i = 0; i < 7; ++i)
        if (Bit(record, bits[i].Byte, bits[i].Mask))
            code |= 1 << i;
    return code;
}

ChannelUpdates VC8x0(std::string_view r)
{
    ChannelUpdates out;
    // Byte 14 is the frame end: 0xE8 for a normal reading, 0xE1 for a temperature. Any other value
    // sets no channel.
    if (r.size() <= 13 || (Byte(r, 14) != 0xE8 && Byte(r, 14) != 0xE1))
        return out;
    // Digit k uses bytes 2k and 2k+1, so digits 1 to 4 span bytes 2 to 9.
    auto digit = [&](int k) {
        const int a = 2 * k, b = 2 * k + 1;
        const SegmentBit bits[7] = {{a, 0x01}, {b, 0x01}, {b, 0x04}, {b, 0x08}, {a, 0x04}, {a, 0x02}, {b, 0x02}};
        return VC8x0Digit(SegmentCode(r, bits));
    };
    std::string value(1, digit(1));
    // Bit 0x08 of byte 2 is the minus sign, because digit 1 has no point before it; for later
    // digits the same bit of byte 2k marks a point.
    if (Bit(r, 2, 0x08))
        value.insert(value.begin(), '-');
    for (int k = 2; k <= 4; ++k) {
        if (Bit(r, 2 * k, 0x08))
            value += '.';
        value += digit(k);
    }
    // One unreadable digit replaces the whole reading with the overload text.
    if (value.find('/') != std::string::npos)
        value = " O.L";
    // A positive value gets a leading blank so its text is as wide as a negative one.
    if (value.front() != '-')
        value.insert(value.begin(), ' ');
    static constexpr UnitBit prefixes[] = {{10, 0x08, "u"}, {11, 0x08, "m"}, {10, 0x02, "K"}, {11, 0x02, "M"}, {10, 0x04, "n"}};
    static constexpr UnitBit units[] = {{13, 0x08, "A"}, {13, 0x04, "V"}, {13, 0x02, "Hz"}, {12, 0x04, "Ohm"}, {12, 0x08, "F"}};
    std::string unit = UnitText(r, prefixes, units);
    // The percent bit, and after it the 0xE1 frame, replace any unit built from the bits.
    if (Bit(r, 11, 0x04))
        unit = "%";
    if (Byte(r, 14) == 0xE1)
        unit = "\xB0" "C";
    out.Set(1, UnitFactor(unit) * Number(value));
    return out;
}

ChannelUpdates DT4000ZC(std::string_view r)
{
    ChannelUpdates out;
    if (r.size() <= 13)
        return out;
    auto digit = [&](int k) {
        // Joins the low nibble of the odd byte and the low three bits of the even byte into one
        // code. For example, nibble 15 and bits 7 give 15*8+7 = 127, which is 8. Any unlisted
        // code, a dark digit included, counts as 0.
        switch ((Byte(r, 2 * k + 1) & 0x0F) * 8 + (Byte(r, 2 * k) & 0x07)) {
        case 40: return 1;
        case 41: return 7;
        case 58: return 4;
        case 93: return 2;
        case 115: return 5;
        case 119: return 6;
        case 121: return 3;
        case 123: return 9;
        case 127: return 8;
        default: return 0;
        }
    };
    double number = digit(1) * 1000 + digit(2) * 100 + digit(3) * 10 + digit(4);
    // Only the first point bit found divides the four-digit count, checking bytes 4, 6 and 8 in
    // that order; 1234 with byte 6's bit becomes 12.34.
    if (Bit(r, 4, 0x08))
        number /= 1000;
    else if (Bit(r, 6, 0x08))
        number /= 100;
    else if (Bit(r, 8, 0x08))
        number /= 10;
    if (Bit(r, 2, 0x08))
        number = -number;
    // The checks run from 1e6 down to 1e-9 and each one overrides the last, so when several prefix
    // bits are set the last one checked wins.
    double factor = 1;
    if (Bit(r, 11, 0x02))
        factor = 1e6;
    if (Bit(r, 10, 0x02))
        factor = 1e3;
    if (Bit(r, 11, 0x08))
        factor = 1e-3;
    if (Bit(r, 10, 0x08))
        factor = 1e-6;
    if (Bit(r, 10, 0x04))
        factor = 1e-9;
    out.Set(1, number * factor);
    return out;
}

bool SyncDT4000ZC(QByteArray &text)
{
    qsizetype drop = 0;
    // Removes everything before the first byte whose high nibble is 1, so a record that began in
    // the middle of a chunk lines up on the next start byte.
    while (text.size() - drop >= 2 && (uint8_t(text[drop]) >> 4) != 1)
        ++drop;
    text.remove(0, drop);
    // Only more than 13 bytes pass DT4000ZC's size check, so a shorter text waits for more data.
    return text.size() > 13;
}

ChannelUpdates HC608(std::string_view r)
{
    ChannelUpdates out;
    // Needs exactly 49 bytes; a partial text or two merged records set nothing.
    if (r.size() != 49)
        return out;
    auto digit = [&](int a, int b) {
        const SegmentBit bits[7] = {{a, 0x08}, {b, 0x01}, {b, 0x04}, {a, 0x01}, {a, 0x04}, {a, 0x02}, {b, 0x02}};
        return HC608Digit(SegmentCode(r, bits));
    };
    std::string value;
    if (Bit(r, 14, 0x04))
        value += '-';
    // Five digits, each with the point bit after it in its second byte.
    static constexpr int pairs[5][2] = {{15, 16}, {17, 18}, {20, 21}, {27, 29}, {30, 31}};
    // The point before digit i comes from bit 0x08 of the previous pair's second byte, so the five
    // digits can carry up to four points.
    for (int i = 0; i < 5; ++i) {
        if (i > 0 && Bit(r, pairs[i - 1][1], 0x08))
            value += '.';
        value += digit(pairs[i][0], pairs[i][1]);
    }
    if (value.find('/') != std::string::npos)
        value = " O.L";
    static constexpr UnitBit prefixes[] = {{35, 0x02, "u"}, {35, 0x04, "m"}, {34, 0x01, "K"}, {35, 0x01, "M"}, {35, 0x08, "n"}};
    static constexpr UnitBit units[] = {{33, 0x04, "A"}, {34, 0x02, "V"},         {32, 0x02, "Hz"},
                                        {33, 0x02, "Ohm"}, {33, 0x08, "F"},      {34, 0x04, "S"},
                                        {34, 0x08, "\xB0" "C"}, {32, 0x04, "\xB0" "F"}};
    out.Set(1, UnitFactor(UnitText(r, prefixes, units)) * Number(value));
    return out;
}

ChannelUpdates VC9x0(std::string_view r)
{
    ChannelUpdates out;
    if (r.size() <= 8)
        return out;
    // Only low nibbles count: byte 6 holds the range, byte 7 the function, and bytes 1 to 4 or 1
    // to 5 the digits.
    const int range = Byte(r, 6) & 0x0F;
    const int function = Byte(r, 7) & 0x0F;
    std::string value;
    const int digits = function == 4 || function == 10 ? 4 : 5;
    for (int i = 1; i <= digits; ++i)
        value += char('0' + (Byte(r, i) & 0x0F));
    // p is the index the point goes in front of. For example, function 3 with range 1 gives p = 4,
    // so "01234" becomes "0123.4". Unlisted functions use the range itself.
    int p = range;
    switch (function) {
    case 3: p = range + 3; break;
    case 4: p = range == 1 || range == 4 ? 3 : range == 2 || range == 5 ? 1 : range == 3 || range == 6 ? 2 : range; break;
    case 5: p = range == 2 || range == 5 ? 3 : range == 3 || range == 6 ? 1 : range == 1 || range == 4 || range == 7 ? 2 : range; break;
    case 6:
    case 13:
    case 14: p = 4; break;
    case 7: p = range == 0 ? 3 : range == 1 ? 4 : range; break;
    case 8: p = range == 0 ? 2 : range == 1 ? 3 : range; break;
    case 9: p = 2; break;
    case 10: p = 3; break;
    case 11: p = 1; break;
    case 12: p = range == 1 || range == 4 || range == 7 ? 3 : range == 2 || range == 5 ? 1 : range == 0 || range == 3 || range == 6 ? 2 : range; break;
    default: break;
    }
    // A position at or past the end puts the point after the last digit instead of inserting out
    // of range.
    if (size_t(p) >= value.size())
        value += '.';
    else
        value.insert(size_t(p), 1, '.');
    value.insert(value.begin(), Bit(r, 9, 0x04) ? '-' : ' ');
    // A low nibble of 10 in byte 2 marks overload and replaces the whole text, sign included.
    if ((Byte(r, 2) & 0x0F) == 10)
        value = " O.L";
    const char *unit = "";
    switch (function) {
    case 1: case 2: case 3: case 11: unit = "V"; break;
    case 4: case 10: unit = "Ohm"; break;
    case 5: unit = "F"; break;
    case 6: unit = "\xB0" "C"; break;
    case 7: case 8: case 9: unit = "A"; break;
    case 12: unit = "Hz"; break;
    case 13: unit = "\xB0" "F"; break;
    case 14: unit = "W"; break;
    case 15: unit = "%"; break;
    default: break;
    }
    const char *prefix = "";
    // For some functions the prefix depends on the function alone, for others on the range too;
    // function 4 with range 5 gives "M", and so "MOhm".
    if (function == 3 || function == 8)
        prefix = "m";
    else if (function == 4)
        prefix = range >= 2 && range <= 4 ? "k" : range >= 5 && range <= 6 ? "M" : "";
    else if (function == 5)
        prefix = range >= 1 && range <= 2 ? "n" : range >= 3 && range <= 5 ? "u" : range >= 6 && range <= 7 ? "m" : "";
    else if (function == 7)
        prefix = "u";
    else if (function == 12)
        prefix = range >= 2 && range <= 4 ? "k" : range >= 5 && range <= 7 ? "M" : "";
    out.Set(1, UnitFactor(std::string(prefix) + unit) * Number(value));
    return out;
}

ChannelUpdates MS1280(std::string_view r)
{
    ChannelUpdates out;
    // Needs exactly 9 bytes: the function in byte 2, the primary flags and digits in bytes 3 to 5,
    // the secondary in bytes 6 to 8.
    if (r.size() != 9)
        return out;
    const uint8_t function = Byte(r, 2);
    std::string primary;
    if (Bit(r, 3, 0x20)) {
        primary = "O.L";
    } else if ((function & 0xB0) == 0xB0) {
        static const char *const fixed[] = {"1", "5", "10", "50", "60", "100", "400", "500", "1000", "2000", "4000", "5000", "10000"};
        const uint8_t b5 = Byte(r, 5);
        if ((b5 >> 4) == (b5 & 0x0F) && b5 >= 0x11 && b5 <= 0xDD)
            primary = fixed[(b5 & 0x0F) - 1];
    } else {
        primary = NibbleDigits(Byte(r, 3), Byte(r, 4), Byte(r, 5));
    }
    const MS1280Units units = MS1280UnitsOf(function);
    const bool over = Contains(primary, "O.L");
    // Channel 3 is set on every record, but channel 1 only when the primary is in range; an
    // overload does not set channel 1.
    out.SetFlag(3, over);
    if (!over)
        out.Set(1, UnitFactor(units.Primary) * Number(primary));
    // The secondary has its own overload bit in byte 6; on overload, channel 2 is not set.
    const std::string secondary = Bit(r, 6, 0x20) ? std::string("O.L") : NibbleDigits(Byte(r, 6), Byte(r, 7), Byte(r, 8));
    if (!Contains(secondary, "O.L"))
        out.Set(2, UnitFactor(units.Secondary) * Number(secondary));
    return out;
}

} // namespace SegmentDecoders
