#include "hardware/serial_usb/hygrosens/HygrosensLines.h"
#include "core/text/Numbers.h"
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <cstring>

namespace HygrosensLines {

namespace {

// The hexadecimal value of a field; a character that is no hex digit counts
// as 0 (the settings files' rule for addresses).
uint16_t Hex(std::string_view field)
{
    uint16_t v = 0;
    for (const char c : field.substr(field.size() > 4 ? field.size() - 4 : 0)) {
        int d = 0;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        v = uint16_t(v * 16 + d);
    }
    return v;
}

} // namespace

std::optional<Line> Parse(std::string_view text)
{
    if (text.size() <= 6 || (text[0] != 'V' && text[0] != 'I'))
        return std::nullopt;
    Line line;
    line.Kind = text[0];
    line.Channel = Hex(MeterText::Field(text, 2, 2));
    line.Raw = Hex(MeterText::Field(text, 4, 4));
    line.Low = Hex(MeterText::Field(text, 8, 4));
    const std::string_view ident = MeterText::Field(text, 8, 12);
    line.Ident = QByteArray(ident.data(), qsizetype(ident.size()));
    return line;
}

std::optional<double> WeatherValue(const Line &line)
{
    const auto signedRaw = double(int16_t(line.Raw));
    switch (line.Channel) {
    case 1:
    case 3: return signedRaw / 100;
    case 2: return signedRaw / 200;
    case 4: return double(line.Raw) / 100;
    case 5:
    case 6:
    case 7:
    case 8: return double(line.Raw);
    case 9: {
        const uint32_t bits = uint32_t(line.Raw) << 16 | line.Low;
        float pressure = 0;
        std::memcpy(&pressure, &bits, sizeof pressure);
        return double(Num::Round(pressure));
    }
    default: return std::nullopt;
    }
}

std::optional<QByteArray> TakeLine(QByteArray &text)
{
    const qsizetype cr = text.indexOf('\r');
    if (cr < 0)
        return std::nullopt;
    // The LF of a line ended by CR LF starts the next text; it is no part
    // of the line.
    qsizetype start = 0;
    while (start < cr && text[start] == '\n')
        ++start;
    QByteArray line = text.mid(start, std::min<qsizetype>(cr - start, 50));
    text.remove(0, cr + 1);
    return line;
}

} // namespace HygrosensLines
