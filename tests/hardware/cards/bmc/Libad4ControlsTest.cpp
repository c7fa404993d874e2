// BMC's controls on a stand-in of the maker's library libad4 (a fake that
// logs its calls): the controls exist while the library is there, each
// device opens by its name at a run's start with its directions, the first
// transfers' calls and the pins they set, two devices open at once each on
// its own handle, two LIBADX components sharing one opening and one
// closing, a device that does not open, a call the library refuses, what
// the controls refuse to send, the library missing or incomplete, the names
// of the settings file and the library a built program carries.
#include "hardware/cards/CardTestSupport.h"
#include "components/panel_io/RunMessages.h"
#include "core/files/IniFile.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/cards/bmc/BMCControls.h"
#include "hardware/cards/bmc/BMCDeviceNames.h"
#include "hardware/cards/bmc/LibadX.h"
#include "hardware/cards/bmc/Libad4.h"
#include "hardware/cards/bmc/MemModules.h"
#include "hardware/cards/bmc/MemPIO.h"
#include "hardware/cards/bmc/PC20.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/serial_usb/voltcraft/Voltcraft_AD_USB.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

namespace {

using namespace cardtest;

// The calls a transfer of 16 analogue inputs makes on a device's handle.
QStringList Libad4AnalogIns(int range, int handle = 1)
{
    // Builds the sixteen log lines an analogue transfer is expected to produce, in channel order 1
    // to 16, each on the given handle and with the same range.
    QStringList calls;
    // QString::arg fills the lowest-numbered marker first, so the channel goes to %1, the range to
    // %2 and the handle to %3, even though %3 is written first; for n = 16, range 0 and handle 1
    // this gives ad_analog_in(1, 0x01000010, 0).
    for (int n = 1; n <= 16; ++n)
        calls << QStringLiteral("ad_analog_in(%3, 0x%1, %2)")
                     .arg(0x01000000 + n, 8, 16, QLatin1Char('0'))
                     .arg(range)
                     .arg(handle);
    return calls;
}

// Each test gets a fresh fixture; its members are built in declaration order before the
// constructor body runs, so the maker folder and the fake libad4.so already exist when the
// controls are installed.
class Libad4ControlsTest : public ::testing::Test {
protected:
    Libad4ControlsTest()
    {
        // The fixture starts from language index 0; the tests that compare message texts switch to
        // index 1 themselves.
        Sprachen::SetLanguageIndex(0);
        RegisterMakerLibraryDevices();
        // Installing an empty set first means the controls found afterwards are the ones
        // BMCControls::Install adds.
        DispatchControls::Install({});
        BMCControls::Install();
        // Every run message is collected in messages so the tests can count them and compare their
        // texts.
        RunMessages::SetReporter([this](const QString &m) { messages << m; });
    }
    // The reporter lambda captures this, so it is cleared here and is never called on a fixture
    // that has been destroyed.
    ~Libad4ControlsTest() override { RunMessages::SetReporter({}); }

    ScopedLanguage language;
    CardBench bench;
    // This is the folder the maker library is looked up in. Tests that swap it for an empty
    // directory see the controls and the library disappear.
    ScopedMakerFolder folder{FakeFolder()};
    // The fake logs each entry call as text in Calls(), answers by the keys given to Set, and
    // Clear empties its log.
    FakeMakerLibrary fake{FakePath(QStringLiteral("libad4.so"))};
    QStringList messages;
};

// The controls are only created while the library file can be found. The library itself is loaded
// only when a device starts.
TEST_F(Libad4ControlsTest, TheControlsExistWhileTheLibraryIsThereAndLoadItWhenADeviceOpens)
{
    const char *const classes[] = {TLibadxManager::kControlClass, TBMCMEMADDA::kControlClass,
                                   TBMCMEMADFO::kControlClass, TBMCMEMPIO::kControlClass, TBMC_PC20::kControlClass};
    for (const char *id : classes)
        EXPECT_NE(DispatchControls::Create(QString::fromLatin1(id)), nullptr) << id;
    // The AD-USB boxes' controls have no library behind them.
    for (const TVoltcraftModel &adUsb : {TVoltcraft_AD_USB4().Model(), TVoltcraft_AD_USB3().Model()})
        EXPECT_EQ(DispatchControls::Create(QString::fromLatin1(adUsb.controlClass)), nullptr) << adUsb.controlClass;
    // Placing or reading a device runs no outside code.
    TBMCMEMPIO pio;
    // The device reports a control even though the library is still unloaded, so the check costs
    // no load.
    EXPECT_TRUE(pio.HasControl());
    EXPECT_FALSE(Libad4().Library.Loaded());
    // The Windows name differs from the .so file that is actually loaded.
    EXPECT_EQ(Libad4().Library.WindowsName(), QStringLiteral("libad4.dll"));
    // The entry names are checked as a list, so both their order and their count of nine matter.
    EXPECT_EQ(Libad4().Library.EntryNames(),
              (QStringList{"ad_open", "ad_close", "ad_analog_in", "ad_analog_out", "ad_digital_in", "ad_digital_out",
                           "ad_set_line_direction", "ad_get_digital_line", "ad_set_digital_line"}));
    // Starting the device is what loads the library, from the path inside the fake folder.
    pio.SimStart();
    EXPECT_EQ(Libad4().Library.LoadedPath(), FakePath(QStringLiteral("libad4.so")));
    pio.SimStop();

    // An empty temporary directory as the maker folder means the library is missing. From then on
    // every one of the five classes yields no control.
    QTemporaryDir empty;
    ScopedMakerFolder none(empty.path());
    for (const char *id : classes)
        EXPECT_EQ(DispatchControls::Create(QString::fromLatin1(id)), nullptr) << id;
}

// With the library every device's dialog opens without a word, and placing
// a device or opening its dialog calls nothing in the library.
TEST_F(Libad4ControlsTest, WithTheLibraryEveryDialogOpensWithoutAWarning)
{
    // The eight kinds are created through the registry, just as a user would place them.
    for (const QString &name : {QStringLiteral("TBMCMEMADDA"), QStringLiteral("TBMC_USB_AD12"), QStringLiteral("TBMCMEMADFO"),
                                QStringLiteral("TBMC_PC20"), QStringLiteral("TBMCMEMPIO"), QStringLiteral("TBMCUSBPIO"),
                                QStringLiteral("TBMC_LIBADX"), QStringLiteral("TBMC_AD25A")}) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(name);
        ASSERT_NE(device, nullptr);
        TBTHardware host(std::move(device));
        ScopedScriptedPropertyDialog user;
        // The scripted user confirms each dialog with OK as soon as it is shown.
        user.OnShow = [](ScriptedPropertyDialog &d) { d.Choose(PropertyDialog::mrOK); };
        host.EditProperties();
        EXPECT_EQ(user.ShowCount, 1);
        EXPECT_TRUE(bench.warnings.isEmpty()) << bench.warnings.join(QLatin1Char('\n')).toStdString();
    }
    // This is checked once after all eight kinds: placing them and opening their dialogs logged no
    // library call.
    EXPECT_TRUE(fake.Calls().isEmpty());
}

