// The BMC LIBADX devices through a fake control: shared controls opened and
// closed once, the countdown of the transfers, each function, the dialog's
// numbers checked first, the records.
#include "hardware/cards/bmc/LibadX.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/FakeControl.h"
#include "core/files/IniFile.h"
#include "hardware/BTHardware.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>
#include <cstdint>

namespace {

using namespace cardtest;

// The controls come from the fake installed by ScopedFakeControls, which records their class ids,
// calls and live count in log. The log is declared first, so it outlives the controls that write
// to it.
class LibadXTest : public ::testing::Test {
protected:
    // SetUp runs after the members are built; it sets language index 0 for the dialog and message
    // texts.
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    std::unique_ptr<TBMC_LIBADX> Device(const QString &text, int function)
    {
        auto d = std::make_unique<TBMC_LIBADX>();
        d->DeviceText = text;
        d->Port().SetFunction(function);
        d->Port().Index = 2;
        d->Port().RangeLine = 5;
        d->RebuildPinList();
        return d;
    }

    ScopedLanguage language;
    CardBench bench;
    FakeControlLog log;
    ScopedFakeControls controls{log};
};

TEST_F(LibadXTest, ComponentsOfOneDeviceTextShareOneControl)
{
    auto a = Device(QStringLiteral("usb:1"), TBMC_LIBADXPort::AnalogIn);
    auto b = Device(QStringLiteral("usb:1"), TBMC_LIBADXPort::DigitalIn);
    // This text differs from the first only in letter case, yet it gets a control of its own:
    // device texts are matched case-sensitively.
    auto c = Device(QStringLiteral("USB:1"), TBMC_LIBADXPort::DigitalIn);
    a->SimStart();
    b->SimStart();
    c->SimStart();
    // Three components with two distinct texts create two controls, each under the class id
    // checked next.
    EXPECT_EQ(log.classes.size(), 2);
    EXPECT_EQ(log.classes.first(), QStringLiteral("{85D570E9-3167-46DC-B6DE-116150A92B8D}"));
    // Call 1 opens each control once, with its text.
    EXPECT_EQ(log.calls, (QStringList{"Call 1(\"usb:1\")", "Call 1(\"USB:1\")"}));
    EXPECT_EQ(TLibadxManager::Instance().Users(QStringLiteral("usb:1")), 2);
    log.calls.clear();
    a->SimStop();
    EXPECT_TRUE(log.calls.isEmpty());
    b->SimStop();
    // Only the last user of "usb:1" makes Call 2.
    EXPECT_EQ(log.calls, QStringList{"Call 2()"});
    c->SimStop();
    // All controls have been released once the last component stops.
    EXPECT_EQ(log.alive, 0);
    EXPECT_EQ(TLibadxManager::Instance().Users(QStringLiteral("usb:1")), 0);
}

TEST_F(LibadXTest, WithoutAControlNothingIsKeptAndTheReleaseUsesTheOpenedText)
{
    // With no control installed, a start keeps no user, and a step and a stop still run.
    DispatchControls::Install({});
    auto none = Device(QStringLiteral("x"), TBMC_LIBADXPort::AnalogIn);
    none->SimStart();
    EXPECT_EQ(TLibadxManager::Instance().Users(QStringLiteral("x")), 0);
    none->MachEsJetzt();
    none->SimStop();

    ScopedFakeControls again(log);
    auto d = Device(QStringLiteral("first"), TBMC_LIBADXPort::AnalogIn);
    d->SimStart();
    // The text is changed after the start. The stop still releases the entry under "first", the
    // text the device was opened with.
    d->DeviceText = QStringLiteral("second"); // changed while running
    d->SimStop();
    EXPECT_EQ(TLibadxManager::Instance().Users(QStringLiteral("first")), 0);
    EXPECT_EQ(log.alive, 0);
}

TEST_F(LibadXTest, ATransferEveryHundredAndOneSteps)
{
    auto d = Device(QStringLiteral("t"), TBMC_LIBADXPort::AnalogIn);
    log.onGet = [](int, const QVariantList &) { return QVariant(1.5f); };
    d->SimStart();
    log.calls.clear();
    QList<int> transfers;
    for (int step = 1; step <= 204; ++step) {
        const qsizetype before = log.calls.size();
        d->MachEsJetzt();
        if (log.calls.size() > before)
            transfers << step;
    }
    // A transfer happens on the first step and then every 101 steps: 1 + 101 = 102, and 102 + 101
    // = 203.
    EXPECT_EQ(transfers, (QList<int>{1, 102, 203}));
    // Analogue input is Get 15, indexed by the index 2 and the range 5.
    EXPECT_EQ(log.calls.first(), QStringLiteral("Get 15[2, 5]"));
    EXPECT_EQ(double(d->Port().Pin(0).Value), 1.5);
    d->SimStop();
}

TEST_F(LibadXTest, EachFunctionMakesItsCallAndAFailureReadsZero)
{
    struct Case {
        int function;
        double value;
        const char *call;
    };
    // The digital word 6.5 goes out as 6, the line value 5.0 as true, and the direction 3.0 as 3.
    const Case cases[] = {
        {TBMC_LIBADXPort::AnalogOut, 2.5, "Put 16[2, 5] := 2.5"},
        {TBMC_LIBADXPort::DigitalIn, 0, "Get 17[2]"},
        {TBMC_LIBADXPort::DigitalOut, 6.5, "Put 18[2] := 6"},
        {TBMC_LIBADXPort::DigitalInLine, 0, "Get 19[2, 5]"},
        {TBMC_LIBADXPort::DigitalOutLine, 5.0, "Put 20[2, 5] := true"},
        {TBMC_LIBADXPort::DigitalDirection, 3.0, "Put 21[2] := 3"},
    };
    // The line read (id 19) answers true and every other read answers 7.
    log.onGet = [](int id, const QVariantList &) { return id == 19 ? QVariant(true) : QVariant(7); };
    for (const Case &c : cases) {
        auto d = Device(QStringLiteral("f"), c.function);
        d->Port().Pin(0).SetValue(c.value);
        d->SimStart();
        log.calls.clear();
        d->MachEsJetzt();
        EXPECT_EQ(log.calls, QStringList{QString::fromLatin1(c.call)}) << c.function;
        d->SimStop();
    }
    auto line = Device(QStringLiteral("f"), TBMC_LIBADXPort::DigitalInLine);
    line->SimStart();
    line->MachEsJetzt();
    // A high line read shows as 5.0 on the pin.
    EXPECT_EQ(double(line->Port().Pin(0).Value), 5.0);
    line->SimStop();

    // A failing control: the pin reads 0.
    log.failingId = 15;
    auto failing = Device(QStringLiteral("g"), TBMC_LIBADXPort::AnalogIn);
    failing->Port().Pin(0).SetValue(4.0);
    failing->SimStart();
    failing->MachEsJetzt();
    EXPECT_EQ(double(failing->Port().Pin(0).Value), 0.0);
    failing->SimStop();
}

TEST_F(LibadXTest, AnOutputLineIsWrittenOnlyWhenItsLevelChanges)
{
    auto d = Device(QStringLiteral("o"), TBMC_LIBADXPort::DigitalOutLine);
    d->SimStart();
    const auto transfer = [&](double value) {
        d->Port().Pin(0).SetValue(value);
        // Resetting the countdown makes every call a transfer instead of waiting out the 101
        // steps.
        d->Port().Countdown.Reset();
        log.calls.clear();
        d->MachEsJetzt();
        return log.calls;
    };
    // The first transfer always writes, even a low level. Next, 1.0 reads as the same low level
    // and writes nothing, while 4.0 counts as high and writes true.
    EXPECT_EQ(transfer(0.0), QStringList{"Put 20[2, 5] := false"}); // the first always writes
    EXPECT_TRUE(transfer(1.0).isEmpty());
    EXPECT_EQ(transfer(4.0), QStringList{"Put 20[2, 5] := true"});
    d->SimStop();
}

// Index and range or line are whole-number rows over the whole 32-bit range.
TEST_F(LibadXTest, TheFunctionDecidesTheSideOfThePinAndTheDialogTakesWholeNumbers)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TBMC_LIBADX>());
    // The host owns the device it was given, and Driver() returns it, so the cast reaches the same
    // object.
    auto &device = static_cast<TBMC_LIBADX &>(*host.Driver());
    device.Port().SetFunction(TBMC_LIBADXPort::AnalogIn);
    device.Port().Index = -7;
    device.RebuildPinList();
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        for (const char *name : {"Index", "Range/Line"}) {
            const TPropRow &row = d.Row(d.FindRow(QString::fromLatin1(name)));
            // Both rows are spin rows that span the whole int32 range, which lets the -7 set below
            // show unchanged.
            EXPECT_EQ(row.Kind, TPropKind::Spin) << name;
            EXPECT_EQ(row.Minimum, INT32_MIN) << name;
            EXPECT_EQ(row.Maximum, INT32_MAX) << name;
        }
        EXPECT_EQ(d.Row(d.FindRow(QStringLiteral("Index"))).Value.Number, -7);
        d.Value(d.FindRow(QStringLiteral("Open"))).Text = QStringLiteral("im:10.0.0.1");
        d.Value(d.FindRow(QStringLiteral("Function"))).Number = TBMC_LIBADXPort::DigitalOut;
        d.Value(d.FindRow(QStringLiteral("Index"))).Number = 4;
        d.Value(d.FindRow(QStringLiteral("Range/Line"))).Number = 3;
        d.Choose(PropertyDialog::mrOK);
    };
    // Choosing DigitalOut turns the device's pin into an input of the host, named DOUT, since the
    // circuit drives it.
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_TRUE(bench.warnings.isEmpty());
    EXPECT_EQ(device.DeviceText, QStringLiteral("im:10.0.0.1"));
    EXPECT_EQ(device.Port().Index, 4);
    EXPECT_EQ(device.Port().RangeLine, 3);
    EXPECT_EQ(host.InputCount, 1);
    EXPECT_EQ(host.OutputCount, 0);
    EXPECT_EQ(host.Input(0).Name, QStringLiteral("DOUT"));
}

