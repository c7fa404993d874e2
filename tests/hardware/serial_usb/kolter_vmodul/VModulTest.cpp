// Kolter's VModul boxes on a handle of their own, with a model of the
// box's shift registers on the scripted line: 16-bit words out under RTS
// clocked by the break state (RS232) or a written 0 byte (USB), the first
// state of every run, inputs from CTS after a load strobe at most every
// 10 or 16 ms, A/D channels asked and read in turn with their jumper
// ranges, the USB adapter's inverted CTS.
#include "../com_boxes/ShiftRegisterBox.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/kolter_vmodul/VModul.h"
#include "hardware/serial_usb/kolter_vmodul/VModulAD.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;

// Each line event goes to the shift-register model, which records the words and bit counts clocked
// in and answers reads from toRead.
class VModulTest : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        line->box = [this](LineState &l, const LineEvent &e) { model(l, e); };
    }
    // Drops the start's line events and the model's record, so each test sees only its own steps.
    void Start(TPrivateLineDevice &d)
    {
        d.SetComNumber(1);
        d.UpdatePorts();
        d.SimStart();
        line->Take();
        model.Clear();
    }
    ShiftRegisterBox model;
};

TEST_F(VModulTest, Rs232BoxWritesSixteenBitsClockedByTheBreakState)
{
    TVModul d;
    Start(d);
    d.SetPinValue(0, 5);  // R1
    d.SetPinValue(15, 5); // R16
    d.MachEsJetzt();
    const QStringList pulse = {"BRK0", "BRK1", "BRK0"};
    QStringList expected = {"RTS1"};
    // Bits go out first bit first: bit 0 (R1) and bit 15 (R16) raise DTR, each bit followed by a
    // break pulse, which gives 0x8001.
    for (int k = 0; k < 16; ++k)
        expected << ((k == 0 || k == 15) ? "DTR1" : "DTR0") << pulse;
    expected << "RTS0";
    const QStringList events = line->Take();
    // Only the leading events are compared, since more may follow the write within the same step.
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(events.mid(0, expected.size()), expected);
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x8001}));
    EXPECT_EQ(model.writtenBits, (std::vector<int>{16}));
    // The same state again writes nothing; the first state of a run does,
    // R1 alone included.
    model.written.clear();
    // 20 ms later with nothing changed, nothing is written.
    clock.AdvanceMs(20);
    d.MachEsJetzt();
    EXPECT_TRUE(model.written.empty());
    d.SimStop();
    d.SetPinValue(15, 0);
    // After stop and a new start, the first step writes the state with only R1 set, 0x0001.
    Start(d);
    d.MachEsJetzt();
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x0001}));
}

TEST_F(VModulTest, Rs232InputsAfterALoadStrobeAtMostEveryTenMilliseconds)
{
    TVModul d;
    Start(d);
    // Two words are queued, and the first read takes 0xC003.
    model.toRead = {0xC003, 0x0F0F};
    clock.AdvanceMs(20);
    d.MachEsJetzt();
    TIOPort &in = *d.Ports[1];
    EXPECT_EQ(in.PinsToWord(), 0xC003);
    d.MachEsJetzt(); // within 10 ms of the end of the last read
    EXPECT_EQ(in.PinsToWord(), 0xC003);
    // 11 ms later the next read takes the second word, 0x0F0F.
    clock.AdvanceMs(11);
    d.MachEsJetzt();
    EXPECT_EQ(in.PinsToWord(), 0x0F0F);
}

TEST_F(VModulTest, UsbBoxesClockWithAZeroByteOnTheirOwnLineSettings)
{
    TVModulUSB d;
    d.SetComNumber(1);
    d.SimStart();
    EXPECT_EQ(line->applied.Baud, 256000u);
    EXPECT_EQ(line->applied.DataBits, 7);
    QStringList pulses = {"BRK0", "DTR0", "RTS0", "SLEEP5"};
    for (int i = 0; i < 8; ++i)
        pulses << "DTR0" << "RTS1" << "SLEEP3" << "DTR0" << "RTS0";
    // Baud 256000 and 7 data bits are applied, then eight reset pulses follow, each raising RTS
    // with a 3 ms sleep.
    EXPECT_EQ(line->Take(), pulses);
    model.toRead = {0x1234};
    d.SetPinValue(1, 5);
    clock.AdvanceMs(20);
    d.MachEsJetzt();
    // Pin 1 gives the word 0x0002, and the same step reads 0x1234.
    EXPECT_EQ(model.written, (std::vector<uint16_t>{0x0002}));
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x1234);
    const QStringList events = line->Take();
    // The step writes 32 zero bytes as its clock in place of the break pulses.
    EXPECT_EQ(events.count(QStringLiteral("W:00")), 32);
    EXPECT_EQ(events.mid(0, 4), (QStringList{"RTS1", "DTR0", "BRK0", "W:00"}));

    TxcomUSB proto;
    EXPECT_EQ(proto.Ports[0]->Pin(0).Anschluss, QStringLiteral("O1"));
    EXPECT_EQ(proto.Ports[1]->Name, S("TTL-Eingänge"));
    EXPECT_EQ(proto.InputCount, 16);
}

