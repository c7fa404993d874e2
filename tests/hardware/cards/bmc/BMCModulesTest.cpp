// The BMC USB modules and the PC16/PC20 card through fake controls: the
// control made with its errors kept quiet, the refresh at most every 50 ms,
// the ports' transfers, the card's properties at the start, the meM-PIO's
// ports and configuration byte, the dialogs without a control, and the
// name with its library button's line break: kept in the files, on one
// line wherever it is shown.
#include "hardware/cards/bmc/MemModules.h"
#include "hardware/cards/bmc/MemPIO.h"
#include "hardware/cards/bmc/PC20.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/FakeControl.h"
#include "components/panel_io/RunMessages.h"
#include "core/program/MainState.h"
#include "core/configtree/MacroTree.h"
#include "core/files/IniFile.h"
#include "core/model/ClassRegistry.h"
#include "hardware/BTHardware.h"
#include "hardware/HardwareOverview.h"
#include "hardware/HardwareServices.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/links/ManufacturerLinks.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

// log is declared before controls, so the factory, which keeps a reference to log, is uninstalled
// before log is destroyed. CardBench supplies the manual clock and collects the warnings.
class BMCModulesTest : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    ScopedLanguage language;
    CardBench bench;
    FakeControlLog log;
    ScopedFakeControls controls{log};
};

TEST_F(BMCModulesTest, TheMemAddaRefreshesAtMostEvery50MsAndTransfersEveryStep)
{
    TBMCMEMADDA adda;
    // Making the device asks the factory for exactly one control, by this class identifier.
    EXPECT_EQ(log.classes, QStringList{"{5653F80C-009B-11D4-831F-00105A3831C1}"});
    // The constructor already sets these two properties, in this order, before any method call.
    EXPECT_EQ(log.calls, (QStringList{"DisableErrors := true", "CardId := 0"}));
    EXPECT_EQ(adda.InputCount, 5);
    EXPECT_EQ(adda.Name, QStringLiteral("BMC\rmeM-ADDA"));
    // Name keeps the carriage return, while Beschriftung shows it as a space.
    EXPECT_EQ(adda.Beschriftung(), QStringLiteral("BMC meM-ADDA"));
    adda.BaseAddress = 10;
    // Dispatch id 16 answers the digital input word 0x1F3, binary 1 1111 0011: bit 0 is set, so
    // DI1 is high, and bit 2 is clear, so DI3 is low. Every other read answers its index as a
    // float, so AI16 reads 16.
    log.onGet = [](int id, const QVariantList &index) {
        return id == 16 ? QVariant(0x1F3) : QVariant(float(index[0].toInt()));
    };
    adda.SimStart(); // resets every pin
    // Outputs are set after SimStart, which would reset them. DO3 is bit 2, so the digital word
    // sent is 4.
    PinNamed(adda, QStringLiteral("AO1")).SetValue(7.5);
    PinNamed(adda, QStringLiteral("DO3")).SetValue(5.0);
    log.calls.clear();
    adda.MachEsJetzt();
    QStringList expected;
    // The expected order of one step: sixteen analog reads, the analog write, the digital read,
    // then the digital write. The 7.5 on AO1 goes out as 5, while the pin itself keeps 7.5.
    for (int n = 1; n <= 16; ++n)
        expected << QStringLiteral("Get 9[%1]").arg(n);
    expected << "Put 10[1] := 5" << "Get 16[1]" << "Put 14[2] := 4";
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(double(PinNamed(adda, QStringLiteral("AO1")).Value), 7.5);
    EXPECT_TRUE(PinNamed(adda, QStringLiteral("DI1")).IsHigh());
    EXPECT_FALSE(PinNamed(adda, QStringLiteral("DI3")).IsHigh());
    EXPECT_EQ(double(PinNamed(adda, QStringLiteral("AI16")).Value), 16.0);
    // Unchanged outputs are not sent; the refresh comes after more than 50 ms.
    const auto refreshes = [&] { return log.calls.filter(QStringLiteral("Call 8")).size(); };
    log.calls.clear();
    // At exactly 50 ms there is no refresh (method id 8) and, with the outputs unchanged, no Put;
    // one more millisecond brings exactly one refresh.
    bench.clock.AdvanceMs(50);
    adda.MachEsJetzt();
    EXPECT_EQ(refreshes(), 0);
    EXPECT_TRUE(log.calls.filter(QStringLiteral("Put")).isEmpty());
    bench.clock.AdvanceMs(1);
    adda.MachEsJetzt();
    EXPECT_EQ(refreshes(), 1);
    adda.SimStop();
}

