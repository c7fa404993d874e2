/*
 * Turns the raw records of three serial instruments into values without touching any port: a
 * frequency counter line, a 16-character meter record and a long bridge record. Each function
 * checks the length first and returns nullopt when a record doesn't fit, and the callers write the
 * results to their pins. The meter and bridge decoders give flags as 5 for on and 0 for off.
 */
#include "hardware/serial_usb/instruments/InstrumentDecoders.h"
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <string>

using namespace MeterText;

namespace InstrumentDecoders {

std::optional<MxgReading> MXG9810A(std::string_view line)
{
    if (line.size() != 23 || Field(line, 18, 3) != "FRQ")
        return std::nullopt;
    double factor = 1;
    // The prefix letter scales the number, e.g. 12.5 with 'M' gives 12500000; any other letter
    // keeps factor 1.
    switch (line[10]) {
    case 'G': factor = 1e9; break;
    case 'K': factor = 1e3; break;
    case 'M': factor = 1e6; break;
    default: break;
    }
    MxgReading r;
    r.Frequency = Number(Field(line, 1, 10)) * factor;
    r.GateTime = Number(Field(line, 16, 2));
    r.ChannelA = line[13] == 'A';
    r.Hold = line[20] == 'H';
    r.Attenuator = line[21] == 'A' || line[22] == 'B';
    return r;
}

std::optional<An80Reading> AN80(std::string_view record)
{
    if (record.size() != 16)
        return std::nullopt;
    const std::string_view count = Field(record, 8, 8);
    // A single non-digit in the count rejects the whole record.
    for (const char c : count)
        if (c < '0' || c > '9')
            return std::nullopt;
    double value = Number(count);
    const char decimals = record[6];
    // Decimals '1' .. '4' shift the point left that many places, e.g. count 00012345 with '2'
    // gives 123.45; any other character leaves the count whole.
    if (decimals >= '1' && decimals <= '4')
        for (char d = '1'; d <= decimals; ++d)
            value /= 10;
    if (record[5] == '1')
        value = -value;
    const std::string_view unit = Field(record, 4, 2);
    An80Reading r;
    r.Value = value;
    // Codes 01 and 02 put the value on pin 1 and the flag on pin 3, 5 for 01 and 0 for 02.
    if (unit == "01" || unit == "02") {
        r.ValuePin = 1;
        r.FlagPin = 3;
        r.Flag = unit == "01" ? 5.0 : 0.0;
        return r;
    }
    static const struct {
        const char *Code;
        double Unit;
    } speeds[] = {{"08", 0}, {"09", 3}, {"10", 4}, {"11", 2}, {"12", 1}};
    for (const auto &s : speeds)
        if (unit == s.Code) {
            r.ValuePin = 0;
            r.FlagPin = 2;
            r.Flag = s.Unit;
            return r;
        }
    return std::nullopt;
}

namespace {

// The digits of a field, each the low nibble of its character, with a "."
// before digit p (1-based; none outside 1 .. the digit count).
double Digits(std::string_view field, int p)
{
    // E.g. field "0123" with p 2 builds "0.123"; only the low nibble counts, so any character
    // whose low nibble is 3 reads as 3.
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (int(i) + 1 == p)
            text += '.';
        text += char('0' + (field[i] & 0x0F));
    }
    return Number(text);
}

// The point of a four-digit value by its code: 1 -> before digit 4, 2 -> 3,
// 3 -> 2, any other -> 1.
int FourDigitPoint(int code) { return code == 1 ? 4 : code == 2 ? 3 : code == 3 ? 2 : 1; }

// The point and factor of the main value by test frequency, function and
// range.
void MainScale(char frequency, char function, int r, int &p, double &f)
{
    p = 1;
    f = 1;
    if (frequency == 'A' && (function == 'C' || function == 'L')) {
        // The point depends on the range within each group of three: at frequency A for C, range 4
        // gives 4 % 3 == 1, so p 3, with factor 1e-6; ranges of 7 and up, or negative ones, keep p
        // 1.
        p = r >= 7 || r < 0 ? 1 : r % 3 == 0 ? 5 : r % 3 == 1 ? 3 : 4;
        if (function == 'C')
            f = r == 0 ? 1e-12 : r >= 1 && r <= 3 ? 1e-9 : r >= 4 && r <= 6 ? 1e-6 : 1;
        else
            f = r == 0 ? 1e-6 : r >= 1 && r <= 3 ? 1e-3 : 1;
    } else if (frequency == 'A' && function == 'R') {
        p = r >= 7 || r < 0 ? 1 : r % 3 == 0 ? 3 : r % 3 == 1 ? 4 : 5;
        f = r >= 3 && r <= 5 ? 1e3 : r == 6 ? 1e6 : 1;
    } else if (frequency == 'B' && (function == 'C' || function == 'R')) {
        p = r >= 7 || r < 0 ? 1 : r == 1 || r == 4 ? 4 : r == 2 || r == 5 ? 5 : 3;
        if (function == 'C')
            f = r >= 0 && r <= 2 ? 1e-9 : r >= 3 && r <= 5 ? 1e-6 : r == 6 ? 1e-3 : 1;
        else
            f = r >= 3 && r <= 5 ? 1e3 : r == 6 ? 1e6 : 1;
    } else if (frequency == 'B' && function == 'L') {
        p = r >= 7 || r < 0 ? 1 : r == 1 || r == 4 ? 4 : r == 2 || r == 5 ? 5 : r == 6 ? 6 : 3;
        f = r >= 0 && r <= 2 ? 1e-3 : 1;
    }
}

} // namespace