// Each module and the card: the device it opens with the directions at the
// start, then the calls of the first step and what they set.
TEST_F(Libad4ControlsTest, EachDeviceOpensByItsNameAndMakesItsFirstTransfers)
{
    // Each case names the device for the trace and gives a factory, the calls expected at start,
    // the calls expected from the first step, and the pin checks made after that step.
    struct Case {
        const char *name;
        std::function<std::unique_ptr<TIOInterface>()> make;
        QStringList atStart;
        std::function<QStringList()> firstStep;
        std::function<void(TIOInterface &)> check;
    };
    // Scripted digital words: 0x1F3 has bits 0 and 1 set and bit 2 clear, so the meM-ADDA checks
    // DI2 high and DI3 low, and the USB-PIO checks A0 high. Bit 7 is set and bit 3 is clear, which
    // matches meM-ADfo's D8 high and D4 low.
    fake.Set(QStringLiteral("din 0x03000001"), 0x1F3);
    // 0x0F sets bits 0 to 3, so the meM-PIO reads B3 high and B4 low.
    fake.Set(QStringLiteral("din 0x03000002"), 0x0F);
    // 0xA0 has bit 5 set and bit 4 clear, which the meM-PIO reads as C5 high and C4 low.
    fake.Set(QStringLiteral("din 0x03000003"), 0xA0);
    // Only channel 16 at range 0 is scripted; the meM-ADDA checks that AI16 takes exactly this
    // value.
    fake.Set(QStringLiteral("ain 0x01000010 0"), 4.75);
    fake.Set(QStringLiteral("line 0x03000003 1"), 1);
    const Case cases[] = {
        {"meM-ADDA",
         [] {
             auto d = std::make_unique<TBMCMEMADDA>();
             // The base address appears in decimal in the opened name: 10 gives "memadda:10".
             d->BaseAddress = 10;
             return d;
         },
         {"ad_open(\"memadda:10\")"},
         [] {
             // The meM-ADDA sends 5 for the 7.5 the loop sets on AO1, while the PC16/PC20 case
             // sends 7.5 unchanged. DO3 is the only digital output the loop drives, giving the
             // word 0x4.
             return Libad4AnalogIns(0) + QStringList{"ad_analog_out(1, 0x02000001, 0, 5)", "ad_digital_in(1, 0x03000001)",
                                                     "ad_digital_out(1, 0x03000002, 0x4)"};
         },
         [](TIOInterface &d) {
             EXPECT_DOUBLE_EQ(double(PinNamed(d, QStringLiteral("AI16")).Value), 4.75);
             EXPECT_NEAR(double(PinNamed(d, QStringLiteral("AI3")).Value), 0.3, 1e-6);
             EXPECT_TRUE(PinNamed(d, QStringLiteral("DI2")).IsHigh());
             EXPECT_FALSE(PinNamed(d, QStringLiteral("DI3")).IsHigh());
         }},
        {"USB-AD12", [] { return std::make_unique<TBMC_USB_AD12>(); }, {"ad_open(\"usb-ad12:0\")"},
         [] {
             return Libad4AnalogIns(0) + QStringList{"ad_analog_out(1, 0x02000001, 0, 5)", "ad_digital_in(1, 0x03000001)",
                                                     "ad_digital_out(1, 0x03000002, 0x4)"};
         },
         [](TIOInterface &d) { EXPECT_TRUE(PinNamed(d, QStringLiteral("DI1")).IsHigh()); }},
        {"meM-ADfo", [] { return std::make_unique<TBMCMEMADFO>(); }, {"ad_open(\"memadfo:0\")"},
         [] {
             // The meM-ADfo writes its digital word and reads its inputs before the analogue
             // channels, which is the reverse of the meM-ADDA's order.
             return QStringList{"ad_digital_out(1, 0x03000002, 0x80)", "ad_digital_in(1, 0x03000001)"} +
                    Libad4AnalogIns(0) + QStringList{"ad_analog_out(1, 0x02000001, 0, 5)"};
         },
         [](TIOInterface &d) {
             EXPECT_TRUE(PinNamed(d, QStringLiteral("D8")).IsHigh());
             EXPECT_FALSE(PinNamed(d, QStringLiteral("D4")).IsHigh());
         }},
        {"meM-PIO",
         [] {
             auto d = std::make_unique<TBMCMEMPIO>();
             d->BaseAddress = 1;
             return d;
         },
         {"ad_open(\"mempio:1\")", "ad_set_line_direction(1, 0x03000001, 0x0)",
          "ad_set_line_direction(1, 0x03000002, 0xff)", "ad_set_line_direction(1, 0x03000003, 0xf0)"},
         [] {
             // A2 is the driven output on port A (0x4). Port C is both read and written, and its
             // driven C1 gives 0x2.
             return QStringList{"ad_digital_out(1, 0x03000001, 0x4)", "ad_digital_in(1, 0x03000002)",
                                "ad_digital_in(1, 0x03000003)", "ad_digital_out(1, 0x03000003, 0x2)"};
         },
         [](TIOInterface &d) {
             EXPECT_TRUE(PinNamed(d, QStringLiteral("B3")).IsHigh());
             EXPECT_FALSE(PinNamed(d, QStringLiteral("B4")).IsHigh());
             EXPECT_TRUE(PinNamed(d, QStringLiteral("C5")).IsHigh());
             EXPECT_FALSE(PinNamed(d, QStringLiteral("C4")).IsHigh());
         }},
        {"USB-PIO",
         [] {
             auto d = std::make_unique<TBMCUSBPIO>();
             d->BaseAddress = 2;
             // These are the USB-PIO's own configuration bits. The start below sends A as 0xff, B
             // as 0x0 and C as 0xf, following the mask rule.
             d->Configuration = 0x80 | 0x10 | 0x01; // A and C low inputs
             // This applies the new Configuration to the ports, whose directions the start then
             // sends.
             d->UpdatePorts();
             return d;
         },
         {"ad_open(\"usb-pio:2\")", "ad_set_line_direction(1, 0x03000001, 0xff)",
          "ad_set_line_direction(1, 0x03000002, 0x0)", "ad_set_line_direction(1, 0x03000003, 0xf)"},
         [] {
             return QStringList{"ad_digital_in(1, 0x03000001)", "ad_digital_out(1, 0x03000002, 0x0)",
                                "ad_digital_in(1, 0x03000003)", "ad_digital_out(1, 0x03000003, 0x0)"};
         },
         [](TIOInterface &d) { EXPECT_TRUE(PinNamed(d, QStringLiteral("A0")).IsHigh()); }},
        {"PC16/PC20",
         [] {
             auto d = std::make_unique<TBMC_PC20>();
             d->BaseAddress = 1;
             // With RangeIndex 2 every analogue read goes out with range 2.
             d->RangeIndex = 2;
             // Turning group 2 into outputs makes its direction mask 0x0 while the other three
             // groups stay 0xff. It also makes the step set group 2's lines instead of reading
             // them.
             d->Group(1).SetInput(false);
             d->RebuildPinList();
             return d;
         },
         {"ad_open(\"pc20:1\")", "ad_set_line_direction(1, 0x03000001, 0xff)",
          "ad_set_line_direction(1, 0x03000002, 0x0)", "ad_set_line_direction(1, 0x03000003, 0xff)",
          "ad_set_line_direction(1, 0x03000004, 0xff)"},
         [] {
             QStringList calls = Libad4AnalogIns(2);
             calls << "ad_analog_out(1, 0x02000001, 0, 7.5)" << "ad_analog_out(1, 0x02000002, 0, 3.25)";
             for (int g = 1; g <= 4; ++g)
                 for (int l = 1; l <= 8; ++l)
                     calls << (g == 2 ? QStringLiteral("ad_set_digital_line(1, 0x%1, %2, %3)").arg(0x03000002, 8, 16, QLatin1Char('0')).arg(l).arg(l == 2 ? 1 : 0)
                                      : QStringLiteral("ad_get_digital_line(1, 0x%1, %2)").arg(0x03000000 + g, 8, 16, QLatin1Char('0')).arg(l));
             return calls;
         },
         [](TIOInterface &d) {
             EXPECT_TRUE(PinNamed(d, QStringLiteral("D17")).IsHigh());
             EXPECT_FALSE(PinNamed(d, QStringLiteral("D18")).IsHigh());
             EXPECT_NEAR(double(PinNamed(d, QStringLiteral("An5")).Value), 0.5, 1e-6);
         }},
    };
    // The fake is cleared between the phases so that each comparison sees only the start, the
    // first step, or the stop.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TIOInterface> device = c.make();
        fake.Clear();
        device->SimStart();
        EXPECT_EQ(fake.Calls(), c.atStart);
        // The outputs the circuit feeds (those the device has).
        for (const char *pin : {"AO1", "AO2", "DO3", "R8", "A2", "C1", "D10"})
            for (auto &port : device->Ports)
                for (auto &p : port->Pins)
                    if (p->Anschluss == QLatin1String(pin) && p->Direction == 1)
                        p->SetValue(QLatin1String(pin) == QLatin1String("AO2") ? 3.25 : 7.5);
        fake.Clear();
        // A single call makes one whole transfer of the first step.
        device->MachEsJetzt();
        EXPECT_EQ(fake.Calls(), c.firstStep());
        c.check(*device);
        fake.Clear();
        device->SimStop();
        // Each case closes handle 1, because the device of the case before it was closed first.
        EXPECT_EQ(fake.Calls(), QStringList{"ad_close(1)"});
        // A device that opens and transfers without fault reports no run message.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
}

