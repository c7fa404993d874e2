// The Ravar/Elexol USB I/O 24 II: direction commands at every start,
// output ports written when they changed, input ports asked in turn with
// their reply awaited, a reply that never comes asked for again.
#include "../com_boxes/ScriptedLine.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/ravar/Ravar_USB_IO24.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;

class RavarTest : public LineTest {};

TEST_F(RavarTest, OutputsOnChangeAndInputsAskedOneAfterTheOther)
{
    TRavar_USB_IO24 d;
    d.SetPortOutput(0, true);
    d.SetComPort(1);
    EXPECT_EQ(d.InputCount, 8);
    d.SimStart();
    EXPECT_EQ(line->applied.Baud, 9600u);
    EXPECT_EQ(line->Take(), (QStringList{"W:21 41 00", "W:21 42 FF", "W:21 43 FF"}));
    d.SetPinValue(0, 5);
    d.SetPinValue(7, 5);
    d.MachEsJetzt(); // A written; its turn passes
    EXPECT_EQ(line->Take(), (QStringList{"W:41 81"}));
    d.MachEsJetzt(); // B asked
    EXPECT_EQ(line->Take(), (QStringList{"W:62"}));
    d.MachEsJetzt(); // waiting for B
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    line->Feed(QByteArray("\x11\x05", 2));
    d.MachEsJetzt(); // the last byte counts
    EXPECT_EQ(d.Ports[1]->PinsToWord(), 0x05);
    EXPECT_EQ(d.PollIndex(), 2);
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:63"}));
    line->Feed(QByteArray("\xF0", 1));
    d.MachEsJetzt();
    EXPECT_EQ(d.Ports[2]->PinsToWord(), 0xF0);
    d.MachEsJetzt(); // A's turn: nothing changed
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:62"}));
    d.SetPinValue(1, 5);
    d.MachEsJetzt(); // outputs go out every step, also while B waits
    EXPECT_EQ(line->Take(), (QStringList{"W:41 83"}));
}

TEST_F(RavarTest, AReplyThatNeverComesIsAskedForAgainAfterASecond)
{
    TRavar_USB_IO24 d;
    d.SetComPort(1);
    d.SimStart();
    line->Take();
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:61"}));
    clock.AdvanceMs(900);
    d.MachEsJetzt();
    EXPECT_TRUE(line->Take().isEmpty());
    clock.AdvanceMs(150);
    line->Feed("\x7F");
    line->Take(); // the late byte arrives in this step and is read
    d.MachEsJetzt();
    EXPECT_EQ(d.Ports[0]->PinsToWord(), 0x7F);
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:62"}));
    clock.AdvanceMs(1000);
    d.MachEsJetzt(); // given up: the input is discarded
    EXPECT_EQ(line->Take({LineEvent::Purge}), (QStringList{"PURGE"}));
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:62"}));
}

TEST_F(RavarTest, DirectionsFromTheDialogRecordAndTheFirstStateOfARun)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TRavar_USB_IO24>());
    EXPECT_EQ(host.InputCount, 0);
    EXPECT_EQ(host.OutputCount, 24);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_GE(dlg.FindRow(S("Digital")), 0);
        const int c = dlg.FindRow(S("Port C"));
        ASSERT_GE(c, 0);
        EXPECT_EQ(dlg.Row(c).Items, (QStringList{S("Eingang"), S("Ausgang")}));
        EXPECT_EQ(dlg.Row(c).Width, 120);
        dlg.Value(c).Number = 1;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(host.InputCount, 8);
    EXPECT_EQ(host.Input(0).Name, QStringLiteral("C0"));
    auto &d = static_cast<TRavar_USB_IO24 &>(*host.Driver());
    d.SetComPort(3);

    std::vector<PortSpec> ports;
    for (char letter : {'A', 'B', 'C'}) {
        std::vector<PinSpec> pins;
        for (int bit = 0; bit < 8; ++bit)
            pins.push_back({S("Port ") + QLatin1Char(letter) + S("; Bit ") + QString::number(bit),
                            QLatin1Char(letter) + QString::number(bit)});
        ports.emplace_back(S("Port ") + QLatin1Char(letter), 0, letter != 'C', pins);
    }
    QByteArray expected = Device(S("USB I/O 24 II"), 3, ports);
    expected.append(char(3));
    QByteArray bytes;
    ValueWriter writer(bytes);
    d.writeToStream(writer);
    EXPECT_EQ(bytes, expected);
    TRavar_USB_IO24 back;
    ValueReader reader(expected);
    back.readFromStream(reader);
    EXPECT_EQ(back.InputCount, 8);
    EXPECT_EQ(back.ComNumber, 3);

    // A run writes its outputs in the first step, all LOW or not.
    d.SimStart();
    EXPECT_EQ(line->Take(), (QStringList{"W:21 41 FF", "W:21 42 FF", "W:21 43 00"}));
    d.MachEsJetzt();
    EXPECT_EQ(line->Take(), (QStringList{"W:43 00", "W:61"}));
}

} // namespace
