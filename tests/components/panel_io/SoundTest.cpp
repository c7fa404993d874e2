/*
 * Tests the sound component against a fake output that records each path it would play and can
 * claim to have no device. SetUp installs that fake and a reporter that collects run messages, and
 * TearDown removes both. Level sets the input bit and runs one calculation. The cases cover plays
 * on falling edges, a single report per run without a device, the saved record and how it is read,
 * and the dialog and hint. A last case loads a generated WAV file on a real device.
 */
#include "PanelIoTestSupport.h"
#include "components/panel_io/audio/BT_Sound.h"
#include "components/panel_io/audio/SoundOutput.h"
#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QtEndian>

using namespace paneliotest;

namespace {

class FakeSoundOutput : public SoundOutput {
public:
    void Play(const QString &localPath) override { Played << localPath; }
    bool HasDevice() const override { return Device; }
    QStringList Played;
    bool Device = true;
};

class Sound : public PanelIoTest {
protected:
    void SetUp() override
    {
        PanelIoTest::SetUp();
        SoundOutput::Install(&output);
        RunMessages::SetReporter([this](const QString &m) { reports << m; });
    }
    void TearDown() override
    {
        // Uninstalled before the member `output` is destroyed, so no installed pointer to it
        // outlives the test.
        SoundOutput::Install(nullptr);
        RunMessages::SetReporter({});
        PanelIoTest::TearDown();
    }
    void Level(TBTSound &s, bool high)
    {
        drivers.Bit(s, 0, high);
        s.Calculate();
    }

