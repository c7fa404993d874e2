// ELV's CSI 7002, PC-IO 16, IO88 and M232 on a scripted line: their frames
// with escapes and check bytes, one byte per write call where the boxes
// want it, the ports taking turns and waiting for EOT or ACK, one reply
// byte per step, lost answers given up after a second.
#include "../com_boxes/ScriptedLine.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/elv_serial/CSI7002.h"
#include "hardware/serial_usb/elv_serial/ElvFrames.h"
#include "hardware/serial_usb/elv_serial/IO88.h"
#include "hardware/serial_usb/elv_serial/M232.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;
QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

class ElvSerialTest : public LineTest {
protected:
    void Start(TSerialBox &d)
    {
        d.SetComPort(1);
        d.SimStart();
    }
    // The bytes written in this many steps, each write call its own entry.
    QStringList StepWrites(TIOPort &d, int steps)
    {
        Steps(d, steps);
        return line->Take({LineEvent::Write});
    }
};

TEST(ElvFrames, EscapesChecksAndReplies)
{
    using namespace ElvFrames;
    EXPECT_EQ(CsiWrite(0x04), B({0x01, 'A', 0x10, 0x14, 0x44, 0x04}));
    EXPECT_EQ(CsiWrite(0x41), B({0x01, 'A', 0x41, 0x10, 0x11, 0x04})); // the check byte 01h escaped
    EXPECT_EQ(PcIoWrite(0x1001), B({0x01, 'C', 0x10, 0x81, 0x10, 0x90, 0x53, 0x04}));
    EXPECT_EQ(CsiReplyValue(B({0x01, 0x10, 0x20, 0x55, 0x04})), 0x10);
    EXPECT_EQ(CsiReplyValue(B({0x01, 0x7E, 0x00, 0x04})), 0x7E);
    EXPECT_EQ(PcIoReplyValue(B({0x01, 0x10, 0x84, 0x10, 0x81, 0x00, 0x04})), 0x0104);
    EXPECT_EQ(PcIoReplyValue(B({0x01, 0x33, 0x10, 0x90, 0x00, 0x04})), 0x1033);
    EXPECT_EQ(Io88Write(0x03), B({0x02, 0x6F, 0x05, 0x13, 0x03}));
    EXPECT_EQ(Io88Write(0x42), B({0x02, 0x6F, 0x42, 0x03}));
    EXPECT_EQ(Io88ReplyValue(B({0x02, 'I', 0x05, 0x15, 0x03})), std::optional<uint8_t>(5));
    EXPECT_EQ(Io88ReplyValue(B({0x02, 'I', 0x05, 0x77, 0x03})), std::optional<uint8_t>(0));
    EXPECT_EQ(Io88ReplyValue(B({0x02, 'X', 0x12, 0x03})), std::nullopt);
    EXPECT_EQ(Io88ReplyValue(B({0x7F, 0x02, 'I', 0x12, 0x03})), std::nullopt);
    EXPECT_EQ(M232Write(0xF5), QByteArray("\x01" "WF5\r"));
    EXPECT_EQ(M232ReadAnalogue(4), QByteArray("\x01" "a4\r"));
    EXPECT_EQ(M232AnalogueValue("3FF\x06"), 1023);
    EXPECT_EQ(M232AnalogueValue("x1G\x06"), 1); // non-hex characters read as 0
    EXPECT_EQ(M232LinesValue("a5\x06"), 0xA5);
}

