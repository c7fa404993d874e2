#pragma once
#include <array>
#include <optional>
#include <string_view>

// The records of the serial measuring instruments, as pure functions.
namespace InstrumentDecoders {

// Voltcraft MXG-9810A: a 23-character line; only the function "FRQ" is
// taken.
struct MxgReading {
    double Frequency = 0;
    double GateTime = 0;
    bool ChannelA = false;
    bool Hold = false;
    bool Attenuator = false;
};
std::optional<MxgReading> MXG9810A(std::string_view line);

// Voltcraft AN-80: a 16-character record; the pin it sets ("V" 0, "T" 1,
// "U" 2, "°C/F" 3) and their values.
struct An80Reading {
    int ValuePin = -1;
    double Value = 0;
    int FlagPin = -1;
    double Flag = 0;
};
std::optional<An80Reading> AN80(std::string_view record);

// Voltcraft LCR 4080: a record of more than 38 characters; the values of
// the 27 pins in pin order.
constexpr int kLcrPins = 27;
std::optional<std::array<double, kLcrPins>> LCR4080(std::string_view record);

} // namespace InstrumentDecoders
