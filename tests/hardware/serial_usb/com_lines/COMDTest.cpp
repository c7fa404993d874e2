// The COM port's handshake lines as digital lines: the outputs drive DTR,
// RTS and the break state every step on a handle of the device's own, the
// inputs follow CTS, DSR, RI and DCD; older files' UART addresses and
// missing TXD pins; a line that goes away.
#include "../com_boxes/ScriptedLine.h"
#include "../../cards/portio/RecordBytes.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/serial_usb/com_lines/COM_D.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/TestSupport.h"

namespace {

using namespace boxtest;
using namespace recbytes;

using testsupport::S;

// Fixture on LineTest, so every TCOM_D opened here talks to the one scripted `line`, and its
// blocking sleeps land in the log.
class COMDTest : public LineTest {
protected:
    // Sets the three output pins in device order, 5 for HIGH and 0 for LOW. The tests show pin 0
    // driving DTR, pin 1 driving RTS, and pin 2, named TXD, driving the break state.
    static void SetOutputs(TCOM_D &d, bool dtr, bool rts, bool txd)
    {
        d.SetPinValue(0, dtr ? 5 : 0);
        d.SetPinValue(1, rts ? 5 : 0);
        d.SetPinValue(2, txd ? 5 : 0);
    }
};

TEST_F(COMDTest, PinsTextsAndHost)
{
    TBTHardware host(std::make_unique<TCOM_D>());
    // The host swaps directions: its three inputs are the device's outputs, and its four outputs
    // are the device's inputs. The outputs are shown from DCD back to CTS, the reverse of the
    // device's input order CTS, DSR, RI, DCD.
    EXPECT_EQ(host.InputCount, 3);
    EXPECT_EQ(host.Input(2).Name, QStringLiteral("TXD"));
    EXPECT_EQ(host.OutputCount, 4);
    EXPECT_EQ(host.Output(0).Name, QStringLiteral("DCD"));
    EXPECT_EQ(host.Output(3).Name, QStringLiteral("CTS"));
    EXPECT_EQ(host.Praefix, QStringLiteral("COMD"));
    EXPECT_EQ(host.HelpId, 18755);
    EXPECT_EQ(host.BiboName(), S("COM-Port\r(direkt)"));
    EXPECT_EQ(host.Driver()->Ports[0]->Name, S("COM-Ausgänge"));
    // The language is switched before `french` is built, so its port and library texts come out in
    // the third language.
    Sprachen::SetLanguageIndex(2);
    TCOM_D french;
    EXPECT_EQ(french.Ports[1]->Name, S("Entrées COM"));
    EXPECT_EQ(french.BiboName(), S("Port COM\r(direct)"));
}

TEST_F(COMDTest, OutputsDriveTheLinesAndInputsFollowTheStatusEveryStep)
{
    TCOM_D d;
    d.SetComNumber(2);
    d.SimStart();
    EXPECT_EQ(line->opens, 1);
    // Empties the log of what the start drove, so the comparison below sees only the two steps.
    line->Take();
    SetOutputs(d, true, false, true);
    line->SetInputs(SerialTransport::Cts | SerialTransport::Dcd);
    d.MachEsJetzt();
    d.MachEsJetzt();
    // No edge detection: every step drives all three.
    EXPECT_EQ(line->Take(), (QStringList{"DTR1", "RTS0", "BRK1", "DTR1", "RTS0", "BRK1"}));
    TIOPort &in = *d.Ports[1];
    // Input pins pack with pin 0 lowest. CTS is bit 0 and DCD is bit 3, so CTS plus DCD reads
    // 0b1001 and DSR plus RI reads 0b0110.
    EXPECT_EQ(in.PinsToWord(), 0b1001);
    line->SetInputs(SerialTransport::Dsr | SerialTransport::Ring);
    d.MachEsJetzt();
    EXPECT_EQ(in.PinsToWord(), 0b0110);
    d.SimStop();
    EXPECT_FALSE(line->open);
    line->Take();

    // Without a COM number nothing is opened or driven.
    TCOM_D none;
    none.SimStart();
    SetOutputs(none, true, true, true);
    none.MachEsJetzt();
    // The count stays at 1 from the first device, so `none` never opened the line.
    EXPECT_EQ(line->opens, 1);
    EXPECT_TRUE(line->Take().isEmpty());
}

TEST_F(COMDTest, ALineWithoutModemLinesKeepsTheInputsAndALostLineIsReportedOnce)
{
    TCOM_D d;
    d.SetComNumber(1);
    // ModemLines now answers -1, and the step keeps the value the test put on input pin 0 and
    // reports nothing.
    line->modemLines = false;
    d.SimStart();
    d.Ports[1]->Pin(0).SetValue(5);
    d.MachEsJetzt();
    EXPECT_EQ(d.Ports[1]->Pin(0).Value, 5.0L);
    EXPECT_TRUE(reports.isEmpty());
    d.SimStop();

    line->modemLines = true;
    d.SimStart();
    d.MachEsJetzt();
    line->Take();
    line->failed = true; // the adapter is pulled out
    // Five steps on a failed line give a single report naming the port, and no further line events
    // are recorded.
    for (int i = 0; i < 5; ++i)
        d.MachEsJetzt();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("COM 1")));
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("COM-Port")));
    EXPECT_TRUE(line->Take().isEmpty());
    // The next run reports again when the line is still gone.
    d.SimStop();
    line->failed = false;
    d.SimStart();
    d.MachEsJetzt();
    line->failed = true;
    d.MachEsJetzt();
    d.MachEsJetzt();
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(COMDTest, OlderFilesUartAddressesAndMissingTxd)
{
    struct Case {
        int stored;
        int com;
    } cases[] = {{0x3F8, 1}, {0x2F8, 2}, {0x3E8, 3}, {0x2E8, 4}, {7, 7}, {19, 19}, {20, 0}, {0x378, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(TCOM_D::ComFromStoredAddress(c.stored), c.com) << c.stored;

    const std::vector<PinSpec> outs = {{S("Data terminal ready"), S("DTR")}, {S("Ready to send"), S("RTS")}};
    const std::vector<PinSpec> ins = {{S("Clear to send"), S("CTS")}, {S("Data set ready"), S("DSR")},
                                      {S("Ring indicator"), S("RI")}, {S("Data carrier detect"), S("DCD")}};
    // An older record: both ports sit at address 0x3F8 with only two outputs and no TXD. Reading
    // it yields COM 1 and a third output pin named TXD.
    const QByteArray old = Device(S("COM-Port"), 0x3F8, {{S("COM-Ausgänge"), 0x3F8, false, outs}, {S("COM-Eingänge"), 0x3F8, true, ins}});
    TBTHardware host(std::make_unique<TCOM_D>());
    auto &d = static_cast<TCOM_D &>(*host.Driver());
    ValueReader reader(old);
    d.readFromStream(reader);
    EXPECT_EQ(d.ComNumber(), 1);
    ASSERT_EQ(d.Ports[0]->PinCount(), 3);
    EXPECT_EQ(d.Ports[0]->Pin(2).Anschluss, QStringLiteral("TXD"));
    EXPECT_EQ(d.InputCount, 3);

    // Today's record: the framework's record with the COM number as address.
    TCOM_D fresh;
    fresh.SetComNumber(5);
    fresh.UpdatePorts();
    const std::vector<PinSpec> outs3 = {outs[0], outs[1], {S("Transmit data"), S("TXD")}};
    QByteArray bytes;
    ValueWriter writer(bytes);
    fresh.writeToStream(writer);
    EXPECT_EQ(bytes, Device(S("COM-Port"), 5, {{S("COM-Ausgänge"), 5, false, outs3}, {S("COM-Eingänge"), 5, true, ins}}));
}

TEST_F(COMDTest, DialogChoosesTheNumberAndCancelKeepsIt)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TCOM_D>());
    auto &d = static_cast<TCOM_D &>(*host.Driver());
    d.SetComNumber(3);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int row = dlg.FindRow(QStringLiteral("COM"));
        ASSERT_GE(row, 0);
        // Twenty items: "Kein" for no port, then COM 1 to COM 19, with the current number 3
        // preselected.
        EXPECT_EQ(dlg.Row(row).Width, 130);
        EXPECT_EQ(dlg.Row(row).Items.size(), 20);
        EXPECT_EQ(dlg.Row(row).Items.front(), S("Kein"));
        EXPECT_EQ(dlg.Row(row).Items.back(), S("COM 19"));
        EXPECT_EQ(dlg.Row(row).Value.Number, 3);
        // This change is not confirmed with OK, so after the dialog the number is still 3.
        dlg.Value(row).Number = 9;
    };
    host.EditProperties();
    EXPECT_EQ(d.ComNumber(), 3);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("COM"))).Number = 9;
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(d.ComNumber(), 9);
    // The output port's base address follows the COM number.
    EXPECT_EQ(d.Ports[0]->BaseAddress, 9);
    // Applying opened the line for a moment and let it go again.
    EXPECT_FALSE(line->open);
}

} // namespace
