// The parallel port, the ELV CSI 7001 and ELV Analyzer on it, and the relay
// card on the printer device: pins and texts, the register accesses of a
// step against a parallel port model, the records against hand-built
// bytes, the dialog rows, and the runs that must touch nothing.
#include "../portio/PortIoTestSupport.h"
#include "../portio/RecordBytes.h"
#include "core/files/IniFile.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/PortIoDevices.h"
#include "hardware/cards/parallel/CSI7001.h"
#include "hardware/cards/parallel/ELVAnalyser.h"
#include "hardware/cards/parallel/LPTInterface.h"
#include "hardware/cards/parallel/Relaiskarte.h"
#include "components/panel_io/RunMessages.h"
#include "platform/Parport.h"
#include "platform/PrinterPort.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace portio_test;
using recbytes::PinSpec;
using recbytes::PortSpec;

// Data, status and control registers; the control register's upper bits
// are what the port keeps there.
struct ParallelPortModel : SimulatedPortDevice {
    // Control starts at 0xC0, so a read-modify-write of the control register shows whether bits 6
    // and 7 are kept.
    uint8_t data = 0, status = 0, control = 0xC0;
    // Offset 0 reads data, 1 reads status, and any other offset reads control; status is only ever
    // set by the test.
    uint8_t Read(uint16_t offset) override { return offset == 0 ? data : offset == 1 ? status : control; }
    // Writes to the status offset are dropped.
    void Write(uint16_t offset, uint8_t value) override
    {
        if (offset == 0)
            data = value;
        else if (offset == 2)
            control = value;
    }
};

// Each test gets the port-I/O bench of PortIoTest, with the device types registered and this model
// answering three registers from 0x378.
class ParallelTest : public PortIoTest {
protected:
    void SetUp() override
    {
        PortIoTest::SetUp();
        RegisterPortIoDevices();
        space.Attach(0x378, 3, &lpt);
    }
    ParallelPortModel lpt;
};

// Language index 0 is German, 1 English and 2 French in these texts; the counts and the help
// number stay the same in every language.
TEST_F(ParallelTest, PortsPinsAndTextsInThreeLanguages)
{
    struct Case {
        uint8_t language;
        const char *name, *outPort, *inPort;
    } const cases[] = {
        {0, "LPT-Port", "Digitalausgänge", "Digitaleingänge"},
        {1, "LPT port", "Digital outputs", "Digital inputs"},
        {2, "Port LPT", "Sorties digitales", "Entrées digitales"},
    };
    for (const Case &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        TLPTInterface lpt;
        EXPECT_EQ(lpt.Name, QString::fromUtf8(c.name));
        EXPECT_EQ(lpt.BiboName(), QString::fromUtf8(c.name));
        EXPECT_EQ(lpt.Ports[0]->Name, QString::fromUtf8(c.outPort));
        EXPECT_EQ(lpt.Ports[1]->Name, QString::fromUtf8(c.inPort));
        // The 11 inputs are D0 to D7 plus AF, IT and SLI; the 5 outputs are ERR, SLT, PE, ACK and
        // BSY.
        EXPECT_EQ(lpt.InputCount, 11);
        EXPECT_EQ(lpt.OutputCount(), 5);
        EXPECT_EQ(lpt.HelpNumber, 18750);
        EXPECT_EQ(lpt.Praefix(), QStringLiteral("LPT"));
    }
    TLPTInterface lpt;
    // One-digit pin numbers get a second space, so "Pin 2  -" lines up with "Pin 17 -".
    EXPECT_EQ(lpt.GetInputComment(0), QStringLiteral("Pin 2  - DATA 0"));
    EXPECT_EQ(lpt.GetInputComment(7), QStringLiteral("Pin 9  - DATA 7"));
    EXPECT_EQ(lpt.GetInputPinName(8), QStringLiteral("AF"));
    EXPECT_EQ(lpt.GetInputComment(10), QStringLiteral("Pin 17 - SELECT IN"));
    EXPECT_EQ(lpt.GetOutputPinName(4), QStringLiteral("BSY"));
    EXPECT_EQ(lpt.GetOutputComment(0), QStringLiteral("Pin 15 - ERROR"));

    Sprachen::SetLanguageIndex(1);
    TCSI7001 csi;
    EXPECT_EQ(csi.Name, QStringLiteral("ELV-CSI 7001"));
    EXPECT_EQ(csi.Ports[0]->Name, QStringLiteral("Relay outputs"));
    // Index 7 is "Relay 8": comments and pin names count from 1.
    EXPECT_EQ(csi.GetInputComment(7), QStringLiteral("Relay 8"));
    EXPECT_EQ(csi.GetOutputPinName(0), QStringLiteral("IN1"));
    EXPECT_EQ(csi.GetOutputComment(0), QStringLiteral("Input 1"));
    EXPECT_EQ(csi.InputCount, 8);
    EXPECT_EQ(csi.HelpNumber, 18750);
    Sprachen::SetLanguageIndex(2);
    TELVAnalyser analyser;
    // Index 11 gives A12 and index 0 gives E1, again counting from 1.
    EXPECT_EQ(analyser.GetInputComment(11), QStringLiteral("Sortie A12"));
    EXPECT_EQ(analyser.GetOutputComment(0), QStringLiteral("Entrée E1"));
    EXPECT_EQ(analyser.InputCount, 12);
    EXPECT_EQ(analyser.OutputCount(), 12);
    TRelaiskarte relay;
    EXPECT_EQ(relay.Name, QStringLiteral("Carte relais (LPT)"));
    EXPECT_EQ(relay.BiboName(), QStringLiteral("Carte relais\r(parallèle)"));
    EXPECT_EQ(relay.GetInputComment(0), QStringLiteral("Relais en D0"));
    EXPECT_EQ(relay.GetInputPinName(7), QStringLiteral("RL8"));
    EXPECT_EQ(relay.HelpNumber, 37000);
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(TCSI7001().Ports[0]->Name, QStringLiteral("Relaisaugänge"));
    EXPECT_EQ(TRelaiskarte().Beschriftung(), QStringLiteral("Relaiskarte an LPT"));
}

