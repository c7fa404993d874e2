// The components that write and read files in "Data" under names from a
// project, where a named pipe or a device node lies at such a name: the
// file writer's reset and the data recorder's new file are refused with the
// reason every writer gives, told once, and nothing goes in after it; an
// append says the same; the file reader reads nothing. Nothing waits on a
// pipe, and what lies there stays.
#include "PanelIoTestSupport.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/files/DataFiles.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/RunMessages.h"
#include "core/files/FileErrors.h"
#include "core/files/PlainFile.h"
#include "core/files/SaveFile.h"
#include "support/SpecialFiles.h"
#include <QDir>
#include <QFileInfo>
#include <functional>

using namespace paneliotest;
using testsupport::SpecialKind;

namespace {

class SpecialDataFiles : public PanelIoTest {
protected:
    void SetUp() override
    {
        PanelIoTest::SetUp();
        RunMessages::SetReporter([this](const QString &m) { reports << m; });
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Data"))));
    }
    void TearDown() override
    {
        RunMessages::SetReporter({});
        PanelIoTest::TearDown();
    }
    void Clock(TIOBauteil &c, int clockInput)
    {
        drivers.Bit(c, clockInput, true);
        c.Calculate();
        drivers.Bit(c, clockInput, false);
        c.Calculate();
    }
    // Makes a `kind` at `path`; false (the row is told as skipped) where
    // this machine lets no test make one.
    static bool Made(SpecialKind kind, const QString &path)
    {
        const std::string why = testsupport::MakeSpecialFile(kind, path);
        if (!why.empty())
            std::printf("[ SKIPPED  ] the %s row: %s\n", testsupport::SpecialKindName(kind), why.c_str());
        return why.empty();
    }

    void ExpectRefusedOnce(const QString &path, const std::function<void()> &run);
    // `name` beside the file at `path`.
    static QString DataPathOf(const QString &path, const QString &name) { return QFileInfo(path).dir().filePath(name); }

