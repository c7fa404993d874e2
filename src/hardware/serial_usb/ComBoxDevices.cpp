/*
 * Registers the serial-port and modem-line device classes with the device registry and adds their
 * rows to the supported-devices table. One static list pairs each class name with a factory, a
 * library group and an edition set. RegisterComBoxDevices walks that list in order, and
 * ComBoxClassNames reads the same list, so both agree on names and order. A check on the first
 * list entry makes a repeated call return before anything is registered or added again. The table
 * rows are kept apart from the list and cover only some of the registered classes.
 */
#include "hardware/serial_usb/ComBoxDevices.h"
#include "core/library/BiboGroups.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "hardware/serial_usb/com_lines/COM_D.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"
#include "hardware/serial_usb/elv_serial/CSI7002.h"
#include "hardware/serial_usb/elv_serial/IO88.h"
#include "hardware/serial_usb/elv_serial/M232.h"
#include "hardware/serial_usb/elv_weather/Wettersensor.h"
#include "hardware/serial_usb/fischertechnik/FT_Intelligent.h"
#include "hardware/serial_usb/htronic/HTronic_USB_Modul.h"
#include "hardware/serial_usb/kolter_mini/KolterMiniBoxes.h"
#include "hardware/serial_usb/kolter_vmodul/VModul.h"
#include "hardware/serial_usb/kolter_vmodul/VModulAD.h"
#include "hardware/serial_usb/modem_line_ad/ModemLineAD.h"
#include "hardware/serial_usb/ravar/Ravar_USB_IO24.h"
#include "hardware/serial_usb/relay_cards/K8056.h"
#include "hardware/serial_usb/relay_cards/SerRelais.h"
#include "hardware/serial_usb/serai_lines/SeraiApi.h"
#include "hardware/serial_usb/sios_compulab/CompuLab.h"
#include "hardware/serial_usb/sios_compulab/Sios.h"

