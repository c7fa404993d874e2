/*
 * Makes a private scratch file. It first tries an unnamed O_TMPFILE file in the system temporary
 * folder, reached through its /proc/self/fd entry. Failing that, it uses the path "scratch" inside
 * a QTemporaryDir that the object owns. Valid depends only on whether a path was set.
 * WhyItTakesNoMore probes for space with a one-byte write past the end and then truncates the file
 * back.
 */
#include "core/files/ScratchFile.h"
#include "core/files/FileErrors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ScratchFile::ScratchFile()
{
    const QByteArray temporary = QFile::encodeName(QDir::tempPath());
    // The 0600 mode leaves the file to this user alone.
    m_unnamed = FileHandle(::open(temporary.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (m_unnamed.Valid()) {
        // Opened again through its descriptor's entry: a writer that wants
        // a path gets one.
        const QString path = QStringLiteral("/proc/self/fd/%1").arg(m_unnamed.Fd());
        // The reopen proves that the entry works as a path for writers. The probe descriptor goes
        // when this block ends.
        if (const FileHandle again(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC));
            again.Valid()) {
            m_path = path;
            return;
        }
        // The descriptor entry could not be reopened, so the unnamed file is given up and the
        // private folder is used instead.
        m_unnamed = FileHandle();
    }
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        // m_path stays empty, so Valid() is false and Problem() gives this reason.
        m_problem = FileErrors::Translate(m_folder->errorString());
        return;
    }
    m_path = m_folder->filePath(QStringLiteral("scratch"));
}

ScratchFile::~ScratchFile() = default;

QString ScratchFile::WhyItTakesNoMore() const
{
    if (!Valid())
        return m_problem;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return FileErrors::Text(errno);
    struct stat before {};
    QString reason;
    if (::fstat(fd, &before) != 0) {
        reason = FileErrors::Text(errno);
    } else {
        ssize_t n = 0;
        // The byte goes at the current size, so a full disk or a size limit refuses it. A write
        // interrupted by a signal (EINTR) is retried.
        do
            n = ::pwrite(fd, "\n", 1, before.st_size);
        while (n < 0 && errno == EINTR);
        if (n < 0)
            reason = FileErrors::Text(errno);
        else
            static_cast<void>(::ftruncate(fd, before.st_size));
    }
    ::close(fd);
    return reason;
}
