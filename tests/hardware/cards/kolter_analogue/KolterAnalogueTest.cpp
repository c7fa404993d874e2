// Kolter's analogue cards against models of their converters: the
// converter cycle over the steps (select and settle, start, poll, read), the
// scaling of readings and outputs, the types and ranges of the PCI card,
// the AD12LC's digital port, the fixed DAC-4, and the records.
#include "../portio/PortIoTestSupport.h"
#include "../portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/kolter_analogue/AD12LC.h"
#include "hardware/cards/kolter_analogue/ADGVT.h"
#include "hardware/cards/kolter_analogue/DAC4.h"
#include "hardware/cards/kolter_analogue/DAC416.h"
#include "hardware/cards/kolter_analogue/PCIAnalogkarte.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"
#include <cmath>

namespace {

using namespace portio_test;
using recbytes::PinSpec;

// The PCI card's converter: channel select at base + 4, ready in bit 0 of
// base + 1; at base, a start is 1 then 0, and the result's high and low
// bytes are read after writing 1 and 3.
struct PciConverterModel : SimulatedPortDevice {
    // Runs Kolter's analogue cards against simulated port devices attached to the fixture's port
    // space, then compares the logged accesses, scaled pin values, records and dialog rows with
    // fixed expectations. Each model turns register offsets from the card's base into a little
    // state of its own, so a test can change a reading or the ready line between steps. Converter
    // ports advance one part of their select, start, poll and read cycle per MachEsJetzt or Step
    // call, so the order of calls fixes which accesses each step logs. Records go out through
    // RecordOf and come back through ReadPortRecord, and scripted OnShow handlers answer the
    // property dialogs.
    bool ready = true;
    // One raw reading per channel; a read of base returns a byte of the last selected channel's
    // entry.
    uint16_t values[16] = {};
    // command holds the last byte written at base: 1 makes base return the high byte, and any
    // other value makes it return the low byte.
    uint8_t channel = 0, command = 0;
    int starts = 0;
    uint8_t Read(uint16_t offset) override
    {
        if (offset == 1)
            return ready ? 0x01 : 0x00;
        if (offset == 0)
            return command == 1 ? uint8_t(values[channel] >> 8) : uint8_t(values[channel] & 0xFF);
        return 0;
    }
    void Write(uint16_t offset, uint8_t value) override
    {
        // Only the low four bits select a channel, so channels run from 0 to 15.
        if (offset == 4)
            channel = value & 15;
        if (offset != 0)
            return;
        // A start is counted only on the fall from 1 to 0, so the 1 written before the high-byte
        // read counts only when a 0 follows it.
        if (command == 1 && value == 0)
            ++starts;
        command = value;
    }
};

class KolterAnalogueTest : public PortIoTest {};

TEST_F(KolterAnalogueTest, PciConverterSelectsStartsReadsInTurnAndWaitsForTheSettling)
{
    PciConverterModel model;
    space.Attach(0x300, 16, &model);
    TPCIAnalogkarte card;
    card.SetCardType(0);
    card.SetInputRange(1); // 0 .. 10 V
    Place(card, 0x300);
    card.SimStart();
    // 0x8000 is 32768, and on 0 .. 10 V it scales to 32768 * 10 / 65535, about 5.000076 V, which
    // is checked on A1 below.
    model.values[1] = 0x8000;
    int nestedSteps = 0;
    card.Ports[0]->OnWaitStep = [&] { ++nestedSteps; };

    std::vector<std::vector<Access>> steps;
    // Four calls make one cycle: select channel 1, start, read the high byte after writing 1 and
    // the low byte after writing 3, then select channel 2. Each call polls ready at base + 1
    // first.
    for (int i = 0; i < 4; ++i) {
        const size_t from = space.log.size();
        card.Ports[0]->MachEsJetzt();
        steps.push_back(space.Since(from));
    }
    EXPECT_EQ(steps[0], (std::vector<Access>{R(0x301, 1), W(0x304, 1)}));
    EXPECT_EQ(steps[1], (std::vector<Access>{R(0x301, 1), W(0x300, 1), W(0x300, 0)}));
    EXPECT_EQ(steps[2], (std::vector<Access>{R(0x301, 1), W(0x300, 1), R(0x300, 0x80), W(0x300, 3), R(0x300, 0x00)}));
    EXPECT_EQ(steps[3], (std::vector<Access>{R(0x301, 1), W(0x304, 2)}));
    EXPECT_GT(nestedSteps, 0); // the settling wait keeps the circuit stepping
    EXPECT_NEAR(Out(card, QStringLiteral("A1")), 5.000076, 1e-6);
    // A channel select waits its 0.05 ms before the next access.
    const size_t from = space.log.size();
    card.Ports[0]->MachEsJetzt(); // start
    model.ready = false;
    card.Ports[0]->MachEsJetzt(); // busy: only the poll
    card.Ports[0]->MachEsJetzt();
    // The start gives three accesses (poll, 1, 0) and each busy step gives one poll. The cycle
    // does not move on while ready is low.
    EXPECT_EQ(space.Since(from).size(), 3u + 1u + 1u);
    model.ready = true;
    card.Ports[0]->MachEsJetzt(); // read channel 2
    card.Ports[0]->MachEsJetzt(); // select 3
    // The select of channel 3 is the last logged access, and the poll of the following start lies
    // three entries from the end.
    const Access select = space.log.back();
    card.Ports[0]->MachEsJetzt();
    // The poll's timestamp minus the select's shows that the 0.05 ms settle passed between them.
    EXPECT_GE(space.log[space.log.size() - 3].at - select.at, Ms(0.05));
    card.SimStop();
}

TEST_F(KolterAnalogueTest, PciTypesPortsAndRanges)
{
    struct Case {
        int type;
        int ports, inputs, outputs;
        double settle;
    } const cases[] = {{0, 3, 1, 17, 0.05}, {1, 4, 5, 17, 0.05}, {2, 3, 5, 1, 0}, {3, 1, 0, 16, 0.3}, {5, 4, 5, 17, 0.05}};
    for (const Case &c : cases) {
        TPCIAnalogkarte card;
        card.SetCardType(c.type);
        EXPECT_EQ(int(card.Ports.size()), c.ports) << c.type;
        EXPECT_EQ(card.InputCount, c.inputs) << c.type;
        EXPECT_EQ(card.OutputCount(), c.outputs) << c.type;
        if (c.settle != 0) {
            // Ports[0] is cast to the converter port type only when a settle time is expected.
            EXPECT_EQ(static_cast<TADInPort &>(*card.Ports[0]).Cycle.SettleMs, c.settle);
        }
    }
    // Every range sets all sixteen converter pins.
    const double limits[6][2] = {{-10, 10}, {0, 10}, {-5, 5}, {0, 5}, {0, 2.5}, {0, 25}};
    TPCIAnalogkarte card;
    for (int r = 0; r < 6; ++r) {
        card.SetInputRange(r);
        for (const auto &pin : card.Ports[0]->Pins) {
            EXPECT_EQ(double(pin->Lower), limits[r][0]);
            EXPECT_EQ(double(pin->Upper), limits[r][1]);
            EXPECT_EQ(pin->RawMax, 65535);
        }
    }
    // An index outside 0 .. 5 sets range 0 and does not keep the previous range 5.
    card.SetInputRange(9);
    EXPECT_EQ(card.InputRange(), 0);
    EXPECT_EQ(TPCIAnalogkarte::RangeTexts().at(2), QStringLiteral("+/-  5,0 V"));
    // Language index 2 gives the French texts for the card's name and its output port.
    Sprachen::SetLanguageIndex(2);
    EXPECT_EQ(TPCIAnalogkarte().BiboName(), QStringLiteral("Carte PCI-AN/NA\rKolter"));
    EXPECT_EQ(TPCIAnalogkarte().Ports[1]->Name, QStringLiteral("Sorties analogiques"));
}

TEST_F(KolterAnalogueTest, PciOutputsAndDigitalLines)
{
    TPCIAnalogkarte card; // type 1: converter, outputs, digital out, digital in
    Place(card, 0x300);
    // This preset at base + 0x11 is what the digital input port reads below as DI.
    space.Out(0x311, 0x02);
    card.SimStart();
    const size_t from = space.log.size();
    // The outputs map -10 .. 10 V onto 12-bit codes: 10 V gives 0x0FFF, -10 V gives 0, 0 V gives
    // 0x800, and 20 V is clamped to 0x0FFF.
    card.Ports[1]->SetPinValue(0, 10.0L);
    card.Ports[1]->SetPinValue(1, -10.0L);
    card.Ports[1]->SetPinValue(2, 0.0L);
    card.Ports[1]->SetPinValue(3, 20.0L); // beyond: the raw maximum
    card.Ports[1]->MachEsJetzt();
    // Each output takes two writes four addresses apart, low byte first and then the high nibble.
    // Outputs sit eight addresses apart from base + 0x20, and the step ends with a read at base +
    // 0x1D.
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x320, 0xFF), W(0x324, 0x0F), W(0x328, 0x00), W(0x32C, 0x00),
                                                      W(0x330, 0x00), W(0x334, 0x08), W(0x338, 0xFF), W(0x33C, 0x0F),
                                                      R(0x31D, 0xFF)}));
    card.Ports[2]->SetPinValue(0, 5.0L);
    card.Ports[2]->MachEsJetzt();
    card.Ports[3]->MachEsJetzt();
    // 5 V on digital output pin 0 writes 1 at base + 0x10, which is logged just before the input
    // port's read.
    EXPECT_EQ(space.log[space.log.size() - 2], W(0x310, 1));
    EXPECT_EQ(Out(card, QStringLiteral("DI")), 5.0);
    card.SimStop();
    // The last port-range request covers 61 addresses from the base.
    EXPECT_EQ(requests.back(), (std::pair<unsigned, unsigned>{0x300, 61}));
}

