// The HYGROSENS sensor systems: their lines as a table, one line per step,
// the temperature system's identifications and channel count, and the
// humidity sensor that keeps its own pins.
#include "../DeviceTestSupport.h"
#include "../FakeLineFixture.h"
#include "core/model/PinEditModel.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/hygrosens/HygrosensLines.h"
#include "hardware/serial_usb/hygrosens/HygrosensSystems.h"
#include "support/ScriptedPropertyDialog.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace hwtest;
using namespace HygrosensLines;

using namespace metertest;

namespace {

// Builds a channel-9 line from a float: memcpy copies the float's four bytes into an integer, so
// QByteArray::number prints its bit pattern, upper-case and left-padded to the eight hex digits
// that follow "V09".
QByteArray PressureLine(float pascal)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &pascal, sizeof bits);
    return "V09" + QByteArray::number(bits, 16).toUpper().rightJustified(8, '0');
}

class Hygrosens : public metertest::FakeLineTest {};

} // namespace

TEST(HygrosensLines, WeatherChannels)
{
    // Each V line carries a 16-bit hex count. "V01FF38" is 0xFF38 = -200 as signed, which reads
    // -2.0 at a divisor of 100. Channel 2 turns 0x2710 = 10000 into 50.0, so it divides by 200.
    // Channel 5 stays unsigned at 65535, and lower-case hex is read too.
    const struct {
        const char *line;
        double value;
    } cases[] = {
        {"V01FF38", -2.0},  {"V012710", 100.0}, {"V022710", 50.0},  {"V03FC18", -10.0},
        {"V040F0A", 38.5},  {"V05FFFF", 65535}, {"V08000A", 10},    {"V01ff38", -2.0},
    };
    for (const auto &c : cases) {
        const auto line = Parse(c.line);
        ASSERT_TRUE(line) << c.line;
        EXPECT_DOUBLE_EQ(WeatherValue(*line).value(), c.value) << c.line;
    }
    // Channel 9 carries the float itself, rounded to whole pascal: 101325.4 gives 101325 and
    // 98000.6 gives 98001.
    EXPECT_DOUBLE_EQ(WeatherValue(*Parse(PressureLine(101325.4f).constData())).value(), 101325.0);
    EXPECT_DOUBLE_EQ(WeatherValue(*Parse(PressureLine(98000.6f).constData())).value(), 98001.0);
    // Channel 10 parses as a line but has no weather value, so WeatherValue gives an empty
    // optional.
    EXPECT_FALSE(WeatherValue(*Parse("V0A0001")));
    EXPECT_FALSE(Parse("V01FF3"));   // too short
    EXPECT_FALSE(Parse("X01FF38"));  // another letter
    const auto ident = Parse("I03FF3800123456789ABC");
    ASSERT_TRUE(ident);
    EXPECT_EQ(ident->Kind, 'I');
    EXPECT_EQ(ident->Channel, 3);
    EXPECT_EQ(ident->Ident, "00123456789A");

    // TakeLine ends a line at CR. The LF of a CRLF pair is dropped when the next line is taken,
    // and an unfinished tail gives no line and stays in the buffer.
    QByteArray text = "V01FF38\r\nV022710\rpartial";
    EXPECT_EQ(TakeLine(text), QByteArray("V01FF38"));
    EXPECT_EQ(TakeLine(text), QByteArray("V022710")); // the LF of the line before is dropped
    EXPECT_FALSE(TakeLine(text));
    EXPECT_EQ(text, "partial");
    QByteArray longLine = QByteArray(80, 'V') + "\r";
    EXPECT_EQ(TakeLine(longLine)->size(), 50);
}

TEST_F(Hygrosens, WeatherStationTakesOneLinePerStep)
{
    THT_Wetter station;
    EXPECT_EQ(PinNames(station), (QStringList{"TA", "RH", "TD", "AH", "L1", "L2", "L3", "L4", "PA"}));
    station.SetComPort(5);
    station.SimStart();
    EXPECT_EQ(station.Comm().BaudRate(), 5);
    // Five lines arrive at once, but each MachEsJetzt takes just one. Channel 1 goes to TA (output
    // 0) and channel 2 to RH (output 1).
    line->Receive("V01FF38\rV022710\rI01000000000000000000\r" + PressureLine(101325.4f) + "\rV0A0001\r");
    station.MachEsJetzt();
    EXPECT_EQ(station.GetOutputValue(0), -2.0L);
    EXPECT_EQ(station.GetOutputValue(1), 0.0L); // the next line waits for the next step
    station.MachEsJetzt();
    EXPECT_EQ(station.GetOutputValue(1), 50.0L);
    // Four more steps cover the ident, the pressure line reaching PA (output 8) and the channel-10
    // line, with one step to spare.
    for (int i = 0; i < 4; ++i)
        station.MachEsJetzt();
    EXPECT_EQ(station.GetOutputValue(8), 101325.0L);
    station.SimStop();
}