TEST_F(BMCModulesTest, TheMemAdfoReadsItsOptoWordAndWritesItsRelays)
{
    TBMCMEMADFO adfo;
    EXPECT_EQ(adfo.InputCount, 9);
    EXPECT_EQ(log.classes, QStringList{"{119E24F6-A019-11D4-83B3-00105A3831C1}"});
    // 0x180 sets bits 7 and 8 of the opto word, so D8 (bit 7) is high. R8 is likewise bit 7 of the
    // relay word, sent as 128.
    log.onGet = [](int id, const QVariantList &) { return id == 16 ? QVariant(0x180) : QVariant(0); };
    adfo.SimStart();
    PinNamed(adfo, QStringLiteral("R8")).SetValue(5.0);
    log.calls.clear();
    adfo.MachEsJetzt();
    EXPECT_EQ(log.calls.filter(QStringLiteral("Put 14")), QStringList{"Put 14[2] := 128"});
    EXPECT_TRUE(PinNamed(adfo, QStringLiteral("D8")).IsHigh());
    // Under language index 0 the relay pins carry German descriptions.
    EXPECT_EQ(PinNamed(adfo, QStringLiteral("R1")).Beschreibung, QStringLiteral("Relais 1"));
}

TEST_F(BMCModulesTest, WithoutAControlNoDialogOpensAndNothingIsCalled)
{
    // Removes the fixture's factory, so no control can be made; the fixture's teardown installs an
    // empty one again anyway.
    DispatchControls::Install({});
    QTemporaryDir empty;
    // An empty temporary folder as the maker folder leaves no library file to find.
    ScopedMakerFolder none(empty.path());
    ScopedScriptedPropertyDialog user;
    TBTHardware adda(std::make_unique<TBMC_USB_AD12>());
    // EditProperties returns 0 without showing the dialog and warns once, with the device's name
    // on one line as the caption.
    EXPECT_EQ(adda.EditProperties(), 0);
    EXPECT_EQ(user.ShowCount, 0);
    EXPECT_EQ(bench.warnings, QStringList{QStringLiteral("BMC USB-AD12: ") + IoPorts::DriverMissingText()});
    // A start without the control says once in the run that the maker's
    // library is missing, naming the device it would have opened.
    QStringList told;
    RunMessages::SetReporter([&told](const QString &m) { told << m; });
    adda.SimStart();
    // There are two steps, yet told gets a single line, because the message is given once per run.
    adda.Calculate();
    adda.Calculate();
    adda.SimStop();
    RunMessages::SetReporter({});
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("BMC USB-AD12 an usb-ad12:0: "))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("libad4.so"))) << told[0].toStdString();
    TBTHardware pio(std::make_unique<TBMCMEMPIO>());
    // The meM-PIO behaves the same way: it returns 0 and shows no dialog.
    EXPECT_EQ(pio.EditProperties(), 0);
    // The PC20 warns and opens its dialog all the same.
    TBTHardware pc20(std::make_unique<TBMC_PC20>());
    // Unlike the two devices before it, the PC20 shows its dialog after warning. That makes three
    // warnings, one for each device.
    pc20.EditProperties();
    EXPECT_EQ(user.ShowCount, 1);
    EXPECT_EQ(bench.warnings.size(), 3);
    // No control was ever made, so no call reached a fake.
    EXPECT_TRUE(log.calls.isEmpty());
}

