// The LPS-300 over a pseudo-terminal with a fake supply that answers its
// queries: settings arrive as commands, read-backs reach the status pins.
#include "../MeterTestSupport.h"
#include "hardware/serial_usb/power_supplies/PowerSupplies.h"
#include <gtest/gtest.h>

using namespace metertest;

TEST(PowerSupplyEndToEnd, Lps300SetAndReadBack)
{
    // Starts from an empty port table, so the pseudo-terminal added next is the only one behind
    // number 26.
    ComPorts::Clear();
    MappedPtys ptys;
    auto &pty = ptys.Add(26);
    // The reply callback appends to commands and the test reads it at the end; both do so under
    // this lock.
    std::mutex lock;
    QByteArray commands;
    FakeMeter supply(pty.master, [&](const QByteArray &got) {
        // An empty reply is returned until the received bytes end in a carriage return.
        if (!got.endsWith('\r'))
            return QByteArray();
        QByteArray reply;
        // One buffer may hold several commands. Each gets its own reply line, in order. The empty
        // piece after the last carriage return is skipped.
        for (const QByteArray &command : got.split('\r')) {
            if (command.isEmpty())
                continue;
            {
                std::lock_guard g(lock);
                commands += command + ";";
            }
            // Only VOUT1, VOUT2 and STATUS are queries with values; every other command is taken
            // as a setting and answered OK.
            if (command == "VOUT1")
                reply += "12.50\r\n";
            else if (command == "VOUT2")
                reply += "3.30\r\n";
            else if (command == "STATUS")
                reply += "65\r\n";
            else
                reply += "OK\r\n";
        }
        return reply;
    });
    TMotech_LPS305 lps;
    lps.SetComPort(26);
    lps.SetPinValue(0, 12.5);
    lps.SetPinValue(2, 5);
    lps.SimStart();
    ASSERT_TRUE(lps.Comm().Connected());
    auto &status = *lps.Ports[1];
    // Runs one driver step per try for up to 10000 ms, until pins 0 and 1 of the status port hold
    // the VOUT1 and VOUT2 read-backs and pin 8 is high.
    EXPECT_TRUE(hwtest::WaitUntil(
        [&] {
            lps.MachEsJetzt();
            return status.Pin(0).Value == Extended(12.5) && double(status.Pin(1).Value) == 3.3 && status.Pin(8).IsHigh();
        },
        10000));
    EXPECT_TRUE(status.Pin(2).IsHigh()); // CC1 from status 65
    lps.SimStop();
    std::lock_guard g(lock);
    // Only the start of the log is fixed, because the number of queries logged after it depends on
    // how many steps ran.
    EXPECT_TRUE(commands.startsWith("VSET1 12.5;VSET2 0;OUT1;ISET1 0;ISET2 0;TRACK0;VDD0;BEEP0;LOWA0;")) << commands.constData();
}
