// The ELV ADA16-2, ADA8 and PIO32 cards: the converters' register sequences
// and waits against models, the ADA8's shared control byte, the PIO32's
// words and info lines, and the records.
#include "../portio/PortIoTestSupport.h"
#include "../portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/cards/elv_cards/ADA162.h"
#include "hardware/cards/elv_cards/ADA8.h"
#include "hardware/cards/elv_cards/PIO32.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/ComponentRecord.h"

namespace {

using namespace portio_test;
using recbytes::PinSpec;

// The ADA16-2's converter: a start code at base, the status byte at
// base + 2, the result's low byte at base and high byte at base + 1.
struct Ada16Model : SimulatedPortDevice {
    // Values Read hands back: low for offset 0, high for offset 1, and status for any other
    // offset.
    uint8_t status = 0, low = 0, high = 0;
    // Every byte written to base is a start code; the model keeps these and ignores other writes.
    std::vector<uint8_t> startCodes;
    uint8_t Read(uint16_t offset) override { return offset == 0 ? low : offset == 1 ? high : status; }
    void Write(uint16_t offset, uint8_t value) override
    {
        if (offset == 0)
            startCodes.push_back(value);
    }
};

class ElvCardsTest : public PortIoTest {
protected:
    void SetUp() override
    {
        PortIoTest::SetUp();
        // TADA8 keeps one control byte for all ADA8 cards in a static; zeroing it here keeps a
        // byte left by one test out of the next.
        TADA8::SharedControl() = 0;
    }
};

// The card starts a conversion in one step and reads it in a later one, so a result always lags
// its start by at least one step.
TEST_F(ElvCardsTest, Ada16ConvertsInTheBackgroundOfTheSteps)
{
    Ada16Model model;
    space.Attach(0x300, 6, &model);
    TADA162 card;
    // Resolution index r gives 16 - r bits: 4 is 12 bit (RawMax 4095), 6 is 10 bit, 7 is 9 bit,
    // and 0 is 16 bit (65535).
    card.SetResolution(4); // 12 bit
    EXPECT_EQ(card.Inputs().Pin(0).RawMax, 4095);
    card.SimStart();
    TADA162AInPort &in = card.Inputs();
    int nested = 0;
    // Counts circuit steps made while the port waits for the converter.
    in.OnWaitStep = [&] { ++nested; };

    size_t from = space.log.size();
    in.MachEsJetzt(); // start channel 0 and wait 2 ms, stepping
    std::vector<Access> start = space.Since(from);
    // The first step only writes start code 0x40 for channel 0 and then waits; the code is 0x40
    // plus the channel, so channel 1 gets 0x41.
    EXPECT_EQ(start, (std::vector<Access>{W(0x300, 0x40)}));
    EXPECT_GT(nested, 0);
    model.status = 0x00;
    from = space.log.size();
    in.MachEsJetzt(); // not ready: the status is polled, nothing else
    EXPECT_EQ(space.Since(from), (std::vector<Access>{R(0x302, 0)}));
    model.status = 0x05; // ready, positive
    model.low = 0xFF;
    model.high = 0x0F;
    from = space.log.size();
    in.MachEsJetzt();
    const std::vector<Access> read = space.Since(from);
    // A ready conversion is read as status first, then the high byte, then the low byte, and the
    // next channel is started at once with 0x41.
    EXPECT_EQ(read, (std::vector<Access>{R(0x302, 5), R(0x301, 0x0F), R(0x300, 0xFF), W(0x300, 0x41)}));
    // Raw 0x0FFF is 4095 of RawMax 4095, which is full scale: 4095 * 2 / 4095 = 2.0.
    EXPECT_EQ(Out(card, QStringLiteral("AD0")), 2.0);
    // The next step starts channel 1 again, with its 2 ms wait.
    from = space.log.size();
    in.MachEsJetzt();
    // The step after a read writes start code 0x41 once more without polling the status.
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x300, 0x41)}));

    // Status bit 2 gives the sign (0x05 positive, 0x01 negative) and bit 1 overflow (0x07); the
    // value is raw * 2 / RawMax, so 0x8000 at 16 bit is 32768 * 2 / 65535.
    struct Case {
        uint8_t status;
        uint8_t high, low;
        int resolution;
        double value;
    } const cases[] = {
        {0x01, 0x0F, 0xFF, 4, -2.0}, // negative input
        {0x07, 0x00, 0x12, 4, 2.0},  // overflow: the raw maximum, whatever the data
        {0x05, 0xFF, 0xFF, 0, 0.0},  // $FFFF counts as 0
        {0x05, 0x80, 0x00, 0, 32768 * 2.0 / 65535},
    };
    for (const Case &c : cases) {
        card.SetResolution(c.resolution);
        model.status = c.status;
        model.high = c.high;
        model.low = c.low;
        // The channel to read is taken before the step, because the step also starts the next
        // channel and moves Channel on.
        const int channel = in.Channel;
        in.MachEsJetzt(); // read (a conversion was started)
        EXPECT_NEAR(double(in.Pin(channel).Value), c.value, 1e-12) << int(c.status);
        in.MachEsJetzt(); // start the next
    }
    card.SimStop();
}

