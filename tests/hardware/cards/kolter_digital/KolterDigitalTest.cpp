// Kolter's digital PCI card in its five assemblies, the Opto-3 card and the
// PCI counter card: register accesses of a step, the counter card's start,
// the records (the type before the framework's, the oscillator after it)
// and the type and oscillator rows.
#include "../portio/PortIoTestSupport.h"
#include "../portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/kolter_digital/Counter1.h"
#include "hardware/cards/kolter_digital/Opto3.h"
#include "hardware/cards/kolter_digital/PCIDigitalkarte.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"

namespace {

using namespace portio_test;
using recbytes::PinSpec;
using recbytes::PortSpec;

// Tests Kolter's digital PCI card, Opto-3 card and PCI counter card by stepping them against the
// fixture's port space and comparing logged accesses, pin values, records and dialog rows with
// fixed expectations. SetCardType fixes the digital card's ports, pin names and counts, and its
// record writes the type ahead of the device's own fields. The counter model latches a counter on
// the first read of its 32-address block and returns a 24-bit magnitude with a separate sign.
// Scripted OnShow handlers answer the dialogs, and one that never calls Choose leaves the dialog
// cancelled.
class KolterDigitalTest : public PortIoTest {};

TEST_F(KolterDigitalTest, TheFiveAssembliesAndTheirPorts)
{
    // Type 7 is outside 0 .. 4 and gives the same ports as type 4. The card's outputs are the
    // circuit's inputs, so for type 3 the first circuit input is DO0.
    struct Case {
        int type;
        QStringList ports;
        int inputs, outputs;
        const char *firstIn, *firstOut;
    } const cases[] = {
        {0, {QStringLiteral("8 Relay outputs")}, 8, 0, "Re1", ""},
        {1, {QStringLiteral("16 Relay outputs")}, 16, 0, "R1", ""},
        {2, {QStringLiteral("16 Relay outputs"), QStringLiteral("16 Digital inputs")}, 16, 16, "R1", "OI0"},
        {3, {QStringLiteral("16 TTL inputs"), QStringLiteral("16 TTL outputs")}, 16, 16, "DO0", "DI0"},
        {4, {QStringLiteral("16 Digital inputs"), QStringLiteral("16 Digital outputs")}, 16, 16, "OA0", "OI0"},
        {7, {QStringLiteral("16 Digital inputs"), QStringLiteral("16 Digital outputs")}, 16, 16, "OA0", "OI0"},
    };
    // Language 1 gives the English port names.
    Sprachen::SetLanguageIndex(1);
    for (const Case &c : cases) {
        TPCIDigitalkarte card;
        card.SetCardType(c.type);
        QStringList names;
        for (const auto &port : card.Ports)
            names.append(port->Name);
        EXPECT_EQ(names, c.ports) << c.type;
        EXPECT_EQ(card.InputCount, c.inputs) << c.type;
        EXPECT_EQ(card.OutputCount(), c.outputs) << c.type;
        EXPECT_EQ(card.GetInputPinName(0), QString::fromLatin1(c.firstIn));
        if (c.outputs) {
            EXPECT_EQ(card.GetOutputPinName(0), QString::fromLatin1(c.firstOut));
        }
    }
    TPCIDigitalkarte card;
    EXPECT_EQ(card.CardType(), 4);
    // Comments are named from the card's side: circuit output 3 is the card's Input 3.
    EXPECT_EQ(card.GetOutputComment(3), QStringLiteral("Input 3"));
    EXPECT_EQ(card.GetInputComment(3), QStringLiteral("Output 3"));
    card.SetCardType(3);
    EXPECT_EQ(card.GetInputComment(15), QStringLiteral("DATA-OUT 15"));
    EXPECT_EQ(card.BiboName(), QStringLiteral("Kolter\rPCI-digital card"));
    // Language 0 gives the German names.
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(TPCIDigitalkarte().Name, QStringLiteral("Digitale Kolter PCI-Karte"));
    EXPECT_EQ(TPCIDigitalkarte::TypeTexts().at(3), QStringLiteral("16 IN  / 16 OUT (TTL)"));
}

TEST_F(KolterDigitalTest, OutputsAsOneWordAndInputsAsTwoBytes)
{
    TPCIDigitalkarte card;
    card.SetCardType(0);
    Place(card, 0x300);
    card.SimStart();
    // Re1 and Re8 set bits 0 and 7 of the single word at base, giving 0x0081.
    Step(card, {5, 0, 0, 0, 0, 0, 0, 5}); // Re1 and Re8
    EXPECT_EQ(space.log, (std::vector<Access>{WW(0x300, 0x0081)}));
    card.SimStop();

    space.log.clear();
    card.SetCardType(2);
    Place(card, 0x300);
    // These presets give the two input bytes at base + 4 and base + 5. Since(2) below skips the
    // first two logged entries.
    space.Out(0x304, 0xFE);
    space.Out(0x305, 0xFF);
    card.SimStart();
    std::vector<double> relays(16, 0.0);
    relays[15] = 5.0;
    Step(card, relays);
    // Relay 16 sets bit 15, giving 0x8000, and the inputs are read as two bytes, low byte first.
    EXPECT_EQ(space.Since(2), (std::vector<Access>{WW(0x300, 0x8000), R(0x304, 0xFE), R(0x305, 0xFF)}));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Out(card, QStringLiteral("OI%1").arg(i)), i == 0 ? 5.0 : 0.0) << i;
    card.SimStop();

