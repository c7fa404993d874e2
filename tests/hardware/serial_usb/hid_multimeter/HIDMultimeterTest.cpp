// HID meters against a fake HID device: the M-3890D asked with its output
// report, the adapter meters set up by a feature report and unpacked from
// queued input reports; the error pin; a device that goes away; the record
// and the dialog.
#include "../MeterTestSupport.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "support/FakeHid.h"
#include "support/ScriptedPropertyDialog.h"
#include <gtest/gtest.h>

using namespace hidtest;

namespace {

// A host around a HID meter of the model, with the fake device chosen.
std::unique_ptr<TBTHardware> HidHost(const QString &model, int deviceIndex)
{
    auto dmm = std::make_unique<THID_DMM>();
    dmm->SetModel(THID_DMM::ModelCode(model));
    dmm->Name = model;
    dmm->EnumerateDevices();
    dmm->ChooseDevice(deviceIndex);
    return std::make_unique<TBTHardware>(std::move(dmm));
}

THID_DMM &Dmm(TBTHardware &host) { return static_cast<THID_DMM &>(*host.Driver()); }

// One poll and one step.
void Poll(TBTHardware &host)
{
    Dmm(host).Meter().TimerTick();
    host.Calculate();
}

double Out(TBTHardware &host, int k) { return double(host.Output(k).Value); }

// The 14 bytes of a VC 820 showing 1.234 mV.
const QByteArray kVC820 = QByteArray::fromHex("1020354D5B617F8297A0B8C0D4E8");

// The adapter's reports (as hidraw gives them, without report id) carrying
// the bytes, up to seven per report.
std::vector<QByteArray> AdapterReports(const QByteArray &bytes)
{
    std::vector<QByteArray> reports;
    for (qsizetype at = 0; at < bytes.size(); at += 7) {
        const QByteArray part = bytes.mid(at, 7);
        QByteArray report(8, '\0');
        report[0] = char(0xF0 | part.size());
        for (qsizetype i = 0; i < part.size(); ++i)
            report[1 + i] = part[i];
        reports.push_back(report);
    }
    return reports;
}

} // namespace

TEST(HIDMultimeter, MetexAskedAndReadByReports)
{
    FakeHidBackend hid;
    auto &meter = hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"));
    auto host = HidHost(QStringLiteral("Multimeter M-3890D USB"), 1);
    ASSERT_EQ(host->OutputCount, 5); // ERR, OL, K3, K2, K1
    EXPECT_EQ(Out(*host, 0), 0.0);
    host->Calculate();
    EXPECT_EQ(Out(*host, 0), 5.0); // not answered yet
    host->SimStart();
    ASSERT_NE(Dmm(*host).Handle(), nullptr);
    EXPECT_TRUE(Dmm(*host).Meter().PollTimer().Enabled());
    ASSERT_EQ(meter.Outputs().size(), 1u);
    EXPECT_EQ(meter.Outputs().front(), QByteArray("\x00\x41\x41", 3)); // report id 0, "AA"

    meter.Queue({0x02, 0, 0x12, 0x34, 0x04, 1, 0x05, 0x67});
    meter.Queue({0x01, 0, 0x00, 0x42, 0, 0, 0, 0xFA});
    Poll(*host); // first report: the record waits
    EXPECT_EQ(Out(*host, 0), 5.0);
    Poll(*host);
    EXPECT_EQ(Out(*host, 4), 123.4);
    EXPECT_EQ(Out(*host, 3), 5.67);
    EXPECT_EQ(Out(*host, 2), -42.0);
    EXPECT_EQ(Out(*host, 1), 0.0);
    EXPECT_EQ(Out(*host, 0), 0.0);
    EXPECT_EQ(meter.Outputs().size(), 3u); // a request every poll
    // A silent poll reads with a time-out and returns.
    Poll(*host);
    EXPECT_EQ(Out(*host, 4), 123.4);
    host->SimStop();
    EXPECT_EQ(Dmm(*host).Handle(), nullptr);
    EXPECT_FALSE(Dmm(*host).Meter().PollTimer().Enabled());
}

