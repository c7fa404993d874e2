// The ADS12 and the LTC 2400 converter on the modem lines of the shared
// port object: the ADS12's control bytes, eight channels per step and its
// inverted, checked readings; the LTC 2400's start pulses, its waiting for
// the conversion and the signed, over-range readings.
#include "../com_boxes/ScriptedLine.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/modem_line_ad/ModemLineAD.h"

namespace {

using namespace boxtest;

class ModemLineADTest : public LineTest {};

TEST_F(ModemLineADTest, Ads12SelectsEachChannelAndReadsTwelveInvertedBits)
{
    EXPECT_EQ(TADS12_APIAInPort::ControlByte(1), 0xCE);
    EXPECT_EQ(TADS12_APIAInPort::ControlByte(2), 0x9E);
    EXPECT_EQ(TADS12_APIAInPort::ControlByte(7), 0xFE);
    EXPECT_EQ(TADS12_APIAInPort::ControlByte(0), 0x8E);
    TADS12_API d;
    d.SetComPort(1);
    d.SimStart();
    line->Take();
    // CTS off reads 1: with CTS on for the four trailing clocks of every
    // reading and off before, every channel reads FFFh.
    line->box = [rises = 0](LineState &l, const LineEvent &e) mutable {
        if (e.kind == LineEvent::Break && !e.on)
            rises = 0;
        if (e.kind == LineEvent::Rts && !e.on && !l.brk)
            ++rises;
        l.inputs = rises >= 21 ? SerialTransport::Cts : 0; // 8 select clocks, then 12 data bits
    };
    int nested = 0;
    d.Ports[0]->OnWaitStep = [&] { ++nested; };
    d.MachEsJetzt();
    TIOPort &port = *d.Ports[0];
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(port.Pin(c).GetRaw(), 4095) << c;
    EXPECT_GT(nested, 0);
    const QStringList events = line->Take();
    // Channel 0's select: break on, RTS and DTR off, break off, then the
    // control byte on DTR, MSB first, one RTS pulse per bit.
    EXPECT_EQ(events.mid(0, 4), (QStringList{"BRK1", "RTS0", "DTR0", "BRK0"}));
    EXPECT_EQ(Bits(events.mid(4, 24), QStringLiteral("DTR")), QStringLiteral("10001110"));
    // A reading whose trailing bits are not zero shows 10 V.
    line->box = [](LineState &l, const LineEvent &) { l.inputs = 0; };
    d.MachEsJetzt();
    EXPECT_EQ(port.Pin(3).Value, 10.0L);
}

TEST_F(ModemLineADTest, Ltc2400WaitsForTheConversionAndReadsSignedValues)
{
    EXPECT_EQ(TLTC2400AInPort::Reading(0x20000000u | 0x08000000u), 0x08000000);  // half scale
    EXPECT_EQ(TLTC2400AInPort::Reading(0x00000000u), -0x10000000);               // sign bit 0
    EXPECT_EQ(TLTC2400AInPort::Reading(0x30000001u), 0x0FFFFFFF + 1);           // over range
    TLTC2400 d;
    d.SetComPort(1);
    d.SimStart();
    EXPECT_EQ(line->Take(), (QStringList{"BRK1", "BRK0", "BRK1", "SLEEP10", "RTS1", "RTS0"}));
    // CTS on: the conversion runs; nothing moves.
    line->SetInputs(SerialTransport::Cts);
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    // The 32 bits 0011 0000 .. 0 with CTS for a 1: sign 1, over range 1.
    line->box = [k = 0](LineState &l, const LineEvent &e) mutable {
        if (e.kind == LineEvent::Rts && !e.on)
            k = 0;
        if (e.kind == LineEvent::Dtr && !e.on)
            ++k;
        l.inputs = (k == 2 || k == 3) ? SerialTransport::Cts : 0;
    };
    line->SetInputs(0);
    d.MachEsJetzt();
    const QStringList events = line->Take();
    EXPECT_EQ(events.count(QStringLiteral("DTR1")), 32);
    EXPECT_NEAR(double(d.Ports[0]->Pin(0).Value), double(0x0FFFFFFF) / 268435455 * 5, 1e-12);
    TBTHardware host(std::make_unique<TLTC2400>());
    EXPECT_EQ(host.OutputCount, 1);
    EXPECT_EQ(host.Praefix, QStringLiteral("LTC-"));
}

} // namespace
