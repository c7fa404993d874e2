// SERAI 8/12 USB and CompuLAB USB: on this system their kernel drivers'
// device files do not exist, so a run leaves them alone; through a fake
// device file that records the control calls, the SERAI's firmware load and
// chip accesses and the CompuLAB's exchanges and value phases.
#include "hardware/serial_usb/usb_device_files/Compulab_USB.h"
#include "hardware/serial_usb/usb_device_files/Serai812_USB.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "support/ScopedLanguage.h"
#include <deque>

namespace {

using namespace boxtest;

// Device files that record "name code in-hex [out-hex]" and answer from a
// queue of replies (zeros when it is empty).
struct FakeFiles {
    // Each name given to the installed factory, in opening order; the CompuLAB phase test reads
    // the first one.
    QStringList opened;
    // Every Control call is logged here, including those that then fail because failing is set.
    QStringList calls;
    // Each successful call takes the front reply; once the queue is empty, out is zeroed (other
    // than for the download code).
    std::deque<QByteArray> replies;
    // When set, Control still logs the call but returns false and leaves out untouched.
    bool failing = false;
};

// All instances share one FakeFiles, so a test sees a single sequence of calls even if the box
// opens its file more than once.
class FakeFile : public ControlDeviceFile {
public:
    FakeFile(FakeFiles &files, QString name) : m_files(files), m_name(std::move(name)) {}
    // The code is logged in hex without leading zeros and the input bytes in hex. For the download
    // code, out is also logged as it arrives, which is how the firmware test sees the image the
    // box sends.
    bool Control(uint32_t code, const QByteArray &in, QByteArray &out) override
    {
        QString line = QStringLiteral("%1 %2").arg(code, 0, 16).arg(QString::fromLatin1(in.toHex()));
        if (code == TSerai812_USB::kAnchorDownload)
            line += QLatin1Char(' ') + QString::fromLatin1(out.toHex());
        m_files.calls << line;
        if (m_files.failing)
            return false;
        if (!m_files.replies.empty()) {
            const QByteArray reply = m_files.replies.front();
            m_files.replies.pop_front();
            // Only the first reply.size() bytes of out are overwritten, so a shorter reply leaves
            // the rest of out as the box passed it in.
            out.replace(0, reply.size(), reply);
        } else if (code != TSerai812_USB::kAnchorDownload) {
            // Out is cleared only when no reply is queued, and never for the download code, whose
            // out buffer keeps what the box sent.
            out.fill('\0');
        }
        return true;
    }

private:
    // This is a reference to the fixture's member, so the fake files must not outlive the fixture.
    FakeFiles &m_files;
    QString m_name;
};

class UsbDeviceFilesTest : public ::testing::Test {
protected:
    void InstallFakes()
    {
        // Every open that the boxes make from here on is logged by name and served by a new
        // FakeFile.
        ControlDeviceFiles::Install([this](const QString &name) -> std::unique_ptr<ControlDeviceFile> {
            files.opened << name;
            return std::make_unique<FakeFile>(files, name);
        });
    }
    // The lambda captures this, so an empty factory is installed again on teardown; without that,
    // a later test would open files that write into a destroyed fixture.
    ~UsbDeviceFilesTest() override { ControlDeviceFiles::Install({}); }

