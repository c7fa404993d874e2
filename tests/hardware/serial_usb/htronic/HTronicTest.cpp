// H-TRONIC's USB module: "s9" asks, 17 bytes answer, surplus bytes of a
// reading dropped, the channels' 10-bit values, a lost reply asked again.
#include "../com_boxes/ScriptedLine.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/htronic/HTronic_USB_Modul.h"

namespace {

using namespace boxtest;

class HTronicTest : public LineTest {};

TEST(HTronicChannels, LowTwoBitsOfTheHighByte)
{
    QByteArray reply(17, '\0');
    reply[0] = char(0x03);
    reply[1] = char(0xFF);
    reply[2] = char(0x07); // taken as 03h
    reply[3] = char(0x00);
    reply[14] = char(0x01);
    reply[15] = char(0x02);
    const auto values = THTronic_USB_ModulAInPort::Channels(reply);
    EXPECT_EQ(values[0], 1023);
    EXPECT_EQ(values[1], 768);
    EXPECT_EQ(values[7], 258);
    // A short reply gives what it holds.
    EXPECT_EQ(THTronic_USB_ModulAInPort::Channels(QByteArray("\x01\x01", 2))[0], 257);
}

TEST_F(HTronicTest, AsksReadsSeventeenBytesAndAsksAgain)
{
    Sprachen::SetLanguageIndex(0);
    THTronic_USB_Modul d;
    d.SetComPort(1);
    line->Feed("old");
    d.SimStart();
    EXPECT_EQ(line->applied.Baud, 115200u);
    EXPECT_TRUE(line->incoming.isEmpty()); // the start discards what waited
    line->Take();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:73 39"}));
    QByteArray reply(17, '\x01');
    reply[0] = char(0x03);
    reply[1] = char(0xFF);
    line->Feed(reply.left(10));
    d.MachEsJetzt();
    TIOPort &port = *d.Ports[0];
    EXPECT_EQ(port.Pin(0).Value, 0.0L);
    line->Feed(reply.mid(10) + "xy"); // 9 bytes: 7 complete the reply, 2 go
    d.MachEsJetzt();
    EXPECT_DOUBLE_EQ(double(port.Pin(0).Value), 2.047);
    EXPECT_EQ(port.Pin(5).GetRaw(), 257);
    EXPECT_TRUE(line->incoming.isEmpty());
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:73 39"}));
    clock.AdvanceMs(1000);
    d.MachEsJetzt();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:73 39"}));
}

} // namespace
