// The IO-Warrior through its fake library: reports by product ID, writes
// only on change (and at every start), the read and its wait, a device
// that is not there or fails during the run, the device list, the
// library's session opened at load and closed at exit; without the library
// the same through hidapi (a fake backend recording the reports).
#include "hardware/serial_usb/iowarrior/Warrior.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "hardware/serial_usb/iowarrior/DLL_IOWarrior.h"
#include "platform/HidDevices.h"
#include "support/ScopedLanguage.h"
#include <deque>
#include <memory>

namespace {

using namespace boxtest;

// A chip of the fake HID backend: what was written to it, the input
// reports it holds; it can be pulled out. An open device shares it, so it
// outlives the backend.
struct FakeChip {
    // Reported by Enumerate as it stands; Path is the only field Open compares.
    HidDeviceInfo info;
    // The entries "open", "write <hex>", "read" and "close" are added in call order, and the tests
    // compare the whole list.
    QStringList log;
    // Input reports are handed out front first, one per successful read; an empty queue makes a
    // read return 0.
    std::deque<QByteArray> reports;
    // When set, writes and reads fail with -1 and Open skips the chip, while its log and queue
    // stay readable.
    bool gone = false;
};

// An opened chip: every call goes to the shared FakeChip, so the test sees the traffic and can
// pull the chip out while the device is still held.
class FakeHidDevice : public HidDevice {
public:
    explicit FakeHidDevice(std::shared_ptr<FakeChip> chip) : m_chip(std::move(chip)) {}
    // Destruction logs "close", which is how the tests see the device released at a new start or
    // when no device is chosen.
    ~FakeHidDevice() override { m_chip->log << QStringLiteral("close"); }
    int WriteOutputReport(const QByteArray &report) override
    {
        if (m_chip->gone)
            return -1;
        // Bytes are logged as lowercase hex split by spaces, e.g. the report 00 01 00 00 80 logs
        // "write 00 01 00 00 80".
        m_chip->log << QStringLiteral("write ") + QString::fromLatin1(report.toHex(' '));
        return int(report.size());
    }
    // Feature reports always fail with -1 and leave nothing in the log.
    int SendFeatureReport(const QByteArray &) override { return -1; }
    int GetFeatureReport(QByteArray &) override { return -1; }
    // The timeout is ignored, so a read never waits: it gives -1 when the chip is gone, 0 with an
    // empty queue, else the front report.
    int ReadInputReport(char *buffer, int size, int) override
    {
        if (m_chip->gone)
            return -1;
        m_chip->log << QStringLiteral("read");
        if (m_chip->reports.empty())
            return 0;
        const QByteArray report = m_chip->reports.front();
        m_chip->reports.pop_front();
        // A report longer than the buffer is cut, e.g. four bytes into a two-byte buffer copies
        // and returns 2.
        const int n = std::min(size, int(report.size()));
        std::copy_n(report.constData(), n, buffer);
        return n;
    }

private:
    std::shared_ptr<FakeChip> m_chip;
};

// Installs itself as the HID backend for its lifetime and removes itself on destruction; copying
// is deleted so no second object uninstalls it.
class FakeHid : public HidBackend {
public:
    FakeHid() { HidBackend::Install(this); }
    ~FakeHid() override { HidBackend::Install(nullptr); }
    FakeHid(const FakeHid &) = delete;
    FakeHid &operator=(const FakeHid &) = delete;

    FakeChip &Add(uint16_t vendor, uint16_t product, int interface)
    {
        HidDeviceInfo info;
        // Paths number the chips in the order they are added: the first is /dev/hidraw0, the
        // fourth /dev/hidraw3.
        info.Path = QStringLiteral("/dev/hidraw%1").arg(chips.size());
        info.VendorId = vendor;
        info.ProductId = product;
        info.Interface = interface;
        // Each chip lives behind its own shared pointer, so the returned reference stays valid
        // when the vector grows.
        return *chips.emplace_back(std::make_shared<FakeChip>(FakeChip{info, {}, {}, false}));
    }
    // Setting available to false lets a test behave as if hidapi were not there.
    bool Available() override { return available; }
    std::vector<HidDeviceInfo> Enumerate() override
    {
        // Counting enumerations lets a test check that no device list was made.
        ++lists;
        std::vector<HidDeviceInfo> list;
        for (const std::shared_ptr<FakeChip> &c : chips)
            list.push_back(c->info);
        return list;
    }
    std::unique_ptr<HidDevice> Open(const QString &path, QString * = nullptr) override
    {
        // Matches by path and skips pulled-out chips, returning null when none fits; the device it
        // returns shares the chip.
        for (const std::shared_ptr<FakeChip> &c : chips)
            if (c->info.Path == path && !c->gone) {
                c->log << QStringLiteral("open");
                return std::make_unique<FakeHidDevice>(c);
            }
        return nullptr;
    }

