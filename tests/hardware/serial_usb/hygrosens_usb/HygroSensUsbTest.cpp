// The HYGROSENS USB cards through their fake libraries: the card search by
// product code, the 100 ms rhythm, the 8841's modes and converter, the
// IN32-OUT32's ports in turn, a card that stops answering, the missing
// library; the watchdog relay card on a simulated parallel port.
#include "hardware/serial_usb/hygrosens_usb/HT_USB.h"
#include "hardware/serial_usb/hygrosens_usb/WatchdogRel.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "platform/PortSpace.h"
#include "support/ScopedLanguage.h"
#include <functional>

namespace {

using namespace boxtest;

// Each test runs with a fixed language, a bench clock, caught run reports and a folder in which
// each of the three libraries is one FakeMakerLibrary, scripted with Set and read back with Calls.
class HygroSensUsbTest : public ::testing::Test {
protected:
    // Prepares and starts a card; the log then shows the run only.
    void Start(THygroSensUsbCard &card, FakeMakerLibrary &fake)
    {
        // Prepare searches for the card before "running" is set, so the search's OpenDevice and
        // GetDeviceError calls are not logged and the log starts with the run.
        card.Prepare();
        fake.Set(QStringLiteral("running"), 1);
        card.SimStart();
    }

    ScopedLanguage language;
    CardBench bench;
    RunReports reports;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary adda{FakePath(QStringLiteral("libusb8ioadd.so"))};
    FakeMakerLibrary io32{FakePath(QStringLiteral("libusb32io.so"))};
    FakeMakerLibrary rel{FakePath(QStringLiteral("libusb8io.so"))};
};

// Each type adds its own offset (256, 512 or 1024) to BaseAddress, and the card is the index
// holding that product code. The relay card at base 3 wants 259, which is at index 2; index 0
// holds 258 and index 1 nothing. At base 4 it wants 260, which no index holds, so DeviceIndex is
// kNotFound.
TEST_F(HygroSensUsbTest, TheCardIsFoundByItsNumberPlusTheOffsetOfItsType)
{
    struct Case {
        std::function<std::unique_ptr<THygroSensUsbCard>()> make;
        FakeMakerLibrary *fake;
        int code;
    };
    const Case cases[] = {{[] { return std::make_unique<THT_USB_REL>(); }, &rel, 259},
                          {[] { return std::make_unique<THT_USB_32In32Out>(); }, &io32, 515},
                          {[] { return std::make_unique<THT_USB_8841>(); }, &adda, 1027}};
    for (const Case &c : cases) {
        c.fake->Set(QStringLiteral("code0"), c.code - 1);
        c.fake->Set(QStringLiteral("code2"), c.code);
        std::unique_ptr<THygroSensUsbCard> card = c.make();
        card->BaseAddress = 3;
        card->Prepare();
        EXPECT_EQ(card->DeviceIndex(), 2) << c.code;
        card->BaseAddress = 4;
        card->Prepare();
        EXPECT_EQ(card->DeviceIndex(), THygroSensUsbCard::kNotFound) << c.code;
    }
}

TEST_F(HygroSensUsbTest, The8841InMode2ReadsSingleAndDifferentialChannelsAtMostEvery100Ms)
{
    // Code 1024 + 5 puts an 8841 with base 5 at index 1, and input byte 0x81 sets DI0 and DI7. The
    // converter bytes after the first are 200, 0 and 0x80; byte 0 keeps the fake's default.
    adda.Set(QStringLiteral("code1"), 1024 + 5);
    adda.Set(QStringLiteral("in"), 0x81);
    adda.Set(QStringLiteral("ad1"), 200);
    adda.Set(QStringLiteral("ad2"), 0);
    adda.Set(QStringLiteral("ad3"), 0x80);
    THT_USB_8841 card;
    card.BaseAddress = 5;
    card.Analogue().SetMode(2);
    card.RebuildPinList();
    PinNamed(card, QStringLiteral("DO2")).SetBool(true);
    PinNamed(card, QStringLiteral("DA")).SetValue(1.0L);
    Start(card, adda);
    card.MachEsJetzt();
    bench.clock.AdvanceMs(50);
    card.MachEsJetzt();
    // One transfer reads the input byte, then the four converter bytes at I2C address 0x90, then
    // writes two bytes whose first, 64h, is ControlByte(2). Each call is followed by an error
    // query.
    EXPECT_EQ(adda.Calls(), (QStringList{"OpenDevice(1, EZUSB, 0, 0)", "SetDeviceEnabled(1, 1)", "PB_ReadByte(1, 0x2)",
                                         "GetDeviceError(1)", "I2C_ReadBlock(1, 0x90, 4)", "GetDeviceError(1)",
                                         "I2C_WriteBlock(1, 0x90, 64 66, 2)", "GetDeviceError(1)"}));
    EXPECT_EQ(card.Analogue().Pin(2).Anschluss, QStringLiteral("AD23"));
    EXPECT_DOUBLE_EQ(double(card.Analogue().Pin(0).Value), 200.0);
    EXPECT_DOUBLE_EQ(double(card.Analogue().Pin(1).Value), 0.0);
    // The differential channel AD23 reads its byte 0x80 as -128, while the single channels give
    // 200 and 0 unchanged.
    EXPECT_DOUBLE_EQ(double(card.Analogue().Pin(2).Value), -128.0);
    EXPECT_TRUE(PinNamed(card, QStringLiteral("DI0")).IsHigh());
    EXPECT_FALSE(PinNamed(card, QStringLiteral("DI1")).IsHigh());
    EXPECT_TRUE(PinNamed(card, QStringLiteral("DI7")).IsHigh());
    // 100 ms after the first transfer is not yet more than 100 ms.
    adda.Clear();
    // Transfers are timed from the first one: at 100 ms none follows and at 101 ms the next read
    // comes, so the gap must exceed 100 ms.
    bench.clock.AdvanceMs(50);
    card.MachEsJetzt();
    EXPECT_TRUE(adda.Calls().isEmpty());
    bench.clock.AdvanceMs(1);
    card.MachEsJetzt();
    EXPECT_EQ(adda.CallsOf(QStringLiteral("I2C_ReadBlock")).size(), 1);
    adda.Clear();
    card.SimStop();
    EXPECT_TRUE(adda.Calls().isEmpty()); // the 8841 is not closed
}

TEST_F(HygroSensUsbTest, The8841ModesMakeTheirPinsAndTheRecordKeepsTheMode)
{
    const std::pair<int, QStringList> modes[] = {{0, {"AD0", "AD1", "AD2", "AD3"}},
                                                 {1, {"AD03", "AD13", "AD23"}},
                                                 {2, {"AD0", "AD1", "AD23"}},
                                                 {3, {"AD01", "AD23"}}};
    for (const auto &[mode, names] : modes) {
        THT_USB_8841 card;
        card.Analogue().SetMode(mode);
        card.RebuildPinList();
        QStringList got;
        for (auto &pin : card.Analogue().Pins)
            got << pin->Anschluss;
        EXPECT_EQ(got, names) << mode;
        // The control byte steps by 10h per mode: mode 0 gives 44h and mode 3 gives 74h.
        EXPECT_EQ(THT_USB_8841::ControlByte(mode), 0x44 + 0x10 * mode);
        const QByteArray record = RecordOf(card);
        // The record is the common card record plus a byte 02h and the mode byte. Reading it back
        // restores the mode and writes the same bytes again.
        EXPECT_EQ(record, BaseRecordOf(card) + Hex("02") + QByteArray(1, char(mode)));
        THT_USB_8841 back;
        ReadRecord(back, record);
        EXPECT_EQ(back.Analogue().Mode(), mode);
        EXPECT_EQ(RecordOf(back), record);
    }
    // Mode 3: a byte 0x00 is raw 128, which reads 1.0.
    adda.Set(QStringLiteral("code0"), 1024);
    adda.Set(QStringLiteral("ad1"), 0);
    THT_USB_8841 card;
    card.Analogue().SetMode(3);
    card.RebuildPinList();
    Start(card, adda);
    card.MachEsJetzt();
    EXPECT_DOUBLE_EQ(double(card.Analogue().Pin(0).Value), 1.0);
}

TEST_F(HygroSensUsbTest, TheIn32Out32RunsItsPortsInTurnOutputFirst)
{
    io32.Set(QStringLiteral("code0"), 512);
    // in0 and in3 are the first and last of the four input bytes read: bit 0 of in0 is DI0 and bit
    // 7 of in3 is DI31.
    io32.Set(QStringLiteral("in0"), 0x01);
    io32.Set(QStringLiteral("in3"), 0x80);
    THT_USB_32In32Out card;
    PinNamed(card, QStringLiteral("DO1")).SetBool(true);
    PinNamed(card, QStringLiteral("DO17")).SetBool(true);
    PinNamed(card, QStringLiteral("DO32")).SetBool(true);
    Start(card, io32);
    io32.Clear();
    // The log is cleared after Start, and the first step transfers nothing. Each of the two steps
    // 101 ms apart then makes one transfer: first the inputs are read, then the outputs are
    // written.
    card.MachEsJetzt(); // output port's turn, but not 100 ms yet
    for (int i = 0; i < 2; ++i) {
        bench.clock.AdvanceMs(101);
        card.MachEsJetzt();
    }
    card.SimStop();
    // Outputs count from 1: DO1 sets bit 0 of byte 0, DO17 sets bit 0 of byte 2 and DO32 sets bit
    // 7 of byte 3, giving 01 00 01 80. SimStop then closes the device.
    EXPECT_EQ(io32.Calls(), (QStringList{"PB_ReadBlockInc(0, 0, 4)", "GetDeviceError(0)",
                                         "PB_WriteBlockInc(0, 0, 01 00 01 80 00 00, 6)", "GetDeviceError(0)",
                                         "CloseDevice(0)"}));
    EXPECT_TRUE(PinNamed(card, QStringLiteral("DI0")).IsHigh());
    EXPECT_FALSE(PinNamed(card, QStringLiteral("DI1")).IsHigh());
    EXPECT_TRUE(PinNamed(card, QStringLiteral("DI31")).IsHigh());
}

TEST_F(HygroSensUsbTest, ACardThatStopsAnsweringIsReportedOnceAndLeftAlone)
{
    rel.Set(QStringLiteral("code0"), 256);
    THT_USB_REL card;
    Start(card, rel);
    bench.clock.AdvanceMs(200);
    card.MachEsJetzt();
    // The card is unplugged in the fake after one normal step, and the log is cleared so it holds
    // only the steps after the loss.
    rel.Set(QStringLiteral("gone"), 1);
    rel.Clear();
    Steps(card, bench, 10, 150);
    card.SimStop();
    // The first read after the loss gets an error from GetDeviceError; after that no call reaches
    // the card in the further steps, and exactly one report names the relay card.
    EXPECT_EQ(rel.Calls(), (QStringList{"PB_ReadByte(0, 0x0)", "GetDeviceError(0)"}));
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("USB-Relaiskarte")));
}