TEST_F(ElvSerialTest, Csi7002WritesOnChangeWaitsForEotAndPollsItsInputs)
{
    TCSI7002 d;
    Start(d);
    EXPECT_EQ(line->applied.Baud, 38400u);
    EXPECT_EQ(line->applied.ParityMode, SerialLineSettings::Parity::Odd);
    line->Take();
    d.SetPinValue(2, 5); // R3: relay byte 04h
    // One byte per write call.
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01", "W:41", "W:10", "W:14", "W:44", "W:04"}));
    EXPECT_TRUE(StepWrites(d, 3).isEmpty()); // waiting for the acknowledgment
    line->Feed("\x04");
    EXPECT_TRUE(StepWrites(d, 1).isEmpty());
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01", "W:44", "W:45", "W:04"}));
    line->Feed(B({0x01, 0x10, 0x14, 0x50, 0x04}));
    Steps(d, 4);
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0);
    Steps(d, 1); // one byte per step: the EOT in the fifth
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x04);
    // An unchanged output passes its turn without writing: the inputs are
    // asked again in the step after.
    EXPECT_EQ(StepWrites(d, 2), (QStringList{"W:01", "W:44", "W:45", "W:04"}));
}

TEST_F(ElvSerialTest, AnAcknowledgmentThatNeverComesIsGivenUpAfterASecond)
{
    TCSI7002 d;
    Start(d);
    line->Take();
    Steps(d, 1);
    line->Take();
    clock.AdvanceMs(1001);
    Steps(d, 1); // given up: discarded; the turn passes
    EXPECT_EQ(line->Take({LineEvent::Purge}), (QStringList{"PURGE"}));
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01", "W:44", "W:45", "W:04"}));
    line->Feed(B({0x01, 0x00, 0x40, 0x04}));
    Steps(d, 4);
    // The output's frame goes again.
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01", "W:41", "W:00", "W:40", "W:04"}));
}

TEST_F(ElvSerialTest, PcIo16StartsWithItsStartCommandAndReadsSixteenInputs)
{
    TELVInterface d;
    EXPECT_EQ(d.InputCount, 16);
    EXPECT_EQ(d.Ports[0]->Pin(12).Beschreibung, S("Ausgang B4 - Pin 19"));
    EXPECT_EQ(d.Ports[1]->Pin(0).Anschluss, QStringLiteral("IA0"));
    Start(d);
    EXPECT_EQ(line->Take({LineEvent::Write}), (QStringList{"W:01", "W:53", "W:52", "W:04"}));
    line->Feed("\x04");
    Steps(d, 1); // the start command's acknowledgment
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01", "W:46", "W:47", "W:04"}));
    line->Feed(B({0x01, 0x10, 0x84, 0x10, 0x81, 0x00, 0x04}));
    Steps(d, 7);
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x0104);
    d.SetPinValue(0, 5);  // OA0
    d.SetPinValue(12, 5); // OB4
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01", "W:43", "W:10", "W:81", "W:10", "W:90", "W:53", "W:04"}));
    // No COM number: nothing at all.
    TELVInterface none;
    none.SimStart();
    Steps(none, 3);
    EXPECT_TRUE(line->Take().isEmpty());
}

TEST_F(ElvSerialTest, Io88AlternatesItsPortsAndReadsTheReplyTenMillisecondsLater)
{
    TIO88 d;
    EXPECT_EQ(d.Ports[0]->Pin(3).Beschreibung, S("Ausgang 3"));
    Start(d);
    EXPECT_EQ(line->applied.ParityMode, SerialLineSettings::Parity::Even);
    line->Take();
    int nested = 0;
    for (auto &port : d.Ports)
        port->OnWaitStep = [&] { ++nested; };
    line->Feed(B({0x02, 'I', 0x05, 0x12, 0x03}));
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:02 49 03"})); // the input first
    EXPECT_GT(nested, 0);
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x02);
    d.SetPinValue(0, 5);
    d.SetPinValue(1, 5);
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:02 6F 05 13 03"}));
    EXPECT_EQ(StepWrites(d, 2), (QStringList{"W:02 49 03"})); // unchanged outputs: nothing
    // A line that sends no ETX keeps at most a few bytes; a text that does
    // not begin with STX is dropped at its ETX, the next frame counts.
    line->Feed(QByteArray(100, 'x') + B({0x02, 'I', 0x7E, 0x03}));
    Steps(d, 2);
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x02);
    line->Feed(B({0x02, 'I', 0x7E, 0x03}));
    Steps(d, 2);
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x7E);
}