// The meM-ADDA's name is its library button's two lines. The button and the
// project file keep the line break; the dialog's title, the configuration
// tree, the makers' links window and the hardware window's list show the
// name on one line.
TEST_F(BMCModulesTest, TheNameKeepsItsBreakInTheFileAndShowsOnOneLine)
{
    // Registration lets ClassRegistry create TBTHardware when the record is read back below.
    RegisterHardwareClasses(ClassRegistry::Instance());
    RegisterMakerLibraryDevices();
    TBTHardware host(std::make_unique<TBMCMEMADDA>());
    EXPECT_EQ(host.BiboName(), QStringLiteral("BMC\rmeM-ADDA"));

    ScopedScriptedPropertyDialog user;
    // Cancelling only opens the dialog, so its caption can be checked without changing the device.
    user.OnShow = [](ScriptedPropertyDialog &d) { d.Choose(PropertyDialog::mrCancel); };
    host.EditProperties();
    EXPECT_EQ(user.ShowCount, 1);
    EXPECT_EQ(user.LastCaption, QStringLiteral("BMC meM-ADDA"));

    EXPECT_EQ(MacroTree::Text(host), QStringLiteral("BMC meM-ADDA (") + host.Designator() + QLatin1Char(')'));

    QString linksCaption;
    // The hook captures the caption instead of showing a window, and it is removed right after.
    ManufacturerLinks::SetWindow([&linksCaption](const QString &caption, ManufacturerLinks::Links &) { linksCaption = caption; });
    ManufacturerLinks::Show(*host.Driver());
    ManufacturerLinks::SetWindow({});
    EXPECT_EQ(linksCaption, QStringLiteral("BMC meM-ADDA"));

    QTemporaryDir folder;
    // The ini file lives in a temporary folder that the test discards.
    IniFile ini(folder.filePath(QStringLiteral("HARDWARE.INI")), false);
    HardwareServices::Instance().WriteSettings(host, ini, QStringLiteral("meM-ADDA-1"));
    THardwareOverview overview;
    overview.LoadFromIni(ini);
    ASSERT_FALSE(overview.Rows.empty());
    // Column 1 of the first row holds the device's name.
    EXPECT_EQ(overview.Cells(0, {}).value(1), QStringLiteral("BMC meM-ADDA"));

    QByteArray record;
    ValueWriter writer(record);
    host.SaveToStream(writer);
    // The stream stores the name with its raw carriage return.
    EXPECT_TRUE(record.contains("BMC\rmeM-ADDA^")) << record.toStdString();
    auto read = ClassRegistry::Instance().Create(QStringLiteral("TBTHardware"));
    ValueReader reader(record);
    read->LoadFromStream(reader, 41);
    auto &back = static_cast<TBTHardware &>(*read);
    ASSERT_NE(back.Driver(), nullptr);
    EXPECT_EQ(back.Driver()->Name, QStringLiteral("BMC\rmeM-ADDA"));
    // After the read, both the driver's name and the label keep the break.
    EXPECT_EQ(back.GetLabel(), QStringLiteral("BMC\rmeM-ADDA"));
}

TEST_F(BMCModulesTest, TheCardNumberIsHexadecimal)
{
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // The card number row takes at most four hex digits, 0 to FFFF. "000A" becomes BaseAddress
        // 10, and the start then sends CardId := 10 before anything else.
        const int row = d.FindRow(QStringLiteral("Gerät [hex]"));
        EXPECT_EQ(d.Row(row).MaxLength, 4);
        EXPECT_TRUE(d.Row(row).Hex);
        d.Value(row).Text = QStringLiteral("000A");
        d.Choose(PropertyDialog::mrOK);
    };
    TBTHardware host(std::make_unique<TBMCMEMADFO>());
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(host.Driver()->BaseAddress, 10);
    log.calls.clear();
    host.SimStart();
    EXPECT_EQ(log.calls.first(), QStringLiteral("CardId := 10"));
    host.SimStop();
}

