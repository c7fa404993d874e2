// Every device class that reaches hardware (a COM line, a maker's library
// or control, I/O ports, a printer port, USB, HID and FTDI boxes, device
// files, sticks, MIDI devices, a TCP peer) started on a machine where that
// hardware is not there: the device says so once per run, by its first
// step, in the current language, and the run goes on with its steps. The
// devices that do not open at one start of a design are told in one
// message, each with its connection, a reason they share once.
#include "components/panel_io/RunMessages.h"
#include "core/sheet/Platine.h"
#include "hardware/AllDevices.h"
#include "hardware/BTHardware.h"
#include "hardware/HardwareServices.h"
#include "hardware/cards/bmc/BMCControls.h"
#include "hardware/cards/bmc/Libad4.h"
#include "hardware/cards/bmc/MemModules.h"
#include "hardware/cards/bmc/MemPIO.h"
#include "hardware/cards/bmc/PC20.h"
#include "support/SimHarness.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/DeviceReports.h"
#include "hardware/IoPorts.h"
#include "hardware/SerialInterface.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/portio/PortIODevice.h"
#include "hardware/cards/portio/PortIoTestSupport.h"
#include "hardware/serial_usb/com_boxes/PrivateLineDevice.h"
#include "hardware/serial_usb/elv_ftdi/FakeFtdi.h"
#include "hardware/serial_usb/hid/HIDInterface.h"
#include "hardware/tcp/TCP.h"
#include "platform/Joysticks.h"
#include "platform/MidiSequencer.h"
#include "platform/Parport.h"
#include "platform/PortAccess.h"
#include "platform/PortSpace.h"
#include "platform/PrinterPort.h"
#include "platform/SerialPortMap.h"
#include "support/FakeHid.h"
#include "support/ScopedLanguage.h"
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

namespace {

// A machine without any of the devices: COM numbers map to device files
// that do not exist, the kernel refuses every port range and there is no
// parallel port behind ppdev, no printer device, no stick, no HID, FTDI or
// MIDI device; the makers' libraries are those of `libraries` (an empty
// folder: none is installed). Whatever the devices tell the user lands in
// Told(), whichever way it goes (run messages, warnings, port refusals).
class AbsentHardware {
public:
    explicit AbsentHardware(const QString &libraries) : m_libraries(libraries)
    {
        QFile map(m_folder.filePath(QStringLiteral("SERIAL.INI")));
        map.open(QIODevice::WriteOnly);
        map.write("[Ports]\r\n");
        for (int com = 1; com <= SerialPortMap::kMaxCom; ++com)
            map.write(QStringLiteral("COM%1=%2\r\n").arg(com).arg(m_folder.filePath(QStringLiteral("ttyMissing%1").arg(com))).toUtf8());
        map.close();
        SerialPortMap::SetFileName(map.fileName());
        PortSpace::Install(&m_space);
        PortAccess &access = PortAccess::Instance();
        access.ReleaseAll();
        access.SetBackend([](unsigned, unsigned, bool enable) { return enable ? EPERM : 0; });
        access.SetReporter([this](const QString &message) { m_told << message; });
        ParportLink::SetOpener([](int, QString *error) {
            if (error)
                *error = QStringLiteral("no parallel port here");
            return std::unique_ptr<ParportLink>();
        });
        PrinterPort::SetDeviceFolder(m_folder.path());
        Joysticks::SetFolder(m_folder.path());
        RunMessages::SetReporter([this](const QString &message) { m_told << message; });
        IoPorts::InstallWarningSink(
            [this](const QString &caption, const QString &text) { m_told << caption + QStringLiteral(": ") + text; });
        TIOPort::SetMessageLoopHook([] {});
        MidiSequencer::Install(m_midi.get());
        ComPorts::Clear();
    }
    ~AbsentHardware()
    {
        ComPorts::Clear();
        MidiSequencer::Install(nullptr);
        TIOPort::SetMessageLoopHook({});
        IoPorts::InstallWarningSink({});
        RunMessages::SetReporter({});
        Joysticks::SetFolder(QString());
        PrinterPort::SetDeviceFolder(QString());
        portio_test::RestoreMachinePorts();
        SerialPortMap::SetFileName(QString());
    }
    AbsentHardware(const AbsentHardware &) = delete;
    AbsentHardware &operator=(const AbsentHardware &) = delete;

