/*
 * Tests the projector and media player components against fake elements that record picture
 * requests, play state and seeks. The projector passes its input as a clamped whole picture index
 * to the element and asks only on changes. The media player turns its inputs into play, stop and
 * seek calls, with POS as a percentage of the medium's length, and reports the position back as a
 * percentage. Further tests cover the first step after a start, a medium of length zero, a missing
 * playback back end, and the source collector that finds the media file.
 */
#include "components/panel_io/PanelIoTestSupport.h"
#include "components/panel_io/SourceFileCollector.h"
#include "components/panel_io/media/BT_Media.h"
#include <QDir>
#include <QFile>
#include "frontpanel/faces/InputFaces.h"
#include "support/FakeElementFaces.h"

using namespace paneliotest;

namespace {

class FakeProjector : public FakeFace<ProjectorFace> {
public:
    int Index = 0;
    std::vector<int> Requests;
    // Each request is logged before the index is taken, so the test can count how often the
    // component asked.
    void SetPictureIndex(int i) override
    {
        Requests.push_back(i);
        Index = i;
    }
    int PictureIndex() const override { return Index; }
};

class FakeMedia : public FakeFace<MediaPlayerFace> {
public:
    int64_t Len = 10000;
    int64_t Pos = 5000;
    bool Playing = false;
    int Seeks = 0;
    ElementEvent OnReset;
    bool Usable = true; // a back end can play the medium
    void SetOnReset(ElementEvent e) override { OnReset = std::move(e); }
    // StartRun reports through Usable whether playback is possible.
    bool StartRun() override { return Usable; }
    void Play() override
    {
        // Playing at or past the end restarts at 0.
        if (Pos >= Len)
            Pos = 0;
        Playing = true;
    }
    void Stop() override { Playing = false; }
    int64_t Position() const override { return Pos; }
    void SetPosition(int64_t ms) override
    {
        ++Seeks;
        Pos = ms;
    }
    int64_t Length() const override { return Len; }
    QString File = QStringLiteral("/x/a.wav");
    QString MediaFile() const override { return File; }
};

class MediaComponents : public PanelIoTest {
protected:
    FakeElementFaces panel;
};

TEST_F(MediaComponents, ProjectorHandsOverWholeNumbersWithinRange)
{
    FakeProjector face;
    auto c = Make<TBTProjektor>("TBTProjektor");
    c->SetFrontElement(panel.Add(face));
    c->SimStart();
    EXPECT_EQ(face.Index, 0);
    struct Row {
        Extended in;
        int shown;
    };
    // Fractions are cut toward zero and the index is clamped to 0 to 1000: 3.7 gives 3, -2 gives 0
    // and 5000 gives 1000.
    for (const Row &r : {Row{3.7L, 3}, Row{-2, 0}, Row{5000, 1000}, Row{2.9L, 2}}) {
        drivers.Set(*c, 0, r.in);
        c->Calculate();
        EXPECT_EQ(face.Index, r.shown) << double(r.in);
    }
    const size_t n = face.Requests.size();
    c->Calculate();
    EXPECT_EQ(face.Requests.size(), n); // only changes
    // An open input reads 5, giving picture 5.
    Drivers::Open(*c, 0);
    c->Calculate();
    EXPECT_EQ(face.Index, 5); // an unconnected input reads 5
}

TEST_F(MediaComponents, PlayerSeeksPlaysAndReports)
{
    FakeMedia face;
    auto c = Make<TBTMediaPlayer>("TBTMediaPlayer");
    c->SetFrontElement(panel.Add(face));
    EXPECT_EQ(c->Input(3).Name, QStringLiteral("POS"));
    EXPECT_EQ(c->GetMediaFile(), QStringLiteral("/x/a.wav"));
    c->SimStart();
    for (int i : {0, 1, 2})
        drivers.Bit(*c, i, true);
    // POS is a percentage of Length: 50 of 10000 ms is 5000, and output 0 reports 5000 / 10000 as
    // 50.
    drivers.Set(*c, 3, 50);
    c->Calculate();
    EXPECT_EQ(face.Pos, 5000);
    EXPECT_EQ(c->Output(0).Value, 50.0L);
    drivers.Set(*c, 3, 100);
    c->Calculate();
    EXPECT_EQ(face.Pos, 10000);
    // Position 10000 equals Length, so the fake's Play restarts at 0.
    drivers.Bit(*c, 0, false); // at the end: plays again from the start
    c->Calculate();
    EXPECT_TRUE(face.Playing);
    EXPECT_EQ(face.Pos, 0);
    drivers.Set(*c, 3, 25);
    drivers.Bit(*c, 2, false); // |RST: stop and seek to POS
    c->Calculate();
    EXPECT_FALSE(face.Playing);
    // POS 25 of 10000 ms gives 2500.
    EXPECT_EQ(face.Pos, 2500);
    // The element's "= RST" reads POS unclamped.
    drivers.Set(*c, 3, 120);
    // The element's reset event seeks to 120 percent, 12000 ms, past the length.
    face.OnReset();
    EXPECT_EQ(face.Pos, 12000);
}

TEST_F(MediaComponents, FirstRunEdgesAndHeldRun)
{
    FakeMedia face;
    auto c = Make<TBTMediaPlayer>("TBTMediaPlayer");
    c->SetFrontElement(panel.Add(face));
    drivers.Bit(*c, 0, false); // |RUN held LOW by a switch
    drivers.Bit(*c, 1, true);
    drivers.Bit(*c, 2, true);
    c->SimStart();
    c->Calculate();
    // A fresh component treats input 0 held low as a start in its first step.
    EXPECT_TRUE(face.Playing); // a fresh component starts playing in its first step
    c->SimStop();
    face.Stop();
    // Input 0 stays low across SimStop and SimStart, and no new start follows, so the remembered
    // level survives a restart.
    c->SimStart();
    c->Calculate();
    EXPECT_FALSE(face.Playing); // held LOW across two runs: no new start
}

TEST_F(MediaComponents, NoMediumKeepsPosAndSkipsSeeks)
{
    FakeMedia face;
    face.Len = 0;
    face.Pos = 0;
    auto c = Make<TBTMediaPlayer>("TBTMediaPlayer");
    c->SetFrontElement(panel.Add(face));
    // Output 0 is preset to show that a medium of length 0 leaves the position output unwritten.
    c->Output(0).Value = 33;
    c->SimStart();
    drivers.Set(*c, 3, 50);
    c->Calculate();
    drivers.Bit(*c, 2, false);
    c->Calculate();
    EXPECT_EQ(c->Output(0).Value, 33.0L);
    EXPECT_EQ(face.Seeks, 0);
    // Without any element a step does nothing either.
    auto bare = Make<TBTMediaPlayer>("TBTMediaPlayer");
    // With no element linked, SimStart and Calculate must not fail.
    bare->SimStart();
    bare->Calculate();
}

// A medium that no back end can play is reported once per run, in the
// current language, naming the component.
TEST_F(MediaComponents, MissingBackEndIsReportedOncePerRun)
{
    QStringList reports;
    // The captured list is referenced by the reporter, so it is cleared again at the end of the
    // test.
    RunMessages::SetReporter([&reports](const QString &m) { reports << m; });
    FakeMedia face;
    face.Usable = false;
    face.Len = 0;
    auto c = Make<TBTMediaPlayer>("TBTMediaPlayer");
    c->SetFrontElement(panel.Add(face));
    for (int run = 1; run <= 2; ++run) {
        c->SimStart();
        // The second SimStart in the same run must not add a second report.
        c->SimStart(); // a start may reach a component twice
        for (int i = 0; i < 3; ++i) {
            drivers.Bit(*c, 0, i % 2);
            c->Calculate();
        }
        c->SimStop();
        // One report per run, however many starts and steps.
        EXPECT_EQ(reports.size(), run);
    }
    EXPECT_TRUE(reports.first().contains(QStringLiteral("Medienwiedergabe"))) << reports.first().toStdString();
    EXPECT_TRUE(reports.first().startsWith(c->Designator())) << reports.first().toStdString();
    face.Usable = true;
    // With a usable back end, a new start adds no report.
    c->SimStart();
    EXPECT_EQ(reports.size(), 2);
    RunMessages::SetReporter({});
}

TEST_F(MediaComponents, TheBuilderCopiesTheMedium)
{
    QDir().mkpath(DataPath(QString()));
    // An empty clip.wav is created in the data directory so the collector has a file to find.
    QFile(DataPath(QStringLiteral("clip.wav"))).open(QIODevice::WriteOnly);
    FakeMedia face;
    // The element names the file by a Windows path; the collector is expected to find it by file
    // name in the data directory.
    face.File = QStringLiteral("C:\\m\\clip.wav");
    auto c = Make<TBTMediaPlayer>("TBTMediaPlayer");
    const TSourceFileCollector collector;
    // Without a linked element the collector names no file.
    EXPECT_TRUE(collector.NamedFiles(*c).isEmpty()); // no element, no file
    c->SetFrontElement(panel.Add(face));
    EXPECT_EQ(collector.NamedFiles(*c), QStringList{DataPath(QStringLiteral("clip.wav"))});
}

} // namespace