TEST_F(HygroSensUsbTest, WithoutTheLibraryNoCardIsSoughtAndNothingCalled)
{
    // USB8IO.DLL maps to libnothing.so. "log search" would log any OpenDevice, so the empty log
    // shows no card was sought, and no warning is given.
    folder.Map(QStringLiteral("USB8IO.DLL"), QStringLiteral("libnothing.so"));
    rel.Set(QStringLiteral("code0"), 256);
    rel.Set(QStringLiteral("log search"), 1);
    THT_USB_REL card;
    Start(card, rel);
    Steps(card, bench, 3, 150);
    card.SimStop();
    EXPECT_EQ(card.DeviceIndex(), THygroSensUsbCard::kNotFound);
    EXPECT_TRUE(rel.Calls().isEmpty());
    EXPECT_TRUE(bench.warnings.isEmpty());
}

// A parallel port that records what is written to it.
class RecordingPort : public SimulatedPortDevice {
public:
    // Offset 1 answers with the scripted status byte and every other offset with 0. Writes are
    // kept as "offset=value" text.
    uint8_t Read(uint16_t offset) override { return offset == 1 ? status : 0; }
    void Write(uint16_t offset, uint8_t value) override { writes << QStringLiteral("%1=%2").arg(offset).arg(value); }
    uint8_t status = 0;
    QStringList writes;
};

