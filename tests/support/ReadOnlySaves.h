#pragma once
// A save over an existing file that may not be written, as each file kind
// does it, and the message it shows: the reason in the current language,
// in brackets at the end, no English words, and the old file unchanged,
// its mode too. The save runs in a child process, with the file read-only
// by its mode (once as the process runs, root with its power to write any
// file, once as any other user, root giving that power up) or inside a
// read-only mount; the message comes back through a pipe. Every other save
// keeps the file's mode.
#include "core/files/FileErrors.h"
#include "core/text/Sprachen.h"
#include "support/PrivateMounts.h"
#include "support/QStringPrinter.h"
#include "support/ScopedLanguage.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// How the existing file is kept from being written: its mode 0444, saved
// by a process without root's power to write any file (as any user but
// root) or with all the powers it has (root as it runs); a read-only mount.
enum class ReadOnlyBy { FileMode, FileModeWithAllPowers, ReadOnlyMount };

// In a child: the process can no longer write files whose mode forbids it
// (a root process gives up its file-mode powers, from the permitted set as
// well, as access() looks there for root). False where that cannot be done.
inline bool GiveUpModeOverride()
{
    if (::geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const __u32 bit = __u32(1) << (cap % 32);
        data[cap / 32].effective &= ~bit;
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// The permission bits of the file at `path` (-1 where it is not there).
inline int ModeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Runs `save` in a child process once `path` (a file or a folder) is
// read-only `by` the given way: its mode 0444, or the folder that holds it
// mounted read-only. Gives the message `save` returned; nothing where the
// child could not make it read-only (or, with a failure, where it crashed).
// `modeAfter`: the mode `path` had when the child ended.
inline std::optional<QString> SaveUnderReadOnly(const QString &path, ReadOnlyBy by,
                                                   const std::function<QString()> &save, int *modeAfter = nullptr)
{
    constexpr int kCannotPrepare = 77;
    // The mode is changed for the parent too: it gets its own back after.
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipe[0]);
        const QByteArray file = QFile::encodeName(path);
        bool prepared = false;
        switch (by) {
        case ReadOnlyBy::FileMode:
            prepared = ::chmod(file.constData(), 0444) == 0 && GiveUpModeOverride();
            break;
        case ReadOnlyBy::FileModeWithAllPowers:
            prepared = ::chmod(file.constData(), 0444) == 0;
            break;
        case ReadOnlyBy::ReadOnlyMount:
            prepared = MountReadOnly(QFile::encodeName(QFileInfo(path).absolutePath()));
            break;
        }
        if (!prepared)
            ::_exit(kCannotPrepare);
        const QByteArray message = save().toUtf8();
        for (qsizetype done = 0; done < message.size();) {
            const ssize_t n = ::write(pipe[1], message.constData() + done, size_t(message.size() - done));
            if (n <= 0)
                ::_exit(1);
            done += n;
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray message;
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, n);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (modeAfter)
        *modeAfter = ModeOf(path);
    QFile::setPermissions(path, permissions);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotPrepare)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the save ended the child process abnormally (status " << status << ")";
        return std::nullopt;
    }
    return QString::fromUtf8(message);
}

// What a save gives back to the table below: nothing when it went through,
// else its message (never empty).
inline QString SaveOutcome(bool saved, const QString &message)
{
    if (saved)
        return QString();
    return message.isEmpty() ? QStringLiteral("a failed save without a message") : message;
}

// A file kind under test.
struct FileKindSave {
    const char *kind;
    // Writes a file of this kind in `folder`, or where the kind keeps its
    // files, and gives its path (in the test process).
    std::function<QString(const QString &folder)> make;
    // Saves over the file at `path` and gives the message the user is shown,
    // empty when the save went through.
    std::function<QString(const QString &path)> save;
};

