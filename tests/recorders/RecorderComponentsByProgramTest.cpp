// The y(t) recorder and the oscilloscope components where the two programs
// differ, both side by side: the recorder's first input, the channels it
// samples and its graph files; the scope's sheet symbol.
#include "core/model/Bauteil.h"
#include "core/model/BauteilPin.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "recorders/Bt_graf.h"
#include "recorders/RecorderFaces.h"
#include "recorders/scope/BT_Oszillograph.h"
#include "recorders/scope/ScopeSweep.h"
#include "support/FakeElementFaces.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// The y(t) element as far as its component drives it: the points it gets,
// the files it is asked to read and write, its timer.
class ByProgramYtFace : public FakeFace<YtRecorderFace> {
public:
    std::array<int, 4> points{};
    QStringList loaded, saved;
    QString importFile, exportPrefix;
    bool skip = false, playing = false;

    void SetEvents(Events) override {}
    void AddPoint(int channel, double, double) override { ++points[size_t(channel)]; }
    void FollowData(int) override {}
    void Clear() override { points = {}; }
    void ApplyTimebase() override {}
    void SetRunning(bool) override {}
    int FirstVisibleSample() const override { return 0; }
    int LastVisibleSample() const override { return 0; }
    bool LoadFromFile(const QString &path, QString *) override
    {
        loaded << path;
        return true;
    }
    bool SaveToFile(const QString &path, SaveFile::Links, QString *) override
    {
        saved << path;
        return true;
    }
    double SamplePeriod() const override { return 0.1; }
    void SetPeriodQuietly(double) override {}
    void StartTimer(int, std::function<void()>) override {}
    void StopTimer() override {}
    void SetStatus(const QString &, TColor) override {}
    void SetPlaybackOffered(bool) override {}
    QString ImportFile() const override { return importFile; }
    QString ExportPrefix() const override { return exportPrefix; }
    bool OverwriteExport() const override { return true; }
    bool PlayingBack() const override { return playing; }
    void SetPlayingBack(bool on) override { playing = on; }
    bool SkipNextStateLoad() const override { return skip; }
    void SetSkipNextStateLoad(bool on) override { skip = on; }
    int PointCount(int channel) const override { return points[size_t(channel)]; }
    double PointTime(int, int) const override { return 0; }
    double PointValue(int, int) const override { return 0; }
    void MoveCursorTo(double) override {}
    void SetStartZeitNow() override {}
};

// The scope window as far as the sheet symbol uses it.
class ByProgramScopeFace : public FakeFace<ScopeFace> {
public:
    int paints = 0;
    bool Aufnahme() const override { return false; }
    void SetAufnahme(bool) override {}
    int TriggerIndex() const override { return 0; }
    bool TriggerPositiv() const override { return true; }
    double Threshold() const override { return 0; }
    bool TakeManualStart() override { return false; }
    int TimebaseFactor() const override { return 1; }
    void SetShown(int, bool) override {}
    void PutSample(int, int, bool, float) override {}
    void RepaintDisplay() override {}
    TScopeSettings Settings() const override { return {}; }
    void ApplySettings(const TScopeSettings &) override {}
    void SetWindowCaption(const QString &) override {}
    void PaintTo(QPainter &canvas, const QRect &r, bool) override
    {
        ++paints;
        canvas.fillRect(r, QColor(0, 0, 255));
    }
};

Release::Scoped ProgramOf(bool release30)
{
    return Release::Scoped(release30 ? Release::Release30() : Release::Release40());
}

class RecorderComponentsByProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        m_oldProgram = Publics::ProgramFolder();
        Publics::SetProgramFolder(folder.path() + QLatin1Char('/'));
        QDir(folder.path()).mkpath(QStringLiteral("Data"));
    }
    void TearDown() override
    {
        Publics::SetProgramFolder(m_oldProgram);
        Sprachen::SetLanguageIndex(0);
    }
    QTemporaryDir folder;
    FakeElementFaces panel;

private:
    QString m_oldProgram;
};

