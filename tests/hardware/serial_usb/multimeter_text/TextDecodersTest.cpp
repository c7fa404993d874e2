// The text protocols: Metex records, VC 630/650/670, Protek 506, VC 350,
// VC 635/655/675, GDM and LX 1108, from the meters' own record layouts.
#include "../multimeter/DecoderTestSupport.h"
#include "hardware/serial_usb/multimeter_text/TextDecoders.h"

using namespace metertest;
using namespace TextDecoders;

TEST(TextDecoders, MetexRecordsUnitsOverrangeAndLengths)
{
    // mode (2), value (7), unit (4), CR
    const QByteArray volts = "DC -1.234mV  \r";
    ASSERT_EQ(volts.size(), 14);
    EXPECT_TRUE(Sets(Metex(V(volts), 2), {{1, -0.001234}, {2, 0}}));
    EXPECT_TRUE(Sets(Metex(V(QByteArray("OH  12.34MOhm\r")), 2), {{1, 12.34e6}, {2, 0}}));
    EXPECT_TRUE(Sets(Metex(V(QByteArray("AC  230.0V   \r")), 2), {{1, 230.0}, {2, 0}}));
    EXPECT_TRUE(Sets(Metex(V(QByteArray("DC   1.23uA  \r")), 2), {{1, 1.23e-6}, {2, 0}}));
    // Overrange: the flag rises, the reading keeps its value.
    EXPECT_TRUE(Sets(Metex(V(QByteArray("OH    O.LMOhm\r")), 2), {{2, 5}}));
    EXPECT_TRUE(Sets(Metex(V(QByteArray("OH     OLMOhm\r")), 2), {{2, 5}}));
    // Wrong lengths change nothing.
    EXPECT_TRUE(Metex(V(volts.left(13)), 2).Empty());
    EXPECT_TRUE(Metex(V(volts + "x"), 2).Empty());

    // Code 1: four records; an empty unit reuses the factor of the record
    // before it.
    const QByteArray four = QByteArray("DC -1.234mV  \r") + "DC  5.678    \r" + "FR  50.00Hz  \r" + "TE   21.5    \r";
    ASSERT_EQ(four.size(), 56);
    EXPECT_TRUE(Sets(Metex(V(four), 5), {{1, -0.001234}, {2, 0.005678}, {3, 50.0}, {4, 21.5}, {5, 0}}));
    EXPECT_TRUE(Metex(V(four.left(55)), 5).Empty());
    EXPECT_TRUE(Metex(V(four + "x"), 5).Empty());
    // Garbage between records makes a wrong length too.
    EXPECT_TRUE(Metex(V(QByteArray("\x7F") + volts), 2).Empty());
}

TEST(TextDecoders, VC6x0KiloHertzExceptInFunctionGenerator)
{
    EXPECT_TRUE(Sets(VC6x0(V(QByteArray("FR  1.000Hz  \r"))), {{1, 1000.0}}));
    EXPECT_TRUE(Sets(VC6x0(V(QByteArray("FG  1.000Hz  \r"))), {{1, 1.0}}));
    EXPECT_TRUE(Sets(VC6x0(V(QByteArray("DC -12.34mV  \r"))), {{1, -0.01234}}));
    EXPECT_TRUE(Sets(VC6x0(V(QByteArray("DC  12.34    \r"))), {{1, 12.34}}));
    EXPECT_TRUE(Sets(VC6x0(V(QByteArray("OH    O.LMOhm\r"))), {{1, 0}})); // no overrange channel
    EXPECT_TRUE(VC6x0(V(QByteArray("DC  12.34V\r"))).Empty());
}

TEST(TextDecoders, Protek506Words)
{
    EXPECT_TRUE(Sets(PR506(V(QByteArray("DC -1.234 mV\r"))), {{1, -0.001234}, {2, 0}}));
    EXPECT_TRUE(Sets(PR506(V(QByteArray("AC 230.5 V\r"))), {{1, 230.5}, {2, 0}}));
    EXPECT_TRUE(Sets(PR506(V(QByteArray("RES 12.5 kOhm   "))), {{1, 12500}, {2, 0}}));
    EXPECT_TRUE(Sets(PR506(V(QByteArray("RES O.L MOhm\r"))), {{2, 5}}));
    EXPECT_TRUE(Sets(PR506(V(QByteArray("DIO OL\r"))), {{2, 5}}));
    EXPECT_TRUE(PR506(V(QByteArray("DC 1"))).Empty()); // too short
    // A value of more than 8 characters is cut.
    EXPECT_TRUE(Sets(PR506(V(QByteArray("DC 123456789 V\r"))), {{1, 12345678}, {2, 0}}));
}