    const QStringList &Told() const { return m_told; }
    // libftdi1 is missing too.
    void WithoutFtdi() { m_ftdi.available = false; }

private:
    QTemporaryDir m_folder;
    // Moves 0.1 ms whenever it is read, so every wait of a device ends.
    portio_test::SteppingClock m_clock{1000};
    ScopedClock m_scopedClock{m_clock};
    ScopedMakerFolder m_libraries;
    SimulatedPortSpace m_space;
    hidtest::FakeHidBackend m_hid;
    FakeFtdi m_ftdi;
    std::unique_ptr<MidiSequencer> m_midi = CreateSequencerWithoutDevices();
    QStringList m_told;
};

// Points a device at the hardware it would use: COM 3, I/O ports from $300
// (a printer port's at $378), a HID meter's vendor and product, a TCP peer
// typed as "999.999.1.1", else device, board, card or stick number 1.
void AimAtHardware(TIOInterface &device)
{
    constexpr int kCom = 3;
    if (auto *serial = dynamic_cast<TSerialInterface *>(&device)) {
        serial->SetComPort(kCom);
    } else if (auto *line = dynamic_cast<TPrivateLineDevice *>(&device)) {
        line->SetComNumber(kCom);
    } else if (auto *ports = dynamic_cast<TPortIODevice *>(&device)) {
        ports->BaseAddressText = QStringLiteral("0300");
        ports->TakeAddress();
    } else if (auto *hid = dynamic_cast<THIDInterface *>(&device)) {
        hid->Chosen = {0x0925, 0x1234, QString(), QString(), 1};
    } else if (auto *tcp = dynamic_cast<TTCP *>(&device)) {
        tcp->Host = QStringLiteral("999.999.1.1");
    } else if (device.ClassName() == QLatin1String("TLCD") || device.ClassName() == QLatin1String("TWatchdogRel")) {
        device.BaseAddress = 0x378;
    } else {
        device.BaseAddress = 1;
    }
    device.UpdatePorts();
}

// Words only the French texts of the messages hold.
bool InFrench(const QString &message)
{
    for (const char *mark : {"impossible d'ouvrir", "Installez le logiciel", "Pas d´accès aux ports", "ne peut pas être écrit",
                             "n'existe pas sur ce système", "n'est ni une adresse", "Impossible d'ouvrir"})
        if (message.contains(QString::fromUtf8(mark)))
            return true;
    return false;
}

// Two runs of five steps each; after each step, what was told so far.
std::vector<QStringList> TwoRuns(TIOInterface &device, const AbsentHardware &machine)
{
    std::vector<QStringList> told;
    for (int run = 0; run < 2; ++run) {
        device.Prepare();
        device.SimStart();
        for (int step = 0; step < 5; ++step) {
            device.MachEsJetzt();
            told.push_back(machine.Told());
        }
        device.SimStop();
    }
    return told;
}

QStringList ClassesWithHardware()
{
    RegisterAllDevices();
    return DeviceRegistry::Instance().ClassNames();
}

class UnopenedDeviceTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(2);
        RegisterAllDevices();
    }
    ScopedLanguage language;
};

