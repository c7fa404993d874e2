#include "core/files/InPlaceWrite.h"
#include "core/files/CutShortSave.h"
#include "core/files/DiskSync.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveSteps.h"
#include "core/files/TemporaryFile.h"
#include "core/text/Sprachen.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InPlaceWrite {

namespace {

// Copies the whole of the file open at `from` over the start of the file
// open at `to`, cuts `to` after it and syncs it to the disk. False with the
// system's reason.
bool CopyOver(int from, int to, QString *reason)
{
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, chunk.data(), size_t(chunk.size()), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *reason = FileErrors::Text(errno);
            return false;
        }
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t written = ::pwrite(to, chunk.constData() + done, size_t(n - done), at + done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                *reason = FileErrors::Text(written < 0 ? errno : ENOSPC);
                return false;
            }
            done += written;
        }
        at += n;
    }
    if (::ftruncate(to, at) != 0) {
        *reason = FileErrors::Text(errno);
        return false;
    }
    if (const int code = DiskSync::File(to); code != 0) {
        *reason = FileErrors::Text(code);
        return false;
    }
    return true;
}

// The copy's name: hidden, after the file it keeps (where the name limit
// lets it), with six random letters.
QByteArray CopyName(int folder, const QByteArray &name)
{
    const QByteArray random = TemporaryFile::RandomLetters();
    const QByteArray full = CutShortSave::CopyName(name, random);
    const long longest = ::fpathconf(folder, _PC_NAME_MAX);
    if (longest > 0 && full.size() > longest)
        return ".zentrova-backup-" + random;
    return full;
}

QString KeptInReason(const QString &reason, const QByteArray &copy)
{
    return Sprachen::Pick(QStringLiteral("%1; der bisherige Inhalt liegt in \"%2\""),
                          QStringLiteral("%1; the previous contents are in \"%2\""),
                          QStringLiteral("%1 ; le contenu précédent se trouve dans \"%2\""))
        .arg(reason, QFile::decodeName(copy));
}

} // namespace

Outcome Write(const ReplacedFile &old, int folder, const QByteArray &name, int contents)
{
    Outcome outcome;
    if (!S_ISREG(old.Status().st_mode)) {
        outcome.reason = FileErrors::Text(EINVAL);
        return outcome;
    }
    const FileHandle target = old.Reopen(O_RDWR);
    if (!target.Valid()) {
        outcome.reason = FileErrors::Text(errno);
        return outcome;
    }
    // The copy is the saver's alone: it may hold what the file's group or
    // others may not read.
    TemporaryFile copy(folder);
    QByteArray copyName;
    if (!copy.Open(0600, &outcome.reason) || !CopyOver(target.Fd(), copy.Fd(), &outcome.reason) ||
        !copy.Keep([&] { return CopyName(folder, name); }, &copyName, &outcome.reason))
        return outcome;
    SaveSteps::Reach(SaveSteps::Step::BackedUp, copy.Fd());

    outcome.begun = true;
    if (!CopyOver(contents, target.Fd(), &outcome.reason)) {
        QString restoreReason;
        if (!CopyOver(copy.Fd(), target.Fd(), &restoreReason)) {
            outcome.reason = KeptInReason(outcome.reason, copyName);
            return outcome;
        }
        ::unlinkat(folder, copyName.constData(), 0);
        return outcome;
    }
    SaveSteps::Reach(SaveSteps::Step::WrittenInPlace, target.Fd());
    ::unlinkat(folder, copyName.constData(), 0);
    return outcome;
}

} // namespace InPlaceWrite