TEST_F(ElvSerialTest, M232LinesByDirectionAnalogueChannelsAndTurns)
{
    TM232 d;
    EXPECT_EQ(d.InputCount, 0);
    d.SetLineInputs({false, false, false, false, true, true, true, true});
    EXPECT_EQ(d.InputCount, 4);
    EXPECT_EQ(d.Ports[1]->Pin(0).Anschluss, QStringLiteral("I04"));
    EXPECT_EQ(d.Ports[2]->Pin(5).Beschreibung, S("Analog 5-Pin 6"));
    Start(d);
    EXPECT_EQ(line->applied.Baud, 2400u);
    EXPECT_EQ(line->Take({LineEvent::Write}), (QStringList{"W:01 4D 30 0D"}));
    d.SetPinValue(0, 5);
    d.SetPinValue(2, 5);
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01 57 46 35 0D"}));
    EXPECT_TRUE(StepWrites(d, 2).isEmpty());
    line->Feed("\x06");
    Steps(d, 1);
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01 77 0D"}));
    line->Feed("A5\x06");
    Steps(d, 3);
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0xA); // lines 4 .. 7 of A5h
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01 61 30 0D"}));
    line->Feed("3FF\x06");
    Steps(d, 4);
    EXPECT_NEAR(double(d.Ports[2]->Pin(0).Value), 1023 * 5.0 / 1024, 1e-12);
    // The written byte goes out in every turn, changed or not.
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01 57 46 35 0D"}));
    // A stop while a write waits does not hold the next run.
    d.SimStop();
    Start(d);
    line->Take();
    EXPECT_EQ(StepWrites(d, 1), (QStringList{"W:01 57 46 35 0D"}));
}

TEST_F(ElvSerialTest, M232DialogMovesTheLinesAndTheRecordKeepsThem)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TM232>());
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_GE(dlg.FindRow(S("I/O (Digital)")), 0);
        const int line7 = dlg.FindRow(S("Digital 7"));
        ASSERT_GE(line7, 0);
        EXPECT_EQ(dlg.Row(line7).Width, 130);
        dlg.Value(line7).Number = 1;
        dlg.Value(dlg.FindRow(S("Digital 0"))).Number = 1;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(host.InputCount, 2);
    EXPECT_EQ(host.Input(1).Name, QStringLiteral("I07"));
    auto &d = static_cast<TM232 &>(*host.Driver());
    d.SetComPort(2);
    QByteArray bytes;
    ValueWriter writer(bytes);
    d.writeToStream(writer);
    QByteArray tail = QByteArray(1, char(2));
    for (int line = 0; line < 8; ++line)
        tail += Bool(line != 0 && line != 7);
    EXPECT_TRUE(bytes.endsWith(tail));
    TM232 back;
    ValueReader reader(bytes);
    back.readFromStream(reader);
    EXPECT_EQ(back.LineInputs(), d.LineInputs());
    EXPECT_EQ(back.InputCount, 2);
    EXPECT_EQ(reader.Remaining(), 0);
}

TEST_F(ElvSerialTest, CsiRecordIsTheFrameworksWithTheComByte)
{
    TCSI7002 d;
    d.SetComPort(3);
    std::vector<PinSpec> relays, inputs;
    for (int n = 1; n <= 8; ++n) {
        relays.push_back({S("Relais %1").arg(n), S("R%1").arg(n)});
        inputs.push_back({S("Optoeingang %1").arg(n), S("IN%1").arg(n)});
    }
    QByteArray expected = Device(S("ELV-CSI 7002"), 3, {{S("Relais 1-8"), 0, false, relays}, {S("Optoeingänge 1-8"), 0, true, inputs}});
    expected.append(char(3));
    QByteArray bytes;
    ValueWriter writer(bytes);
    d.writeToStream(writer);
    EXPECT_EQ(bytes, expected);
}

} // namespace
