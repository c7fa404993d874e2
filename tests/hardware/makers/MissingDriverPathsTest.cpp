// What a user meets with each device that needs a maker's library, ActiveX
// control or kernel driver when none is there (an empty program folder, no
// control, no device file): whether its dialog opens, and whether it warns
// when the dialog is asked for, at the start and at the stop of a run. The
// README says the same of each device (what works today, what the program
// does not do yet); a new device of these families needs a line here.
#include "hardware/cards/CardTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceChecks.h"
#include "hardware/IoPorts.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "components/panel_io/RunMessages.h"
#include "hardware/serial_usb/UsbBoxDevices.h"
#include "support/FakeHid.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QHash>
#include <QTemporaryDir>

namespace {

struct MissingDriverPath {
    bool dialogOpens;
    bool warnsAtDialog;
    bool warnsAtStart;
    bool warnsAtStop;
};

bool operator==(const MissingDriverPath &a, const MissingDriverPath &b)
{
    return a.dialogOpens == b.dialogOpens && a.warnsAtDialog == b.warnsAtDialog && a.warnsAtStart == b.warnsAtStart &&
           a.warnsAtStop == b.warnsAtStop;
}

std::ostream &operator<<(std::ostream &out, const MissingDriverPath &p)
{
    return out << "{dialog opens " << p.dialogOpens << ", warns at dialog " << p.warnsAtDialog << ", at start "
               << p.warnsAtStart << ", at stop " << p.warnsAtStop << "}";
}

// Devices of these folders that reach their hardware without a maker's
// library, control or kernel driver.
const QStringList kMissingPathOtherRoutes = {"TUAD8", "TUIO88", "TJoystick"};

const QHash<QString, MissingDriverPath> &ExpectedMissingPaths()
{
    constexpr MissingDriverPath refused{false, true, true, false};      // no dialog, warns at every start
    constexpr MissingDriverPath warnedThenOpen{true, true, true, false}; // the dialog after the warning
    constexpr MissingDriverPath toldAtStart{true, false, true, false};   // the dialog; a run tells what is missing
    constexpr MissingDriverPath silent{true, false, false, false};
    static const QHash<QString, MissingDriverPath> paths = {
        {"TLabJack_U3", refused},
        {"TLabJack_UE9", refused},
        {"TLabJack_UE9_Timer_Counter", refused},
        {"TLabJack_U12", warnedThenOpen},
        {"TWasco", warnedThenOpen},
        {"TPMD1008", refused},
        {"TPMD1208LS", refused},
        {"TPMD1208FS", refused},
        {"TPMD1608", refused},
        {"TPMD1024", refused},
        {"TPMD_Temp", refused},
        {"TME1000", refused},
        {"TME1400", refused},
        {"TME8100", refused},
        {"TME8254", toldAtStart},
        {"TME94", refused},
        {"TME95", refused},
        {"TME96", refused},
        {"TME630", refused},
        {"TME4600", warnedThenOpen},
        {"TBMC_LIBADX", toldAtStart},
        {"TBMC_AD25A", toldAtStart},
        {"TBMCMEMADDA", refused},
        {"TBMC_USB_AD12", refused},
        {"TBMCMEMADFO", refused},
        {"TBMC_PC20", warnedThenOpen},
        {"TBMCMEMPIO", refused},
        {"TBMCUSBPIO", refused},
        {"TK8055", toldAtStart},
        {"TK8000", toldAtStart},
        {"TQuancom_USBREL8", refused},
        {"TPhidgets_IFK", refused},
        {"TPhidgets_ACCEL", refused},
        {"TPhidgets_TEMP", refused},
        {"TPhidgets_RFID", refused},
        {"TPhidgets_Servo", refused},
        {"TPhidgets_Encoder", refused},
        {"TWarrior", toldAtStart}, // hidapi in place of the library
        {"TRoboInterface", refused},
        {"THT_USB_8841", toldAtStart},
        {"THT_USB_32In32Out", toldAtStart},
        {"THT_USB_REL", toldAtStart},
        {"TWatchdogRel", silent}, // I/O ports: a refused range is told by the port access
        {"TSerai812_USB", toldAtStart},
        {"TCompulab_USB", toldAtStart},
        {"TVoltcraft_AD_USB4", refused},
        {"TVoltcraft_AD_USB3", refused},
    };
    return paths;
}

// What a device shows when its dialog is asked for: the warning of its
// path and the dialog where it opens.
devicechecks::AskedForDialog AskedForDialogOn(const QString &name, const MissingDriverPath &path)
{
    // The Quancom box names the library it needs.
    const QString warning = name == QLatin1String("TQuancom_USBREL8")
                                ? QStringLiteral("Für dieses Gerät ist die \"Quancom Library\" des Herstellers erforderlich.\r"
                                                 "Installieren Sie die Software von der CD des Geräteherstellers.")
                                : IoPorts::DriverMissingText();
    // Three warnings are captioned with a fixed name.
    static const QHash<QString, QString> fixedCaptions = {
        {"TWasco", "Wasco"}, {"TME630", "ME630"}, {"TME4600", "ME4600"}};
    if (!path.warnsAtDialog)
        return devicechecks::AskedForDialog::ShowsDialog();
    return (path.dialogOpens ? devicechecks::AskedForDialog::ShowsWarningThenDialog(warning)
                             : devicechecks::AskedForDialog::ShowsWarningInstead(warning))
        .CaptionedWith(fixedCaptions.value(name));
}

TEST(MissingDriverPaths, EveryDeviceWithoutItsDriverTakesItsOwnPath)
{
    RegisterMakerLibraryDevices();
    RegisterUsbBoxDevices();
    ScopedLanguage language;
    cardtest::CardBench bench;
    hidtest::FakeHidBackend hid;
    QTemporaryDir empty;
    ScopedMakerFolder none(empty.path());
    // Warnings in a box, and the messages a run tells without stopping.
    RunMessages::SetReporter([&bench](const QString &m) { bench.warnings << m; });
    const std::unique_ptr<void, void (*)(void *)> quiet(&bench, [](void *) { RunMessages::SetReporter({}); });
    QStringList walked;
    for (const QString &name : MakerLibraryDeviceClasses() + UsbBoxDeviceClasses()) {
        if (kMissingPathOtherRoutes.contains(name))
            continue;
        const auto made = [&name] {
            std::unique_ptr<TIOInterface> device = DeviceRegistry::Instance().Create(name);
            if (device) {
                device->BaseAddress = 1; // a board or device that would be asked for
                device->UpdatePorts();
            }
            return device;
        };
        std::unique_ptr<TIOInterface> device = made();
        ASSERT_NE(device, nullptr) << name.toStdString();
        // The warning is the one its path names, and what the user changed
        // in the dialog and cancelled is undone.
        if (ExpectedMissingPaths().contains(name))
            devicechecks::ExpectCancelledDialogRestores(made(), bench.warnings,
                                                        AskedForDialogOn(name, ExpectedMissingPaths().value(name)));
        TBTHardware host(std::move(device));
        ScopedScriptedPropertyDialog user;
        MissingDriverPath met{};
        bench.warnings.clear();
        host.EditProperties();
        met.dialogOpens = user.ShowCount > 0;
        met.warnsAtDialog = !bench.warnings.isEmpty();
        bench.warnings.clear();
        host.SimStart();
        met.warnsAtStart = !bench.warnings.isEmpty();
        bench.warnings.clear();
        for (int i = 0; i < 3; ++i) {
            bench.clock.AdvanceMs(150);
            host.Calculate();
        }
        EXPECT_TRUE(bench.warnings.isEmpty()) << name.toStdString() << " warns in a step";
        host.SimStop();
        met.warnsAtStop = !bench.warnings.isEmpty();
        ASSERT_TRUE(ExpectedMissingPaths().contains(name)) << name.toStdString() << " has no line here: " << met;
        EXPECT_EQ(met, ExpectedMissingPaths().value(name)) << name.toStdString();
        walked << name;
    }
    EXPECT_EQ(walked.size(), ExpectedMissingPaths().size());
}

} // namespace