// No maker's library, control, libftdi1 or device at all.
TEST_P(UnopenedDeviceTest, SaysSoOncePerRunAndTheRunGoesOn)
{
    QTemporaryDir noLibraries;
    AbsentHardware machine(noLibraries.path());
    machine.WithoutFtdi();
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(GetParam());
    ASSERT_NE(device, nullptr);
    AimAtHardware(*device);
    const std::vector<QStringList> told = TwoRuns(*device, machine);
    // Told by the first step of each run, and not again in it.
    for (size_t step = 0; step < told.size(); ++step)
        EXPECT_EQ(told[step].size(), step < 5 ? 1 : 2) << "after step " << step % 5 + 1 << " of run " << step / 5 + 1
                                                       << ": " << told[step].join(QStringLiteral(" | ")).toStdString();
    for (const QString &message : told.back())
        EXPECT_TRUE(InFrench(message)) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Every, UnopenedDeviceTest, ::testing::ValuesIn(ClassesWithHardware()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

// The maker's library is there and answers, but no box, board or card is
// behind it (what each fake answers then).
struct AbsentBox {
    const char *className;
    const char *library; // the fake's file
    const char *key;     // scripted so
    double value;        // that the library finds no device
};

const AbsentBox kAbsentBoxes[] = {
    {"TK8055", "libk8055.so", "open", -1},
    {"TQuancom_USBREL8", "libqlib32.so", "handle", 0},
    {"TPhidgets_IFK", "libphidget21.so", "open", 5},
    {"TPhidgets_Servo", "libphidget21.so", "open", 5},
    {"TRoboInterface", "libftlib.so", "open", 1},
    {"TWarrior", "libiowkit.so", "devices", 0},
    {"THT_USB_8841", "libusb8ioadd.so", "code0", -1},
    {"TWasco", "libWasco.so", "boards", 0},
    {"TLabJack_U3", "libLabJackUD.so", "open error", 1015},
    {"TLabJack_UE9", "libLabJackUD.so", "open error", 1015},
};

class AbsentBoxTest : public ::testing::TestWithParam<AbsentBox> {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(1);
        RegisterAllDevices();
    }
    ScopedLanguage language;
};

TEST_P(AbsentBoxTest, SaysTheDeviceCannotBeOpenedOncePerRun)
{
    const AbsentBox &row = GetParam();
    AbsentHardware machine(cardtest::FakeFolder());
    FakeMakerLibrary fake(cardtest::FakePath(QString::fromLatin1(row.library)));
    ASSERT_TRUE(fake.IsOpen());
    fake.Set(QString::fromLatin1(row.key), row.value);
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(QString::fromLatin1(row.className));
    ASSERT_NE(device, nullptr);
    AimAtHardware(*device);
    const std::vector<QStringList> told = TwoRuns(*device, machine);
    ASSERT_EQ(told.front().size(), 1) << told.front().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(told.back().size(), 2);
    const QString &message = told.back().back();
    EXPECT_TRUE(message.startsWith(device->Name + QStringLiteral(" at "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral(": the device cannot be opened ("))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("The simulation goes on without it."))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Makers, AbsentBoxTest, ::testing::ValuesIn(kAbsentBoxes),
                         [](const ::testing::TestParamInfo<AbsentBox> &info) { return std::string(info.param.className); });

// With the box there, a start says nothing: the message is about the box,
// not about the library.
TEST(AbsentBox, APresentBoxIsNotTold)
{
    ScopedLanguage language;
    RegisterAllDevices();
    AbsentHardware machine(cardtest::FakeFolder());
    FakeMakerLibrary fake(cardtest::FakePath(QStringLiteral("libk8055.so")));
    std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(QStringLiteral("TK8055"));
    AimAtHardware(*device);
    TwoRuns(*device, machine);
    EXPECT_TRUE(machine.Told().isEmpty()) << machine.Told().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("OpenDevice")).size(), 2);
}

// The text in the three languages: name, connection, the system's reason
// without its full stop, and that the run goes on.
TEST(UnopenedDeviceText, NamesDeviceConnectionAndReason)
{
    ScopedLanguage language;
    const struct {
        int language;
        const char *where;
        const char *reason;
        const char *text;
    } cases[] = {
        {0, "COM 5", "/dev/ttyS4: No such file or directory",
         "M 3610 D an COM 5: Das Gerät lässt sich nicht öffnen (/dev/ttyS4: No such file or directory). Die Simulation "
         "läuft ohne das Gerät weiter."},
        {1, "USB", "libk8055.so was not found.",
         "M 3610 D at USB: the device cannot be opened (libk8055.so was not found). The simulation goes on without it."},
        {2, "", "", "M 3610 D : impossible d'ouvrir l'appareil. La simulation continue sans lui."},
    };
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(uint8_t(c.language));
        EXPECT_EQ(UnopenedDeviceText(QStringLiteral("M 3610 D"), QString::fromUtf8(c.where), QString::fromUtf8(c.reason)),
                  QString::fromUtf8(c.text));
    }
}

