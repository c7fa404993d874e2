// The slide projector with its tray dialog and the media player with a fake
// back end and, where the machine has an audio device, Qt Multimedia.
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "support/PanelTestSupport.h"
#include <QAudioDevice>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMediaDevices>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fake player opens only existing files. It ignores their content and reports a length of
// NextLength, with the position at 0. It calls OnLoaded at once, if set, and keeps the rectangle
// of the last SetDisplay call.
class FakeBackend : public MediaBackend {
public:
    // The length is shared by all fake instances; it is 10000 ms unless a test changes it.
    static inline int64_t NextLength = 10000;
    bool Open(const QString &f) override
    {
        if (!QFileInfo(f).isFile())
            return false;
        Len = NextLength;
        Pos = 0;
        if (OnLoaded)
            OnLoaded();
        return true;
    }
    // Closing drops the length but keeps the position.
    void Close() override { Len = 0; }
    void Play() override
    {
        // Playing from the end starts again at 0.
        if (Pos >= Len)
            Pos = 0;
        IsPlaying = true;
    }
    void Stop() override { IsPlaying = false; }
    bool Playing() const override { return IsPlaying; }
    int64_t Position() const override { return Pos; }
    void SetPosition(int64_t ms) override { Pos = ms; }
    int64_t Length() const override { return Len; }
    void SetDisplay(QWidget *, const QRect &r) override { Display = r; }
    int64_t Len = 0, Pos = 0;
    bool IsPlaying = false;
    QRect Display;
};

void WritePicture(const QString &path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(img.save(path, "BMP"));
}

// A mono 16-bit WAV of `ms` milliseconds of a quiet tone.
void WriteWave(const QString &path, int ms)
{
    const int rate = 8000;
    // The tone is 8000 samples per second. For example, 100 ms gives 800 samples and 1600 data
    // bytes.
    const int samples = rate * ms / 1000;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&](const char *t) { f.write(t, 4); };
    tag("RIFF");
    // The RIFF size is the 36 header bytes after this field plus the data, so 1636 for 100 ms.
    s << quint32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // These are the fmt fields: chunk size 16, PCM format 1, one channel, the rate, a byte rate of
    // rate × 2, block align 2 and 16 bits.
    s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    tag("data");
    s << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        s << qint16((i / 8) % 2 ? 800 : -800);
}

class MediaElementsGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPanelTestClasses();
        Sprachen::SetLanguageIndex(0);
        m_oldProject = Publics::ProjectFolder();
        // Each test's project folder is its own temporary directory. TearDown restores the old
        // folder and empties the player factory and the probe.
        Publics::SetProjectFolder(dir.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        Publics::SetProjectFolder(m_oldProject);
        MediaBackend::InstallFactory({});
        QtMediaCheck::SetProbe({});
    }
    QTemporaryDir dir;

private:
    QString m_oldProject;
};

TEST_F(MediaElementsGui, ProjectorChoosesClampsAndTakesTheAspectRatio)
{
    for (const char *n : {"a.bmp", "b.bmp", "c.bmp"})
        WritePicture(dir.filePath(QLatin1String(n)), 400, 300);
    TProjektor e;
    e.resize(100, 96);
    e.Pictures = {dir.filePath(QStringLiteral("a.bmp")), dir.filePath(QStringLiteral("b.bmp")),
                  dir.filePath(QStringLiteral("c.bmp"))};
    e.SetPictureIndex(7);
    // 7 is beyond the three pictures and is clamped to 3, the last one, counting from 1.
    EXPECT_EQ(e.PictureIndex(), 3);
    EXPECT_TRUE(e.PictureShown());
    // The picture is scaled to the element's 96-pixel height, so 96 × 400 / 300 = 128 wide.
    EXPECT_EQ(e.width(), 128); // 400 x 300 in 96 high
    e.SetPictureIndex(-1);
    EXPECT_FALSE(e.PictureShown());
    QFile::remove(dir.filePath(QStringLiteral("b.bmp")));
    e.SetPictureIndex(2);
    EXPECT_EQ(e.PictureIndex(), 2); // a missing file hides the picture, keeps the index
    EXPECT_FALSE(e.PictureShown());

    // The record: sizes, count - 1, the names; read back resolved.
    QByteArray bytes;
    ValueWriter w(bytes);
    e.SaveToStream(w);
    TProjektor back;
    ValueReader r(bytes);
    back.LoadFromStream(r, 41);
    EXPECT_TRUE(r.AtEnd());
    // The record keeps all three names, including the file that was deleted.
    EXPECT_EQ(back.Pictures.size(), 3);
    TProjektor empty;
    QByteArray none;
    ValueWriter wn(none);
    empty.SaveToStream(wn);
    // Only the tail of the empty element's record is compared.
    EXPECT_TRUE(none.endsWith(QByteArray::fromHex("038000" "0260" "02ff")));
}