TEST_F(BMCModulesTest, ThePc20SetsItsCardOnlyWithACardNumberAndTransfersEveryStep)
{
    TBMC_PC20 pc20;
    EXPECT_EQ(pc20.InputCount, 2);
    EXPECT_EQ(log.classes, QStringList{"{E827D883-C8F2-11CF-BC1A-0080489D4CB5}"});
    // With the default card number, the start sets no property at all.
    pc20.SimStart();
    EXPECT_TRUE(log.calls.isEmpty());
    pc20.BaseAddress = 2;
    pc20.RangeIndex = 3;
    // Group 1 (pins 9..16) stops being an input, and RebuildPinList applies this before the next
    // start.
    pc20.Group(1).SetInput(false);
    pc20.RebuildPinList();
    pc20.SimStart();
    // Direction 1 appears only for the group switched off as input; the other groups send 0.
    EXPECT_EQ(log.calls, (QStringList{"CardId := 2", "AnalogInRange := 3", "Dir_Pin01to08 := 0", "Dir_Pin09to16 := 1",
                                      "Dir_Pin17to24 := 0", "Dir_Pin25to32 := 0"}));
    // The digital read with index 17 answers 1, so D17 is high and D18 is low.
    log.onGet = [](int, const QVariantList &index) { return index[0].toInt() == 17 ? QVariant(1) : QVariant(0); };
    PinNamed(pc20, QStringLiteral("D10")).SetValue(5.0);
    PinNamed(pc20, QStringLiteral("AO2")).SetValue(3.25);
    // Two identical steps run, showing that every step transfers everything, not only what
    // changed.
    for (int step = 0; step < 2; ++step) {
        log.calls.clear();
        const double before = bench.NowMs();
        pc20.MachEsJetzt();
        // Each step makes sixteen analog reads, two analog writes, then 32 digital transfers, one
        // per pin. Index 17 is the second analog write, and index 18 + 9 is the tenth digital pin,
        // D10.
        ASSERT_EQ(log.calls.size(), 16 + 2 + 32);
        EXPECT_EQ(log.calls[17], QStringLiteral("Put 4[2] := 3.25"));
        EXPECT_EQ(log.calls[18 + 9], QStringLiteral("Put 5[10] := 1"));
        // Each step spends at least 0.6 ms on the manual clock, that is six 0.1 ms turns of the
        // wait hook.
        EXPECT_GE(bench.NowMs() - before, 6 * 0.1 - 1e-9);
    }
    EXPECT_TRUE(PinNamed(pc20, QStringLiteral("D17")).IsHigh());
    EXPECT_FALSE(PinNamed(pc20, QStringLiteral("D18")).IsHigh());
    // Groups count from 0, so group 2 holds pins 17..24.
    EXPECT_EQ(pc20.Group(2).Name, QStringLiteral("Digital 17..24"));
}

// The card number is a whole-number row over the base-address word.
TEST_F(BMCModulesTest, ThePc20DialogHidesDirectionsWhileRunningAndTakesAWholeCardNumber)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TBMC_PC20>());
    auto &pc20 = static_cast<TBMC_PC20 &>(*host.Driver());
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        // The card number is a spin row over the full 16-bit range.
        const int card = d.FindRow(QStringLiteral("Gerät"));
        EXPECT_EQ(d.Row(card).Kind, TPropKind::Spin);
        EXPECT_EQ(d.Row(card).Minimum, 0);
        EXPECT_EQ(d.Row(card).Maximum, 65535);
        d.Value(card).Number = 12;
        // The direction row may be missing, with FindRow below 0, as it is during the running case
        // further down.
        const int group = d.FindRow(QStringLiteral("Digital [17..24]"));
        if (group >= 0)
            d.Value(group).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    const auto warnings = bench.warnings.size();
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // Valid settings add no warning.
    EXPECT_EQ(bench.warnings.size(), warnings);
    EXPECT_EQ(pc20.BaseAddress, 12);
    EXPECT_FALSE(pc20.Group(2).IsInput());
    EXPECT_EQ(host.InputCount, 2 + 8);

    // While a simulation runs, the dialog shows only three rows, because the direction rows are
    // hidden.
    MainState::SimulationRunning = true;
    host.EditProperties();
    MainState::SimulationRunning = false;
    EXPECT_EQ(user.LastRows.size(), 3u);

    const QByteArray record = RecordOf(pc20);
    // The tail of the record is fixed byte for byte. Reading it back must consume every byte and
    // restore group 2 as a non-input.
    EXPECT_TRUE(record.endsWith(Hex("0200" "09" "09" "08" "09")));
    TBMC_PC20 back;
    ReadRecord(back, record);
    EXPECT_FALSE(back.Group(2).IsInput());
}

