// The HYGROSENS hand-held meters and the Sartorius scale, from their record
// layouts.
#include "../multimeter/DecoderTestSupport.h"
#include "hardware/serial_usb/climate/ClimateDecoders.h"

using namespace metertest;
using namespace ClimateDecoders;

TEST(ClimateDecoders, HygrometerFieldsNeedTheirLetters)
{
    EXPECT_TRUE(Sets(Hygrometer8711(V(QByteArray("+21.5 C 45.2 %\r"))), {{1, 45.2}, {2, 21.5}}));
    EXPECT_TRUE(Sets(Hygrometer8711(V(QByteArray("+70.5 F 45.2 %\r"))), {{1, 45.2}, {2, 70.5}}));
    // No "%": nothing; no temperature letter: the humidity only.
    EXPECT_TRUE(Hygrometer8711(V(QByteArray("+21.5 C 45.2  \r"))).Empty());
    EXPECT_TRUE(Sets(Hygrometer8711(V(QByteArray("+21.5   45.2 %\r"))), {{1, 45.2}}));
    EXPECT_TRUE(Hygrometer8711(V(QByteArray(""))).Empty());
}

TEST(ClimateDecoders, AnemometerThermometerManometer)
{
    EXPECT_TRUE(Sets(Anemometer8903(V(QByteArray("  12.5k 3.40 m/s"))), {{1, 3.4}, {2, 12500.0}}));
    EXPECT_TRUE(Sets(Anemometer8903(V(QByteArray("  12.50 3.40 m/s"))), {{1, 3.4}, {2, 12.5}}));
    EXPECT_TRUE(Sets(Anemometer8903(V(QByteArray("  12.5  3.40 m/s"))), {{1, 3.4}, {2, 12.5}}));
    EXPECT_TRUE(Sets(Anemometer8903(V(QByteArray("x"))), {{1, 0}, {2, 0}}));

    const QByteArray two = "  21.5 C   19.0 C         \r";
    EXPECT_TRUE(Sets(Thermometer8851(V(two), 1), {{1, 21.5}}));
    EXPECT_TRUE(Sets(Thermometer8851(V(two), 2), {{1, 21.5}, {2, 19.0}}));
    EXPECT_TRUE(Sets(Thermometer8851(V(QByteArray("  70.7 F   19.0          \r")), 2), {{1, 70.7}}));
    // A first field without "C" or "F" updates neither channel.
    EXPECT_TRUE(Thermometer8851(V(QByteArray("  21.5     19.0 C         \r")), 2).Empty());

    EXPECT_TRUE(Sets(Manometer82xxx(V(QByteArray("P= 1013.2 hPa\r"))), {{1, 1013.2}}));
    EXPECT_TRUE(Sets(Manometer82xxx(V(QByteArray("no number\r"))), {{1, 0}}));
}

TEST(ClimateDecoders, SartoriusWeightSignAndReady)
{
    EXPECT_TRUE(Sets(Sartorius(V(QByteArray("-    12.50 g \r\n"))), {{1, -12.5}, {2, 5}}));
    EXPECT_TRUE(Sets(Sartorius(V(QByteArray("+  1234.56 kg\r\n"))), {{1, 1234.56}, {2, 5}}));
    // Without a unit the weight is not stable yet: "RDY" clears, the weight
    // still shows.
    EXPECT_TRUE(Sets(Sartorius(V(QByteArray("+    12.50   \r\n"))), {{1, 12.5}, {2, 0}}));
    EXPECT_TRUE(Sets(Sartorius(V(QByteArray("+ 12"))), {{1, 12}, {2, 0}}));
}