// Two devices open at once, each on a handle of its own: every call of a
// device goes to its own handle (the stand-in refuses one that is not
// open), and closing one leaves the other working.
TEST_F(Libad4ControlsTest, TwoDevicesOpenAtOnceEachCallsOnItsOwnHandle)
{
    // This is port B's word for the meM-PIO opened second. It makes B3 read high.
    fake.Set(QStringLiteral("din 0x03000002"), 0x0F);
    TBMCMEMADFO adfo;
    TBMCMEMPIO pio;
    pio.BaseAddress = 2;
    // The first device opened gets handle 1 and the second gets handle 2. Only the meM-PIO follows
    // its opening with directions.
    adfo.SimStart();
    pio.SimStart();
    EXPECT_EQ(fake.Calls(), (QStringList{"ad_open(\"memadfo:0\")", "ad_open(\"mempio:2\")",
                                         "ad_set_line_direction(2, 0x03000001, 0x0)",
                                         "ad_set_line_direction(2, 0x03000002, 0xff)",
                                         "ad_set_line_direction(2, 0x03000003, 0xf0)"}));
    fake.Clear();
    adfo.MachEsJetzt();
    // The meM-ADfo drives no pin here, so its digital word and its analogue output are both 0.
    EXPECT_EQ(fake.Calls(), (QStringList{"ad_digital_out(1, 0x03000002, 0x0)", "ad_digital_in(1, 0x03000001)"} +
                             Libad4AnalogIns(0, 1) + QStringList{"ad_analog_out(1, 0x02000001, 0, 0)"}));
    fake.Clear();
    pio.MachEsJetzt();
    EXPECT_EQ(fake.Calls(), (QStringList{"ad_digital_out(2, 0x03000001, 0x0)", "ad_digital_in(2, 0x03000002)",
                                         "ad_digital_in(2, 0x03000003)", "ad_digital_out(2, 0x03000003, 0x0)"}));
    EXPECT_TRUE(PinNamed(pio, QStringLiteral("B3")).IsHigh());
    fake.Clear();
    adfo.SimStop();
    EXPECT_EQ(fake.Calls(), QStringList{"ad_close(1)"});
    // The closed handle is refused; the other device still reads.
    uint32_t word = 0;
    // The library is called directly on the closed handle, which must fail with a non-zero result.
    EXPECT_NE(Libad4().ad_digital_in(1, Libad4Channel::kDigital | 2, &word), 0);
    // B3 is cleared first, so seeing it high again proves a fresh read on handle 2 rather than a
    // kept value.
    PinNamed(pio, QStringLiteral("B3")).SetValue(0.0);
    pio.MachEsJetzt();
    EXPECT_TRUE(PinNamed(pio, QStringLiteral("B3")).IsHigh());
    fake.Clear();
    pio.SimStop();
    EXPECT_EQ(fake.Calls(), QStringList{"ad_close(2)"});
}

