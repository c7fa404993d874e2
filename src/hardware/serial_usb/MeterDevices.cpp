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

void RegisterMeterDevices()
{
    DeviceRegistry &registry = DeviceRegistry::Instance();
    if (!registry.Register<TDMMInterface>(QStringLiteral("TDMMInterface"), BiboGroups::kMultimeter))
        return; // registered already
    registry.Register<THygrotecInterface>(QStringLiteral("THygrotecInterface"), BiboGroups::kMultimeter);
    registry.Register<TSartoriusInterface>(QStringLiteral("TSartoriusInterface"), BiboGroups::kRs232);
    registry.Register<THID_DMM>(QStringLiteral("THID_DMM"), BiboGroups::kMultimeter);
    registry.Register<TVoltcraft_Digi35CPU>(QStringLiteral("TVoltcraft_Digi35CPU"), BiboGroups::kRs232);
    registry.Register<TMotech_LPS305>(QStringLiteral("TMotech_LPS305"), BiboGroups::kRs232);
    registry.Register<TVoltcraft_MXG9810A>(QStringLiteral("TVoltcraft_MXG9810A"), BiboGroups::kRs232);
    registry.Register<TP500>(QStringLiteral("TP500"), BiboGroups::kMultimeter);
    registry.Register<TAN80>(QStringLiteral("TAN80"), BiboGroups::kMultimeter, Editions::Release40Only);
    registry.Register<TLCR4080>(QStringLiteral("TLCR4080"), BiboGroups::kMultimeter);
    registry.Register<THT_Wetter>(QStringLiteral("THT_Wetter"), BiboGroups::kHygrosens, Editions::Release40Only);
    registry.Register<THT_Temp16>(QStringLiteral("THT_Temp16"), BiboGroups::kHygrosens);
    registry.Register<THT_Feuchte>(QStringLiteral("THT_Feuchte"), BiboGroups::kHygrosens);

    // maker, device, connection, DI, DO, PIO, AI, AO, REL, COUNT, other, digital, dmm, studio, glimtrak
    const SupportedDevices::Row rows[] = {
        {"Metex", "Multimeters (serial)", "COM", "", "", "", "4", "", "", "", "Meter reading", "", "#", "#", "#"},
        {"Metex", "M-3890D USB", "USB", "", "", "", "3", "", "", "", "Meter reading (HID)", "", "#", "#", ""},
        {"Voltcraft", "VC 820/840, VC 920/940/960 on USB adapter 121598", "USB", "", "", "", "1", "", "", "",
         "Meter reading (HID)", "", "#", "#", ""},
        {"GW Instek", "GDM 703/704/705", "COM", "", "", "", "2", "", "", "", "Meter reading", "", "#", "#", ""},
        {"Protek", "506", "COM", "", "", "", "1", "", "", "", "Meter reading", "", "#", "#", ""},
        {"HYGROSENS", "Hand-held climate meters", "COM", "", "", "", "2", "", "", "", "Humidity, temperature, wind",
         "", "#", "#", ""},
        {"HYGROSENS", "Weather station", "COM", "", "", "", "9", "", "", "", "Weather", "", "", "#", ""},
        {"HYGROSENS", "Temperature system", "COM", "", "", "", "64", "", "", "", "Temperature", "", "", "#", ""},
        {"HYGROSENS", "Humidity/temperature sensor", "COM", "", "", "", "2", "", "", "", "Humidity, temperature", "",
         "", "#", ""},
        {"Sartorius", "Scales", "COM", "", "", "", "1", "", "", "", "Weight", "", "#", "#", ""},
        {"MOTECH", "LPS-300 series", "COM", "", "", "", "2", "4", "", "", "Power supply", "", "", "#", ""},
        {"Voltcraft", "DIGI 35 CPU", "COM", "", "", "", "", "2", "", "", "Power supply", "", "", "#", ""},
        {"Voltcraft", "MXG-9810A", "COM", "", "", "", "1", "", "", "", "Frequency counter", "", "", "#", ""},
        {"Voltcraft", "AN-80", "COM", "", "", "", "2", "", "", "", "Anemometer", "", "", "#", ""},
        {"Voltcraft", "LCR 4080", "COM", "", "", "", "4", "", "", "", "L, C, R meter", "", "", "#", ""},
        {"Dostmann", "P500", "COM", "", "", "", "1", "", "", "", "Thermometer", "", "", "#", ""},
    };
    for (const SupportedDevices::Row &row : rows)
        SupportedDevices::Add(row);
}
