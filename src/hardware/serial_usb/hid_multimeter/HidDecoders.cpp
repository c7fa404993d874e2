/*
 * Decodes Metex HID records into three display values plus an overrange flag, and unpacks the
 * Voltcraft adapter's 9-byte reports into single meter bytes. MetexHID reads the function byte
 * once. For each display it builds text from a flag byte and two digit bytes with DisplayText,
 * then scales the parsed number by the factor of the unit that MetexUnit picks for that display.
 * UnpackAdapterReports takes only whole reports and leaves any remainder in the buffer for the
 * next call.
 */
#include "hardware/serial_usb/hid_multimeter/HidDecoders.h"
#include <string>

using namespace MeterText;

namespace HidDecoders {

namespace {

// The unit of each display by the function byte (byte 7).
struct MetexUnits {
    uint8_t Function;
    const char *Display[3];
};

// Searches the table in order; an unlisted function byte gives the empty string. display must be
// 0, 1 or 2, since it indexes Display unchecked.
const char *MetexUnit(uint8_t function, int display)
{
    static constexpr MetexUnits table[] = {
        {0, {"mV", " ", "mV"}},         {1, {"V", " ", "V"}},           {32, {"Ohm", " ", "Ohm"}},
        {33, {"kOhm", " ", "kOhm"}},    {34, {"MOhm", " ", "MOhm"}},    {48, {"uA", " ", "uA"}},
        {49, {"mA", " ", "mA"}},        {64, {"mA", " ", "mA"}},        {80, {"A", " ", "A"}},
        {96, {"uA", "uA", "kHz"}},      {97, {"mA", "mA", "kHz"}},      {112, {"mA", "mA", "kHz"}},
        {128, {"A", "A", "kHz"}},       {144, {"kHz", "kHz", "V"}},     {145, {"MHz", "MHz", "V"}},
        {160, {"nF", " ", "nF"}},       {161, {"uF", " ", "uF"}},       {176, {"Hz", " ", "V"}},
        {225, {"mV", "mV", " "}},       {226, {"hFE", " ", "hFE"}},     {227, {"\xB0" "C", "\xB0" "C", "\xB0" "F"}},
        {228, {" ", " ", "V"}},         {246, {"V", "db", "kHz"}},
    };
    for (const MetexUnits &u : table)
        if (u.Function == function)
            return u.Display[display];
    return "";
}

// Sign, four digit nibbles ("?" for 15) and the point by the flag bits.
std::string DisplayText(uint8_t flags, uint8_t first, uint8_t second)
{
    // Each nibble becomes '0' + n, so nibble 15 gives '0' + 15 = '?', which MetexHID later treats
    // as overrange.
    const char digits[4] = {char('0' + (first >> 4)), char('0' + (first & 0x0F)), char('0' + (second >> 4)),
                            char('0' + (second & 0x0F))};
    const bool four = flags & 0x04, two = flags & 0x02;
    // Example: flags 0x05 with digit bytes 0x12 and 0x34 sets only 0x04, so point is 2 and the
    // sign bit adds '-', giving "-12.34".
    const int point = four && two ? 1 : four ? 2 : two ? 3 : 0;
    std::string text = flags & 0x01 ? "-" : "";
    for (int i = 0; i < 4; ++i) {
        text += digits[i];
        // point 0 never matches because i + 1 is at least 1, so that case has no decimal point.
        if (i + 1 == point)
            text += '.';
    }
    return text;
}

} // namespace

ChannelUpdates MetexHID(std::string_view r)
{
    ChannelUpdates out;
    // Records of 17 bytes or fewer give an empty update rather than a partial one.
    if (r.size() <= 17)
        return out;
    const uint8_t function = Byte(r, 7);
    // Each row holds the flag byte, then the two digit bytes of display d + 1.
    static constexpr int layout[3][3] = {{2, 4, 5}, {6, 8, 9}, {11, 13, 14}};
    for (int d = 0; d < 3; ++d) {
        const std::string text = DisplayText(Byte(r, layout[d][0]), Byte(r, layout[d][1]), Byte(r, layout[d][2]));
        // Display d goes to channel d + 1, so the displays fill channels 1 to 3.
        out.Set(d + 1, UnitFactor(MetexUnit(function, d)) * Number(text));
        // Only the main display drives the overrange flag on channel 4.
        if (d == 0)
            out.SetFlag(4, text.find('?') != std::string::npos);
    }
    return out;
}

void UnpackAdapterReports(QByteArray &reports, const std::function<void(uint8_t)> &meterByte)
{
    qsizetype at = 0;
    // The test is strictly "more than 9", so a last full report waits for further bytes. Example:
    // 20 bytes take two reports (at = 18) and keep 2; exactly 18 bytes take one and keep 9.
    while (reports.size() - at > 9) {
        const auto *report = reinterpret_cast<const uint8_t *>(reports.constData() + at);
        // The count is capped at 7, so report[2 + i] reaches at most byte 8 of the 9-byte report.
        const int count = std::min(report[1] & 0x0F, 7);
        for (int i = 0; i < count; ++i)
            meterByte(report[2 + i]);
        at += 9;
    }
    reports.remove(0, at);
}

} // namespace HidDecoders
