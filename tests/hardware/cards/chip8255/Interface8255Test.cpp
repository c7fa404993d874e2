// The 8255 card against a model of the chip: the control word of the
// directions, the chip programmed at start, ports A and B as bytes, the
// halves of port C through bit commands, records with switched ports, and
// the direction rows of the dialog.
#include "../portio/PortIoTestSupport.h"
#include "../portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/chip8255/Interface8255.h"
#include "hardware/cards/portio/Chip8255.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"

namespace {

using namespace portio_test;
using recbytes::PinSpec;

// Mode 0: a mode-set word latches the directions and clears the outputs;
// any other control write sets or resets one bit of port C.
struct Chip8255Model : SimulatedPortDevice {
    // Indexed by offset 0..2; Read returns a latch bit wherever that bit is an output, so tests
    // can check what the card wrote.
    uint8_t latch[3] = {0, 0, 0};  // A, B, C as written
    // Tests set these to feed the card: Read takes a bit from here wherever the control word makes
    // that bit an input.
    uint8_t outside[3] = {0, 0, 0}; // what drives the input lines
    // Starts at 0x9B, the word the card writes when all four groups read, so a model not yet
    // programmed reads everything from outside.
    uint8_t control = 0x9B;
    // Counts mode-set writes (bit 7 set), so a test can see the chip programmed once per SimStart.
    int modeSets = 0;
    // Whether a bit of a port is an input under the current control word; port C splits at bit 4,
    // so bits 0..3 follow the low-half flag and bits 4..7 the high-half flag.
    bool Reads(int port, int bit = 0) const
    {
        switch (port) {
        case 0: return control & Chip8255::kPortAInput;
        case 1: return control & Chip8255::kPortBInput;
        default: return control & (bit < 4 ? Chip8255::kPortCLowInput : Chip8255::kPortCHighInput);
        }
    }
    uint8_t Read(uint16_t offset) override
    {
        // Offset 3 is the control register; the model answers 0xFF for a read of it rather than
        // the stored word.
        if (offset == 3)
            return 0xFF;
        uint8_t v = 0;
        // Each bit is chosen on its own, so port C can mix its halves: with control 0x8A,
        // outside[2] 0xB0 and latch[2] 0x05, the high nibble comes from outside and the low nibble
        // from the latch, giving 0xB5.
        for (int bit = 0; bit < 8; ++bit)
            v |= uint8_t(((Reads(offset, bit) ? outside[offset] : latch[offset]) >> bit & 1) << bit);
        return v;
    }
    void Write(uint16_t offset, uint8_t value) override
    {
        // Writes to offsets 0..2 store the byte even in bits that read from outside; Read hides
        // those bits until the direction changes.
        if (offset < 3) {
            latch[offset] = value;
        } else if (value & 0x80) {
            control = value;
            latch[0] = latch[1] = latch[2] = 0;
            ++modeSets;
        } else {
            // A bit set/reset word: bits 1..3 choose the port C bit and bit 0 its level, so 0x05
            // sets C2 and 0x06 clears C3.
            const int bit = (value >> 1) & 7;
            latch[2] = uint8_t((latch[2] & ~(1 << bit)) | ((value & 1) << bit));
        }
    }
};

// Every test gets the model attached at 0x300 over four addresses: the three ports, then the
// control register at 0x303.
class Chip8255Test : public PortIoTest {
protected:
    void SetUp() override
    {
        PortIoTest::SetUp();
        space.Attach(0x300, 4, &chip);
    }
    // Directions by the dialog's items (0 input, 1 output) and OK.
    static void Choose(T8255Interface &dev, std::array<int, 4> items)
    {
        // Loads the dialog items from the device first, so ApplyKonfig sees the current values
        // apart from the four directions given; item order is A, B, C low, C high.
        dev.getKonfigData();
        for (int i = 0; i < 4; ++i)
            dev.DirectionItems[i] = items[size_t(i)];
        dev.ApplyKonfig();
    }
    Chip8255Model chip;
};

TEST_F(Chip8255Test, ControlWordsAndInputCountsOfTheDirections)
{
    // An item of 1 makes its group an output of the chip and an input of the device; A and B count
    // 8 pins and each half of C counts 4, so {1,0,1,0} gives 8 + 4 = 12 inputs and 12 outputs.
    struct Case {
        std::array<int, 4> items;
        uint8_t word;
        int inputs;
    } const cases[] = {
        {{0, 0, 0, 0}, 0x9B, 0},
        {{1, 1, 1, 1}, 0x80, 24},
        {{1, 0, 1, 0}, 0x8A, 12},
        {{1, 1, 1, 0}, 0x88, 20},
        {{0, 1, 0, 1}, 0x91, 12},
    };
    // An unconfigured device starts with 0x8A: A and C low out, B and C high in.
    T8255Interface fresh;
    EXPECT_EQ(fresh.ControlWord, 0x8A);
    EXPECT_EQ(fresh.InputCount, 12);
    EXPECT_EQ(fresh.HelpNumber, 18760);
    for (const Case &c : cases) {
        T8255Interface dev;
        Choose(dev, c.items);
        EXPECT_EQ(dev.ControlWord, c.word);
        EXPECT_EQ(dev.DirectionsWord(), c.word);
        EXPECT_EQ(dev.InputCount, c.inputs) << std::hex << int(c.word);
        EXPECT_EQ(dev.OutputCount(), 24 - c.inputs);
    }
}

TEST_F(Chip8255Test, PortNamesFollowTheirDirectionInThreeLanguages)
{
    struct Case {
        uint8_t language;
        const char *aOut, *cLowIn, *cHighOut;
    } const cases[] = {
        {0, "8255 Port A als Ausgang", "8255 Port C als Eingang (Bit 0..3)", "8255 Port C als Ausgang (Bit 4..7)"},
        {1, "8255 Port A as output", "8255 Port C as input (Bit 0..3)", "8255 Port C as output (Bit 4..7)"},
        {2, "8255 Port A comme sortie", "8255 Port C comme entrée (Bit 0..3)", "8255 Port C comme sortie (Bit 4..7)"},
    };
    for (const Case &c : cases) {
        // Index 0, 1 and 2 select the German, English and French strings of each case; the device
        // is made after the switch.
        Sprachen::SetLanguageIndex(c.language);
        T8255Interface dev;
        // {1,0,0,1} means A out, B in, C low in and C high out, so the three checked names each
        // show a different direction.
        Choose(dev, {1, 0, 0, 1});
        EXPECT_EQ(dev.Port(0).Name, QString::fromUtf8(c.aOut));
        EXPECT_EQ(dev.Port(2).Name, QString::fromUtf8(c.cLowIn));
        EXPECT_EQ(dev.Port(3).Name, QString::fromUtf8(c.cHighOut));
        // Port 3 is C's high half, so its first pin is C4 and its fourth pin is bit 7.
        EXPECT_EQ(dev.Port(3).Pin(0).Anschluss, QStringLiteral("C4"));
        EXPECT_EQ(dev.Port(3).Pin(3).Beschreibung, QStringLiteral("Port C - Bit 7"));
        EXPECT_EQ(dev.BiboName(), Sprachen::Pick(QStringLiteral("8255-Port"), QStringLiteral("8255 port"), QStringLiteral("Port 8255")));
    }
}

TEST_F(Chip8255Test, EveryStartProgramsTheChipThenThePortsExchangeInOrder)
{
    T8255Interface dev;
    // The C ports take base + 3, the control register, because their bits are driven by set/reset
    // words there.
    Place(dev, 0x300);
    EXPECT_EQ(dev.Port(2).BaseAddress, 0x303);
    dev.SimStart();
    // Starting writes only the control word 0x8A and nothing to the ports.
    EXPECT_EQ(space.log, (std::vector<Access>{W(0x303, 0x8A)}));
    EXPECT_EQ(chip.control, 0x8A);
    chip.outside[1] = 0x5A; // port B reads
    chip.outside[2] = 0xB0; // C high reads 1011
    size_t from = space.log.size();
    // A = $81, C0 and C2 high.
    Step(dev, {5, 0, 0, 0, 0, 0, 0, 5, 5, 0, 5, 0});
    // One step writes A, reads B, sends four set/reset words for C0..C3 (0x01 sets C0, 0x02 clears
    // C1, 0x05 sets C2, 0x06 clears C3), then reads C, whose 0xB5 carries the outside 0xB0 in its
    // high half.
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x300, 0x81), R(0x301, 0x5A), W(0x303, 0x01), W(0x303, 0x02),
                                                      W(0x303, 0x05), W(0x303, 0x06), R(0x302, 0xB5)}));
    EXPECT_EQ(chip.latch[0], 0x81);
    EXPECT_EQ(chip.latch[2] & 0x0F, 0x05);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dev.Port(1).Pin(i).Value, (0x5A >> i & 1) ? 5.0L : 0.0L) << i;
    // Port 3 is the high half shifted down: 0xB0 >> 4 gives 0x0B.
    EXPECT_EQ(dev.Port(3).PinsToWord(), 0x0B);
    // The four commands come every step, whatever the state before.
    from = space.log.size();
    Step(dev, {5, 0, 0, 0, 0, 0, 0, 5, 5, 0, 5, 0});
    // One mode set from the start, plus four bit commands in each of the two steps.
    EXPECT_EQ(space.WritesTo(0x303).size(), 1u + 8u);
    dev.SimStop();
    // The next run programs the chip again.
    dev.SimStart();
    EXPECT_EQ(chip.modeSets, 2);
    dev.SimStop();
}

