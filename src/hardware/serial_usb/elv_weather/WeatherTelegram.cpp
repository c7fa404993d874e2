/*
 * Collects weather-receiver bytes into an eight-byte telegram and turns a telegram's five data
 * bytes into pin values according to the sender's code range.
 */
#include "hardware/serial_usb/elv_weather/WeatherTelegram.h"

namespace {
constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;
} // namespace

void TWeatherTelegram::Take(uint8_t byte)
{
    if (byte == kStx) {
        m_position = 1;
        m_complete = false;
    }
    m_bytes[size_t(m_position - 1)] = byte & 0x7F;
    // Only an STX clears m_complete, so a telegram stays complete until the next one starts.
    if (byte == kEtx && m_position == 8)
        m_complete = true;
    m_position = m_position == 8 ? 1 : m_position + 1;
}

double TWeatherTelegram::Signed(uint8_t high, uint8_t low)
{
    // For example, high 01h and low 07h give 135, read as 13.5; high 7Fh and low 7Fh give 8191 −
    // 8192 = −1, read as −0.1.
    int value = (high & 0x3F) * 128 + low;
    if (high & 0x40)
        value -= 8192;
    return value / 10.0;
}

std::vector<double> TWeatherTelegram::Values(uint8_t code, const std::array<uint8_t, 5> &d)
{
    if (code == kRemote)
        return {double(d[0] & 7), double(d[1] & 7), double(d[2] & 7), double(d[3] & 7), double(d[4] & 7)};
    if (code <= 15)
        return {Signed(d[0], d[1])};
    if (code <= 31)
        return {Signed(d[0], d[1]), double(d[2])};
    if (code <= 47)
        return {double((d[0] & 0x0F) * 128 + d[1])};
    if (code <= 63)
        return {Signed(d[0], d[1]), double((d[3] & 0x7F) * 128 + d[4]), double(d[2] & 3)};
    if (code <= 79)
        return {Signed(d[0], d[1]), double(d[2]), Signed(d[3], d[4])};
    // The low two bits of d[2] pick the power of ten: d[0] 1, d[1] 2 and d[2] 2 give 130 × 100 =
    // 13000. Codes 80–87, 96–103 and 112–126 give no values.
    if ((code >= 88 && code <= 95) || (code >= 104 && code <= 111)) {
        static constexpr double scale[4] = {1, 10, 100, 1000};
        return {double((d[0] & 0x7F) * 128 + d[1]) * scale[d[2] & 3]};
    }
    return {};
}