    FakeSoundOutput output;
    QStringList reports;
};

TEST_F(Sound, PlaysAtEachFallingEdgeOnly)
{
    auto s = Make<TBTSound>("TBTSound");
    s->FileName = folder.filePath(QStringLiteral("ding.wav"));
    s->SimStart();
    s->Calculate(); // unconnected reads HIGH
    s->Calculate();
    EXPECT_TRUE(output.Played.isEmpty());
    Level(*s, false);
    // HIGH to LOW is the first falling edge and plays once; the repeated LOW below is no edge, and
    // the HIGH then LOW that follows is the second.
    EXPECT_EQ(output.Played, QStringList{s->FileName});
    Level(*s, false);
    Level(*s, true);
    Level(*s, false);
    EXPECT_EQ(output.Played.size(), 2);
    // A name chosen during the run plays from the next start on.
    s->FileName = folder.filePath(QStringLiteral("other.wav"));
    Level(*s, true);
    Level(*s, false);
    // The third play still uses the name the run started with.
    EXPECT_EQ(output.Played.back(), folder.filePath(QStringLiteral("ding.wav")));
    s->SimStop();
    Level(*s, false); // held LOW from the start: nothing
    EXPECT_EQ(output.Played.size(), 3);
    Level(*s, true);
    Level(*s, false);
    // After the stop, the next falling edge plays the new name.
    EXPECT_EQ(output.Played.back(), s->FileName);
}

TEST_F(Sound, WithoutADeviceReportsOncePerRun)
{
    output.Device = false;
    auto s = Make<TBTSound>("TBTSound");
    s->SimStart();
    for (int i = 0; i < 3; ++i) {
        Level(*s, true);
        Level(*s, false);
    }
    EXPECT_TRUE(output.Played.isEmpty());
    // Three edges in one run give one report and no play; the second SimStart begins a new run, so
    // its first edge reports again.
    EXPECT_EQ(reports.size(), 1);
    s->SimStart();
    Level(*s, true);
    Level(*s, false);
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(Sound, RecordIsARawShortStringResolvedOnReading)
{
    auto s = Make<TBTSound>("TBTSound");
    s->FileName = QStringLiteral("C:\\Klänge\\Gong.wav");
    const QByteArray record = Record(*s);
    QByteArray name = testsupport::Bytes({18});
    name += Win1252::Encode(s->FileName);
    // 18 is the name's length, one byte per character in Windows-1252 (ä included), and zeros fill
    // the field to 255 bytes after the length byte.
    name += QByteArray(255 - 18, '\0');
    EXPECT_EQ(record, ComponentRecord(1, 0, QStringLiteral("Soundmodul")) + name);
    // The file lies beside the project: found there after loading.
    QTemporaryDir project;
    Publics::SetProjectFolder(project.path() + u'/');
    QFile(project.filePath(QStringLiteral("Gong.wav"))).open(QIODevice::WriteOnly);
    // Reading resolves the stored Windows path to Gong.wav in the project folder, because an empty
    // file of that name was just created there.
    EXPECT_EQ(RoundTrip(*s)->FileName, project.filePath(QStringLiteral("Gong.wav")));
    // Bytes after the name's length carry no meaning.
    QByteArray noisy = record;
    // The last byte lies in the zero padding beyond the 18 counted characters, so changing it must
    // not alter the name read.
    noisy[noisy.size() - 1] = 'x';
    auto back = Make<TBTSound>("TBTSound");
    ValueReader reader(noisy);
    back->LoadFromStream(reader, 41);
    EXPECT_EQ(back->FileName, project.filePath(QStringLiteral("Gong.wav")));
}

TEST_F(Sound, DialogCutsTheNameAndHintShowsTheFilePart)
{
    auto s = Make<TBTSound>("TBTSound");
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Datei [*.wav]"));
        EXPECT_EQ(dlg.Row(0).Kind, TPropKind::File);
        EXPECT_EQ(dlg.Row(0).Filter, QStringLiteral("Wave (*.wav)|*.wav"));
        dlg.Value(0).Text = QString(300, u'a') + QStringLiteral(".wav");
        dlg.Choose(PropertyDialog::mrOK);
    };
    s->EditProperties();
    // The 304 characters entered come back cut to 255, the size of the record's name field.
    EXPECT_EQ(s->FileName.size(), 255);
    s->FileName = QStringLiteral("C:\\x\\bell.wav");
    // The hint ends with the part after the last backslash.
    EXPECT_TRUE(s->GetHint().endsWith(QStringLiteral("\rbell.wav")));
    EXPECT_EQ(s->Input(0).Name, QStringLiteral("|E"));
    EXPECT_EQ(s->Praefix, QStringLiteral("SND"));
}

// A short tone written as a WAV file, played on the machine's device.
TEST(SoundDevice, PlaysAWaveFileOnARealDevice)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "no audio output device on this machine";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    const int frames = 4410;
    QByteArray wav("RIFF");
    const auto u32 = [&wav](uint32_t v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    const auto u16 = [&wav](uint16_t v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    // The RIFF size counts the 36 header bytes that follow it plus the data: 36 + 4410 * 2 = 8856.
    u32(36 + frames * 2);
    wav += "WAVEfmt ";
    // The fmt chunk gives 16 bytes, PCM, one channel, 44100 samples per second, 88200 bytes per
    // second, 2 bytes per frame and 16 bits per sample.
    u32(16); u16(1); u16(1); u32(44100); u32(88200); u16(2); u16(16);
    wav += "data";
    u32(frames * 2);
    for (int i = 0; i < frames; ++i)
        u16(uint16_t(int16_t((i / 50) % 2 ? 8000 : -8000)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
    f.close();
    SoundOutput::Current().Play(path);
    QSoundEffect probe;
    probe.setSource(QUrl::fromLocalFile(path));
    QElapsedTimer t;
    t.start();
    while (probe.status() == QSoundEffect::Loading && t.elapsed() < 3000)
        QCoreApplication::processEvents();
    // Playing goes through the installed output, but the check is that QSoundEffect loads the same
    // file to Ready within three seconds, showing the written header is accepted.
    EXPECT_EQ(probe.status(), QSoundEffect::Ready);
}

} // namespace
