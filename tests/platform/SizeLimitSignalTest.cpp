// A save past the file size limit (ulimit -f) in a process that took the
// programs' start rule (SizeLimitSignal::Catch, which RunProgram calls
// first): the save fails with "File too large", the old file stays, and the
// process goes on. Without the rule the same save ends the process by
// SIGXFSZ, as it ended the programs before. Each runs in a child process
// whose signal has the system's default and whose files may not grow.
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "platform/SizeLimitSignal.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using testsupport::FileBytes;

// What the child says back by its exit status.
enum SaveUnderLimit { kFailedWithItsReason = 0, kSaidOk = 1, kOtherReason = 2, kRuleNotTaken = 3, kNoLimit = 4 };

// The wait status of a child that saves `bytes` over `path` under a limit
// of `limit` bytes, with the start rule taken or not.
int SaveInLimitedChild(const QString &path, const QByteArray &bytes, rlim_t limit, bool rule)
{
    const pid_t pid = testsupport::ForkAlone();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        if (rule) {
            SizeLimitSignal::Catch();
            if (!SizeLimitSignal::WritesFail())
                ::_exit(kRuleNotTaken);
        }
        rlimit lim{};
        ::getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
            ::_exit(kNoLimit);
        const SaveFile::Result saved = SaveFile::WriteBytes(path, bytes);
        if (saved.ok)
            ::_exit(kSaidOk);
        ::_exit(saved.reason == FileErrors::Text(EFBIG) ? kFailedWithItsReason : kOtherReason);
    }
    if (pid < 0)
        return -1;
    return testsupport::WaitForChild(pid);
}

TEST(SizeLimitSignal, ASavePastTheLimitFailsWithItsReasonAndTheProcessLivesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plant.prj"));
    const QByteArray old(100, 'o');
    ASSERT_TRUE(SaveFile::WriteBytes(path, old).ok);
    const QByteArray bytes(256 * 1024, 'n');

    const int status = SaveInLimitedChild(path, bytes, 64 * 1024, true);
    ASSERT_TRUE(WIFEXITED(status)) << "the process did not live on: "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), kFailedWithItsReason);
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plant.prj")});

    // Without the rule the limit ends the process (the test sees that it
    // tests what ended the programs).
    const int ended = SaveInLimitedChild(path, bytes, 64 * 1024, false);
    EXPECT_TRUE(WIFSIGNALED(ended) && WTERMSIG(ended) == SIGXFSZ) << "wait status " << ended;
    EXPECT_EQ(FileBytes(path), old);

    // With room the same save goes through.
    ASSERT_TRUE(SaveFile::WriteBytes(path, bytes).ok);
    EXPECT_EQ(FileBytes(path), bytes);
}

// The signal is caught, not ignored: a program the process starts gets the
// system's default back, as it would have without the rule.
TEST(SizeLimitSignal, TheSignalIsCaughtNotIgnored)
{
    const int status = testsupport::RunInChildProcess([] {
        ::signal(SIGXFSZ, SIG_DFL);
        if (SizeLimitSignal::WritesFail())
            return 1;
        SizeLimitSignal::Catch();
        struct sigaction now = {};
        if (::sigaction(SIGXFSZ, nullptr, &now) != 0 || now.sa_handler == SIG_IGN || now.sa_handler == SIG_DFL)
            return 2;
        return SizeLimitSignal::WritesFail() ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
}

} // namespace
