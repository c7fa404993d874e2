// The COM components in a design: a probe drives the send component's data
// and send pins and the receiver's clock; the receiver's outputs are read
// where the circuit sees them, step by step.
#include "../com_boxes/ScriptedLine.h"
#include "core/model/ClassRegistry.h"
#include "hardware/BTHardware.h"
#include "hardware/HardwareServices.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"
#include "support/SimHarness.h"

namespace {

using namespace boxtest;
using namespace simharness;

// Fixture for whole designs. Besides the scripted line, it registers the hardware classes and
// gives the board's simulation its hardware services.
class ComDesignTest : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        RegisterHardwareClasses(ClassRegistry::Instance());
        root.SimServices.hardware = &HardwareServices::Instance();
    }
    void TearDown() override
    {
        // The legacy hook is cleared before the base teardown undoes the line hooks.
        ClassRegistry::Instance().SetLegacyHook(nullptr);
        LineTest::TearDown();
    }
    // Both hosts get COM 1 and so share the one scripted line. Each host is moved by its offset to
    // (x, y), and its pin stubs are rebuilt at the new place.
    TBTHardware *PlaceHost(std::unique_ptr<TComInterface> device, int x, int y)
    {
        device->SetComPort(1);
        auto *host = static_cast<TBTHardware *>(root.AddComponent(MakeBauteil<TBTHardware>(std::move(device))));
        host->MoveBy(x - host->X, y - host->Y);
        root.DeletePinStubs(host);
        root.CreatePinStubs(host);
        return host;
    }
    TPlatine root;
};

TEST_F(ComDesignTest, SendOnTheEdgeAndReceiveAValueWithItsBusyPin)
{
    auto *probe = Place<TProbe>(root, 100, 100, 0, 9);
    auto *clockProbe = Place<TProbe>(root, 100, 900, 0, 1);
    TBTHardware *sender = PlaceHost(std::make_unique<TComByteSenden>(), 700, 100);
    TBTHardware *receiver = PlaceHost(std::make_unique<TComZahlEmpfangen>(), 700, 900);
    // Prefix "<" and suffix ">" go out as 0x3C and 0x3E around the data byte.
    static_cast<TComInterface *>(sender->Driver())->SetPrefixText(QStringLiteral("\"<\""));
    static_cast<TComInterface *>(sender->Driver())->SetSuffixText(QStringLiteral("\">\""));
    for (int i = 0; i < 9; ++i)
        ConnectVia(root, probe->Output(i), sender->Input(i), 340 + 20 * i);
    ConnectVia(root, clockProbe->Output(0), receiver->Input(0), 560);
    ASSERT_EQ(receiver->Input(0).Name, QStringLiteral("|CK"));
    ASSERT_EQ(receiver->Output(0).Name, QStringLiteral("BSY"));
    ASSERT_EQ(receiver->Output(1).Name, QStringLiteral("Z"));

    uint8_t data = 0x31;
    bool send = true, clock = true;
    // Probe outputs 0 to 7 carry `data` least significant bit first, and output 8 carries the send
    // level, read from the captured variables whenever the probe calculates.
    probe->OnCalculate = [&](TProbe &p) {
        for (int i = 0; i < 8; ++i)
            p.WriteOutputValue(i, (data >> i) & 1 ? 5 : 0);
        p.WriteOutputValue(8, send ? 5 : 0);
    };
    clockProbe->OnCalculate = [&](TProbe &p) { p.WriteOutputValue(0, clock ? 5 : 0); };
    root.PrepareSimulation();
    root.StartAll();
    line->Take();
    for (int i = 0; i < 3; ++i)
        root.SimStep();
    // Three steps with send HIGH give no write, because sending waits for the falling edge.
    EXPECT_TRUE(line->TakeWrites().empty());
    send = false;
    clock = false;
    for (int i = 0; i < 3; ++i)
        root.SimStep();
    EXPECT_EQ(line->Take(), (QStringList{"W:3C", "W:31", "W:3E"}));
    // The receiver's clock fell in the same steps, so BSY is up while it waits for a value.
    EXPECT_EQ(receiver->Output(0).Value, 5.0L);
    // A comma as decimal separator and CR, the default sync, make -2.75, and within three steps
    // BSY drops to 0.
    line->Feed("-2,75\r");
    for (int i = 0; i < 3; ++i)
        root.SimStep();
    EXPECT_EQ(receiver->Output(0).Value, 0.0L);
    EXPECT_EQ(receiver->Output(1).Value, -2.75L);
    // Holding the send pin LOW sends nothing more; HIGH and LOW again does.
    data = 0xA5;
    // `data` changed while send stays LOW: there is no edge, so there is no write.
    root.SimStep();
    EXPECT_TRUE(line->TakeWrites().empty());
    send = true;
    root.SimStep();
    root.SimStep();
    send = false;
    root.SimStep();
    root.SimStep();
    EXPECT_EQ(line->Take(), (QStringList{"W:3C", "W:A5", "W:3E"}));
    root.StopAll();
}

} // namespace