TEST(HIDMultimeter, AdapterMeterRecordsInPiecesAndTheCountdown)
{
    FakeHidBackend hid;
    auto &adapter = hid.Add(0x1a86, 0xe008, QStringLiteral("/dev/hidraw4"));
    auto host = HidHost(QStringLiteral("VC820 (@USB via Voltcraft 121598)"), 1);
    ASSERT_EQ(host->OutputCount, 2);
    host->SimStart();
    ASSERT_EQ(adapter.Features().size(), 1u);
    EXPECT_EQ(adapter.Features().front(), QByteArray("\x00\x18\x09\x00\x00\x03\x00\x00\x00", 9));

    // A record in three reports, decoded when its end byte is unpacked (the
    // last report waits for the next one).
    for (const QByteArray &r : AdapterReports(kVC820))
        adapter.Queue(r);
    Poll(*host);
    EXPECT_EQ(Out(*host, 1), 0.0);
    adapter.Queue(AdapterReports(QByteArray("\x10", 1)).front());
    Poll(*host);
    Poll(*host); // valid from the poll after the record
    EXPECT_NEAR(Out(*host, 1), 0.001234, 1e-15);
    EXPECT_EQ(Out(*host, 0), 0.0);
    // Twenty polls without a record: the error pin rises, the value goes.
    for (int i = 0; i < 20; ++i)
        Poll(*host);
    EXPECT_EQ(Out(*host, 0), 5.0);
    EXPECT_EQ(Out(*host, 1), 0.0);
    host->SimStop();
}

TEST(HIDMultimeter, VC9x0BehindTheAdapter)
{
    FakeHidBackend hid;
    auto &adapter = hid.Add(0x1a86, 0xe008, QStringLiteral("/dev/hidraw4"));
    auto host = HidHost(QStringLiteral("VC920 (@USB via Voltcraft 121598)"), 1);
    host->SimStart();
    // 0x8A, five digits, range 1, function 1 (V), 0, flags, CR.
    const QByteArray record = QByteArray::fromHex("8A313233343531313030") + "\r" + "x";
    for (const QByteArray &r : AdapterReports(record))
        adapter.Queue(r);
    adapter.Queue(AdapterReports("y").front());
    Poll(*host);
    Poll(*host);
    EXPECT_NEAR(Out(*host, 1), 1.2345, 1e-12);
    host->SimStop();
}

TEST(HIDMultimeter, ADeviceThatGoesAwayIsReportedOnceAndNoLongerPolled)
{
    metertest::CaughtRunMessages messages;
    FakeHidBackend hid;
    auto &meter = hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"));
    auto host = HidHost(QStringLiteral("Multimeter M-3890D USB"), 1);
    host->SimStart();
    meter.Queue({0x02, 0, 0x12, 0x34, 0x04, 1, 0x05, 0x67});
    meter.Queue({0x01, 0, 0x00, 0x42, 0, 0, 0, 0xFA});
    Poll(*host);
    Poll(*host);
    EXPECT_EQ(Out(*host, 0), 0.0);
    meter.GoAway();
    Poll(*host);
    EXPECT_EQ(Out(*host, 0), 5.0);
    EXPECT_EQ(Out(*host, 4), 0.0);
    EXPECT_EQ(Dmm(*host).Handle(), nullptr);
    EXPECT_FALSE(Dmm(*host).Meter().PollTimer().Enabled());
    const int reads = meter.Reads;
    for (int i = 0; i < 50; ++i)
        Poll(*host);
    EXPECT_EQ(meter.Reads, reads);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_TRUE(messages.Messages().first().contains(QStringLiteral("USB")));
    host->SimStop();
}