    // TTL inputs are not inverted.
    card.SetCardType(3);
    Place(card, 0x300);
    card.SimStart();
    // The earlier presets still hold, so the uninverted 0xFE and 0xFF give DI0 low and DI1 and
    // DI15 high.
    Step(card);
    EXPECT_EQ(Out(card, QStringLiteral("DI1")), 5.0);
    EXPECT_EQ(Out(card, QStringLiteral("DI0")), 0.0);
    EXPECT_EQ(Out(card, QStringLiteral("DI15")), 5.0);
    card.SimStop();
}

TEST_F(KolterDigitalTest, Opto3WritesAndReadsAfterItsSelectWrite)
{
    TOpto3 card;
    Place(card, 0x300);
    space.Out(0x300, 0x00);
    space.Out(0x301, 0x00);
    card.SimStart();
    const size_t from = space.log.size();
    // OA0 and OA15 at 5 V form 0x8001, written at base + 2 between two writes of 0 at base + 4.
    // The two input bytes are read after that.
    Step(card, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5});
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x304, 0), WW(0x302, 0x8001), W(0x304, 0), R(0x300, 0),
                                                      R(0x301, 0)}));
    // Both input bytes read 0, and since the inputs are inverted, all of them show 5 V.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Out(card, QStringLiteral("OI%1").arg(i)), 5.0) << i;
    EXPECT_EQ(card.GetInputComment(8), QStringLiteral("Pin 34"));
    EXPECT_EQ(card.GetOutputComment(15), QStringLiteral("Pin 10"));
    EXPECT_EQ(card.InputCount, 16);
    card.SimStop();
    // The card requests seven addresses from its base.
    EXPECT_EQ(requests.back(), (std::pair<unsigned, unsigned>{0x300, 7}));
}

// Three counters of 24 bits and a sign register each; the first read of a
// counter's block latches it.
struct CounterModel : SimulatedPortDevice {
    // Counts are signed; reads give the magnitude, and the sign comes from a separate register.
    int32_t counts[3] = {0, 0, 0};
    uint8_t oscillator = 0, digital = 0;
    int latches = 0, clears = 0;
    uint8_t Read(uint16_t offset) override
    {
        // Each counter owns 32 addresses, and offsets from 96 upward read 0.
        const int i = offset / 32;
        if (i > 2)
            return 0;
        const uint32_t magnitude = uint32_t(std::abs(counts[i]));
        switch (offset % 32) {
        // A read at the start of a block counts as a latch and returns 0.
        case 0: ++latches; return 0;
        case 4: return uint8_t(magnitude);
        case 8: return uint8_t(magnitude >> 8);
        case 12: return uint8_t(magnitude >> 16);
        // The sign register reads 1 for a negative count.
        case 16: return counts[i] < 0 ? 1 : 0;
        default: return 0;
        }
    }
    void Write(uint16_t offset, uint8_t value) override
    {
        // 248 is the oscillator register and 252 the digital outputs. A write of 0 at offset 0, 32
        // or 64 clears a counter.
        if (offset == 248)
            oscillator = value;
        else if (offset == 252)
            digital = value;
        else if (offset % 32 == 0 && offset < 96 && value == 0)
            ++clears;
    }
};

