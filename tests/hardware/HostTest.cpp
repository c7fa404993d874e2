// The hardware host in a design: pin counts and names from its device,
// reversed outputs, the step exchange, records with the class name or an old
// component class name, the property dialog flow and Delay stepping the
// circuit.
#include "TestDevice.h"
#include "core/model/ClassRegistry.h"
#include "core/program/Clock.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareServices.h"
#include "hardware/cards/PortIoDevices.h"
#include "hardware/cards/labjack/LabJack_U12.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/SimHarness.h"
#include <gtest/gtest.h>

namespace {

using namespace simharness;
using hwtest::TLoopDevice;

TLoopDevice &LoopOf(TBTHardware &host) { return static_cast<TLoopDevice &>(*host.Driver()); }

class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        RegisterHardwareClasses(ClassRegistry::Instance());
        RegisterPortIoDevices();
        root.SimServices.hardware = &HardwareServices::Instance();
    }
    void TearDown() override { ClassRegistry::Instance().SetLegacyHook(nullptr); }

    hwtest::ScopedLoopDevice loop;
    TPlatine root;
};

TEST_F(HostTest, TakesCountsNamesPrefixAndLabelFromItsDevice)
{
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TLoopDevice")));
    EXPECT_EQ(host.InputCount, 4);
    EXPECT_EQ(host.OutputCount, 3);
    EXPECT_EQ(host.Input(2).Name, QStringLiteral("$TXT"));
    // The first output shows the last device-read pin.
    EXPECT_EQ(host.Output(0).Name, QStringLiteral("AI0"));
    EXPECT_EQ(host.Output(2).Name, QStringLiteral("DI0"));
    EXPECT_EQ(host.Praefix, QStringLiteral("LOOPDEVICE"));
    EXPECT_EQ(host.BodyLabel, QStringLiteral("Loop"));
    EXPECT_EQ(host.HelpId, 4711);
    EXPECT_EQ(host.GetLabel(), QStringLiteral("Loop"));
    // Made the way sheets make components, the label is still the device's name.
    auto made = MakeBauteil<TBTHardware>(DeviceRegistry::Instance().Create(QStringLiteral("TLoopDevice")));
    EXPECT_EQ(made->GetLabel(), QStringLiteral("Loop"));
    EXPECT_EQ(made->Label, QStringLiteral("Loop"));
    EXPECT_EQ(MakeBauteil<TBTHardware>()->GetLabel(), QStringLiteral("Hardware"));
    host.SetLabel(QStringLiteral("Bench"));
    EXPECT_EQ(host.Driver()->Name, QStringLiteral("Bench"));

    host.Driver()->BaseAddress = 0x378;
    EXPECT_TRUE(host.GetHint().endsWith(QStringLiteral("\rPort 0378h ( 888 )")));

    TBTHardware empty;
    EXPECT_EQ(empty.Driver(), nullptr);
    EXPECT_EQ(empty.HelpId, 35500);
    EXPECT_EQ(empty.GetLabel(), QStringLiteral("Hardware"));
}

TEST_F(HostTest, ExtraInputsWithoutPinsSurviveBecauseTheInputCountIsTakenFirst)
{
    auto device = DeviceRegistry::Instance().Create(QStringLiteral("TLoopDevice"));
    device->InputCount = 9;
    TBTHardware host(std::move(device));
    EXPECT_EQ(host.InputCount, 9);
    EXPECT_EQ(host.OutputCount, 3);
    EXPECT_EQ(host.Driver()->InputCount, 4);
}

TEST_F(HostTest, StepsFeedInputsInOrderAndShowOutputsReversed)
{
    ManualClock clock;
    ScopedClock scoped(clock);
    auto *src = Place<TProbe>(root, 100, 100, 0, 4);
    auto *host = static_cast<TBTHardware *>(
        root.AddComponent(MakeBauteil<TBTHardware>(DeviceRegistry::Instance().Create(QStringLiteral("TLoopDevice")))));
    host->MoveBy(600 - host->X, 100 - host->Y);
    root.DeletePinStubs(host);
    root.CreatePinStubs(host);
    for (int i = 0; i < 2; ++i)
        ConnectVia(root, src->Output(i), host->Input(i), 300 + 20 * i);
    ConnectVia(root, src->Output(3), host->Input(3), 400);
    src->OnCalculate = [](TProbe &p) {
        p.WriteOutputValue(0, 5);
        p.WriteOutputValue(1, 5);
        p.WriteOutputValue(3, 2.5L); // AO0: 2.5 of 10 V in 10 bits -> raw 256 (255.75 rounded)
    };
    root.PrepareSimulation();
    root.StartAll();
    root.SimStep();
    root.SimStep();
    TLoopDevice &dev = LoopOf(*host);
    // DO2 ($TXT) is unconnected and reads HIGH, like every open input.
    EXPECT_EQ(dev.hw.digitalOut, 0b111u);
    EXPECT_EQ(dev.hw.analogueRaw, 256);
    // Output 0 = AI0 (raw 1024 of 4095 over 10 V), output 1 = DI1, output 2 = DI0.
    EXPECT_NEAR(double(host->Output(0).Value), 1024.0 * 10 / 4095, 1e-9);
    EXPECT_EQ(host->Output(1).Value, 5.0L);
    EXPECT_EQ(host->Output(2).Value, 5.0L);
    EXPECT_TRUE(dev.Running);
    root.StopAll();
    EXPECT_FALSE(dev.Running);
}

