// The HID meters' records: the M-3890D's three displays and the USB
// adapter's reports.
#include "../multimeter/DecoderTestSupport.h"
#include "hardware/serial_usb/hid_multimeter/HidDecoders.h"

using namespace metertest;
using namespace HidDecoders;

namespace {

// Two 9-byte reports (report id 0 first): display 1 flags, 0, digits, digits,
// display 2 flags, function, digits, digits; display 3 flags, 0, digits,
// digits, 0, 0, 0, 0xFA.
QByteArray MetexRecord(int flags1, int d1a, int d1b, int flags2, int function, int d2a, int d2b, int flags3, int d3a,
                       int d3b)
{
    return Bytes({0, flags1, 0, d1a, d1b, flags2, function, d2a, d2b, 0, flags3, 0, d3a, d3b, 0, 0, 0, 0xFA});
}

} // namespace

TEST(HidDecoders, MetexHIDDisplaysUnitsAndOverrange)
{
    // 123.4 V, 05.67 (no unit), -0042 V.
    EXPECT_TRUE(Sets(MetexHID(V(MetexRecord(0x02, 0x12, 0x34, 0x04, 1, 0x05, 0x67, 0x01, 0x00, 0x42))),
                     {{1, 123.4}, {2, 5.67}, {3, -42}, {4, 0}}));
    // Both point bits: after the first digit; kOhm; mV.
    EXPECT_TRUE(Sets(MetexHID(V(MetexRecord(0x06, 0x12, 0x34, 0, 33, 0, 0, 0x06, 0x98, 0x76))),
                     {{1, 1234.0}, {2, 0}, {3, 9876.0}, {4, 0}}));
    EXPECT_TRUE(Sets(MetexHID(V(MetexRecord(0x03, 0x12, 0x34, 0x04, 225, 0x12, 0x34, 0, 0, 0))),
                     {{1, -0.1234}, {2, 12.34e-3}, {3, 0}, {4, 0}}));
    // Frequency on two displays, a function byte not in the table.
    EXPECT_TRUE(Sets(MetexHID(V(MetexRecord(0x04, 0x50, 0x00, 0, 144, 0x01, 0x00, 0, 0x02, 0x30))),
                     {{1, 50000.0}, {2, 100000.0}, {3, 230.0}, {4, 0}}));
    EXPECT_TRUE(Sets(MetexHID(V(MetexRecord(0x02, 0x12, 0x34, 0, 99, 0, 0, 0, 0, 0))),
                     {{1, 123.4}, {2, 0}, {3, 0}, {4, 0}}));
    // A nibble 15 is "?": overrange; a leading "?" reads 0.
    EXPECT_TRUE(Sets(MetexHID(V(MetexRecord(0x00, 0xF0, 0x00, 0, 1, 0, 0, 0, 0, 0))),
                     {{1, 0}, {2, 0}, {3, 0}, {4, 5}}));
    EXPECT_TRUE(MetexHID(V(MetexRecord(0, 0, 0, 0, 0, 0, 0, 0, 0, 0).left(17))).Empty());
}

TEST(HidDecoders, AdapterReportsUnpackWholeReportsOnly)
{
    QByteArray reports = Bytes({0, 0xF3, 'a', 'b', 'c', 0, 0, 0, 0, /**/ 0, 0xF0, 9, 9, 9, 9, 9, 9, 9, /**/ 0, 0xF2,
                                'd', 'e', 0, 0, 0, 0, 0});
    QByteArray bytes;
    UnpackAdapterReports(reports, [&](uint8_t b) { bytes.append(char(b)); });
    EXPECT_EQ(bytes, "abc"); // the last report waits: exactly 9 bytes are left
    EXPECT_EQ(reports.size(), 9);
    reports += Bytes({0, 0xF1, 'f', 0, 0, 0, 0, 0, 0});
    UnpackAdapterReports(reports, [&](uint8_t b) { bytes.append(char(b)); });
    EXPECT_EQ(bytes, "abcde");
    // A count beyond the report's seven meter bytes is cut.
    QByteArray wide = Bytes({0, 0xFF, 1, 2, 3, 4, 5, 6, 7, /**/ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    int taken = 0;
    UnpackAdapterReports(wide, [&](uint8_t) { ++taken; });
    EXPECT_EQ(taken, 7);
}