TEST_F(HygroSensUsbTest, TheWatchdogCardWritesItsRelaysWithAPulseAndReadsItsInputs)
{
    SimulatedPortSpace space;
    RecordingPort lpt;
    // The simulated space answers four addresses from 0x378 through lpt and is installed for the
    // card's port access.
    space.Attach(0x378, 4, &lpt);
    PortSpace::Install(&space);
    TWatchdogRel card;
    card.BaseAddress = 0x378;
    card.UpdatePorts();
    PinNamed(card, QStringLiteral("R1")).SetBool(true);
    PinNamed(card, QStringLiteral("R8")).SetBool(true);
    // Status 28h has bits 5 and 3 set for inputs 1 and 4. Input 3 follows bit 7 inverted, so it is
    // on while bit 7 is clear, and input 2 stays off.
    lpt.status = 0x20 | 0x08; // inputs 1 and 4; bit 7 clear: input 3 on
    card.SimStart();
    card.MachEsJetzt(); // not 5 ms yet
    EXPECT_TRUE(lpt.writes.isEmpty());
    bench.clock.AdvanceMs(6);
    const double before = bench.NowMs();
    card.MachEsJetzt();
    // After more than 5 ms one step writes R1 and R8 as 81h = 129 at offset 0, then pulses offset
    // 2 high and low. The step takes about 2 ms on the bench clock.
    EXPECT_EQ(lpt.writes, (QStringList{"0=129", "2=1", "2=0"}));
    EXPECT_NEAR(bench.NowMs() - before, 2.0, 0.2);
    EXPECT_TRUE(card.Ports[1]->Pin(0).IsHigh());
    EXPECT_FALSE(card.Ports[1]->Pin(1).IsHigh());
    EXPECT_TRUE(card.Ports[1]->Pin(2).IsHigh());
    EXPECT_TRUE(card.Ports[1]->Pin(3).IsHigh());
    card.SimStop();

    // At base address 0 nothing is touched.
    lpt.writes.clear();
    TWatchdogRel none;
    none.SimStart();
    bench.clock.AdvanceMs(10);
    none.MachEsJetzt();
    none.SimStop();
    EXPECT_TRUE(lpt.writes.isEmpty());
    EXPECT_EQ(none.OpenPortAccess(), 0);
    PortSpace::Install(nullptr);
    EXPECT_EQ(card.Ports[1]->Pin(0).Anschluss, QStringLiteral("E1"));
    // Names follow the language at construction: E1 under the fixture's language, and I1 with the
    // English port name after switching to index 1.
    Sprachen::SetLanguageIndex(1);
    TWatchdogRel english;
    EXPECT_EQ(english.Ports[1]->Pin(0).Anschluss, QStringLiteral("I1"));
    EXPECT_EQ(english.Ports[1]->Name, QStringLiteral("Inputs (220V!)"));
}

} // namespace
