// SIOS and CompuLAB on a scripted line: outputs and requests sent while
// the send queue is empty, the one-byte replies filed under the polled
// input, the alternations, the reset messages, a lost reply asked again.
#include "../com_boxes/ScriptedLine.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/sios_compulab/CompuLab.h"
#include "hardware/serial_usb/sios_compulab/Sios.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;

class PolledBoxesTest : public LineTest {
protected:
    void Start(TSerialBox &d)
    {
        d.SetComPort(1);
        d.SimStart();
    }
};

TEST_F(PolledBoxesTest, SiosAlternatesOutputsAndInputsAndWaitsForEachReply)
{
    TSios d;
    EXPECT_EQ(d.InputCount, 10);
    Start(d);
    EXPECT_EQ(line->applied.Baud, 19200u);
    EXPECT_EQ(line->applied.Stop, SerialLineSettings::StopBits::Two);
    // The reset messages went nowhere: the line was still closed.
    EXPECT_EQ(line->Take(), QStringList{});
    d.SetPinValue(0, 5);    // DO0
    d.SetPinValue(2, 5);    // DO2
    d.SetPinValue(8, 2.5L); // AOA: raw 128
    d.SetPinValue(9, 5);    // AOB: raw 255
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:10 05", "W:20"}));
    d.MachEsJetzt(); // the request waits: no output, no request
    EXPECT_TRUE(line->Take().isEmpty());
    line->Feed("\xA5");
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    EXPECT_EQ(d.Ports[2]->PinsToWord(), 0xA5);
    EXPECT_FALSE(d.PollingDigital());
    d.MachEsJetzt(); // the analogue outputs' turn: B first; channel 0 asked
    EXPECT_EQ(line->Take(), (QStringList{"W:41 FF", "W:30"}));
    line->Feed("\x80");
    d.MachEsJetzt();
    EXPECT_NEAR(double(d.Ports[3]->Pin(0).Value), 128 * 5.0 / 255, 1e-12);
    // The outputs alternate in every step, sent or not: now A, with the
    // digital request.
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:40 80", "W:20"}));
    line->Feed(QByteArray(1, '\0'));
    d.MachEsJetzt();
    d.MachEsJetzt(); // then B, and channel 1
    EXPECT_EQ(line->Take(), (QStringList{"W:41 FF", "W:31"}));
    // A full send queue holds everything back.
    line->outQueue = 4;
    line->Feed("\x10");
    d.MachEsJetzt();
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    line->outQueue = 0;
    // With the line open a reset sends the outputs' rest messages.
    d.ResetPins();
    EXPECT_EQ(line->Take(), (QStringList{"W:10 00", "W:40 00", "W:41 00"}));
    EXPECT_TRUE(d.PollingDigital());
}

TEST_F(PolledBoxesTest, ALostReplyIsAskedForAgainAfterASecond)
{
    TSios d;
    Start(d);
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:10 00", "W:20"}));
    clock.AdvanceMs(500);
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    clock.AdvanceMs(600);
    d.MachEsJetzt(); // given up: the input is discarded
    EXPECT_EQ(line->Take({LineEvent::Purge}), (QStringList{"PURGE"}));
    d.MachEsJetzt(); // the analogue outputs' turn, and the digital request again
    EXPECT_EQ(line->Take(), (QStringList{"W:41 00", "W:20"}));
    EXPECT_TRUE(d.PollingDigital());
}

TEST_F(PolledBoxesTest, CompuLabSendsItsOutputsAndAsksBothAnalogueInputsInTurn)
{
    TCompuLab d;
    EXPECT_EQ(d.InputCount, 8);
    Start(d);
    line->Take();
    d.SetPinValue(7, 5);
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:48 80", "W:40"}));
    line->Feed("\x0F");
    d.MachEsJetzt();
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x0F);
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:48 80", "W:3A"}));
    line->Feed("\xFF");
    d.MachEsJetzt();
    TIOPort &analogue = *d.Ports[2];
    EXPECT_EQ(analogue.Pin(1).Value, 5.0L); // ':' -> AIB
    d.MachEsJetzt();
    line->Feed(QByteArray(1, '\0'));
    d.MachEsJetzt();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:48 80", "W:40", "W:48 80", "W:3C"}));
    line->Feed("\x33");
    d.MachEsJetzt();
    EXPECT_EQ(analogue.Pin(0).GetRaw(), 0x33); // '<' -> AIA
}

TEST_F(PolledBoxesTest, RecordsAndNames)
{
    TCompuLab d;
    d.SetComPort(5);
    QByteArray expected = Device(S("CompuLAB-Interface"), 5,
                                 {{S("Digitalausgänge"), 0, false, {{S("Bit 0"), S("DO0")}, {S("Bit 1"), S("DO1")}, {S("Bit 2"), S("DO2")}, {S("Bit 3"), S("DO3")},
                                                                    {S("Bit 4"), S("DO4")}, {S("Bit 5"), S("DO5")}, {S("Bit 6"), S("DO6")}, {S("Bit 7"), S("DO7")}}},
                                  {S("Digitaleingänge"), 0, true, {{S("Bit 0"), S("DI0")}, {S("Bit 1"), S("DI1")}, {S("Bit 2"), S("DI2")}, {S("Bit 3"), S("DI3")},
                                                                   {S("Bit 4"), S("DI4")}, {S("Bit 5"), S("DI5")}, {S("Bit 6"), S("DI6")}, {S("Bit 7"), S("DI7")}}},
                                  {S("Analogeingänge"), 0, true, {{S("Analog A"), S("AIA"), 0, 5, true}, {S("Analog B"), S("AIB"), 0, 5, true}}}});
    expected.append(char(5));
    QByteArray bytes;
    ValueWriter writer(bytes);
    d.writeToStream(writer);
    EXPECT_EQ(bytes, expected);
    TBTHardware sios(std::make_unique<TSios>());
    EXPECT_EQ(sios.OutputCount, 12);
    EXPECT_EQ(sios.Output(0).Name, QStringLiteral("AID"));
    EXPECT_EQ(sios.Driver()->Ports[3]->Pin(3).Upper, 2.5L);
}

} // namespace