TEST_F(ParallelTest, DataAndControlWrittenThenStatusRead)
{
    // The start asks once for four ports from 0x378.
    auto lptDevice = Started<TLPTInterface>(0x378);
    TLPTInterface &dev = *lptDevice;
    ASSERT_EQ(requests, (std::vector<std::pair<unsigned, unsigned>>{{0x378, 4}}));
    lpt.status = 0x78; // bits 3 .. 6 set, BUSY clear
    const size_t from = space.log.size();
    // D0, D2, D5, D7 high; AF and SLI low, IT high.
    Step(dev, {5, 0, 5, 0, 0, 5, 0, 5, 0, 5, 0});
    // Step values run D0 to D7, then AF, IT and SLI. Bits 0, 2, 5 and 7 give data 0xA5. Control is
    // read as 0xC0 and written as 0xCE: bits 6 and 7 are kept, and bit 1 (AF low), bit 2 (IT high)
    // and bit 3 (SLI low) are set. Then status is read.
    EXPECT_EQ(space.Since(from),
              (std::vector<Access>{W(0x378, 0xA5), R(0x37A, 0xC0), W(0x37A, 0xCE), R(0x379, 0x78)}));
    // Status 0x78 sets bits 3 to 6 for ERR, SLT, PE and ACK. BUSY's bit 7 is clear yet BSY reads
    // high, so that bit is taken inverted.
    for (const char *pin : {"ERR", "SLT", "PE", "ACK", "BSY"})
        EXPECT_EQ(Out(dev, QString::fromLatin1(pin)), 5.0) << pin;
    // AF and SLI high clear their inverted bits; IT low clears bit 2.
    lpt.status = 0x80;
    // Status 0x80 clears bits 3 to 6 and sets bit 7, which puts every output low.
    Step(dev, {0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 5});
    EXPECT_EQ(lpt.control, 0xC0);
    for (const char *pin : {"ERR", "SLT", "PE", "ACK", "BSY"})
        EXPECT_EQ(Out(dev, QString::fromLatin1(pin)), 0.0) << pin;
    // The outputs come out of the host in reverse order: output 0 is BSY.
    EXPECT_EQ(dev.GetOutputPinName(4), QStringLiteral("BSY"));
    dev.SimStop();
}

TEST_F(ParallelTest, ARefusedRangeOrAnAddressBelow255TouchesNoPortAndIsToldOncePerRun)
{
    // The range starting at 0x378 is refused when asked for.
    refusedFirstPorts = {0x378};
    for (int run = 1; run <= 2; ++run) {
        auto dev = Started<TCSI7001>(0x378);
        for (int i = 0; i < 3; ++i)
            Step(*dev, {5, 5, 5, 5, 5, 5, 5, 5});
        dev->SimStop();
        // Another device's start does not ask for the refused range again.
        auto other = Started<TLPTInterface>(0x278);
        other->SimStop();
        // Three steps of the refused device and the start of a device at 0x278 add nothing more:
        // exactly one report per run.
        EXPECT_EQ(reports.size(), run);
    }
    EXPECT_TRUE(space.log.empty());
    // The report names the whole range of four ports the device asked for.
    EXPECT_TRUE(reports.front().contains(QStringLiteral("0x0378..0x037B"))) << reports.front().toStdString();

    reports.clear();
    requests.clear();
    // Bases 0, 0xC8 and 0xFE (254) lie below 255: steps, reset and stop there touch no port, ask
    // for none and report nothing.
    for (uint16_t base : {uint16_t(0), uint16_t(0xC8), uint16_t(0xFE)}) {
        auto low = Started<TELVAnalyser>(base);
        Step(*low);
        Step(*low);
        low->ResetPins();
        low->SimStop();
    }
    EXPECT_TRUE(space.log.empty());
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(reports.isEmpty());
}