TEST_F(BMCModulesTest, TheMemPioDefaultsAndItsPortC)
{
    TBMCMEMPIO pio;
    EXPECT_EQ(pio.InputCount, 12);
    EXPECT_EQ(pio.OutputCount(), 12);
    // Port C is split into two port objects: index 2 holds C0..C3 and index 3 holds C4..C7, so pin
    // names count from 0.
    EXPECT_EQ(pio.PioPort(0).Name, QStringLiteral("Port A als Ausgang"));
    EXPECT_EQ(pio.PioPort(3).Name, QStringLiteral("Port C als Eingang (Bit 4..7)"));
    EXPECT_EQ(pio.PioPort(2).Pin(3).Anschluss, QStringLiteral("C3"));
    EXPECT_EQ(pio.PioPort(3).Pin(0).Anschluss, QStringLiteral("C4"));
    pio.BaseAddress = 1;
    // Port 3 answers 0xA0, which sets bits 5 and 7, so C5 is high and C4 is low. The other read
    // answers 0x0F, so B3 is high.
    log.onGet = [](int, const QVariantList &index) { return index[0].toInt() == 3 ? QVariant(0xA0) : QVariant(0x0F); };
    pio.SimStart();
    PinNamed(pio, QStringLiteral("A2")).SetValue(5.0);
    PinNamed(pio, QStringLiteral("C1")).SetValue(5.0);
    // At the start, A and the low half of C are set to 1, while B and the high half are set to 0.
    EXPECT_EQ(log.calls.filter(QStringLiteral("DirPort")),
              (QStringList{"DirPort1 := 1", "DirPort2 := 0", "DirPort3L := 1", "DirPort3H := 0"}));
    log.calls.clear();
    pio.MachEsJetzt();
    // A2 is bit 2, sent as 4, and C1 is bit 1, sent as 2 on port 3. Ports 2 and 3 are read between
    // the two writes.
    EXPECT_EQ(log.calls, (QStringList{"Put 14[1] := 4", "Get 17[2]", "Get 17[3]", "Put 14[3] := 2"}));
    EXPECT_TRUE(PinNamed(pio, QStringLiteral("B3")).IsHigh());
    EXPECT_TRUE(PinNamed(pio, QStringLiteral("C5")).IsHigh());
    EXPECT_FALSE(PinNamed(pio, QStringLiteral("C4")).IsHigh());
    log.calls.clear();
    pio.MachEsJetzt();
    // With no output changed, the second step only reads.
    EXPECT_EQ(log.calls, (QStringList{"Get 17[2]", "Get 17[3]"}));

    // Both halves of C as inputs: port 3 is still written when the kept low
    // nibble differs from the last word written (here at the first step).
    pio.Configuration = 0x80 | 0x01 | 0x08;
    // UpdatePorts comes after the new byte and before SimStart, so the start works on the changed
    // ports.
    pio.UpdatePorts();
    pio.SimStart();
    log.calls.clear();
    pio.MachEsJetzt();
    EXPECT_TRUE(log.calls.contains(QStringLiteral("Put 14[3] := 2")));
}

TEST_F(BMCModulesTest, TheMemPioDialogMakesTheConfigurationByte)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TBMCUSBPIO>());
    auto &pio = static_cast<TBMCUSBPIO &>(*host.Driver());
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // With Port A set to 0, port A is an input after the read-back below.
        d.Value(d.FindRow(QStringLiteral("Port A"))).Number = 0;
        d.Value(d.FindRow(QStringLiteral("Port CH"))).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // The whole byte is checked, not single bits, so any change to how the dialog builds it shows
    // here.
    EXPECT_EQ(pio.Configuration, 0x80 | 0x10 | 0x02);
    EXPECT_EQ(host.InputCount, 4 + 4);
    EXPECT_EQ(user.LastRows[2].Items.size(), 2);
    // The device's own fields follow the framework's record. Reading them into a new device gives
    // back the same byte and an input port A.
    EXPECT_EQ(RecordOf(pio), BaseRecordOf(pio) + Hex("03" "9200"));
    TBMCUSBPIO back;
    ReadRecord(back, RecordOf(pio));
    EXPECT_EQ(back.Configuration, pio.Configuration);
    EXPECT_TRUE(back.PioPort(0).IsInput());
}

} // namespace
