// Serial meters of each family over pseudo-terminals, as a circuit sees
// them: a fake meter on the far side answers at its own pace; the readings
// reach the host component's outputs; the error pin rises when the meter
// falls silent and clears when it speaks again; a meter whose line goes
// away is reported once while the run and the other meters go on.
#include "../MeterTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/climate/ClimateInterfaces.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "core/stream/ValueStream.h"
#include "hardware/serial_usb/MeterDevices.h"
#include <gtest/gtest.h>

using namespace metertest;

namespace {

const QByteArray kVC820 = QByteArray::fromHex("1020354D5B617F8297A0B8C0D4E8"); // 1.234 mV

// A host around a meter of the named model on COM n; the watchdog is short
// so that silence shows within the test.
template <class Device = TDMMInterface>
std::unique_ptr<TBTHardware> MeterHost(const QString &model, int com)
{
    auto device = std::make_unique<Device>();
    device->SetModel(device->ModelCode(model));
    device->Name = model;
    device->SetComPort(com);
    device->Meter().Watchdog().SetInterval(300);
    auto host = std::make_unique<TBTHardware>(std::move(device));
    return host;
}

TDMMInterface &Dmm(TBTHardware &host) { return static_cast<TDMMInterface &>(*host.Driver()); }

// Steps the host until its output k shows `value`.
bool Shows(TBTHardware &host, int k, double value, int ms = 4000)
{
    return hwtest::WaitUntil(
        [&] {
            host.Calculate();
            return std::abs(double(host.Output(k).Value) - value) <= std::abs(value) * 1e-9;
        },
        ms);
}

class SerialMeters : public ::testing::Test {
protected:
    void SetUp() override { ComPorts::Clear(); }
    void TearDown() override { ComPorts::Clear(); }
    MappedPtys ptys;
};

} // namespace

TEST_F(SerialMeters, TextMeterAnswersRequestsAndTheWatchdogWatches)
{
    auto &pty = ptys.Add(21);
    ASSERT_GE(pty.master, 0);
    FakeMeter meter(pty.master, [](const QByteArray &got) {
        return got.contains('D') ? QByteArray("DC -1.234mV  \r") : QByteArray();
    });
    auto host = MeterHost(QStringLiteral("M 3610 D"), 21);
    ASSERT_EQ(host->OutputCount, 3); // ERR, OL, K1 (outputs show the pins in reverse)
    host->SimStart();
    ASSERT_TRUE(Dmm(*host).Meter().Port().Connected());
    EXPECT_TRUE(Shows(*host, 2, -0.001234));
    EXPECT_TRUE(Shows(*host, 0, 0.0));
    EXPECT_GE(meter.Requests.load(), 1);

    meter.Silent = true;
    EXPECT_TRUE(Shows(*host, 0, 5.0));
    EXPECT_TRUE(Shows(*host, 2, 0.0)); // two silent periods zero the channels
    meter.Silent = false;
    EXPECT_TRUE(Shows(*host, 0, 0.0));
    EXPECT_TRUE(Shows(*host, 2, -0.001234));
    host->SimStop();
    EXPECT_FALSE(Dmm(*host).Meter().Port().Connected());
}

TEST_F(SerialMeters, SegmentMeterSendsOnItsOwn)
{
    auto &pty = ptys.Add(22);
    FakeMeter meter(pty.master, nullptr, kVC820, 100);
    auto host = MeterHost(QStringLiteral("VC 820"), 22);
    ASSERT_EQ(host->OutputCount, 2);
    host->SimStart();
    EXPECT_TRUE(Shows(*host, 1, 0.001234));
    EXPECT_TRUE(Shows(*host, 0, 0.0));
    meter.Silent = true;
    EXPECT_TRUE(Shows(*host, 0, 5.0));
    QByteArray negative = kVC820;
    negative[1] = char(0x28);
    meter.SetRecord(negative);
    meter.Silent = false;
    EXPECT_TRUE(Shows(*host, 0, 0.0));
    EXPECT_TRUE(Shows(*host, 1, -0.001234));
    host->SimStop();
}

