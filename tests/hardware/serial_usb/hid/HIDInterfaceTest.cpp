// The HID device list: entries by vendor, product and instance, the choice
// that survives re-plugging, the settings key, opening and closing during a
// run, and the reports of a device without access rights.
#include "../MeterTestSupport.h"
#include "core/files/IniFile.h"
#include "hardware/serial_usb/hid/HIDInterface.h"
#include "support/FakeHid.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace hidtest;

namespace {

// Counts each handle handed to the port, after the base class has stored it.
class TProbePort : public THIDPort {
public:
    int handed = 0;
    void SetHandle(HidDevice *device) override
    {
        THIDPort::SetHandle(device);
        ++handed;
    }
};

// A device with a single probe port, so the tests can check which handle the port gets on start
// and stop.
class TProbeDevice : public THIDInterface {
public:
    TProbeDevice() { probe = &AddPort(std::make_unique<TProbePort>()); }
    // Points to the port passed to AddPort as a unique_ptr; it is set in the constructor and never
    // reassigned.
    TProbePort *probe;
};

} // namespace

TEST(HIDInterface, ListInstancesAndChoice)
{
    FakeHidBackend hid;
    auto &first = hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"), QStringLiteral("USB meter"));
    hid.Add(0x1a86, 0xe008, QStringLiteral("/dev/hidraw2"), QStringLiteral("Adapter"));
    hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw3"), QStringLiteral("USB meter"));
    TProbeDevice device;
    EXPECT_EQ(device.Devices.size(), 1u); // only "none" until the list is needed
    device.EnumerateDevices();
    // Entry 0 is "none" and the three plugged devices follow in the order they were added.
    ASSERT_EQ(device.Devices.size(), 4u);
    EXPECT_EQ(device.Devices[0].VendorID, 0);
    EXPECT_TRUE(device.Devices[0].Path.isEmpty());
    EXPECT_EQ(device.Devices[1].Text, QStringLiteral("Maker: USB meter[1] = M-3890D USB"));
    EXPECT_EQ(device.Devices[2].Text, QStringLiteral("Maker: Adapter"));
    EXPECT_EQ(device.Devices[3].Text, QStringLiteral("Maker: USB meter[3] = M-3890D USB"));
    // The two meters share vendor and product, so the later one is numbered 2 and the adapter does
    // not count.
    EXPECT_EQ(device.Devices[3].Instance, 2);

    // The second of two equal meters is instance 2 ("DeviceIndex" 0002).
    device.ChooseDevice(3);
    EXPECT_EQ(device.Chosen.Instance, 2);
    EXPECT_EQ(device.BaseAddress, 2);
    EXPECT_EQ(device.FindDevice(device.Chosen), 3);
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")));
    device.WriteSettings(ini, QStringLiteral("DMM1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("DMM1"), QStringLiteral("DeviceIndex"), QString()), QStringLiteral("0002"));
    TProbeDevice again;
    again.ReadSettings(ini, QStringLiteral("DMM1"));
    EXPECT_EQ(again.Chosen.Instance, 2);
    EXPECT_EQ(again.BaseAddress, 2);
    // With no DeviceIndex key in the file, the choice falls back to instance 1.
    TProbeDevice fresh;
    IniFile empty(dir.filePath(QStringLiteral("EMPTY.INI")));
    fresh.ReadSettings(empty, QStringLiteral("X"));
    EXPECT_EQ(fresh.Chosen.Instance, 1);

    // Unplugging the first makes the second instance 1: no instance 2 left.
    hid.Unplug(first);
    device.EnumerateDevices();
    // The chosen instance 2 no longer matches any entry, so the search returns the "none" entry at
    // 0.
    EXPECT_EQ(device.FindDevice(device.Chosen), 0);
    device.ChooseDevice(0);
    // Choosing "none" sets the instance to 0.
    EXPECT_EQ(device.Chosen.Instance, 0);
}

TEST(HIDInterface, RunOpensTheChosenDeviceAndReportsRefusalsOnce)
{
    metertest::CaughtRunMessages messages;
    FakeHidBackend hid;
    auto &meter = hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"));
    TProbeDevice device;
    device.EnumerateDevices();
    device.ChooseDevice(1);
    // Starting opens the chosen device and passes its handle to the port; stopping closes it and
    // clears the port's handle.
    device.SimStart();
    ASSERT_NE(device.Handle(), nullptr);
    EXPECT_EQ(device.probe->Device, device.Handle());
    EXPECT_EQ(meter.Opens, 1);
    device.SimStop();
    EXPECT_EQ(device.Handle(), nullptr);
    EXPECT_EQ(device.probe->Device, nullptr);
    EXPECT_TRUE(messages.Messages().isEmpty());

    // Absent, and present but refused: each told once per run.
    hid.Unplug(meter);
    // Prepare runs before each further start, so every run gets its own report.
    device.Prepare();
    device.SimStart();
    EXPECT_EQ(device.Handle(), nullptr);
    device.SimStop();
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_TRUE(messages.Messages().first().startsWith(device.Name + QStringLiteral(" an USB: ")))
        << messages.Messages().first().toStdString();
    // The device is listed again but refuses to open.
    meter.Info.Path = QStringLiteral("/dev/hidraw1");
    meter.Refuse = true;
    device.Prepare();
    device.SimStart();
    EXPECT_EQ(device.Handle(), nullptr);
    // A second failed open in the same run adds nothing: the count only rises from 1 to 2.
    device.OpenDevice(QStringLiteral("/dev/hidraw1"));
    ASSERT_EQ(messages.Messages().size(), 2);
    EXPECT_TRUE(messages.Messages().last().contains(QStringLiteral("/dev/hidraw1")));
    device.SimStop();
}