namespace {

// Turns a device class into a registry factory: a capture-free lambda that default-constructs a
// new T on each call and hands it out as a unique_ptr to the TIOInterface base, so T must be
// default-constructible and derive from TIOInterface.
template <class T>
DeviceRegistry::Factory Make()
{
    return [] { return std::unique_ptr<TIOInterface>(new T()); };
}

// One registration line, filled in field order by the braced rows below. A row with three values
// keeps editions at Editions::Both, and only rows with a fourth value, such as
// Editions::Release40Only, narrow it.
struct Device {
    // The class name, used as the registry key and returned by ComBoxClassNames.
    QString name;
    DeviceRegistry::Factory factory;
    // A library group from BiboGroups, e.g. kRs232 for the COM send and receive classes.
    int group;
    EditionSet editions = Editions::Both;
};

// The devices by class name, in the order they are registered, with their
// library groups.
const std::vector<Device> &Devices()
{
    using namespace BiboGroups;
    // Built on the first call and kept for the life of the program; C++ runs this first
    // initialisation once even if two threads arrive together. Each factory here is created once
    // and shared by both callers below.
    static const std::vector<Device> devices = {
        {QStringLiteral("TComByteSenden"), Make<TComByteSenden>(), kRs232},
        {QStringLiteral("TComBytefolgeSenden"), Make<TComBytefolgeSenden>(), kRs232},
        {QStringLiteral("TComZahlSenden"), Make<TComZahlSenden>(), kRs232},
        {QStringLiteral("TComByteEmpfangen"), Make<TComByteEmpfangen>(), kRs232},
        {QStringLiteral("TComZahlEmpfangen"), Make<TComZahlEmpfangen>(), kRs232},
        {QStringLiteral("TComControl"), Make<TComControl>(), kRs232},
        {QStringLiteral("TComStringSenden"), Make<TComStringSenden>(), kRs232, Editions::Release40Only},
        {QStringLiteral("TComStringEmpfangen"), Make<TComStringEmpfangen>(), kRs232, Editions::Release40Only},
        {QStringLiteral("TCOM_D"), Make<TCOM_D>(), kRs232},
        {QStringLiteral("TSerRelais"), Make<TSerRelais>(), kRelayCards},
        {QStringLiteral("TK8056"), Make<TK8056>(), kVelleman},
        {QStringLiteral("TRavar_USB_IO24"), Make<TRavar_USB_IO24>(), kOtherMakers},
        {QStringLiteral("TFT_Intelligent"), Make<TFT_Intelligent>(), kFischertechnik},
        {QStringLiteral("TFT_IntelligentExtension"), Make<TFT_IntelligentExtension>(), kFischertechnik},
        {QStringLiteral("TOpto4In"), Make<TOpto4In>(), kKolter},
        {QStringLiteral("TOpto4Out"), Make<TOpto4Out>(), kKolter},
        {QStringLiteral("TMini_Proto"), Make<TMini_Proto>(), kKolter},
        {QStringLiteral("TMini_IO"), Make<TMini_IO>(), kKolter},
        {QStringLiteral("TMini_DAC"), Make<TMini_DAC>(), kKolter},
        {QStringLiteral("TMini_Counter"), Make<TMini_Counter>(), kKolter},
        {QStringLiteral("TVModul"), Make<TVModul>(), kKolter},
        {QStringLiteral("TVModulUSB"), Make<TVModulUSB>(), kKolter},
        {QStringLiteral("TxcomUSB"), Make<TxcomUSB>(), kKolter},
        {QStringLiteral("TVModulAD"), Make<TVModulAD>(), kKolter},
        {QStringLiteral("TVModulADUSB"), Make<TVModulADUSB>(), kKolter},
        {QStringLiteral("TMini_AD"), Make<TMini_AD>(), kKolter},
        {QStringLiteral("TSerai812_API"), Make<TSerai812_API>(), kOtherMakers},
        {QStringLiteral("TSerai610_API"), Make<TSerai610_API>(), kOtherMakers},
        {QStringLiteral("TSerai18_API"), Make<TSerai18_API>(), kOtherMakers},
        {QStringLiteral("T8KanalInterface_API"), Make<T8KanalInterface_API>(), kConrad},
        {QStringLiteral("TSios"), Make<TSios>(), kOtherMakers},
        {QStringLiteral("TCompuLab"), Make<TCompuLab>(), kOtherMakers},
        {QStringLiteral("THTronic_USB_Modul"), Make<THTronic_USB_Modul>(), kOtherMakers, Editions::Release40Only},
        {QStringLiteral("TCSI7002"), Make<TCSI7002>(), kElv},
        {QStringLiteral("TELVInterface"), Make<TELVInterface>(), kElv},
        {QStringLiteral("TWettersensor"), Make<TWettersensor>(), kElv},
        {QStringLiteral("TIO88"), Make<TIO88>(), kElv},
        {QStringLiteral("TM232"), Make<TM232>(), kElv},
        {QStringLiteral("TADS12_API"), Make<TADS12_API>(), kElv},
        {QStringLiteral("TLTC2400"), Make<TLTC2400>(), kElv, Editions::Release40Only},
    };
    // The reference stays valid until the program ends, so callers may keep it.
    return devices;
}

} // namespace