TEST_F(Hygrosens, TemperatureSystemIdentsAndChannelCount)
{
    ScopedScriptedPropertyDialog user;
    THT_Temp16 system;
    EXPECT_EQ(system.OutputCount(), 20);
    auto &port = static_cast<THT_Temp16AInPort &>(*system.Ports[0]);
    port.SetSensorCount(8);
    // RebuildPinList brings the system's pins to the port's new count of eight.
    system.RebuildPinList();
    system.SetComPort(5);
    system.SimStart();
    line->Receive("V0A0100\rV03F830\rI03000000123456789ABC\rI03000000FFFFFFFFFFFF\r");
    for (int i = 0; i < 4; ++i)
        system.MachEsJetzt();
    EXPECT_EQ(system.GetOutputValue(2), -20.0L);
    EXPECT_EQ(port.Pin(2).Beschreibung, QStringLiteral("Sensor 3 #00123456789A")); // once only
    system.SimStop();

    // The channel count from the dialog: the pins follow at once; Cancel
    // gives the former pins back.
    const QString channels = Translator::Translate(QStringLiteral("Kanäle"));
    // The script runs while the dialog is open: editing the channel row rebuilds the pins at once,
    // and the dialog's PinPorts see the same four. Not choosing OK leaves a result other than
    // mrOK.
    user.OnShow = [&](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Value(dlg.FindRow(channels)).Number, 8);
        dlg.Change(dlg.FindRow(channels), [](TPropValue &v) { v.Number = 4; });
        EXPECT_EQ(system.Ports[0]->PinCount(), 4);
        EXPECT_EQ(system.OutputCount(), 4);
        ASSERT_EQ(dlg.PinPorts().size(), 1u);
        EXPECT_EQ(dlg.PinPorts()[0]->PinCount(), 4);
    };
    // The dialog cycle is CreateKonfigDialog, getKonfigData to fill the rows, ShowKonfigDialog,
    // then ApplyKonfig only after mrOK, then reset. Without OK the eight former pins come back.
    system.KonfigDialog = system.CreateKonfigDialog();
    system.getKonfigData();
    EXPECT_NE(system.ShowKonfigDialog(), PropertyDialog::mrOK);
    system.KonfigDialog.reset();
    EXPECT_EQ(system.OutputCount(), 8);
    EXPECT_EQ(port.Pin(2).Beschreibung, QStringLiteral("Sensor 3 #00123456789A"));
    user.OnShow = [&](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(channels)).Number = 4;
        dlg.Choose(PropertyDialog::mrOK);
    };
    system.KonfigDialog = system.CreateKonfigDialog();
    system.getKonfigData();
    ASSERT_EQ(system.ShowKonfigDialog(), PropertyDialog::mrOK);
    system.ApplyKonfig();
    system.KonfigDialog.reset();
    EXPECT_EQ(PinNames(system), (QStringList{"T1", "T2", "T3", "T4"}));
    EXPECT_EQ(port.Pin(2).Beschreibung, QStringLiteral("Sensor 3 #00123456789A")); // kept pins keep theirs
}

TEST_F(Hygrosens, HumiditySensorKeepsItsOwnPins)
{
    ScopedScriptedPropertyDialog user;
    THT_Feuchte sensor;
    EXPECT_EQ(sensor.Name, QStringLiteral("HYGROSENS"));
    EXPECT_EQ(sensor.OutputCount(), 2);
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    sensor.KonfigDialog = sensor.CreateKonfigDialog();
    sensor.getKonfigData();
    ASSERT_EQ(sensor.ShowKonfigDialog(), PropertyDialog::mrOK);
    // COM, device file and the channel count, greyed.
    ASSERT_EQ(user.LastRows.size(), 3u);
    EXPECT_EQ(user.LastRows[2].Name, Translator::Translate(QStringLiteral("Kanäle")));
    EXPECT_EQ(user.LastRows[2].Value.Number, 2);
    EXPECT_FALSE(user.LastRows[2].Enabled);
    sensor.ApplyKonfig();
    sensor.KonfigDialog.reset();
    EXPECT_EQ(PinNames(sensor).first(), QStringLiteral("T"));
    EXPECT_EQ(sensor.Pins[1]->Upper, 100.0L);

    sensor.SetComPort(6);
    sensor.SimStart();
    // Each line carries 0x1F40 = 8000. Channel 1 divides by 100 to 80.0, channel 2 by 200 to 40.0,
    // and channel 3 has no pin on this two-pin sensor.
    line->Receive("V011F40\rV021F40\rV031F40\r");
    for (int i = 0; i < 3; ++i)
        sensor.MachEsJetzt();
    EXPECT_EQ(sensor.GetOutputValue(0), 80.0L);
    EXPECT_EQ(sensor.GetOutputValue(1), 40.0L);
    sensor.SimStop();

    // A file whose pins an older dialog renamed keeps them; readings still
    // reach the first and second pin.
    auto &port = *sensor.Ports[0];
    port.Pin(0).Anschluss = QStringLiteral("T1");
    port.Pin(1).Anschluss = QStringLiteral("T2");
    sensor.RebuildPinList();
    QByteArray record;
    ValueWriter writer(record);
    // The renamed pins and the COM number go through the stream into a fresh sensor.
    sensor.writeToStream(writer);
    THT_Feuchte loaded;
    ValueReader reader(record);
    loaded.readFromStream(reader);
    EXPECT_EQ(PinNames(loaded), (QStringList{"T1", "T2"}));
    EXPECT_EQ(loaded.ComNumber, 6);
}