TEST_F(KolterDigitalTest, CounterCardProgramsItsOscillatorAndReadsSignedCounts)
{
    CounterModel model;
    space.Attach(0xC000, 256, &model);
    TCounter1 card;
    EXPECT_EQ(card.BaseAddress, 0xC000);
    // Setting 1 is written as 2 at base + 0xF8, followed by a clear of each counter.
    card.Oscillator = 1;
    card.SimStart();
    EXPECT_EQ(requests, (std::vector<std::pair<unsigned, unsigned>>{{0xC000, 256}}));
    EXPECT_EQ(space.log, (std::vector<Access>{W(0xC0F8, 2), W(0xC000, 0), W(0xC020, 0), W(0xC040, 0)}));
    model.counts[0] = 0x123456;
    model.counts[1] = -10000;
    model.counts[2] = 7;
    const size_t from = space.log.size();
    Step(card, {5, 0, 5});
    const std::vector<Access> step = space.Since(from);
    // Each counter takes five reads (latch, three bytes, sign), and one write of the digital
    // outputs ends the step.
    ASSERT_EQ(step.size(), 3u * 5u + 1u);
    // Counter 2 holds -10000: its magnitude 0x002710 is read as the bytes 0x10, 0x27 and 0x00,
    // followed by sign 1.
    EXPECT_EQ(std::vector<Access>(step.begin() + 5, step.begin() + 10),
              (std::vector<Access>{R(0xC020, 0), R(0xC024, 0x10), R(0xC028, 0x27), R(0xC02C, 0x00), R(0xC030, 1)}));
    // Inputs 1 and 3 at 5 V give 0x05.
    EXPECT_EQ(step.back(), W(0xC0FC, 0x05));
    EXPECT_EQ(Out(card, QStringLiteral("Z1")), double(0x123456));
    EXPECT_EQ(Out(card, QStringLiteral("Z2")), -10000.0);
    EXPECT_EQ(Out(card, QStringLiteral("Z3")), 7.0);
    card.ResetPins();
    // Three clears come from SimStart and three more from ResetPins.
    EXPECT_EQ(model.clears, 6);
    card.SimStop();
    card.ResetPins(); // stopped: the card is not touched
    EXPECT_EQ(model.clears, 6);
}

TEST_F(KolterDigitalTest, RecordsTypeFirstOscillatorLast)
{
    std::vector<PinSpec> ttlIn, ttlOut;
    for (int i = 0; i < 16; ++i) {
        ttlIn.push_back({QStringLiteral("DATA-IN %1").arg(i), QStringLiteral("DI%1").arg(i)});
        ttlOut.push_back({QStringLiteral("DATA-OUT %1").arg(i), QStringLiteral("DO%1").arg(i)});
    }
    // Type 3's record holds the type, then the device with its name, its base and both ports with
    // their pins.
    const QByteArray type3 =
        recbytes::Int(3) + recbytes::Device(QStringLiteral("Digitale Kolter PCI-Karte"), 0x300,
                                            {{QStringLiteral("16 TTL-Eingänge"), 0x300, true, ttlIn},
                                             {QStringLiteral("16 TTL-Ausgänge"), 0x300, false, ttlOut}});
    TPCIDigitalkarte card;
    card.SetCardType(3);
    Place(card, 0x300);
    EXPECT_EQ(RecordOf(card).toHex(' ').toStdString(), type3.toHex(' ').toStdString());
    TPCIDigitalkarte back; // type 4 until the record says otherwise
    ReadPortRecord(back, type3);
    EXPECT_EQ(back.CardType(), 3);
    EXPECT_EQ(back.Ports[0]->Name, QStringLiteral("16 TTL-Eingänge"));
    EXPECT_EQ(back.Ports[1]->Name, QStringLiteral("16 TTL-Ausgänge"));
    ExpectRoundTrip<TPCIDigitalkarte>(type3);
    // A type outside 0 .. 4 is the default type.
    QByteArray nine = type3;
    // The first two bytes hold the type, and 9 replaces the 3 there.
    nine.replace(0, 2, recbytes::Int(9));
    TPCIDigitalkarte other;
    other.SetCardType(0);
    ValueReader reader(nine);
    EXPECT_NO_THROW(other.readFromStream(reader));
    // The out-of-range type falls back to 4, not to the previous 0, and reading does not throw.
    EXPECT_EQ(other.CardType(), 4);

    std::vector<PinSpec> counters = {{QStringLiteral("Zähler 1"), QStringLiteral("Z1")},
                                     {QStringLiteral("Zähler 2"), QStringLiteral("Z2")},
                                     {QStringLiteral("Zähler 3"), QStringLiteral("Z3")}};
    std::vector<PinSpec> outs = {{QStringLiteral("Out 1"), QStringLiteral("DIO1")},
                                 {QStringLiteral("Out 2"), QStringLiteral("DIO2")},
                                 {QStringLiteral("Out 3"), QStringLiteral("DIO3")}};
    const QByteArray counterBytes =
        recbytes::Device(QStringLiteral("Kolter PCI-COUNTER"), 0xC000,
                         {{QStringLiteral("Zählereingänge"), 0xC000, true, counters},
                          {QStringLiteral("Digitalausgänge"), 0xC000, false, outs}}) +
        recbytes::Int(0);
    TCounter1 counter;
    counter.Oscillator = 0;
    EXPECT_EQ(RecordOf(counter), counterBytes);
    ExpectRoundTrip<TCounter1>(counterBytes);
    // Stored values 3 and -1 read as 2, and a stored 1 stays 1.
    for (int stored : {3, -1, 1}) {
        TCounter1 read;
        ReadPortRecord(read, counterBytes.left(counterBytes.size() - 2) + recbytes::Int(stored));
        EXPECT_EQ(read.Oscillator, stored == 1 ? 1 : 2) << stored;
    }

    std::vector<PinSpec> oa, oi;
    // Each bit has its own connector pin, used as the pin's comment.
    const int outPins[16] = {11, 30, 12, 31, 13, 32, 14, 33, 34, 16, 35, 17, 36, 18, 37, 19};
    const int inPins[16] = {2, 21, 3, 22, 4, 23, 5, 24, 25, 7, 26, 8, 27, 9, 28, 10};
    for (int i = 0; i < 16; ++i) {
        oa.push_back({QStringLiteral("Pin %1").arg(outPins[i]), QStringLiteral("OA%1").arg(i)});
        oi.push_back({QStringLiteral("Pin %1").arg(inPins[i]), QStringLiteral("OI%1").arg(i)});
    }
    // The Opto-3 record carries base 0 for the card and for both ports.
    const QByteArray opto = recbytes::Device(QStringLiteral("Kolter Opto-3 Karte"), 0,
                                             {{QStringLiteral("Digitalausgänge"), 0, false, oa},
                                              {QStringLiteral("Digitaleingänge"), 0, true, oi}});
    TOpto3 opto3;
    EXPECT_EQ(RecordOf(opto3), opto);
    ExpectRoundTrip<TOpto3>(opto);
}

