#pragma once
// What is no plain file at the path a writer saves to or a reader reads: a
// named pipe, a device node, a socket, directly or at the end of a link. A
// writer refuses it with FileErrors::NotPlainFile and leaves it as it was,
// leaves nothing beside it, and never waits on it; the tables of writers
// (support/FullDiskWriters.h) use ExpectSpecialFileIsRefused.
//
// A writer or reader that opens a named pipe waits for the other end for
// ever. So that such a test fails instead of hanging, a watchdog opens the
// other end after a while (PipeWatchdog): the waiting open returns, and the
// test fails on the time it took.
#include "core/files/FileErrors.h"
#include "support/FullDiskWriters.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace testsupport {

enum class SpecialKind { Pipe, Device, Socket };

inline const char *SpecialKindName(SpecialKind kind)
{
    switch (kind) {
    case SpecialKind::Pipe:
        return "pipe";
    case SpecialKind::Device:
        return "device";
    case SpecialKind::Socket:
        return "socket";
    }
    return "";
}

// Makes a `kind` at `path` (the device: a node of the system's null device,
// which nothing here opens); empty when made, else why not.
inline std::string MakeSpecialFile(SpecialKind kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case SpecialKind::Pipe:
        if (::mkfifo(name.constData(), 0666) == 0)
            return {};
        return std::string("no named pipe can be made here: ") + std::strerror(errno);
    case SpecialKind::Device:
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            return {};
        return std::string("no device node can be made here (it needs root with the right to make devices): ") +
               std::strerror(errno);
    case SpecialKind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return "the temporary folder's path is too long for a socket";
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        return bound ? std::string() : std::string("no socket can be made here: ") + std::strerror(code);
    }
    }
    return "unknown kind";
}

// The kind and identity of what lies at `path` (a link not followed).
struct Identity {
    mode_t kind = 0;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity &) const = default;
};

inline Identity IdentityOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {mode_t(status.st_mode & S_IFMT), status.st_dev, status.st_ino};
}

inline void PrintTo(SpecialKind kind, std::ostream *out)
{
    *out << SpecialKindName(kind);
}

inline void PrintTo(const Identity &identity, std::ostream *out)
{
    *out << "kind " << std::oct << identity.kind << std::dec << ", inode " << identity.inode;
}

// While it lives, opens the other end of the named pipe at `path` once
// `patience` has passed, so that whoever waits there for a writer or a
// reader gets one and the test goes on; Stop() tells whether a reader
// waited, or a writer that waited wrote. Nothing but a named pipe at
// `path` is opened.
class PipeWatchdog {
public:
    explicit PipeWatchdog(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(20))
        : m_path(QFile::encodeName(path))
    {
        m_thread = std::thread([this, patience] {
            const auto deadline = std::chrono::steady_clock::now() + patience;
            while (!m_stop && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (!m_stop) {
                struct stat status {};
                if (::lstat(m_path.constData(), &status) != 0 || !S_ISFIFO(status.st_mode))
                    return;
                // A reader waiting finds a writer (only then does this open
                // succeed), a writer waiting a reader; neither open waits.
                if (const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                    m_fired = true;
                    ::close(fd);
                }
                if (const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                    // A writer that waited writes now.
                    char sink[4096];
                    for (int i = 0; i < 50; ++i) {
                        const ssize_t n = ::read(fd, sink, sizeof sink);
                        if (n > 0)
                            m_fired = true;
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~PipeWatchdog() { Stop(); }
    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;

    // Ends the watch, once it saw what a writer that waited wrote, and
    // tells whether it had to open the other end for one that waited.
    bool Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

// Where the writer is given the special file: its own path, or a link to
// it beside it (root saving "to" a link to /dev/null).
enum class SpecialVia { Path, Link };

inline void PrintTo(SpecialVia via, std::ostream *out)
{
    *out << (via == SpecialVia::Link ? "through a link" : "at the path");
}

inline std::string SpecialCaseName(const FullDiskWriter &writer, SpecialKind kind, SpecialVia via)
{
    return std::string(writer.name) + "_" + SpecialKindName(kind) + (via == SpecialVia::Link ? "_throughALink" : "");
}

// A table's rows: each writer over each kind, at the path and through a
// link; and the rows' names.
using SpecialFileCase = std::tuple<FullDiskWriter, SpecialKind, SpecialVia>;

template <class Writers>
auto SpecialFileCases(const Writers &writers)
{
    return ::testing::Combine(::testing::ValuesIn(writers),
                              ::testing::Values(SpecialKind::Pipe, SpecialKind::Device, SpecialKind::Socket),
                              ::testing::Values(SpecialVia::Path, SpecialVia::Link));
}

inline std::string SpecialFileCaseName(const ::testing::TestParamInfo<SpecialFileCase> &info)
{
    return SpecialCaseName(std::get<0>(info.param), std::get<1>(info.param), std::get<2>(info.param));
}

// The writer, given a `kind` at the path (or a link to one), says it failed
// with the reason FileErrors::NotPlainFile, at once; the special file (and
// the link) stay as they were and nothing is left beside them.
inline void ExpectSpecialFileIsRefused(const FullDiskWriter &writer, SpecialKind kind, SpecialVia via)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString special = dir.filePath(QStringLiteral("target.dat"));
    if (const std::string why = MakeSpecialFile(kind, special); !why.empty())
        GTEST_SKIP() << why << ": the " << SpecialKindName(kind) << " row did not run";
    QString path = special;
    if (via == SpecialVia::Link) {
        path = dir.filePath(QStringLiteral("link.dat"));
        ASSERT_EQ(::symlink("target.dat", QFile::encodeName(path).constData()), 0);
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot);
    const Identity identity = IdentityOf(special);
    const Identity link = IdentityOf(path);

    QString error;
    bool said = false;
    qint64 took = 0;
    bool waited = false;
    {
        PipeWatchdog watchdog(special);
        QElapsedTimer clock;
        clock.start();
        said = writer.write(path, kBelowBuffer, &error);
        took = clock.elapsed();
        waited = watchdog.Stop();
    }
    EXPECT_FALSE(waited) << writer.name << " waited on the pipe for " << took << " ms, until another end was opened";
    EXPECT_FALSE(said) << writer.name << " said it wrote over a " << SpecialKindName(kind);
    EXPECT_TRUE(error.contains(FileErrors::NotPlainFile())) << writer.name << ": " << error.toStdString();
    EXPECT_EQ(IdentityOf(special), identity) << writer.name << " did not leave the " << SpecialKindName(kind);
    EXPECT_EQ(IdentityOf(path), link);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              before)
        << writer.name << " left a file beside it";
}

inline void ExpectSpecialFileIsRefused(const SpecialFileCase &row)
{
    ExpectSpecialFileIsRefused(std::get<0>(row), std::get<1>(row), std::get<2>(row));
}

} // namespace testsupport