    ScopedLanguage language;
    CardBench bench;
    // Collects the messages the boxes report during a run; the tests count them.
    RunReports reports;
    FakeFiles files;
};

// Four records in the text form SetFirmware takes. Both the image test and the download logged at
// the SERAI's start are built from them.
const QStringList kFirmware{":0300000002001F3E", ":0200F000AA55", ":00000001FF", ":01000500EE"};

// No fakes are installed here, so the real device files are looked for and are not found on this
// system.
TEST_F(UsbDeviceFilesTest, OnThisSystemNeitherBoxIsOpened)
{
    TSerai812_USB serai;
    serai.BaseAddress = 1;
    serai.SetFirmware(kFirmware);
    TCompulab_USB clab;
    clab.BaseAddress = 1;
    // Both boxes are cast to TIOInterface so that one loop body drives them. The SERAI's analogue
    // pin is called An0 and the CompuLAB's is called A.
    for (TIOInterface *box : {static_cast<TIOInterface *>(&serai), static_cast<TIOInterface *>(&clab)}) {
        PinNamed(*box, box == &serai ? QStringLiteral("An0") : QStringLiteral("A")).SetValue(1.5);
        box->SimStart();
        Steps(*box, bench, 3);
        box->SimStop();
        // Nothing was read from a device, so the value set before the start is still there after
        // three steps.
        EXPECT_DOUBLE_EQ(double(PinNamed(*box, box == &serai ? QStringLiteral("An0") : QStringLiteral("A")).Value), 1.5);
    }
    EXPECT_FALSE(serai.Opened());
    // Each box says so at its start, naming its device file.
    ASSERT_EQ(reports.messages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString &told = reports.messages[i];
        // The first message belongs to the SERAI and the second to the CompuLAB, each starting
        // with its name and then the device-file prefix.
        EXPECT_TRUE(told.startsWith((i == 0 ? serai.Name : clab.Name) + QStringLiteral(" an \\\\.\\"))) << told.toStdString();
    }
    EXPECT_TRUE(bench.warnings.isEmpty());
}

TEST_F(UsbDeviceFilesTest, TheFirmwareImageAndTheVendorRequests)
{
    // Bytes at their addresses up to the first record without data.
    QByteArray image = TSerai812_USB::FirmwareImage(kFirmware);
    // The image runs up to the last byte of the data before the first record without data.
    ASSERT_EQ(image.size(), 0xF2);
    EXPECT_EQ(image.left(3), Hex("02001f"));
    EXPECT_EQ(image.mid(0xF0), Hex("aa55"));
    // A byte that no record covers stays zero.
    EXPECT_EQ(image.at(5), 0);
    EXPECT_EQ(TSerai812_USB::VendorRequest(0x7F92, 1, false, 1), Hex("a000927f000001000001"));
    EXPECT_EQ(TSerai812_USB::VendorRequest(0x0200, 16, true), Hex("a0000002000010000100"));
    // Box number 1 maps to the device file numbered 0.
    EXPECT_EQ(TSerai812_USB::DeviceFileName(1), QStringLiteral("\\\\.\\ezusb-0"));
}

TEST_F(UsbDeviceFilesTest, TheSeraiLoadsItsFirmwareThenReadsAndWritesTheChip)
{
    InstallFakes();
    TSerai812_USB serai;
    // Without firmware the box is not opened at all.
    serai.BaseAddress = 1;
    serai.SimStart();
    serai.SimStop();
    // Without firmware the box never asks for a device file, so nothing is opened.
    EXPECT_TRUE(files.opened.isEmpty());

    serai.SetFirmware(kFirmware);
    // With port C set as output, the box reports 8 inputs.
    serai.SetPortCOutput(true);
    EXPECT_EQ(serai.InputCount, 8);
    PinNamed(serai, QStringLiteral("PC0")).SetBool(true);
    serai.SimStart();
    EXPECT_EQ(files.opened, QStringList{"\\\\.\\ezusb-0"});
    // At the start, one vendor request is sent, then the download carrying the whole image in its
    // out buffer, then a request that differs from the first only in its last byte.
    EXPECT_EQ(files.calls, (QStringList{"222014 a000927f000001000001", "22206d 0000 " + QString::fromLatin1(TSerai812_USB::FirmwareImage(kFirmware).toHex()),
                                         "222014 a000927f000001000000"}));
    files.calls.clear();
    // Two 41-byte replies, one taken by each reading call of the step: the first holds the
    // analogue readings, the second the pin bytes.
    QByteArray readings(41, '\0');
    readings[0] = char(0x9C);
    readings[1] = char(0x04);
    QByteArray pins(41, '\0');
    // The pin bytes decode as follows: 0x30 has bits 4 and 5 set, so PA4 and PA5 are high; 0xA0
    // has bits 5 and 7 set, so PB5 and PB7 are high and PB6 is low.
    pins[0] = char(0x30);
    pins[1] = char(0xA0);
    files.replies = {readings, pins};
    // The clock is moved 1 ms so that the step falls on a new tick; on the same tick the box does
    // nothing.
    bench.clock.AdvanceMs(1);
    serai.MachEsJetzt();
    EXPECT_DOUBLE_EQ(double(PinNamed(serai, QStringLiteral("An0")).Value), 2.5);
    EXPECT_TRUE(PinNamed(serai, QStringLiteral("PA4")).IsHigh());
    EXPECT_TRUE(PinNamed(serai, QStringLiteral("PA5")).IsHigh());
    EXPECT_TRUE(PinNamed(serai, QStringLiteral("PB5")).IsHigh());
    EXPECT_FALSE(PinNamed(serai, QStringLiteral("PB6")).IsHigh());
    EXPECT_TRUE(PinNamed(serai, QStringLiteral("PB7")).IsHigh());
    serai.MachEsJetzt(); // the same tick: nothing
    bench.clock.AdvanceMs(1);
    serai.MachEsJetzt(); // port C unchanged: not written again
    serai.SimStop();
    // The first step makes two reads and one port C write. The later step makes the same two reads
    // without the write. The stop sends the same request as the start's first.
    EXPECT_EQ(files.calls, (QStringList{"222014 a0000002000010000100", "222014 a000997f000003000100",
                                         "222014 a0001002000001000001", "222014 a0000002000010000100",
                                         "222014 a000997f000003000100", "222014 a000927f000001000001"}));
}

TEST_F(UsbDeviceFilesTest, TheCompulabPhasesFollowTheAnalogueGroups)
{
    InstallFakes();
    struct Case {
        bool low, high;
        QStringList commands; // the phases asked for, after the start's
    };
    // With neither group, no phase command follows the start. With the low group alone, the step
    // commands alternate between two values. With both groups, three different commands follow one
    // another.
    const Case cases[] = {{false, false, {}},
                          {true, false, {"4 17340000", "4 17348000", "4 17340000"}},
                          {true, true, {"4 17340000", "4 17344000", "4 17348000"}}};
    for (const Case &c : cases) {
        TCompulab_USB clab;
        clab.BaseAddress = 2;
        clab.AnalogueLow = c.low;
        clab.AnalogueHigh = c.high;
        files.calls.clear();
        clab.SimStart();
        // Whatever the groups, the start makes exactly one call: a code-4 command.
        EXPECT_EQ(files.calls, QStringList{"4 17348000"});
        files.calls.clear();
        Steps(clab, bench, 3);
        clab.SimStop();
        EXPECT_EQ(files.calls.filter(QRegularExpression(QStringLiteral("^4 "))), c.commands) << c.low << c.high;
        // Each of the three steps makes one code-8 exchange.
        EXPECT_EQ(files.calls.filter(QRegularExpression(QStringLiteral("^8 "))).size(), 3);
    }
    // Box number 2 maps to the device file numbered 1.
    EXPECT_EQ(files.opened.value(0), QStringLiteral("\\\\.\\CompuLABusb_1"));
}

TEST_F(UsbDeviceFilesTest, TheCompulabReadsItsReplyAndWritesItsOutputs)
{
    InstallFakes();
    TCompulab_USB clab;
    clab.BaseAddress = 1;
    clab.AnalogueLow = true;
    PinNamed(clab, QStringLiteral("DO0")).SetBool(true);
    PinNamed(clab, QStringLiteral("DO7")).SetBool(true);
    clab.SimStart();
    files.replies = {QByteArray(8, '\0'), Hex("00f1ff00030000ff"), QByteArray(8, '\0'), Hex("00f1ff0003ff0000")};
    // The start's reply, then step one (main values), its command, step two (first group).
    files.replies.pop_front();
    const double before = bench.NowMs();
    clab.MachEsJetzt();
    // One step takes about 5 ms of bench time.
    EXPECT_NEAR(bench.NowMs() - before, 5.0, 0.2);
    EXPECT_EQ(files.calls.value(1), QStringLiteral("8 06810000"));
    EXPECT_DOUBLE_EQ(double(PinNamed(clab, QStringLiteral("A")).Value), 5.0);
    EXPECT_DOUBLE_EQ(double(PinNamed(clab, QStringLiteral("B")).Value), 0.0);
    // DI0 belongs to the analogue group when AnalogueLow is set, so the main reply leaves it low.
    EXPECT_FALSE(PinNamed(clab, QStringLiteral("DI0")).IsHigh()); // analogue group
    EXPECT_TRUE(PinNamed(clab, QStringLiteral("DI4")).IsHigh());
    EXPECT_TRUE(PinNamed(clab, QStringLiteral("DI7")).IsHigh());
    clab.MachEsJetzt();
    // The second step reads the group, and DI0 now carries a voltage instead of a level.
    EXPECT_DOUBLE_EQ(double(PinNamed(clab, QStringLiteral("DI0")).Value), 5.0);
    // The reading is a byte times 4 on a 1023 scale over 5 V: 255 * 4 = 1020, and 1020 / 1023 * 5
    // ≈ 4.985 V.
    EXPECT_NEAR(double(PinNamed(clab, QStringLiteral("DI2")).Value), 255 * 4 / 1023.0 * 5.0, 1e-9);
    clab.SimStop();
    // Each value is its byte times 4 plus low bits taken from the third byte: 0xFF * 4 + 14 = 1034
    // and 0x10 * 4 + 2 = 66, each over 1023 and times 5 V.
    const std::array<double, 2> pair = TCompulab_USB::PairVolts(0xFF, 0x10, 0x1E);
    EXPECT_DOUBLE_EQ(pair[0], (1020 + 14) / 1023.0 * 5.0);
    EXPECT_DOUBLE_EQ(pair[1], (64 + 2) / 1023.0 * 5.0);
}

TEST_F(UsbDeviceFilesTest, ABoxWhoseDeviceFileFailsIsReportedOnce)
{
    InstallFakes();
    TCompulab_USB clab;
    clab.BaseAddress = 1;
    clab.SimStart();
    // Failing is set only after the start, so the start itself succeeds.
    files.failing = true;
    files.calls.clear();
    Steps(clab, bench, 5);
    clab.SimStop();
    // After the first failed call, the box makes no further calls for the rest of the run.
    EXPECT_EQ(files.calls.size(), 1);
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("CompuLAB USB")));
}

TEST_F(UsbDeviceFilesTest, RecordsKeepPortCAndTheGroups)
{
    TSerai812_USB serai;
    serai.SetPortCOutput(true);
    // With port C as output, the record gets one byte more than the base record.
    EXPECT_EQ(RecordOf(serai), BaseRecordOf(serai) + Hex("09"));
    TSerai812_USB back;
    // Reading the record back restores port C as output, and with it the count of 8 inputs.
    ReadRecord(back, RecordOf(serai));
    EXPECT_TRUE(back.PortCOutput());
    EXPECT_EQ(back.InputCount, 8);
    TCompulab_USB clab;
    clab.AnalogueHigh = true;
    // With the high group set, the CompuLAB record gets two bytes more than its base record.
    EXPECT_EQ(RecordOf(clab), BaseRecordOf(clab) + Hex("0809"));
}

} // namespace
