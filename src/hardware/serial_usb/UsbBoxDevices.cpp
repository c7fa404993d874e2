/*
 * Registers the USB box classes through DeviceFamily and lists their class names. One static entry
 * list, built with DeviceFamily::Device<T> from a class name and a library group, feeds both
 * RegisterUsbBoxDevices and UsbBoxDeviceClasses. Registration hands DeviceFamily that list
 * together with kSupported, the rows for the supported-devices table. A local flag, not a registry
 * lookup, keeps registration to a single run.
 */
#include "hardware/serial_usb/UsbBoxDevices.h"
#include "core/library/BiboGroups.h"
#include "hardware/DeviceFamily.h"
#include "hardware/serial_usb/elv_ftdi/ElvBoxes.h"
#include "hardware/serial_usb/hygrosens_usb/HT_USB.h"
#include "hardware/serial_usb/hygrosens_usb/WatchdogRel.h"
#include "hardware/serial_usb/iowarrior/Warrior.h"
#include "hardware/serial_usb/joystick/Joystick.h"
#include "hardware/serial_usb/phidgets/Phidgets.h"
#include "hardware/serial_usb/quancom/Quancom_USBREL8.h"
#include "hardware/serial_usb/robo/RoboInterface.h"
#include "hardware/serial_usb/usb_device_files/Compulab_USB.h"
#include "hardware/serial_usb/usb_device_files/Serai812_USB.h"
#include "hardware/serial_usb/velleman/K8000.h"
#include "hardware/serial_usb/velleman/K8055.h"
#include "hardware/serial_usb/voltcraft/Voltcraft_AD_USB.h"

