// Every writer that puts project-named files into the "Data" folder, given a
// symbolic link in the place of its file (to a file outside the folder and
// to another file inside it): nothing is written through the link, the link
// stays, and the refusal is reported once.
#include "PanelIoTestSupport.h"
#include "support/TestSupport.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/files/DataFiles.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

using testsupport::FileBytes;
using testsupport::kUnreadableFile;

using namespace paneliotest;

namespace {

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

    EXPECT_EQ(FileBytes(target, kUnreadableFile), QByteArray("keep me"));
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
    ScopedLanguage scoped;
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
    EXPECT_EQ(FileBytes(plain, kUnreadableFile), QByteArray("abc"));
}

// A file whose mode lets nobody write is not appended to, by root neither
// (as the process runs, and as root of a user namespace, who may write the
// files of whoever runs the suite): the message names it read-only, bytes
// and mode stay. A user whose own rights do not let him write it gets the
// same read-only reason a save gives. A file he may write is appended to
// and keeps its mode. Each append runs in a child process.
TEST(DataFilesModes, AFileReadOnlyByItsModeIsNotAppendedTo)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    QTemporaryDir dir;
    const auto asItRuns = [] { return true; };
    const struct {
        const char *who;
        mode_t mode;
        std::function<bool()> become;
        bool appended;
    } rows[] = {
        {"as the process runs", 0444, asItRuns, false},
        {"as the process runs", 0400, asItRuns, false},
        {"as root of a user namespace", 0444, testsupport::EnterUserNamespaceAsRoot, false},
        {"without the power to write any file", 0464, testsupport::GiveUpModeOverride, false},
        {"as the process runs", 0660, asItRuns, true},
        {"as the process runs", 0620, asItRuns, true},
    };
    int ran = 0;
    QStringList notMade;
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.who << ", mode " << std::oct << row.mode);
        const QString path = dir.filePath(QStringLiteral("log%1.txt").arg(ran++));
        ASSERT_TRUE(DataFiles::AppendBytes(path, "old", nullptr));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), row.mode), 0);
        const std::optional<QString> error = testsupport::SaveInChildProcess(row.become, [&path] {
            QString message;
            return DataFiles::AppendBytes(path, "new", &message) ? QString() : message;
        });
        if (!error) {
            notMade << row.who;
            continue;
        }
        EXPECT_EQ(*error, row.appended ? QString() : SaveFile::CannotWriteMessage(path, FileErrors::ReadOnlyFile()));
        EXPECT_EQ(FileBytes(path, kUnreadableFile), row.appended ? QByteArray("oldnew") : QByteArray("old"));
        EXPECT_EQ(testsupport::ModeOf(path), int(row.mode)) << std::oct << testsupport::ModeOf(path);
        ::chmod(QFile::encodeName(path).constData(), 0600);
    }
    // A new file in a folder that takes none is not "read-only": the
    // system's reason says why.
    {
        QTemporaryDir closed;
        const QString path = closed.filePath(QStringLiteral("neu.txt"));
        ASSERT_EQ(::chmod(QFile::encodeName(closed.path()).constData(), 0555), 0);
        const std::optional<QString> error = testsupport::SaveInChildProcess(testsupport::GiveUpModeOverride, [&path] {
            QString message;
            return DataFiles::AppendBytes(path, "new", &message) ? QString() : message;
        });
        ::chmod(QFile::encodeName(closed.path()).constData(), 0700);
        if (error)
            EXPECT_EQ(*error, SaveFile::CannotWriteMessage(path, FileErrors::Text(EACCES)));
        else
            notMade << "in a closed folder";
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    if (!notMade.isEmpty())
        GTEST_SKIP() << "this machine could not run an append " << notMade.join(QStringLiteral(", ")).toStdString();
}

} // namespace