TEST_F(VModulTest, AnalogueChannelsAreAskedThenReadWithTheirJumperRange)
{
    TVModulAD d;
    // Range 2 is the +/-5 V jumper range, as the text checked below shows.
    d.SetRange(2);
    Start(d);
    EXPECT_EQ(line->opens, 1);
    TIOPort &port = *d.Ports[0];
    EXPECT_EQ(port.Pin(3).Lower, -5.0L);
    EXPECT_EQ(port.Pin(3).Upper, 5.0L);
    clock.AdvanceMs(10);
    d.MachEsJetzt(); // asks for channel 1 (index 0)
    EXPECT_EQ(model.written, (std::vector<uint16_t>{1}));
    // The channel number goes out as an 8-bit word.
    EXPECT_EQ(model.writtenBits, (std::vector<int>{8}));
    model.toRead = {65535};
    d.MachEsJetzt(); // within 9 ms: nothing
    clock.AdvanceMs(9);
    d.MachEsJetzt(); // reads 16 bits into A0
    // 65535, the top of the raw range, gives +5 V, the top of range 2.
    EXPECT_EQ(port.Pin(0).Value, 5.0L);
    clock.AdvanceMs(9);
    d.MachEsJetzt(); // asks for channel 2
    EXPECT_EQ(model.written.back(), 2);
    model.toRead = {0};
    clock.AdvanceMs(9);
    d.MachEsJetzt();
    // The answer 0 for channel 2 gives the bottom of the range, -5 V.
    EXPECT_EQ(port.Pin(1).Value, -5.0L);
    // Changing the range to 5 sets 0 to 25 V on the pins at once.
    d.SetRange(5);
    EXPECT_EQ(port.Pin(15).Upper, 25.0L);
    EXPECT_EQ(port.Pin(15).Lower, 0.0L);
    EXPECT_EQ(TVModulAD::RangeTexts().value(2), S("+/-  5,0 V"));
}

TEST_F(VModulTest, UsbAnalogueReadsInvertedCtsAndTheMiniBoxAlwaysAsksChannelOne)
{
    TVModulADUSB d;
    Start(d);
    // The adapter inverts CTS: a line that stays off reads all ones.
    clock.AdvanceMs(10);
    d.MachEsJetzt();
    clock.AdvanceMs(10);
    d.MachEsJetzt();
    EXPECT_EQ(d.Ports[0]->Pin(0).GetRaw(), 65535);

    TMini_AD mini;
    Start(mini);
    for (int cycle = 0; cycle < 3; ++cycle) {
        model.toRead = {uint16_t(0xFFFF - 1000 * cycle)};
        clock.AdvanceMs(10);
        mini.MachEsJetzt();
        clock.AdvanceMs(10);
        mini.MachEsJetzt();
        // The mini box inverts as well: the queued 0xFFFF - 1000*cycle reads raw 1000*cycle, e.g.
        // 0xFFFF reads 0.
        EXPECT_EQ(mini.Ports[0]->Pin(0).GetRaw(), 1000 * cycle);
    }
    // Each of the three cycles asks for channel 1 again.
    EXPECT_EQ(model.written, (std::vector<uint16_t>{1, 1, 1}));
}

TEST_F(VModulTest, RecordsDialogAndNames)
{
    TVModulAD d;
    d.SetRange(3);
    d.SetComNumber(4);
    d.UpdatePorts();
    std::vector<PinSpec> pins;
    for (int n = 0; n < 16; ++n)
        pins.push_back({S("Analog ") + QString::number(n), S("A") + QString::number(n), 0, 5, false, 0, 65535});
    // The record starts with the range as an integer, then the device with COM 4 and 16 analog
    // pins from 0 to 5 V for range 3.
    const QByteArray expected = Int(3) + Device(S("Kolter VModul A/D"), 4, {{S("Analogeingänge"), 4, true, pins}});
    QByteArray bytes;
    ValueWriter writer(bytes);
    d.writeToStream(writer);
    EXPECT_EQ(bytes, expected);
    TVModulAD back;
    ValueReader reader(expected);
    back.readFromStream(reader);
    EXPECT_EQ(back.Range(), 3);
    EXPECT_EQ(back.ComNumber(), 4);

    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TVModulAD>());
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int range = dlg.FindRow(S("Bereich [Jumper]"));
        ASSERT_GE(range, 0);
        EXPECT_EQ(dlg.Row(range).Items.size(), 6);
        // Item 4 is chosen for the range and 2 for COM, so after OK the pins of range 4 have an
        // upper bound of 2.5 V.
        dlg.Value(range).Number = 4;
        dlg.Value(dlg.FindRow(QStringLiteral("COM"))).Number = 2;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    auto &ad = static_cast<TVModulAD &>(*host.Driver());
    EXPECT_EQ(ad.Range(), 4);
    EXPECT_EQ(ad.ComNumber(), 2);
    EXPECT_EQ(ad.Ports[0]->Pin(0).Upper, 2.5L);

    const struct {
        std::unique_ptr<TIOInterface> device;
        const char *praefix;
        int inputs, outputs;
    } rows[] = {{std::make_unique<TVModul>(), "VModul", 16, 16}, {std::make_unique<TVModulUSB>(), "VM", 16, 16},
                {std::make_unique<TxcomUSB>(), "Proto", 16, 16},  {std::make_unique<TVModulADUSB>(), "VM-AD", 0, 16},
                {std::make_unique<TMini_AD>(), "VAD", 0, 1}};
    // Each box type has its own prefix and pin counts.
    for (const auto &row : rows) {
        EXPECT_EQ(row.device->Praefix(), QString::fromLatin1(row.praefix));
        EXPECT_EQ(row.device->InputCount, row.inputs);
        EXPECT_EQ(row.device->OutputCount(), row.outputs);
    }
}

} // namespace