namespace {

using DeviceFamily::Device;
using DeviceFamily::Entry;

using namespace BiboGroups;

// One line per device class, with its library group.
const std::vector<Entry> &UsbBoxEntries()
{
    // Built on the first call and kept until the program ends. Each line gives the class name as
    // text beside the type itself, and the order here is the order passed to DeviceFamily.
    static const std::vector<Entry> devices = {
        Device<TK8055>("TK8055", kVelleman),
        Device<TK8000>("TK8000", kVelleman),
        Device<TQuancom_USBREL8>("TQuancom_USBREL8", kRelayCards),
        Device<TPhidgets_IFK>("TPhidgets_IFK", kPhidgets),
        Device<TPhidgets_ACCEL>("TPhidgets_ACCEL", kPhidgets),
        Device<TPhidgets_TEMP>("TPhidgets_TEMP", kPhidgets),
        Device<TPhidgets_RFID>("TPhidgets_RFID", kPhidgets),
        Device<TPhidgets_Servo>("TPhidgets_Servo", kPhidgets),
        Device<TPhidgets_Encoder>("TPhidgets_Encoder", kPhidgets),
        Device<TWarrior>("TWarrior", kOtherMakers),
        Device<TRoboInterface>("TRoboInterface", kFischertechnik),
        Device<THT_USB_8841>("THT_USB_8841", kHygrosens),
        Device<THT_USB_32In32Out>("THT_USB_32In32Out", kHygrosens),
        Device<THT_USB_REL>("THT_USB_REL", kHygrosens),
        Device<TWatchdogRel>("TWatchdogRel", kHygrosens),
        Device<TUAD8>("TUAD8", kElv),
        Device<TUIO88>("TUIO88", kElv),
        Device<TSerai812_USB>("TSerai812_USB", kOtherMakers),
        Device<TCompulab_USB>("TCompulab_USB", kOtherMakers),
        Device<TJoystick>("TJoystick", kPcGeneral),
        Device<TVoltcraft_AD_USB4>("TVoltcraft_AD_USB4", kConrad),
        Device<TVoltcraft_AD_USB3>("TVoltcraft_AD_USB3", kConrad),
    };
    return devices;
}

// Why a Phidgets device's row keeps its own counts.
constexpr const char *kAsksTheDevice =
    "The device tells how many inputs and outputs it has; the driver asks it when its settings are applied.";

// Devices the built-in list of supported devices does not hold yet.
const SupportedDevices::Listed kSupported[] = {
    // drivers, {maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak}
    {"TPhidgets_ACCEL",
     {"Phidgets", "Accelerometer", "", "", "", "", "2", "", "", "", "Acceleration", "SIM", "", "SIM", ""},
     kAsksTheDevice},
    {"TPhidgets_TEMP",
     {"Phidgets", "Temperature sensor", "", "", "", "", "2", "", "", "", "Temperature", "SIM", "", "SIM", ""},
     kAsksTheDevice},
    {"TPhidgets_RFID",
     {"Phidgets", "RFID reader", "", "", "", "", "", "", "", "", "RFID", "SIM", "", "SIM", ""},
     kAsksTheDevice},
    {"TPhidgets_Servo",
     {"Phidgets", "Servo controller", "", "", "", "", "4", "4", "", "", "Servo positions", "SIM", "", "SIM", ""},
     kAsksTheDevice},
    {"TUAD8",
     {"ELV", "UAD 8 (USB)", "", "", "", "", "", "", "", "", "FTDI chip (libftdi1)", "SIM", "", "SIM", ""}},
    {"TUIO88",
     {"ELV", "UIO88 (USB)", "", "", "", "", "", "", "", "", "FTDI chip (libftdi1)", "SIM", "", "SIM", ""}},
    {"TSerai812_USB",
     {"SERAI", "SERAI 8/12 USB", "", "", "", "", "", "", "", "", "Not opened on this system", "", "", "#", ""}},
    {"TCompulab_USB",
     {"CompuLAB", "CompuLAB USB", "", "", "", "", "", "", "", "", "Not opened on this system", "", "", "#", ""}},
    {"THT_USB_8841",
     {"HYGROSENS", "OUT8-IN8-AD4-DA", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"THT_USB_32In32Out",
     {"HYGROSENS", "USB IN32-OUT32", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"THT_USB_REL",
     {"HYGROSENS", "REL8HC-IN8-USB relay card", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
    {"TWatchdogRel",
     {"HYGROSENS", "Relay card with watchdog", "", "", "", "", "", "", "", "", "Watchdog", "SIM", "", "SIM", ""}},
    {"TJoystick",
     {"(Standard)", "PC joystick", "", "", "", "", "", "", "", "", "Game controller (/dev/input/js)", "SIM", "", "SIM",
      ""}},
    {"TVoltcraft_AD_USB3",
     {"Voltcraft", "AD-USB 3", "", "", "", "", "", "", "", "", "Needs the maker's control", "", "", "#", ""}},
    {"TPhidgets_Encoder",
     {"Phidgets", "Encoder", "", "", "", "", "", "", "", "1", "Position", "SIM", "", "SIM", ""},
     kAsksTheDevice},
};

} // namespace

void RegisterUsbBoxDevices()
{
    // A flag local to this function, not a registry check: after the first call, every later call
    // returns here, whatever the registry holds.
    static bool done = false;
    if (done)
        return;
    // Set before Register runs, so a call that arrives while registration is still going on also
    // returns at once instead of registering twice.
    done = true;
    // Hands over both lists. kSupported has rows for only some classes, with none for TK8055,
    // TK8000, TQuancom_USBREL8, TPhidgets_IFK, TWarrior, TRoboInterface or TVoltcraft_AD_USB4. Its
    // rows follow their own order, with TPhidgets_Encoder last.
    DeviceFamily::Register(UsbBoxEntries(), kSupported);
}

// Returns a reference to a list built once, so the reference stays valid until the program ends.
const QStringList &UsbBoxDeviceClasses()
{
    // Computed once, on the first call, from the same entries that registration uses; later calls
    // return the stored list without rebuilding it.
    static const QStringList names = DeviceFamily::Names(UsbBoxEntries());
    return names;
}