TEST_F(RecorderComponentsByProgram, YtRecorderStartInputChannelsAndFiles)
{
    {
        QFile imported(folder.filePath(QStringLiteral("Data/old.GRF")));
        ASSERT_TRUE(imported.open(QIODevice::WriteOnly));
        imported.write("x");
    }
    struct Case {
        bool release30;
        const char *startPin;
        std::array<int, 4> points; // after three samples, only "E1" connected
        int imports, exports;
    } const cases[] = {
        {false, "|REC", {3, 0, 0, 0}, 1, 1},
        {true, "|RUN", {3, 3, 3, 3}, 0, 0},
    };
    for (const Case &c : cases) {
        const Release::Scoped program = ProgramOf(c.release30);
        SCOPED_TRACE(c.release30 ? "release 3.0" : "release 4.0");
        auto graf = MakeBauteil<TBTGraf>();
        ByProgramYtFace face;
        face.importFile = QStringLiteral("old.GRF");
        face.exportPrefix = QStringLiteral("run");
        graf->SetFrontElement(panel.Add(face));
        EXPECT_EQ(graf->Input(0).Name, QString::fromLatin1(c.startPin));
        EXPECT_EQ(graf->Input(1).Name, QStringLiteral("|STP"));
        EXPECT_EQ(graf->InputCount, 6);
        EXPECT_EQ(graf->OutputCount, 0);

        TBauteilPin driver;
        driver.Value = 2;
        graf->Input(2).Driver = &driver;
        graf->Input(2).Connected = true;
        graf->PrepareSim();
        EXPECT_EQ(face.loaded.size(), c.imports);
        graf->SimStart();
        // A falling edge on the first input starts a recording.
        TBauteilPin start;
        start.Value = 5;
        graf->Input(0).Driver = &start;
        graf->Input(0).Connected = true;
        graf->Calculate();
        start.Value = 0;
        graf->Calculate();
        ASSERT_TRUE(graf->Running());
        face.points = {};
        for (int k = 0; k < 3; ++k)
            graf->SampleTick();
        EXPECT_EQ(face.points, c.points);
        graf->StopRecording();
        EXPECT_EQ(face.saved.size(), c.exports);
        if (c.exports) {
            EXPECT_EQ(face.saved.first(), folder.filePath(QStringLiteral("Data/run.GRF")));
        }
    }
}

// The scope's sheet symbol: release 4.0 draws a grey square holding the
// live screen, release 3.0 the standard box with its body text ("Scope",
// in French "Oscilloscope") and no live picture.
TEST_F(RecorderComponentsByProgram, ScopeSymbolByProgramAndLanguage)
{
    // The extent of the dark pixels in a rectangle.
    const auto inkBox = [](const QImage &image, const QRect &r) {
        QRect box;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    std::array<QRect, 3> text{};
    for (const bool release30 : {false, true}) {
        const Release::Scoped program = ProgramOf(release30);
        for (uint8_t language = 0; language < 3; ++language) {
            SCOPED_TRACE(::testing::Message() << (release30 ? "release 3.0" : "release 4.0") << " language "
                                              << int(language));
            Sprachen::SetLanguageIndex(language);
            auto scope = MakeBauteil<TBT_Scope>();
            ByProgramScopeFace face;
            scope->SetFrontElement(panel.Add(face));
            QImage image(600, 600, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter p(&image);
                scope->Draw(p);
            }
            const QPoint c((scope->Body.Left + scope->Body.Right) / 2, (scope->Body.Top + scope->Body.Bottom) / 2);
            // A point of the square beside the body text's column.
            EXPECT_EQ(image.pixelColor(c + QPoint(-32, 15)) == QColor(0x80, 0x80, 0x80), !release30);
            // The body text: a column about the middle, clear of the pin names.
            const QRect column(c.x() - 22, scope->Body.Top + 3, 45, scope->Body.Bottom - scope->Body.Top - 6);
            if (release30)
                text[language] = inkBox(image, column);

            scope->ShowLiveLevels = true;
            {
                QPainter p(&image);
                scope->DrawLiveState(p);
            }
            EXPECT_EQ(face.paints, release30 ? 0 : 1);
            EXPECT_EQ(image.pixelColor(c + QPoint(0, -20)) == QColor(0, 0, 255), !release30);
        }
    }
    // The body text stands upright: German and English write the same word;
    // the longer French one is drawn smaller to fit the body.
    EXPECT_GT(text[0].height(), text[0].width());
    EXPECT_EQ(text[0], text[1]);
    EXPECT_GT(text[2].height(), text[2].width());
    EXPECT_LT(text[2].width(), text[0].width());
}

} // namespace
