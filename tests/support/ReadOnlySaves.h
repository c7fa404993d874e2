#pragma once
// A save over an existing file that may not be written, as each file kind
// does it, and the message it shows: the reason in the current language,
// in brackets at the end, no English words, and the old file unchanged,
// its mode too. The save runs in a child process, with the file read-only
// by its mode (once as the process runs, root with its power to write any
// file; once as root of a user namespace of its own, who has that power
// over the caller's files whoever runs the suite; once as any other user,
// root giving that power up) or inside a read-only mount; the message comes
// back through a pipe. Every other save keeps the file's mode, and root's
// save keeps another user's owner and group. No save leaves a temporary
// file beside the file.
#include "core/files/FileErrors.h"
#include "core/text/Sprachen.h"
#include "support/ChildProcess.h"
#include "support/PrivateMounts.h"
#include "support/QStringPrinter.h"
#include "support/ScopedLanguage.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// How the existing file is kept from being written: its mode 0444, saved
// by a process without root's power to write any file (as any user but
// root), with all the powers it has (root as it runs), or as root of a user
// namespace (all powers over the files of whoever runs the suite); a
// read-only mount.
enum class ReadOnlyBy { FileMode, FileModeWithAllPowers, FileModeAsNamespaceRoot, ReadOnlyMount };

inline const char *ReadOnlyByName(ReadOnlyBy by)
{
    switch (by) {
    case ReadOnlyBy::FileMode:
        return "mode 0444";
    case ReadOnlyBy::FileModeWithAllPowers:
        return "mode 0444, all powers";
    case ReadOnlyBy::FileModeAsNamespaceRoot:
        return "mode 0444, root of a user namespace";
    case ReadOnlyBy::ReadOnlyMount:
        return "read-only mount";
    }
    return "";
}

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

// Runs `save` in a child process once `prepare` made it ready there, and
// gives the message `save` returned; nothing where `prepare` failed (or,
// with a failure, where the child crashed or did not end within `limit`).
inline std::optional<QString> SaveInChildProcess(const std::function<bool()> &prepare,
                                                 const std::function<QString()> &save,
                                                 std::chrono::milliseconds limit = kChildLimit)
{
    constexpr int kCannotPrepare = 77;
    const ChildOutput child = RunInChildProcessWithPipe(
        [&](int toParent) {
            if (!prepare())
                return kCannotPrepare;
            return WriteToParent(toParent, save().toStdString()) ? 0 : 1;
        },
        limit);
    if (!child.ended)
        return std::nullopt;
    if (WIFEXITED(child.status) && WEXITSTATUS(child.status) == kCannotPrepare)
        return std::nullopt;
    if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0) {
        ADD_FAILURE() << "the save ended the child process abnormally (status " << child.status << ")";
        return std::nullopt;
    }
    return QString::fromStdString(child.written);
}

// Runs `save` in a child process once `path` (a file or a folder) is
// read-only `by` the given way: its mode 0444, or the folder that holds it
// mounted read-only. Gives the message `save` returned; nothing where the
// child could not make it read-only (or, with a failure, where it crashed).
// `modeAfter`: the mode `path` had when the child ended.
inline std::optional<QString> SaveUnderReadOnly(const QString &path, ReadOnlyBy by,
                                                   const std::function<QString()> &save, int *modeAfter = nullptr)
{
    // The mode is changed for the parent too: it gets its own back after.
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    const QByteArray file = QFile::encodeName(path);
    const std::optional<QString> message = SaveInChildProcess(
        [&] {
            switch (by) {
            case ReadOnlyBy::FileMode:
                return ::chmod(file.constData(), 0444) == 0 && GiveUpModeOverride();
            case ReadOnlyBy::FileModeWithAllPowers:
                return ::chmod(file.constData(), 0444) == 0;
            case ReadOnlyBy::FileModeAsNamespaceRoot:
                return ::chmod(file.constData(), 0444) == 0 && EnterUserNamespaceAsRoot();
            case ReadOnlyBy::ReadOnlyMount:
                return MountReadOnly(QFile::encodeName(QFileInfo(path).absolutePath()));
            }
            return false;
        },
        save);
    if (modeAfter)
        *modeAfter = ModeOf(path);
    QFile::setPermissions(path, permissions);
    return message;
}

