/*
 * Tests the audio trigger component with a fake capture in place of the sound device. SetUp
 * installs a factory that makes FakeCapture objects sharing one FakeDevices, and a reporter that
 * collects run messages in reports. PrepareSim opens the selected device and starts it with a
 * sink. Feed pushes byte blocks through that sink as the device would. Calculate, run at times set
 * on the test clock, then sets the left and right outputs in percent of full scale. The tests read
 * open and close counts and reports afterward. The last test uses a real device and skips when the
 * machine has none.
 */
#include "PanelIoTestSupport.h"
#include "components/panel_io/audio/BT_AudioTrigger.h"
#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QtEndian>
#include <cmath>
#include <numbers>

using namespace paneliotest;

namespace {

// What the fake captures share with the test: the device list, and the
// sink of the running capture, which the test feeds.
struct FakeDevices {
    QStringList Names;
    // When set, Open fails and writes "device busy" into the caller's error text.
    bool Refuse = false;
    AudioCapture::Sink Sink;
    // Counts only opens that succeeded. Closes counts every Close call.
    int Opens = 0;
    int Closes = 0;
};

class FakeCapture : public AudioCapture {
public:
    explicit FakeCapture(FakeDevices &devices) : m_devices(devices) {}
    QStringList DeviceNames() const override { return m_devices.Names; }
    // The device index is ignored; every fake open acts on the shared FakeDevices.
    bool Open(int, QString *error) override
    {
        if (m_devices.Refuse) {
            *error = QStringLiteral("device busy");
            return false;
        }
        ++m_devices.Opens;
        return true;
    }
    void Close() override { ++m_devices.Closes; }
    // Start keeps the sink so Feed can call it. Stop clears it, so a Feed after stopping fails its
    // assertion.
    void Start(Sink sink) override { m_devices.Sink = std::move(sink); }
    void Stop() override { m_devices.Sink = nullptr; }

private:
    FakeDevices &m_devices;
};

// Stereo 16-bit frames from two functions of the frame number.
QByteArray Frames(int count, const std::function<int16_t(int)> &left, const std::function<int16_t(int)> &right)
{
    // Each frame takes 4 bytes: the left sample at offset i*4 and the right at i*4+2, both
    // little-endian 16-bit. For example, 11025 frames take 44100 bytes.
    QByteArray bytes(count * 4, '\0');
    for (int i = 0; i < count; ++i) {
        qToLittleEndian(left(i), bytes.data() + i * 4);
        qToLittleEndian(right(i), bytes.data() + i * 4 + 2);
    }
    return bytes;
}

int16_t Tone(int frame)
{
    // 441 Hz at 44100 frames per second repeats every 100 frames. The amplitude 16384 is half of
    // the 16-bit scale.
    return int16_t(std::lround(16384 * std::sin(2 * std::numbers::pi * 441 * frame / 44100.0)));
}

class AudioInput : public PanelIoTest {
protected:
    void SetUp() override
    {
        PanelIoTest::SetUp();
        devices.Names = {QStringLiteral("Line In"), QStringLiteral("Mic")};
        // The factory captures this, so every capture the component makes shares this fixture's
        // devices.
        AudioCapture::SetFactory([this] { return std::make_unique<FakeCapture>(devices); });
        RunMessages::SetReporter([this](const QString &m) { reports << m; });
    }
    void TearDown() override
    {
        // The empty factory and reporter are restored before the base TearDown.
        AudioCapture::SetFactory({});
        RunMessages::SetReporter({});
        PanelIoTest::TearDown();
    }
    void Feed(const QByteArray &bytes)
    {
        // A failing ASSERT leaves only Feed. It fails when no capture has been started.
        ASSERT_TRUE(devices.Sink);
        devices.Sink(bytes.constData(), bytes.size());
    }
    static double Level(const TBTAudioTrigger &a, int output) { return double(a.Output(output).Value); }

