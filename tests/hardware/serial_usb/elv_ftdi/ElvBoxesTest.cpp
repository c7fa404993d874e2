// The ELV boxes on FTDI chips against a fake FTDI backend that records the
// frames: the UAD 8's requests and replies channel by channel (a reply in
// parts stays with its channel), the UIO88's escaped output frames and
// input replies, boxes found by description and serial number, a box
// pulled out during a run; the frames themselves as byte fixtures.
#include "hardware/serial_usb/elv_ftdi/ElvBoxes.h"
#include "hardware/serial_usb/elv_ftdi/FakeFtdi.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "hardware/serial_usb/elv_ftdi/ElvFrames.h"
#include "core/files/IniFile.h"
#include "support/ScopedLanguage.h"
#include <QTemporaryDir>
#include "support/TestSupport.h"

namespace {

using namespace boxtest;

using testsupport::Bytes;

// Frame builders and reply parsers are checked here without a device, and each failing row prints
// its input in hex.
TEST(ElvFrames, MessagesAndReplies)
{
    EXPECT_EQ(ElvFrames::UAD8Setup(), Hex("026b2f03"));
    EXPECT_EQ(ElvFrames::UAD8Request(3), Hex("023303"));
    // A UAD 8 reply is STX, four ASCII digits and ETX, read as thousandths of a volt.
    // '1','2','3','4' gives 1.234, and '2','5','0','0' gives 2.5 even with a byte after ETX. A
    // wrong end byte, a wrong start byte, a non-digit or only two digits give no value.
    const std::pair<QByteArray, std::optional<double>> replies[] = {
        {Bytes({2, '1', '2', '3', '4', 3}), 1.234},
        {Bytes({2, '2', '5', '0', '0', 3, 'x'}), 2.5},
        {Bytes({2, '1', '2', '3', '4', 4}), std::nullopt},
        {Bytes({3, '1', '2', '3', '4', 3}), std::nullopt},
        {Bytes({2, '1', 'A', '3', '4', 3}), std::nullopt},
        {Bytes({2, '1', '2', 3}), std::nullopt},
    };
    for (const auto &[reply, volts] : replies)
        EXPECT_EQ(ElvFrames::UAD8Volts(reply), volts) << reply.toHex().toStdString();
    // Values 2, 3 and 5 go out as 05h followed by the value plus 10h, while 0 and 81h go out as
    // they are.
    const std::pair<int, QByteArray> outputs[] = {
        {3, Hex("026f051303")}, {2, Hex("026f051203")}, {5, Hex("026f051503")}, {0, Hex("026f0003")}, {0x81, Hex("026f8103")}};
    for (const auto &[byte, frame] : outputs)
        EXPECT_EQ(ElvFrames::UIO88SetOutputs(uint8_t(byte)), frame) << byte;
    EXPECT_EQ(ElvFrames::UIO88ReadInputs(), Hex("024903"));
    // Replies undo the same escape, so 05 15 reads as 5; a wrong command letter, a cut-off frame
    // or a wrong start byte give no value.
    const std::pair<QByteArray, std::optional<uint8_t>> inputs[] = {
        {Hex("02498103"), 0x81},  {Hex("0249051303"), 3}, {Hex("0249051203"), 2}, {Hex("0249051503"), 5},
        {Hex("0249057703"), 0},   {Hex("02418103"), std::nullopt}, {Hex("0249"), std::nullopt},
        {Hex("01498103"), std::nullopt}};
    for (const auto &[reply, byte] : inputs)
        EXPECT_EQ(ElvFrames::UIO88Inputs(reply), byte) << reply.toHex().toStdString();
}

// Each test gets a fresh backend that FakeFtdi installs for the fixture's lifetime. bench supplies
// the clock and collects warnings, and reports collects run messages.
class ElvBoxesTest : public ::testing::Test {
protected:
    ScopedLanguage language;
    CardBench bench;
    RunReports reports;
    FakeFtdi ftdi;
};

TEST_F(ElvBoxesTest, TheUad8AsksChannelByChannelAndKeepsAPartReplyWithItsChannel)
{
    // This box has another description and is not counted, so BaseAddress 2 means the second AD
    // box, U2, whose log is the one checked.
    ftdi.Add(QStringLiteral("FT232R USB UART"), QStringLiteral("A1"));
    ftdi.Add(QStringLiteral("ELV USB-AD-Wandler"), QStringLiteral("U1"));
    FakeFtdiBox &box = ftdi.Add(QStringLiteral("ELV USB-AD-Wandler"), QStringLiteral("U2"));
    TUAD8 uad;
    uad.BaseAddress = 2;
    uad.SimStart();
    // Start opens the box, sets 38400 baud, 8 bits, 1 stop bit and even parity, then writes the
    // setup frame.
    EXPECT_EQ(box.log, (QStringList{"open", "baud 38400", "line 8 1 even", "write 02 6b 2f 03"}));
    box.log.clear();
    uad.MachEsJetzt(); // asks channel 1
    // Only three reply bytes arrive; the next two steps keep them with channel 1 and write
    // nothing, so the log ends up with just two requests.
    box.incoming = Bytes({2, '1', '2'});
    uad.MachEsJetzt(); // half a reply: still channel 1, nothing asked
    uad.MachEsJetzt();
    box.incoming = Bytes({'3', '4', 3});
    uad.MachEsJetzt(); // whole: AD0
    uad.MachEsJetzt(); // asks channel 2
    EXPECT_EQ(box.log, (QStringList{"write 02 31 03", "write 02 32 03"}));
    // Channel 1 fills AD0: pins count from 0 while channels count from 1.
    EXPECT_DOUBLE_EQ(double(PinNamed(uad, QStringLiteral("AD0")).Value), 1.234);
    EXPECT_EQ(uad.Channel(), 2);

    // A broken reply is dropped and the next channel asked; so is one that
    // does not come in time.
    box.incoming = Bytes({2, '9', '9', '9', '9', 4});
    // This reply ends in 04h instead of ETX, so it is dropped, channel 3 becomes current, and AD1
    // keeps its starting 0.
    uad.MachEsJetzt();
    EXPECT_EQ(uad.Channel(), 3);
    EXPECT_DOUBLE_EQ(double(PinNamed(uad, QStringLiteral("AD1")).Value), 0.0);
    uad.MachEsJetzt(); // asks channel 3
    // One millisecond past the reply timeout, the unanswered channel 3 is given up in the next
    // step.
    bench.clock.AdvanceMs(TUAD8::kReplyTimeoutMs + 1);
    uad.MachEsJetzt();
    EXPECT_EQ(uad.Channel(), 4);
    // Channel 8 is followed by channel 1.
    for (int ch = 4; ch <= 8; ++ch) {
        uad.MachEsJetzt();
        box.incoming = Bytes({2, '0', '0', '0', char('0' + ch), 3});
        uad.MachEsJetzt();
    }
    EXPECT_EQ(uad.Channel(), 1);
    EXPECT_DOUBLE_EQ(double(PinNamed(uad, QStringLiteral("AD7")).Value), 0.008);
    uad.SimStop();
    // Stopping destroys the device, whose destructor logs the close.
    EXPECT_EQ(box.log.back(), QStringLiteral("close"));
}

TEST_F(ElvBoxesTest, TheUad8WithoutBoxOrUsbDoesNothing)
{
    FakeFtdiBox &box = ftdi.Add(QStringLiteral("ELV USB-AD-Wandler"), QStringLiteral("U1"));
    TUAD8 uad;
    uad.SimStart(); // device number 0
    // With no box chosen, steps reach the backend not at all.
    Steps(uad, bench, 3);
    uad.SimStop();
    EXPECT_TRUE(box.log.isEmpty());
    EXPECT_TRUE(reports.messages.isEmpty()); // no box chosen
    uad.BaseAddress = 2;                      // a second box that is not there
    uad.SimStart();
    uad.SimStop();
    // Only one AD box exists, so number 2 is not found and one run message says so.
    EXPECT_EQ(reports.messages.size(), 1);
    // With the library unavailable, start warns once through the bench and opens nothing, though
    // box 1 is present.
    ftdi.available = false;
    uad.BaseAddress = 1;
    uad.SimStart();
    uad.SimStop();
    EXPECT_TRUE(box.log.isEmpty());
    EXPECT_EQ(bench.warnings.size(), 1); // at the start; the stop does not warn again
}

TEST_F(ElvBoxesTest, AUad8PulledOutIsReportedOnce)
{
    FakeFtdiBox &box = ftdi.Add(QStringLiteral("ELV USB-AD-Wandler"), QStringLiteral("U1"));
    TUAD8 uad;
    uad.BaseAddress = 1;
    uad.SimStart();
    uad.MachEsJetzt();
    // From here every write, read and queue query fails.
    box.gone = true;
    box.log.clear();
    // Ten failing steps still give a single report, so the loss is reported once and not per step.
    Steps(uad, bench, 10);
    uad.SimStop();
    EXPECT_FALSE(uad.Connected());
    // Only close is logged, because writes and settings on a gone box are not recorded.
    EXPECT_EQ(box.log, QStringList{"close"});
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("ELV-UAD 8")));
}