    bool available = true;
    int lists = 0;
    std::vector<std::shared_ptr<FakeChip>> chips;
};

// The 32 read pins show the four bytes of `pins`, byte d on port d.
void ExpectReadPins(TWarrior &chip, uint32_t pins)
{
    // Pin Rd.n is bit 8*d+n, e.g. for 0x80010203 R0.0 and R0.1 are high (byte 0 is 03) and R3.7 is
    // high (byte 3 is 80).
    for (int d = 0; d < 4; ++d)
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(PinNamed(chip, QStringLiteral("R%1.%2").arg(d).arg(n)).IsHigh(), ((pins >> (8 * d + n)) & 1) != 0)
                << "R" << d << "." << n;
}

class WarriorTest : public ::testing::Test {
protected:
    ScopedLanguage language;
    CardBench bench;
    RunReports reports;
    ScopedMakerFolder folder{FakeFolder()};
    // The fake library loads from libiowkit.so in the fake folder; tests that want no library map
    // iowkit.dll to libnothing.so instead.
    FakeMakerLibrary fake{FakePath(QStringLiteral("libiowkit.so"))};
    TWarrior chip;
};

TEST_F(WarriorTest, AnIOWarrior40WritesFourPortBytesOnChangeAndReadsAllFour)
{
    // Number 1 picks the first device; the next tests show that 0 picks none.
    chip.BaseAddress = 1;
    PinNamed(chip, QStringLiteral("W0.0")).SetBool(true);
    PinNamed(chip, QStringLiteral("W3.7")).SetBool(true);
    // The fake's reads return "in" as the value of all four ports together.
    fake.Set(QStringLiteral("in"), double(0x80010203u));
    chip.SimStart();
    chip.MachEsJetzt();
    chip.MachEsJetzt();
    PinNamed(chip, QStringLiteral("W2.1")).SetBool(true);
    chip.MachEsJetzt();
    // Product 0x1500 is the fake's default and gets five-byte reports: ID 0, then ports 0 to 3,
    // with W0.0 as 01 on port 0 and W3.7 as 80 on port 3. The unchanged second step only reads;
    // W2.1 adds 02 on port 2.
    EXPECT_EQ(fake.Calls(), (QStringList{"IowKitOpenDevice()", "IowKitGetDeviceHandle(1)", "IowKitGetProductId(0x101)",
                                         "IowKitWrite(0x101, 0, 00 01 00 00 80 , 5)", "IowKitReadImmediate(0x101)",
                                         "IowKitReadImmediate(0x101)", "IowKitWrite(0x101, 0, 00 01 00 02 80 , 5)",
                                         "IowKitReadImmediate(0x101)"}));
    // Calls 4 and 5, the first two reads, lie about 10 ms apart.
    EXPECT_NEAR(fake.TimeMs(5) - fake.TimeMs(4), 10.0, 0.2);
    ExpectReadPins(chip, 0x80010203u);
}

TEST_F(WarriorTest, AnIOWarrior24WritesTwoBytesAndIgnoresPortsTwoAndThree)
{
    // Device 2 reports product 0x1501, the IO-Warrior 24 of this test.
    fake.Set(QStringLiteral("pid2"), 0x1501);
    chip.BaseAddress = 2;
    chip.SimStart();
    chip.MachEsJetzt();
    PinNamed(chip, QStringLiteral("W2.0")).SetBool(true);
    chip.MachEsJetzt();
    // Three bytes go out: the ID and ports 0 and 1; W2.0 lies on a port the 24 lacks, so it brings
    // no second write.
    EXPECT_EQ(fake.CallsOf(QStringLiteral("IowKitWrite")), QStringList{"IowKitWrite(0x102, 0, 00 00 00 , 3)"});
    // An unknown product writes nothing, but reads.
    fake.Set(QStringLiteral("pid2"), 0x1234);
    // The session from the first start stays open, so the new start only fetches the handle;
    // product 0x1234 writes nothing but still reads.
    fake.Clear();
    chip.SimStart();
    chip.MachEsJetzt();
    EXPECT_EQ(fake.Calls(), (QStringList{"IowKitGetDeviceHandle(2)", "IowKitGetProductId(0x102)",
                                         "IowKitReadImmediate(0x102)"}));
}

TEST_F(WarriorTest, NoDeviceNoCallsAndAFailingWriteIsReportedOnce)
{
    // Number 0 opens only the session and fetches no handle.
    chip.BaseAddress = 0;
    chip.SimStart();
    Steps(chip, bench, 3);
    EXPECT_EQ(fake.Calls(), QStringList{"IowKitOpenDevice()"});

    chip.BaseAddress = 1;
    chip.SimStart();
    // From now on the fake's writes return 0, as with an unplugged chip.
    fake.Set(QStringLiteral("gone"), 1);
    fake.Clear();
    Steps(chip, bench, 5);
    // After the failed first write, five steps make no further call, and a single message names
    // the device.
    EXPECT_EQ(fake.Calls(), QStringList{"IowKitWrite(0x101, 0, 00 00 00 00 00 , 5)"});
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("IO-Warrior 24/40")));
}

