// The segment and binary protocols: VC 820/840 and DT 4000 ZC segment
// records, the VC 608's 49-byte record, the VC 920/940/960 digit record
// and the MS-1280's binary record.
#include "../multimeter/DecoderTestSupport.h"
#include "hardware/serial_usb/multimeter_segment/SegmentDecoders.h"

using namespace metertest;
using namespace SegmentDecoders;

namespace {

// "1.234" with "m" and "V": the display of a VC 820 reading 1.234 mV.
const QByteArray kMilliVolts =
    Bytes({0x10, 0x20, 0x35, 0x4D, 0x5B, 0x61, 0x7F, 0x82, 0x97, 0xA0, 0xB8, 0xC0, 0xD4, 0xE8});

QByteArray With(QByteArray record, int n, int value)
{
    record[n - 1] = char(value);
    return record;
}

} // namespace

TEST(SegmentDecoders, VC8x0Records)
{
    EXPECT_TRUE(Sets(VC8x0(V(kMilliVolts)), {{1, 0.001234}}));
    EXPECT_TRUE(Sets(VC8x0(V(With(kMilliVolts, 2, 0x28))), {{1, -0.001234}}));
    // Kilo-ohm, the nano prefix winning over micro, per cent.
    const QByteArray kiloOhm = With(With(With(kMilliVolts, 10, 0xA2), 11, 0xB0), 13, 0xD0);
    EXPECT_TRUE(Sets(VC8x0(V(With(kiloOhm, 12, 0xC4))), {{1, 1234.0}}));
    EXPECT_TRUE(Sets(VC8x0(V(With(With(kiloOhm, 10, 0xAC), 12, 0xC8))), {{1, 1.234e-9}}));
    EXPECT_TRUE(Sets(VC8x0(V(With(kMilliVolts, 11, 0xB4))), {{1, 1.234}}));
    // 21.5 with end byte 0xE1: degrees Celsius, whatever prefix is lit.
    const QByteArray celsius =
        Bytes({0x10, 0x27, 0x3D, 0x45, 0x5B, 0x60, 0x75, 0x8B, 0x9E, 0xA0, 0xB8, 0xC0, 0xD0, 0xE1});
    EXPECT_TRUE(Sets(VC8x0(V(celsius)), {{1, 21.5}}));
    // A dark digit ("OL" shows letters): overload reads 0.
    EXPECT_TRUE(Sets(VC8x0(V(With(With(kMilliVolts, 2, 0x20), 3, 0x30))), {{1, 0}}));
    // A wrong end byte or a short record.
    EXPECT_TRUE(VC8x0(V(With(kMilliVolts, 14, 0xE0))).Empty());
    EXPECT_TRUE(VC8x0(V(kMilliVolts.left(13))).Empty());
    // Garbage before the record shifts it: not decoded.
    EXPECT_TRUE(VC8x0(V(QByteArray("\x97") + kMilliVolts)).Empty());
}

TEST(SegmentDecoders, DT4000ZCRecordsAndResynchronisation)
{
    EXPECT_TRUE(Sets(DT4000ZC(V(kMilliVolts)), {{1, 0.001234}}));
    EXPECT_TRUE(Sets(DT4000ZC(V(With(kMilliVolts, 2, 0x28))), {{1, -0.001234}}));
    // Point after the second digit, kilo.
    const QByteArray kilo = With(With(With(kMilliVolts, 4, 0x45), 6, 0x69), 11, 0xB0);
    EXPECT_TRUE(Sets(DT4000ZC(V(With(kilo, 10, 0xA2))), {{1, 12340.0}}));
    // Mega, then micro and nano override in that order.
    EXPECT_TRUE(Sets(DT4000ZC(V(With(kilo, 11, 0xB2))), {{1, 12.34e6}}));
    EXPECT_TRUE(Sets(DT4000ZC(V(With(kilo, 10, 0xAC))), {{1, 12.34e-9}}));
    // An unknown digit code reads 0.
    EXPECT_TRUE(Sets(DT4000ZC(V(With(With(kMilliVolts, 2, 0x20), 3, 0x30))), {{1, 0.000234}}));

    QByteArray stream = QByteArray("\x97\xA0\xB8\xC0\xD4\xE8") + kMilliVolts + "\x10\x20";
    EXPECT_TRUE(SyncDT4000ZC(stream));
    EXPECT_TRUE(stream.startsWith(kMilliVolts));
    QByteArray partial = kMilliVolts.left(13);
    EXPECT_FALSE(SyncDT4000ZC(partial));
    QByteArray noise = "\xFF\xFF\xFF";
    EXPECT_FALSE(SyncDT4000ZC(noise));
    EXPECT_LE(noise.size(), 2);
}