// 0x378 and 0x278 are LPT 1 and LPT 2, 0x3BC gives no line at all, and 0xC8 gives "keine".
TEST_F(ParallelTest, InfoLines)
{
    struct Case {
        uint16_t base;
        QStringList lines;
    } const cases[] = {
        {0x378, {QStringLiteral("LPT-Port: LPT 1")}},
        {0x278, {QStringLiteral("LPT-Port: LPT 2")}},
        {0x3BC, {}},
        {0xC8, {QStringLiteral("LPT-Port: keine")}},
    };
    for (const Case &c : cases) {
        TLPTInterface dev;
        dev.BaseAddress = c.base;
        dev.UpdateInfo();
        EXPECT_EQ(dev.Info, c.lines) << std::hex << c.base;
    }
    TRelaiskarte relay;
    // On the relay card the base address is the printer port's number: 0 is "keine", and 1 to 3
    // are LPT 1 to LPT 3.
    for (int n = 0; n <= 3; ++n) {
        relay.BaseAddress = uint16_t(n);
        relay.UpdateInfo();
        EXPECT_EQ(relay.Info.value(0), n == 0 ? QStringLiteral("LPT-Relaiskarte: keine")
                                              : QStringLiteral("LPT-Relaiskarte: LPT %1").arg(n));
    }
}

// Builds the expected data-port pins in port order. D0 to D7 sit on connector pins 2 to 9, hence i
// + 2; AF, IT and SLI follow.
std::vector<PinSpec> LptDataPins()
{
    std::vector<PinSpec> pins;
    for (int i = 0; i < 8; ++i)
        pins.push_back({QStringLiteral("Pin %1  - DATA %2").arg(i + 2).arg(i), QStringLiteral("D%1").arg(i)});
    pins.push_back({QStringLiteral("Pin 14 - AUTOFEED"), QStringLiteral("AF")});
    pins.push_back({QStringLiteral("Pin 16 - INIT"), QStringLiteral("IT")});
    pins.push_back({QStringLiteral("Pin 17 - SELECT IN"), QStringLiteral("SLI")});
    return pins;
}

// The status pins, in the order of the device's outputs 0 to 4.
std::vector<PinSpec> LptStatusPins()
{
    return {{QStringLiteral("Pin 15 - ERROR"), QStringLiteral("ERR")},
            {QStringLiteral("Pin 13 - SELECT"), QStringLiteral("SLT")},
            {QStringLiteral("Pin 12 - PE"), QStringLiteral("PE")},
            {QStringLiteral("Pin 10 - ACK"), QStringLiteral("ACK")},
            {QStringLiteral("Pin 11 - BUSY"), QStringLiteral("BSY")}};
}

TEST_F(ParallelTest, RecordsMatchHandBuiltBytesAndReadBack)
{
    TLPTInterface lptDevice;
    // Place sets the base 0x378, which the record carries for the device and for both ports.
    Place(lptDevice, 0x378);
    const QByteArray lptBytes = recbytes::Device(
        QStringLiteral("LPT-Port"), 0x378,
        {{QStringLiteral("Digitalausgänge"), 0x378, false, LptDataPins()},
         {QStringLiteral("Digitaleingänge"), 0x378, true, LptStatusPins()}});
    // Comparing hex strings prints both byte lists readably on a mismatch.
    EXPECT_EQ(RecordOf(lptDevice).toHex(' ').toStdString(), lptBytes.toHex(' ').toStdString());
    ExpectRoundTrip<TLPTInterface>(lptBytes);

    // The CSI 7001 and the analyser stay at base 0. Their pins are numbered from 1 after a prefix,
    // e.g. "Relais 1" and "R1".
    const QByteArray csiBytes = recbytes::Device(
        QStringLiteral("ELV-CSI 7001"), 0,
        {{QStringLiteral("Relaisaugänge"), 0, false, recbytes::Numbered(QStringLiteral("Relais "), QStringLiteral("R"), 1, 8)},
         {QStringLiteral("Optoeingänge"), 0, true,
          recbytes::Numbered(QStringLiteral("Optoeingang "), QStringLiteral("IN"), 1, 8)}});
    TCSI7001 csi;
    EXPECT_EQ(RecordOf(csi), csiBytes);
    ExpectRoundTrip<TCSI7001>(csiBytes);

    const QByteArray analyserBytes = recbytes::Device(
        QStringLiteral("ELV-Analyzer"), 0,
        {{QStringLiteral("Digitalausgänge"), 0, false,
          recbytes::Numbered(QStringLiteral("Ausgang A"), QStringLiteral("A"), 1, 12)},
         {QStringLiteral("Digitaleingänge"), 0, true,
          recbytes::Numbered(QStringLiteral("Eingang E"), QStringLiteral("E"), 1, 12)}});
    TELVAnalyser analyser;
    EXPECT_EQ(RecordOf(analyser), analyserBytes);
    ExpectRoundTrip<TELVAnalyser>(analyserBytes);

    std::vector<PinSpec> relays;
    for (int i = 0; i < 8; ++i)
        relays.push_back({QStringLiteral("Relais an D%1").arg(i), QStringLiteral("RL%1").arg(i + 1)});
    // The relay card has one port, and its base 2, a printer port number, is kept on both the
    // device and the port.
    const QByteArray relayBytes = recbytes::Device(
        QStringLiteral("LPT-Relaiskarte"), 2, {{QStringLiteral("Relais der Relaiskarte"), 2, false, relays}});
    TRelaiskarte relay;
    Place(relay, 2);
    EXPECT_EQ(RecordOf(relay), relayBytes);
    ExpectRoundTrip<TRelaiskarte>(relayBytes);
}

