// The reading cycle of a serial meter on a fake line, step by step: the
// receive event, the collection tick, the watchdog; the error pin; a line
// that goes away.
#include "../FakeLineFixture.h"
#include "../../SerialTestSupport.h"
#include "hardware/serial_usb/multimeter/DMMInterface.h"
#include "hardware/serial_usb/multimeter_text/TextMeters.h"
#include "platform/SerialPortMap.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace hwtest;

namespace {

class MeterCycle : public metertest::FakeLineTest {};


} // namespace

TEST_F(MeterCycle, RequestReceiveCollectDecodeAndWatchdog)
{
    TMetex meter(0);
    EXPECT_EQ(meter.KanalAnz(), 2);
    EXPECT_EQ(meter.ShortNames, (QStringList{QStringLiteral("K1"), QStringLiteral("OL")}));
    meter.SetComPort(3);
    ASSERT_TRUE(meter.Port().Connected());
    EXPECT_EQ(meter.Port().BaudRate(), 3); // 1200
    EXPECT_EQ(meter.Port().Databits(), TCustomComm::db7);
    EXPECT_EQ(meter.Port().Stopbits(), TCustomComm::sb2);
    EXPECT_EQ(Sent(), "DD"); // two requests on opening

    // The first chunk of a reply: valid at once, collected later.
    line->Receive("DC -1.23");
    meter.CommReceive();
    EXPECT_EQ(meter.Valid, 1);
    EXPECT_TRUE(meter.Collector().Enabled());
    EXPECT_EQ(meter.ReceivedText, "DC -1.23");
    // A receive event while collecting only marks the meter valid.
    line->Receive("4mV  \r");
    meter.Valid = 0;
    meter.CommReceive();
    EXPECT_EQ(meter.Valid, 1);
    EXPECT_EQ(meter.ReceivedText, "DC -1.23");
    meter.CollectTick();
    EXPECT_FALSE(meter.Collector().Enabled());
    EXPECT_DOUBLE_EQ(meter.GetValue(1), -0.001234);
    EXPECT_EQ(meter.GetValue(2), 0.0);
    EXPECT_EQ(meter.GetValue(3), 0.0);
    EXPECT_EQ(Sent(), "D"); // the next request

    // A tick after data only clears the mark; one silent tick raises the
    // error pin and asks again, the second also zeroes the channels.
    meter.WatchdogTick();
    EXPECT_EQ(meter.Valid, 1);
    meter.WatchdogTick();
    EXPECT_EQ(meter.Valid, 0);
    EXPECT_DOUBLE_EQ(meter.GetValue(1), -0.001234);
    EXPECT_EQ(Sent(), "D");
    meter.WatchdogTick();
    EXPECT_EQ(meter.GetValue(1), 0.0);
    EXPECT_EQ(meter.SilentTicks, 2);
    meter.WatchdogTick();
    EXPECT_EQ(meter.SilentTicks, 2);
    meter.SetComPort(0);
    EXPECT_FALSE(meter.Port().Connected());
}

TEST_F(MeterCycle, MeRequestsGoOutLater)
{
    TME32 meter(5);
    EXPECT_EQ(meter.Collector().Interval(), 400);
    meter.SetComPort(3);
    EXPECT_EQ(meter.Port().BaudRate(), 2); // 600
    EXPECT_EQ(Sent(), "");                 // asked 400 ms later
    EXPECT_TRUE(meter.RequestTimer().Enabled());
    meter.RequestTimer().OnTimer();
    EXPECT_EQ(Sent(), "D");
    EXPECT_FALSE(meter.RequestTimer().Enabled());
    TME32 older(4);
    EXPECT_EQ(older.Collector().Interval(), 200);
    EXPECT_FALSE(older.RequestTimer().Enabled()); // no timer for a closed line
}

TEST_F(MeterCycle, ReceiveTextsOfAWrongBaudRateStayBounded)
{
    TVC6x5 meter; // waits for LF, which a wrong rate never brings
    meter.SetComPort(4);
    const QByteArray noise(99, '\x7F');
    for (int i = 0; i < 200; ++i) {
        line->Receive(noise);
        meter.CommReceive();
    }
    EXPECT_LE(meter.ReceivedText.size(), MeterText::kMaxPending);
    line->Receive("\r\nDC -1.234mV\r\n");
    meter.CommReceive();
    meter.CommReceive();
    EXPECT_EQ(meter.Valid, 1);
}

TEST_F(MeterCycle, ALineThatGoesAwayStopsTheMeterOnce)
{
    TDMMInterface dmm; // M 3610 D: K1, OL, ERR
    int told = 0;
    dmm.Meter().OnLost = [&] { ++told; };
    dmm.Meter().SetComPort(2);
    dmm.Meter().Watchdog().SetEnabled(true);
    ASSERT_TRUE(dmm.Meter().Port().Connected());
    line->Receive("DC  1.000V   \r");
    dmm.Meter().CommReceive();
    dmm.Meter().CollectTick();
    EXPECT_EQ(dmm.GetOutputValue(0), 1.0L); // the reading
    EXPECT_EQ(dmm.GetOutputValue(1), 0.0L); // overrange
    EXPECT_EQ(dmm.GetOutputValue(2), 0.0L); // ERR: the meter answers
    // The far end goes away: the port's event thread sees the read fail.
    {
        std::lock_guard g(line->lock);
        line->readError = true;
    }
    line->changed.notify_all();
    ASSERT_TRUE(WaitUntil([&] { return told > 0; }));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(dmm.Meter().LineLost());
    EXPECT_FALSE(dmm.Meter().Watchdog().Enabled()); // no more polling
    EXPECT_FALSE(dmm.Meter().Port().Connected());
    EXPECT_EQ(dmm.GetOutputValue(2), 5.0L);
    EXPECT_EQ(dmm.GetOutputValue(0), 0.0L);
    // A tick after the loss does nothing and tells nothing.
    dmm.Meter().WatchdogTick();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(dmm.GetOutputValue(2), 5.0L);
}
