#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

// The telegrams an ELV weather-sensor receiver passes on: STX, the
// sender's code, five data bytes, ETX; every byte is kept with its top bit
// cleared. Pure functions and a small collector, no line.
class TWeatherTelegram {
public:
    static constexpr uint8_t kRemote = 127;

    // Takes one received byte; STX starts a telegram anew.
    void Take(uint8_t byte);
    // A whole telegram came (ETX at the eighth position) and no STX since.
    bool Complete() const { return m_complete; }
    uint8_t Code() const { return m_bytes[1]; }
    // d1 .. d5 as d(0) .. d(4).
    uint8_t Data(int i) const { return m_bytes[size_t(2 + i)]; }

    // The pin values a telegram gives the sensor of `code`, in pin order;
    // empty for a code without values.
    static std::vector<double> Values(uint8_t code, const std::array<uint8_t, 5> &d);
    // A signed reading in tenths: 13 bits, bit 6 of the high byte the sign.
    static double Signed(uint8_t high, uint8_t low);

private:
    std::array<uint8_t, 8> m_bytes{};
    int m_position = 1; // 1 .. 8
    bool m_complete = false;
};