TEST_F(Libad4ControlsTest, EachLibadxFunctionMakesItsCallAndAFailureReadsZero)
{
    // Each case gives a function, the value put on the pin, the one call that function makes, and
    // the value the pin holds afterwards.
    struct Case {
        int function;
        double value;
        const char *call;
        double pin; // after the transfer
    };
    fake.Set(QStringLiteral("din 0x03000002"), 7);
    fake.Set(QStringLiteral("line 0x03000002 5"), 1);
    const Case cases[] = {
        {TBMC_LIBADXPort::AnalogIn, 9.0, "ad_analog_in(1, 0x01000002, 5)", 0.2},
        {TBMC_LIBADXPort::AnalogOut, 2.5, "ad_analog_out(1, 0x02000002, 5, 2.5)", 2.5},
        {TBMC_LIBADXPort::DigitalIn, 0, "ad_digital_in(1, 0x03000002)", 7.0},
        {TBMC_LIBADXPort::DigitalOut, 6.0, "ad_digital_out(1, 0x03000002, 0x6)", 6.0},
        {TBMC_LIBADXPort::DigitalInLine, 0, "ad_get_digital_line(1, 0x03000002, 5)", 5.0},
        {TBMC_LIBADXPort::DigitalOutLine, 5.0, "ad_set_digital_line(1, 0x03000002, 5, 1)", 5.0},
        {TBMC_LIBADXPort::DigitalDirection, 3.0, "ad_set_line_direction(1, 0x03000002, 0x3)", 3.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        TBMC_LIBADX d;
        d.DeviceText = QStringLiteral("usb-ad:1");
        d.Port().SetFunction(c.function);
        d.Port().Index = 2;
        d.Port().RangeLine = 5;
        d.Port().Pin(0).SetValue(c.value);
        fake.Clear();
        d.SimStart();
        d.MachEsJetzt();
        // A LIBADX device sends no directions at start, so the log holds just the opening and the
        // one transfer call.
        EXPECT_EQ(fake.Calls(), (QStringList{"ad_open(\"usb-ad:1\")", QString::fromLatin1(c.call)}));
        EXPECT_NEAR(double(d.Port().Pin(0).Value), c.pin, 1e-6);
        d.SimStop();
    }

    // What the library refuses, reads as no number, or the control does not
    // send (a channel or line out of range): the pin reads 0.
    const struct {
        const char *what;
        int function;
        int32_t index, rangeLine;
        const char *script;
        double scripted;
        QStringList calls;
    } failures[] = {
        {"error", TBMC_LIBADXPort::AnalogIn, 2, 5, "error ad_analog_in", -3, {"ad_analog_in(1, 0x01000002, 5)"}},
        {"no number", TBMC_LIBADXPort::AnalogIn, 2, 5, "ain 0x01000002 5", std::nan(""), {"ad_analog_in(1, 0x01000002, 5)"}},
        {"channel 0", TBMC_LIBADXPort::DigitalIn, 0, 5, "", 0, {}},
        {"line 33", TBMC_LIBADXPort::DigitalInLine, 2, 33, "", 0, {}},
        {"negative channel", TBMC_LIBADXPort::AnalogIn, -1, 5, "", 0, {}},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.what);
        // An empty script string means nothing is scripted for that case.
        if (*f.script)
            fake.Set(QString::fromLatin1(f.script), f.scripted);
        TBMC_LIBADX d;
        d.DeviceText = QStringLiteral("usb-ad:1");
        d.Port().SetFunction(f.function);
        d.Port().Index = f.index;
        d.Port().RangeLine = f.rangeLine;
        // The pin starts at 4.0, so reading 0.0 afterwards shows that the failure cleared it.
        d.Port().Pin(0).SetValue(4.0);
        d.SimStart();
        // The log is cleared after the start here, so the opening call is not part of the expected
        // list.
        fake.Clear();
        d.MachEsJetzt();
        EXPECT_EQ(fake.Calls(), f.calls);
        EXPECT_EQ(double(d.Port().Pin(0).Value), 0.0);
        d.SimStop();
        // The key is set back to 0 so that the cases after it in this loop are not affected.
        if (*f.script)
            fake.Set(QString::fromLatin1(f.script), 0);
    }
    EXPECT_TRUE(messages.isEmpty());
}