TEST_F(KolterAnalogueTest, PciRecordsTypeAndRangeFirstAndTheDialogKeepsARangeWithoutConverter)
{
    TPCIAnalogkarte card;
    card.SetCardType(2);
    card.SetInputRange(3);
    // The record begins with the type and the range, followed by the name.
    QByteArray bytes = RecordOf(card);
    ASSERT_TRUE(bytes.startsWith(recbytes::Int(2) + recbytes::Int(3) + recbytes::Str(QStringLiteral("Analoge Kolter PCI-Karte^1"))));
    ExpectRoundTrip<TPCIAnalogkarte>(bytes);
    TPCIAnalogkarte back;
    ReadPortRecord(back, bytes);
    EXPECT_EQ(back.CardType(), 2);
    EXPECT_EQ(back.InputRange(), 3);

    // Type 0 with range 4 written, then read: the range is on the pins.
    card.SetCardType(0);
    card.SetInputRange(4);
    TPCIAnalogkarte zero;
    ReadPortRecord(zero, RecordOf(card));
    EXPECT_EQ(double(zero.Ports[0]->Pin(5).Upper), 2.5);

    // Each EditProperties call is answered through OnShow. The first answer picks type 2 and range
    // 5.
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TPCIAnalogkarte>());
    auto &hosted = static_cast<TPCIAnalogkarte &>(*host.Driver());
    hosted.SetInputRange(3);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        ASSERT_EQ(dlg.ShownRowCount(), 4);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Typ"));
        EXPECT_EQ(dlg.Row(0).Items, TPCIAnalogkarte::TypeTexts());
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Basisadresse [hex]"));
        EXPECT_EQ(dlg.Row(2).Name, QStringLiteral("Bereich [Jumper]"));
        // The range row shows the 3 that was set before the dialog opened.
        EXPECT_EQ(dlg.Row(2).Value.Number, 3);
        dlg.Value(0).Number = 2;
        dlg.Value(2).Number = 5;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(hosted.CardType(), 2);
    EXPECT_EQ(hosted.InputRange(), 3); // a card without converter keeps its range
    // The host's counts follow the new type: 5 inputs and 1 output, as in the type table above.
    EXPECT_EQ(host.InputCount, 5);
    EXPECT_EQ(host.OutputCount, 1);
    // Type 0 has a converter, so the same range 5 is applied here, giving 0 .. 25 V.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 0;
        dlg.Value(2).Number = 5;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(hosted.InputRange(), 5);
    EXPECT_EQ(double(hosted.Ports[0]->Pin(0).Upper), 25.0);
}