TEST_F(ParallelTest, OlderRecordsLoseTheirStrobePinAndTakeThePortsDirection)
{
    // A record of an older program: no versions, pins without their
    // directions, and a data pin "STR".
    std::vector<PinSpec> data = LptDataPins();
    // STR goes after D7 and before AF.
    data.insert(data.begin() + 8, PinSpec{QStringLiteral("Pin 1  - STROBE"), QStringLiteral("STR")});
    // The trailing 0 builds the record without version numbers.
    const QByteArray old = recbytes::Device(QStringLiteral("LPT-Port"), 0x278,
                                            {{QStringLiteral("Digitalausgänge"), 0x278, false, data},
                                             {QStringLiteral("Digitaleingänge"), 0x278, true, LptStatusPins()}},
                                            0);
    TLPTInterface back;
    ValueReader reader(old);
    back.readFromStream(reader);
    // The reader consumes the whole older record, the dropped pin included.
    EXPECT_TRUE(reader.AtEnd());
    // STR is dropped, leaving 11 pins with AF back at index 8.
    EXPECT_EQ(back.Ports[0]->PinCount(), 11);
    EXPECT_EQ(back.InputCount, 11);
    EXPECT_EQ(back.OutputCount(), 5);
    EXPECT_EQ(back.GetInputPinName(8), QStringLiteral("AF"));
    EXPECT_EQ(back.GetOutputPinName(0), QStringLiteral("ERR"));
    EXPECT_EQ(back.BaseAddress, 0x278);
    // Written again, it is a record of today.
    ExpectRoundTrip<TLPTInterface>(RecordOf(back));

    TCSI7001 csi;
    auto &relays = *csi.Ports[0];
    // An extra STR pin on the relay port, rebuilt into the pin list, makes nine inputs; reading
    // that record back drops it again, leaving eight.
    relays.AddPin(QStringLiteral("Strobe"), QStringLiteral("STR"), 0, 5, false);
    relays.SetDirection(0);
    csi.RebuildPinList();
    EXPECT_EQ(csi.InputCount, 9);
    const QByteArray withStrobe = RecordOf(csi);
    TCSI7001 csiBack;
    ValueReader csiReader(withStrobe);
    csiBack.readFromStream(csiReader);
    EXPECT_EQ(csiBack.Ports[0]->PinCount(), 8);
    EXPECT_EQ(csiBack.InputCount, 8);
}

// Each device is saved through its host and read into an empty host, whose counts must match the
// device's own; e.g. the relay card gives 8 inputs and no outputs.
TEST_F(ParallelTest, SavedAndReadBackThroughTheHostTheCountsStay)
{
    struct Case {
        std::function<std::unique_ptr<TIOInterface>()> make;
        int inputs, outputs;
    } const cases[] = {
        {[] { return std::make_unique<TLPTInterface>(); }, 11, 5},
        {[] { return std::make_unique<TCSI7001>(); }, 8, 8},
        {[] { return std::make_unique<TELVAnalyser>(); }, 12, 12},
        {[] { return std::make_unique<TRelaiskarte>(); }, 8, 0},
    };
    for (const Case &c : cases) {
        TBTHardware host(c.make());
        QByteArray bytes;
        ValueWriter writer(bytes);
        host.SaveToStream(writer);
        TBTHardware back;
        ValueReader reader(bytes);
        back.LoadFromStream(reader, 41);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(back.InputCount, c.inputs) << host.Driver()->ClassName().toStdString();
        EXPECT_EQ(back.OutputCount, c.outputs) << host.Driver()->ClassName().toStdString();
    }
}