// Two components with the same device text open the device once on one handle. The device is
// closed only when the last of them stops.
TEST_F(Libad4ControlsTest, TwoLibadxComponentsShareOneOpeningAndOneClosing)
{
    TBMC_LIBADX a, b;
    a.DeviceText = b.DeviceText = QStringLiteral("usb-ad:1");
    a.Port().SetFunction(TBMC_LIBADXPort::AnalogIn);
    b.Port().SetFunction(TBMC_LIBADXPort::DigitalOut);
    a.Port().Index = b.Port().Index = 1;
    b.Port().Pin(0).SetValue(3.0);
    a.SimStart();
    b.SimStart();
    a.MachEsJetzt();
    b.MachEsJetzt();
    EXPECT_EQ(fake.Calls(), (QStringList{"ad_open(\"usb-ad:1\")", "ad_analog_in(1, 0x01000001, 0)",
                                         "ad_digital_out(1, 0x03000001, 0x3)"}));
    fake.Clear();
    a.SimStop();
    // Stopping the first user closes nothing while the other is still running.
    EXPECT_TRUE(fake.Calls().isEmpty());
    b.SimStop();
    EXPECT_EQ(fake.Calls(), QStringList{"ad_close(1)"});
    // No user is left registered for the text once both have stopped.
    EXPECT_EQ(TLibadxManager::Instance().Users(QStringLiteral("usb-ad:1")), 0);
}

// The iM-AD25a opens "im:" and its address; its outputs D1 .. D4 are the
// library's lines 1 .. 4 of digital channel 1.
TEST_F(Libad4ControlsTest, TheAd25aReadsItsInputsAndWritesItsLinesFromOne)
{
    TBMC_AD25A ad;
    ad.IpAddress = QStringLiteral("192.168.0.9");
    ad.Outputs().Pin(0).SetValue(5.0);
    ad.SimStart();
    ad.MachEsJetzt();
    QStringList expected{"ad_open(\"im:192.168.0.9\")"};
    // The AD25a reads its sixteen channels with range 1.
    expected += Libad4AnalogIns(1);
    for (int line = 1; line <= 4; ++line)
        expected << QStringLiteral("ad_set_digital_line(1, 0x03000001, %1, %2)").arg(line).arg(line == 1 ? 1 : 0);
    EXPECT_EQ(fake.Calls(), expected);
    EXPECT_NEAR(double(ad.Inputs().Pin(9).Value), 1.0, 1e-6);
    fake.Clear();
    ad.SimStop();
    EXPECT_EQ(fake.Calls(), QStringList{"ad_close(1)"});
}

