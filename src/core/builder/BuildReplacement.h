#pragma once
#include "core/files/FileHandle.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Puts a build in place of the previous one, all or nothing. The build lies
// in the "new" folder of a work folder inside the target folder. Every file
// it replaces (a link there is followed, as a save follows it, and stays)
// is checked first, and each new file is given the owner, group, ACL and
// other extended attributes and mode of the file it replaces. A build
// writes no file in place (its journal keeps the old files whole to put
// them back): where a new file cannot have all of that (another user's
// file rebuilt by a member of its group, an ACL the system refuses), the
// build is refused there, before anything in the target folder changed,
// naming the file and what it would lose. Then the old files move aside
// into the work folder and the new ones take their places. When a step
// fails, what was done is undone: the old files go back, the new ones
// leave, folders made for the build go again. The work folder is the
// journal of that: a build killed on the way leaves it behind, and the
// next build puts the old files back before it starts (RecoverLeftovers).
//
// What a power cut must not undo half is on the disk before the next step
// counts on it: the new files with what they were given and the journal
// before anything moves, every folder a move changed before the journal
// says "done", and that word before the build counts as in place. A sync
// that fails (a failing disk) undoes the build like a failed move; a file
// system that keeps no syncs is no failure (DiskSync).
class BuildReplacement {
public:
    // The start of every work folder's name.
    static QString WorkPrefix();

    // `work`: the build's work folder; `target`: the folder it builds into.
    BuildReplacement(const QString &work, const QString &target);

    // The build's files, written by the builder.
    QString NewFolder() const;

    // Moves a file within its file system: 0, or the system's error number.
    using Mover = std::function<int(const QByteArray &from, const QByteArray &to)>;
    // Every move goes through `mover` (rename(2) unless replaced; a test
    // fails one move after another with it).
    void SetMover(Mover mover);

    // Syncs the entries of a folder: 0, or the system's error number
    // (DiskSync::Folder unless replaced, a folder the builder may write but
    // not read through the work folder, which lies on the same file system;
    // a test fails one sync after another or follows the order of moves and
    // syncs with it).
    using Syncer = std::function<int(const QByteArray &folder)>;
    void SetSyncer(Syncer syncer);

    // Where a build could not be put in place: the file's path in the build
    // as it is on disk (relative to the target folder, "Settings/HARDWARE.INI")
    // and the reason, in the current language.
    struct Failure {
        QString file;
        QString reason;
    };

    // Puts the build in place. The file named `program` gets the right to
    // run wherever the file it replaces could be read.
    bool Commit(const QString &program);
    // Why the last Commit failed: every file the build may not replace, or
    // that could not be given what the old one had, each once; else the
    // step that failed. A folder of the work folder is named as the folder
    // of the target it stands for (the work folder itself as the target).
    const std::vector<Failure> &Failures() const { return m_failures; }
    // After a failed Commit, whether the target folder is as it was. False
    // when a step of the undoing failed too: the old files not yet back
    // then lie in the work folder, which must stay.
    bool Restored() const { return m_restored; }

    // Keeps other builds from taking the work folder `work` for a leftover
    // while the returned handle lives.
    static FileHandle Claim(const QString &work);

    // Puts back what builds killed on the way had moved aside into their
    // work folders in `target`, and removes those folders (one that another
    // build holds stays). False where a work folder could not be put back:
    // it then stays with the old files, `kept` names it. `undone` (where
    // given) counts the builds killed while they went in, whose changes to
    // the folder were undone.
    static bool RecoverLeftovers(const QString &target, Failure *failure, QString *kept, int *undone = nullptr);

private:
    struct Entry;
    bool Fail(const QString &file, const QString &reason);
    void Undo(std::vector<Entry> &entries);
    int Move(const QByteArray &from, const QByteArray &to) const;
    int SyncOne(const QByteArray &folder) const;
    // Syncs `folders` in their order: false, with the failure, at the first
    // that fails.
    bool Sync(const QList<QByteArray> &folders);
    // The folders the moves of `entries` change.
    static QList<QByteArray> MovedFolders(const std::vector<Entry> &entries);
    // The folder or file as the target folder shows it.
    QString Shown(const QByteArray &path) const;

    QString m_work;
    QString m_target;
    Mover m_mover;
    Syncer m_syncer;
    FileHandle m_onTheDisk; // the work folder, during a Commit
    std::vector<Failure> m_failures;
    bool m_restored = true;
    QStringList m_madeFolders; // in the target, for this build
};
