// The number and unit rules every meter decoder shares, and the bounded
// receive texts.
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <gtest/gtest.h>

using namespace MeterText;

// Only the shown cases are checked. "KHz" with an upper-case K still gives 1e3, and "pH" gets the
// pico factor like "pF", while "psi", "%", "Hz", a degree sign and an empty unit give 1.
TEST(MeterText, UnitFactorByFirstCharacter)
{
    const struct {
        const char *unit;
        double factor;
    } cases[] = {
        {"GOhm", 1e9}, {"MOhm", 1e6}, {"kOhm", 1e3}, {"KHz", 1e3}, {"mV", 1e-3}, {"uA", 1e-6},
        {"nF", 1e-9},  {"pF", 1e-12}, {"psi", 1},    {"", 1},      {"V", 1},     {"\xB0" "C", 1},
        {"%", 1},      {"Hz", 1},     {"pH", 1e-12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(UnitFactor(c.unit), c.factor) << c.unit;
}

TEST(MeterText, NumbersBlanksAndRuns)
{
    EXPECT_EQ(TrimBlanks("  1.5 V  "), "1.5 V");
    // Only spaces are trimmed; the tab stays.
    EXPECT_EQ(TrimBlanks("\t1 "), "\t1"); // blanks only
    EXPECT_EQ(ExtractNumber("U=-1.5E3V"), "-1.5E3");
    EXPECT_EQ(ExtractNumber("1.5e3"), "1.5"); // a lower-case e ends the run
    EXPECT_EQ(ExtractNumber("abc"), "");
    // Number gives 0 when no digits lead: a lone sign, a sign set apart by a blank, "O.L", "inf"
    // and "nan". It stops at a second point or a colon, so "12.3.4" gives 12.3.
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {" -1.234", -1.234}, {"+12.5", 12.5}, {"  .5", 0.5}, {"1.5E3", 1500}, {"1.5E-3", 0.0015},
        {" O.L", 0},         {"", 0},         {"-", 0},      {"- 5", 0},      {"12.3.4", 12.3},
        {"0012", 12},        {"1:23", 1},     {"inf", 0},    {"nan", 0},      {"5.", 5},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Number(c.text), c.value) << c.text;
    // NumberRun takes at most 8 characters, turning "12345.6789" into "12345.67".
    EXPECT_DOUBLE_EQ(NumberRun("abc 12345.6789 def"), 12345.67); // cut to 8 characters
    EXPECT_EQ(Field("abcdef", 3, 2), "cd");
    // Field counts from 1; a length past the end is clipped, and a start past the end gives "".
    EXPECT_EQ(Field("abcdef", 5, 9), "ef");
    EXPECT_EQ(Field("abc", 9, 2), "");
    EXPECT_EQ(Byte("\x01\xFF", 2), 0xFF);
    // Byte counts from 1; an index past the end gives 0.
    EXPECT_EQ(Byte("\x01", 5), 0);
}

TEST(MeterText, ReceiveTextsStayBounded)
{
    QByteArray text;
    const QByteArray chunk(1000, 'x');
    for (int i = 0; i < 20; ++i)
        AppendBounded(text, chunk.constData(), chunk.size());
    // Twenty chunks of 1000 bytes make 20000, yet the text stops at kMaxPending.
    EXPECT_EQ(text.size(), kMaxPending);

    // A cut with a line end to resynchronise on starts at the next line.
    QByteArray lines;
    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "V01FF38\r";
    // With '\r' given, a cut text starts right after a line end, so the first record is whole.
    AppendBounded(lines, many.constData(), many.size(), '\r');
    EXPECT_LE(lines.size(), kMaxPending);
    EXPECT_TRUE(lines.startsWith("V01FF38\r"));

    QByteArray zero;
    // Of the 5 bytes only those before the first zero byte are kept, giving "ab".
    AppendUpToZero(zero, "ab\0cd", 5);
    EXPECT_EQ(zero, "ab");
}