TEST_F(MediaElementsGui, TrayDialogAddsMovesAndDeletes)
{
    WritePicture(dir.filePath(QStringLiteral("One.bmp")), 40, 30);
    WritePicture(dir.filePath(QStringLiteral("two.bmp")), 40, 30);
    TProjektor e;
    // The dialog is driven here instead of run modally. The test returns the modal result and puts
    // exec back at the end.
    TProjektor::RunDialog = [&](TProjektor_Dlg &d) {
        d.show();
        // With no pictures, row 1 holds the placeholder text and deleting is disabled.
        EXPECT_EQ(d.Grid->item(1, 1)->text(), QStringLiteral("keine Bilder geladen"));
        EXPECT_FALSE(d.DelBtn->isEnabled());
        QStringList answers = {dir.filePath(QStringLiteral("One.bmp")), dir.filePath(QStringLiteral("two.bmp"))};
        // The chooser hands out the queued paths in turn. After that it returns an empty string,
        // as if the user cancelled.
        d.ChoosePicture = [&] { return answers.isEmpty() ? QString() : answers.takeFirst(); };
        d.AddBtn->click();
        d.AddBtn->click();
        // Pictures start at row 1, so two pictures give three rows.
        EXPECT_EQ(d.Grid->rowCount(), 3);
        EXPECT_EQ(d.Grid->item(1, 1)->text(), QStringLiteral("one.bmp")); // lower case, no folder
        EXPECT_EQ(d.CurrentRow(), 2);
        EXPECT_TRUE(d.UpBtn->isEnabled());
        // The last row is selected, so it can move up but not down.
        EXPECT_FALSE(d.DownBtn->isEnabled());
        d.UpBtn->click();
        EXPECT_EQ(d.Grid->item(1, 1)->text(), QStringLiteral("two.bmp"));
        EXPECT_EQ(d.CurrentRow(), 1);
        d.DelBtn->click();
        d.SelectRow(1);
        // The first delete removes two.bmp in row 1. After row 1 is selected again, the second
        // delete removes the remaining picture.
        d.DelBtn->click();
        EXPECT_EQ(d.Grid->item(1, 1)->text(), QStringLiteral("keine Bilder geladen"));
        EXPECT_FALSE(d.DelBtn->isEnabled());
        d.AddBtn->click(); // the dialog is answered with nothing: no picture added
        return int(QDialog::Rejected);
    };
    e.EditProperties();
    // The element started with no pictures, and the rejected dialog leaves it that way.
    EXPECT_TRUE(e.Pictures.isEmpty());
    TProjektor::RunDialog = [](TProjektor_Dlg &d) { return d.exec(); };
}

