#pragma once
#include "core/files/FileHandle.h"
#include <QByteArray>
#include <QString>
#include <sys/stat.h>

// The file a new one is to replace, opened where it lies without following
// a link there: whether it may be replaced is decided on this descriptor,
// and the new file takes over what it had (owner, group, extended
// attributes and ACL, permission bits), not what a later look at the name
// would find.
class ReplacedFile {
public:
    // What lies at `path` (a link in its last place is not followed).
    static ReplacedFile At(const QString &path);

    bool There() const { return m_there; }
    bool IsLink() const { return m_there && S_ISLNK(m_status.st_mode); }
    const struct stat &Status() const { return m_status; }

    // Why it may not be replaced, in the current language; empty when it
    // may, or when nothing is there. A file whose mode lets nobody write it
    // is read-only for every user, root too; a file the user may not write
    // is read-only for him.
    QString Problem() const;

    // How the new file's permission bits follow the old ones: as they
    // were, or (a program built anew) with the right to run it wherever
    // the old bits gave the right to read.
    enum class Bits { Kept, Program };

    // Gives the new file open at `fd` this file's owner and group as far as
    // the saver may set them (root both; a user the group when he belongs
    // to it), its extended attributes and ACL, then its permission bits
    // without the set-user and set-group bits. Where the owner cannot be
    // kept, the saver, now its owner, keeps the rights the old bits gave
    // him through the group or other bits, so that his next save is not
    // refused. Where the group cannot be kept, the new group gets no more
    // than the old bits gave everyone else. Where the ACL cannot be given,
    // the group gets no more than the ACL gave it. Where the file system
    // keeps no owners, modes or attributes, the file keeps what it gets.
    void GiveTo(int fd, Bits bits = Bits::Kept) const;

private:
    FileHandle m_handle; // opened for its path only
    QByteArray m_path;
    struct stat m_status {};
    bool m_there = false;
};