// The ADGVT: control lines at base + 1 (each value written six times),
// channel and data at base; ready while bit 0 of base is clear; the result
// comes out bit by bit, most significant first, one per rise of the
// control to 3 after the latch.
struct AdgvtModel : SimulatedPortDevice {
    // The 16-bit result the model shifts out.
    uint16_t value = 0;
    // control starts at 0xFF, so the first write of 0, 2 or 3 counts as a change.
    uint8_t control = 0xFF, channel = 0;
    int bit = -1; // -1: not reading; 16: latched, no bit clocked yet
    // The counts include repeated writes, but only a change of control moves the bit position.
    int channelWrites = 0, controlWrites = 0;
    uint8_t Read(uint16_t offset) override
    {
        if (offset != 0)
            return 0;
        // A bit being clocked reads as all ones or all zeros. At the latch (16) and outside
        // reading, base reads 0, which means ready.
        if (bit >= 0 && bit < 16)
            return (value >> bit) & 1 ? 0xFF : 0x00;
        return 0x00; // ready
    }
    void Write(uint16_t offset, uint8_t v) override
    {
        if (offset == 0) {
            channel = v;
            ++channelWrites;
            return;
        }
        ++controlWrites;
        if (v == control)
            return;
        // The first rise to 3 latches (bit 16), and each further rise moves one bit lower, so
        // rises 2 to 17 give bits 15 down to 0.
        if (v == 3)
            bit = bit < 0 ? 16 : bit - 1;
        // Writing 0 ends the reading.
        if (v == 0)
            bit = -1;
        control = v;
    }
};

