/*
 * Reads a file by path without blocking on what lies there. OpenForReading first examines the path
 * through an O_PATH descriptor and stops at anything FileKind::Refusal rejects. It then opens that
 * same object for reading and checks that device and inode still match. ReadAll loads a whole file
 * under a size limit on top of this, and CannotReadMessage turns its error number into the shared
 * message.
 */
#include "core/files/PlainFile.h"
#include "core/files/FileErrors.h"
#include "core/files/FileKind.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlainFile {

FileHandle OpenForReading(const QByteArray &path, Reading *reading)
{
    *reading = {};
    const FileHandle place(::open(path.constData(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (!place.Valid() || ::fstat(place.Fd(), &status) != 0) {
        // errno comes from whichever of open or fstat failed; a path with nothing there leaves
        // found false.
        reading->error = errno;
        return FileHandle();
    }
    if (const int refusal = FileKind::Refusal(status.st_mode); refusal != 0) {
        reading->error = refusal;
        return FileHandle();
    }
    // From here on, any failure belongs to a file that exists, and found tells callers so.
    reading->found = true;
    // Never waiting, whatever lies there by the time of this open.
    constexpr int kRead = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const QByteArray entry = FileKind::DescriptorEntry(place.Fd());
    // Going through the descriptor's entry reopens the object that was examined; the path name is
    // used only when no entry is available.
    FileHandle file(::open(entry.isEmpty() ? path.constData() : entry.constData(), kRead));
    if (!file.Valid()) {
        reading->error = errno;
        return FileHandle();
    }
    // The same plain file that was looked at.
    struct stat opened {};
    if (::fstat(file.Fd(), &opened) != 0 || opened.st_dev != status.st_dev || opened.st_ino != status.st_ino ||
        !FileKind::IsPlain(opened.st_mode)) {
        // A plain file that is not the one examined reports kDeletedFile; anything else reports
        // kNotPlainFile.
        reading->error = FileKind::IsPlain(opened.st_mode) ? FileErrors::kDeletedFile : FileErrors::kNotPlainFile;
        return FileHandle();
    }
    return file;
}

Reading ReadAll(const QString &path, qint64 largest, QByteArray *bytes)
{
    bytes->clear();
    Reading reading;
    if (path.isEmpty()) {
        reading.error = ENOENT;
        return reading;
    }
    const FileHandle file = OpenForReading(QFile::encodeName(path), &reading);
    if (!file.Valid())
        return reading;
    struct stat status {};
    if (::fstat(file.Fd(), &status) != 0) {
        reading.error = errno;
        return reading;
    }
    // The size is checked before any buffer is allocated, so an oversized file costs no memory.
    if (status.st_size > largest) {
        reading.error = EFBIG;
        return reading;
    }
    QByteArray read(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        // A file that grew since its size was looked at is read on.
        if (done == read.size()) {
            // The buffer grows to at most largest + 1 bytes, and that extra byte is how growth
            // past the limit is caught. Example: with largest 10 and a size of 0, the buffer
            // becomes min(11, 4096) = 11 bytes.
            if (read.size() >= largest + 1)
                break;
            read.resize(std::min<qint64>(largest + 1, std::max<qint64>(4096, qint64(read.size()) * 2)));
        }
        const ssize_t n = ::read(file.Fd(), read.data() + done, size_t(read.size() - done));
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reading.error = errno;
            return reading;
        }
        if (n == 0)
            break;
        done += n;
    }
    // This only happens when the file grew past the limit while being read; the bytes are then
    // dropped.
    if (done > largest) {
        reading.error = EFBIG;
        return reading;
    }
    read.truncate(done);
    *bytes = read;
    return reading;
}

QString CannotReadMessage(const QString &path, int error)
{
    return Sprachen::Pick(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden (%2)."),
                          QStringLiteral("The file \"%1\" cannot be read (%2)."),
                          QStringLiteral("Le fichier \"%1\" ne peut pas être lu (%2)."))
        .arg(QDir::toNativeSeparators(path), FileErrors::Text(error));
}

} // namespace PlainFile