namespace {

// A VC 608 record: 49 bytes ending in "]", digits drawn with the meter's
// segment bits (first byte: a 0x08 0x01 0x04 0x02; second: b 0x01 0x04 0x02).
QByteArray HC608Record(const char *digits, const std::vector<std::pair<int, int>> &bits)
{
    QByteArray r(49, '\0');
    r[48] = ']';
    static const int codes[] = {63, 6, 91, 79, 102, 109, 125, 46, 127, 111};
    static const int pairs[5][2] = {{15, 16}, {17, 18}, {20, 21}, {27, 29}, {30, 31}};
    for (int i = 0; i < 5; ++i) {
        const int c = codes[digits[i] - '0'];
        const int a = (c & 1 ? 0x08 : 0) | (c & 8 ? 0x01 : 0) | (c & 16 ? 0x04 : 0) | (c & 32 ? 0x02 : 0);
        const int b = (c & 2 ? 0x01 : 0) | (c & 4 ? 0x04 : 0) | (c & 64 ? 0x02 : 0);
        r[pairs[i][0] - 1] = char(r[pairs[i][0] - 1] | a);
        r[pairs[i][1] - 1] = char(r[pairs[i][1] - 1] | b);
    }
    for (const auto &[n, mask] : bits)
        r[n - 1] = char(r[n - 1] | mask);
    return r;
}

} // namespace

TEST(SegmentDecoders, HC608Records)
{
    // 1.2345 V (point after digit 1, "V" = byte 34 & 0x02).
    EXPECT_TRUE(Sets(HC608(V(HC608Record("12345", {{16, 0x08}, {34, 0x02}}))), {{1, 1.2345}}));
    EXPECT_TRUE(Sets(HC608(V(HC608Record("12345", {{16, 0x08}, {34, 0x02}, {14, 0x04}}))), {{1, -1.2345}}));
    // 123.45 mA, 12.345 kOhm, 7 drawn as code 46.
    EXPECT_TRUE(Sets(HC608(V(HC608Record("12345", {{21, 0x08}, {35, 0x04}, {33, 0x04}}))), {{1, 0.12345}}));
    EXPECT_TRUE(Sets(HC608(V(HC608Record("12345", {{18, 0x08}, {34, 0x01}, {33, 0x02}}))), {{1, 12345.0}}));
    EXPECT_TRUE(Sets(HC608(V(HC608Record("07000", {{34, 0x08}}))), {{1, 7000.0}}));
    // Nano wins over micro and milli; Fahrenheit.
    EXPECT_TRUE(Sets(HC608(V(HC608Record("10000", {{16, 0x08}, {35, 0x0E}, {33, 0x08}}))), {{1, 1e-9}}));
    EXPECT_TRUE(Sets(HC608(V(HC608Record("00985", {{29, 0x08}, {32, 0x04}}))), {{1, 98.5}}));
    // A dark digit reads 0; an unknown code is overload.
    QByteArray dark = HC608Record("12345", {{34, 0x02}});
    dark[14] = 0;
    dark[15] = 0;
    EXPECT_TRUE(Sets(HC608(V(dark)), {{1, 2345.0}}));
    QByteArray unknown = HC608Record("12345", {{34, 0x02}});
    unknown[14] = char(0x08); // segment code 7, not a digit of this meter
    EXPECT_TRUE(Sets(HC608(V(unknown)), {{1, 0}}));
    // 48 or 50 bytes are ignored.
    EXPECT_TRUE(HC608(V(HC608Record("12345", {}).mid(1))).Empty());
    EXPECT_TRUE(HC608(V(QByteArray("x") + HC608Record("12345", {}))).Empty());
}