// The CSI 7001's shift register: a rising control bit 1 loads the eight
// inputs; each rising control bit 0 moves to the next; ACK (status bit 6)
// is low while the bit presented is an active input. IN8 comes first.
struct Csi7001Model : SimulatedPortDevice {
    // Bit k stands for IN(k+1). The bit presented is 7 - position, so IN8 comes out first.
    uint8_t inputs = 0; // bit k: IN(k+1) active
    uint8_t control = 0, data = 0;
    int position = 0, loads = 0;
    uint8_t Read(uint16_t offset) override
    {
        // ACK is status 0x40. It is cleared while the presented input is active, and it stays set
        // once all eight have gone by.
        if (offset == 1)
            return position < 8 && (inputs >> (7 - position)) & 1 ? 0x00 : 0x40;
        return offset == 2 ? control : data;
    }
    void Write(uint16_t offset, uint8_t value) override
    {
        if (offset == 0) {
            data = value;
            return;
        }
        if (offset != 2)
            return;
        // Edges are found against the previous control value, so control is stored only after both
        // checks.
        if (!(control & 2) && (value & 2)) {
            position = 0;
            ++loads;
        }
        if (!(control & 1) && (value & 1))
            ++position;
        control = value;
    }
};

TEST_F(ParallelTest, Csi7001WritesItsRelaysAndShiftsItsInputsIn)
{
    space.Detach(&lpt);
    Csi7001Model csi;
    space.Attach(0x378, 3, &csi);
    auto dev = Started<TCSI7001>(0x378);
    csi.inputs = 0xF0; // IN5 .. IN8 active: ACK low for the first four clocks
    const size_t from = space.log.size();
    // R1 and R8 make data 0x81.
    Step(*dev, {5, 0, 0, 0, 0, 0, 0, 5}); // R1 and R8
    const std::vector<Access> log = space.Since(from);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], W(0x378, 0x81));
    // The load pulse: bit 1 set, then bits 1 and 4 cleared.
    EXPECT_EQ(std::vector<Access>(log.begin() + 1, log.begin() + 5),
              (std::vector<Access>{R(0x37A, 0x00), W(0x37A, 0x02), R(0x37A, 0x02), W(0x37A, 0x00)}));
    EXPECT_EQ(log.size(), 5u + 8u * 5u); // eight times: status, and a clock pulse of four accesses
    // One load per step: the pulse on control bit 1 comes before that step's eight reads.
    EXPECT_EQ(csi.loads, 1);
    // With 0xF0, only IN5 to IN8 read high; the device takes ACK low as active.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(Out(*dev, QStringLiteral("IN%1").arg(i)), i >= 5 ? 5.0 : 0.0) << i;
    // Now 0x01: only IN1 is active.
    csi.inputs = 0x01;
    Step(*dev);
    EXPECT_EQ(Out(*dev, QStringLiteral("IN1")), 5.0);
    EXPECT_EQ(Out(*dev, QStringLiteral("IN8")), 0.0);
    dev->SimStop();
}

// The ELV Analyzer's select byte names an input; ACK is low while it is
// active. The latch writes are taken from the log.
struct AnalyserModel : SimulatedPortDevice {
    // Bit n stands for E(n+1).
    uint16_t inputs = 0; // bit n: E(n+1) active
    uint8_t data = 0, control = 0;
    int selected = -1;
    uint8_t Read(uint16_t offset) override
    {
        if (offset == 1)
            return selected >= 0 && (inputs >> selected) & 1 ? 0x00 : 0x40;
        return offset == 0 ? data : control;
    }
    void Write(uint16_t offset, uint8_t value) override
    {
        if (offset == 0)
            data = value;
        if (offset != 2)
            return;
        // A select is taken only on a control write of 6 straight after 0. With data bit 7 set,
        // the low three bits pick E1 to E8, so 0x80 picks E1. Otherwise a low nibble of 8 picks E9
        // to E12 by the high nibble, so 0x38 picks 8 + 3, which is E12.
        if (control == 0 && value == 6)
            selected = data & 0x80 ? data & 7 : (data & 0x0F) == 8 ? 8 + (data >> 4) : -1;
        control = value;
    }
};

