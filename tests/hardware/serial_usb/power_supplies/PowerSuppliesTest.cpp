// The power supplies' commands on a fake line: only changes go out, in the
// order and form of each supply; the LPS-300's status replies; the number
// texts; records.
#include "../FakeLineFixture.h"
#include "core/stream/ValueStream.h"
#include "hardware/serial_usb/power_supplies/PowerSupplies.h"
#include "hardware/serial_usb/power_supplies/SupplyTexts.h"
#include <gtest/gtest.h>

using namespace hwtest;

namespace {

class Supplies : public metertest::FakeLineTest {};

} // namespace

TEST(SupplyTexts, TenthsAndValues)
{
    const struct {
        double value;
        const char *tenths;
    } tenths[] = {{12.3, "123"}, {5, "050"}, {0.5, "005"}, {0, "000"}, {35, "350"}, {0.25, "002"}, {0.75, "008"}};
    for (const auto &c : tenths)
        EXPECT_EQ(SupplyTexts::Tenths(c.value), QByteArray(c.tenths)) << c.value;
    const struct {
        double value;
        const char *text;
    } values[] = {{12.5, "12.5"},      {0, "0"},         {30, "30"},          {0.1 + 0.2, "0.3"},
                  {0.00001, "0.00001"}, {1e-7, "0.0000001"}, {1e20, "100000000000000000000"}, {-2.5, "-2.5"},
                  {1e-30, "0"}};
    for (const auto &c : values)
        EXPECT_EQ(SupplyTexts::Value(c.value), QByteArray(c.text)) << c.value;
}

TEST_F(Supplies, Digi35SendsChangesLimitedWithItsPauses)
{
    TVoltcraft_Digi35CPU supply;
    EXPECT_EQ(supply.InputCount, 3);
    supply.SetComPort(3);
    supply.SimStart();
    ASSERT_TRUE(supply.Comm().Connected());
    EXPECT_EQ(supply.Comm().BaudRate(), 6);
    EXPECT_FALSE(line->rts);
    EXPECT_FALSE(line->dtr);
    EXPECT_EQ(Sent(), "V000\r\nC000\r\nL\r"); // the full set at the start

    supply.MachEsJetzt();
    EXPECT_EQ(Sent(), ""); // nothing changed
    const struct {
        int pin;
        double value;
        const char *sent;
    } steps[] = {
        {0, 12.3, "V123\r\n"}, {0, 12.3, ""},          {0, 40, "V350\r\n"}, {0, -1, "V000\r\n"},
        {1, 1.25, "C125\r\n"}, {1, 3, "C250\r\n"},    {2, 5, "E\r"},       {2, 4, ""},
        {2, 0, "L\r"},
    };
    for (const auto &s : steps) {
        supply.SetPinValue(s.pin, s.value);
        supply.MachEsJetzt();
        EXPECT_EQ(Sent(), QByteArray(s.sent)) << s.pin << " " << s.value;
    }
    supply.SimStop();
    EXPECT_EQ(Sent(), "E\r"); // the keyboard is left usable

    QByteArray record;
    ValueWriter writer(record);
    supply.writeToStream(writer);
    EXPECT_EQ(record.back(), '\x03'); // the COM number as one raw byte
    TVoltcraft_Digi35CPU back;
    ValueReader reader(record);
    back.readFromStream(reader);
    EXPECT_EQ(back.ComNumber, 3);
}

TEST_F(Supplies, Lps300ControlStatusAndTurns)
{
    TMotech_LPS305 lps;
    auto &control = static_cast<TMotech_LPS305ControlPort &>(*lps.Ports[0]);
    auto &status = static_cast<TMotech_LPS305StatusPort &>(*lps.Ports[1]);
    EXPECT_EQ(lps.InputCount, 11);
    EXPECT_EQ(lps.OutputCount(), 13);
    lps.SetComPort(4);
    lps.SimStart();
    EXPECT_EQ(lps.Comm().BaudRate(), 4);
    EXPECT_EQ(Sent(), "VSET1 0\rVSET2 0\rOUT0\rISET1 0\rISET2 0\rTRACK0\rVDD0\rBEEP0\rLOWA0\r");

    // Control and status are served in turn.
    lps.SetPinValue(0, 12.5);
    lps.MachEsJetzt();
    EXPECT_EQ(Sent(), "VSET1 12.5\r");
    line->Receive("12.50\r\n");
    lps.MachEsJetzt();
    EXPECT_EQ(Sent(), "VOUT1\r");
    EXPECT_EQ(status.Pin(0).Value, 12.5L);
    EXPECT_EQ(status.QueryState, 1);

    // Both tracking pins: TRACK0; the output on resends the digital output.
    lps.SetPinValue(5, 5);
    lps.SetPinValue(6, 5);
    lps.SetPinValue(2, 5);
    lps.SetPinValue(0, 0.00001);
    lps.MachEsJetzt();
    EXPECT_EQ(Sent(), "VSET1 0.00001\rOUT1\rTRACK0\rVDD0\r");
    // A command's acknowledgement is no reply; the next line is.
    line->Receive("OK\r\n3.3\r\n");
    lps.MachEsJetzt();
    EXPECT_EQ(Sent(), "VOUT2\r");
    EXPECT_EQ(double(status.Pin(1).Value), 3.3);
    control.MachEsJetzt();
    Sent();

    const struct {
        const char *reply;
        bool tr1, tr2, cc1, oe;
    } replies[] = {{"4", false, false, false, false}, {"8", true, false, false, false},
                   {"12", false, true, false, false}, {"65", false, false, true, true}};
    for (const auto &r : replies) {
        status.QueryState = 2;
        line->Receive(QByteArray(r.reply) + "\r\n");
        status.MachEsJetzt();
        EXPECT_EQ(Sent(), "STATUS\r");
        EXPECT_EQ(status.Pin(4).IsHigh(), r.tr1) << r.reply;
        EXPECT_EQ(status.Pin(5).IsHigh(), r.tr2) << r.reply;
        EXPECT_EQ(status.Pin(2).IsHigh(), r.cc1) << r.reply;
        EXPECT_EQ(status.Pin(8).IsHigh(), r.oe) << r.reply;
        EXPECT_EQ(status.QueryState, 0);
    }
    // A reply still arriving keeps its first character for the next turn.
    line->Receive("12");
    status.MachEsJetzt();
    line->Receive(".75\r\n");
    status.MachEsJetzt();
    EXPECT_EQ(status.Pin(0).Value, 12.75L);
    lps.SimStop();
}

TEST_F(Supplies, Lps300WaitingPortKeepsItsTurn)
{
    TMotech_LPS305 lps;
    lps.SetComPort(4);
    lps.SimStart();
    Sent();
    auto &control = *lps.Ports[0];
    int nested = 0;
    // A step made during the control port's pause finds it busy: nothing
    // happens, the turn stays.
    control.OnWaitStep = [&] {
        if (nested++ == 0) {
            lps.MachEsJetzt();
            EXPECT_EQ(lps.NextPort, 0);
        }
    };
    lps.SetPinValue(0, 7);
    lps.MachEsJetzt();
    EXPECT_EQ(Sent(), "VSET1 7\r");
    EXPECT_GT(nested, 0);
    EXPECT_EQ(lps.NextPort, 1);
    lps.SimStop();
}
