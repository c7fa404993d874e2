// The ELV weather-sensor receiver: telegrams collected one byte per step
// into one collector per COM port, the values of each sensor type, the
// sensor chosen by type and address, the remote control, the record.
#include "../com_boxes/ScriptedLine.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/elv_weather/Wettersensor.h"
#include "platform/SerialPortMap.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;

using testsupport::S;

QByteArray Telegram(uint8_t code, std::array<uint8_t, 5> d)
{
    QByteArray t(1, 0x02);
    t.append(char(code));
    for (uint8_t b : d)
        t.append(char(b));
    t.append(char(0x03));
    return t;
}

class WettersensorTest : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        for (int com = 0; com < 4; ++com)
            TWettersensor::Telegram(com) = TWeatherTelegram();
    }
};

TEST(WeatherTelegram, ValuesOfEachSensorType)
{
    EXPECT_DOUBLE_EQ(TWeatherTelegram::Signed(0x41, 0x10), -804.8);
    EXPECT_DOUBLE_EQ(TWeatherTelegram::Signed(0x01, 0x10), 14.4);
    struct Case {
        uint8_t code;
        std::array<uint8_t, 5> d;
        std::vector<double> values;
    } cases[] = {
        {3, {0x01, 0x10, 0, 0, 0}, {14.4}},
        {17, {0x00, 0x64, 55, 0, 0}, {10.0, 55}},
        {33, {0x1F, 0x02, 0, 0, 0}, {15 * 128 + 2}},
        {50, {0x00, 0x20, 0x07, 0x02, 0x0D}, {3.2, 2 * 128 + 13, 3}},
        {70, {0x00, 0x20, 40, 0x4F, 0x00}, {3.2, 40, TWeatherTelegram::Signed(0x4F, 0x00)}},
        {90, {0x01, 0x01, 0x02, 0, 0}, {129 * 100}},
        {104, {0x00, 0x05, 0x03, 0, 0}, {5000}},
        {127, {0x0F, 0x09, 0x01, 0x7F, 0x02}, {7, 1, 1, 7, 2}},
        {84, {1, 2, 3, 4, 5}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TWeatherTelegram::Values(c.code, c.d), c.values) << int(c.code);
    // A telegram of the wrong length never completes; bytes keep only 7 bits.
    TWeatherTelegram t;
    for (char b : QByteArray("\x02\x03\x01\x02\x03"))
        t.Take(uint8_t(b));
    EXPECT_FALSE(t.Complete());
    for (char b : Telegram(0x83, {0x81, 0, 0, 0, 0}))
        t.Take(uint8_t(b));
    EXPECT_TRUE(t.Complete());
    EXPECT_EQ(t.Code(), 3);
    EXPECT_EQ(t.Data(0), 1);
}

TEST_F(WettersensorTest, OneBytePerStepAndEveryComponentOfTheReceiverSeesTheTelegram)
{
    TWettersensor outdoor; // outdoor sensor V1.1, address 0
    TWettersensor rain;
    rain.SetSensorCode(33);
    EXPECT_EQ(rain.Ports[0]->Name, S("Regensensor V1.1"));
    outdoor.SetComPort(1);
    rain.SetComPort(1);
    outdoor.SimStart();
    rain.SimStart();
    EXPECT_EQ(line->applied.Baud, 19200u);
    line->Feed(Telegram(0, {0x41, 0x10, 0, 0, 0}) + Telegram(33, {0x01, 0x05, 0, 0, 0}));
    for (int step = 0; step < 7; ++step) {
        outdoor.MachEsJetzt();
        EXPECT_EQ(outdoor.Ports[0]->Pin(0).Value, 0.0L) << step;
    }
    outdoor.MachEsJetzt(); // the eighth byte completes it
    EXPECT_DOUBLE_EQ(double(outdoor.Ports[0]->Pin(0).Value), -804.8);
    // The next telegram's bytes, taken by either component, reach both.
    for (int step = 0; step < 4; ++step) {
        outdoor.MachEsJetzt();
        rain.MachEsJetzt();
    }
    EXPECT_EQ(rain.Ports[0]->Pin(0).Value, 133.0L);
    EXPECT_DOUBLE_EQ(double(outdoor.Ports[0]->Pin(0).Value), -804.8);
}

TEST_F(WettersensorTest, ReceiversOnTwoComPortsCollectTheirTelegramsApart)
{
    // Two receivers, each on a line of its own, whose telegrams arrive at
    // the same time: the bytes of one never end up in the other's telegram.
    auto second = std::make_shared<LineState>();
    TCustomComm::SetTransportFactory([this, second] {
        return std::make_unique<ScriptedTransport>(line, [this, second](const QString &path) {
            return path == SerialPortMap::DevicePath(2) ? second : line;
        });
    });
    TWettersensor first, other;
    first.SetComPort(1);
    other.SetComPort(2);
    first.SimStart();
    other.SimStart();
    line->Feed(Telegram(0, {0x01, 0x10, 0, 0, 0}));
    second->Feed(Telegram(0, {0x41, 0x10, 0, 0, 0}));
    for (int step = 0; step < 8; ++step) {
        first.MachEsJetzt();
        other.MachEsJetzt();
    }
    EXPECT_DOUBLE_EQ(double(first.Ports[0]->Pin(0).Value), 14.4);
    EXPECT_DOUBLE_EQ(double(other.Ports[0]->Pin(0).Value), -804.8);
}

TEST_F(WettersensorTest, SensorChosenInTheDialogAndTheRemoteControlHasNoAddress)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TWettersensor>());
    EXPECT_EQ(host.OutputCount, 1);
    EXPECT_EQ(host.Output(0).Name, QStringLiteral("T"));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int sensor = dlg.FindRow(S("Sensor"));
        ASSERT_GE(sensor, 0);
        EXPECT_EQ(dlg.Row(sensor).Items.size(), 13);
        EXPECT_EQ(dlg.Row(sensor).Items.value(7), S("Windsensor V1.1"));
        EXPECT_EQ(dlg.Row(sensor).Value.Number, 1);
        dlg.Value(sensor).Number = 9; // indoor V1.1
        dlg.Value(dlg.FindRow(S("Adresse"))).Number = 5;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    auto &d = static_cast<TWettersensor &>(*host.Driver());
    EXPECT_EQ(d.SensorCode(), 69);
    EXPECT_EQ(host.OutputCount, 3);
    EXPECT_EQ(host.Output(0).Name, QStringLiteral("P"));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(S("Sensor"))).Number = 0;
        dlg.Value(dlg.FindRow(S("Adresse"))).Number = 3;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(d.SensorCode(), 127);
    EXPECT_EQ(host.OutputCount, 5);
    EXPECT_EQ(host.Output(4).Name, QStringLiteral("C"));

    // The record: the code first; 255 of older files is the remote control.
    QByteArray bytes;
    ValueWriter writer(bytes);
    d.writeToStream(writer);
    ASSERT_EQ(bytes.left(2), QByteArray("\x02\x7F"));
    // A number beyond a byte keeps its low byte, so 0x27FF is 255 too.
    for (const QByteArray &stored : {QByteArray("\x03\xFF\x00", 3), QByteArray("\x03\xFF\x27", 3)}) {
        SCOPED_TRACE(stored.toHex().toStdString());
        TWettersensor back;
        ValueReader reader(stored + bytes.mid(2));
        back.readFromStream(reader);
        EXPECT_EQ(back.SensorCode(), 127);
        EXPECT_EQ(reader.Remaining(), 0);
        QByteArray again;
        ValueWriter againWriter(again);
        back.writeToStream(againWriter);
        EXPECT_EQ(again, bytes);
    }
    Sprachen::SetLanguageIndex(1);
    TWettersensor english;
    english.SetSensorCode(127);
    EXPECT_EQ(english.Ports[0]->Pin(0).Anschluss, QStringLiteral("I"));
    EXPECT_EQ(english.Ports[0]->Name, S("Remote control"));
}

} // namespace
