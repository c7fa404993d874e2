// The Phidgets devices through their fake library: the pins each type gets
// from the device, one run's calls and waits, serial numbers, an open that
// fails, a device pulled out during the run, the missing library.
#include "hardware/serial_usb/phidgets/Phidgets.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "core/files/IniFile.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/phidgets/DLL_Phidgets.h"
#include "hardware/BTHardware.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace boxtest;

// Every test gets its own fixture members, so values scripted with fake.Set in one test do not
// have to be undone by the next.
class PhidgetsTest : public ::testing::Test {
protected:
    // The library is loaded (as the first dialog or start does) and the
    // device told to find its layout.
    void Probe(TPhidgets &device)
    {
        // On failure this ASSERT returns from Probe only, not from the calling test, so
        // ProbeLayout is skipped and the test goes on with its own checks failing.
        ASSERT_TRUE(device.CheckDriver());
        device.ProbeLayout();
    }
    // Lists each pin's Anschluss in port order, so a whole port's labels can be compared with one
    // expected list.
    static QStringList PinNames(const TIOPort &port)
    {
        QStringList names;
        for (const auto &pin : port.Pins)
            names << pin->Anschluss;
        return names;
    }

    ScopedLanguage language;
    CardBench bench;
    RunReports reports;
    // The folder built from FakeFolder() is where the library is looked for; mapping a name in it
    // to a file that does not exist makes loading fail, as the test without the library does.
    ScopedMakerFolder folder{FakeFolder()};
    // Set scripts the fake's answers, Calls and CallsOf read its log, Clear empties it, and
    // TimeMs(i) gives the time of logged call i for the wait checks.
    FakeMakerLibrary fake{FakePath(QStringLiteral("libphidget21.so"))};
};

TEST_F(PhidgetsTest, EachTypeGetsThePinsItsDeviceReports)
{
    // Unscripted counts would be 8, the fake's default; these give four of each digital pin and
    // eight sensors.
    fake.Set(QStringLiteral("outputs"), 4);
    fake.Set(QStringLiteral("inputs"), 4);
    fake.Set(QStringLiteral("sensors"), 8);
    TPhidgets_IFK kit;
    Probe(kit);
    EXPECT_EQ(PinNames(*kit.Outputs()), (QStringList{"DO0", "DO1", "DO2", "DO3"}));
    EXPECT_EQ(PinNames(*kit.Inputs()), (QStringList{"DI0", "DI1", "DI2", "DI3"}));
    EXPECT_EQ(kit.Sensors().PinCount(), 8);
    EXPECT_EQ(kit.InputCount, 4);
    // InputCount matches the four digital outputs the circuit drives, and OutputCount is what the
    // device hands back: 4 digital inputs plus 8 sensors gives 12.
    EXPECT_EQ(kit.OutputCount(), 12);
    // The fake logs the count name from its lower-case key, hence getNumoutputs; the probe opens
    // with serial 0, asks the three counts in this order and closes again.
    EXPECT_EQ(fake.Calls(), (QStringList{"CPhidgetInterfaceKit_open(0, 0)", "CPhidgetInterfaceKit_getNumoutputs(H)",
                                         "CPhidgetInterfaceKit_getNuminputs(H)", "CPhidgetInterfaceKit_getNumsensors(H)",
                                         "CPhidgetInterfaceKit_close(H)"}));

    // A servo has four motors and four positions, whatever the device says;
    // a failed count gives a port without pins.
    fake.Set(QStringLiteral("fail sensors"), 1);
    TPhidgets_Servo servo;
    Probe(servo);
    EXPECT_EQ(PinNames(*servo.Outputs()), (QStringList{"M0", "M1", "M2", "M3"}));
    EXPECT_EQ(PinNames(servo.Sensors()), (QStringList{"P0", "P1", "P2", "P3"}));
    // The motor pins take values down to -23.
    EXPECT_EQ(servo.Outputs()->Pin(0).Lower, -23);
    EXPECT_EQ(servo.Sensors().Name, QStringLiteral("Position"));
    // The kit is probed again while "fail sensors" is still set, so its sensor port drops from 8
    // pins to none.
    kit.ProbeLayout();
    EXPECT_EQ(kit.Sensors().PinCount(), 0);
    TPhidgets_TEMP temp;
    Probe(temp);
    EXPECT_EQ(PinNames(temp.Sensors()), (QStringList{"S0", "S1"}));
    // The temperature sensor only has sensor pins; both digital ports are null, not empty.
    EXPECT_EQ(temp.Outputs(), nullptr);
    EXPECT_EQ(temp.Inputs(), nullptr);
}