// What is in the folder that holds `path`, hidden files too.
inline QStringList FilesBeside(const QString &path)
{
    return QDir(QFileInfo(path).absolutePath())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The owner and group of the file at `path` ({-1, -1} where it is not there).
inline std::pair<long, long> OwnerOf(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {-1, -1};
    return {long(status.st_uid), long(status.st_gid)};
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
// any other user, and for root of a user namespace) and by a read-only
// mount, in German and in French: the message ends in the reason in that
// language in brackets, holds no English words, the old file keeps its
// bytes and its mode, and no temporary file is left beside it. Then a
// save over a file of each mode that lets someone write goes through and
// keeps that mode; for root, who may write any file, also modes whose
// write right is not the owner's, and files of another user, whose owner
// and group stay. Skipped where the machine allows no way to keep a file
// from being written; rows it cannot make are named in a skip at the end.
inline void ExpectReadOnlySavesNameTheirReason(const std::vector<FileKindSave> &kinds)
{
    ScopedLanguage scoped;
    int ran = 0;
    std::set<std::string> notMade; // the ways this machine could not make
    for (const FileKindSave &kind : kinds) {
        for (const ReadOnlyBy by : {ReadOnlyBy::FileMode, ReadOnlyBy::FileModeWithAllPowers,
                                    ReadOnlyBy::FileModeAsNamespaceRoot, ReadOnlyBy::ReadOnlyMount}) {
            for (const uint8_t language : {uint8_t(0), uint8_t(2)}) {
                SCOPED_TRACE(testing::Message() << kind.kind << ", " << ReadOnlyByName(by) << ", language "
                                                << int(language));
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
                const QStringList beside = FilesBeside(path);

                int modeAfter = -1;
                const std::optional<QString> message =
                    SaveUnderReadOnly(path, by, [&] { return kind.save(path); }, &modeAfter);
                if (!message) {
                    notMade.insert(ReadOnlyByName(by));
                    continue;
                }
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
                EXPECT_EQ(FilesBeside(path), beside) << "a temporary file was left";
            }
        }
    }
    if (ran == 0)
        GTEST_SKIP() << "this machine lets no process keep a file from being written";

    // The modes a save keeps. The owner may write them all; root may write
    // files whose owner may not, and such a file keeps its mode as well.
    // Root's save over another user's file leaves it that user's, in its
    // group, with its mode (a project saved by root running for a port
    // stays its owner's).
    struct Kept {
        int mode;
        bool anotherUsers; // owned by 4242:4243
    };
    std::vector<Kept> rows{{0660, false}, {0640, false}, {0600, false}, {0664, false}};
    const bool root = ::geteuid() == 0;
    if (root)
        rows.insert(rows.end(), {{0460, false}, {0060, false}, {0402, false}, {0664, true}, {0460, true}});
    for (const FileKindSave &kind : kinds) {
        for (const Kept &row : rows) {
            SCOPED_TRACE(testing::Message() << kind.kind << (row.anotherUsers ? ", owned by 4242:4243" : "")
                                            << ", mode " << std::oct << row.mode);
            QTemporaryDir dir;
            const QString folder = dir.filePath(QStringLiteral("Dateien"));
            ASSERT_TRUE(QDir().mkpath(folder));
            Sprachen::SetLanguageIndex(0);
            const QString path = kind.make(folder);
            const QByteArray name = QFile::encodeName(path);
            const std::pair<long, long> owner = row.anotherUsers ? std::make_pair(4242L, 4243L) : OwnerOf(path);
            const QStringList beside = FilesBeside(path);
            ASSERT_EQ(::chown(name.constData(), uid_t(owner.first), gid_t(owner.second)), 0);
            ASSERT_EQ(::chmod(name.constData(), mode_t(row.mode)), 0);
            EXPECT_EQ(kind.save(path), QString());
            EXPECT_EQ(OwnerOf(path), owner);
            EXPECT_EQ(ModeOf(path), row.mode) << std::oct << "mode " << ModeOf(path);
            EXPECT_EQ(FilesBeside(path), beside) << "a temporary file was left";
            ::chown(name.constData(), ::geteuid(), ::getegid());
            ::chmod(name.constData(), 0600);
        }
    }
    std::string skipped;
    for (const std::string &way : notMade)
        skipped += "the rows of a file read-only by " + way + " could not be made here; ";
    if (!root)
        skipped += "giving a file another user's owner and group needs root (a user namespace maps no other "
                   "user here): the rows of another user's owner and group kept did not run";
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

} // namespace testsupport