TEST_F(ElvCardsTest, Ada16OutputsOneChannelPerStep)
{
    TADA162 card;
    // Without Place the card uses base 0x300, so its outputs go to 0x301 and 0x302.
    card.SimStart();
    // Three steps send channels 0, 1 and 2, so the next step sends channel 3.
    for (int i = 0; i < 3; ++i)
        card.Ports[0]->MachEsJetzt();
    card.Ports[0]->SetPinValue(3, -2.0L);
    const size_t from = space.log.size();
    card.Ports[0]->MachEsJetzt();
    // Channel 3 goes in the high nibble of base + 2, with data bits 8..11 in its low nibble, then
    // the low byte goes to base + 1; -2.0 maps to raw 0.
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x302, 0x30), W(0x301, 0x00)}));
    card.Ports[0]->SetPinValue(4, 2.0L);
    card.Ports[0]->MachEsJetzt();
    // 2.0 is the full 0xFFF: 0x4F carries channel 4 and the top nibble F, and 0x301 gets 0xFF.
    EXPECT_EQ(space.WritesTo(0x302).back(), 0x4F);
    EXPECT_EQ(space.WritesTo(0x301).back(), 0xFF);
    // Channels 5, 6 and 7 are sent here; the step after them wraps the count back to 0.
    for (int i = 0; i < 3; ++i)
        card.Ports[0]->MachEsJetzt();
    card.Ports[0]->MachEsJetzt(); // after channel 7 comes 0
    EXPECT_EQ(space.WritesTo(0x302).back() >> 4, 0);
    card.SimStop();
    // Every start begins at channel 0.
    card.SimStart();
    card.Ports[0]->MachEsJetzt();
    EXPECT_EQ(space.WritesTo(0x302).back() >> 4, 0);
    card.SimStop();
}

TEST_F(ElvCardsTest, Ada16RecordKeepsTheResolution)
{
    TADA162 card;
    card.SetResolution(6);
    const QByteArray bytes = RecordOf(card);
    // The resolution index is the last field of the record.
    ASSERT_TRUE(bytes.endsWith(recbytes::Int(6)));
    ExpectRoundTrip<TADA162>(bytes);
    TADA162 back;
    ReadPortRecord(back, bytes);
    EXPECT_EQ(back.Inputs().Resolution(), 6);
    EXPECT_EQ(back.Inputs().Pin(7).RawMax, 1023);
    TADA162 bad;
    // Index 8 is out of range, so the card falls back to index 0, which is 16 bit.
    ReadPortRecord(bad, bytes.left(bytes.size() - 2) + recbytes::Int(8));
    EXPECT_EQ(bad.Inputs().Resolution(), 0);
    EXPECT_EQ(bad.Inputs().Pin(0).RawMax, 65535);

    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TADA162>());
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Value.Text, QStringLiteral("0300"));
        EXPECT_EQ(dlg.Row(1).Name, QStringLiteral("Auflösung"));
        EXPECT_EQ(dlg.Row(1).Width, 90);
        // Items follow the index, so item 7 is 9 bit, and choosing it sets RawMax 511.
        EXPECT_EQ(dlg.Row(1).Items.at(7), QStringLiteral("  9 Bit"));
        dlg.Value(1).Number = 7;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(static_cast<TADA162 &>(*host.Driver()).Inputs().Pin(0).RawMax, 511);
}

