// The Voltcraft AD-USB boxes: without their control (as on this system)
// the dialog and the start warn and the box never runs; through a fake
// control the ports take turns, the AD-USB 3 closes at the stop, a box that
// does not answer is left alone and told once, and one whose control fails
// is reported once.
#include "hardware/serial_usb/voltcraft/Voltcraft_AD_USB.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "hardware/cards/FakeControl.h"
#include "support/ScopedLanguage.h"

namespace {

using namespace boxtest;

// Each test gets its own fixture, so the warnings, the reports and the fake control's log start
// empty every time.
class VoltcraftTest : public ::testing::Test {
protected:
    ScopedLanguage language;
    CardBench bench;
    RunReports reports;
    FakeControlLog log;
};

TEST_F(VoltcraftTest, WithoutTheControlTheDialogWarnsAndTheBoxNeverRuns)
{
    TVoltcraft_AD_USB4 box;
    EXPECT_FALSE(box.HasControl());
    // Without a control the dialog returns 2 and leaves exactly one warning, which starts with the
    // box's name.
    EXPECT_EQ(box.ShowKonfigDialog(), 2);
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral("Voltcraft AD-USB 4: ")));
    box.SimStart();
    Steps(box, bench, 4);
    box.SimStop();
    EXPECT_FALSE(box.Connected());
    // The start warns once more, and only once in the run.
    ASSERT_EQ(bench.warnings.size(), 2);
    EXPECT_EQ(bench.warnings[1], bench.warnings[0]);
}

TEST_F(VoltcraftTest, ThePortsTakeTurnsAndEveryTurnWritesTheOutputs)
{
    ScopedFakeControls controls(log);
    log.onCall = [](int, QVariantList &) { return QVariant(true); };
    // Id 10 answers with channel times 0.5, so channel 7 reads 3.5 on AI7; any other id answers
    // 0x181, which has bits 0, 7 and 8 set, so DI0 and DI7 read high and DI1 reads low.
    log.onGet = [](int id, const QVariantList &index) {
        return id == 10 ? QVariant(index.value(1).toInt() * 0.5) : QVariant(0x181);
    };
    TVoltcraft_AD_USB4 box;
    box.BaseAddress = 5;
    PinNamed(box, QStringLiteral("AO1")).SetValue(-2.5L);
    PinNamed(box, QStringLiteral("DO7")).SetBool(true);
    box.SimStart();
    // Five steps log an opening Call 1 with base address 5, then a read of channels 0 to 7, then
    // the outputs (AO0 0, AO1 -2.5, and 128 on id 8, bit 7 for DO7), then a second read.
    for (int step = 0; step < 5; ++step)
        box.MachEsJetzt();
    box.SimStop();
    EXPECT_EQ(log.classes, QStringList{"{A65DC4E4-C4EE-11D3-B92D-F8F51A18FC47}"});
    const QStringList expected{"Call 1(5)",          "Get 10[5, 0]", "Get 10[5, 1]", "Get 10[5, 2]", "Get 10[5, 3]",
                               "Get 10[5, 4]",       "Get 10[5, 5]", "Get 10[5, 6]", "Get 10[5, 7]", "Put 10[5, 0] := 0",
                               "Put 10[5, 1] := -2.5", "Get 8[5]",   "Put 8[5] := 128", "Get 10[5, 0]", "Get 10[5, 1]",
                               "Get 10[5, 2]",       "Get 10[5, 3]", "Get 10[5, 4]", "Get 10[5, 5]", "Get 10[5, 6]",
                               "Get 10[5, 7]"};
    EXPECT_EQ(log.calls, expected);
    EXPECT_DOUBLE_EQ(double(PinNamed(box, QStringLiteral("AI7")).Value), 3.5);
    EXPECT_TRUE(PinNamed(box, QStringLiteral("DI0")).IsHigh());
    EXPECT_FALSE(PinNamed(box, QStringLiteral("DI1")).IsHigh());
    EXPECT_TRUE(PinNamed(box, QStringLiteral("DI7")).IsHigh());
}

TEST_F(VoltcraftTest, TheAdUsb3ClosesAtEveryStopAndABoxThatDoesNotOpenStaysAlone)
{
    ScopedFakeControls controls(log);
    bool answers = true;
    // The lambda captures answers by reference, so the second start sees the open call fail.
    log.onCall = [&](int, QVariantList &) { return QVariant(answers); };
    TVoltcraft_AD_USB3 box;
    box.SimStart();
    box.SimStop();
    // Opening is Call 1 with the base address, 0 here, and the stop closes with Call 12.
    EXPECT_EQ(log.calls, (QStringList{"Call 1(0)", "Call 12()"}));
    log.calls.clear();
    answers = false;
    box.SimStart();
    Steps(box, bench, 4);
    box.SimStop();
    // A failed open leaves only the open call in the log: the steps read nothing and the stop does
    // not close.
    EXPECT_EQ(log.calls, QStringList{"Call 1(0)"});
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith(QStringLiteral("Voltcraft AD-USB 3 an USB: "))) << reports.messages[0].toStdString();
}

TEST_F(VoltcraftTest, AControlThatFailsDuringTheRunIsReportedOnce)
{
    ScopedFakeControls controls(log);
    log.onCall = [](int, QVariantList &) { return QVariant(true); };
    TVoltcraft_AD_USB3 box;
    box.SimStart();
    // The failure is armed after the start, so the open succeeds; the first Get of id 13 fails and
    // nothing more is called in twelve steps.
    log.failingId = 13;
    log.calls.clear();
    Steps(box, bench, 12);
    box.SimStop();
    EXPECT_EQ(log.calls, QStringList{"Get 13[0, 0]"});
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(QStringLiteral("Voltcraft AD-USB 3")));
}

} // namespace
