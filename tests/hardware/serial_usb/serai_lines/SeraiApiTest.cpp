// The SERAI and Conrad converters clocked through the modem lines of the
// shared port object: the bits they send on RTS, the clocks on DTR, the
// values taken from CTS, which pin a reading lands in, the throttles and
// the start levels.
#include "../com_boxes/ScriptedLine.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/serai_lines/SeraiApi.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;

class SeraiApiTest : public LineTest {
protected:
    void Start(TSerialBox &d)
    {
        d.SetComPort(1);
        d.SimStart();
        line->Take();
    }
    // CTS follows a function of the number of DTR rises seen so far.
    void CtsByClock(std::function<bool(int)> cts)
    {
        line->box = [cts, rises = 0](LineState &l, const LineEvent &e) mutable {
            if (e.kind == LineEvent::Dtr && e.on)
                ++rises;
            l.inputs = (l.inputs & ~SerialTransport::Cts) | (cts(rises) ? SerialTransport::Cts : 0);
        };
    }
};

TEST_F(SeraiApiTest, Serai812SendsItsControlByteAndReadsTwelveBits)
{
    TSerai812_API d;
    d.SetComPort(1);
    d.SimStart();
    EXPECT_EQ(line->Take(), (QStringList{"BRK1", "DTR0", "RTS0"}));
    EXPECT_EQ(TSerai812_APIAInPort::ControlByte(0), 0xFE);
    EXPECT_EQ(TSerai812_APIAInPort::ControlByte(5), 0x9E);
    EXPECT_EQ(TSerai812_APIAInPort::ControlByte(7), 0x8E);
    // CTS on for the first read clock only: half scale.
    CtsByClock([](int rises) { return rises == 9; });
    d.MachEsJetzt();
    const QStringList events = line->Take();
    EXPECT_EQ(Bits(events, QStringLiteral("RTS")), QStringLiteral("111111100"));
    EXPECT_EQ(events.count(QStringLiteral("DTR1")), 8 + 16);
    TIOPort &port = *d.Ports[0];
    EXPECT_EQ(port.Pin(0).GetRaw(), 2048);
    EXPECT_DOUBLE_EQ(double(port.Pin(0).Value), 2.048);
    // Channel 5 next time round.
    CtsByClock([](int) { return false; });
    for (int i = 1; i < 5; ++i)
        d.MachEsJetzt();
    line->Take();
    d.MachEsJetzt();
    EXPECT_EQ(Bits(line->Take(), QStringLiteral("RTS")), QStringLiteral("100111100"));
    // The channel goes on from where the last run stopped.
    d.SimStop();
    d.SimStart();
    EXPECT_EQ(static_cast<TLineConverterPort &>(port).Channel, 6);
    Sprachen::SetLanguageIndex(1);
    TSerai812_API english;
    EXPECT_EQ(english.Ports[0]->Pin(7).Anschluss, QStringLiteral("CH8"));
}

TEST_F(SeraiApiTest, Serai610WaitsForDsrAndFilesTheReadingUnderTheChannelBefore)
{
    TSerai610_API d;
    Start(d);
    TIOPort &port = *d.Ports[0];
    clock.AdvanceMs(5);
    d.MachEsJetzt(); // DSR off: nothing
    EXPECT_TRUE(line->Take().isEmpty());
    line->SetInputs(SerialTransport::Dsr);
    CtsByClock([](int) { return true; }); // every bit 1
    line->SetInputs(SerialTransport::Dsr | SerialTransport::Cts);
    clock.AdvanceMs(5);
    d.MachEsJetzt();
    EXPECT_EQ(port.Pin(5).GetRaw(), 1023); // index 0: the reading is K7's
    EXPECT_EQ(port.Pin(5).Value, 5.0L);
    const QStringList events = line->Take();
    EXPECT_EQ(Bits(events, QStringLiteral("RTS")), QStringLiteral("0000000000")); // address 0
    EXPECT_EQ(events.count(QStringLiteral("DTR1")), 10);
    d.MachEsJetzt(); // within 3 ms
    EXPECT_TRUE(line->Take().isEmpty());
    clock.AdvanceMs(3);
    d.MachEsJetzt(); // address 1, reading for K2
    EXPECT_EQ(Bits(line->Take(), QStringLiteral("RTS")), QStringLiteral("0001000000"));
    EXPECT_EQ(port.Pin(0).GetRaw(), 1023);
    EXPECT_EQ(port.Pin(0).Upper, 5.0L);
    EXPECT_EQ(port.Pin(2).Lower, -10.0L);
}

TEST_F(SeraiApiTest, Serai18StartsAConversionWithAnRtsPulseAndReadsEightBits)
{
    TSerai18_API d;
    d.SetComPort(1);
    d.SimStart();
    EXPECT_EQ(line->Take(), (QStringList{"BRK1"}));
    CtsByClock([](int rises) { return rises % 2 == 0; }); // 1,0,1,0 ... before each clock
    int nested = 0;
    d.Ports[0]->OnWaitStep = [&] { ++nested; };
    d.MachEsJetzt();
    const QStringList events = line->Take();
    EXPECT_EQ(events.mid(0, 4), (QStringList{"RTS1", "RTS0", "DTR1", "DTR0"}));
    EXPECT_EQ(d.Ports[0]->Pin(0).GetRaw(), 0xAA);
    EXPECT_GT(nested, 0); // the 5 ms after each reading let the circuit step
}

TEST_F(SeraiApiTest, ConradSendsItsPatternBackwardsAndReadsInverted)
{
    T8KanalInterface_API d;
    Start(d);
    clock.AdvanceMs(5);
    d.MachEsJetzt();
    const QStringList events = line->Take();
    EXPECT_EQ(Bits(events, QStringLiteral("RTS")), QStringLiteral("10001110111101"));
    TIOPort &port = *d.Ports[0];
    EXPECT_EQ(port.Pin(7).GetRaw(), 4095); // CTS off reads all ones, into K7
    EXPECT_EQ(port.Name, S("Analog-Eingänge"));
    d.MachEsJetzt(); // within 2 ms: nothing
    EXPECT_TRUE(line->Take().isEmpty());
    line->SetInputs(SerialTransport::Cts);
    clock.AdvanceMs(2);
    d.MachEsJetzt();
    EXPECT_EQ(port.Pin(0).GetRaw(), 0);
    EXPECT_EQ(QString::fromLatin1(T8KanalInterface_APIAInPort::Pattern(7)), QStringLiteral("111101111111"));
}

TEST_F(SeraiApiTest, ClosedLineConvertsNothingAndRecordsCarryTheComByte)
{
    TSerai18_API d;
    d.SimStart();
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());

    TSerai18_API serai;
    serai.SetComPort(7);
    QByteArray expected = Device(S("SERAI 1-8"), 7, {{S("Analogeingänge"), 0, true, {{S("Eingang E1"), S("E1"), 0, 5, true}}}});
    expected.append(char(7));
    QByteArray bytes;
    ValueWriter writer(bytes);
    serai.writeToStream(writer);
    EXPECT_EQ(bytes, expected);
    TBTHardware host(std::make_unique<T8KanalInterface_API>());
    EXPECT_EQ(host.InputCount, 0);
    EXPECT_EQ(host.OutputCount, 8);
    EXPECT_EQ(host.Praefix, QStringLiteral("C8K"));
    EXPECT_EQ(host.BiboName(), S("CONRAD\r8-Kanal"));
}

} // namespace