TEST_F(MediaElementsGui, MediaPlayerOpensAtTheMiddleAndStaysSilentOnFailure)
{
    MediaBackend::InstallFactory([] { return std::make_unique<FakeBackend>(); });
    const QString file = dir.filePath(QStringLiteral("ten.wav"));
    // The fake reports 10000 ms whatever the wave's real length.
    WriteWave(file, 100);
    TMediPlayer e;
    e.resize(128, 96);
    e.show();
    e.FileName = file;
    e.OpenMedia();
    EXPECT_EQ(e.Length(), 10000);
    // After opening, the position is set to the middle: 10000 / 2 = 5000.
    EXPECT_EQ(e.Position(), 5000);
    int resets = 0;
    e.SetOnReset([&] { ++resets; });
    THotkey &h = *e.HotkeyList()[0];
    h.Key = 'P';
    h.Action = 1; // "= RUN"
    e.HotkeyDown('P', 0);
    EXPECT_TRUE(static_cast<FakeBackend *>(e.Backend())->Playing());
    // The action is changed while the key is held. Only the next press triggers a reset, which
    // fires once.
    h.Action = 3;
    e.HotkeyUp('P', 0);
    e.HotkeyDown('P', 0);
    EXPECT_EQ(resets, 1);
    // Resizing reopens: the display follows the inner area.
    e.resize(200, 150);
    // The element has no border here, so the display rectangle equals the element size.
    EXPECT_EQ(static_cast<FakeBackend *>(e.Backend())->Display.size(), QSize(200, 150));

    // A missing file or an empty name: no medium, no length, nothing plays.
    e.FileName = dir.filePath(QStringLiteral("missing.wav"));
    e.OpenMedia();
    // The fake refuses a missing file, so the length stays 0 and Play starts nothing.
    EXPECT_EQ(e.Length(), 0);
    e.Play();
    EXPECT_FALSE(static_cast<FakeBackend *>(e.Backend())->Playing());
    e.FileName.clear();
    e.OpenMedia();
    EXPECT_EQ(e.Length(), 0);
    // The record is the file name.
    QByteArray bytes;
    ValueWriter w(bytes);
    e.FileName = QStringLiteral("x.wav");
    e.SaveToStream(w);
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("0605") + "x.wav"));
}

// Reading the element's record makes no player; the run's start makes it,
// and says so when no back end can.
TEST_F(MediaElementsGui, MediaPlayerMakesItsPlayerWhenFirstNeeded)
{
    int made = 0;
    bool usable = true;
    // The factory counts each call. It returns no player once usable is false.
    MediaBackend::InstallFactory([&]() -> std::unique_ptr<MediaBackend> {
        ++made;
        return usable ? std::make_unique<FakeBackend>() : nullptr;
    });
    const QString file = dir.filePath(QStringLiteral("ten.wav"));
    WriteWave(file, 100);
    TMediPlayer e;
    e.FileName = file;
    QByteArray bytes;
    ValueWriter w(bytes);
    e.SaveToStream(w);

    TMediPlayer back;
    ValueReader r(bytes);
    back.LoadFromStream(r, 41);
    // Neither reading the record nor resetting the display calls the factory.
    back.ResetDisplay();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(back.Backend(), nullptr);
    // Starting the run creates the player once and opens the stored file.
    EXPECT_TRUE(back.StartRun());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(back.Length(), 10000);

    usable = false;
    TMediPlayer silent;
    ValueReader again(bytes);
    silent.LoadFromStream(again, 41);
    // When the factory gives no player, the start reports false and the element stays without a
    // player.
    EXPECT_FALSE(silent.StartRun());
    EXPECT_EQ(silent.Length(), 0);
    silent.Play(); // inert
    EXPECT_EQ(silent.Backend(), nullptr);
    // Without a medium nothing is missing.
    TMediPlayer empty;
    // An element with no file name reports success at the start.
    EXPECT_TRUE(empty.StartRun());
}

TEST_F(MediaElementsGui, PlaysAShortSoundThroughQtMultimedia)
{
    // Without any audio output the test is skipped, not failed.
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "This machine has no audio output device: the sound file was not played.";
    InstallQtMediaBackend();
    // Qt Multimedia already answered in this process: no child process.
    QtMediaCheck::SetProbe([] { return true; });
    const QString file = dir.filePath(QStringLiteral("short.wav"));
    WriteWave(file, 400);
    TMediPlayer e;
    e.FileName = file;
    e.OpenMedia();
    // The real player loads asynchronously. The test waits up to five seconds for a length.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.Length() > 0; }, 5000)) << "the medium did not load";
    EXPECT_NEAR(double(e.Length()), 400, 30);
    // The medium opens at its middle, within 30 ms.
    EXPECT_NEAR(double(e.Position()), double(e.Length() / 2), 30);
    e.Play();
    // Playback should reach within 20 ms of the end inside five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.Position() >= e.Length() - 20; }, 5000));
    e.Stop();
}

} // namespace
