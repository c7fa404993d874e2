// The MXG-9810A counter over a pseudo-terminal: readings reach the host's
// outputs; a malformed reply is asked again after the time-out; a counter
// whose line goes away is reported once and left alone.
#include "../MeterTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/instruments/Instruments.h"
#include <gtest/gtest.h>

using namespace metertest;

TEST(InstrumentEndToEnd, CounterReadsRetriesAndGoesAway)
{
    ComPorts::Clear();
    CaughtRunMessages messages;
    MappedPtys ptys;
    auto &pty = ptys.Add(27);
    std::atomic<bool> malformed{false};
    FakeMeter counter(pty.master, [&](const QByteArray &got) {
        if (!got.contains('D'))
            return QByteArray();
        return malformed ? QByteArray("      12.5MHzA 01FRQHA\r") : QByteArray("      12.5MHzA 01FRQHA \r");
    });
    auto device = std::make_unique<TVoltcraft_MXG9810A>();
    device->SetComPort(27);
    TBTHardware host(std::move(device));
    ASSERT_EQ(host.OutputCount, 5); // ATT, HLD, A/B, GT, FRQ
    host.SimStart();
    EXPECT_TRUE(hwtest::WaitUntil([&] {
        host.Calculate();
        return double(host.Output(4).Value) == 12.5e6;
    }));
    EXPECT_EQ(double(host.Output(1).Value), 5.0);

    malformed = true;
    const int before = counter.Requests;
    EXPECT_TRUE(hwtest::WaitUntil(
        [&] {
            host.Calculate();
            return counter.Requests >= before + 2;
        },
        6000));

    counter.HangUp(pty.master);
    EXPECT_TRUE(hwtest::WaitUntil([&] {
        host.Calculate();
        return messages.Messages().size() == 1;
    }));
    for (int i = 0; i < 50; ++i)
        host.Calculate();
    EXPECT_EQ(messages.Messages().size(), 1);
    EXPECT_TRUE(static_cast<TVoltcraft_MXG9810A &>(*host.Driver()).Lost());
    host.SimStop();
    ComPorts::Clear();
}
