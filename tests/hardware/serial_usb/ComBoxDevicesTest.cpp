// Every COM component and box is registered by class name, reached from the
// component class names of older files, hosted with its pins, reads back
// its own record, and stands in the supported-devices table.
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/SerialInterface.h"
#include "hardware/SupportedDevices.h"
#include "hardware/serial_usb/ComBoxDevices.h"
#include <gtest/gtest.h>

namespace {

// Class names, each expected to be registered, created, round-tripped through its record and
// hosted below.
const char *const kClasses[] = {
    "TComByteSenden", "TComBytefolgeSenden", "TComZahlSenden", "TComByteEmpfangen", "TComZahlEmpfangen",
    "TComControl", "TComStringSenden", "TComStringEmpfangen", "TCOM_D", "TSerRelais", "TK8056", "TRavar_USB_IO24",
    "TFT_Intelligent", "TFT_IntelligentExtension", "TOpto4In", "TOpto4Out", "TMini_Proto", "TMini_IO", "TMini_DAC",
    "TMini_Counter", "TVModul", "TVModulUSB", "TxcomUSB", "TVModulAD", "TVModulADUSB", "TMini_AD", "TSerai812_API",
    "TSerai610_API", "TSerai18_API", "T8KanalInterface_API", "TSios", "TCompuLab", "THTronic_USB_Modul", "TCSI7002",
    "TELVInterface", "TWettersensor", "TIO88", "TM232", "TADS12_API", "TLTC2400",
};

TEST(ComBoxDevices, RegisteredByNameHostedAndReadingTheirOwnRecords)
{
    Sprachen::SetLanguageIndex(0);
    ComPorts::Clear();
    RegisterComBoxDevices();
    RegisterComBoxDevices(); // a second call changes nothing
    for (const char *name : kClasses) {
        SCOPED_TRACE(name);
        auto device = DeviceRegistry::Instance().Create(QString::fromLatin1(name));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->ClassName(), QString::fromLatin1(name));
        QByteArray bytes;
        ValueWriter writer(bytes);
        device->writeToStream(writer);
        auto again = DeviceRegistry::Instance().Create(QString::fromLatin1(name));
        ValueReader reader(bytes);
        again->readFromStream(reader);
        // A fresh instance must consume the first one's record exactly, leaving no bytes, and then
        // write the same bytes back.
        EXPECT_EQ(reader.Remaining(), 0);
        QByteArray back;
        ValueWriter backWriter(back);
        again->writeToStream(backWriter);
        EXPECT_EQ(back, bytes);
        // The host takes ownership of the second instance and must give it a prefix and at least
        // one pin.
        TBTHardware host(std::move(again));
        EXPECT_FALSE(host.Praefix.isEmpty());
        EXPECT_GT(host.InputCount + host.OutputCount, 0);
    }
    // Component classes of older files.
    const std::pair<const char *, const char *> legacy[] = {
        {"TBTCOM_SendByte", "TComByteSenden"}, {"TBTCOM_ReceiveValue", "TComZahlEmpfangen"},
        {"TBTRelaisSeriell", "TSerRelais"},    {"TBTIntelligentExtension", "TFT_IntelligentExtension"},
        {"TBT_USB_Opto4_In", "TOpto4In"},      {"TBTVModulADUSB", "TVModulADUSB"},
        {"TBTSERAI610API", "TSerai610_API"},   {"TBTConrad8_API", "T8KanalInterface_API"},
        {"TBTSIOS", "TSios"},                  {"TBTCSI7002", "TCSI7002"},
        {"TBTELVInterface", "TELVInterface"},  {"TBTWetter", "TWettersensor"},
        {"TBTM232", "TM232"},                  {"TBTADS12_API", "TADS12_API"},
        {"TBTCOMD", "TCOM_D"},
    };
    for (const auto &[old, device] : legacy) {
        // Each old component name maps to a current class, and that class is registered.
        EXPECT_EQ(LegacyHardwareClass(QString::fromLatin1(old)), QString::fromLatin1(device)) << old;
        EXPECT_TRUE(DeviceRegistry::Instance().Contains(QString::fromLatin1(device))) << device;
    }
    QStringList devices;
    // Gathers the Device column of the supported-devices table so a sample of names can be checked
    // against it.
    for (const SupportedDevices::Row &row : SupportedDevices::Rows())
        devices << row[SupportedDevices::Device];
    for (const char *device : {"K8056 relay card", "USB I/O 24 II", "VModul A/D-USB", "SERAI 6-10", "PC-IO 16",
                               "24-bit A/D (LTC 2400)"})
        EXPECT_TRUE(devices.contains(QString::fromLatin1(device))) << device;
    ComPorts::Clear();
}

} // namespace
