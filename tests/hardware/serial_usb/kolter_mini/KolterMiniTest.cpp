// Kolter's mini USB boxes on a scripted line with a model of the box's
// shift registers: the reset pulses at start, words written LSB first with
// DTR under RTS and clocked by the break state, words read from CTS after
// a load strobe, one port per step in turn, the DAC's word, the counter's
// halves and its reset edge.
#include "../com_boxes/ShiftRegisterBox.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/kolter_mini/KolterMiniBoxes.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;

class KolterMiniTest : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        line->box = [this](LineState &l, const LineEvent &e) { model(l, e); };
    }
    void Start(TKolterUSBInterface &d)
    {
        d.SetComPort(1);
        d.SimStart();
        line->Take();
        model.Clear();
    }
    ShiftRegisterBox model;
};

TEST_F(KolterMiniTest, StartSendsTheResetPulsesOnTheLineSettings)
{
    TOpto4In d;
    d.SetComPort(1);
    d.SimStart();
    EXPECT_EQ(line->applied.Baud, 256000u);
    EXPECT_EQ(line->applied.DataBits, 7);
    QStringList expected = {"BRK0", "DTR0", "RTS0", "SLEEP5"};
    for (int i = 0; i < 8; ++i)
        expected << "DTR0" << "RTS1" << "SLEEP3" << "DTR0" << "RTS0";
    EXPECT_EQ(line->Take(), expected);
}

TEST_F(KolterMiniTest, OptoOutWritesFourBitsFramedByRtsOnlyWhenChanged)
{
    TOpto4Out d;
    Start(d);
    d.SetPinValue(0, 5);
    d.SetPinValue(2, 5);
    d.MachEsJetzt();
    const QStringList clock = {"BRK0", "BRK1", "BRK0"};
    QStringList expected = {"RTS1"};
    for (const char *dtr : {"DTR1", "DTR0", "DTR1", "DTR0"})
        expected << dtr << clock;
    expected << "RTS0";
    EXPECT_EQ(line->Take(), expected);
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x5}));
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    // Every run writes its first state, all LOW included.
    d.SetPinValue(0, 0);
    d.SetPinValue(2, 0);
    d.SimStart();
    model.written.clear();
    d.MachEsJetzt();
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x0}));
}

TEST_F(KolterMiniTest, InputsReadAfterALoadStrobeAndPortsTakeTurns)
{
    TMini_IO d;
    Start(d);
    model.toRead = {0x2};
    d.SetPinValue(0, 5); // R1
    d.MachEsJetzt();     // the second port first: the inputs
    QStringList expected = {"DTR1", "DTR0"};
    for (int i = 0; i < 2; ++i)
        expected << "BRK0" << "BRK1" << "BRK0";
    EXPECT_EQ(line->Take(), expected);
    TIOPort &inputs = *d.Ports[1];
    EXPECT_EQ(inputs.PinsToWord(), 0x2);
    EXPECT_TRUE(model.written.empty());
    d.MachEsJetzt(); // then the relays
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x1}));
    model.toRead = {0x1};
    d.MachEsJetzt();
    EXPECT_EQ(inputs.PinsToWord(), 0x1);

    TMini_Proto proto;
    Start(proto);
    model.toRead = {0xA55A};
    proto.MachEsJetzt();
    EXPECT_EQ(proto.Ports[1]->PinsToWord(), 0xA55A);
    for (int i = 0; i < 16; ++i)
        proto.SetPinValue(i, 5);
    proto.MachEsJetzt(); // FFFFh is written in the first step of a run too
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0xFFFF}));
}

TEST_F(KolterMiniTest, DacWordAndCounterHalvesAndResetEdge)
{
    TMini_DAC dac;
    Start(dac);
    struct Case {
        Extended volts;
        uint16_t word;
    } cases[] = {{0, 32767}, {10, 0}, {-10, 65535}, {5, 16384}};
    for (const Case &c : cases) {
        dac.SetPinValue(0, c.volts);
        dac.MachEsJetzt();
    }
    EXPECT_EQ(model.written, (std::vector<uint16_t>{32767, 0, 65535, 16384}));
    dac.MachEsJetzt();
    EXPECT_EQ(model.written.size(), 4u);

    TMini_Counter counter;
    Start(counter);
    EXPECT_EQ(counter.InputCount, 1);
    model.toRead = {0x0005, 0x0001};
    counter.MachEsJetzt(); // the reset port (second) first: RST stays LOW
    EXPECT_TRUE(model.written.empty());
    counter.MachEsJetzt();
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x0000, 0x8000}));
    EXPECT_EQ(counter.Ports[0]->Pin(0).Value, 65541.0L);
    model.written.clear();
    counter.SetPinValue(0, 5);
    counter.MachEsJetzt(); // LOW -> HIGH: nothing
    counter.MachEsJetzt();
    model.written.clear();
    counter.SetPinValue(0, 0);
    counter.MachEsJetzt(); // HIGH -> LOW: reset word, then 0
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x6000, 0x0000}));
}

TEST_F(KolterMiniTest, WaitsLetTheCircuitStepAndABusyPortHoldsTheDevice)
{
    TOpto4Out d;
    Start(d);
    int nested = 0;
    d.Ports[0]->OnWaitStep = [&] {
        ++nested;
        // A step inside the wait finds the port busy and does nothing.
        const size_t before = line->log.size();
        d.MachEsJetzt();
        EXPECT_EQ(line->log.size(), before);
    };
    d.SetPinValue(3, 5);
    d.MachEsJetzt();
    EXPECT_GT(nested, 0);
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x8}));
}

TEST_F(KolterMiniTest, NamesPinsAndRecord)
{
    struct Row {
        std::unique_ptr<TKolterUSBInterface> device;
        const char *praefix;
        int inputs, outputs;
    };
    Row rows[] = {{std::make_unique<TOpto4In>(), "INP", 0, 4},   {std::make_unique<TOpto4Out>(), "OUT", 4, 0},
                  {std::make_unique<TMini_Proto>(), "I/O", 16, 16}, {std::make_unique<TMini_IO>(), "I/O", 2, 2},
                  {std::make_unique<TMini_DAC>(), "DAC", 1, 0},   {std::make_unique<TMini_Counter>(), "CNT", 1, 1}};
    for (Row &row : rows) {
        TBTHardware host(std::move(row.device));
        EXPECT_EQ(host.Praefix, QString::fromLatin1(row.praefix));
        EXPECT_EQ(host.InputCount, row.inputs);
        EXPECT_EQ(host.OutputCount, row.outputs);
        EXPECT_EQ(host.HelpId, 38000);
    }
    Sprachen::SetLanguageIndex(1);
    TMini_Proto english;
    EXPECT_EQ(english.Ports[1]->Pin(15).Beschreibung, S("TTL input 15"));
    Sprachen::SetLanguageIndex(0);

    TMini_DAC dac;
    dac.SetComPort(6);
    QByteArray expected = Device(S("Kolter USB-DAC1"), 6, {{S("DAC-Ausgang"), 0, false, {{S("DAC"), S("DAC"), -10, 10, false, 0, 65535}}}});
    expected.append(char(6));
    QByteArray bytes;
    ValueWriter writer(bytes);
    dac.writeToStream(writer);
    EXPECT_EQ(bytes, expected);
    TMini_DAC back;
    ValueReader reader(expected);
    back.readFromStream(reader);
    EXPECT_EQ(back.ComNumber, 6);
}

} // namespace