TEST(SegmentDecoders, VC9x0DigitRecords)
{
    auto record = [](const char *digits, int range, int function, bool negative) {
        QByteArray r;
        for (int i = 0; i < 5; ++i)
            r.append(char(0x30 | (digits[i] - '0')));
        r.append(char(0x30 | range));
        r.append(char(0x30 | function));
        r.append(char(0x30));
        r.append(char(negative ? 0x34 : 0x30));
        r.append("\r");
        return r;
    };
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 2, 4, false))), {{1, 1234.0}})); // Ohm: four digits, "k"
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 5, 4, false))), {{1, 1.234e6}}));
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 1, 1, false))), {{1, 1.2345}}));
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 1, 1, true))), {{1, -1.2345}}));
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 0, 3, false))), {{1, 0.12345}}));
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 3, 5, false))), {{1, 1.2345e-6}}));
    EXPECT_TRUE(Sets(VC9x0(V(record("00215", 0, 6, false))), {{1, 21.5}}));
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 5, 12, false))), {{1, 1.2345e6}}));
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 0, 7, false))), {{1, 123.45e-6}}));
    EXPECT_TRUE(Sets(VC9x0(V(record("12345", 9, 1, false))), {{1, 12345.0}})); // point beyond the digits
    EXPECT_TRUE(Sets(VC9x0(V(record("1:345", 1, 1, false))), {{1, 0}})); // overload mark
    EXPECT_TRUE(VC9x0(V(record("12345", 1, 1, false).left(8))).Empty());
}

TEST(SegmentDecoders, MS1280BinaryRecords)
{
    // byte 2 function, 3 primary flags, 4-5 digits, 6 secondary flags, 7-8
    // digits.
    const QByteArray volts = Bytes({0x00, 0x01, 0x04, 0x12, 0x34, 0x02, 0x05, 0x00, 0x00});
    EXPECT_TRUE(Sets(MS1280(V(volts)), {{1, 12.34}, {2, 50.0}, {3, 0}}));
    EXPECT_TRUE(Sets(MS1280(V(With(volts, 3, 0x14))), {{1, -12.34}, {2, 50.0}, {3, 0}}));
    EXPECT_TRUE(Sets(MS1280(V(With(volts, 2, 0x21))), {{1, 12340.0}, {2, 50000.0}, {3, 0}}));
    EXPECT_TRUE(Sets(MS1280(V(With(volts, 3, 0x08))), {{1, 1.234}, {2, 50.0}, {3, 0}}));
    // Fixed texts of the function 0xBx: byte 5 = 0x77 reads 400.
    EXPECT_TRUE(Sets(MS1280(V(With(With(volts, 2, 0xB2), 5, 0x77))), {{1, 400.0}, {2, 50.0}, {3, 0}}));
    // Primary overrange: channel 3 rises, channel 1 stays.
    EXPECT_TRUE(Sets(MS1280(V(With(volts, 3, 0x24))), {{2, 50.0}, {3, 5}}));
    // Secondary overrange keeps channel 2.
    EXPECT_TRUE(Sets(MS1280(V(With(volts, 6, 0x20))), {{1, 12.34}, {3, 0}}));
    EXPECT_TRUE(MS1280(V(volts.left(8))).Empty());
    EXPECT_TRUE(MS1280(V(volts + "x")).Empty());
}