TEST_F(SerialMeters, ScaleAnswersItsRequest)
{
    auto &pty = ptys.Add(23);
    FakeMeter scale(pty.master, [](const QByteArray &got) {
        return got.contains("\x1BP\r\n") ? QByteArray("-    12.50 g \r\n") : QByteArray();
    });
    auto host = MeterHost<TSartoriusInterface>(QStringLiteral("Sartorius-Waage"), 23);
    ASSERT_EQ(host->OutputCount, 3); // ERR, RDY, Z
    host->SimStart();
    EXPECT_TRUE(Shows(*host, 2, -12.5));
    EXPECT_TRUE(Shows(*host, 1, 5.0));
    EXPECT_TRUE(Shows(*host, 0, 0.0));
    scale.Silent = true;
    EXPECT_TRUE(Shows(*host, 0, 5.0));
    scale.Silent = false;
    EXPECT_TRUE(Shows(*host, 0, 0.0));
    host->SimStop();
}

TEST_F(SerialMeters, AMeterThatGoesAwayIsReportedOnceAndTheOthersGoOn)
{
    CaughtRunMessages messages;
    auto &first = ptys.Add(24);
    auto &second = ptys.Add(25);
    FakeMeter gone(first.master, [](const QByteArray &got) {
        return got.contains('D') ? QByteArray("DC  1.000V   \r") : QByteArray();
    });
    FakeMeter staying(second.master, nullptr, kVC820, 100);
    auto a = MeterHost(QStringLiteral("M 3610 D"), 24);
    auto b = MeterHost(QStringLiteral("VC 820"), 25);
    a->SimStart();
    b->SimStart();
    EXPECT_TRUE(Shows(*a, 2, 1.0));
    EXPECT_TRUE(Shows(*b, 1, 0.001234));

    gone.HangUp(first.master);
    EXPECT_TRUE(Shows(*a, 0, 5.0));
    ASSERT_TRUE(hwtest::WaitUntil([&] { return messages.Messages().size() == 1; }));
    EXPECT_TRUE(messages.Messages().first().contains(QStringLiteral("COM 24")));
    EXPECT_TRUE(Dmm(*a).Meter().LineLost());
    EXPECT_FALSE(Dmm(*a).Meter().Watchdog().Enabled()); // no longer polled

    // The other meter goes on; the lost one stays quiet, step after step.
    QByteArray negative = kVC820;
    negative[1] = char(0x28);
    staying.SetRecord(negative);
    EXPECT_TRUE(Shows(*b, 1, -0.001234));
    for (int i = 0; i < 100; ++i)
        a->Calculate();
    EXPECT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(double(a->Output(0).Value), 5.0);
    a->SimStop();
    b->SimStop();
}

// The user's meter on COM 5 (a pseudo-terminal), three runs in a row: each
// run opens the meter's line, asks and gets the readings the meter gives in
// that run; then the same after the project was saved and read again.
TEST_F(SerialMeters, EveryRunGetsItsReadingsAlsoAfterTheProjectIsReadAgain)
{
    RegisterMeterDevices();
    auto &pty = ptys.Add(5);
    ASSERT_GE(pty.master, 0);
    std::atomic<int> volts{0};
    FakeMeter meter(pty.master, [&](const QByteArray &got) {
        return got.contains('D') ? QStringLiteral("DC  %1.000V   \r").arg(volts.load()).toLatin1() : QByteArray();
    });
    const auto runThreeTimes = [&](TBTHardware &host, int first) {
        for (int run = first; run < first + 3; ++run) {
            SCOPED_TRACE(run);
            volts = run;
            const int asked = meter.Requests.load();
            host.SimStart();
            EXPECT_TRUE(Dmm(host).Meter().Port().Connected());
            EXPECT_TRUE(Shows(host, 2, double(run)));
            EXPECT_TRUE(Shows(host, 0, 0.0));
            EXPECT_GT(meter.Requests.load(), asked);
            host.SimStop();
            EXPECT_FALSE(Dmm(host).Meter().Port().Connected());
        }
    };
    QByteArray record;
    {
        auto host = MeterHost(QStringLiteral("M 3610 D"), 5);
        runThreeTimes(*host, 1);
        ValueWriter writer(record);
        host->SaveToStream(writer);
    }
    TBTHardware reopened;
    ValueReader reader(record);
    reopened.LoadFromStream(reader, 41);
    ASSERT_TRUE(reader.AtEnd());
    ASSERT_EQ(Dmm(reopened).ComNumber, 5);
    runThreeTimes(reopened, 4);
}