TEST_F(PhidgetsTest, AnInterfaceKitRunWritesOutputsOnChangeAndReadsAfterItsWait)
{
    fake.Set(QStringLiteral("outputs"), 2);
    fake.Set(QStringLiteral("inputs"), 3);
    fake.Set(QStringLiteral("sensors"), 2);
    fake.Set(QStringLiteral("in0"), 1);
    fake.Set(QStringLiteral("in2"), 1);
    fake.Set(QStringLiteral("value1"), 512);
    TPhidgets_IFK kit;
    Probe(kit);
    // Pin 1 is raised before the run, so the first step sends it as 1 while pin 0 goes out as 0.
    kit.Outputs()->Pin(1).SetBool(true);
    // Dropping the probe's calls lets the expected list begin with the run's own open.
    fake.Clear();
    kit.SimStart();
    kit.MachEsJetzt();
    // Both outputs at the first step (the LOW one too), then only changes.
    kit.Outputs()->Pin(1).SetBool(false);
    kit.MachEsJetzt();
    kit.SimStop();
    // Each step writes outputs, then reads and takes every input, then reads again and takes every
    // raw sensor value; the second step only sends pin 1 falling to 0.
    const QStringList expected{
        "CPhidgetInterfaceKit_open(0, -1)", "CPhidgetInterfaceKit_setOutputState(H, 0, 0)",
        "CPhidgetInterfaceKit_setOutputState(H, 1, 1)", "CPhidgetInterfaceKit_read(H)",
        "CPhidgetInterfaceKit_getInputState(H, 0)", "CPhidgetInterfaceKit_getInputState(H, 1)",
        "CPhidgetInterfaceKit_getInputState(H, 2)", "CPhidgetInterfaceKit_read(H)",
        "CPhidgetInterfaceKit_getSensorRawValue(H, 0)", "CPhidgetInterfaceKit_getSensorRawValue(H, 1)",
        "CPhidgetInterfaceKit_setOutputState(H, 1, 0)", "CPhidgetInterfaceKit_read(H)",
        "CPhidgetInterfaceKit_getInputState(H, 0)", "CPhidgetInterfaceKit_getInputState(H, 1)",
        "CPhidgetInterfaceKit_getInputState(H, 2)", "CPhidgetInterfaceKit_read(H)",
        "CPhidgetInterfaceKit_getSensorRawValue(H, 0)", "CPhidgetInterfaceKit_getSensorRawValue(H, 1)",
        "CPhidgetInterfaceKit_close(H)"};
    EXPECT_EQ(fake.Calls(), expected);
    // Calls 3 and 4 are the first read and the first getInputState: the kit waits about 50 ms
    // between them.
    EXPECT_NEAR(fake.TimeMs(4) - fake.TimeMs(3), 50.0, 0.2);
    EXPECT_TRUE(kit.Inputs()->Pin(0).IsHigh());
    EXPECT_FALSE(kit.Inputs()->Pin(1).IsHigh());
    EXPECT_TRUE(kit.Inputs()->Pin(2).IsHigh());
    EXPECT_DOUBLE_EQ(double(kit.Sensors().Pin(1).Value), 512.0);
}

TEST_F(PhidgetsTest, ReadWaitsAndValuesByType)
{
    struct Case {
        std::function<std::unique_ptr<TPhidgets>()> make;
        const char *read;
        double waitMs;
    };
    // Each case names the read call a type makes first and the wait expected between it and the
    // next call.
    const Case cases[] = {
        {[] { return std::make_unique<TPhidgets_ACCEL>(); }, "CPhidgetAccelerometer_read(H)", 10},
        {[] { return std::make_unique<TPhidgets_TEMP>(); }, "CPhidgetTemperatureSensor_read(H)", 200},
        {[] { return std::make_unique<TPhidgets_RFID>(); }, "CPhidgetRFID_read(H)", 50},
    };
    // Temperature and acceleration come from double getters, so 21.5 arrives unrounded in sensor
    // pin 0.
    fake.Set(QStringLiteral("value0"), 21.5);
    for (const Case &c : cases) {
        std::unique_ptr<TPhidgets> device = c.make();
        Probe(*device);
        // The base address becomes the serial argument of the run's open, hence "_open(0, 321)".
        device->BaseAddress = 321;
        fake.Clear();
        device->SimStart();
        device->MachEsJetzt();
        const QStringList calls = fake.Calls();
        ASSERT_GE(calls.size(), 2) << c.read;
        EXPECT_TRUE(calls[0].endsWith(QStringLiteral("_open(0, 321)"))) << calls[0].toStdString();
        EXPECT_EQ(calls[1], QString::fromLatin1(c.read));
        // Only types that call on after their read have a wait to measure; the RFID reader stops
        // after it.
        if (calls.size() > 2) {
            EXPECT_NEAR(fake.TimeMs(2) - fake.TimeMs(1), c.waitMs, 0.2) << c.read;
        }
        if (device->Type() != PhidgetType::RFID) {
            EXPECT_DOUBLE_EQ(double(device->Sensors().Pin(0).Value), 21.5) << c.read;
        } else {
            EXPECT_EQ(calls.size(), 2); // no value is read into the reader's pin
        }
        device->SimStop();
    }
}