TEST_F(HostTest, RecordRoundTripCarriesTheDeviceClassName)
{
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TLoopDevice")));
    host.Driver()->Ports[2]->Pin(0).Upper = 20;
    QByteArray out;
    ValueWriter writer(out);
    host.SaveToStream(writer);
    EXPECT_TRUE(out.contains("\x06\x0BTLoopDevice"));

    auto read = ClassRegistry::Instance().Create(QStringLiteral("TBTHardware"));
    ValueReader reader(out);
    read->LoadFromStream(reader, 41);
    EXPECT_TRUE(reader.AtEnd());
    auto &back = static_cast<TBTHardware &>(*read);
    ASSERT_NE(back.Driver(), nullptr);
    EXPECT_EQ(back.Driver()->ClassName(), QStringLiteral("TLoopDevice"));
    EXPECT_EQ(back.Driver()->Ports[2]->Pin(0).Upper, 20.0L);
    EXPECT_EQ(back.OutputCount, 3);
    EXPECT_EQ(back.Output(0).Name, QStringLiteral("AI0"));
    EXPECT_EQ(back.HelpId, 4711);
}

TEST_F(HostTest, AnOldComponentClassNameInAnyCaseReadsTheDeviceRecordWithoutAClassName)
{
    // The record of a plain host; an old one has no class name before the
    // device record, so the fixture takes the class name out.
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TRelaiskarte")));
    host.Driver()->BaseAddress = 2;
    QByteArray out;
    ValueWriter writer(out);
    host.SaveToStream(writer);
    const QByteArray className("\x06\x0CTRelaiskarte");
    const qsizetype at = out.indexOf(className);
    ASSERT_GT(at, 0);
    const QByteArray oldRecord = out.left(at) + out.mid(at + className.size());

    auto read = ClassRegistry::Instance().Create(QStringLiteral("tbtrelaiskarte"));
    ASSERT_EQ(read->ClassName(), QStringLiteral("TBTHardware"));
    ValueReader reader(oldRecord);
    read->LoadFromStream(reader, 41);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(static_cast<TBTHardware &>(*read).Driver()->ClassName(), QStringLiteral("TRelaiskarte"));
    EXPECT_EQ(static_cast<TBTHardware &>(*read).Driver()->BaseAddress, 2);

    // Neither mapped nor registered, and mapped to a device this program
    // lacks: the U12 is taken out for that (other tests of this program
    // register the maker-library devices) and put back after.
    EXPECT_THROW(ClassRegistry::Instance().Create(QStringLiteral("TBTNoSuchThing")), StreamError);
    {
        DeviceRegistry &devices = DeviceRegistry::Instance();
        const QString u12 = QStringLiteral("TLabJack_U12");
        const bool hadU12 = devices.Contains(u12);
        const int group = devices.LibraryGroup(u12);
        const EditionSet editions = devices.EditionsOf(u12);
        devices.Unregister(u12);
        EXPECT_THROW(ClassRegistry::Instance().Create(QStringLiteral("TBTLabJack_U12")), StreamError);
        if (hadU12)
            devices.RegisterFactory(u12, [] { return std::unique_ptr<TIOInterface>(new TLabJack_U12()); }, group, editions);
    }
    // A host record naming an unknown device class.
    QByteArray bad = out;
    bad.replace(className, QByteArray("\x06\x07TNoSuch"));
    auto plain = ClassRegistry::Instance().Create(QStringLiteral("TBTHardware"));
    ValueReader badReader(bad);
    EXPECT_THROW(plain->LoadFromStream(badReader, 41), StreamError);
}

TEST(LegacyMap, HoldsSeventyFiveNamesAndIgnoresCase)
{
    EXPECT_EQ(LegacyHardwareClasses().size(), 75u);
    EXPECT_EQ(LegacyHardwareClass(QStringLiteral("tbtrelaiskarte")), QStringLiteral("TRelaiskarte"));
    EXPECT_EQ(LegacyHardwareClass(QStringLiteral("TBTHARDWARE")), QStringLiteral("TIOInterface"));
    EXPECT_EQ(LegacyHardwareClass(QStringLiteral("TBTIntelligentExtension")), QStringLiteral("TFT_IntelligentExtension"));
    EXPECT_TRUE(LegacyHardwareClass(QStringLiteral("TBTAnd")).isEmpty());
}