TEST_F(KolterAnalogueTest, AdgvtReadsItsSerialResultAndScalesItsRanges)
{
    AdgvtModel model;
    space.Attach(0x300, 2, &model);
    TADGVT card;
    EXPECT_EQ(card.BaseAddress, 0x300);
    // The card takes no circuit inputs, so Step passes none.
    EXPECT_EQ(card.InputCount, 0);
    card.SetRange(0);
    card.SimStart();
    model.value = 0xFFFF;
    Step(card); // select channel 1, six writes
    EXPECT_EQ(model.channelWrites, 6);
    EXPECT_EQ(model.channel, 1);
    Step(card); // start: 0, 2, 0 six times each
    // 0, 2 and 0, each written six times, make 18 control writes.
    EXPECT_EQ(model.controlWrites, 18);
    Step(card); // read
    // The read adds 18 control writes before the bits and 12 per bit, so 18 + 18 + 16 * 12 = 228
    // in all.
    EXPECT_EQ(model.controlWrites, 18 + 18 + 16 * 12);
    // Range 0 maps 0 .. 65535 onto -10/3 .. 10/3 V, so 0xFFFF gives 3.3333 V here and 0 gives
    // -3.3333 V on K3 below.
    EXPECT_EQ(double(Out(card, QStringLiteral("K2"))), 3.3333333333333335);
    model.value = 0;
    for (int i = 0; i < 3; ++i)
        Step(card);
    EXPECT_EQ(double(Out(card, QStringLiteral("K3"))), -3.3333333333333335);
    model.value = 0xA5A5;
    card.SetRange(2);
    for (int i = 0; i < 3; ++i)
        Step(card);
    // Range 2 is -10 .. 10 V: 0xA5A5 (42405) gives 42405 * 20 / 65535 - 10, about 2.94 V.
    EXPECT_NEAR(Out(card, QStringLiteral("K4")), 0xA5A5 * 20.0 / 65535 - 10, 1e-9);
    card.SimStop();
    // A new run starts by selecting the next channel.
    card.Converter().Cycle.Selected = true;
    card.SimStart();
    EXPECT_FALSE(card.Converter().Cycle.Selected);
    card.SimStop();
}

TEST_F(KolterAnalogueTest, AdgvtRecordAndRangeRow)
{
    TADGVT card;
    card.SetRange(1);
    const QByteArray bytes = RecordOf(card);
    // The range is the last value of the record.
    ASSERT_TRUE(bytes.endsWith(recbytes::Int(1)));
    ExpectRoundTrip<TADGVT>(bytes);
    TADGVT bad;
    // With the stored range replaced by 7, the card reads back range 2.
    ReadPortRecord(bad, bytes.left(bytes.size() - 2) + recbytes::Int(7));
    EXPECT_EQ(bad.Converter().Range(), 2);

    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TADGVT>());
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Bereich"));
        EXPECT_EQ(dlg.Row(1).Width, 160);
        EXPECT_EQ(dlg.Row(1).Items, TADGVTAInPort::RangeTexts());
        // The range row shows 2 by default.
        EXPECT_EQ(dlg.Row(1).Value.Number, 2);
        dlg.Value(1).Number = 1;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    auto &hosted = static_cast<TADGVT &>(*host.Driver());
    EXPECT_EQ(hosted.Converter().Range(), 1);
    // Range 1 is -5 .. 5 V, as pin 0's lower limit shows.
    EXPECT_EQ(double(hosted.Converter().Pin(0).Lower), -5.0);
}

