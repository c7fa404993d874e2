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
    // What lies at `name` in the folder open at `folder`; `path` names it.
    static ReplacedFile At(int folder, const QByteArray &name, const QByteArray &path);

    bool There() const { return m_there; }
    bool IsLink() const { return m_there && S_ISLNK(m_status.st_mode); }
    const struct stat &Status() const { return m_status; }

    // Why it may not be replaced, in the current language; empty when it
    // may, or when nothing is there. Only a plain file may: a link, a
    // folder and what is no plain file (a named pipe, a device, a socket:
    // FileErrors::NotPlainFile) are refused (FileKind::Refusal). A file
    // whose mode lets nobody write it is read-only for every user, root
    // too; a file the user may not write is read-only for him.
    QString Problem() const;

    // How the new file's permission bits follow the old ones: as they
    // were, or (a program built anew) with the right to run it wherever
    // the old bits gave the right to read.
    enum class Bits { Kept, Program };

    // What GiveTo could give, and why it failed.
    struct Handover {
        bool ownerKept = false;
        bool groupKept = false;
        bool aclKept = false; // the ACL as it was (none where there was none)
        QString failure;      // the final permission bits could not be set
    };

    // Gives the new file open at `fd` what this one had, in steps that
    // never grant anyone more than the new file grants at the end: first
    // no right but its owner's right to write (where the end keeps it);
    // then this file's owner and group as far as the saver may set them
    // (root both; a user the group when he belongs to it); then its
    // extended attributes, the ACL already limited to the final bits; last
    // its permission bits without the set-user and set-group bits. Where
    // the owner cannot be kept, the saver, now its owner, keeps the rights
    // the old bits gave him through the group or other bits. Where the
    // group cannot be kept, the new group gets no more than the old bits
    // gave everyone else. Where the ACL cannot be given, the group gets no
    // more than the ACL gave it. Where the file system keeps no owners,
    // modes or attributes, the file keeps what it gets; final bits it
    // keeps but refuses are a failure.
    Handover GiveTo(int fd, Bits bits = Bits::Kept) const;

    // This very file opened again with `flags` (O_RDWR: to be written in
    // place); invalid, with the error number in `error` (errno, or
    // FileErrors::kDeletedFile where another file took its name), where that
    // is refused.
    FileHandle Reopen(int flags, int *error) const;

private:
    FileHandle m_handle; // opened for its path only
    QByteArray m_path;
    struct stat m_status {};
    bool m_there = false;
};