void RegisterComBoxDevices()
{
    DeviceRegistry &registry = DeviceRegistry::Instance();
    // Only the first entry, TComByteSenden, is checked. When it is present, both the loop and the
    // table are skipped, so a second call neither re-registers a factory nor adds the rows twice.
    if (registry.Contains(Devices().front().name))
        return; // registered already
    // Registers in list order, each class with its own factory, group and edition set.
    for (const Device &device : Devices())
        registry.RegisterFactory(device.name, device.factory, device.group, device.editions);

    // drivers, {maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak}
    static const SupportedDevices::Listed listed[] = {
        {"TSerRelais",
         {"Conrad", "Relay cards (serial, up to 60)", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"T8KanalInterface_API",
         {"Conrad", "8-channel A/D interface", "", "", "", "", "", "", "", "", "Modem lines", "", "", "SIM", ""}},
        {"TK8056",
         {"Velleman", "K8056 relay card", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TRavar_USB_IO24",
         {"Ravar/Elexol", "USB I/O 24 II", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TFT_IntelligentExtension",
         {"fischertechnik", "Intelligent Interface + extension", "", "", "", "", "", "", "", "", "Motor outputs", "SIM",
          "",
          "SIM", ""}},
        {"TOpto4In",
         {"Kolter", "USB OPTO-4 INP (mini)", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TOpto4Out",
         {"Kolter", "USB OPTO-4 OUT (mini)", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TMini_Proto",
         {"Kolter", "VModul-Proto-USB (mini)", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TMini_IO",
         {"Kolter", "VModul-I/O-USB (mini)", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TMini_DAC",
         {"Kolter", "VModul-D/A-USB (mini)", "", "", "", "", "", "", "", "", "", "", "", "SIM", ""}},
        {"TMini_Counter",
         {"Kolter", "USB-Counter (mini)", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TMini_AD",
         {"Kolter", "VModul-A/D-USB (mini)", "", "", "", "", "", "", "", "", "", "", "", "SIM", ""}},
        {"TVModul",
         {"Kolter", "VModul-I/O (RS232)", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TVModulUSB",
         {"Kolter", "VModul-I/O-USB", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TxcomUSB",
         {"Kolter", "USB-PROTO", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TVModulAD",
         {"Kolter", "VModul A/D (RS232)", "", "", "", "", "", "", "", "", "", "", "", "SIM", ""}},
        {"TVModulADUSB",
         {"Kolter", "VModul A/D-USB", "", "", "", "", "", "", "", "", "", "", "", "SIM", ""}},
        {"TSerai812_API",
         {"SERAI", "SERAI 8-12", "", "", "", "", "", "", "", "", "Modem lines", "", "", "SIM", ""}},
        {"TSerai610_API",
         {"SERAI", "SERAI 6-10", "", "", "", "", "", "", "", "", "Modem lines", "", "", "SIM", ""}},
        {"TSerai18_API",
         {"SERAI", "SERAI 1-8", "", "", "", "", "", "", "", "", "Modem lines", "", "", "SIM", ""}},
        {"TSios",
         {"SIOS", "SIOS interface", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TCompuLab",
         {"CompuLAB", "CompuLAB (RS232)", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TELVInterface",
         {"ELV", "PC-IO 16", "", "", "", "", "", "", "", "", "", "SIM", "", "SIM", ""}},
        {"TADS12_API",
         {"ELV", "ADS12", "", "", "", "", "", "", "", "", "Modem lines", "", "", "SIM", ""}},
        {"TLTC2400",
         {"ELV", "24-bit A/D (LTC 2400)", "", "", "", "", "", "", "", "", "Modem lines", "", "", "SIM", ""}},
    };
    // Passes the whole static array at once. The array is built on the first pass through here,
    // and because of the guard above this line runs only once. Classes without a row, such as the
    // COM send and receive classes, TCOM_D, TFT_Intelligent, TCSI7002, TWettersensor, TIO88, TM232
    // and THTronic_USB_Modul, are registered but get no row from this file.
    SupportedDevices::Add(listed);
}

// Reads the class names straight from the static list rather than asking the registry, so it gives
// the same names in the same order whether or not RegisterComBoxDevices has run.
QStringList ComBoxClassNames()
{
    QStringList names;
    for (const auto &device : Devices())
        names << device.name;
    // Every entry goes in, including those limited to Editions::Release40Only, because editions
    // are not looked at here; TComByteSenden comes first and TLTC2400 last.
    return names;
}