// The AD12LC: busy in bit 7 of base + 2, the 12-bit result in base + 6 and
// the upper nibble of base + 7, channel at base + 1, a read of base + 4
// starts; port A of the chip at base, its control register at base + 3.
struct Ad12Model : SimulatedPortDevice {
    // outsideA is what port A's pins read while the control byte sets port A as input.
    uint8_t high = 0, low = 0, channel = 0, control = 0, portA = 0, outsideA = 0;
    int starts = 0;
    uint8_t Read(uint16_t offset) override
    {
        switch (offset) {
        // Bit 4 of the control byte chooses between the outside level and the last byte written.
        case 0: return control & 0x10 ? outsideA : portA;
        // Bit 7 of base + 2 is never set, so the converter is always ready.
        case 2: return 0x00;
        // Each read of base + 4 counts as one conversion start.
        case 4: ++starts; return 0;
        case 6: return high;
        case 7: return low;
        default: return 0;
        }
    }
    void Write(uint16_t offset, uint8_t v) override
    {
        if (offset == 0)
            portA = v;
        else if (offset == 1)
            channel = v;
        else if (offset == 3)
            control = v;
    }
};

TEST_F(KolterAnalogueTest, Ad12lcConvertsUnipolarOrBipolarAndDrivesItsDigitalPort)
{
    TAD12LC fresh;
    EXPECT_EQ(fresh.Converter().Pin(0).RawMax, 4095);
    EXPECT_EQ(double(fresh.Converter().Pin(0).Upper), 5.0);
    EXPECT_EQ(fresh.Digital().Name, QStringLiteral("IO-Port"));
    EXPECT_EQ(fresh.Digital().Pin(7).Anschluss, QStringLiteral("P8"));
    EXPECT_EQ(fresh.Digital().Pin(7).Beschreibung, QStringLiteral("Port A - Bit 7"));
    EXPECT_EQ(fresh.InputCount, 0);
    // 0x98 has bit 4 set, so port A starts as input.
    EXPECT_EQ(fresh.ControlByte, 0x98);

    Ad12Model model;
    space.Attach(0x300, 8, &model);
    TAD12LC card;
    Place(card, 0x300);
    card.SimStart();
    // SimStart writes the control byte to base + 3.
    EXPECT_EQ(model.control, 0x98);
    model.high = 0xFF;
    model.low = 0xF0;
    model.outsideA = 0x81;
    // Three steps: select channel 1, start once, then read.
    for (int i = 0; i < 3; ++i)
        Step(card);
    EXPECT_EQ(model.channel, 1);
    EXPECT_EQ(model.starts, 1);
    // 0xFF and 0xF0 give the 12-bit code 0xFFF = 4095, the full 5 V. Port A reads 0x81, so P1 and
    // P8 are high and P2 is low.
    EXPECT_EQ(Out(card, QStringLiteral("A1")), 5.0);
    EXPECT_EQ(Out(card, QStringLiteral("P1")), 5.0);
    EXPECT_EQ(Out(card, QStringLiteral("P8")), 5.0);
    EXPECT_EQ(Out(card, QStringLiteral("P2")), 0.0);

    // Bipolar and the digital port as output, through the dialog's items.
    card.getKonfigData();
    card.AnalogItem = 1;
    card.DigitalItem = 1;
    card.ApplyKonfig();
    // Bipolar mode with the port as output clears bit 4, giving 0x88, and the port's eight pins
    // become circuit inputs.
    EXPECT_EQ(model.control, 0x88);
    EXPECT_EQ(card.InputCount, 8);
    model.high = 0x80;
    model.low = 0x00;
    for (int i = 0; i < 3; ++i)
        Step(card, {5, 0, 0, 0, 0, 0, 0, 5});
    // In bipolar mode 0x800 = 2048 scales to 2048 * 5 / 4095 - 2.5, just above 0 V.
    EXPECT_NEAR(Out(card, QStringLiteral("A2")), 2048 * 5.0 / 4095 - 2.5, 1e-12);
    EXPECT_EQ(model.portA, 0x81);
    card.SimStop();
}

