#include "core/builder/BuildReplacement.h"
#include "core/files/DiskSync.h"
#include "core/files/FileErrors.h"
#include "core/files/LinkTarget.h"
#include "core/files/ReplacedFile.h"
#include "core/files/SaveFile.h"
#include "core/text/Sprachen.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

// Inside a work folder: the build, and the journal of its replacement (the
// old files moved aside, a mark for each new file that replaces none and
// for each folder made for the build), which becomes "done" in one step
// once every file is in place.
const QString kNew = QStringLiteral("new");
const QString kJournal = QStringLiteral("journal");
const QString kAside = QStringLiteral("journal/old");
const QString kAdded = QStringLiteral("journal/added");
const QString kMade = QStringLiteral("journal/made");
const QString kDone = QStringLiteral("done");

QByteArray Encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The files (or folders) below `folder`, by their names relative to it,
// shallow ones first.
QStringList Below(const QString &folder, QDir::Filters kind)
{
    QStringList names;
    const QDir base(folder);
    for (QDirIterator it(folder, kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        names.append(base.relativeFilePath(it.next()));
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const qsizetype depthA = a.count(QLatin1Char('/'));
        const qsizetype depthB = b.count(QLatin1Char('/'));
        return depthA != depthB ? depthA < depthB : a < b;
    });
    return names;
}

void AddOnce(QList<QByteArray> &folders, const QByteArray &folder)
{
    if (!folders.contains(folder))
        folders.append(folder);
}