// A device that does not open is told once at the start, naming what was
// opened; the run goes on without it, and the next start tries again.
TEST_F(Libad4ControlsTest, ADeviceThatDoesNotOpenIsToldOnceAndLeftAlone)
{
    // The message texts below are those of language index 1.
    Sprachen::SetLanguageIndex(1);
    // Both device names are scripted to fail opening with -1.
    fake.Set(QStringLiteral("open memadda:0"), -1);
    fake.Set(QStringLiteral("open usb-ad:9"), -1);
    TBTHardware adda(std::make_unique<TBMCMEMADDA>());
    TBMC_LIBADX libadx;
    libadx.DeviceText = QStringLiteral("usb-ad:9");
    libadx.Port().SetFunction(TBMC_LIBADXPort::AnalogIn);
    libadx.Port().Index = 1;
    // Two runs show that a failed opening is tried again at the next start and reported again.
    for (int run = 0; run < 2; ++run) {
        messages.clear();
        fake.Clear();
        adda.SimStart();
        libadx.SimStart();
        // Three steps with time passing still bring no second opening attempt and no second
        // message.
        for (int step = 0; step < 3; ++step) {
            bench.clock.AdvanceMs(60);
            adda.Calculate();
            libadx.MachEsJetzt();
        }
        EXPECT_EQ(fake.Calls(), (QStringList{"ad_open(\"memadda:0\")", "ad_open(\"usb-ad:9\")"}));
        EXPECT_EQ(messages,
                  (QStringList{"BMC meM-ADDA at memadda:0: the device cannot be opened (no such device found). "
                               "The simulation goes on without it.",
                               "BMC-LIBADX V4 at usb-ad:9: the device cannot be opened (no such device found). "
                               "The simulation goes on without it."}));
        // A device that did not open leaves its analogue input at 0.
        EXPECT_EQ(double(libadx.Port().Pin(0).Value), 0.0);
        adda.SimStop();
        libadx.SimStop();
    }
    // The failure goes out as a run message, not as a bench warning.
    EXPECT_TRUE(bench.warnings.isEmpty());
}

