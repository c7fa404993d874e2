/*
 * Registers the meter, scale, power-supply and climate device classes with the device registry and
 * adds their rows to the supported-devices table. It calls Register<T> once per class rather than
 * walking a list, and uses the result of the first call as the guard against a second run. The row
 * table names a driver class for each maker and model, so one class can have several rows, and an
 * optional third field adds a note text to a row.
 */
#include "hardware/serial_usb/MeterDevices.h"
#include "core/library/BiboGroups.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "hardware/serial_usb/climate/ClimateInterfaces.h"
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "hardware/serial_usb/hygrosens/HygrosensSystems.h"
#include "hardware/serial_usb/instruments/Instruments.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "hardware/serial_usb/power_supplies/PowerSupplies.h"

// Why a meter's row keeps its own counts.
constexpr const char *kMeterReadings =
    "Its readings follow the meter type chosen in the dialog; its port also holds status pins.";
// Why an instrument's row keeps its own counts.
constexpr const char *kInstrumentPins = "Its ports hold status and setting pins beside the readings and settings.";

void RegisterMeterDevices()
{
    DeviceRegistry &registry = DeviceRegistry::Instance();
    // TDMMInterface stands first as the guard. When Register reports false, every later Register
    // call and the table are skipped, so nothing is registered or listed twice.
    if (!registry.Register<TDMMInterface>(QStringLiteral("TDMMInterface"), BiboGroups::kMultimeter))
        return; // registered already
    // The results of these calls are not checked; only the first call decides whether the rest
    // run.
    registry.Register<THygrotecInterface>(QStringLiteral("THygrotecInterface"), BiboGroups::kMultimeter);
    // The group is chosen per class, not per file: TSartoriusInterface, TVoltcraft_Digi35CPU,
    // TMotech_LPS305 and TVoltcraft_MXG9810A go to kRs232, while the meters go to kMultimeter.
    registry.Register<TSartoriusInterface>(QStringLiteral("TSartoriusInterface"), BiboGroups::kRs232);
    registry.Register<THID_DMM>(QStringLiteral("THID_DMM"), BiboGroups::kMultimeter);
    registry.Register<TVoltcraft_Digi35CPU>(QStringLiteral("TVoltcraft_Digi35CPU"), BiboGroups::kRs232);
    registry.Register<TMotech_LPS305>(QStringLiteral("TMotech_LPS305"), BiboGroups::kRs232);
    registry.Register<TVoltcraft_MXG9810A>(QStringLiteral("TVoltcraft_MXG9810A"), BiboGroups::kRs232);
    registry.Register<TP500>(QStringLiteral("TP500"), BiboGroups::kMultimeter);
    // Only TAN80 and THT_Wetter pass Editions::Release40Only; the other calls leave the edition
    // argument out.
    registry.Register<TAN80>(QStringLiteral("TAN80"), BiboGroups::kMultimeter, Editions::Release40Only);
    registry.Register<TLCR4080>(QStringLiteral("TLCR4080"), BiboGroups::kMultimeter);
    registry.Register<THT_Wetter>(QStringLiteral("THT_Wetter"), BiboGroups::kHygrosens, Editions::Release40Only);
    registry.Register<THT_Temp16>(QStringLiteral("THT_Temp16"), BiboGroups::kHygrosens);
    registry.Register<THT_Feuchte>(QStringLiteral("THT_Feuchte"), BiboGroups::kHygrosens);

    // drivers, {maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak}
    static const SupportedDevices::Listed listed[] = {
        {"TDMMInterface",
         {"Metex", "Multimeters (serial)", "", "", "", "", "4", "", "", "", "Meter reading", "", "#", "#", "#"},
         kMeterReadings},
        {"THID_DMM",
         {"Metex", "M-3890D USB", "", "", "", "", "3", "", "", "", "Meter reading (HID)", "", "#", "#", ""},
         kMeterReadings},
        {"THID_DMM",
         {"Voltcraft", "VC 820/840, VC 920/940/960 on USB adapter 121598", "", "", "", "", "1", "", "", "",
          "Meter reading (HID)", "", "#", "#", ""},
         kMeterReadings},
        {"TDMMInterface",
         {"GW Instek", "GDM 703/704/705", "", "", "", "", "2", "", "", "", "Meter reading", "", "#", "#", ""},
         kMeterReadings},
        {"TDMMInterface",
         {"Protek", "506", "", "", "", "", "1", "", "", "", "Meter reading", "", "#", "#", ""},
         kMeterReadings},
        {"THygrotecInterface",
         {"HYGROSENS", "Hand-held climate meters", "", "", "", "", "2", "", "", "", "Humidity, temperature, wind", "",
          "#",
          "#", ""},
         kMeterReadings},
        {"THT_Wetter",
         {"HYGROSENS", "Weather station", "", "", "", "", "", "", "", "", "Weather", "", "", "#", ""}},
        {"THT_Temp16",
         {"HYGROSENS", "Temperature system", "", "", "", "", "64", "", "", "", "Temperature", "", "", "#", ""},
         "1 to 64 sensors as the dialog sets them."},
        {"THT_Feuchte",
         {"HYGROSENS", "Humidity/temperature sensor", "", "", "", "", "", "", "", "", "Humidity, temperature", "", "",
          "#",
          ""}},
        {"TSartoriusInterface",
         {"Sartorius", "Scales", "", "", "", "", "1", "", "", "", "Weight", "", "#", "#", ""},
         kMeterReadings},
        {"TMotech_LPS305",
         {"MOTECH", "LPS-300 series", "", "", "", "", "2", "4", "", "", "Power supply", "", "", "#", ""},
         kInstrumentPins},
        {"TVoltcraft_Digi35CPU",
         {"Voltcraft", "DIGI 35 CPU", "", "", "", "", "", "2", "", "", "Power supply", "", "", "#", ""},
         kInstrumentPins},
        {"TVoltcraft_MXG9810A",
         {"Voltcraft", "MXG-9810A", "", "", "", "", "1", "", "", "", "Frequency counter", "", "", "#", ""},
         kInstrumentPins},
        {"TAN80",
         {"Voltcraft", "AN-80", "", "", "", "", "2", "", "", "", "Anemometer", "", "", "#", ""},
         kInstrumentPins},
        {"TLCR4080",
         {"Voltcraft", "LCR 4080", "", "", "", "", "4", "", "", "", "L, C, R meter", "", "", "#", ""},
         kInstrumentPins},
        {"TP500",
         {"Dostmann", "P500", "", "", "", "", "", "", "", "", "Thermometer", "", "", "#", ""}},
    };
    // Adds every row, including the repeats: THID_DMM has two rows and TDMMInterface has three,
    // one for each maker and model it serves. Rows using kMeterReadings or kInstrumentPins, and
    // the THT_Temp16 row, carry a note, while THT_Wetter, THT_Feuchte and TP500 have none. Every
    // class registered above has at least one row.
    SupportedDevices::Add(listed);
}
