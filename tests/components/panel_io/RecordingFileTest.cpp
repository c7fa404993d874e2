// The writers that empty a file and append to it during a run (the data
// recorder's lines, the file writer's bytes), in both programs, when a
// write fails: a message that says the file cannot be written means that
// nothing more went into it until the next reset.
#include "PanelIoTestSupport.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/files/DataFiles.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "core/program/Release.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlySaves.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using testsupport::FileBytes;
using testsupport::kUnreadableFile;

using namespace paneliotest;

namespace {

// A writer as a run drives it.
struct Recording {
    QString path;                // the file it writes
    std::function<void()> start; // a run starts and empties the file
    std::function<void()> reset; // the file is emptied anew
    std::function<void()> write; // one line or byte
};

struct RecordingCase {
    const char *name;
    bool release30;
    // Makes the writer, driven through `t`; it lives as long as `keep`.
    std::function<Recording(Drivers &t, std::shared_ptr<void> &keep)> make;
};

void PrintTo(const RecordingCase &c, std::ostream *out)
{
    *out << c.name;
}

Recording RecorderRecording(Drivers &t, std::shared_ptr<void> &keep)
{
    std::shared_ptr<TBTMesswertRecorder> r = Make<TBTMesswertRecorder>("TBTMesswertRecorder");
    keep = r;
    r->Channels = 1;
    r->SetInputCount(3);
    r->TimeColumn = false;
    r->Overwrite = true;
    t.Set(*r, 0, 7);
    t.Bit(*r, 2, true); // "/RST" high: recording
    const auto pulse = [&t, r](int input, bool level) {
        t.Bit(*r, input, level);
        r->Calculate();
        t.Bit(*r, input, !level);
        r->Calculate();
    };
    return {r->NextFileName(), [r] { r->SimStart(); }, [pulse] { pulse(2, false); }, [pulse] { pulse(1, true); }};
}

Recording WriterRecording(Drivers &t, std::shared_ptr<void> &keep)
{
    std::shared_ptr<TBTFileWrite> w = Make<TBTFileWrite>("TBTFileWrite");
    keep = w;
    w->FileName = QStringLiteral("BYTES.TXT");
    t.Bit(*w, 0, true);
    const auto clock = [&t, w] {
        t.Bit(*w, TBTFileWrite::kClock, true);
        w->Calculate();
        t.Bit(*w, TBTFileWrite::kClock, false);
        w->Calculate();
    };
    // "/RST" low at a falling edge empties the file; high again at the
    // next one lets bytes in. The rising edge before writes no byte.
    const auto reset = [&t, w, clock] {
        w->Enable = false;
        t.Bit(*w, TBTFileWrite::kReset, false);
        clock();
        t.Bit(*w, TBTFileWrite::kReset, true);
        clock();
    };
    return {w->TargetPath(), [w, reset] {
                w->SimStart();
                reset();
            },
            reset, clock};
}

const RecordingCase kRecordings[] = {
    {"Recorder", false, RecorderRecording},
    {"RecorderRelease30", true, RecorderRecording},
    {"FileWriter", false, WriterRecording},
    {"FileWriterRelease30", true, WriterRecording},
};

class RecordingFileTest : public PanelIoTest, public ::testing::WithParamInterface<RecordingCase> {
protected:
    void SetUp() override
    {
        PanelIoTest::SetUp();
        if (GetParam().release30)
            edition = std::make_unique<Release::Scoped>(Release::Release30());
        RunMessages::SetReporter([this](const QString &m) { reports << m; });
        ASSERT_TRUE(DataFiles::EnsureDataFolder());
        ASSERT_TRUE(DataFiles::EnsureRecordingFolder());
        recording = GetParam().make(drivers, keep);
        ASSERT_FALSE(recording.path.isEmpty());
    }
    void TearDown() override
    {
        RunMessages::SetReporter({});
        keep.reset();
        edition.reset();
        PanelIoTest::TearDown();
    }
    // What a run of two writes leaves in the file where nothing fails.
    QByteArray TwoWrites()
    {
        recording.start();
        recording.write();
        recording.write();
        return FileBytes(recording.path, kUnreadableFile);
    }

    std::unique_ptr<Release::Scoped> edition;
    std::shared_ptr<void> keep;
    Recording recording;
    QStringList reports;
};

// A file the user may write, in a folder he may not: the new empty file
// cannot be made beside it, so the run says once that the file cannot be
// written, with the folder's refusal as the reason, and the old file is as
// it was, the same file with the same bytes (no line appended to the old
// recording).
TEST_P(RecordingFileTest, AFileThatCannotBeEmptiedGetsNothing)
{
    const QByteArray whole = TwoWrites();
    ASSERT_FALSE(whole.isEmpty());
    ASSERT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
    const QByteArray old = "old record\r\n";
    {
        QFile file(recording.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(old), old.size());
    }
    const QByteArray name = QFile::encodeName(recording.path);
    const QByteArray folder = QFile::encodeName(QFileInfo(recording.path).absolutePath());
    ASSERT_EQ(::chmod(name.constData(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);

    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    const std::optional<QString> told = testsupport::SaveInChildProcess(
        [] { return testsupport::GiveUpModeOverride(); },
        [&] {
            reports.clear();
            recording.start();
            recording.write();
            recording.write();
            return reports.join(QLatin1Char('\n'));
        });
    ::chmod(folder.constData(), 0755);
    ASSERT_TRUE(told.has_value()) << "the child could not give up root's power to write any file";

    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(*told, SaveFile::CannotWriteMessage(recording.path, FileErrors::Text(EACCES)))
        << "the reset did not fail for the folder the user may not write";
    EXPECT_EQ(told->count(QLatin1Char('\n')), 0) << "told more than once: " << told->toStdString();
    EXPECT_EQ(FileBytes(recording.path, kUnreadableFile), old);
    EXPECT_EQ(after.st_ino, before.st_ino) << "another file took the old one's place";
}

// A write the disk refuses stops the recording where it failed: once the
// disk takes bytes again, no later write goes in after the gap, until the
// file is emptied anew; the failure is told once.
TEST_P(RecordingFileTest, AFailedWriteStopsTheFileUntilTheNextReset)
{
    const QByteArray whole = TwoWrites();
    ASSERT_EQ(whole.size() % 2, 0);
    const QByteArray one = whole.left(whole.size() / 2);
    ASSERT_EQ(whole, one + one);
    recording.start();
    const auto run = testsupport::RunWithFileSizeLimit(rlim_t(2 * one.size() + one.size() / 2), [&] {
        for (int i = 0; i < 4; ++i)
            recording.write();
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = lim.rlim_max;
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
            return false;
        recording.write(); // the disk takes it, but the file is stopped
        const bool stopped = FileBytes(recording.path, kUnreadableFile) == one + one;
        recording.reset();
        recording.write();
        return stopped && reports.size() == 1 && FileBytes(recording.path, kUnreadableFile) == one;
    });
    EXPECT_EQ(run, testsupport::LimitedRun::Succeeded);
}

INSTANTIATE_TEST_SUITE_P(Writers, RecordingFileTest, ::testing::ValuesIn(kRecordings),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