// Syncs the entries of `folder`; one this user may write but not read
// through `onTheSameDisk`, a folder of the build's own on its file system
// (DiskSync::Folder).
int SyncFolder(const QByteArray &folder, int onTheSameDisk)
{
    const FileHandle handle(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return handle.Valid() ? DiskSync::Folder(handle.Fd(), onTheSameDisk) : errno;
}

// The work folder `work` opened to be read: a descriptor on the target
// folder's file system the build holds, whatever the target's rights.
FileHandle OpenedToSync(const QString &work)
{
    return FileHandle(::open(QFile::encodeName(work).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// `path` as the user knows it: relative to the target folder where it lies
// in it, else whole.
QString ShownIn(const QString &target, const QByteArray &path)
{
    const QString whole = QFile::decodeName(path);
    if (whole.startsWith(target + QLatin1Char('/')))
        return whole.mid(target.size() + 1);
    return QDir::toNativeSeparators(whole);
}

// What the new file could not be given of what the old one had, in the
// current language; empty where it has it all.
QString Lost(const ReplacedFile::Handover &handover)
{
    if (!handover.ownerKept && !handover.groupKept)
        return Sprachen::Pick(QStringLiteral("Eigentümer und Gruppe der bisherigen Datei blieben nicht erhalten"),
                              QStringLiteral("the owner and group of the previous file would not be kept"),
                              QStringLiteral("le propriétaire et le groupe du fichier précédent ne seraient pas "
                                             "conservés"));
    if (!handover.ownerKept)
        return Sprachen::Pick(QStringLiteral("der Eigentümer der bisherigen Datei bliebe nicht erhalten"),
                              QStringLiteral("the owner of the previous file would not be kept"),
                              QStringLiteral("le propriétaire du fichier précédent ne serait pas conservé"));
    if (!handover.groupKept)
        return Sprachen::Pick(QStringLiteral("die Gruppe der bisherigen Datei bliebe nicht erhalten"),
                              QStringLiteral("the group of the previous file would not be kept"),
                              QStringLiteral("le groupe du fichier précédent ne serait pas conservé"));
    if (!handover.aclKept)
        return Sprachen::Pick(QStringLiteral("die Zugriffsliste (ACL) der bisherigen Datei bliebe nicht erhalten"),
                              QStringLiteral("the access control list (ACL) of the previous file would not be kept"),
                              QStringLiteral("la liste de contrôle d'accès (ACL) du fichier précédent ne serait pas "
                                             "conservée"));
    return handover.failure;
}

// Gives the new file at `fresh` what `old` had, where there is an old file
// (owner, group, ACL and the other extended attributes, permission bits),
// and puts it on the disk with what it has: empty where that is done, else
// what it could not have or why it could not be synced, in the current
// language.
QString Prepared(const ReplacedFile &old, const QByteArray &fresh, ReplacedFile::Bits bits)
{
    const FileHandle file(::open(fresh.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.Valid())
        return FileErrors::Text(errno);
    if (old.There())
        if (const QString lost = Lost(old.GiveTo(file.Fd(), bits)); !lost.isEmpty())
            return lost;
    const int code = DiskSync::File(file.Fd());
    return code == 0 ? QString() : FileErrors::Text(code);
}

} // namespace

struct BuildReplacement::Entry {
    QString name;       // in the build
    QByteArray fresh;   // the new file, in the work folder
    QByteArray place;   // where it goes (a link there followed)
    QByteArray aside;   // where the old file waits
    QByteArray mark;    // the journal's mark of a file that replaces none
    ReplacedFile old;
    bool movedAside = false;
    bool placed = false;
};

QString BuildReplacement::WorkPrefix()
{
    return QStringLiteral(".zentrova-build-");
}

BuildReplacement::BuildReplacement(const QString &work, const QString &target)
    : m_work(QDir::cleanPath(work)), m_target(QDir::cleanPath(target)),
      m_mover([](const QByteArray &from, const QByteArray &to) {
          return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
      })
{
}

QString BuildReplacement::NewFolder() const
{
    return m_work + QLatin1Char('/') + kNew;
}

void BuildReplacement::SetMover(Mover mover)
{
    m_mover = std::move(mover);
}

void BuildReplacement::SetSyncer(Syncer syncer)
{
    m_syncer = std::move(syncer);
}

int BuildReplacement::Move(const QByteArray &from, const QByteArray &to) const
{
    return m_mover(from, to);
}

int BuildReplacement::SyncOne(const QByteArray &folder) const
{
    return m_syncer ? m_syncer(folder) : SyncFolder(folder, m_onTheDisk.Fd());
}

bool BuildReplacement::Sync(const QList<QByteArray> &folders)
{
    for (const QByteArray &folder : folders)
        if (const int code = SyncOne(folder); code != 0)
            return Fail(Shown(folder), FileErrors::Text(code));
    return true;
}

QString BuildReplacement::Shown(const QByteArray &path) const
{
    // A folder of the hidden work folder (gone after the build) is named
    // as the folder of the target it stands for: the work folder itself,
    // its journal and "done" as the target folder, "new/Settings" and
    // "journal/old/Settings" as "Settings".
    QString whole = QFile::decodeName(path);
    if (whole == m_work || whole.startsWith(m_work + QLatin1Char('/'))) {
        QString inside = whole.mid(m_work.size());
        for (const QString &part : {kAside, kAdded, kMade, kJournal, kNew, kDone}) {
            const QString folder = QLatin1Char('/') + part;
            if (inside == folder || inside.startsWith(folder + QLatin1Char('/'))) {
                inside = inside.mid(folder.size());
                break;
            }
        }
        whole = m_target + inside;
    }
    return ShownIn(m_target, Encoded(whole));
}

bool BuildReplacement::Fail(const QString &file, const QString &reason)
{
    m_failures.push_back({file, reason});
    return false;
}

bool BuildReplacement::Commit(const QString &program)
{
    m_failures.clear();
    m_restored = true;
    m_madeFolders.clear();
    m_onTheDisk = OpenedToSync(m_work);
    const QString fresh = NewFolder();
    const QString journal = m_work + QLatin1Char('/');

    // Every file it replaces may be replaced, before anything moves; each
    // one that may not is named.
    std::vector<Entry> entries;
    for (const QString &name : Below(fresh, QDir::Files)) {
        Entry entry;
        entry.name = name;
        entry.fresh = Encoded(fresh + QLatin1Char('/') + name);
        QString refused;
        const QString place = SaveFile::FollowLinks(m_target + QLatin1Char('/') + name, &refused);
        if (!refused.isEmpty()) {
            Fail(name, refused);
            continue;
        }
        entry.place = Encoded(place);
        entry.aside = Encoded(journal + kAside + QLatin1Char('/') + name);
        entry.mark = Encoded(journal + kAdded + QLatin1Char('/') + name);
        entry.old = ReplacedFile::At(place);
        if (const QString problem = entry.old.Problem(); !problem.isEmpty()) {
            Fail(name, problem);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    // Each new file takes over what the old one had, all of it, and is on
    // the disk with it, or the build stops here, before anything in the
    // target folder changed.
    for (const Entry &entry : entries) {
        const ReplacedFile::Bits bits = entry.name == program ? ReplacedFile::Bits::Program : ReplacedFile::Bits::Kept;
        if (const QString lost = Prepared(entry.old, entry.fresh, bits); !lost.isEmpty())
            Fail(entry.name, lost);
    }
    if (!m_failures.empty())
        return false;

    // The folders the build brings, made where missing (and removed again
    // when the build does not go in), and the journal's.
    for (const QString &name : Below(fresh, QDir::Dirs)) {
        const QString folder = m_target + QLatin1Char('/') + name;
        if (QFileInfo(folder).isDir())
            continue;
        QString problem = SaveFile::MakeFolder(journal + kMade + QLatin1Char('/') + name);
        if (problem.isEmpty() && ::mkdir(Encoded(folder).constData(), 0777) != 0)
            problem = FileErrors::Text(errno);
        if (!problem.isEmpty()) {
            Fail(name, problem);
            Undo(entries);
            return false;
        }
        m_madeFolders.prepend(folder);
    }
    for (Entry &entry : entries) {
        const QByteArray journalEntry = entry.old.There() ? entry.aside : entry.mark;
        QString problem = SaveFile::MakeFolder(QFileInfo(QFile::decodeName(journalEntry)).path());
        if (problem.isEmpty() && !entry.old.There()) {
            const FileHandle mark(::open(entry.mark.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (!mark.Valid())
                problem = FileErrors::Text(errno);
        }
        if (!problem.isEmpty()) {
            Fail(entry.name, problem);
            Undo(entries);
            return false;
        }
    }
    // The journal, and the folders made for the build, on the disk before
    // anything moves: the work folder's name in the target folder, the
    // journal's in the work folder, every folder of the journal, and each
    // made folder's name in the folder above it.
    QList<QByteArray> journalFolders{Encoded(m_target), Encoded(m_work), Encoded(journal + kJournal)};
    for (const QString &name : Below(journal + kJournal, QDir::Dirs))
        journalFolders.append(Encoded(journal + kJournal + QLatin1Char('/') + name));
    for (const QString &folder : std::as_const(m_madeFolders))
        AddOnce(journalFolders, LinkTarget::FolderOf(Encoded(folder)));
    if (!Sync(journalFolders)) {
        Undo(entries);
        return false;
    }

    // The old files aside, the new ones in their places, one after another.
    for (Entry &entry : entries) {
        if (entry.old.There()) {
            if (const int code = Move(entry.place, entry.aside); code != 0) {
                Fail(entry.name, FileErrors::Text(code));
                Undo(entries);
                return false;
            }
            entry.movedAside = true;
        }
        if (const int code = Move(entry.fresh, entry.place); code != 0) {
            Fail(entry.name, FileErrors::Text(code));
            Undo(entries);
            return false;
        }
        entry.placed = true;
    }
    // Every folder a move changed, on the disk before the journal says the
    // build is in.
    if (!Sync(MovedFolders(entries))) {
        Undo(entries);
        return false;
    }
    // Done: the journal no longer asks for anything to be put back.
    const QByteArray asking = Encoded(journal + kJournal);
    const QByteArray done = Encoded(journal + kDone);
    if (const int code = Move(asking, done); code != 0) {
        Fail(Shown(Encoded(m_work)), FileErrors::Text(code));
        Undo(entries);
        return false;
    }
    // And that on the disk before the build counts as in place; where it
    // cannot be, the journal asks for the undoing again.
    if (!Sync({Encoded(m_work)})) {
        if (Move(done, asking) == 0)
            Undo(entries);
        else
            m_restored = false;
        return false;
    }
    return true;
}

QList<QByteArray> BuildReplacement::MovedFolders(const std::vector<Entry> &entries)
{
    QList<QByteArray> folders;
    for (const Entry &entry : entries) {
        AddOnce(folders, LinkTarget::FolderOf(entry.fresh));
        AddOnce(folders, LinkTarget::FolderOf(entry.place));
        if (entry.old.There())
            AddOnce(folders, LinkTarget::FolderOf(entry.aside));
    }
    return folders;
}

void BuildReplacement::Undo(std::vector<Entry> &entries)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Entry &entry = *it;
        if (entry.movedAside) {
            // Over the new file where that went in already.
            if (Move(entry.aside, entry.place) != 0)
                m_restored = false;
            else
                entry.movedAside = entry.placed = false;
        } else if (entry.placed) {
            if (::unlink(entry.place.constData()) != 0 && errno != ENOENT)
                m_restored = false;
            else
                entry.placed = false;
        }
    }
    QList<QByteArray> changed = MovedFolders(entries);
    for (const QString &folder : std::as_const(m_madeFolders)) {
        ::rmdir(Encoded(folder).constData());
        AddOnce(changed, LinkTarget::FolderOf(Encoded(folder)));
    }
    m_madeFolders.clear();
    // As far as the disk lets it: the sync that failed may be why the
    // build is undone.
    for (const QByteArray &folder : std::as_const(changed))
        SyncOne(folder);
}

FileHandle BuildReplacement::Claim(const QString &work)
{
    FileHandle folder(::open(Encoded(work).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid() && ::flock(folder.Fd(), LOCK_EX | LOCK_NB) != 0)
        return FileHandle();
    return folder;
}

bool BuildReplacement::RecoverLeftovers(const QString &target, Failure *failure, QString *kept, int *undone)
{
    if (undone)
        *undone = 0;
    const QDir folder(target);
    const QFileInfoList leftovers = folder.entryInfoList({WorkPrefix() + QLatin1Char('*')},
                                                         QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &leftover : leftovers) {
        const QString work = leftover.absoluteFilePath();
        const FileHandle held = Claim(work);
        if (!held.Valid())
            continue; // another build works in it
        const QString aside = work + QLatin1Char('/') + kAside;
        const QString fresh = work + QLatin1Char('/') + kNew;
        // Where the file went (a link there followed by the kernel, as the
        // commit followed it); empty, with the failure, where it refuses.
        const auto place = [&](const QString &name) {
            QString refused;
            const QString followed = SaveFile::FollowLinks(target + QLatin1Char('/') + name, &refused);
            if (refused.isEmpty())
                return Encoded(followed);
            *failure = {name, refused};
            *kept = work;
            return QByteArray();
        };
        // Killed while the build went in: the old files go back, the new
        // ones that replaced none leave.
        QList<QByteArray> changed;
        for (const QString &name : Below(aside, QDir::Files)) {
            const QByteArray to = place(name);
            if (to.isEmpty())
                return false;
            if (std::rename(Encoded(aside + QLatin1Char('/') + name).constData(), to.constData()) != 0) {
                *failure = {name, FileErrors::Text(errno)};
                *kept = work;
                return false;
            }
            AddOnce(changed, LinkTarget::FolderOf(to));
        }
        const QString added = work + QLatin1Char('/') + kAdded;
        for (const QString &name : Below(added, QDir::Files)) {
            if (QFileInfo::exists(fresh + QLatin1Char('/') + name))
                continue; // never went in
            const QByteArray at = place(name);
            if (at.isEmpty())
                return false;
            if (::unlink(at.constData()) != 0 && errno != ENOENT) {
                *failure = {name, FileErrors::Text(errno)};
                *kept = work;
                return false;
            }
            AddOnce(changed, LinkTarget::FolderOf(at));
        }
        // The old files back on the disk before the work folder that held
        // them goes.
        for (const QByteArray &folder : std::as_const(changed))
            if (const int code = SyncFolder(folder, held.Fd()); code != 0) {
                *failure = {ShownIn(QDir::cleanPath(target), folder), FileErrors::Text(code)};
                *kept = work;
                return false;
            }
        // The folders made for it go again where they are empty.
        QStringList made = Below(work + QLatin1Char('/') + kMade, QDir::Dirs);
        std::reverse(made.begin(), made.end());
        for (const QString &name : made)
            ::rmdir(Encoded(target + QLatin1Char('/') + name).constData());
        if (undone && QFileInfo::exists(work + QLatin1Char('/') + kJournal))
            ++*undone;
        QDir(work).removeRecursively();
    }
    return true;
}