TEST_F(Chip8255Test, AllInputsReadEveryPort)
{
    T8255Interface dev;
    // {0,0,0,0} makes the start write 0x9B, so every group reads from outside.
    Choose(dev, {0, 0, 0, 0});
    Place(dev, 0x300);
    dev.SimStart();
    chip.outside[0] = 0x0F;
    chip.outside[1] = 0xF0;
    chip.outside[2] = 0x3C;
    Step(dev);
    EXPECT_EQ(dev.Port(0).PinsToWord(), 0x0F);
    EXPECT_EQ(dev.Port(1).PinsToWord(), 0xF0);
    // Port C splits: outside 0x3C gives the low half 0x0C and the high half 0x3C >> 4 = 0x03.
    EXPECT_EQ(dev.Port(2).PinsToWord(), 0x0C);
    EXPECT_EQ(dev.Port(3).PinsToWord(), 0x03);
    // With no chip outputs, a step sends no set/reset words, and only the mode word is written.
    EXPECT_EQ(space.WritesTo(0x303), (std::vector<uint16_t>{0x9B}));
    // The outputs of the device are read in reverse: output 0 is C7.
    EXPECT_EQ(dev.GetOutputPinName(0), QStringLiteral("A0"));
    dev.SimStop();
}

TEST_F(Chip8255Test, LowAddressesAndARefusalProgramNothing)
{
    // Bases 0, 1 and 0xFE reach no port; together with the refusal below they leave the log empty
    // and add no report, since only one report is expected in the end.
    for (uint16_t base : {uint16_t(0), uint16_t(1), uint16_t(0xFE)}) {
        T8255Interface dev;
        Place(dev, base);
        dev.SimStart();
        Step(dev, std::vector<double>(12, 5.0));
        dev.ResetPins();
        dev.SimStop();
    }
    // The first port at 0x300 is refused: the start programs nothing, the steps touch nothing, and
    // exactly one report is raised.
    refusedFirstPorts = {0x300};
    T8255Interface dev;
    Place(dev, 0x300);
    dev.SimStart();
    Step(dev, std::vector<double>(12, 5.0));
    dev.SimStop();
    EXPECT_TRUE(space.log.empty());
    EXPECT_EQ(reports.size(), 1);
}

