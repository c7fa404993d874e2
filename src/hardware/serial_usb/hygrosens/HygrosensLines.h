#pragma once
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string_view>

// The text lines the HYGROSENS sensor systems stream: "V" lines carry a
// channel (positions 2-3, hexadecimal) and a 16-bit value (positions 4-7);
// "I" lines a sensor's identification (positions 8-19). Lines of at most 6
// characters and other first letters carry nothing.
namespace HygrosensLines {

struct Line {
    char Kind = 0; // 'V' or 'I'
    int Channel = 0;
    uint16_t Raw = 0;  // positions 4-7
    uint16_t Low = 0;  // positions 8-11 (the weather station's pressure)
    QByteArray Ident;  // positions 8-19
};
std::optional<Line> Parse(std::string_view line);

// The weather station's value of a "V" line by its channel (1 .. 9);
// nothing for other channels.
std::optional<double> WeatherValue(const Line &line);

// At most one complete line (before the first CR, without the LF of the
// line before, cut to 50 characters) off the front of the received text.
std::optional<QByteArray> TakeLine(QByteArray &text);

} // namespace HygrosensLines