TEST_F(ParallelTest, ElvAnalyserReadsAndWritesInTurnAndWaitsOneMillisecondPerLatch)
{
    space.Detach(&lpt);
    AnalyserModel model;
    space.Attach(0x378, 3, &model);
    size_t from = space.log.size();
    auto devPtr = Started<TELVAnalyser>(0x378);
    TELVAnalyser &dev = *devPtr;
    // The start switches every output off, its wait made on the device.
    const std::vector<Access> start = space.Since(from);
    // The start latches both output bytes as 0, with control 6 after 0 and then 6 after 5. The
    // final data write follows at least 1 ms and less than 1.1 ms later.
    EXPECT_EQ(start, (std::vector<Access>{W(0x378, 0), W(0x37A, 0), W(0x37A, 6), W(0x378, 0), W(0x37A, 5),
                                          W(0x37A, 6), W(0x378, 0)}));
    EXPECT_GE(start[6].at - start[5].at, Ms(1));
    EXPECT_LT(start[6].at - start[5].at, Ms(1.1));

    // Bits 0, 2 and 11: E1, E3 and E12.
    model.inputs = 0b1000'0000'0101; // E1, E3, E12
    from = space.log.size();
    Step(dev, std::vector<double>(12, 5.0)); // the first step reads
    std::vector<Access> read = space.Since(from);
    // Each of the 12 inputs takes five accesses: select, control 0, control 6, status read, data
    // 0. E12 comes first, selected by 0x38.
    ASSERT_EQ(read.size(), 12u * 5u);
    EXPECT_EQ(std::vector<Access>(read.begin(), read.begin() + 5),
              (std::vector<Access>{W(0x378, 0x38), W(0x37A, 0), W(0x37A, 6), R(0x379, 0x00), W(0x378, 0)}));
    EXPECT_EQ(read[55], W(0x378, 0x80)); // E1 last
    // read[57] is E1's latch write and read[58] its status read, at least 1 ms apart.
    EXPECT_GE(read[58].at - read[57].at, Ms(1));
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(Out(dev, QStringLiteral("E%1").arg(i)), i == 1 || i == 3 || i == 12 ? 5.0 : 0.0) << i;

    from = space.log.size();
    // A1 and A12 high: low byte $01, high byte $08.
    Step(dev, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}); // the second writes
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x378, 0x01), W(0x37A, 0), W(0x37A, 6), W(0x378, 0x08),
                                                      W(0x37A, 5), W(0x37A, 6), W(0x378, 0)}));
    // The input port busy: the read that is due waits, and stays due.
    from = space.log.size();
    // A busy input port makes the step do nothing; WritesNext stays false, so the read is still
    // the next thing due.
    dev.Ports[1]->Busy = true;
    Step(dev);
    EXPECT_EQ(space.log.size(), from);
    EXPECT_FALSE(dev.WritesNext);
    dev.Ports[1]->Busy = false;
    Step(dev);
    EXPECT_TRUE(dev.WritesNext);

    from = space.log.size();
    dev.SimStop();
    // Stopping writes control 4 once, and a second stop finds the device already stopped.
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x37A, 4)}));
    dev.SimStop(); // stopped: nothing more
    EXPECT_EQ(space.log.size(), from + 1);
}

TEST_F(ParallelTest, ElvAnalyserResetOutsideARunStartsAndStopsAroundIt)
{
    space.Detach(&lpt);
    AnalyserModel model;
    space.Attach(0x378, 3, &model);
    TELVAnalyser dev;
    Place(dev, 0x378);
    dev.ResetPins();
    EXPECT_FALSE(dev.Running);
    // Outside a run, the reset starts the device, clears the outputs with control 0, 6, 5, 6, then
    // stops it with 4, leaving it not running.
    EXPECT_EQ(space.WritesTo(0x37A), (std::vector<uint16_t>{0, 6, 5, 6, 4}));
}

// A parallel port the user may claim through ppdev.
struct FakeParport : ParportLink {
    // The log is the test's vector. Control starts at 0x04 and status at 0x87, and each control
    // write is both logged and kept.
    std::vector<std::pair<char, uint8_t>> *log;
    uint8_t control = 0x04, status = 0x87;
    explicit FakeParport(std::vector<std::pair<char, uint8_t>> *l) : log(l) {}
    uint8_t ReadData() override { return 0; }
    void WriteData(uint8_t v) override { log->emplace_back('D', v); }
    uint8_t ReadStatus() override { return status; }
    uint8_t ReadControl() override { return control; }
    void WriteControl(uint8_t v) override { log->emplace_back('C', control = v); }
};