// Builds the pin rows a record holds for one port: description "Port <prefix> - Bit <n>" and name
// prefix plus n, counting from first; ("C", 4, 4) gives C4..C7.
std::vector<PinSpec> Pins(const QString &prefix, int first, int count)
{
    std::vector<PinSpec> pins;
    for (int i = first; i < first + count; ++i)
        pins.push_back({QStringLiteral("Port %1 - Bit %2").arg(prefix).arg(i), prefix + QString::number(i)});
    return pins;
}

TEST_F(Chip8255Test, RecordsWithSwitchedPortsReadBackTheSame)
{
    // The default device, then the control word after the framework record.
    const QByteArray defaults =
        recbytes::Device(QStringLiteral("8255-Chip"), 0x300,
                         {{QStringLiteral("8255 Port A als Ausgang"), 0x300, false, Pins("A", 0, 8)},
                          {QStringLiteral("8255 Port B als Eingang"), 0x301, true, Pins("B", 0, 8)},
                          {QStringLiteral("8255 Port C als Ausgang (Bit 0..3)"), 0x303, false, Pins("C", 0, 4)},
                          {QStringLiteral("8255 Port C als Eingang (Bit 4..7)"), 0x303, true, Pins("C", 4, 4)}}) +
        recbytes::Int(0x8A);
    T8255Interface dev;
    Place(dev, 0x300);
    // Comparing hex dumps makes a mismatch show where the bytes part.
    EXPECT_EQ(RecordOf(dev).toHex(' ').toStdString(), defaults.toHex(' ').toStdString());
    ExpectRoundTrip<T8255Interface>(defaults);

    // A record of switched ports: A in, B out, C low in, C high out.
    const QByteArray switched =
        recbytes::Device(QStringLiteral("8255-Chip"), 0x300,
                         {{QStringLiteral("8255 Port A als Eingang"), 0x300, true, Pins("A", 0, 8)},
                          {QStringLiteral("8255 Port B als Ausgang"), 0x301, false, Pins("B", 0, 8)},
                          {QStringLiteral("8255 Port C als Eingang (Bit 0..3)"), 0x303, true, Pins("C", 0, 4)},
                          {QStringLiteral("8255 Port C als Ausgang (Bit 4..7)"), 0x303, false, Pins("C", 4, 4)}}) +
        recbytes::Int(0x91);
    // Switching to {0,1,0,1} in place must give the same bytes as the hand-built record, trailing
    // word 0x91 included.
    Choose(dev, {0, 1, 0, 1});
    EXPECT_EQ(RecordOf(dev), switched);
    T8255Interface back;
    // Reading the record sets the word and the counts: B and C high are the device's inputs, 8 + 4
    // = 12, and its first input pin is B0.
    ReadPortRecord(back, switched);
    EXPECT_EQ(back.ControlWord, 0x91);
    EXPECT_EQ(back.InputCount, 12);
    EXPECT_EQ(back.GetInputPinName(0), QStringLiteral("B0"));
    EXPECT_EQ(back.Port(0).Name, QStringLiteral("8255 Port A als Eingang"));
    EXPECT_EQ(RecordOf(back), switched);

    // A stored word that is no mode-0 word, or disagrees with the ports,
    // gives way to the ports' directions.
    for (int stored : {0x12, 0x9B, -1, 0x1000}) {
        // Cuts the trailing word off the record and appends the bad one.
        QByteArray bad = switched.left(switched.size() - recbytes::Int(0x91).size()) + recbytes::Int(stored);
        T8255Interface read;
        ReadPortRecord(read, bad);
        EXPECT_EQ(read.ControlWord, 0x91) << stored;
    }
}