TEST_F(PhidgetsTest, ServoPositionsAreWrittenInEveryStep)
{
    TPhidgets_Servo servo;
    Probe(servo);
    // The fake prints the position with %g, so 90.5 appears as "90.5" in the log.
    servo.Outputs()->Pin(2).SetValue(90.5L);
    servo.SimStart();
    // Cleared after SimStart, the log holds only the two steps' calls.
    fake.Clear();
    servo.MachEsJetzt();
    servo.MachEsJetzt();
    EXPECT_EQ(fake.CallsOf(QStringLiteral("CPhidgetServo_setMotorPosition(H, 2")),
              (QStringList{"CPhidgetServo_setMotorPosition(H, 2, 90.5)", "CPhidgetServo_setMotorPosition(H, 2, 90.5)"}));
    // Four positions read in each of two steps make eight getMotorPosition calls.
    EXPECT_EQ(fake.CallsOf(QStringLiteral("CPhidgetServo_getMotorPosition")).size(), 8);
}

TEST_F(PhidgetsTest, AFailedOpenLeavesTheDeviceAloneAndEachIsReportedOnce)
{
    TPhidgets_IFK kit;
    Probe(kit);
    // A nonzero "open" answer makes the run's open fail; three steps afterwards call nothing more
    // and give a single report.
    fake.Set(QStringLiteral("open"), 3);
    fake.Clear();
    kit.SimStart();
    Steps(kit, bench, 3);
    kit.SimStop();
    EXPECT_EQ(fake.Calls(), QStringList{"CPhidgetInterfaceKit_open(0, -1)"});
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith(QStringLiteral("Interface Kit an USB: "))) << reports.messages[0].toStdString();

    fake.Set(QStringLiteral("open"), 0);
    kit.SimStart();
    kit.MachEsJetzt();
    // With "gone" at 5 the next read fails; across twenty steps only that one read is logged and
    // one more message is reported.
    fake.Set(QStringLiteral("gone"), 5);
    fake.Clear();
    Steps(kit, bench, 20);
    kit.SimStop();
    EXPECT_EQ(fake.Calls(), QStringList{"CPhidgetInterfaceKit_read(H)"});
    ASSERT_EQ(reports.messages.size(), 2);
    EXPECT_TRUE(reports.messages[1].contains(QStringLiteral("Interface Kit")));
}

TEST_F(PhidgetsTest, WithoutTheLibraryAWarningAndNoDialogNoCall)
{
    // The library name is mapped to a file that is not there, so loading fails; ProbeLayout still
    // leaves the default eight sensor pins and no call is logged.
    folder.Map(QStringLiteral("phidget20.dll"), QStringLiteral("libnothing.so"));
    TPhidgets_IFK kit;
    kit.ProbeLayout();
    EXPECT_EQ(kit.Sensors().PinCount(), 8);
    kit.SimStart();
    Steps(kit, bench, 2);
    kit.SimStop();
    EXPECT_TRUE(fake.Calls().isEmpty());
    EXPECT_EQ(bench.warnings.size(), 1); // at the start; the stop does not warn again
    EXPECT_EQ(kit.ShowKonfigDialog(), 2);
}

