/*
 * Creates, names and places the file a save writes, all relative to one folder descriptor. Open
 * prefers an unnamed O_TMPFILE file when the switch allows it and the descriptor folder exists;
 * otherwise it uses a random temporary name, created exclusively. The file is flock'd where the
 * file system locks, and that lock is how RemoveLeftovers tells a live save's file from one a
 * killed save left behind. Replace and Keep then give the file its final name and leave m_name
 * empty, so the destructor no longer unlinks anything.
 */
#include "core/files/TemporaryFile.h"
#include "core/files/CutShortSave.h"
#include "core/files/DiskSync.h"
#include "core/files/FileErrors.h"
#include "core/files/FileKind.h"
#include "core/files/SaveSteps.h"
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Shared by every TemporaryFile in the process. It is atomic, so UseUnnamed may be called from any
// thread.
std::atomic<bool> g_unnamedFiles{true};

constexpr char kTemporaryPrefix[] = ".zentrova-save-";
constexpr int kRandomLetters = 6;
// Random names tried before giving up. With 62 letters to the power of six, a collision on every
// try means something other than chance.
constexpr int kNameTries = 100;

// ".zentrova-save-" and six random letters and digits.
QByteArray TemporaryName()
{
    return kTemporaryPrefix + TemporaryFile::RandomLetters();
}

bool IsTemporaryName(const char *name)
{
    const QByteArray entry(name);
    // Only the exact length counts: the 15 prefix characters plus 6, for example
    // ".zentrova-save-Ab3xY9" with 21. A longer name that merely starts with the prefix is never
    // removed.
    return entry.size() == qsizetype(sizeof kTemporaryPrefix - 1 + kRandomLetters) &&
           entry.startsWith(kTemporaryPrefix);
}

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in `folder` is the file open at `fd`.
bool NameHolds(int folder, const QByteArray &name, int fd)
{
    struct stat there {};
    struct stat held {};
    // lstat is used so that a symlink placed at the name never matches the open file.
    return ::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &held) == 0 &&
           SameFile(there, held);
}

} // namespace

TemporaryFile::~TemporaryFile()
{
    // Only a temporary name is unlinked. An unnamed file, or one that took its final name, leaves
    // m_name empty.
    if (!m_name.isEmpty())
        ::unlinkat(m_folder, m_name.constData(), 0);
}

QByteArray TemporaryFile::RandomLetters()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray letters;
    for (int i = 0; i < kRandomLetters; ++i)
        letters += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return letters;
}

void TemporaryFile::UseUnnamed(bool use)
{
    g_unnamedFiles = use;
}