// What a control cannot send is its error, and nothing reaches the library:
// an analogue value that is no number, a range outside 0 .. 2^31 - 1. The
// edges of the range go through, and the PC16/PC20 control takes
// "DisableErrors" as the modules' do, calling nothing.
TEST_F(Libad4ControlsTest, AControlSendsNothingOfAValueOrRangeItCannotTake)
{
    using Call = std::function<void(DispatchControl &)>;
    const struct {
        const char *what;
        const char *control;
        Call call;
        // An empty list means the call must throw DispatchError and send nothing.
        QStringList sent; // empty: refused
    } cases[] = {
        {"LIBADX output, a value that is no number", TLibadxManager::kControlClass,
         [](DispatchControl &c) { c.Put(16, {1, 5}, QStringLiteral("fünf")); }, {}},
        {"LIBADX output, no value", TLibadxManager::kControlClass, [](DispatchControl &c) { c.Put(16, {1, 5}, QVariant()); }, {}},
        {"LIBADX output, not a number", TLibadxManager::kControlClass,
         [](DispatchControl &c) { c.Put(16, {1, 5}, std::nan("")); }, {}},
        {"LIBADX output, range -1", TLibadxManager::kControlClass, [](DispatchControl &c) { c.Put(16, {1, -1}, 2.5); }, {}},
        {"LIBADX output, range 2^31", TLibadxManager::kControlClass,
         [](DispatchControl &c) { c.Put(16, {1, 2147483648.0}, 2.5); }, {}},
        {"LIBADX input, range -1", TLibadxManager::kControlClass, [](DispatchControl &c) { c.Get(15, {1, -1}); }, {}},
        {"LIBADX input, range 2^32 - 1", TLibadxManager::kControlClass,
         [](DispatchControl &c) { c.Get(15, {1, 4294967295.0}); }, {}},
        {"LIBADX output, range 2^31 - 1", TLibadxManager::kControlClass,
         [](DispatchControl &c) { c.Put(16, {1, 2147483647}, 2.5); },
         {"ad_analog_out(1, 0x02000001, 2147483647, 2.5)"}},
        {"LIBADX input, range 0", TLibadxManager::kControlClass, [](DispatchControl &c) { c.Get(15, {1, 0}); },
         {"ad_analog_in(1, 0x01000001, 0)"}},
        {"meM-ADDA output, a value that is no number", TBMCMEMADDA::kControlClass,
         [](DispatchControl &c) { c.Put(10, {1}, QStringLiteral("x")); }, {}},
        {"PC16/PC20 output, a value that is no number", TBMC_PC20::kControlClass,
         [](DispatchControl &c) { c.Put(4, {1}, QStringLiteral("x")); }, {}},
        {"PC16/PC20 range -1", TBMC_PC20::kControlClass,
         [](DispatchControl &c) { c.SetProperty(QStringLiteral("AnalogInRange"), -1); }, {}},
        {"PC16/PC20 range 2^31", TBMC_PC20::kControlClass,
         [](DispatchControl &c) { c.SetProperty(QStringLiteral("AnalogInRange"), 2147483648.0); }, {}},
        {"PC16/PC20 range 3, then a reading", TBMC_PC20::kControlClass,
         [](DispatchControl &c) {
             c.SetProperty(QStringLiteral("AnalogInRange"), 3);
             c.Get(3, {2});
         },
         {"ad_analog_in(1, 0x01000002, 3)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DispatchControl> control = DispatchControls::Create(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // An empty string from OpenDevice means the opening succeeded; the fake gives this control
        // handle 1.
        ASSERT_TRUE(control->OpenDevice(QStringLiteral("device")).isEmpty());
        fake.Clear();
        // Whether the call is expected to throw follows from whether any calls are expected to be
        // sent.
        if (c.sent.isEmpty())
            EXPECT_THROW(c.call(*control), DispatchError);
        else
            EXPECT_NO_THROW(c.call(*control));
        EXPECT_EQ(fake.Calls(), c.sent);
    }
    // A range refused leaves the one set before.
    std::unique_ptr<DispatchControl> pc20 = DispatchControls::Create(QString::fromLatin1(TBMC_PC20::kControlClass));
    ASSERT_TRUE(pc20->OpenDevice(QStringLiteral("pc20:1")).isEmpty());
    // Range 2 is accepted, and the refused -3 after it must not replace it, so the next read still
    // carries range 2.
    pc20->SetProperty(QStringLiteral("AnalogInRange"), 2);
    EXPECT_THROW(pc20->SetProperty(QStringLiteral("AnalogInRange"), -3), DispatchError);
    fake.Clear();
    pc20->Get(3, {1});
    EXPECT_EQ(fake.Calls(), QStringList{"ad_analog_in(1, 0x01000001, 2)"});
    // The properties that only choose.
    fake.Clear();
    // These two properties are accepted and reach nothing in the library.
    for (const char *name : {"DisableErrors", "CardId"})
        EXPECT_NO_THROW(pc20->SetProperty(QString::fromLatin1(name), 1)) << name;
    EXPECT_TRUE(fake.Calls().isEmpty());
}

// A call the library answers with an error is the control's error: the
// modules go on as if it had not been made and test no result.
TEST_F(Libad4ControlsTest, AModuleGoesOnOverAnErrorOfTheLibrary)
{
    // Every digital read fails with -2. If 0xFF were used anyway, it would turn every opto input
    // high.
    fake.Set(QStringLiteral("error ad_digital_in"), -2);
    fake.Set(QStringLiteral("din 0x03000001"), 0xFF);
    TBMCMEMADFO adfo;
    adfo.SimStart();
    // D3 is set high by hand before the step, so that what it keeps afterwards can be seen.
    PinNamed(adfo, QStringLiteral("D3")).SetValue(5.0);
    fake.Clear();
    adfo.MachEsJetzt();
    // The step goes on after the failing digital read: there is one digital read and all sixteen
    // analogue reads still follow.
    EXPECT_EQ(fake.CallsOf(QStringLiteral("ad_digital_in")).size(), 1);
    EXPECT_EQ(fake.CallsOf(QStringLiteral("ad_analog_in")).size(), 16);
    // The opto inputs keep what they had.
    EXPECT_TRUE(PinNamed(adfo, QStringLiteral("D3")).IsHigh());
    EXPECT_FALSE(PinNamed(adfo, QStringLiteral("D4")).IsHigh());
    adfo.SimStop();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Libad4ControlsTest, ADeviceOpenWhenItsDriverGoesIsClosed)
{
    auto pio = std::make_unique<TBMCMEMPIO>();
    pio->SimStart();
    fake.Clear();
    // Destroying a started device without SimStop still closes its handle.
    pio.reset();
    EXPECT_EQ(fake.Calls(), QStringList{"ad_close(1)"});
}

// A direction changed while the device is open is sent at once; port C's
// halves go as one mask.
TEST_F(Libad4ControlsTest, TheMemPioSendsADirectionChangedWhileOpen)
{
    TBMCMEMPIO pio;
    pio.BaseAddress = 3;
    pio.SimStart();
    fake.Clear();
    // With its high half now an output, port C has no input lines left, so its mask is 0x0. The
    // change is sent at once.
    pio.PioPort(3).SetOutput(); // C high
    // Port A as input gives 0xff. The calls follow the order of the changes.
    pio.PioPort(0).SetInput();  // A
    EXPECT_EQ(fake.Calls(), (QStringList{"ad_set_line_direction(1, 0x03000003, 0x0)",
                                         "ad_set_line_direction(1, 0x03000001, 0xff)"}));
    pio.SimStop();
    // Card 0 sets no directions: a start sends none, not those of the
    // run before.
    pio.BaseAddress = 0;
    fake.Clear();
    pio.SimStart();
    EXPECT_EQ(fake.Calls(), QStringList{"ad_open(\"mempio:0\")"});
    pio.SimStop();
}

// Without the library: no control, a run says once at its start that libad4
// is missing (naming the device it would have opened, and the library by
// its shared object, the Windows name only as the key of the settings
// file); nothing is called.
TEST_F(Libad4ControlsTest, WithoutTheLibraryARunSaysOnceThatItIsMissing)
{
    Sprachen::SetLanguageIndex(1);
    // With the maker folder pointing at an empty directory, the library cannot be found.
    QTemporaryDir empty;
    ScopedMakerFolder none(empty.path());
    TBTHardware pc20(std::make_unique<TBMC_PC20>());
    TBTHardware pio(std::make_unique<TBMCUSBPIO>());
    TBMC_LIBADX libadx;
    libadx.DeviceText = QStringLiteral("usb-ad:1");
    pc20.SimStart();
    pio.SimStart();
    libadx.SimStart();
    // Three steps still bring exactly one message per device, given at its start.
    for (int step = 0; step < 3; ++step) {
        pc20.Calculate();
        pio.Calculate();
        libadx.MachEsJetzt();
    }
    ASSERT_EQ(messages.size(), 3);
    // Each message starts with the device kind and the name it would have opened, using the
    // default addresses.
    const char *const where[] = {"BMC-PC20 at pc20:0", "BMC USB-PIO at usb-pio:0", "BMC-LIBADX V4 at usb-ad:1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(messages[i].startsWith(QString::fromLatin1(where[i]))) << messages[i].toStdString();
        EXPECT_TRUE(messages[i].contains(QStringLiteral("(libad4.so is in neither "))) << messages[i].toStdString();
        EXPECT_TRUE(messages[i].contains(QStringLiteral("under the key \"libad4.dll\""))) << messages[i].toStdString();
    }
    pc20.SimStop();
    pio.SimStop();
    libadx.SimStop();
    EXPECT_TRUE(fake.Calls().isEmpty());
}

// A library that lacks an entry counts as missing when the device opens.
TEST_F(Libad4ControlsTest, ALibraryWithoutAnEntryIsToldAtTheStart)
{
    // The "libad4.dll" key is pointed at a library file that lacks an entry; the message must name
    // the missing entry, ad_set_digital_line.
    folder.Map(QStringLiteral("libad4.dll"), QStringLiteral("libad4_NoLines.so"));
    TBTHardware pc20(std::make_unique<TBMC_PC20>());
    pc20.SimStart();
    // The single message comes at the start, before any step is made.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("ad_set_digital_line"))) << messages[0].toStdString();
    pc20.SimStop();
}

TEST_F(Libad4ControlsTest, TheKindsNamesAreRowsOfTheSettingsFileWithDefaults)
{
    QTemporaryDir programFolder;
    // The settings file is looked up under this empty program folder, so at first every name uses
    // its default.
    ScopedMakerFolder other(programFolder.path());
    TBMCMEMADDA adda;
    TBMC_USB_AD12 ad12;
    TBMCMEMADFO adfo;
    TBMCMEMPIO mempio;
    TBMCUSBPIO usbpio;
    TBMC_PC20 pc20;
    // 0x0A shows in decimal as ":10" in the name.
    adda.BaseAddress = 0x0A;
    pc20.BaseAddress = 2;
    EXPECT_EQ(adda.DeviceName(), QStringLiteral("memadda:10"));
    EXPECT_EQ(ad12.DeviceName(), QStringLiteral("usb-ad12:0"));
    EXPECT_EQ(adfo.DeviceName(), QStringLiteral("memadfo:0"));
    EXPECT_EQ(mempio.DeviceName(), QStringLiteral("mempio:0"));
    EXPECT_EQ(usbpio.DeviceName(), QStringLiteral("usb-pio:0"));
    EXPECT_EQ(pc20.DeviceName(), QStringLiteral("pc20:2"));
    EXPECT_TRUE(BMCDeviceNames::SettingsFileName().endsWith(QStringLiteral("/Settings/BMC.INI")));
    // The Settings folder is created so that the settings file can be written inside it.
    QDir(programFolder.path()).mkdir(QStringLiteral("Settings"));
    {
        IniFile ini(BMCDeviceNames::SettingsFileName(), false);
        ini.WriteString(QStringLiteral("Devices"), QStringLiteral("meM-ADDA"), QStringLiteral("adda"));
        // A row of blanks counts as empty, so the PC20 keeps its default name.
        ini.WriteString(QStringLiteral("Devices"), QStringLiteral("PC20"), QStringLiteral("  "));
        ASSERT_TRUE(ini.UpdateFile());
    }
    // A row that is set replaces only the part before the colon; the address still follows it.
    EXPECT_EQ(adda.DeviceName(), QStringLiteral("adda:10"));
    EXPECT_EQ(pc20.DeviceName(), QStringLiteral("pc20:2")); // an empty row is the default
}

TEST_F(Libad4ControlsTest, ABuiltProgramCarriesTheLibraryOfTheProgramFolder)
{
    // Each of these three kinds carries exactly the one library path from the fake folder.
    const TMakerLibraryCollector collector;
    for (const QString &name : {QStringLiteral("TBMC_LIBADX"), QStringLiteral("TBMCMEMADDA"), QStringLiteral("TBMC_PC20")}) {
        TBTHardware host(DeviceRegistry::Instance().Create(name));
        EXPECT_EQ(collector.NamedFiles(host), QStringList{FakePath(QStringLiteral("libad4.so"))}) << name.toStdString();
    }
}

} // namespace