TEST_F(KolterAnalogueTest, Ad12lcRecordKeepsPolarityAndDirection)
{
    TAD12LC card;
    card.getKonfigData();
    card.AnalogItem = 1;
    card.DigitalItem = 1;
    card.ApplyKonfig();
    const QByteArray bytes = RecordOf(card);
    // The control byte ends the record.
    ASSERT_TRUE(bytes.endsWith(recbytes::Int(0x88)));
    ExpectRoundTrip<TAD12LC>(bytes);
    TAD12LC back;
    ReadPortRecord(back, bytes);
    EXPECT_FALSE(back.Converter().Unipolar);
    // Bipolar pins run from -2.5 V.
    EXPECT_EQ(double(back.Converter().Pin(3).Lower), -2.5);
    EXPECT_TRUE(!back.Digital().IsInput());
    EXPECT_EQ(back.Digital().Name, QStringLiteral("IO-Port"));
    EXPECT_EQ(back.InputCount, 8);
    // A stored control byte that disagrees with the port gives way to it.
    TAD12LC other;
    ReadPortRecord(other, bytes.left(bytes.size() - 3) + recbytes::Int(0x9B));
    EXPECT_EQ(other.ControlByte, 0x88);
}

TEST_F(KolterAnalogueTest, Dac416RangesModesAndWords)
{
    // Each case sets range and mode, drives the first input and checks the word written at base.
    // Values beyond the range clamp to 0 or 65535.
    struct Case {
        int range;
        bool unipolar;
        double value;
        uint16_t raw;
    } const cases[] = {
        {1, false, -5, 0},     {1, false, 5, 65535}, {1, true, 0, 0},     {1, false, 7, 65535},
        // A middle value lies exactly half way (32767.5) and rounds to the even step.
        {1, false, -9, 0},     {0, false, 0, 32768}, {2, true, 10, 65535}, {2, true, 5, 32768},
    };
    for (const Case &c : cases) {
        TDAC416 card;
        Place(card, 0x300);
        card.SetRange(c.range, c.unipolar);
        card.SimStart();
        const size_t from = space.log.size();
        // Inputs 4 and 5 are at 5 V. A step makes six accesses: the word at base comes first, and
        // writes of 0 at base + 0x38 and of 3 at base + 0x3C come last.
        Step(card, {c.value, 0, 0, 0, 5, 5});
        const std::vector<Access> step = space.Since(from);
        ASSERT_EQ(step.size(), 6u);
        EXPECT_EQ(step[0], WW(0x300, c.raw)) << c.range << " " << c.unipolar << " " << c.value;
        EXPECT_EQ(step[4], W(0x338, 0));
        EXPECT_EQ(step[5], W(0x33C, 3));
        card.SimStop();
    }
    TDAC416 card;
    // The default is range 0, bipolar, at -2.5 .. 2.5 V.
    EXPECT_EQ(double(card.Outputs().Pin(0).Lower), -2.5);
    EXPECT_TRUE(card.Outputs().Pin(0).Scalable);
    EXPECT_EQ(card.InputCount, 6);
    card.SetRange(2, true);
    const QByteArray bytes = RecordOf(card);
    ExpectRoundTrip<TDAC416>(bytes);
    TDAC416 back;
    ReadPortRecord(back, bytes);
    EXPECT_EQ(back.Outputs().Range(), 2);
    EXPECT_TRUE(back.Outputs().Unipolar());

    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TDAC416>());
    auto &hosted = static_cast<TDAC416 &>(*host.Driver());
    hosted.Outputs().Pin(1).Upper = 4; // set in the pins dialog
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Bereich"));
        EXPECT_EQ(dlg.Row(1).Items, TDAC416::TDAOutPort::RangeTexts());
        EXPECT_EQ(dlg.Row(2).Name, QStringLiteral("Modus"));
        // The mode row shows 1 for the default bipolar setting.
        EXPECT_EQ(dlg.Row(2).Value.Number, 1);
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(double(hosted.Outputs().Pin(1).Upper), 4.0); // unchanged rows leave the pins' ranges
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Range 1 in mode 0 resets the pins to 0 .. 5 V, which replaces the 4 V set earlier.
        dlg.Value(1).Number = 1;
        dlg.Value(2).Number = 0;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(double(hosted.Outputs().Pin(1).Upper), 5.0);
    EXPECT_EQ(double(hosted.Outputs().Pin(1).Lower), 0.0);
}