// The reports of one start in one message: a single one reads as always;
// several name each device with its connection, those that share a reason
// together with that reason once, texts of their own as they are, in the
// order they came; a device told twice is named once.
TEST(UnopenedDevicesText, NamesEachDeviceAndASharedReasonOnce)
{
    ScopedLanguage language;
    const QString missing = QStringLiteral("libad4.so is in neither the program folder nor one of the system's library folders.");
    const UnopenedDevice adda{QStringLiteral("BMC\rmeM-ADDA"), QStringLiteral("memadda:0"), missing, {}};
    const UnopenedDevice pc20{QStringLiteral("BMC-PC20"), QStringLiteral("pc20:0"), missing, {}};
    const UnopenedDevice relay{QStringLiteral("Relay card 1"), QStringLiteral("COM 3"),
                               QStringLiteral("/dev/ttyS2: No such file or directory"), {}};
    const UnopenedDevice bare{QStringLiteral("Joystick"), {}, {}, {}};
    const UnopenedDevice tcp{QStringLiteral("TCP"), {}, {}, QStringLiteral("TCP client: the host is empty.")};
    const UnopenedDevice tcp2{QStringLiteral("TCP"), {}, {}, QStringLiteral("TCP: 0 is no TCP port.")};
    const struct {
        const char *what;
        uint8_t language;
        std::vector<UnopenedDevice> devices;
        const char *text;
    } cases[] = {
        {"none", 1, {}, ""},
        {"one", 1, {adda},
         "BMC meM-ADDA at memadda:0: the device cannot be opened (libad4.so is in neither the program folder nor one of "
         "the system's library folders). The simulation goes on without it."},
        {"the same twice", 1, {adda, adda},
         "BMC meM-ADDA at memadda:0: the device cannot be opened (libad4.so is in neither the program folder nor one of "
         "the system's library folders). The simulation goes on without it."},
        {"a text of its own", 1, {tcp}, "TCP client: the host is empty."},
        {"two sharing a reason, one of its own, a text", 1, {adda, relay, tcp, pc20},
         "These devices cannot be opened; the simulation goes on without them.\n\n"
         "BMC meM-ADDA at memadda:0\nBMC-PC20 at pc20:0\n"
         "Reason: libad4.so is in neither the program folder nor one of the system's library folders.\n\n"
         "Relay card 1 at COM 3\nReason: /dev/ttyS2: No such file or directory.\n\n"
         "TCP client: the host is empty."},
        {"without a reason", 0, {bare, relay},
         "Diese Geräte lassen sich nicht öffnen; die Simulation läuft ohne sie weiter.\n\n"
         "Joystick\n\nRelay card 1 an COM 3\nGrund: /dev/ttyS2: No such file or directory."},
        {"only texts", 2, {tcp, tcp2, tcp}, "TCP client: the host is empty.\n\nTCP: 0 is no TCP port."},
        {"in French", 2, {adda, pc20},
         "Ces appareils ne peuvent pas être ouverts ; la simulation continue sans eux.\n\n"
         "BMC meM-ADDA sur memadda:0\nBMC-PC20 sur pc20:0\n"
         "Raison : libad4.so is in neither the program folder nor one of the system's library folders."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Sprachen::SetLanguageIndex(c.language);
        EXPECT_EQ(UnopenedDevicesText(c.devices), QString::fromUtf8(c.text));
    }
}

// Between the outermost Begin and its End the reports gather and End tells
// them in one message; outside a start each is told at once.
TEST(StartReports, AStartTellsWhatGatheredInOneMessageAtItsEnd)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(1);
    QStringList told;
    RunMessages::SetReporter([&told](const QString &m) { told << m; });
    const UnopenedDevice a{QStringLiteral("A"), QStringLiteral("USB"), DeviceNotFoundText(), {}};
    const UnopenedDevice b{QStringLiteral("B"), QStringLiteral("USB"), DeviceNotFoundText(), {}};
    StartReports::Begin();
    StartReports::Begin();
    StartReports::Add(a);
    StartReports::End();
    EXPECT_TRUE(told.isEmpty());
    StartReports::Add(b);
    EXPECT_TRUE(StartReports::Gathering());
    StartReports::End();
    EXPECT_EQ(told, QStringList{UnopenedDevicesText({a, b})});
    EXPECT_FALSE(StartReports::Gathering());
    // A start with nothing to tell tells nothing; an End too many is none.
    StartReports::Begin();
    StartReports::End();
    StartReports::End();
    EXPECT_EQ(told.size(), 1);
    StartReports::Add(a);
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(told.back(), UnopenedDevicesText({a}));
    RunMessages::SetReporter({});
}

