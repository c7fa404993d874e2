/*
 * Parses the texts that meters send: unit prefixes, trimming, number runs, fixed fields. It also
 * bounds the receive buffers that decoders fill between records.
 */
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <charconv>

namespace MeterText {

double UnitFactor(std::string_view unit)
{
    // "psi" is excluded because its first character "p" would otherwise give 1e-12.
    if (unit.empty() || unit == "psi")
        return 1.0;
    switch (unit.front()) {
    case 'G': return 1e9;
    case 'M': return 1e6;
    case 'K':
    case 'k': return 1e3;
    case 'm': return 1e-3;
    case 'u': return 1e-6;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    default: return 1.0;
    }
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view ExtractNumber(std::string_view text)
{
    // For example, " -12.5E3 V" gives "-12.5E3", and "DC 3.3" gives "3.3". A lone "-" also counts
    // as a run.
    auto inRun = [](char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E'; };
    size_t start = 0;
    while (start < text.size() && !inRun(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && inRun(text[end]))
        ++end;
    return text.substr(start, end - start);
}

double Number(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading "+". For example,
    // "-0.012" parses "0.012" and is negated to -0.012.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits and the point start a number ("inf" and "nan" do not).
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return 0.0;
    double value = 0.0;
    // A malformed or out-of-range number makes ec non-zero and the result 0.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

// For example, "V=123.456789" gives the run "123.456789", which is cut to "123.4567".
double NumberRun(std::string_view text) { return Number(ExtractNumber(text).substr(0, 8)); }

std::string_view Field(std::string_view text, int position, int length)
{
    if (position < 1 || length <= 0 || size_t(position) > text.size())
        return {};
    // substr clamps the length to what remains. For example, Field("ABCDE", 4, 5) gives "DE".
    return text.substr(size_t(position - 1), size_t(length));
}

void AppendBounded(QByteArray &text, const char *data, qsizetype size, int resync)
{
    if (size <= 0)
        return;
    // A chunk of kMaxPending bytes or more replaces the text with its last 4096 bytes. For
    // example, 5000 bytes keep bytes 905 to 5000.
    if (size >= kMaxPending) {
        text = QByteArray(data + size - kMaxPending, kMaxPending);
    } else {
        text.append(data, size);
        // The resync step runs only after a cut, because an uncut text still starts where the
        // previous record ended.
        if (text.size() <= kMaxPending)
            return;
        text.remove(0, text.size() - kMaxPending);
    }
    if (resync >= 0) {
        const qsizetype at = text.indexOf(char(resync));
        // If no resync byte is found, the whole text is dropped and waits for the next boundary.
        text.remove(0, at < 0 ? text.size() : at + 1);
    }
}

void AppendUpToZero(QByteArray &text, const char *data, qsizetype size, int resync)
{
    qsizetype n = 0;
    while (n < size && data[n] != 0)
        ++n;
    AppendBounded(text, data, n, resync);
}

} // namespace MeterText