    QStringList reports;
};

constexpr SpecialKind kKinds[] = {SpecialKind::Pipe, SpecialKind::Device};

// A pipe and a device node at `path`, each in turn: `run` (a run that
// empties the file and writes to it) says why once, waits on nothing, and
// leaves what lies there.
void SpecialDataFiles::ExpectRefusedOnce(const QString &path, const std::function<void()> &run)
{
    for (const SpecialKind kind : kKinds) {
        SCOPED_TRACE(testsupport::SpecialKindName(kind));
        reports.clear();
        if (!Made(kind, path))
            continue;
        const testsupport::Identity identity = testsupport::IdentityOf(path);
        bool waited = false;
        {
            testsupport::PipeWatchdog watchdog(path);
            run();
            waited = watchdog.Stop();
        }
        EXPECT_FALSE(waited) << "the writer waited on the pipe until another end was opened";
        ASSERT_EQ(reports.size(), 1) << reports.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(reports[0], SaveFile::CannotWriteMessage(path, FileErrors::NotPlainFile()));
        EXPECT_EQ(testsupport::IdentityOf(path), identity);
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST_F(SpecialDataFiles, TheFileWritersResetSaysWhyAndWritesNothing)
{
    ExpectRefusedOnce(DataPath(QStringLiteral("BYTES.TXT")), [this] {
        auto w = Make<TBTFileWrite>("TBTFileWrite");
        w->SimStart();
        w->CreateNewFile();
        drivers.Bit(*w, 0, true);
        w->WriteByte(0x41);
    });
}

TEST_F(SpecialDataFiles, TheDataRecordersNewFileSaysWhyAndWritesNothing)
{
    ExpectRefusedOnce(DataPath(QStringLiteral("Datei.TXT")), [this] {
        auto rec = Make<TBTMesswertRecorder>("TBTMesswertRecorder");
        rec->SimStart();
        EXPECT_EQ(rec->CurrentFileName, DataPath(QStringLiteral("Datei.TXT")));
        const int add = rec->InputCount - 2;
        drivers.Bit(*rec, add, true);
        rec->Calculate();
        drivers.Bit(*rec, add, false);
        rec->Calculate();
    });
}

// An append to a pipe or device (one that took a file's place in a run)
// is refused with the same reason, whether a reader waits on the pipe or
// not; nothing is opened that could act or wait.
TEST_F(SpecialDataFiles, AnAppendSaysWhyAsEveryWriterDoes)
{
    for (const SpecialKind kind : kKinds) {
        SCOPED_TRACE(testsupport::SpecialKindName(kind));
        const QString path = DataPath(QStringLiteral("append.txt"));
        if (!Made(kind, path))
            continue;
        QString error;
        EXPECT_FALSE(DataFiles::AppendBytes(path, "x", &error));
        EXPECT_EQ(error, SaveFile::CannotWriteMessage(path, FileErrors::NotPlainFile()));
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST_F(SpecialDataFiles, TheFileReaderReadsNothingFromAPipe)
{
    const QString path = DataPath(QStringLiteral("Bytes.txt"));
    ASSERT_TRUE(Made(SpecialKind::Pipe, path));
    auto r = Make<TBTFileRead>("TBTFileRead");
    bool waited = false;
    {
        testsupport::PipeWatchdog watchdog(path);
        r->SimStart();
        Clock(*r, TBTFileRead::kClock);
        waited = watchdog.Stop();
    }
    EXPECT_FALSE(waited) << "the file reader waited on the pipe until another end was opened";
    EXPECT_FALSE(High(*r, TBTFileRead::kNotEof));
    EXPECT_EQ(r->ReadPosition, 0);
}

// The file reader on what lies at its file's path but cannot be read (a
// pipe, a device, a socket, a link that leads nowhere, a folder): it reads
// nothing, waits on nothing, and says why once a run (at the next run
// again); a file that is not there says nothing, as it reads as empty.
TEST_F(SpecialDataFiles, TheFileReaderSaysOnceARunWhyItReadsNothing)
{
    const QString path = DataPath(QStringLiteral("Bytes.txt"));
    struct Row {
        const char *name;
        std::function<bool()> make; // false: the row is skipped
        int error;                  // 0: nothing to tell
    };
    const auto special = [&path](SpecialKind kind) { return [kind, &path] { return Made(kind, path); }; };
    const Row rows[] = {
        {"a pipe", special(SpecialKind::Pipe), FileErrors::kNotPlainFile},
        {"a device", special(SpecialKind::Device), FileErrors::kNotPlainFile},
        {"a socket", special(SpecialKind::Socket), FileErrors::kNotPlainFile},
        {"a link that leads nowhere",
         [&path] { return QFile::link(DataPathOf(path, QStringLiteral("nowhere.txt")), path); }, ENOENT},
        {"a folder", [&path] { return QDir().mkdir(path); }, EISDIR},
        {"nothing", [] { return true; }, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        reports.clear();
        if (!row.make())
            continue;
        auto r = Make<TBTFileRead>("TBTFileRead");
        bool waited = false;
        {
            testsupport::PipeWatchdog watchdog(path);
            for (int run = 0; run < 2; ++run) {
                r->SimStart();
                for (int edge = 0; edge < 3; ++edge)
                    Clock(*r, TBTFileRead::kClock);
            }
            waited = watchdog.Stop();
        }
        EXPECT_FALSE(waited) << "the file reader waited on the pipe until another end was opened";
        EXPECT_FALSE(High(*r, TBTFileRead::kNotEof));
        EXPECT_EQ(r->ReadPosition, 0);
        const QString message = PlainFile::CannotReadMessage(path, row.error);
        EXPECT_EQ(reports, row.error ? QStringList({message, message}) : QStringList());
        QFile::remove(path);
        QDir().rmdir(path);
    }
}

} // namespace