TEST_F(ElvBoxesTest, TheUio88AlternatesItsPortsAndSendsEscapedOutputs)
{
    FakeFtdiBox &box = ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("S1"));
    TUIO88 uio;
    uio.BaseAddress = 1;
    // The preferred serial matches the only box, so S1 is opened.
    uio.PreferredSerialNo = QStringLiteral("S1");
    // DO0 and DO1 high make the output byte 3, sent escaped as 05 13.
    PinNamed(uio, QStringLiteral("DO0")).SetBool(true);
    PinNamed(uio, QStringLiteral("DO1")).SetBool(true);
    uio.SimStart();
    // It runs at 9600 baud with no flow control and a 1 ms read timeout, and writes nothing at
    // start.
    EXPECT_EQ(box.log, (QStringList{"open", "baud 9600", "line 8 1 even", "no flow control", "read timeout 1"}));
    box.log.clear();
    uio.MachEsJetzt(); // inputs asked
    uio.MachEsJetzt(); // outputs sent (3, escaped)
    // The reply carries 5 escaped, so DI0 and DI2 go high and DI1 stays low.
    box.incoming = Hex("0249051503");
    for (int i = 0; i < 10; ++i)
        uio.MachEsJetzt(); // the reply, a byte per input turn; then asked again
    uio.MachEsJetzt();
    // Each input request is preceded by a receive purge that clears stale bytes, and the output
    // frame follows in the next step.
    EXPECT_EQ(box.log.mid(0, 3), (QStringList{"purge rx", "write 02 49 03", "write 02 6f 05 13 03"}));
    // Unchanged outputs are not written again within the run.
    EXPECT_EQ(box.log.filter(QStringLiteral("write 02 6f")).size(), 1);
    EXPECT_TRUE(PinNamed(uio, QStringLiteral("DI0")).IsHigh());
    EXPECT_FALSE(PinNamed(uio, QStringLiteral("DI1")).IsHigh());
    EXPECT_TRUE(PinNamed(uio, QStringLiteral("DI2")).IsHigh());
    EXPECT_EQ(box.log.filter(QStringLiteral("write 02 49 03")).size(), 2);
    uio.SimStop();

    // Every start sends the outputs once, also all LOW.
    for (auto &pin : uio.Ports[0]->Pins)
        pin->SetBool(false);
    // Clearing the log here leaves only the second run's writes to check.
    box.log.clear();
    uio.SimStart();
    uio.MachEsJetzt();
    uio.MachEsJetzt();
    EXPECT_EQ(box.log.filter(QStringLiteral("write 02 6f")), QStringList{"write 02 6f 00 03"});
    uio.SimStop();
}

