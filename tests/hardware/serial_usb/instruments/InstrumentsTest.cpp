// The serial instruments: their records as tables, and their exchanges on a
// fake line (one request at a time, asked again after silence or a
// malformed line, one byte per step for the thermometer).
#include "../FakeLineFixture.h"
#include "core/program/Clock.h"
#include "hardware/serial_usb/instruments/InstrumentDecoders.h"
#include "hardware/serial_usb/instruments/Instruments.h"
#include <gtest/gtest.h>

using namespace hwtest;
using namespace InstrumentDecoders;

TEST(InstrumentDecoders, MXG9810ALines)
{
    // A counter line has 23 characters: the reading with its unit prefix before "Hz", the channel
    // letter, two gate digits ("01" gives a gate time of 1), "FRQ" and flag characters.
    const auto r = MXG9810A("      12.5MHzA 01FRQHA ");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->Frequency, 12.5e6);
    EXPECT_DOUBLE_EQ(r->GateTime, 1);
    EXPECT_TRUE(r->ChannelA);
    EXPECT_TRUE(r->Hold);
    EXPECT_TRUE(r->Attenuator);
    const auto b = MXG9810A("   1.00000GHzB 10FRQ  B");
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->Frequency, 1e9);
    EXPECT_FALSE(b->ChannelA);
    EXPECT_FALSE(b->Hold);
    EXPECT_TRUE(b->Attenuator);
    // A K and a blank before Hz scale by 1000 and by 1, so 123.456 KHz reads 123456.
    EXPECT_DOUBLE_EQ(MXG9810A("   123.456KHzA 01FRQ   ")->Frequency, 123456.0);
    EXPECT_DOUBLE_EQ(MXG9810A("   123.456 HzA 01FRQ   ")->Frequency, 123.456);
    EXPECT_FALSE(MXG9810A("      12.5MHzA 01PER   ")); // only frequencies
    EXPECT_FALSE(MXG9810A("      12.5MHzA 01FRQHA")); // 22 characters
}

TEST(InstrumentDecoders, AN80Records)
{
    // A record is "AN", a three-digit unit code, a sign digit, a digit for decimal places, then
    // the count, ended by CR. "AN0090200001234" gives 12.34 and sign 1 gives -12.34, while decimal
    // digit 9 in the last case leaves 12. Codes 001 and 002 write pins 1 and 3, the others pins 0
    // and 2.
    const struct {
        const char *record;
        int valuePin;
        double value;
        int flagPin;
        double flag;
    } cases[] = {
        {"AN0090200001234\r", 0, 12.34, 2, 3},   {"AN0091200001234\r", 0, -12.34, 2, 3},
        {"AN0010100000215\r", 1, 21.5, 3, 5},    {"AN0020000000070\r", 1, 70, 3, 0},
        {"AN0080300012345\r", 0, 12.345, 2, 0},  {"AN0100400012345\r", 0, 1.2345, 2, 4},
        {"AN0110000000012\r", 0, 12, 2, 2},      {"AN0120900000012\r", 0, 12, 2, 1},
    };
    for (const auto &c : cases) {
        const auto r = AN80(c.record);
        ASSERT_TRUE(r) << c.record;
        EXPECT_EQ(r->ValuePin, c.valuePin) << c.record;
        EXPECT_DOUBLE_EQ(r->Value, c.value) << c.record;
        EXPECT_EQ(r->FlagPin, c.flagPin) << c.record;
        EXPECT_DOUBLE_EQ(r->Flag, c.flag) << c.record;
    }
    // Unit code 005 is refused, as is a count with a non-digit or a record without its CR.
    EXPECT_FALSE(AN80("AN0050200001234\r")); // another unit code
    EXPECT_FALSE(AN80("AN00902000x1234\r")); // not a count
    EXPECT_FALSE(AN80("AN0090200001234"));   // 15 characters
}