TEST_F(WarriorTest, TheDeviceListIsMadeOnceAndAStoredNumberBeyondItIsReset)
{
    // Number 3 is beyond the fake's two devices.
    chip.BaseAddress = 3;
    chip.KonfigDialog = chip.CreateKonfigDialog();
    chip.getKonfigData();
    // "Kein" comes first, then one entry per device; the stored number that has no entry falls
    // back to 0.
    EXPECT_EQ(chip.DeviceList, (QStringList{"Kein", "IO-Warrior #1", "IO-Warrior #2"}));
    EXPECT_EQ(chip.BaseAddress, 0);
    // With three devices now, the list still has three entries because it is built only once.
    fake.Set(QStringLiteral("devices"), 3);
    chip.getKonfigData();
    EXPECT_EQ(chip.DeviceList.size(), 3);
    chip.KonfigDialog.reset();
}

TEST_F(WarriorTest, TheSessionIsClosedWhenTheProgramEnds)
{
    // Checking the driver loads the library and opens its session.
    ASSERT_TRUE(chip.CheckDriver());
    fake.Clear();
    // Unloading at exit closes that session and unloads the library.
    MakerLibraries::UnloadAtExit();
    EXPECT_EQ(fake.Calls(), QStringList{"IowKitCloseDevice(session)"});
    EXPECT_FALSE(IOWarrior().Library.Loaded());
}

TEST_F(WarriorTest, WithoutTheLibraryNorHidAWarningAndOnlyKein)
{
    FakeHid hid;
    hid.available = false;
    // Neither hidapi nor the maker's library can be had.
    folder.Map(QStringLiteral("iowkit.dll"), QStringLiteral("libnothing.so"));
    chip.KonfigDialog = chip.CreateKonfigDialog();
    chip.getKonfigData();
    chip.KonfigDialog.reset();
    EXPECT_EQ(chip.DeviceList, QStringList{"Kein"});
    chip.BaseAddress = 1;
    chip.SimStart();
    Steps(chip, bench, 2);
    EXPECT_TRUE(fake.Calls().isEmpty());
    // The dialog offers only "Kein", the run calls nothing in the library, and two warnings are
    // given.
    EXPECT_EQ(bench.warnings.size(), 2);
}

// Without the maker's library the chips' port interfaces are found and
// driven through hidapi.
class WarriorHidTest : public WarriorTest {
protected:
    // Maps iowkit.dll away so only hidapi is left, then adds four chips: two interfaces of one
    // 0x07C0 0x1500, a 0x1500 of another vendor, and a 0x07C0 0x1501.
    void SetUp() override
    {
        folder.Map(QStringLiteral("iowkit.dll"), QStringLiteral("libnothing.so"));
        hid.Add(0x07C0, 0x1500, 0);
        hid.Add(0x07C0, 0x1500, 1); // the special-mode interface of the same chip
        hid.Add(0x1234, 0x1500, 0); // another maker's device
        hid.Add(0x07C0, 0x1501, 0);
    }
    // Forty is the first chip, interface 0; TwentyFour is the fourth.
    FakeChip &Forty() { return *hid.chips[0]; }
    FakeChip &TwentyFour() { return *hid.chips[3]; }
    FakeHid hid;
};