TEST_F(ParallelTest, AClaimableParallelPortGoesThroughPpdevWithoutPortRights)
{
    std::vector<std::pair<char, uint8_t>> ppdev;
    std::vector<int> opened;
    // The opener records each index asked for and hands back a FakeParport writing into ppdev.
    ParportLink::SetOpener([&](int index, QString *) {
        opened.push_back(index);
        return std::unique_ptr<ParportLink>(std::make_unique<FakeParport>(&ppdev));
    });
    // 0x378, 0x278 and 0x3BC open ppdev ports 0, 1 and 2 and use no port I/O at all.
    for (uint16_t base : {uint16_t(0x378), uint16_t(0x278), uint16_t(0x3BC)}) {
        auto dev = Started<TLPTInterface>(base);
        Step(*dev, {5, 5, 0, 0, 0, 0, 0, 0, 0, 5, 0});
        // Status 0x87 has bits 3 and 4 clear, so ERR and SLT read low; bit 7 is set, which BSY
        // takes inverted as low.
        EXPECT_EQ(Out(*dev, QStringLiteral("ERR")), 0.0);
        EXPECT_EQ(Out(*dev, QStringLiteral("BSY")), 0.0);
        EXPECT_EQ(Out(*dev, QStringLiteral("SLT")), 0.0);
        dev->SimStop();
    }
    EXPECT_EQ(opened, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(space.log.empty());
    EXPECT_TRUE(requests.empty());
    // Each device makes two writes, data then control. D0 and D1 make 0x03, and control 0x04 with
    // AF low, IT high and SLI low becomes 0x0E.
    ASSERT_EQ(ppdev.size(), 6u);
    EXPECT_EQ(ppdev[0], (std::pair<char, uint8_t>{'D', 0x03}));
    EXPECT_EQ(ppdev[1], (std::pair<char, uint8_t>{'C', 0x0E}));
    // Any other address asks for the ports.
    auto other = Started<TLPTInterface>(0x2BC);
    EXPECT_EQ(requests.size(), 1u);
    other->SimStop();
}

TEST_F(ParallelTest, AddressRowsAndTheirOkAndCancel)
{
    ScopedScriptedPropertyDialog user;
    // This first script edits the address but presses nothing, and EditProperties gives mrCancel;
    // the record must stay the same byte for byte.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        ASSERT_EQ(dlg.ShownRowCount(), 3); // and "Zur Laufzeit einstellbar"
        EXPECT_EQ(dlg.Row(0).Kind, TPropKind::Caption);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("LPT1=0378 LPT2=0278 LPT3=03BC"));
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Adresse [LPT]"));
        // The address shows as four hex digits, and the row takes at most 4 characters.
        EXPECT_EQ(dlg.Row(1).Value.Text, QStringLiteral("0378"));
        EXPECT_EQ(dlg.Row(1).Width, 50);
        EXPECT_EQ(dlg.Row(1).MaxLength, 4);
        dlg.Value(1).Text = QStringLiteral("278");
    };
    TBTHardware host(std::make_unique<TLPTInterface>());
    TIOInterface &hosted = *host.Driver();
    hosted.BaseAddress = 0x378;
    const QByteArray before = RecordOf(hosted);
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(RecordOf(hosted), before);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(1).Text = QStringLiteral("278");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // "278" is read as hex, and the input port takes the same base.
    EXPECT_EQ(hosted.BaseAddress, 0x278);
    EXPECT_EQ(hosted.Ports[1]->BaseAddress, 0x278);
    EXPECT_EQ(host.InputCount, 11);
    EXPECT_EQ(host.OutputCount, 5);
}

TEST_F(ParallelTest, RelayCardChoosesItsPrinterPortAndKeepsNumbersInRange)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TRelaiskarte>());
    auto &relay = static_cast<TRelaiskarte &>(*host.Driver());
    relay.BaseAddress = 2;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int row = dlg.FindRow(QStringLiteral("LPT"));
        ASSERT_EQ(row, 0);
        // "Kein" is item 0, so item n is LPT n and the row value equals the base address.
        EXPECT_EQ(dlg.Row(row).Items, (QStringList{QStringLiteral("Kein"), QStringLiteral("LPT 1"),
                                                   QStringLiteral("LPT 2"), QStringLiteral("LPT 3")}));
        EXPECT_EQ(dlg.Row(row).Value.Number, 2);
        EXPECT_EQ(dlg.Row(row).Width, 130);
        dlg.Value(row).Number = 3;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(relay.BaseAddress, 3);
    EXPECT_EQ(relay.Ports[0]->BaseAddress, 3);

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    relay.WriteSettings(ini, QStringLiteral("1.PREL1"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("1.PREL1"), QStringLiteral("LPT"), -1), 3);
    EXPECT_EQ(ini.ReadString(QStringLiteral("1.PREL1"), QStringLiteral("Name"), {}), relay.Name);
    // A stored 1 is kept; 7 and -1 lie outside 0 to 3 and read as 0, as does 0 itself.
    for (int stored : {1, 7, -1, 0}) {
        ini.WriteInteger(QStringLiteral("1.PREL1"), QStringLiteral("LPT"), stored);
        relay.ReadSettings(ini, QStringLiteral("1.PREL1"));
        EXPECT_EQ(relay.BaseAddress, stored >= 0 && stored <= 3 ? stored : 0) << stored;
        EXPECT_EQ(relay.Ports[0]->BaseAddress, relay.BaseAddress);
    }
    // A record with a number outside 0 .. 3 names no printer port.
    relay.BaseAddress = 9;
    // Base 9 written to a record reads back as 0.
    const QByteArray nine = RecordOf(relay);
    TRelaiskarte back;
    ValueReader reader(nine);
    back.readFromStream(reader);
    EXPECT_EQ(back.BaseAddress, 0);
}