    FakeDevices devices;
    QStringList reports;
};

TEST_F(AudioInput, DeviceListStartsWithTheNoDeviceEntry)
{
    auto a = Make<TBTAudioTrigger>("TBTAudioTrigger");
    // The no-device entry comes first, ahead of the device names. With an empty device list and
    // language 1, it is the only entry, as "NONE".
    EXPECT_EQ(a->Input().DeviceNames(), (QStringList{QStringLiteral("KEIN"), QStringLiteral("Line In"), QStringLiteral("Mic")}));
    devices.Names.clear();
    Sprachen::SetLanguageIndex(1);
    EXPECT_EQ(Make<TBTAudioTrigger>("TBTAudioTrigger")->Input().DeviceNames(), QStringList{QStringLiteral("NONE")});
}

TEST_F(AudioInput, KnownToneGivesItsLevels)
{
    auto a = Make<TBTAudioTrigger>("TBTAudioTrigger");
    // Index 0 is the no-device entry, so index 2 selects the second fake device.
    a->SelectedIndex = 2;
    a->PrepareSim();
    EXPECT_EQ(devices.Opens, 1);
    // A quarter second of a 441 Hz tone at half scale on the left, the
    // negative full scale on the right.
    Feed(Frames(11025, Tone, [](int) { return int16_t(-32768); }));
    EXPECT_TRUE(a->Buffers().Done(0));
    for (int ms : {1, 3, 100, 249}) {
        SCOPED_TRACE(ms);
        clock.Set(0);
        clock.AdvanceMs(ms);
        a->Calculate();
        // k is the frame reached after ms milliseconds. For example, 100 ms gives frame 4410, and
        // the left level is Tone(4410)/32767*100.
        const int k = ms * 44100 / 1000;
        EXPECT_NEAR(Level(*a, TBTAudioTrigger::kLeft), Tone(k) / 32767.0 * 100, 1e-9);
        // -32768/32767*100 is about -100.003.
        EXPECT_NEAR(Level(*a, TBTAudioTrigger::kRight), -100.003, 1e-3);
    }
    // After the quarter second the next completed buffer is taken over at
    // its first frame: full scale positive.
    Feed(Frames(11025, [](int) { return int16_t(32767); }, [](int) { return int16_t(0); }));
    // 300 ms lies past the first quarter second, so the level comes from buffer 1's first frame:
    // 32767 gives 100 on the left and 0 on the right.
    clock.Set(0);
    clock.AdvanceMs(300);
    a->Calculate();
    EXPECT_EQ(a->CurrentBuffer, 1);
    EXPECT_EQ(Level(*a, TBTAudioTrigger::kLeft), 100);
    EXPECT_EQ(Level(*a, TBTAudioTrigger::kRight), 0);
    // The buffer read before goes back into the queue in the next step.
    EXPECT_FALSE(a->Buffers().Prepared(0));
    a->Calculate();
    EXPECT_TRUE(a->Buffers().InQueue(0));
    a->SimStop();
    EXPECT_EQ(devices.Closes, 1);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(AudioInput, NoBufferDoneKeepsTheLastSamples)
{
    auto a = Make<TBTAudioTrigger>("TBTAudioTrigger");
    a->SelectedIndex = 1;
    a->PrepareSim();
    // 100 frames complete no buffer. 3276 of 32767 is 9.997 %, within 0.01 of 10.
    Feed(Frames(100, [](int) { return int16_t(3276); }, [](int) { return int16_t(-3276); }));
    clock.AdvanceMs(1);
    a->Calculate();
    EXPECT_NEAR(Level(*a, TBTAudioTrigger::kLeft), 10, 0.01);
    clock.AdvanceMs(400); // no buffer is complete
    a->Calculate();
    EXPECT_NEAR(Level(*a, TBTAudioTrigger::kLeft), 10, 0.01);
    EXPECT_NEAR(Level(*a, TBTAudioTrigger::kRight), -10, 0.01);
}

TEST_F(AudioInput, MissingDeviceIsReportedOnceAndGivesZero)
{
    // With no devices, index 1 names no device.
    devices.Names.clear();
    auto a = Make<TBTAudioTrigger>("TBTAudioTrigger");
    a->SelectedIndex = 1;
    // The preset 42 shows that Calculate itself sets the outputs to 0.
    a->Output(0).Value = 42;
    a->PrepareSim();
    // Three steps produce one report.
    for (int i = 0; i < 3; ++i) {
        clock.AdvanceMs(200);
        a->Calculate();
    }
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(Level(*a, TBTAudioTrigger::kRight), 0);
    EXPECT_EQ(Level(*a, TBTAudioTrigger::kLeft), 0);
    EXPECT_EQ(devices.Opens, 0);
    // "KEIN": nothing opened, nothing reported.
    a->SimStop();
    // Index 0 is the no-device entry, so neither an open nor a report follows.
    a->SelectedIndex = 0;
    a->PrepareSim();
    a->Calculate();
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(AudioInput, RefusingDeviceIsReportedAndTheRunGoesOn)
{
    devices.Refuse = true;
    auto a = Make<TBTAudioTrigger>("TBTAudioTrigger");
    a->SelectedIndex = 1;
    a->PrepareSim();
    a->Calculate();
    ASSERT_EQ(reports.size(), 1);
    // The device's error text follows the prefix "Audio Device: ".
    EXPECT_EQ(reports[0], QStringLiteral("Audio Device: device busy"));
    EXPECT_FALSE(a->Input().IsOpen());
}

TEST_F(AudioInput, RecordAndDialog)
{
    auto a = Make<TBTAudioTrigger>("TBTAudioTrigger");
    EXPECT_EQ(a->Output(0).Name, QStringLiteral("R"));
    EXPECT_EQ(a->Output(1).Name, QStringLiteral("L"));
    EXPECT_EQ(a->Praefix, QStringLiteral("AUD"));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Eingang"));
        // Three items: the no-device entry and the two fake devices.
        EXPECT_EQ(dlg.Row(0).Items.size(), 3);
        dlg.Value(0).Number = 2;
        dlg.Choose(PropertyDialog::mrOK);
    };
    a->EditProperties();
    EXPECT_EQ(user.LastCaption, QStringLiteral("Audioeingang"));
    // The record is the common component record followed by this component's own bytes. RoundTrip
    // reads it back with SelectedIndex 2.
    EXPECT_EQ(Record(*a), ComponentRecord(0, 2, QStringLiteral("Audioeingang")) + testsupport::Bytes({2, 2}));
    EXPECT_EQ(RoundTrip(*a)->SelectedIndex, 2);
}

// A real capture on the machine's first input device.
TEST(AudioInputDevice, CapturesFromARealDevice)
{
    if (QMediaDevices::audioInputs().isEmpty())
        GTEST_SKIP() << "no audio input device on this machine";
    auto a = MakeBauteil<TBTAudioTrigger>();
    a->SelectedIndex = 1;
    a->PrepareSim();
    ASSERT_TRUE(a->Input().IsOpen());
    QElapsedTimer t;
    t.start();
    // Processes events for up to 2000 ms while waiting for the first quarter second to be
    // captured.
    while (!a->Buffers().Done(0) && t.elapsed() < 2000)
        QCoreApplication::processEvents();
    // The result is read before SimStop, since stopping may change the buffers.
    const bool captured = a->Buffers().Done(0);
    a->SimStop();
    EXPECT_TRUE(captured) << "no quarter second captured within 2 s";
}

} // namespace
