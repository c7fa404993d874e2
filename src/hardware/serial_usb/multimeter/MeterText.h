#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>
#include <string_view>

// The number and unit rules every meter decoder shares, over the raw bytes
// a meter sends (positions in the decoders count from 1, as the meters'
// manuals do; the helpers take 0-based offsets).
namespace MeterText {

// The factor of a unit text's first character: "G" 1e9, "M" 1e6, "K" or "k"
// 1e3, "m" 1e-3, "u" 1e-6, "n" 1e-9, "p" 1e-12, anything else 1. The empty
// text and "psi" give 1.
double UnitFactor(std::string_view unit);
// Without leading and trailing blanks (character 32 only).
std::string_view TrimBlanks(std::string_view text);
// The first run of "+", "-", ".", "0" .. "9" and "E" (upper case only);
// empty when there is none.
std::string_view ExtractNumber(std::string_view text);
// The decimal number a text begins with: leading blanks skipped, an
// optional sign, digits with "." as the point, an optional exponent. A text
// that does not begin with a number ("O.L", "") gives 0; characters after
// the number are ignored.
double Number(std::string_view text);
// The number of the first number run, cut to at most 8 characters.
double NumberRun(std::string_view text);
// The field at 1-based `position` of `length` characters, cut to the text.
std::string_view Field(std::string_view text, int position, int length);
// The 1-based byte n of a record (0 beyond its end).
inline uint8_t Byte(std::string_view record, int n)
{
    return n >= 1 && size_t(n) <= record.size() ? uint8_t(record[size_t(n - 1)]) : 0;
}
inline bool Contains(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }
// "OL" or "O.L" anywhere in the text.
inline bool Overload(std::string_view text) { return Contains(text, "OL") || Contains(text, "O.L"); }

inline std::string_view View(const QByteArray &bytes) { return {bytes.constData(), size_t(bytes.size())}; }

// The most a receive text holds while it waits for its framing byte: a
// meter on a wrong baud rate never sends one, and what it sends must not
// pile up.
constexpr int kMaxPending = 4096;
// Appends bytes to a receive text and keeps at most kMaxPending of them,
// dropping the oldest. With a `resync` byte the cut also drops everything
// up to and including the next such byte, so the text starts at a record
// boundary again.
void AppendBounded(QByteArray &text, const char *data, qsizetype size, int resync = -1);
// Appends the bytes up to (not including) the first zero byte, bounded.
void AppendUpToZero(QByteArray &text, const char *data, qsizetype size, int resync = -1);

} // namespace MeterText

// The channel values one record sets. Channels count from 1; a decoder sets
// only the channels its record carries, the others keep their values.
class ChannelUpdates {
public:
    static constexpr int kMax = 8;

    void Set(int channel, double value)
    {
        if (channel < 1 || channel > kMax)
            return;
        m_values[size_t(channel - 1)] = value;
        m_mask = uint16_t(m_mask | (1u << (channel - 1)));
    }
    void SetFlag(int channel, bool on) { Set(channel, on ? 5.0 : 0.0); }
    bool Has(int channel) const { return channel >= 1 && channel <= kMax && (m_mask >> (channel - 1)) & 1u; }
    double Value(int channel) const { return Has(channel) ? m_values[size_t(channel - 1)] : 0.0; }
    bool Empty() const { return m_mask == 0; }

private:
    std::array<double, kMax> m_values{};
    uint16_t m_mask = 0;
};
