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

// Devices the built-in list of supported devices does not hold yet.
const char *const kSupported[][SupportedDevices::kColumns] = {
    // maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak
    {"Phidgets", "Accelerometer", "USB", "", "", "", "2", "", "", "", "Acceleration", "SIM", "", "SIM", ""},
    {"Phidgets", "Temperature sensor", "USB", "", "", "", "2", "", "", "", "Temperature", "SIM", "", "SIM", ""},
    {"Phidgets", "RFID reader", "USB", "", "", "", "", "", "", "", "RFID", "SIM", "", "SIM", ""},
    {"Phidgets", "Servo controller", "USB", "", "", "", "4", "4", "", "", "Servo positions", "SIM", "", "SIM", ""},
    {"ELV", "UAD 8 (USB)", "USB", "", "", "", "8", "", "", "", "FTDI chip (libftdi1)", "SIM", "", "SIM", ""},
    {"ELV", "UIO88 (USB)", "USB", "8", "8", "", "", "", "", "", "FTDI chip (libftdi1)", "SIM", "", "SIM", ""},
    {"SERAI", "SERAI 8/12 USB", "USB", "", "", "13", "8", "", "", "", "Not opened on this system", "", "", "#", ""},
    {"CompuLAB", "CompuLAB USB", "USB", "8", "8", "", "3", "", "", "", "Not opened on this system", "", "", "#", ""},
    {"HYGROSENS", "OUT8-IN8-AD4-DA", "USB", "8", "8", "", "4", "1", "", "", "", "SIM", "", "SIM", ""},
    {"HYGROSENS", "USB IN32-OUT32", "USB", "32", "32", "", "", "", "", "", "", "SIM", "", "SIM", ""},
    {"HYGROSENS", "REL8HC-IN8-USB relay card", "USB", "8", "", "", "", "", "8", "", "", "SIM", "", "SIM", ""},
    {"HYGROSENS", "Relay card with watchdog", "LPT", "4", "", "", "", "", "8", "", "Watchdog", "SIM", "", "SIM", ""},
    {"(Standard)", "PC joystick", "USB", "4", "", "", "3", "", "", "", "Game controller (/dev/input/js)", "SIM", "",
     "SIM", ""},
    {"Voltcraft", "AD-USB 3", "USB", "8", "8", "", "8", "2", "", "", "Needs the maker's control", "", "", "#", ""},
    {"Phidgets", "Encoder", "USB", "", "", "", "", "", "", "1", "Position", "SIM", "", "SIM", ""},
};

} // namespace

void RegisterUsbBoxDevices()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    DeviceFamily::Register(UsbBoxEntries(), DeviceFamily::Rows(kSupported));
}

const QStringList &UsbBoxDeviceClasses()
{
    static const QStringList names = DeviceFamily::Names(UsbBoxEntries());
    return names;
}