// The serial number is a whole-number row over the base-address word; the
// serial number set asks the device for its pins.
TEST_F(PhidgetsTest, TheSerialNumberRowTakesOnlyWholeNumbersAndAsksTheDeviceForItsPins)
{
    fake.Set(QStringLiteral("sensors"), 3);
    // The host owns the driver; Driver() returns the base type, hence the cast to reach the kit's
    // members.
    TBTHardware host(std::make_unique<TPhidgets_IFK>());
    auto &kit = static_cast<TPhidgets_IFK &>(*host.Driver());
    ScopedScriptedPropertyDialog user;
    // The scripted user checks the serial row, enters 4711 and presses OK.
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        const TPropRow &serial = d.Row(0);
        EXPECT_EQ(serial.Kind, TPropKind::Spin);
        EXPECT_EQ(serial.Name, Translator::Translate(QStringLiteral("Seriennummer")));
        EXPECT_EQ(serial.Minimum, 0);
        EXPECT_EQ(serial.Maximum, 65535);
        EXPECT_EQ(serial.Value.Number, 0);
        d.Value(0).Number = 4711;
        d.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_TRUE(bench.warnings.isEmpty());
    EXPECT_EQ(kit.BaseAddress, 4711);
    EXPECT_EQ(kit.Sensors().PinCount(), 3);
    // The new probe answers 8 inputs (the unscripted default) and 3 sensors, so the host offers 11
    // outputs.
    EXPECT_EQ(host.OutputCount, 8 + 3);
    EXPECT_EQ(fake.CallsOf(QStringLiteral("CPhidgetInterfaceKit_open")).value(0),
              QStringLiteral("CPhidgetInterfaceKit_open(0, 4711)"));
}

// A built program reads its settings at every start: the device number is
// taken, the pins stay those the project was built with, even when the
// device answers with another layout (or none, unplugged), so that the
// circuit's steps keep reaching every pin.
TEST_F(PhidgetsTest, TheSettingsOfABuiltProgramKeepTheProjectsPins)
{
    fake.Set(QStringLiteral("outputs"), 2);
    fake.Set(QStringLiteral("inputs"), 2);
    fake.Set(QStringLiteral("sensors"), 4);
    auto made = std::make_unique<TPhidgets_IFK>();
    Probe(*made);
    TBTHardware host(std::move(made));
    auto &device = static_cast<TPhidgets_IFK &>(*host.Driver());
    host.SimStart();
    host.SimStop();
    // The counts are taken after a run of the host so the settings below can be checked against
    // them.
    const int inputs = host.InputCount, outputs = host.OutputCount;
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    // The Device text is read as hexadecimal: "1267" becomes 0x1267.
    ini.WriteString(QStringLiteral("1.PHI1"), QStringLiteral("Device"), QStringLiteral("1267"));
    // The device would now report no pins; reading settings must not ask for them at all.
    fake.Set(QStringLiteral("outputs"), 0);
    fake.Set(QStringLiteral("inputs"), 0);
    fake.Set(QStringLiteral("sensors"), 0);
    fake.Clear();
    device.ReadSettings(ini, QStringLiteral("1.PHI1"));
    EXPECT_EQ(device.BaseAddress, 0x1267);
    EXPECT_EQ(device.InputCount, inputs);
    EXPECT_EQ(device.OutputCount(), outputs);
    EXPECT_TRUE(fake.CallsOf(QStringLiteral("CPhidgetInterfaceKit_getNum")).isEmpty());
    host.SimStart();
    EXPECT_NO_THROW(Steps(device, bench, 1));
    EXPECT_NO_THROW(host.Calculate());
    host.SimStop();
}

TEST_F(PhidgetsTest, SettingsTextsAndClassNames)
{
    TPhidgets_Encoder encoder;
    EXPECT_EQ(encoder.ClassName(), QStringLiteral("TPhidgets_Encoder"));
    EXPECT_EQ(encoder.BiboName(), QStringLiteral("Phidgets\rEncoder"));
    EXPECT_EQ(encoder.Praefix(), QStringLiteral("ENC-"));
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    encoder.WriteSettings(ini, QStringLiteral("E"));
    // Base address 0 is written as four digits, the hex text the settings test reads back.
    EXPECT_EQ(ini.ReadString(QStringLiteral("E"), QStringLiteral("Device"), QString()), QStringLiteral("0000"));
    // Index 2 selects the French texts, which pins and ports take when the kit is built
    // afterwards.
    Sprachen::SetLanguageIndex(2);
    TPhidgets_IFK kit;
    EXPECT_EQ(kit.Sensors().Pin(3).Beschreibung, QStringLiteral("Sondes 3"));
    EXPECT_EQ(kit.Sensors().Name, QStringLiteral("Entrées sondes"));
}

} // namespace
