// The fischertechnik Intelligent Interface with and without its extension:
// the alternating commands with the motor bytes, at most one exchange per
// 20 ms and only with an empty send queue, whole replies into the digital
// inputs and EX or EY, the port order and the record.
#include "../com_boxes/ScriptedLine.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/fischertechnik/FT_Intelligent.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;

class FTIntelligentTest : public LineTest {
protected:
    // The next step lies beyond the 20 ms period.
    void Later() { clock.AdvanceMs(21); }
};

TEST_F(FTIntelligentTest, CommandsAlternateAndRepliesFillInputsAndOneAnalogueValue)
{
    TFT_Intelligent d;
    d.SetComPort(1);
    d.SimStart();
    EXPECT_EQ(line->applied.Baud, 9600u);
    line->Take();
    Later();
    d.SetPinValue(1, 5); // M1R
    d.SetPinValue(6, 5); // M4L
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:C9 42"}));
    clock.AdvanceMs(10);
    d.MachEsJetzt(); // within 20 ms: nothing
    EXPECT_TRUE(line->Take().isEmpty());
    line->Feed(QByteArray("\x05\x02", 2));
    clock.AdvanceMs(11);
    d.MachEsJetzt(); // two bytes are no reply yet
    EXPECT_EQ(line->Take(), (QStringList{"W:C5 42"}));
    line->Feed(QByteArray("\x00", 1));
    Later();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:C9 42"}));
    // Read after command 201: the value is EX (512 of 1024 steps = 50 %).
    TIOPort &digital = *d.Ports[1];
    TIOPort &analogue = *d.Ports[2];
    EXPECT_EQ(digital.PinsToWord(), 0x05);
    EXPECT_DOUBLE_EQ(double(analogue.Pin(0).Value), 50.0);
    EXPECT_EQ(analogue.Pin(1).Value, 0.0L);
    // A full send queue holds the command back; the reply is still read.
    line->outQueue = 3;
    line->Feed(QByteArray("\x80\x01\x00", 3));
    Later();
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    EXPECT_EQ(digital.PinsToWord(), 0x80);
    EXPECT_DOUBLE_EQ(double(analogue.Pin(0).Value), 25.0);
    // A start puts every pin back to 0; the commands go on where they were.
    line->outQueue = 0;
    d.SimStart();
    EXPECT_EQ(digital.PinsToWord(), 0);
    EXPECT_EQ(analogue.Pin(0).Value, 0.0L);
    line->Take();
    Later();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:C5 00"}));
    line->Feed(QByteArray("\x00\x03\xFF", 3));
    Later();
    d.MachEsJetzt(); // sends 201, then reads: EX
    EXPECT_NEAR(double(analogue.Pin(0).Value), 1023.0 / 1024 * 100, 1e-12);
    line->Feed(QByteArray("\x00\x00\x40", 3));
    Later();
    d.MachEsJetzt(); // sends 197, then reads: EY
    EXPECT_DOUBLE_EQ(double(analogue.Pin(1).Value), 6.25);
}

TEST_F(FTIntelligentTest, ExtensionSendsBothMotorBytesAndReadsFourBytes)
{
    TFT_IntelligentExtension d;
    ASSERT_EQ(d.Ports.size(), 5u);
    EXPECT_EQ(d.Ports[2]->Name, S("Digitaleingänge (Extension)"));
    EXPECT_EQ(d.Ports[3]->Name, S("Motorausgänge (Extension)"));
    EXPECT_EQ(d.Ports[4]->Pin(0).Anschluss, QStringLiteral("EX"));
    EXPECT_EQ(d.InputCount, 16);
    d.SetComPort(1);
    d.SimStart();
    line->Take();
    Later();
    d.SetPinValue(0, 5); // M1L
    d.SetPinValue(15, 5); // M8R
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:CA 01 80"}));
    line->Feed(QByteArray("\x01\x80\x03\xFF", 4));
    Later();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:C6 01 80"}));
    // A reply is read once more than four bytes wait.
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0);
    line->Feed(QByteArray("\x00", 1));
    Later();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:CA 01 80"}));
    // Read after command 202: EY.
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x01);
    EXPECT_EQ(d.Ports[2]->PinsToWord(), 0x80);
    EXPECT_NEAR(double(d.Ports[4]->Pin(1).Value), 1023.0 / 1024 * 100, 1e-12);
    line->Feed(QByteArray("\x00\x02\x00\x00", 4));
    Later();
    d.MachEsJetzt(); // after 198: EX
    EXPECT_DOUBLE_EQ(double(d.Ports[4]->Pin(0).Value), 50.0);

    Sprachen::SetLanguageIndex(2);
    TFT_IntelligentExtension french;
    EXPECT_EQ(french.Ports[0]->Pin(1).Beschreibung, S("Motor 1 droite"));
    EXPECT_EQ(french.Ports[3]->Pin(0).Beschreibung, S("Moteur 5 left"));
}

TEST_F(FTIntelligentTest, RecordIsTheFrameworksWithTheComByte)
{
    TFT_Intelligent d;
    d.SetComPort(2);
    std::vector<PinSpec> motors;
    for (int m = 1; m <= 4; ++m) {
        motors.push_back({S("Motor %1 links").arg(m), S("M%1L").arg(m)});
        motors.push_back({S("Motor %1 rechts").arg(m), S("M%1R").arg(m)});
    }
    std::vector<PinSpec> inputs;
    for (int n = 1; n <= 8; ++n)
        inputs.push_back({S("Digitaleingang E%1").arg(n), S("E%1").arg(n)});
    const std::vector<PinSpec> analogue = {{S("Analog EX [%]"), S("EX"), 0, 100, true, 0, 1024},
                                           {S("Analog EY [%]"), S("EY"), 0, 100, true, 0, 1024}};
    QByteArray expected = Device(S("ft-Intelligent Interface"), 2,
                                 {{S("Motorausgänge"), 0, false, motors},
                                  {S("Digital-Eingänge"), 0, true, inputs},
                                  {S("Analog-Eingänge"), 0, true, analogue}});
    expected.append(char(2));
    QByteArray bytes;
    ValueWriter writer(bytes);
    d.writeToStream(writer);
    EXPECT_EQ(bytes, expected);
    TFT_Intelligent back;
    ValueReader reader(expected);
    back.readFromStream(reader);
    EXPECT_EQ(back.ComNumber, 2);
    EXPECT_EQ(reader.Remaining(), 0);
    TBTHardware host(std::make_unique<TFT_Intelligent>());
    EXPECT_EQ(host.InputCount, 8);
    EXPECT_EQ(host.OutputCount, 10);
    EXPECT_EQ(host.Praefix, QStringLiteral("FTI"));
}

} // namespace