std::optional<std::array<double, kLcrPins>> LCR4080(std::string_view r)
{
    if (r.size() <= 38)
        return std::nullopt;
    // Positions are 1-based, so at(1) is r[0].
    auto at = [&](int position) { return r[size_t(position - 1)]; };
    auto flag = [](bool on) { return on ? 5.0 : 0.0; };
    std::array<double, kLcrPins> pins{};
    const char main = at(1), secondary = at(2), frequency = at(3);
    int p = 1;
    double f = 1;
    // The range digit sits at position 11; a non-digit lands outside 0 .. 6 and keeps point 1 with
    // factor 1.
    MainScale(frequency, main, at(11) - '0', p, f);
    pins[0] = Digits(Field(r, 6, 5), p) * f;
    // Overload shows as a first main digit whose low nibble is 9.
    pins[1] = flag((at(6) & 0x0F) == 9);
    pins[2] = flag(main == 'L');
    pins[3] = flag(main == 'C');
    pins[4] = flag(main == 'R');
    const int secondaryCode = at(16) - '0';
    double sv = Digits(Field(r, 12, 4), FourDigitPoint(secondaryCode));
    // Secondary resistance codes 3 .. 5 are scaled by 1000 after the point is placed; code 3 puts
    // the point before digit 2.
    if (secondary == 'R' && secondaryCode >= 3 && secondaryCode <= 5)
        sv *= 1000;
    pins[5] = sv;
    pins[6] = flag(at(16) == '9');
    pins[7] = flag(secondary == 'Q');
    pins[8] = flag(secondary == 'D');
    pins[9] = flag(secondary == 'R');
    pins[10] = Digits(Field(r, 23, 4), FourDigitPoint(at(27) - '0'));
    pins[11] = flag(at(27) == '9');
    pins[12] = Digits(Field(r, 18, 4), FourDigitPoint(at(22) - '0'));
    pins[13] = flag(at(22) == '9');
    pins[14] = flag(frequency == 'A');
    pins[15] = flag(at(4) == 'P');
    pins[16] = flag(at(5) == 'A');
    pins[17] = flag(at(28) == 'S');
    pins[18] = flag(at(29) == 'F');
    pins[19] = flag(at(30) == 'H');
    // Positions 31, 32 and 34 pass on the raw character code as the pin value.
    pins[20] = uint8_t(at(31));
    pins[21] = uint8_t(at(32));
    pins[22] = flag(at(33) == 'L');
    pins[23] = uint8_t(at(34));
    pins[24] = flag(at(35) == 'B');
    pins[25] = flag(at(36) == 'A');
    pins[26] = flag(at(37) == 'B');
    return pins;
}

} // namespace InstrumentDecoders