TEST(InstrumentDecoders, LCR4080Records)
{
    // main C, secondary Q, 1 kHz, parallel, auto; main 12345 range 1;
    // secondary 1234 code 2; D 0456 code 3; Q 0789 code 1; the flags.
    const std::string record = "CQAPA"
                               "12345"
                               "1"
                               "1234"
                               "2"
                               " "
                               "0456"
                               "3"
                               "0789"
                               "1"
                               "SFHVRLTBAB"
                               "\r\n";
    // The record has 39 characters. Five head letters come first, then the main reading's five
    // digits and range, the secondary's four digits and code, a blank, D and Q with four digits
    // and a code each, ten flag characters and CRLF. One character less is refused.
    const auto pins = LCR4080(record);
    ASSERT_TRUE(pins);
    // Readings land on fixed pins. Main 12345 in range 1 is 12.345e-9 on pin 0 and secondary 1234
    // code 2 is 12.34 on pin 5. Q 0789 code 1 is 78.9 on pin 10 and D 0456 code 3 is 0.456 on pin
    // 12.
    const double expected[kLcrPins] = {12.345e-9, 0, 0, 5, 0, 12.34, 0, 5, 0, 0, 78.9, 0, 0.456, 0,
                                       5,         5, 5, 5, 5, 5, 'V', 'R', 5, 'T', 5, 5, 5};
    for (int i = 0; i < kLcrPins; ++i)
        EXPECT_NEAR((*pins)[size_t(i)], expected[i], std::abs(expected[i]) * 1e-12) << "pin " << i;

    // Builds a record with only the head and main reading set and returns pin 0. The range digit
    // sets the scale: C in range 0 at frequency A reads 1234.5e-12, L in range 2 reads 123.45e-3,
    // and frequency B shifts the scale again.
    auto main = [](const char *head, const char *digits, char range) {
        const std::string r = std::string(head) + digits + range + "0000" + "0" + " " + "0000" + "0" + "0000" + "0" +
                              "          " + "\r\n";
        return (*LCR4080(r))[0];
    };
    EXPECT_DOUBLE_EQ(main("CQAPA", "12345", '0'), 1234.5 * 1e-12);
    EXPECT_DOUBLE_EQ(main("LQAPA", "12345", '2'), 123.45 * 1e-3);
    EXPECT_DOUBLE_EQ(main("RQAPA", "12345", '4'), 123.45 * 1e3);
    EXPECT_DOUBLE_EQ(main("RQAPA", "12345", '6'), 12.345 * 1e6);
    EXPECT_DOUBLE_EQ(main("CQBPA", "12345", '6'), 12.345 * 1e-3);
    EXPECT_DOUBLE_EQ(main("LQBPA", "12345", '6'), 12345);
    EXPECT_DOUBLE_EQ(main("LQBPA", "12345", '0'), 12.345 * 1e-3);
    EXPECT_DOUBLE_EQ(main("CQXPA", "12345", '3'), 0.12345); // another frequency: point before digit 1
    EXPECT_DOUBLE_EQ((*LCR4080(std::string("CQAPA"
                                                      "91234"
                                                      "1") +
                                          record.substr(11)))[1], 5); // main overload
    // A secondary resistance with code 3 to 5 is in kilo-ohms.
    const std::string kilo = std::string("CRAPA"
                                         "12345"
                                         "1"
                                         "1234"
                                         "4") +
                             record.substr(16);
    // substr(16) keeps the record from its blank onward. With R as secondary and code 4, 1234
    // reads 0.1234, scaled by 1000 to 123.4.
    EXPECT_DOUBLE_EQ((*LCR4080(kilo))[5], 0.1234 * 1000.0);
    EXPECT_FALSE(LCR4080(record.substr(0, 38)));
}

namespace {

class Instruments : public metertest::FakeLineTest {
protected:
    // The manual clock lets a test step time so that time-outs run out on demand.
    ManualClock clock;
};

} // namespace

TEST_F(Instruments, CounterAsksOnceAndAgainAfterAMalformedLine)
{
    ScopedClock scoped(clock);
    clock.AdvanceMs(100000);
    TVoltcraft_MXG9810A counter;
    auto &port = static_cast<TVoltcraft_MXG9810AStatusPort &>(*counter.Ports[0]);
    counter.SetComPort(2);
    counter.SimStart();
    counter.MachEsJetzt();
    EXPECT_EQ(Sent(), "D");
    // A 22-character line is no reading; the counter is not asked at once.
    line->Receive("      12.5MHzA 01FRQHA\r");
    clock.AdvanceMs(300);
    counter.MachEsJetzt();
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(counter.GetOutputValue(0), 0.0L);
    clock.AdvanceMs(1000);
    counter.MachEsJetzt();
    EXPECT_EQ(Sent(), "");
    // After the time-out it is asked again.
    clock.AdvanceMs(TVoltcraft_MXG9810AStatusPort::kRetryMs);
    counter.MachEsJetzt();
    EXPECT_EQ(Sent(), "D");
    line->Receive("      12.5MHzA 01FRQHA \r");
    clock.AdvanceMs(300);
    counter.MachEsJetzt();
    EXPECT_EQ(double(counter.GetOutputValue(0)), 12.5e6);
    EXPECT_EQ(counter.GetOutputValue(3), 5.0L);
    // A valid reply clears Waiting and puts the frequency on output 0 and 5.0 on output 3. The
    // next step then asks again without waiting for a time-out.
    EXPECT_FALSE(port.Waiting);
    counter.MachEsJetzt();
    EXPECT_EQ(Sent(), "D"); // the next request
    counter.SimStop();
}