TEST_F(ElvCardsTest, Ada8LatchesOneChannelInTwoStepsAndReadsAllWithBusyWaits)
{
    TADA8 card;
    card.SimStart();
    auto &out = static_cast<TADA8AOutPort &>(*card.Ports[0]);
    // Setting the channel directly makes this step send channel 5.
    out.Channel = 5;
    out.SetPinValue(5, 2.55L);
    size_t from = space.log.size();
    out.MachEsJetzt();
    // Bit 6 (0x40) goes out with the shared byte, then again with channel 5 in bits 0..2 (0x45),
    // then the data: 2.55 is full scale, 255.
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x303, 0x40), W(0x303, 0x45), W(0x302, 255)}));
    from = space.log.size();
    out.MachEsJetzt();
    // The next step clears bit 6, leaving 0x05, which also becomes the shared byte.
    EXPECT_EQ(space.Since(from), (std::vector<Access>{W(0x303, 0x05)}));
    EXPECT_EQ(TADA8::SharedControl(), 0x05);

    auto &in = static_cast<TADA8AInPort &>(*card.Ports[1]);
    int nested = 0;
    in.OnWaitStep = [&] { ++nested; };
    for (uint16_t c = 0; c < 8; ++c)
        space.Out(0x300, 0); // a constant reading
    from = space.log.size();
    in.MachEsJetzt();
    const std::vector<Access> read = space.Since(from);
    // Each of the eight channels takes three accesses: the control byte, a write to base, then the
    // read.
    ASSERT_EQ(read.size(), 8u * 3u);
    // The input channel goes in bits 3..5 beside the output's 5 in bits 0..2: channel 1 gives 0x05
    // | 1 << 3 = 0x0D, and channel 7 gives 0x3D.
    EXPECT_EQ(read[0], W(0x303, 0x05)); // channel 0 in bits 3 .. 5
    EXPECT_EQ(read[3], W(0x303, 0x0D));
    EXPECT_EQ(read[21], W(0x303, 0x3D));
    EXPECT_EQ(read[1], W(0x300, 0));
    // The waits between the accesses are kept: at least 0.1 ms after the control byte and at least
    // 0.3 ms before the read.
    EXPECT_GE(read[1].at - read[0].at, Ms(0.1));
    EXPECT_GE(read[2].at - read[1].at, Ms(0.3));
    EXPECT_EQ(nested, 0); // busy waits do not step the circuit
    card.SimStop();

    // A second card sends the byte the first one left.
    TADA8 second;
    Place(second, 0x310);
    second.SimStart();
    second.Ports[0]->MachEsJetzt();
    // The second card starts from the byte the first one left, 0x3D, with bit 6 set: 0x7D.
    EXPECT_EQ(space.WritesTo(0x313).front(), 0x3D | 0x40);
    second.SimStop();
}