TEST_F(Chip8255Test, DirectionRowsOnlyOutsideARunAndCancelRestoresEverything)
{
    // OnShow runs with the open dialog and sets its values as a user would.
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<T8255Interface>());
    auto &dev = static_cast<T8255Interface &>(*host.Driver());
    // Starts from A and B out, with both C halves in.
    Choose(dev, {1, 1, 0, 0});
    const QByteArray before = RecordOf(dev);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Row 0 is the address and row 1 the heading; rows 2 to 5 are ports A, B, C low and C
        // high.
        ASSERT_EQ(dlg.ShownRowCount(), 7);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Basisadresse [hex]"));
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Richtung"));
        EXPECT_EQ(dlg.Row(2).Name, QStringLiteral("Port A"));
        EXPECT_EQ(dlg.Row(5).Name, QStringLiteral("Port CH"));
        EXPECT_EQ(dlg.Row(2).Items, (QStringList{QStringLiteral("Eingang"), QStringLiteral("Ausgang")}));
        // Row values are item indexes: port A is output (1) and C low is input (0).
        EXPECT_EQ(dlg.Row(2).Value.Number, 1);
        EXPECT_EQ(dlg.Row(4).Value.Number, 0);
        EXPECT_EQ(dlg.Row(4).Width, 100);
        // These edits are made without choosing OK, so the dialog ends in cancel and the changes
        // must be dropped.
        dlg.Value(2).Number = 0;
        dlg.Value(3).Number = 0;
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(RecordOf(dev), before);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Only A switches to input and C high to output, giving {0,1,0,1} and word 0x91.
        dlg.Value(2).Number = 0;
        dlg.Value(5).Number = 1;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(dev.ControlWord, 0x91); // A and C low read
    // The host takes its counts from the driver: 12 each way.
    EXPECT_EQ(host.InputCount, 12);
    EXPECT_EQ(host.OutputCount, 12);

    // During a run the dialog offers the address only; OK keeps the directions.
    dev.SimRunning = true;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.ShownRowCount(), 1);
        dlg.Choose(PropertyDialog::mrOK);
    };
    // Drives the dialog's steps one by one: create it, load the fields, show it, apply, then
    // release it.
    dev.KonfigDialog = dev.CreateKonfigDialog();
    dev.getKonfigData();
    EXPECT_EQ(dev.ShowKonfigDialog(), PropertyDialog::mrOK);
    dev.ApplyKonfig();
    dev.KonfigDialog.reset();
    // Applying during a run leaves the directions alone, so the word stays 0x91.
    EXPECT_EQ(dev.ControlWord, 0x91);
}

} // namespace
