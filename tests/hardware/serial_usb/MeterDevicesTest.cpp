// The meters' and instruments' registration: every device is made by its
// class name, answers to it (records name the class), and the component
// classes of older files find their devices.
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SupportedDevices.h"
#include "hardware/serial_usb/MeterDevices.h"
#include <gtest/gtest.h>

TEST(MeterDevices, RegisteredByClassNameAndFoundFromOlderFiles)
{
    // Registration runs twice. The row count after the first call is the baseline, and the second
    // call must leave it unchanged, so registering again may not add duplicate supported-devices
    // rows.
    RegisterMeterDevices();
    const size_t rows = SupportedDevices::Rows().size();
    RegisterMeterDevices(); // a second call adds nothing
    EXPECT_EQ(SupportedDevices::Rows().size(), rows);
    // Each class name must create a device whose ClassName() returns the same string and whose
    // Praefix() is not empty.
    const char *const classes[] = {
        "TDMMInterface",        "THygrotecInterface", "TSartoriusInterface", "THID_DMM",   "TVoltcraft_Digi35CPU",
        "TMotech_LPS305",       "TVoltcraft_MXG9810A", "TP500",              "TAN80",      "TLCR4080",
        "THT_Wetter",           "THT_Temp16",         "THT_Feuchte",
    };
    for (const char *name : classes) {
        auto device = DeviceRegistry::Instance().Create(QString::fromLatin1(name));
        ASSERT_NE(device, nullptr) << name;
        EXPECT_EQ(device->ClassName(), QString::fromLatin1(name));
        EXPECT_FALSE(device->Praefix().isEmpty()) << name;
    }
    // Each pair is a component class name from older files and the device class that the created
    // host must hold as its driver.
    const char *const older[][2] = {
        {"TBTDMM", "TDMMInterface"},          {"TBTUSBDMM", "THID_DMM"},
        {"TBTHygroTec", "THygrotecInterface"}, {"TBTSartorius", "TSartoriusInterface"},
        {"TBTP500", "TP500"},                 {"TBTHT_Feuchte", "THT_Feuchte"},
        {"TBTHT_Temp16", "THT_Temp16"},       {"TBTMotech300", "TMotech_LPS305"},
        {"TBTVoltcraft_MXG9810A", "TVoltcraft_MXG9810A"}, {"TBTVoltcraft_DIGI_35_CPU", "TVoltcraft_Digi35CPU"},
    };
    for (const auto &[component, device] : older) {
        auto host = CreateLegacyHardwareHost(QString::fromLatin1(component));
        ASSERT_NE(host, nullptr) << component;
        // The host is checked to be a TBTHardware before Driver() is used, and each ASSERT ends
        // the test instead of going on with a null pointer.
        auto *hardware = dynamic_cast<TBTHardware *>(host.get());
        ASSERT_NE(hardware, nullptr);
        ASSERT_NE(hardware->Driver(), nullptr) << component;
        EXPECT_EQ(hardware->Driver()->ClassName(), QString::fromLatin1(device));
    }
}