TEST_F(KolterAnalogueTest, Dac4ShowsItsInformationAndStaysAtItsAddress)
{
    QStringList shown;
    // The sink collects the caption and then the text, so each message adds two entries.
    IoPorts::InstallInformationSink([&](const QString &caption, const QString &text) { shown << caption << text; });
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TDAC4>());
    // EditProperties returns OK without showing the property dialog; instead the information
    // reaches the sink.
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.ShowCount, 0);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Kolter DAC-4"));
    EXPECT_EQ(shown[1].split(QLatin1Char('\n')).size(), 4);
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("Basisadresse:   $300 (fest)")));
    // Language 1 gives the English text.
    Sprachen::SetLanguageIndex(1);
    EXPECT_TRUE(TDAC4::InformationText().startsWith(QStringLiteral("4 Anlogue outputs\n")));
    Sprachen::SetLanguageIndex(0);
    IoPorts::InstallInformationSink({});

    TDAC4 card;
    // The base is fixed: a record written with 0x280 reads back as 0x300 for both the card and its
    // port.
    card.BaseAddress = 0x280;
    TDAC4 back;
    ReadPortRecord(back, RecordOf(card));
    EXPECT_EQ(back.BaseAddress, 0x300);
    EXPECT_EQ(back.Ports[0]->BaseAddress, 0x300);

    TDAC4 dac;
    dac.SimStart();
    // The start set every output to 0 V; the circuit's values come next.
    Step(dac);
    // 2048 is the middle of the 12-bit range, which is 0 V on -10 .. 10 V. The step then reads at
    // base.
    EXPECT_EQ(space.log, (std::vector<Access>{WW(0x300, 2048), WW(0x302, 2048), WW(0x304, 2048), WW(0x306, 2048),
                                              R(0x300, 0x00)}));
    // 10 V gives 4095 and -10 V gives 0. 5 V gives 15 / 20 of 4095 = 3071.25, which becomes 3071.
    Step(dac, {10, -10, 5, 0});
    EXPECT_EQ(space.WritesTo(0x300).back(), 4095);
    EXPECT_EQ(space.WritesTo(0x302).back(), 0);
    EXPECT_EQ(space.WritesTo(0x304).back(), 3071);
    dac.SimStop();
}

TEST_F(KolterAnalogueTest, ConvertersNeverReadyStallWithoutMessageAndLowAddressesTouchNothing)
{
    PciConverterModel model;
    model.ready = false;
    space.Attach(0x300, 16, &model);
    TPCIAnalogkarte card;
    card.SetCardType(0);
    Place(card, 0x300);
    card.SimStart();
    // Ten steps with ready low give one select and one start, then only polls.
    for (int i = 0; i < 10; ++i)
        card.Ports[0]->MachEsJetzt();
    EXPECT_EQ(model.starts, 1);
    EXPECT_EQ(space.WritesTo(0x304).size(), 1u);
    card.SimStop();
    // A converter that never becomes ready stalls without any report.
    EXPECT_TRUE(reports.isEmpty());

    space.log.clear();
    requests.clear();
    // Each card is placed at 0x40 and run through start, four steps, reset and stop. The checks
    // after the loop expect no access and no port request.
    std::vector<std::unique_ptr<TIOInterface>> devices;
    devices.push_back(std::make_unique<TPCIAnalogkarte>());
    devices.push_back(std::make_unique<TADGVT>());
    devices.push_back(std::make_unique<TAD12LC>());
    devices.push_back(std::make_unique<TDAC416>());
    for (auto &dev : devices) {
        Place(*dev, 0x40);
        dev->SimStart();
        for (int i = 0; i < 4; ++i)
            Step(*dev, std::vector<double>(size_t(dev->InputCount), 5.0));
        dev->ResetPins();
        dev->SimStop();
    }
    EXPECT_TRUE(space.log.empty());
    EXPECT_TRUE(requests.empty());
}

} // namespace