TEST_F(ElvBoxesTest, AUio88ReplyThatDoesNotComeIsAskedForAgain)
{
    FakeFtdiBox &box = ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("S1"));
    TUIO88 uio;
    uio.BaseAddress = 1;
    uio.SimStart();
    box.log.clear();
    uio.MachEsJetzt(); // asked
    box.incoming = Hex("0249"); // the reply breaks off
    for (int i = 0; i < 6; ++i)
        uio.MachEsJetzt();
    // While the reply is incomplete and the timeout has not passed, the input port does not ask
    // again.
    EXPECT_EQ(box.log.filter(QStringLiteral("write 02 49 03")).size(), 1);
    bench.clock.AdvanceMs(TUIO88DInPort::kReplyTimeoutMs + 1);
    uio.MachEsJetzt(); // the input port's turn again: asked again
    uio.MachEsJetzt();
    // 80h sets DI7 alone.
    box.incoming = Hex("02498003");
    for (int i = 0; i < 8; ++i)
        uio.MachEsJetzt();
    uio.SimStop();
    EXPECT_EQ(box.log.filter(QStringLiteral("write 02 49 03")).size(), 2);
    EXPECT_TRUE(PinNamed(uio, QStringLiteral("DI7")).IsHigh());
    EXPECT_FALSE(PinNamed(uio, QStringLiteral("DI0")).IsHigh());
}