TEST_F(KolterDigitalTest, TypeAndOscillatorRows)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TPCIDigitalkarte>());
    // The record before editing lets the test show that a cancelled dialog changes nothing.
    const QByteArray before = RecordOf(*host.Driver());
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        ASSERT_GE(dlg.ShownRowCount(), 2);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Typ"));
        EXPECT_EQ(dlg.Row(0).Width, 160);
        EXPECT_EQ(dlg.Row(0).Items, TPCIDigitalkarte::TypeTexts());
        EXPECT_EQ(dlg.Row(0).Value.Number, 4);
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Basisadresse [hex]"));
        // Without a Choose call the dialog ends with mrCancel and the edited type is dropped.
        dlg.Value(0).Number = 0;
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(RecordOf(*host.Driver()), before);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 0;
        // The base address is entered as hex text.
        dlg.Value(1).Text = QStringLiteral("E000");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    auto &card = static_cast<TPCIDigitalkarte &>(*host.Driver());
    EXPECT_EQ(card.CardType(), 0);
    ASSERT_EQ(card.Ports.size(), 1u);
    EXPECT_EQ(card.Ports[0]->PinCount(), 8);
    EXPECT_EQ(card.Ports[0]->BaseAddress, 0xE000);
    // Type 0 has eight circuit inputs and no outputs.
    EXPECT_EQ(host.InputCount, 8);
    EXPECT_EQ(host.OutputCount, 0);
    // In a run the type stays as it is.
    card.SimRunning = true;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Basisadresse [hex]"));
        dlg.Choose(PropertyDialog::mrOK);
    };
    // The dialog steps run by hand here: create, load, show, apply and release, with the type row
    // absent while running.
    card.KonfigDialog = card.CreateKonfigDialog();
    card.getKonfigData();
    card.ShowKonfigDialog();
    card.ApplyKonfig();
    card.KonfigDialog.reset();
    EXPECT_EQ(card.CardType(), 0);

    TBTHardware counterHost(std::make_unique<TCounter1>());
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Basisadresse [hex]"));
        EXPECT_EQ(dlg.Row(0).Value.Text, QStringLiteral("C000"));
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Oszillator"));
        EXPECT_EQ(dlg.Row(1).Items.size(), 3);
        // The oscillator row shows 2 by default, and 0 is applied.
        EXPECT_EQ(dlg.Row(1).Value.Number, 2);
        dlg.Value(1).Number = 0;
        dlg.Choose(PropertyDialog::mrOK);
    };
    counterHost.EditProperties();
    EXPECT_EQ(static_cast<TCounter1 &>(*counterHost.Driver()).Oscillator, 0);
}

} // namespace
