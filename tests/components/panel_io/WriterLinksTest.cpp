// Every writer that puts project-named files into the "Data" folder, given a
// symbolic link in the place of its file (to a file outside the folder and
// to another file inside it): nothing is written through the link, the link
// stays, and the refusal is reported once.
#include "PanelIoTestSupport.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/files/DataFiles.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>

using namespace paneliotest;

namespace {

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct WriterCase {
    const char *name;
    const char *file; // the file the writer goes to, in "Data"
    // Makes the writer write once; `t` drives its pins.
    std::function<void(Drivers &t)> write;
};

void ClockWriter(Drivers &t, TBTFileWrite &w, bool reset)
{
    w.SimStart();
    t.Bit(w, TBTFileWrite::kReset, true);
    t.Bit(w, 0, true);
    t.Bit(w, TBTFileWrite::kClock, false);
    w.Calculate();
    if (reset) { // "/RST" low at a falling edge: a new, empty file
        w.Enable = false; // the rising edge writes no byte
        t.Bit(w, TBTFileWrite::kReset, false);
        t.Bit(w, TBTFileWrite::kClock, true);
        w.Calculate();
        t.Bit(w, TBTFileWrite::kClock, false);
        w.Calculate();
        return;
    }
    t.Bit(w, TBTFileWrite::kClock, true);
    w.Calculate();
}

void RecordLine(Drivers &t, TBTMesswertRecorder &r)
{
    r.Channels = 1;
    r.SetInputCount(3);
    t.Set(r, 0, 7);
    t.Bit(r, 2, true);
    r.Overwrite = true;
    r.SimStart();
    t.Bit(r, 1, true);
    r.Calculate();
    t.Bit(r, 1, false);
    r.Calculate();
}

const WriterCase kWriters[] = {
    {"FileWriterAppends", "BYTES.TXT",
     [](Drivers &t) {
         auto w = Make<TBTFileWrite>("TBTFileWrite");
         ClockWriter(t, *w, false);
     }},
    {"FileWriterEmpties", "BYTES.TXT",
     [](Drivers &t) {
         auto w = Make<TBTFileWrite>("TBTFileWrite");
         ClockWriter(t, *w, true);
     }},
    {"RecorderStartsAndAppends", "Datei.TXT",
     [](Drivers &t) {
         auto r = Make<TBTMesswertRecorder>("TBTMesswertRecorder");
         RecordLine(t, *r);
     }},
    {"SamplerSaves", "SAMPLE.SMP",
     [](Drivers &t) {
         auto s = Make<TBTSampler>("TBTSampler");
         s->UseSampleFile = true;
         s->Period = 10;
         t.Bit(*s, TBTSampler::kRun, false);
         t.Bit(*s, TBTSampler::kPlayRecord, true);
         s->SimStart();
         s->Calculate();
         t.Bit(*s, TBTSampler::kRun, true);
         s->Calculate();
         t.Bit(*s, TBTSampler::kRun, false);
         s->Calculate();
     }},
};

class WriterLinks : public PanelIoTest, public ::testing::WithParamInterface<std::tuple<WriterCase, bool>> {
protected:
    void SetUp() override
    {
        PanelIoTest::SetUp();
        RunMessages::SetReporter([this](const QString &m) { reports << m; });
        QDir().mkpath(DataPath(QString()));
    }
    void TearDown() override
    {
        RunMessages::SetReporter({});
        PanelIoTest::TearDown();
    }
    QStringList reports;
    QTemporaryDir outside;
};

TEST_P(WriterLinks, WriteNothingThroughALink)
{
    const WriterCase &c = std::get<0>(GetParam());
    const bool targetInside = std::get<1>(GetParam());
    const QString target = targetInside ? DataPath(QStringLiteral("other.txt"))
                                        : outside.filePath(QStringLiteral("victim.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString link = DataPath(QString::fromLatin1(c.file));
    ASSERT_TRUE(QFile::link(target, link));

    c.write(drivers);

    EXPECT_EQ(Read(target), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    ASSERT_EQ(reports.size(), 1) << reports.join('\n').toStdString();
    EXPECT_TRUE(reports.first().contains(QStringLiteral("symbolischer Verweis"))) << reports.first().toStdString();
    // Nothing else appeared outside the folder.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden).size(), targetInside ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterLinks,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Inside" : "_Outside");
                         });

// A link that points nowhere yet is not made into a file either; and the
// append refuses a pipe instead of waiting on it.
TEST(DataFilesLinks, DanglingLinksAndPipesAreRefused)
{
    Sprachen::SetLanguageIndex(1);
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString link = dir.filePath(QStringLiteral("a.txt"));
    const QString target = outside.filePath(QStringLiteral("new.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    EXPECT_FALSE(DataFiles::AppendBytes(link, "x", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << error.toStdString();
    EXPECT_FALSE(DataFiles::ReplaceFile(link, "x", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));

    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    error.clear();
    EXPECT_FALSE(DataFiles::AppendBytes(pipe, "x", &error)); // at once, with no reader waited for
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be written"))) << error.toStdString();

    // A plain file is appended to.
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    EXPECT_TRUE(DataFiles::AppendBytes(plain, "ab", &error));
    EXPECT_TRUE(DataFiles::AppendBytes(plain, "c", &error));
    EXPECT_EQ(Read(plain), QByteArray("abc"));
    Sprachen::SetLanguageIndex(0);
}

// A file whose mode lets nobody write is not appended to, by root neither:
// the message names it read-only, bytes and mode stay. A file some may
// write is appended to and keeps its mode.
TEST(DataFilesModes, AFileReadOnlyByItsModeIsNotAppendedTo)
{
    Sprachen::SetLanguageIndex(1);
    QTemporaryDir dir;
    for (const mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0660), mode_t(0620)}) {
        SCOPED_TRACE(mode);
        const QString path = dir.filePath(QStringLiteral("log%1.txt").arg(mode));
        ASSERT_TRUE(DataFiles::AppendBytes(path, "old", nullptr));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        QString error;
        const bool writable = SaveFile::ModeLetsWrite(mode);
        EXPECT_EQ(DataFiles::AppendBytes(path, "new", &error), writable) << error.toStdString();
        EXPECT_EQ(Read(path), writable ? QByteArray("oldnew") : QByteArray("old"));
        if (!writable) {
            EXPECT_EQ(error, SaveFile::CannotWriteMessage(path, FileErrors::ReadOnlyFile()));
        }
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        ::chmod(QFile::encodeName(path).constData(), 0600);
    }
    Sprachen::SetLanguageIndex(0);
}

} // namespace