TEST_F(LibadXTest, RecordsAndSettings)
{
    auto d = Device(QStringLiteral("ab"), TBMC_LIBADXPort::DigitalInLine);
    // A record is the base record followed by the LIBADX's own bytes, compared exactly.
    EXPECT_EQ(RecordOf(*d), BaseRecordOf(*d) + Hex("06026162" "0204" "0202" "0205"));
    TBMC_LIBADX back;
    ReadRecord(back, RecordOf(*d));
    EXPECT_EQ(back.Port().FunctionIndex(), TBMC_LIBADXPort::DigitalInLine);
    EXPECT_EQ(back.OutputCount(), 1);
    TBMC_LIBADX odd;
    // This altered record reads back with the default function instead of the value it holds.
    ReadRecord(odd, BaseRecordOf(*d) + Hex("0600" "0209" "0200" "0200"));
    EXPECT_EQ(odd.Port().FunctionIndex(), TBMC_LIBADXPort::kDefaultFunction);

    TBMC_AD25A ad;
    ad.IpAddress = QStringLiteral("1.2.3.4");
    ad.Inputs().RangeIndex = 0;
    EXPECT_EQ(RecordOf(ad), BaseRecordOf(ad) + Hex("0607312e322e332e34" "0200"));
    TBMC_AD25A adBack;
    ReadRecord(adBack, RecordOf(ad));
    EXPECT_EQ(adBack.IpAddress, QStringLiteral("1.2.3.4"));
    EXPECT_EQ(adBack.Inputs().RangeIndex, 0);

    // Both devices write their address under ADDRESS: the AD25a writes its network address and the
    // LIBADX its device text.
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    ad.WriteSettings(ini, QStringLiteral("AD"));
    d->WriteSettings(ini, QStringLiteral("LX"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("AD"), QStringLiteral("ADDRESS"), {}), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("LX"), QStringLiteral("ADDRESS"), {}), QStringLiteral("ab"));
    TBMC_AD25A fresh;
    // Reading a section that is not there leaves the default address checked next.
    fresh.ReadSettings(ini, QStringLiteral("none"));
    EXPECT_EQ(fresh.IpAddress, QStringLiteral("0.0.0.0"));
}

