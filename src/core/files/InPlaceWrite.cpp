#include "core/files/InPlaceWrite.h"
#include "core/files/CutShortSave.h"
#include "core/files/DiskSync.h"
#include "core/files/FileErrors.h"
#include "core/files/FileKind.h"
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
    if (!FileKind::IsPlain(old.Status().st_mode)) {
        outcome.reason = FileErrors::Text(EINVAL);
        return outcome;
    }
    int error = 0;
    const FileHandle target = old.Reopen(O_RDWR, &error);
    if (!target.Valid()) {
        outcome.reason = FileErrors::Text(error);
        return outcome;
    }
    // The copy gets what the old file has (its group, ACL and rights, never
    // more) before the old contents go in, so that whoever may read the
    // file may read the copy a save cut short leaves, and no one else.
    TemporaryFile copy(folder);
    if (!copy.Open(0600, &outcome.reason))
        return outcome;
    // A copy without its final rights (withheld from everyone, the saver
    // too, while it takes them) is no copy the users told of it could
    // read: the old file is not written over then.
    if (const ReplacedFile::Handover given = old.GiveTo(copy.Fd()); !given.failure.isEmpty()) {
        outcome.reason = given.failure;
        return outcome;
    }
    const long longest = CutShortSave::NameLimit(folder);
    QByteArray copyName;
    if (!CopyOver(target.Fd(), copy.Fd(), &outcome.reason) ||
        !copy.Keep([&] { return CutShortSave::CopyName(name, TemporaryFile::RandomLetters(), longest); }, &copyName,
                   &outcome.reason))
        return outcome;
    SaveSteps::Reach(SaveSteps::Step::BackedUp, copy.Fd());
    // The copy's name must outlive a power cut before the file is written
    // over: otherwise the only whole contents could be lost with it.
    if (const int code = DiskSync::Folder(folder, copy.Fd()); code != 0) {
        ::unlinkat(folder, copyName.constData(), 0);
        outcome.reason = FileErrors::Text(code);
        return outcome;
    }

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
