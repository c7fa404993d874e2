// The HYGROSENS weather station over a pseudo-terminal, streaming its lines
// at its own pace: the channels reach the host's outputs.
#include "../MeterTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/hygrosens/HygrosensSystems.h"
#include <gtest/gtest.h>

using namespace metertest;

TEST(HygrosensEndToEnd, WeatherStationStreams)
{
    ComPorts::Clear();
    MappedPtys ptys;
    auto &pty = ptys.Add(28);
    FakeMeter station(pty.master, nullptr, "I01000000000000000000\r\nV01FF38\r\nV022710\r\n", 50);
    auto device = std::make_unique<THT_Wetter>();
    device->SetComPort(28);
    TBTHardware host(std::move(device));
    ASSERT_EQ(host.OutputCount, 9); // PA .. TA
    host.SimStart();
    EXPECT_TRUE(hwtest::WaitUntil([&] {
        host.Calculate();
        return host.Output(8).Value == -2.0L && host.Output(7).Value == 50.0L;
    }));
    host.SimStop();
    ComPorts::Clear();
}