TEST_F(LibadXTest, TheAd25aReadsSixteenChannelsAndWritesChangedLines)
{
    TBMC_AD25A ad;
    ad.IpAddress = QStringLiteral("192.168.0.9");
    // Each read answers half its channel number, so channel 16 shows 8.0 on input pin 15.
    log.onGet = [](int, const QVariantList &index) { return QVariant(float(index[0].toInt()) / 2); };
    ad.Outputs().Pin(2).SetValue(5.0);
    ad.SimStart();
    EXPECT_EQ(log.calls, QStringList{"Call 1(\"im:192.168.0.9\")"});
    log.calls.clear();
    const double before = bench.NowMs();
    ad.MachEsJetzt();
    QStringList expected;
    for (int n = 1; n <= 16; ++n)
        expected << QStringLiteral("Get 15[%1, 1]").arg(n);
    // Pins D1 .. D4 are lines 1 .. 4 of the library's digital channel 1.
    for (int i = 0; i < 4; ++i)
        expected << QStringLiteral("Put 20[1, %1] := %2").arg(i + 1).arg(i == 2 ? "true" : "false");
    EXPECT_EQ(log.calls, expected);
    // The transfer advances the bench clock by at least 20 × 25 = 500 ms.
    EXPECT_GE(bench.NowMs() - before, 20 * 25.0);
    EXPECT_EQ(double(ad.Inputs().Pin(15).Value), 8.0);
    // Then nothing for 100 steps; the lines only when they change.
    log.calls.clear();
    // Steps 2 to 101 fall inside the countdown and make no calls.
    for (int i = 0; i < 100; ++i)
        ad.MachEsJetzt();
    EXPECT_TRUE(log.calls.isEmpty());
    ad.Outputs().Pin(2).SetValue(0.0);
    ad.MachEsJetzt();
    EXPECT_EQ(log.calls.filter(QStringLiteral("Put")), QStringList{"Put 20[1, 3] := false"});
    ad.SimStop();
    EXPECT_EQ(log.alive, 0);
}

} // namespace