TEST_F(ElvCardsTest, Pio32WordsBytesAndInfoLines)
{
    TPIO32 card;
    EXPECT_EQ(card.InputCount, 32);
    EXPECT_EQ(card.GetInputPinName(16), QStringLiteral("2A2"));
    EXPECT_EQ(card.GetInputPinName(31), QStringLiteral("3A9"));
    EXPECT_EQ(card.GetInputComment(31), QStringLiteral("Bu 3 - Pin 9"));
    EXPECT_EQ(card.GetOutputPinName(0), QStringLiteral("1E20"));
    EXPECT_EQ(card.GetOutputComment(16), QStringLiteral("Bu 2 - Pin 15"));
    Place(card, 0x300);
    space.Out(0x302, 0x81);
    card.SimStart();
    const size_t from = space.log.size();
    std::vector<double> pins(32, 0.0);
    pins[0] = pins[15] = pins[16] = pins[31] = 5;
    // Pins 0, 15, 16 and 31 high make 0x8001 for both output words, written at base and base + 2;
    // then the four input bytes are read one by one, 0x300 to 0x303.
    Step(card, pins);
    EXPECT_EQ(space.Since(from), (std::vector<Access>{WW(0x300, 0x8001), WW(0x302, 0x8001), R(0x300, 0x01),
                                                      R(0x301, 0x80), R(0x302, 0x01), R(0x303, 0x80)}));
    // 1E20 is output 0, from bit 0 of the byte at 0x300; 2E15 is output 16, from bit 0 of the byte
    // at 0x302; 1E21 is bit 1 and reads 0.
    EXPECT_EQ(Out(card, QStringLiteral("1E20")), 5.0);
    EXPECT_EQ(Out(card, QStringLiteral("2E15")), 5.0);
    EXPECT_EQ(Out(card, QStringLiteral("1E21")), 0.0);
    card.SimStop();
    card.UpdateInfo();
    // Info names each of the four addresses the card uses, as $ followed by four hex digits.
    EXPECT_EQ(card.Info, (QStringList{QStringLiteral("ELV-PIO32-Karte: $0300"), QStringLiteral("ELV-PIO32-Karte: $0301"),
                                      QStringLiteral("ELV-PIO32-Karte: $0302"), QStringLiteral("ELV-PIO32-Karte: $0303")}));
    // At base 0x20 the card lists no address and answers "keine".
    Place(card, 0x20);
    card.UpdateInfo();
    EXPECT_EQ(card.Info, QStringList{QStringLiteral("ELV-PIO32-Karte: keine")});

    std::vector<PinSpec> outs, ins;
    // The record's pin rows are taken from the card itself, so only outs[24] and ins[24] are
    // checked by value.
    for (const auto &pin : card.Ports[0]->Pins)
        outs.push_back({pin->Beschreibung, pin->Anschluss});
    for (const auto &pin : card.Ports[1]->Pins)
        ins.push_back({pin->Beschreibung, pin->Anschluss});
    EXPECT_EQ(outs[24].name, QStringLiteral("3A2"));
    EXPECT_EQ(ins[24].comment, QStringLiteral("Bu 3 - Pin 15"));
    TPIO32 fresh;
    // A fresh card has base 0 and lists its outputs before its inputs.
    EXPECT_EQ(RecordOf(fresh), recbytes::Device(QStringLiteral("ELV-PIO32-Karte"), 0,
                                              {{QStringLiteral("Digitalausgänge"), 0, false, outs},
                                               {QStringLiteral("Digitaleingänge"), 0, true, ins}}));
}

TEST_F(ElvCardsTest, RecordsOfTheAda8AndTexts)
{
    std::vector<PinSpec> da, ad;
    // Both ports number their channels 0..7 and differ only in the DA/AD name prefix.
    for (int i = 0; i < 8; ++i) {
        da.push_back({QStringLiteral("Kanal %1").arg(i), QStringLiteral("DA%1").arg(i), 0, 2.55L, true});
        ad.push_back({QStringLiteral("Kanal %1").arg(i), QStringLiteral("AD%1").arg(i), 0, 2.55L, true});
    }
    const QByteArray bytes = recbytes::Device(QStringLiteral("ELV ADA8 Wandlerkarte"), 0x300,
                                              {{QStringLiteral("Analogausgänge"), 0x300, false, da},
                                               {QStringLiteral("Analogeingänge"), 0x300, true, ad}});
    TADA8 card;
    EXPECT_EQ(RecordOf(card).toHex(' ').toStdString(), bytes.toHex(' ').toStdString());
    ExpectRoundTrip<TADA8>(bytes);
    // Index 2 switches the card names to French; each card is made after the switch.
    Sprachen::SetLanguageIndex(2);
    EXPECT_EQ(TADA8().Name, QStringLiteral("Carte d´exetension ELV ADA8"));
    EXPECT_EQ(TADA162().Name, QStringLiteral("Carte ELV ADA16-2"));
    EXPECT_EQ(TPIO32().Name, QStringLiteral("Carte d´extension ELV-PIO32"));
}

TEST_F(ElvCardsTest, BelowAddress255TheConvertersTouchNothing)
{
    // All three cards are held as TIOInterface and placed at base 0x10.
    std::vector<std::unique_ptr<TIOInterface>> cards;
    cards.push_back(std::make_unique<TADA162>());
    cards.push_back(std::make_unique<TADA8>());
    cards.push_back(std::make_unique<TPIO32>());
    for (auto &card : cards) {
        // Base 0x10 is below 255, where none of the three cards issues any access.
        Place(*card, 0x10);
        card->SimStart();
        for (int i = 0; i < 4; ++i)
            Step(*card, std::vector<double>(size_t(card->InputCount), 1.0));
        card->SimStop();
    }
    // Nothing reached the port space and nothing was requested, for all three cards.
    EXPECT_TRUE(space.log.empty());
    EXPECT_TRUE(requests.empty());
}

} // namespace