TEST(HIDMultimeter, RecordAndDialog)
{
    FakeHidBackend hid;
    hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"));
    hid.Add(0x1a86, 0xe008, QStringLiteral("/dev/hidraw2"), QStringLiteral("USB adapter"));
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<THID_DMM>());
    auto &dmm = static_cast<THID_DMM &>(*host.Driver());
    auto record = [&] {
        QByteArray bytes;
        ValueWriter writer(bytes);
        dmm.writeToStream(writer);
        return bytes;
    };
    const QByteArray before = record();

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int model = dlg.FindRow(Translator::Translate(QStringLiteral("Gerät")));
        ASSERT_GE(model, 0);
        dlg.Value(model).Number = 3; // VC820
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Treiber")) + QStringLiteral(" [HID]"))).Number = 2;
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(user.LastCaption, QStringLiteral("DMM (USB)"));
    EXPECT_EQ(host.OutputCount, 5);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Gerät")))).Number = 3;
        const int driver = dlg.FindRow(Translator::Translate(QStringLiteral("Treiber")) + QStringLiteral(" [HID]"));
        EXPECT_EQ(dlg.Row(driver).Items.size(), 3);
        EXPECT_EQ(dlg.Row(driver).Items[2], QStringLiteral("Maker: USB adapter"));
        dlg.Value(driver).Number = 2;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(dmm.Name, QStringLiteral("VC820 (@USB via Voltcraft 121598)"));
    EXPECT_EQ(dmm.CurrentCode(), 2);
    EXPECT_EQ(dmm.Chosen.VendorID, 0x1a86);
    EXPECT_EQ(dmm.Chosen.Instance, 1);
    EXPECT_EQ(host.OutputCount, 2);

    // The record: the port data, then vendor and product id as raw words.
    const QByteArray bytes = record();
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("861a08e0")));
    THID_DMM back;
    ValueReader reader(bytes);
    back.readFromStream(reader);
    EXPECT_EQ(reader.Remaining(), 0);
    EXPECT_EQ(back.Name, dmm.Name);
    EXPECT_EQ(back.CurrentCode(), 2);
    EXPECT_EQ(back.Chosen.ProductID, 0xe008);
    EXPECT_EQ(back.Chosen.Instance, 1);
    EXPECT_EQ(THID_DMM::ModelCode(QStringLiteral("Another meter")), 0);
    ValueReader cut(bytes.left(bytes.size() - 1));
    THID_DMM broken;
    EXPECT_THROW(broken.readFromStream(cut), StreamError);
}

// A meter unplugged while its dialog is opened: the driver row shows "Kein"
// (only the meter still plugged in is listed), OK stores no meter, and the
// next run opens nothing, polls nothing and has nothing to report.
TEST(HIDMultimeter, AMeterUnpluggedWhenTheDialogOpensIsStoredAsNone)
{
    metertest::CaughtRunMessages messages;
    FakeHidBackend hid;
    auto &metex = hid.Add(0x0925, 0x1234, QStringLiteral("/dev/hidraw1"));
    auto &adapter = hid.Add(0x1a86, 0xe008, QStringLiteral("/dev/hidraw2"), QStringLiteral("USB adapter"));
    auto host = HidHost(QStringLiteral("VC820 (@USB via Voltcraft 121598)"), 2);
    THID_DMM &dmm = Dmm(*host);
    ASSERT_EQ(dmm.Chosen.VendorID, 0x1a86);

    hid.Unplug(adapter);
    const QString driverRow = Translator::Translate(QStringLiteral("Treiber")) + QStringLiteral(" [HID]");
    QStringList items;
    int shown = -1;
    ScopedScriptedPropertyDialog user;
    user.OnShow = [&](ScriptedPropertyDialog &dlg) {
        const int driver = dlg.FindRow(driverRow);
        ASSERT_GE(driver, 0);
        items = dlg.Row(driver).Items;
        shown = dlg.Value(driver).Number;
        dlg.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host->EditProperties(), PropertyDialog::mrOK);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], QStringLiteral("Kein"));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(dmm.Chosen.VendorID, 0);
    EXPECT_EQ(dmm.Chosen.ProductID, 0);
    EXPECT_EQ(dmm.Chosen.Instance, 0);
    EXPECT_EQ(dmm.BaseAddress, 0);
    QByteArray bytes;
    ValueWriter writer(bytes);
    dmm.writeToStream(writer);
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("00000000")));

    dmm.Prepare();
    host->SimStart();
    EXPECT_EQ(dmm.Handle(), nullptr);
    EXPECT_FALSE(dmm.Meter().PollTimer().Enabled());
    EXPECT_EQ(metex.Opens, 0);
    host->SimStop();
    EXPECT_TRUE(messages.Messages().isEmpty()) << messages.Messages().join(QLatin1Char('\n')).toStdString();
}
