#pragma once
#include "core/files/FileHandle.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>
#include <vector>

// The file a save writes before it takes the old file's place, in the same
// folder. Unnamed where the file system has such files: it gets a name only
// when it is whole, synced and has all the old file had, right before it
// replaces the old file, so that a save killed on the way leaves nothing
// (a kill between those two calls leaves the temporary name). Elsewhere it
// has a temporary name from the start. The name is short and the same for
// every file (".zentrova-save-" and six letters), so that any name a folder
// takes can be saved. While its save lives the file is locked; a temporary
// file no save holds any more is what a save killed on the way left, and
// a later save in that folder removes it (RemoveLeftovers).
class TemporaryFile {
public:
    // `folder`: a descriptor of the folder (opened for its path is enough).
    explicit TemporaryFile(int folder) : m_folder(folder) {}
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    // Removes the temporary name unless the file took another one.
    ~TemporaryFile();

    // Whether a file may first be written without a name (on by default).
    static void UseUnnamed(bool use);

    // Makes the file, open for reading and writing, with the permission
    // bits `mode`. False with the system's reason.
    bool Open(mode_t mode, QString *reason);
    int Fd() const { return m_handle.Fd(); }
    // Its temporary name in the folder; empty while it has none.
    const QByteArray &Name() const { return m_name; }

    // Puts the file in the folder under `name`, in place of the file that
    // lies there (a new file that finds nothing there takes the name at
    // once), syncs the folder so that the new name outlives a power cut,
    // and closes the file. False with the system's reason where it did not
    // take the place; the old file then stays. Once it has, the result is
    // true: a failed sync of the folder or close of the file gives the
    // system's reason in `afterwards` (left as it is otherwise).
    bool Replace(const QByteArray &name, QString *reason, QString *afterwards);

    // Gives the file a name of its own that no other file in the folder
    // has (`name` makes one anew for each try), which a later save does not
    // take for a leftover. False with the system's reason.
    bool Keep(const std::function<QByteArray()> &name, QByteArray *kept, QString *reason);

    // Six random letters and digits, for a name no file has yet.
    static QByteArray RandomLetters();

    // Removes the temporary files in the folder open at `folder` that no
    // living save holds, and gives the names of the entries there that may
    // be copies saves in place left (CutShortSave::MayBeCopy), so that a
    // save looks through its folder once. Every save looks: a save changes
    // its own folder, so a look remembered from an earlier save would
    // almost never serve, and a folder's times its owner may set back.
    static std::vector<QByteArray> RemoveLeftovers(int folder);

private:
    bool TakeTemporaryName(QString *reason);

    int m_folder;
    FileHandle m_handle;
    QByteArray m_name; // the temporary name while the file has one
};
