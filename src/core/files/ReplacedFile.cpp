#include "core/files/ReplacedFile.h"
#include "core/files/ExtendedAttributes.h"
#include "core/files/FileErrors.h"
#include "core/files/FileKind.h"
#include "core/files/SaveFile.h"
#include "core/files/SaveSteps.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// A file that replaces another takes on its permission bits; the set-user
// and set-group bits of a program are not carried over to other contents.
constexpr mode_t kKeptModeBits = S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX;

// Whether the process belongs to `group`: its own group or one of the
// groups it is a member of.
bool SaverIsInGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int n = ::getgroups(count, groups.data());
    return n > 0 && std::find(groups.begin(), groups.begin() + n, group) != groups.begin() + n;
}

// The rights (read, write, run: the owner's bit positions) the old mode
// gave the process through its group bits, or its other bits when it is
// not in the file's group.
mode_t OwnerRightsOfTheSaver(const struct stat &old)
{
    const mode_t bits = SaverIsInGroup(old.st_gid) ? (old.st_mode & S_IRWXG) >> 3 : old.st_mode & S_IRWXO;
    return bits << 6;
}

// `mode` with its group bits limited to `rights` (0..7).
mode_t GroupAtMost(mode_t mode, mode_t rights)
{
    return (mode & ~mode_t(S_IRWXG)) | (mode & S_IRWXG & (rights << 3));
}

} // namespace

ReplacedFile ReplacedFile::At(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return At(AT_FDCWD, name, name);
}

ReplacedFile ReplacedFile::At(int folder, const QByteArray &name, const QByteArray &path)
{
    ReplacedFile file;
    file.m_path = path;
    file.m_handle = FileHandle(::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    // Nothing there (or nothing the saver may look at: the write itself
    // then gives the system's reason).
    file.m_there = file.m_handle.Valid() && ::fstat(file.m_handle.Fd(), &file.m_status) == 0;
    return file;
}

QString ReplacedFile::Problem() const
{
    if (!m_there)
        return QString();
    // A link, a folder, a named pipe, a device or a socket is no file to
    // replace: a save would leave a plain file in its place (root's save,
    // /dev/null).
    if (const int refusal = FileKind::Refusal(m_status.st_mode); refusal != 0)
        return FileErrors::Text(refusal);
    if (!SaveFile::ModeLetsWrite(m_status.st_mode))
        return FileErrors::ReadOnlyFile();
    // The system's own test for the real user (access rights, ACL, a
    // read-only mount), on the file this descriptor holds.
    const QByteArray entry = FileKind::DescriptorEntry(m_handle.Fd());
    if (::access(entry.isEmpty() ? m_path.constData() : entry.constData(), W_OK) != 0) {
        const int code = errno;
        return code == EACCES || code == EPERM ? FileErrors::ReadOnlyFile() : FileErrors::Text(code);
    }
    return QString();
}

ReplacedFile::Handover ReplacedFile::GiveTo(int fd, Bits bits) const
{
    Handover handover;
    if (!m_there || IsLink())
        return handover;
    const struct stat &old = m_status;
    mode_t mode = old.st_mode & kKeptModeBits;
    if (bits == Bits::Program)
        mode |= (mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2;
    static_cast<void>(::fchmod(fd, mode & S_IWUSR));
    SaveSteps::Reach(SaveSteps::Step::Withheld, fd);

    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        static_cast<void>(::fchown(fd, uid_t(-1), old.st_gid));
    struct stat now {};
    if (::fstat(fd, &now) == 0) {
        handover.ownerKept = now.st_uid == old.st_uid;
        handover.groupKept = now.st_gid == old.st_gid;
        if (!handover.ownerKept)
            mode |= OwnerRightsOfTheSaver(old);
        // Another group must not read what only the old group could.
        if (!handover.groupKept)
            mode = GroupAtMost(mode, old.st_mode & S_IRWXO);
    }
    SaveSteps::Reach(SaveSteps::Step::Owned, fd);

    std::vector<ExtendedAttributes::Attribute> attributes = ExtendedAttributes::Read(m_handle.Fd(), m_path);
    for (ExtendedAttributes::Attribute &attribute : attributes)
        if (attribute.name == ExtendedAttributes::kAccessAcl)
            attribute.value = ExtendedAttributes::AclForMode(attribute.value, mode);
    const std::vector<QByteArray> refused = ExtendedAttributes::Give(fd, attributes);
    handover.aclKept = std::find(refused.begin(), refused.end(), ExtendedAttributes::kAccessAcl) == refused.end();
    for (const ExtendedAttributes::Attribute &attribute : attributes) {
        if (attribute.name != ExtendedAttributes::kAccessAcl || handover.aclKept)
            continue;
        // Without its ACL the group bits would give the group what the
        // ACL's mask allowed anyone: it keeps what its own entry gave.
        const int rights = ExtendedAttributes::OwningGroupRights(attribute.value);
        mode = GroupAtMost(mode, rights < 0 ? 0 : mode_t(rights));
    }
    SaveSteps::Reach(SaveSteps::Step::Attributed, fd);

    if (::fchmod(fd, mode) != 0) {
        const int code = errno;
        struct stat after {};
        const bool keepsNoModes = code == EOPNOTSUPP || code == ENOSYS;
        if (!keepsNoModes && !(::fstat(fd, &after) == 0 && (after.st_mode & 07777) == mode))
            handover.failure = FileErrors::Text(code);
    }
    SaveSteps::Reach(SaveSteps::Step::ModeSet, fd);
    return handover;
}

FileHandle ReplacedFile::Reopen(int flags, int *error) const
{
    flags |= O_CLOEXEC | O_NOCTTY;
    const QByteArray entry = FileKind::DescriptorEntry(m_handle.Fd());
    // Without the descriptor folder: opened by its path, and given only
    // when it is still the same file.
    FileHandle file(::open(entry.isEmpty() ? m_path.constData() : entry.constData(),
                           entry.isEmpty() ? flags | O_NOFOLLOW : flags));
    if (!file.Valid()) {
        *error = errno;
        return file;
    }
    struct stat now {};
    if (!entry.isEmpty())
        return file;
    if (::fstat(file.Fd(), &now) != 0 || now.st_dev != m_status.st_dev || now.st_ino != m_status.st_ino) {
        *error = FileErrors::kDeletedFile;
        return FileHandle();
    }
    return file;
}