// Every kind, with the file read-only by its mode (for root as well as for
// any other user) and by a read-only mount, in German and in French: the
// message ends in the reason in that language in brackets, holds no
// English words, and the old file keeps its bytes and its mode. Then a
// save over a file of each mode that lets someone write goes through and
// keeps that mode; for root, who may write any file, also modes whose
// write right is not the owner's. Skipped where the machine allows no way
// to keep a file from being written.
inline void ExpectReadOnlySavesNameTheirReason(const std::vector<FileKindSave> &kinds)
{
    ScopedLanguage scoped;
    int ran = 0;
    for (const FileKindSave &kind : kinds) {
        for (const ReadOnlyBy by : {ReadOnlyBy::FileMode, ReadOnlyBy::FileModeWithAllPowers, ReadOnlyBy::ReadOnlyMount}) {
            for (const uint8_t language : {uint8_t(0), uint8_t(2)}) {
                SCOPED_TRACE(testing::Message() << kind.kind
                                                << (by == ReadOnlyBy::FileMode                ? ", mode 0444"
                                                    : by == ReadOnlyBy::FileModeWithAllPowers ? ", mode 0444, all powers"
                                                                                              : ", read-only mount")
                                                << ", language " << int(language));
                QTemporaryDir dir;
                const QString folder = dir.filePath(QStringLiteral("Dateien"));
                ASSERT_TRUE(QDir().mkpath(folder));
                Sprachen::SetLanguageIndex(language);
                const QString path = kind.make(folder);
                QFile before(path);
                ASSERT_TRUE(before.open(QIODevice::ReadOnly)) << path.toStdString();
                const QByteArray old = before.readAll();
                before.close();
                const int oldMode = ModeOf(path);

                int modeAfter = -1;
                const std::optional<QString> message =
                    SaveUnderReadOnly(path, by, [&] { return kind.save(path); }, &modeAfter);
                if (!message)
                    continue;
                ++ran;
                const auto reasonIn = [by](uint8_t words) {
                    Sprachen::SetLanguageIndex(words);
                    return by == ReadOnlyBy::ReadOnlyMount ? FileErrors::Text(EROFS) : FileErrors::ReadOnlyFile();
                };
                const QString english = reasonIn(1);
                const QString reason = reasonIn(language);
                EXPECT_TRUE(message->endsWith(QStringLiteral("(%1).").arg(reason))) << message->toStdString();
                for (const QString &words : {english, QStringLiteral("Existing file"), QStringLiteral("not writable"),
                                             QStringLiteral("Permission denied"), QStringLiteral("not found")})
                    EXPECT_FALSE(message->contains(words, Qt::CaseInsensitive)) << message->toStdString();
                QFile after(path);
                ASSERT_TRUE(after.open(QIODevice::ReadOnly));
                EXPECT_EQ(after.readAll(), old) << "the old file changed";
                EXPECT_EQ(modeAfter, by == ReadOnlyBy::ReadOnlyMount ? oldMode : 0444) << std::oct << "mode " << modeAfter;
            }
        }
    }
    if (ran == 0)
        GTEST_SKIP() << "this machine lets no process keep a file from being written";

    // The modes a save keeps. The owner may write them all; root may write
    // files whose owner may not, and such a file keeps its mode as well.
    std::vector<int> modes{0660, 0640, 0600, 0664};
    if (::geteuid() == 0)
        modes.insert(modes.end(), {0460, 0060, 0402});
    for (const FileKindSave &kind : kinds) {
        for (const int mode : modes) {
            SCOPED_TRACE(testing::Message() << kind.kind << ", mode " << std::oct << mode);
            QTemporaryDir dir;
            const QString folder = dir.filePath(QStringLiteral("Dateien"));
            ASSERT_TRUE(QDir().mkpath(folder));
            Sprachen::SetLanguageIndex(0);
            const QString path = kind.make(folder);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
            EXPECT_EQ(kind.save(path), QString());
            EXPECT_EQ(ModeOf(path), mode) << std::oct << "mode " << ModeOf(path);
            ::chmod(QFile::encodeName(path).constData(), 0600);
        }
    }
}

} // namespace testsupport