class RelayCardTest : public ParallelTest {
protected:
    void SetUp() override
    {
        ParallelTest::SetUp();
        // The printer device files live in the temporary directory and run messages go to
        // runReports; TearDown undoes both before the parent's TearDown.
        PrinterPort::SetDeviceFolder(dir.path());
        RunMessages::SetReporter([this](const QString &m) { runReports.append(m); });
    }
    void TearDown() override
    {
        RunMessages::SetReporter({});
        PrinterPort::SetDeviceFolder({});
        ParallelTest::TearDown();
    }
    // The bytes written since the last look; the device is emptied.
    QByteArray Taken(const QString &name = QStringLiteral("lp0"))
    {
        QFile file(dir.filePath(name));
        // "missing" comes back only when the file cannot be opened; resizing to 0 leaves the next
        // call only later writes.
        if (!file.open(QIODevice::ReadWrite))
            return "missing";
        const QByteArray bytes = file.readAll();
        file.resize(0);
        return bytes;
    }
    // Creates the device file, empty, in the device folder.
    void MakeDevice(const QString &name = QStringLiteral("lp0"))
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    QStringList runReports;
};

TEST_F(RelayCardTest, WritesOnlyChangesAndTheFirstStateOfEveryRun)
{
    MakeDevice();
    TRelaiskarte relay;
    // Base 1 writes to lp0.
    Place(relay, 1);
    relay.SimStart();
    Step(relay, {5, 0, 0, 0, 0, 0, 0, 5});
    // R1 and R8 give 0x81.
    EXPECT_EQ(Taken(), QByteArray("\x81"));
    Step(relay);
    EXPECT_EQ(Taken(), QByteArray());
    // Step sets only the values given: R1 off, R2 on and R8 kept, 0x80 | 0x02 = 0x82.
    Step(relay, {0, 5});
    EXPECT_EQ(Taken(), QByteArray("\x82"));
    relay.SimStop();
    // The next run sends the unchanged state again.
    relay.SimStart();
    Step(relay);
    EXPECT_EQ(Taken(), QByteArray("\x82"));
    // A reset sets every relay off, and the next step writes.
    relay.ResetPins();
    // Running stays true after the reset, and the step after it writes the single byte 0x00.
    EXPECT_TRUE(relay.Running);
    Step(relay);
    EXPECT_EQ(Taken(), QByteArray(1, '\0'));
    relay.SimStop();
    // The card writes only to its device file: no port I/O and no run message.
    EXPECT_TRUE(space.log.empty());
    EXPECT_TRUE(runReports.isEmpty());
}

TEST_F(RelayCardTest, AFailedWriteIsToldOnceAndTriedAgainUntilItSucceeds)
{
    TRelaiskarte relay;
    // Base 2 means lp1, which does not exist yet. The first write fails and one report names LPT2
    // and the file path; the second step's failure adds no report.
    Place(relay, 2);
    relay.SimStart();
    Step(relay, {5});
    Step(relay);
    ASSERT_EQ(runReports.size(), 1);
    EXPECT_TRUE(runReports[0].contains(QStringLiteral("LPT2"))) << runReports[0].toStdString();
    EXPECT_TRUE(runReports[0].contains(dir.filePath(QStringLiteral("lp1")))) << runReports[0].toStdString();
    MakeDevice(QStringLiteral("lp1"));
    // Once lp1 exists, the still pending state 0x01 is written, and nothing follows while it stays
    // unchanged.
    Step(relay);
    EXPECT_EQ(Taken(QStringLiteral("lp1")), QByteArray("\x01"));
    Step(relay);
    EXPECT_EQ(Taken(QStringLiteral("lp1")), QByteArray());
    relay.SimStop();
    // Port number 0 writes nothing anywhere.
    MakeDevice();
    // Base 0 names no printer port, so lp0 exists but stays empty.
    Place(relay, 0);
    relay.SimStart();
    Step(relay, {5, 5});
    EXPECT_EQ(Taken(), QByteArray());
    relay.SimStop();
}

} // namespace