TEST_F(ElvBoxesTest, AUio88WhosePreferredBoxIsGoneTakesTheBoxOfItsNumber)
{
    ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("S1"));
    FakeFtdiBox &second = ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("S2"));
    TUIO88 uio;
    uio.BaseAddress = 2;
    uio.PreferredSerialNo = QStringLiteral("OLD");
    // OLD is not among the boxes, so the second UIO88 by number, S2, is opened.
    uio.SimStart();
    // The serial of the box taken replaces the preferred one.
    EXPECT_EQ(uio.PreferredSerialNo, QStringLiteral("S2"));
    EXPECT_EQ(second.openCount, 1);
    uio.SimStop();

    // No box at all: nothing is set up, nothing runs.
    TUIO88 lonely;
    // With only two boxes, number 3 finds none and nothing is opened, so S2's open count stays 1.
    lonely.BaseAddress = 3;
    lonely.SimStart();
    Steps(lonely, bench, 3);
    lonely.SimStop();
    EXPECT_EQ(second.openCount, 1);
}

TEST_F(ElvBoxesTest, AUio88PulledOutIsReportedOnce)
{
    FakeFtdiBox &box = ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("S1"));
    TUIO88 uio;
    uio.BaseAddress = 1;
    uio.SimStart();
    box.gone = true;
    Steps(uio, bench, 10);
    uio.SimStop();
    ASSERT_EQ(reports.messages.size(), 1);
    // The message names the box type.
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("ELV-UIO88")));
}

TEST_F(ElvBoxesTest, DeviceListsRecordsAndSettings)
{
    ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("S1"));
    ftdi.Add(QStringLiteral("ELV USB-AD-Wandler"), QStringLiteral("U1"));
    ftdi.Add(QStringLiteral("ELV USB-I/O-Interface"), QStringLiteral("S2"));
    TUAD8 uad;
    uad.BaseAddress = 4;
    // Building the dialog and reading its data fills the lists from the backend; BaseAddress 4
    // lies beyond the single AD box and falls back to 0.
    uad.KonfigDialog = uad.CreateKonfigDialog();
    uad.getKonfigData();
    uad.KonfigDialog.reset();
    // Kein is the first entry, for no box; only AD boxes follow.
    EXPECT_EQ(uad.DeviceList, (QStringList{"Kein", "ELV-UAD 8 #2"}));
    EXPECT_EQ(uad.BaseAddress, 0);
    TUIO88 uio;
    uio.KonfigDialog = uio.CreateKonfigDialog();
    uio.getKonfigData();
    uio.KonfigDialog.reset();
    EXPECT_EQ(uio.DeviceList, (QStringList{"Kein", "ELV - UIO88 #1", "ELV - UIO88 #2"}));
    // Serial numbers line up with the entries after Kein.
    EXPECT_EQ(uio.SerialNumbers, (QStringList{"S1", "S2"}));

    uio.PreferredSerialNo = QStringLiteral("S2");
    const QByteArray record = RecordOf(uio);
    // The common record is followed by two bytes and then the preferred serial's text.
    EXPECT_EQ(record, BaseRecordOf(uio) + Hex("0602") + QByteArray("S2"));
    TUIO88 back;
    ReadRecord(back, record);
    EXPECT_EQ(back.PreferredSerialNo, QStringLiteral("S2"));
    QTemporaryDir dir;
    // The INI file lives in a temporary directory that is removed when the test ends.
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    uio.BaseAddress = 2;
    uio.WriteSettings(ini, QStringLiteral("U"));
    // The key is spelled Prefered_SerialNo, and Device holds the number as four digits.
    EXPECT_EQ(ini.ReadString(QStringLiteral("U"), QStringLiteral("Prefered_SerialNo"), QString()), QStringLiteral("S2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("U"), QStringLiteral("Device"), QString()), QStringLiteral("0002"));
    TUIO88 fromIni;
    fromIni.ReadSettings(ini, QStringLiteral("U"));
    EXPECT_EQ(fromIni.PreferredSerialNo, QStringLiteral("S2"));
    EXPECT_EQ(fromIni.BaseAddress, 2);
}

} // namespace