TEST(TextDecoders, VC350CheckedRecords)
{
    EXPECT_TRUE(Sets(VC350(V(QByteArray("   12.34mV \r"))), {{1, 0.01234}, {2, 0}}));
    EXPECT_TRUE(Sets(VC350(V(QByteArray("   50.00 Hz\r"))), {{1, 50.0}, {2, 0}}));
    EXPECT_TRUE(Sets(VC350(V(QByteArray("   1.234k\xEA \r"))), {{1, 1234.0}, {2, 0}}));
    EXPECT_TRUE(Sets(VC350(V(QByteArray("    21.5\xF8" "C \r"))), {{1, 21.5}, {2, 0}}));
    EXPECT_TRUE(Sets(VC350(V(QByteArray("  -0.500   \r"))), {{1, -0.5}, {2, 0}}));
    // Foreign characters, a short record or a wrong 11th character leave
    // the reading as it is.
    EXPECT_TRUE(Sets(VC350(V(QByteArray("   1.2x4mV \r"))), {{2, 0}}));
    EXPECT_TRUE(Sets(VC350(V(QByteArray("   12.34mV#\r"))), {{2, 0}}));
    EXPECT_TRUE(Sets(VC350(V(QByteArray("   12.34mV "))), {{2, 0}}));
    EXPECT_TRUE(Sets(VC350(V(QByteArray("    O.LMOh \r"))), {{2, 5}}));
}

TEST(TextDecoders, VC6x5Lines)
{
    EXPECT_TRUE(Sets(VC6x5(V(QByteArray("DC -1.234mV\r\n"))), {{1, -0.001234}}));
    EXPECT_TRUE(Sets(VC6x5(V(QByteArray("DC +1.234 V\r\n"))), {{1, 1.234}}));
    EXPECT_TRUE(Sets(VC6x5(V(QByteArray("OH 12.34k\xEA\r\n"))), {{1, 12340.0}}));
    EXPECT_TRUE(Sets(VC6x5(V(QByteArray("TE 2 1.5\xF8" "C\r\n"))), {{1, 21.5}})); // blanks inside go
    EXPECT_TRUE(VC6x5(V(QByteArray("DC 1234567890123V\r\n"))).Empty()); // CR at position 17
    EXPECT_TRUE(VC6x5(V(QByteArray("\r\n"))).Empty());
    EXPECT_TRUE(VC6x5(V(QByteArray("DC 1.5 V\n"))).Empty()); // LF without CR
    EXPECT_TRUE(VC6x5(V(QByteArray("DC  O.L \r\n"))).Empty()); // no digit
}

TEST(TextDecoders, GdmRecordsAndFraming)
{
    const QByteArray record = "AB-1.234mV  CD 50.00Hz  ";
    ASSERT_EQ(record.size(), 24);
    EXPECT_TRUE(Sets(GDM70x(V(record)), {{1, -0.001234}, {2, 50.0}}));
    EXPECT_TRUE(Sets(GDM70x(V(QByteArray("AB12"))), {{1, 12}, {2, 0}})); // short records read what is there

    QByteArray buffer = "\x02" "old" "\x02" + record + "\x02" "partial";
    const auto taken = TakeGdmRecord(buffer);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, record); // two records: only the last complete one
    EXPECT_EQ(buffer, "\x02" "partial");
    EXPECT_FALSE(TakeGdmRecord(buffer)); // a partial record waits
    buffer += "\x02";
    EXPECT_EQ(TakeGdmRecord(buffer), QByteArray("partial"));
    QByteArray none = "no frame at all";
    EXPECT_FALSE(TakeGdmRecord(none));
}

TEST(TextDecoders, LX1108CountRangeAndFlags)
{
    auto record = [](char unit, char range, const QByteArray &count) {
        return QByteArray("0000") + unit + '0' + range + "0000" + count + "\r";
    };
    ASSERT_EQ(record('5', '2', "1234").size(), 16);
    EXPECT_TRUE(Sets(LX1108(V(record('5', '2', "1234"))), {{1, 12.34}, {2, 0}, {3, 0}, {4, 5}}));
    EXPECT_TRUE(Sets(LX1108(V(record('6', '8', "1234"))), {{1, 123400}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_TRUE(Sets(LX1108(V(record('5', '0', "0042"))), {{1, 42}, {2, 0}, {3, 0}, {4, 5}}));
    EXPECT_TRUE(Sets(LX1108(V(record('5', '1', "0042"))), {{1, 4.2}, {2, 0}, {3, 0}, {4, 5}}));
    EXPECT_TRUE(Sets(LX1108(V(record('5', '3', "0042"))), {{1, 0.042}, {2, 0}, {3, 0}, {4, 5}}));
    EXPECT_TRUE(Sets(LX1108(V(record('5', '7', "0042"))), {{1, 420}, {2, 0}, {3, 0}, {4, 5}}));
    EXPECT_TRUE(Sets(LX1108(V(record('5', '2', "12\x18" "4"))), {{1, 0}, {2, 5}, {3, 0}, {4, 5}}));
    EXPECT_TRUE(Sets(LX1108(V(record('5', '2', "\x19" "000"))), {{1, 0}, {2, 0}, {3, 5}, {4, 5}}));
    // A range digit the meter does not send leaves the reading.
    EXPECT_TRUE(Sets(LX1108(V(record('5', '5', "1234"))), {{2, 0}, {3, 0}, {4, 5}}));
    EXPECT_TRUE(LX1108(V(record('5', '2', "1234").left(15))).Empty());
}
