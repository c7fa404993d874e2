// Conrad's daisy-chained relay cards and Velleman's K8056 on a scripted
// line: their frames from the pin states, only changes sent (and the first
// state of every run), the pauses after a frame, the clamped settings,
// records and dialogs.
#include "../com_boxes/ScriptedLine.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/relay_cards/K8056.h"
#include "hardware/serial_usb/relay_cards/RelayFrames.h"
#include "hardware/serial_usb/relay_cards/SerRelais.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/TestSupport.h"
#include "support/ComponentRecord.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;

// LineTest supplies the scripted line and the clock that these tests drive.
class RelayCardsTest : public LineTest {};

TEST(RelayFrames, ChecksOfBothCards)
{
    // A Conrad frame is command 3, card address, data and a check that is the XOR of the first
    // three: 0x03 ^ 0x02 ^ 0x05 = 0x04, and 0x03 ^ 0x3C ^ 0xFF = 0xC0.
    EXPECT_EQ(RelayFrames::ConradFrame(2, 0x05), QByteArray("\x03\x02\x05\x04", 4));
    EXPECT_EQ(RelayFrames::ConradFrame(60, 0xFF), QByteArray("\x03\x3C\xFF\xC0", 4));
    // The K8056 relay byte reverses the bit order: 0x86 = 10000110 becomes 01100001 = 0x61.
    EXPECT_EQ(RelayFrames::K8056RelayByte(0x01), 0x80);
    EXPECT_EQ(RelayFrames::K8056RelayByte(0x86), 0x61);
    // 0x0D + 0x01 + 0x42 + 0x80 = 0xD0, so the check byte is 0x100 - 0xD0 = 0x30.
    EXPECT_EQ(RelayFrames::K8056Frame(1, 0x80), QByteArray("\x0D\x01\x42\x80\x30", 5));
    // The check byte makes the sum of the frame 0 modulo 256.
    const QByteArray frame = RelayFrames::K8056Frame(255, 0xFF);
    int sum = 0;
    for (char c : frame)
        sum += uint8_t(c);
    EXPECT_EQ(sum % 256, 0);
}

TEST_F(RelayCardsTest, ConradCardsSendTheirStateAtStartAndThenOnlyChanges)
{
    TSerRelais d;
    d.SetKartenAnz(2);
    d.SetComPort(1);
    // Two cards of eight relays give 16 inputs; pin names prefix the relay with the card number,
    // as in 2K1.
    EXPECT_EQ(d.InputCount, 16);
    EXPECT_EQ(d.Ports[1]->Name, S("Relaiskarte 2"));
    EXPECT_EQ(d.Ports[1]->Pin(0).Anschluss, QStringLiteral("2K1"));
    d.SimStart();
    EXPECT_EQ(line->applied.Baud, 19200u);
    EXPECT_EQ(line->applied.DataBits, 8);
    // The start sends a frame before any step; its check byte is 0x01 ^ 0x01 ^ 0x00 = 0x00.
    EXPECT_EQ(line->Take(), (QStringList{"W:01 01 00 00"}));
    // Pins 8 and 10 are bits 0 and 2 of card 2, so its data byte is 0x05.
    d.SetPinValue(8, 5);  // 2K1
    d.SetPinValue(10, 5); // 2K3
    d.MachEsJetzt();
    // The first step of a run sends every card, also one whose relays are
    // all off (a card left on by the last run goes off).
    EXPECT_EQ(line->Take(), (QStringList{"W:03 01 00 02", "SLEEP10", "W:03 02 05 04", "SLEEP10"}));
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    // Pin 7 is bit 7 of card 1: data 0x80, check 0x03 ^ 0x01 ^ 0x80 = 0x82. Card 2 is unchanged
    // and is not sent.
    d.SetPinValue(7, 5); // 1K8
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:03 01 80 82", "SLEEP10"}));
    d.SimStop();
    // After a restart both cards are sent again in the first step, even though their states did
    // not change.
    d.SimStart();
    line->Take();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:03 01 80 82", "SLEEP10", "W:03 02 05 04", "SLEEP10"}));
}