TEST_F(WarriorHidTest, TheDeviceListNamesThePortInterfacesOfTheChips)
{
    chip.KonfigDialog = chip.CreateKonfigDialog();
    chip.getKonfigData();
    chip.KonfigDialog.reset();
    // Only the two 0x07C0 chips on interface 0 are listed; interface 1 and the other vendor are
    // left out.
    EXPECT_EQ(chip.DeviceList, (QStringList{"Kein", "IO-Warrior #1", "IO-Warrior #2"}));
    EXPECT_TRUE(bench.warnings.isEmpty());
    EXPECT_TRUE(fake.Calls().isEmpty());
}

TEST_F(WarriorHidTest, AnIOWarrior40WritesItsReportOnChangeAndKeepsTheNewestReading)
{
    chip.BaseAddress = 1;
    PinNamed(chip, QStringLiteral("W0.0")).SetBool(true);
    PinNamed(chip, QStringLiteral("W3.7")).SetBool(true);
    chip.SimStart();
    // The bytes are ports 0 to 3, so the second report, 03 02 01 80, is the value 0x80010203.
    Forty().reports = {QByteArray::fromHex("01000000"), QByteArray::fromHex("03020180")};
    Steps(chip, bench, 1, 20);
    Steps(chip, bench, 1, 20);
    PinNamed(chip, QStringLiteral("W2.1")).SetBool(true);
    Steps(chip, bench, 1, 20);
    // The pins end with the newer of the two queued reports, and a second write comes only when
    // W2.1 changes.
    EXPECT_EQ(Forty().log, (QStringList{"open", "write 00 01 00 00 80", "read", "read", "read", "read",
                                        "write 00 01 00 02 80", "read"}));
    // The newest report holds while no other comes.
    ExpectReadPins(chip, 0x80010203u);
    // Every start writes the ports again, on a chip opened anew.
    chip.SimStart();
    Steps(chip, bench, 1, 20);
    // Skipping the first run's eight entries shows that the start closes and reopens the chip and
    // writes the unchanged state once more.
    EXPECT_EQ(Forty().log.mid(8), (QStringList{"close", "open", "write 00 01 00 02 80", "read"}));
}

TEST_F(WarriorHidTest, AnIOWarrior24WritesTwoPortBytesAndNoDeviceOpensNothing)
{
    chip.BaseAddress = 2;
    chip.SimStart();
    Steps(chip, bench, 1, 20);
    PinNamed(chip, QStringLiteral("W2.0")).SetBool(true);
    Steps(chip, bench, 1, 20);
    // The 24 gets three bytes, the ID and two ports; W2.0 is beyond them and brings no write.
    EXPECT_EQ(TwentyFour().log, (QStringList{"open", "write 00 00 00", "read", "read"}));

    chip.BaseAddress = 0;
    hid.lists = 0;
    chip.SimStart();
    Steps(chip, bench, 3, 20);
    // With no device chosen, the start closes the open chip and does not enumerate at all.
    EXPECT_EQ(hid.lists, 0);
    EXPECT_EQ(TwentyFour().log.mid(4), QStringList{"close"});
    // The 40 was never opened in this test.
    EXPECT_TRUE(Forty().log.isEmpty());
}

TEST_F(WarriorHidTest, AChipPulledOutIsReportedOnceAndLeftAlone)
{
    Sprachen::SetLanguageIndex(1);
    chip.BaseAddress = 1;
    chip.SimStart();
    Steps(chip, bench, 2, 20);
    // Pulling the chip out makes its writes and reads fail from now on.
    Forty().gone = true;
    PinNamed(chip, QStringLiteral("W1.0")).SetBool(true);
    Steps(chip, bench, 20, 20);
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("IO-Warrior 24/40")));
    // After the loss the log stops, even though W1.0 changed, and one message is made.
    EXPECT_EQ(Forty().log, (QStringList{"open", "write 00 00 00 00 00", "read", "read"}));
    // A read that fails is a loss as well; the next run reports it again.
    Forty().gone = false;
    // The start opens the chip while it is there; pulling it out before the steps makes the reads
    // fail, and this run reports once more.
    chip.SimStart();
    Forty().gone = true;
    Steps(chip, bench, 5, 20);
    EXPECT_EQ(reports.messages.size(), 2);
    Forty().gone = false;
    Forty().log.clear();
    // W1.0 is still high, so after the close and reopen port 1 is written as 01.
    chip.SimStart();
    Steps(chip, bench, 1, 20);
    EXPECT_EQ(Forty().log, (QStringList{"close", "open", "write 00 00 01 00 00", "read"}));
}

} // namespace