// Five BMC devices without BMC's library, three on the sheet and two in a
// macro, and a relay card whose COM line's device file is missing: each
// start of the design tells them in one message, every device with its
// connection and on one line, the missing library once.
TEST(StartReports, EachStartOfADesignTellsItsDevicesInOneMessage)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(1);
    RegisterAllDevices();
    DispatchControls::Install({});
    BMCControls::Install();
    QTemporaryDir noLibraries;
    AbsentHardware machine(noLibraries.path());
    TPlatine root;
    root.SimServices.hardware = &HardwareServices::Instance();
    simharness::Place<TBTHardware>(root, 1000, 1000, std::make_unique<TBMCMEMADDA>());
    simharness::Place<TBTHardware>(root, 1000, 4000, std::make_unique<TBMC_USB_AD12>());
    simharness::Place<TBTHardware>(root, 1000, 7000, std::make_unique<TBMCMEMADFO>());
    std::unique_ptr<TIOInterface> relay = DeviceRegistry::Instance().Create(QStringLiteral("TSerRelais"));
    ASSERT_NE(relay, nullptr);
    AimAtHardware(*relay);
    const QString relayName = relay->Name;
    simharness::Place<TBTHardware>(root, 1000, 10000, std::move(relay));
    TMakro *macro = simharness::PlaceMacro(root, 8000, 1000);
    simharness::Place<TBTHardware>(*macro->InnerSheet(), 1000, 1000, std::make_unique<TBMCMEMPIO>());
    simharness::Place<TBTHardware>(*macro->InnerSheet(), 1000, 4000, std::make_unique<TBMC_PC20>());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        root.PrepareSimulation();
        ASSERT_EQ(machine.Told().size(), start) << machine.Told().join(QStringLiteral(" | ")).toStdString();
        const QString &message = machine.Told().back();
        EXPECT_TRUE(message.startsWith(QStringLiteral("These devices cannot be opened; the simulation goes on without them.")))
            << message.toStdString();
        for (const char *line : {"\nBMC meM-ADDA at memadda:0\n", "\nBMC USB-AD12 at usb-ad12:0\n",
                                 "\nBMC meM-ADfo at memadfo:0\n", "\nBMC meM-PIO at mempio:0\n", "\nBMC-PC20 at pc20:0\n"})
            EXPECT_TRUE(message.contains(QString::fromLatin1(line))) << line << " in " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\n") + relayName + QStringLiteral(" at COM 3\nReason: ")))
            << message.toStdString();
        EXPECT_EQ(message.count(QStringLiteral("libad4.so is in neither")), 1) << message.toStdString();
        EXPECT_FALSE(message.contains(QLatin1Char('\r')));
        root.StopAll();
    }
}

// A device file's reason comes in the current language, as every file
// message gives it.
TEST(UnopenedDeviceText, DeviceFileReasonInTheCurrentLanguage)
{
    ScopedLanguage language;
    const char *expected[] = {"/dev/ttyS4: Datei oder Ordner nicht gefunden", "/dev/ttyS4: No such file or directory",
                              "/dev/ttyS4: Fichier ou dossier introuvable"};
    for (int l = 0; l < 3; ++l) {
        Sprachen::SetLanguageIndex(uint8_t(l));
        EXPECT_EQ(DeviceFileError(QStringLiteral("/dev/ttyS4"), ENOENT), QString::fromUtf8(expected[l]));
    }
}

} // namespace