TEST_F(RelayCardsTest, CardCountIsClampedAndTheDialogRebuildsTheCards)
{
    TSerRelais d;
    // The card count is kept between 1 and 60.
    d.SetKartenAnz(0);
    EXPECT_EQ(d.KartenAnz(), 1);
    d.SetKartenAnz(61);
    EXPECT_EQ(d.KartenAnz(), 60);
    EXPECT_EQ(d.Ports.size(), 60u);
    EXPECT_EQ(d.Ports[59]->Pin(7).Anschluss, QStringLiteral("60K8"));

    // This first dialog is not confirmed with OK, so the 3 entered is dropped and the host keeps
    // one card's 8 inputs.
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TSerRelais>());
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int row = dlg.FindRow(S("Karten"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(dlg.Row(row).Maximum, 60);
        EXPECT_EQ(dlg.Row(row).Minimum, 1);
        EXPECT_GE(dlg.FindRow(QStringLiteral("COM")), 0);
        // The COM row must come before the card row.
        EXPECT_LT(dlg.FindRow(QStringLiteral("COM")), row);
        dlg.Value(row).Number = 3;
    };
    host.EditProperties();
    EXPECT_EQ(host.InputCount, 8);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(S("Karten"))).Number = 3;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(host.InputCount, 24);
    EXPECT_EQ(host.Input(23).Name, QStringLiteral("3K8"));
    // During a run the card count is not offered.
    host.Driver()->SimRunning = true;
    user.OnShow = [](ScriptedPropertyDialog &dlg) { EXPECT_EQ(dlg.FindRow(S("Karten")), -1); };
    // The dialog is built, filled and shown by hand, then released so the driver does not keep it.
    host.Driver()->KonfigDialog = host.Driver()->CreateKonfigDialog();
    host.Driver()->getKonfigData();
    host.Driver()->ShowKonfigDialog();
    host.Driver()->KonfigDialog.reset();
}

TEST_F(RelayCardsTest, K8056SendsItsFrameAndWaitsWhileTheCircuitSteps)
{
    TK8056 d;
    d.SetComPort(1);
    int nestedSteps = 0;
    // Counts the steps the port runs while it waits after sending a frame.
    d.Ports[0]->OnWaitStep = [&] { ++nestedSteps; };
    d.SimStart();
    EXPECT_EQ(line->applied.Baud, 2400u);
    line->Take();
    d.SetPinValue(0, 5); // R1
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:0D 01 42 80 30"}));
    // The circuit stepped during the wait, and Busy is cleared again once the wait is over.
    EXPECT_GT(nestedSteps, 0);
    EXPECT_FALSE(d.Ports[0]->Busy);
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    // The card address is kept between 1 and 255.
    d.SetKartenAdresse(0);
    EXPECT_EQ(d.KartenAdresse(), 1);
    d.SetKartenAdresse(300);
    EXPECT_EQ(d.KartenAdresse(), 255);
    d.SetPinValue(0, 0);
    // Bit reversal moves R8 to bit 0. The check is 0x100 - (0x0D + 0xFF + 0x42 + 0x01) % 256 =
    // 0x100 - 0x4F = 0xB1.
    d.SetPinValue(7, 5); // R8 -> bit 0
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:0D FF 42 01 B1"}));
}

TEST_F(RelayCardsTest, RecordsAgainstHandBuiltBytes)
{
    TSerRelais cards;
    cards.SetKartenAnz(2);
    cards.SetComPort(4);
    std::vector<PortSpec> ports;
    for (int card = 1; card <= 2; ++card) {
        std::vector<PinSpec> pins;
        for (int k = 1; k <= 8; ++k)
            pins.push_back({S("Relais ") + QString::number(k), QString::number(card) + S("K") + QString::number(k)});
        ports.emplace_back(S("Relaiskarte ") + QString::number(card), 0, false, pins);
    }
    // The record is the card count, then the device block, then the COM number.
    const QByteArray expected = Int(2) + Device(S("serielle Relaiskarten"), 4, ports) + Int(4);
    EXPECT_EQ(RecordOf(cards), expected);
    TSerRelais back;
    ValueReader reader(expected);
    back.readFromStream(reader);
    EXPECT_EQ(back.KartenAnz(), 2);
    EXPECT_EQ(back.ComNumber, 4);
    EXPECT_EQ(RecordOf(back), expected);

    TK8056 relay;
    relay.SetKartenAdresse(7);
    relay.SetComPort(2);
    std::vector<PinSpec> pins;
    for (int k = 1; k <= 8; ++k)
        pins.push_back({S("Relais ") + QString::number(k), S("R") + QString::number(k)});
    // The K8056 record leads with the card address 7 instead of a card count.
    const QByteArray k8056 = Int(7) + Device(S("Velleman K8056"), 2, {{S("Relais"), 0, false, pins}}) + Int(2);
    EXPECT_EQ(RecordOf(relay), k8056);
    TK8056 again;
    ValueReader r2(k8056);
    again.readFromStream(r2);
    EXPECT_EQ(again.KartenAdresse(), 7);
    EXPECT_EQ(RecordOf(again), k8056);
}

} // namespace