TEST_F(Instruments, ThermometerReadsOneBytePerStep)
{
    TP500 thermometer;
    thermometer.SetComPort(2);
    thermometer.SimStart();
    // Starting sets RTS, clears DTR and enables the request timer, whose tick sends "A".
    EXPECT_TRUE(line->rts);
    EXPECT_FALSE(line->dtr);
    EXPECT_TRUE(thermometer.InPort().RequestTimer.Enabled());
    thermometer.InPort().RequestTimer.OnTimer();
    EXPECT_EQ(Sent(), "A");
    // One character is handled per step. "21,5\n" is five characters, so after five steps output 0
    // is 21.5 with the comma read as a decimal point. "-3.25\n" brings the total to eleven.
    line->Receive("21,5\n-3.25\n");
    int steps = 0;
    while (thermometer.GetOutputValue(0) != -3.25L && steps < 100) {
        thermometer.MachEsJetzt();
        ++steps;
        if (steps == 5) {
            EXPECT_EQ(thermometer.GetOutputValue(0), 21.5L);
        }
    }
    EXPECT_EQ(steps, 11); // as many steps as characters
    thermometer.SimStop();
    EXPECT_FALSE(thermometer.InPort().RequestTimer.Enabled());
}

TEST_F(Instruments, AnemometerAndLcrMeter)
{
    TAN80 anemometer;
    anemometer.SetComPort(2);
    // Bytes waiting before SimStart do not spoil the record that follows, which arrives split over
    // two steps and is joined before decoding.
    line->Receive("stale");
    anemometer.SimStart();
    line->Receive("AN00902000");
    anemometer.MachEsJetzt();
    line->Receive("01234\r");
    anemometer.MachEsJetzt();
    EXPECT_EQ(double(anemometer.GetOutputValue(0)), 12.34);
    EXPECT_EQ(anemometer.GetOutputValue(2), 3.0L);
    line->Receive("AN009020000123\rAN0090200001234\r"); // a 15-character record is dropped with what follows
    // Two steps after the short record, the outputs still hold the earlier 12.34.
    anemometer.MachEsJetzt();
    anemometer.MachEsJetzt();
    EXPECT_EQ(double(anemometer.GetOutputValue(0)), 12.34);
    anemometer.SimStop();
    ComPorts::Clear();

    ScopedClock scoped(clock);
    TLCR4080 lcr;
    lcr.SetComPort(2);
    lcr.SimStart();
    // Each wait step inside the port advances the manual clock by 10 ms, so a wait that watches
    // the clock can end.
    lcr.Ports[0]->OnWaitStep = [&] { clock.AdvanceMs(10); };
    lcr.MachEsJetzt();
    // The request is "N" with CRLF. The 39-character record arrives in two parts and is decoded
    // once complete.
    EXPECT_EQ(Sent(), "N\r\n");
    const QByteArray record = QByteArray("CQAPA") + "12345" + "1" + "1234" + "2" + " " + "0456" + "3" + "0789" + "1" +
                              "SFHVRLTBAB" + "\r\n";
    line->Receive(record.left(20));
    lcr.MachEsJetzt();
    line->Receive(record.mid(20));
    lcr.MachEsJetzt();
    EXPECT_NEAR(double(lcr.GetOutputValue(0)), 12.345e-9, 1e-20);
    lcr.MachEsJetzt();
    EXPECT_EQ(Sent(), "N\r\n");
    // Silence: asked again after two seconds.
    clock.AdvanceMs(1000);
    lcr.MachEsJetzt();
    EXPECT_EQ(Sent(), "");
    // After kSilenceMs + 1 ms more of silence, the request is repeated within the next two steps.
    clock.AdvanceMs(TLCR4080DataPort::kSilenceMs + 1);
    lcr.MachEsJetzt();
    lcr.MachEsJetzt();
    EXPECT_EQ(Sent(), "N\r\n");
    lcr.SimStop();
}
