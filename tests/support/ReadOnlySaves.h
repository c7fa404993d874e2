#pragma once
// A save over an existing file that may not be written, as each file kind
// does it, and the message it shows: the reason in the current language,
// in brackets at the end, no English words, and the old file unchanged.
// The save runs in a child process, with the file read-only by its mode
// (root gives up there its power to write any file) or inside a read-only
// mount; the message comes back through a pipe.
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

// How the existing file is kept from being written.
enum class ReadOnlyBy { FileMode, ReadOnlyMount };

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

// Runs `save` in a child process once `path` (a file or a folder) is
// read-only `by` the given way: its mode 0444, or the folder that holds it
// mounted read-only. Gives the message `save` returned; nothing where the
// child could not make it read-only (or, with a failure, where it crashed).
inline std::optional<QString> SaveUnderReadOnly(const QString &path, ReadOnlyBy by,
                                                   const std::function<QString()> &save)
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
        const bool prepared = by == ReadOnlyBy::FileMode
                                  ? ::chmod(file.constData(), 0444) == 0 && GiveUpModeOverride()
                                  : MountReadOnly(QFile::encodeName(QFileInfo(path).absolutePath()));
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
    QFile::setPermissions(path, permissions);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotPrepare)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the save ended the child process abnormally (status " << status << ")";
        return std::nullopt;
    }
    return QString::fromUtf8(message);
}

// A file kind under test.
struct FileKindSave {
    const char *kind;
    // Writes a file of this kind in `folder`, or where the kind keeps its
    // files, and gives its path (in the test process).
    std::function<QString(const QString &folder)> make;
    // Saves over the file at `path` and gives the message the user is shown
    // (in the child process).
    std::function<QString(const QString &path)> save;
};

// Every kind, with the file read-only by its mode and by a read-only mount,
// in German and in French: the message ends in the reason in that language
// in brackets, holds no English words and the old file keeps its bytes.
// Skipped where the machine allows neither way.
inline void ExpectReadOnlySavesNameTheirReason(const std::vector<FileKindSave> &kinds)
{
    ScopedLanguage scoped;
    int ran = 0;
    for (const FileKindSave &kind : kinds) {
        for (const ReadOnlyBy by : {ReadOnlyBy::FileMode, ReadOnlyBy::ReadOnlyMount}) {
            for (const uint8_t language : {uint8_t(0), uint8_t(2)}) {
                SCOPED_TRACE(testing::Message() << kind.kind << (by == ReadOnlyBy::FileMode ? ", mode 0444" : ", read-only mount")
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

                const std::optional<QString> message =
                    SaveUnderReadOnly(path, by, [&] { return kind.save(path); });
                if (!message)
                    continue;
                ++ran;
                const auto reasonIn = [by](uint8_t words) {
                    Sprachen::SetLanguageIndex(words);
                    return by == ReadOnlyBy::FileMode ? FileErrors::ReadOnlyFile() : FileErrors::Text(EROFS);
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
            }
        }
    }
    if (ran == 0)
        GTEST_SKIP() << "this machine lets no process keep a file from being written";
}

} // namespace testsupport