bool TemporaryFile::Open(mode_t mode, QString *reason)
{
    // A file without a name can be named later through the descriptor
    // folder alone.
    if (g_unnamedFiles && FileKind::HasDescriptorFolder()) {
        // Made inside the folder itself, so it sits on the same file system and a later linkat
        // into the folder can name it.
        m_handle = FileHandle(::openat(m_folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (m_handle.Valid()) {
            ::flock(m_handle.Fd(), LOCK_EX | LOCK_NB);
            return true;
        }
    }
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QByteArray name = TemporaryName();
        // O_EXCL refuses an existing name (EEXIST leads to a new try). O_NOFOLLOW refuses a
        // symlink.
        FileHandle file(::openat(m_folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.Valid()) {
            if (errno == EEXIST)
                continue;
            break;
        }
        // Locked (where the file system locks at all), and still under its
        // name: otherwise a save that cleaned up at the very moment it was
        // made took it for a leftover, and another one is made.
        if (::flock(file.Fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue;
        // Another save's cleanup may have unlinked the name between its creation and the lock. The
        // discarded file is then nameless and disappears with its descriptor.
        if (!NameHolds(m_folder, name, file.Fd()))
            continue;
        m_handle = std::move(file);
        m_name = name;
        return true;
    }
    *reason = FileErrors::Text(errno);
    return false;
}

bool TemporaryFile::TakeTemporaryName(QString *reason)
{
    if (!m_name.isEmpty())
        return true;
    const QByteArray entry = FileKind::DescriptorEntry(m_handle.Fd());
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QByteArray name = TemporaryName();
        // Linking the descriptor entry with AT_SYMLINK_FOLLOW names the open file itself, not the
        // /proc symlink.
        if (::linkat(AT_FDCWD, entry.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_name = name;
            return true;
        }
        // Only a taken name is worth another try. After the loop, errno is still EEXIST from the
        // last try.
        if (errno != EEXIST)
            break;
    }
    *reason = FileErrors::Text(errno);
    return false;
}

bool TemporaryFile::Replace(const QByteArray &name, QString *reason, QString *afterwards)
{
    // A new file without a name takes its own at once, as long as nothing
    // lies there.
    if (m_name.isEmpty() && ::linkat(AT_FDCWD, FileKind::DescriptorEntry(m_handle.Fd()).constData(), m_folder,
                                     name.constData(), AT_SYMLINK_FOLLOW) == 0) {
        SaveSteps::Reach(SaveSteps::Step::Named, m_handle.Fd());
    } else {
        if (!TakeTemporaryName(reason))
            return false;
        SaveSteps::Reach(SaveSteps::Step::Named, m_handle.Fd());
        // renameat swaps the name over atomically: readers see either the old file or the new one.
        if (::renameat(m_folder, m_name.constData(), m_folder, name.constData()) != 0) {
            *reason = FileErrors::Text(errno);
            return false;
        }
        // The temporary name no longer exists after the rename.
        m_name.clear();
    }
    SaveSteps::Reach(SaveSteps::Step::Replaced, m_handle.Fd());
    // The file is in its place now: what fails from here on is told, not
    // a failed save.
    int code = DiskSync::Folder(m_folder, m_handle.Fd());
    // An interrupted close is not counted. A sync error takes precedence over a close error.
    if (m_handle.Close() != 0 && errno != EINTR && code == 0)
        code = errno;
    if (code != 0)
        *afterwards = FileErrors::Text(code);
    return true;
}

bool TemporaryFile::Keep(const std::function<QByteArray()> &name, QByteArray *kept, QString *reason)
{
    // name() is called anew on each try, so a taken name leads to a different one.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QByteArray wanted = name();
        int code = 0;
        if (m_name.isEmpty()) {
            if (::linkat(AT_FDCWD, FileKind::DescriptorEntry(m_handle.Fd()).constData(), m_folder, wanted.constData(),
                         AT_SYMLINK_FOLLOW) != 0)
                code = errno;
        } else if (::renameat2(m_folder, m_name.constData(), m_folder, wanted.constData(), RENAME_NOREPLACE) != 0) {
            code = errno;
            // A file system without that kind of rename: a second name,
            // then the temporary one goes.
            if (code == EINVAL) {
                // Unlike a rename, linkat also refuses an existing target, so the no-overwrite
                // rule still holds.
                code = ::linkat(m_folder, m_name.constData(), m_folder, wanted.constData(), 0) == 0 ? 0 : errno;
                if (code == 0)
                    ::unlinkat(m_folder, m_name.constData(), 0);
            }
        }
        if (code == 0) {
            // Cleared so the destructor leaves the kept file alone.
            m_name.clear();
            *kept = wanted;
            return true;
        }
        if (code != EEXIST) {
            *reason = FileErrors::Text(code);
            return false;
        }
    }
    *reason = FileErrors::Text(EEXIST);
    return false;
}

std::vector<QByteArray> TemporaryFile::RemoveLeftovers(int folder)
{
    std::vector<QByteArray> copies;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return copies;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return copies;
    }
    while (const dirent *entry = ::readdir(entries)) {
        // Checked before the temporary-name test, so a single pass over the folder serves both
        // purposes.
        if (CutShortSave::MayBeCopy(entry->d_name))
            copies.emplace_back(entry->d_name);
        if (!IsTemporaryName(entry->d_name))
            continue;
        struct stat there {};
        // Only plain files are considered, so a folder, device or symlink with a temporary-looking
        // name is left alone.
        if (::fstatat(folder, entry->d_name, &there, AT_SYMLINK_NOFOLLOW) != 0 || !FileKind::IsPlain(there.st_mode))
            continue;
        // Opened to be locked only; a file this user may neither read nor
        // write stays.
        FileHandle file(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file.Valid())
            file = FileHandle(::openat(folder, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat held {};
        // The entry could have been replaced between the fstatat and the open, so it must still be
        // the file that was checked.
        if (!file.Valid() || ::fstat(file.Fd(), &held) != 0 || !SameFile(there, held))
            continue;
        // The lock is granted only when no living save holds the file, so only leftovers are
        // unlinked.
        if (::flock(file.Fd(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
    return copies;
}
