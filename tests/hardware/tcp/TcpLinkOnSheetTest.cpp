// Two TCP links on one sheet, as a user wires them: a server and a client on
// the loopback address, each hosted by a hardware component, with values and
// the enable pin wired into their inputs. What one side transmits arrives on
// the other's receive pins, and both say they are connected.
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/HardwareServices.h"
#include "hardware/tcp/ClientServer.h"
#include "hardware/tcp/TCP.h"
#include "support/SimHarness.h"
#include <QCoreApplication>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace simharness;

// The index of the host pin named `name` among its inputs or outputs; -1
// when it has none of that name.
int HostPinIndex(const TBTHardware &host, bool input, const QString &name)
{
    const int count = input ? host.InputCount : host.OutputCount;
    for (int i = 0; i < count; ++i)
        if ((input ? host.Input(i) : host.Output(i)).Name == name)
            return i;
    return -1;
}

class TcpLinksOnASheet : public ::testing::TestWithParam<TTCP::Signal> {
protected:
    void SetUp() override
    {
        root.SimServices.hardware = &HardwareServices::Instance();
        TcpNetwork::Instance().Servers.SetListenAddress(QHostAddress::LocalHost);
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    void TearDown() override
    {
        root.StopAll();
        TcpNetwork::Instance().Deactivate();
    }

    TBTHardware *PlaceLink(TTCP::Mode mode, int y)
    {
        auto link = std::make_unique<TTCP>();
        link->ModeValue = mode;
        link->Port = port;
        link->Channel = 3;
        link->SetSignal(GetParam());
        auto host = MakeBauteil<TBTHardware>(std::move(link));
        host->MoveBy(800 - host->X, y - host->Y);
        return static_cast<TBTHardware *>(root.AddComponent(std::move(host)));
    }

    // A source on the input named `name`, wired to it straight from the left.
    void Feed(TBTHardware &host, const QString &name, Extended value)
    {
        const int index = HostPinIndex(host, true, name);
        ASSERT_GE(index, 0) << "no input " << name.toStdString();
        const TBauteilPin &input = host.Input(index);
        auto source = MakeBauteil<TProbe>(0, 1);
        source->MoveBy(input.X - 300 - source->Output(0).X, input.Y - source->Output(0).Y);
        auto *placed = static_cast<TProbe *>(root.AddComponent(std::move(source)));
        placed->OnCalculate = [value](TProbe &p) { p.WriteOutputValue(0, value); };
        Connect(root, placed->Output(0), input);
    }

    // The transmit value: an analogue value, or a mask on TX0 .. TX15.
    void FeedTransmit(TBTHardware &host, Extended analogue, uint16_t mask)
    {
        if (GetParam() == TTCP::Analogue) {
            Feed(host, QStringLiteral("TX"), analogue);
        } else {
            for (int i = 0; i < 16; ++i)
                Feed(host, QStringLiteral("TX%1").arg(i), (mask >> i) & 1 ? 5 : 0);
        }
        Feed(host, QStringLiteral("EN"), 5);
    }

    Extended Out(const TBTHardware &host, const QString &name) const
    {
        const int index = HostPinIndex(host, false, name);
        return index < 0 ? Extended(-1) : host.Output(index).Value;
    }

    bool Receives(const TBTHardware &host, Extended analogue, uint16_t mask) const
    {
        if (Out(host, QStringLiteral("CN")) != 5)
            return false;
        if (GetParam() == TTCP::Analogue)
            return Out(host, QStringLiteral("RX")) == analogue;
        for (int i = 0; i < 16; ++i)
            if (Out(host, QStringLiteral("RX%1").arg(i)) != ((mask >> i) & 1 ? 5 : 0))
                return false;
        return true;
    }

    int port = 0;
    ManualClock clock;
    ScopedClock useClock{clock};
    TPlatine root;
};

TEST_P(TcpLinksOnASheet, WhatOneSideTransmitsArrivesOnTheOther)
{
    TBTHardware *server = PlaceLink(TTCP::Server, 100);
    TBTHardware *client = PlaceLink(TTCP::Client, 1500);
    // The circuit feeds TX and EN and reads RX and CN.
    const int values = GetParam() == TTCP::Analogue ? 1 : 16;
    for (TBTHardware *host : {server, client}) {
        EXPECT_EQ(host->InputCount, values + 1);
        EXPECT_EQ(host->OutputCount, values + 1);
        EXPECT_GE(HostPinIndex(*host, false, QStringLiteral("CN")), 0);
    }
    FeedTransmit(*server, 3.25L, 0xA5C3);
    FeedTransmit(*client, -7, 0x0F0F);

    root.PrepareSimulation();
    root.StartAll();
    TcpNetwork::Instance().Activate();
    const bool arrived = QTest::qWaitFor(
        [&] {
            root.SimStep();
            QCoreApplication::processEvents();
            return Receives(*client, 3.25L, 0xA5C3) && Receives(*server, -7, 0x0F0F);
        },
        10000);
    EXPECT_TRUE(arrived) << "client RX " << double(Out(*client, QStringLiteral("RX"))) << " CN "
                         << double(Out(*client, QStringLiteral("CN"))) << ", server RX "
                         << double(Out(*server, QStringLiteral("RX"))) << " CN "
                         << double(Out(*server, QStringLiteral("CN")));
}

INSTANTIATE_TEST_SUITE_P(Signals, TcpLinksOnASheet, ::testing::Values(TTCP::Analogue, TTCP::Digital),
                         [](const auto &info) { return info.param == TTCP::Analogue ? "Analogue" : "Digital"; });

// A link saved by an earlier build with its ports' directions the wrong way
// round opens with the transmit pins fed by the circuit again.
TEST(TcpLinkRecord, DirectionsAreTheLinksOwnWhateverTheRecordSays)
{
    TTCP swapped;
    swapped.SetSignal(TTCP::Digital);
    swapped.Out().SetDirection(1);
    swapped.In().SetDirection(0);
    QByteArray record;
    ValueWriter writer(record);
    swapped.writeToStream(writer);

    TTCP link;
    ValueReader reader(record);
    link.readFromStream(reader);
    EXPECT_EQ(link.InputCount, 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(link.Out().Pin(i).Direction, 1) << i;
        EXPECT_EQ(link.In().Pin(i).Direction, 0) << i;
    }
    TBTHardware host(std::make_unique<TTCP>());
    EXPECT_EQ(host.Input(0).Name, QStringLiteral("TX"));
    EXPECT_EQ(host.Input(1).Name, QStringLiteral("EN"));
}

} // namespace