TEST_F(HostTest, CancelledDialogRestoresTheDeviceAndOkTakesNewCounts)
{
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TLoopDevice")));
    TLoopDevice &dev = LoopOf(host);
    ScopedScriptedPropertyDialog user;
    user.OnShow = [&](ScriptedPropertyDialog &dlg) {
        // The user turns the analogue input port into an output in the pins dialog.
        dev.Ports[3]->SetDirection(0);
        dev.Ports[2]->Pin(0).Upper = 50;
        dlg.Choose(PropertyDialog::mrCancel);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Loop"));
    EXPECT_EQ(user.LastHelpContext, 4711);
    EXPECT_TRUE(user.LastPinButtonVisible);
    ASSERT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(user.LastRows[0].Name, Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")));
    EXPECT_EQ(dev.Ports[2]->Pin(0).Upper, 10.0L);
    EXPECT_EQ(dev.Ports[3]->Pin(0).Direction, 0);
    EXPECT_EQ(host.InputCount, 4);
    EXPECT_EQ(dev.KonfigDialog, nullptr);

    user.OnShow = [&](ScriptedPropertyDialog &dlg) {
        dev.Ports[3]->SetDirection(0);
        dlg.Value(0).Checked = true;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_TRUE(host.RunTimeAdjustable);
    EXPECT_EQ(host.InputCount, 5);
    EXPECT_EQ(host.OutputCount, 2);
    EXPECT_EQ(host.Input(4).Name, QStringLiteral("AI0"));
    EXPECT_EQ(host.Output(0).Name, QStringLiteral("DI1"));
}

TEST_F(HostTest, DialogDuringARunOrStandAloneHasNoRuntimeRow)
{
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TLoopDevice")));
    ScopedScriptedPropertyDialog user;
    {
        MainState::ScopedFlag running(MainState::SimulationRunning, true);
        host.EditProperties();
        EXPECT_TRUE(user.LastRows.empty());
        EXPECT_EQ(user.LastHelpContext, 4711);
        EXPECT_TRUE(host.Driver()->SimRunning);
    }
    {
        MainState::ScopedFlag standalone(MainState::StandAloneMode, true);
        host.EditProperties();
        EXPECT_TRUE(user.LastRows.empty());
        EXPECT_EQ(user.LastHelpContext, 0);
    }
}

TEST_F(HostTest, DelayKeepsTheCircuitSteppingWithoutReenteringTheWaitingHost)
{
    ManualClock clock;
    ScopedClock scoped(clock);
    int loopTurns = 0;
    TIOPort::SetMessageLoopHook([&] {
        ++loopTurns;
        clock.AdvanceMs(1);
    });
    auto *counter = Place<TSimGate>(root, 100, 100, TSimGate::Counter);
    auto *host = static_cast<TBTHardware *>(
        root.AddComponent(MakeBauteil<TBTHardware>(DeviceRegistry::Instance().Create(QStringLiteral("TLoopDevice")))));
    root.PrepareSimulation();
    root.StartAll();
    TLoopDevice &dev = LoopOf(*host);
    ASSERT_TRUE(dev.OnWaitStep);
    ASSERT_TRUE(dev.Ports[3]->OnWaitStep);

    dev.hw.delayMs = 3;
    root.SimStep();
    // One outer step and three nested ones for the counter; the host itself
    // exchanged once: the nested steps leave the waiting host out.
    EXPECT_EQ(counter->Evaluations, 4);
    EXPECT_EQ(dev.hw.exchanges, 1);
    EXPECT_EQ(loopTurns, 3);
    EXPECT_FALSE(dev.Ports[0]->Busy);

    // A negative wait stands the circuit still.
    dev.hw.delayMs = -2;
    TIOPort::SetMessageLoopHook([] {});
    dev.Ports[0]->OnWaitStep = [&] { FAIL() << "a negative wait must not step"; };
    clock.AdvanceMs(0);
    // The clock does not move by itself, so a plain busy wait would spin:
    // stop the port first, which ends any wait at once.
    dev.Ports[0]->Running = false;
    root.SimStep();
    EXPECT_EQ(counter->Evaluations, 5);
    root.StopAll();
    TIOPort::SetMessageLoopHook({});
}

TEST(Delay, ReturnsAtOnceWhenStoppedOrZeroAndANegativeWaitRunsNothing)
{
    ManualClock clock;
    ScopedClock scoped(clock);
    TIOPort port;
    int steps = 0;
    int loops = 0;
    port.OnWaitStep = [&] { ++steps; };
    TIOPort::SetMessageLoopHook([&] {
        ++loops;
        clock.AdvanceMs(1);
    });
    port.Delay(5); // not running
    EXPECT_EQ(steps, 0);
    port.Running = true;
    port.Delay(0);
    EXPECT_EQ(steps, 0);
    port.Delay(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(loops, 3);
    port.NoProcessMessages = true;
    port.OnWaitStep = [&] {
        ++steps;
        clock.AdvanceMs(1);
    };
    port.Delay(2);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(loops, 3);

    // A stop that arrives through the message loop ends the wait.
    port.NoProcessMessages = false;
    port.OnWaitStep = nullptr;
    TIOPort::SetMessageLoopHook([&] {
        ++loops;
        port.SimStop();
    });
    port.Delay(1000);
    EXPECT_EQ(loops, 4);
    EXPECT_FALSE(port.Busy);
    TIOPort::SetMessageLoopHook({});
}

} // namespace
