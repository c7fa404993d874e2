// A save by someone who may write a file whose owner and group a new file
// could not keep (another user's file, an owner no longer in its group)
// writes into the file itself: owner, group, mode, ACL, attributes and hard
// links stay. Where that cannot be done either the save is refused with
// the reason. A write that fails brings the old contents back; a save
// killed while it writes leaves the copy of the old contents beside it.
#include "core/files/CutShortSave.h"
#include "core/files/FileErrors.h"
#include "core/files/FileHandle.h"
#include "core/files/SaveFile.h"
#include "core/files/SaveNotes.h"
#include "core/files/SaveSteps.h"
#include "support/AclFiles.h"
#include "support/FailingCalls.h"
#include "support/QStringPrinter.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include "support/TestSupport.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <csignal>
#include <pwd.h>
#include <fcntl.h>
#include <sys/file.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::FileBytes;
using namespace testsupport::AclTags;

constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kNote[] = "user.zentrova.notiz";

// Who saves: a user, his group and the groups he is in besides.
struct Saver {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// The save of `bytes` to `path` as `saver` in a child process: empty when
// it went through, else its message in the current language.
QString SaveAs(const Saver &saver, const QString &path, const QByteArray &bytes,
               const SaveSteps::Watcher &watcher = {})
{
    const std::optional<QString> message = testsupport::SaveInChildProcess(
        [&saver] { return testsupport::BecomeUser(saver.uid, saver.gid, saver.groups); },
        [&] {
            SaveSteps::Watch(watcher);
            QString error;
            return SaveFile::Write(path, bytes, &error) ? QString() : error;
        });
    return message.value_or(QStringLiteral("the child process could not become the saver"));
}

// What a save of `bytes` to `path` as `saver` in a child process said: "saved", and its note after a "|"
// where it gave one, else its message.
QString SaveTellingAs(const Saver &saver, const QString &path, const QByteArray &bytes)
{
    const std::optional<QString> said = testsupport::SaveInChildProcess(
        [&] { return testsupport::BecomeUser(saver.uid, saver.gid, saver.groups); },
        [&] {
            SaveFile::Result result = SaveFile::WriteBytes(path, bytes);
            if (!result.ok)
                return SaveFile::FailureMessage(path, result);
            const QString note = result.note.Take();
            return note.isEmpty() ? QStringLiteral("saved") : QStringLiteral("saved|") + note;
        });
    return said.value_or(QStringLiteral("the child process could not become the saver"));
}

// The old file of a row: its bytes, owner, group and mode, an ACL where
// given, a note, and a second name.
struct OldFile {
    uid_t uid;
    gid_t gid;
    int mode;
    QByteArray acl;
};

bool MakeOld(const QString &path, const OldFile &old, const QByteArray &bytes)
{
    QFile::remove(path);
    const QByteArray name = QFile::encodeName(path);
    return SaveFile::WriteBytes(path, bytes).ok && ::chown(name.constData(), old.uid, old.gid) == 0 &&
           ::chmod(name.constData(), mode_t(old.mode)) == 0 &&
           (old.acl.isEmpty() || testsupport::SetAttribute(path, kAccessAcl, old.acl)) &&
           testsupport::SetAttribute(path, kNote, "Prüfstand 3");
}

// The two saves a review found changing owner, group and rights, and a
// group file in a sticky shared folder (where a new file could not even
// replace it): each saved twice, everything stays, the second name of the
// file shows the new contents too, and nothing is left beside it.
TEST(SaveInPlace, AnotherUsersSaveKeepsOwnerGroupModeAclAndLinks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing other users needs root: the rows did not run";
    struct Row {
        const char *name;
        OldFile old;
        Saver saver;
        int folderMode;
    };
    const QByteArray aclFor4242 =
        testsupport::Acl({{kOwner, 6, testsupport::kNoId}, {kUser, 6, 4242}, {kGroup, 6, testsupport::kNoId},
                          {kMask, 6, testsupport::kNoId}, {kOthers, 4, testsupport::kNoId}});
    const Row rows[] = {
        {"a user an ACL lets write", {4244, 4245, 0664, aclFor4242}, {4242, 4243, {}}, 0777},
        {"the owner, no longer in the group", {4242, 4250, 0640, {}}, {4242, 4243, {}}, 0777},
        {"a member of the group, in a sticky shared folder", {4242, 4243, 0660, {}}, {4244, 4245, {4243}}, 01777},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(row.folderMode)), 0);
        const QString path = dir.filePath(QStringLiteral("anlage.prj"));
        const QString second = dir.filePath(QStringLiteral("zweiter-name.prj"));
        if (!MakeOld(path, row.old, "alt"))
            GTEST_SKIP() << "this file system keeps no ACLs or user attributes: the rows did not run";
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
        for (const QByteArray &bytes : {QByteArray("neu"), QByteArray("wieder, und länger als vorher")}) {
            SCOPED_TRACE(bytes.constData());
            EXPECT_EQ(SaveAs(row.saver, path, bytes), QString());
            EXPECT_EQ(FileBytes(path), bytes);
            EXPECT_EQ(FileBytes(second), bytes);
            EXPECT_EQ(testsupport::OwnerOf(path), std::make_pair(long(row.old.uid), long(row.old.gid)));
            EXPECT_EQ(testsupport::ModeOf(path), row.old.mode) << std::oct << testsupport::ModeOf(path);
            EXPECT_EQ(testsupport::AttributeOf(path, kAccessAcl), row.old.acl);
            EXPECT_EQ(testsupport::AttributeOf(path, kNote), QByteArray("Prüfstand 3"));
            EXPECT_EQ(testsupport::FilesBeside(path),
                      QStringList({QStringLiteral("anlage.prj"), QStringLiteral("zweiter-name.prj")}));
        }
    }
}

// A user who may write the file but not read it (no copy of the old
// contents can be made), and one in a folder he may not write (no file
// can be made beside it): the save is refused with the reason, the file
// stays as it was.
TEST(SaveInPlace, WhereNeitherANewFileNorTheOldOneKeepsTheOwnerTheSaveIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing other users needs root: the rows did not run";
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    struct Row {
        const char *name;
        OldFile old;
        Saver saver;
        uid_t folderOwner;
        int folderMode;
        QString reason;
    };
    const QString denied = FileErrors::Text(EACCES);
    const Row rows[] = {
        {"may write, not read", {4242, 4243, 0602, {}}, {4246, 4247, {}}, 0, 0777,
         QStringLiteral("the owner and group would not be kept, and the previous contents cannot be kept aside: ") +
             denied},
        {"a folder he may not write", {4242, 4243, 0664, {}}, {4244, 4245, {4243}}, 4242, 0755, denied},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        ASSERT_EQ(::chmod(folder.constData(), mode_t(row.folderMode)), 0);
        ASSERT_EQ(::chown(folder.constData(), row.folderOwner, 0), 0);
        const QString path = dir.filePath(QStringLiteral("anlage.prj"));
        ASSERT_TRUE(MakeOld(path, row.old, "alt"));
        EXPECT_EQ(SaveAs(row.saver, path, "neu"), SaveFile::CannotWriteMessage(path, row.reason));
        EXPECT_EQ(FileBytes(path), QByteArray("alt"));
        EXPECT_EQ(testsupport::OwnerOf(path), std::make_pair(long(row.old.uid), long(row.old.gid)));
        EXPECT_EQ(testsupport::ModeOf(path), row.old.mode);
        EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
    }
}

// The copy of the old contents, where one lies beside `path`: its name
// and bytes.
std::pair<QString, QByteArray> CopyBeside(const QString &path)
{
    for (const QString &entry : testsupport::FilesBeside(path))
        if (entry.startsWith(QStringLiteral(".anlage.prj.backup-")))
            return {entry, FileBytes(QDir(QFileInfo(path).path()).filePath(entry))};
    return {};
}

// A member of the group writes a group file in place, and the write fails
// (the file may grow no further once the old contents are aside) or the
// save is killed. A failed write brings the old contents back and leaves
// no copy; where the old contents cannot be put back either, the copy
// stays and the message names it. A save killed after the copy was made
// or after the new contents went in leaves the copy beside the file.
TEST(SaveInPlace, AFailedWriteBringsTheOldContentsBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing other users needs root: the rows did not run";
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    const Saver member{4244, 4245, {4243}};
    const OldFile old{4242, 4243, 0664, {}};
    const QByteArray fresh(64 * 1024, 'n');
    const QString tooLarge = FileErrors::Text(EFBIG);
    struct Row {
        const char *name;
        QByteArray before;
        rlim_t limit; // bytes a file may have once the copy is made; 0: no limit, killed
        SaveSteps::Step killedAfter;
        bool backInPlace; // the file holds its old contents after
        bool copyLeft;
    };
    const Row rows[] = {
        {"the write fails", QByteArray(100, 'o'), 16 * 1024, {}, true, false},
        {"the write and the way back fail", QByteArray(32 * 1024, 'o'), 8 * 1024, {}, false, true},
        {"killed with the copy made", QByteArray(100, 'o'), 0, SaveSteps::Step::BackedUp, true, true},
        {"killed with the new contents in", QByteArray(100, 'o'), 0, SaveSteps::Step::WrittenInPlace, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath(QStringLiteral("anlage.prj"));
        ASSERT_TRUE(MakeOld(path, old, row.before));
        const QString message = SaveAs(member, path, fresh, [&row](SaveSteps::Step step, int) {
            if (row.limit && step == SaveSteps::Step::BackedUp) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{row.limit, row.limit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (!row.limit && step == row.killedAfter)
                ::_exit(0);
        });
        const auto [copyName, copyBytes] = CopyBeside(path);
        if (row.limit) {
            const QString reason =
                row.copyLeft ? QStringLiteral("%1; the previous contents are in \"%2\"").arg(tooLarge, copyName)
                             : tooLarge;
            EXPECT_EQ(message, SaveFile::CannotWriteMessage(path, reason));
        }
        if (row.backInPlace) {
            EXPECT_EQ(FileBytes(path), row.before);
        } else if (!row.limit) {
            EXPECT_EQ(FileBytes(path), fresh);
        }
        EXPECT_EQ(copyName.isEmpty(), !row.copyLeft);
        if (row.copyLeft) {
            EXPECT_EQ(copyBytes, row.before);
        }
        EXPECT_EQ(testsupport::OwnerOf(path), std::make_pair(4242L, 4243L));
        EXPECT_EQ(testsupport::ModeOf(path), 0664);
        EXPECT_EQ(testsupport::FilesBeside(path).size(), row.copyLeft ? 2 : 1);
    }
}

// The entry beside `path` other than the file itself (the copy a save
// left): its name and bytes; empty where there is none, or more than one.
std::pair<QString, QByteArray> LeftBeside(const QString &path)
{
    QStringList others = testsupport::FilesBeside(path);
    others.removeAll(QFileInfo(path).fileName());
    if (others.size() != 1)
        return {};
    return {others.front(), FileBytes(QDir(QFileInfo(path).path()).filePath(others.front()))};
}

// How a note names the user `uid`.
QString UserCalled(uid_t uid)
{
    const passwd *user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

// How an English note names the copy at `copy`: its path, since when it
// lies there, and whose it is (`owner`, where the file's owner is another).
QString CopyCalled(const QString &copy, const QString &owner = {})
{
    const QString made = QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return owner.isEmpty() ? QStringLiteral("\"%1\" (from %2)").arg(copy, made)
                           : QStringLiteral("\"%1\" (from %2, belongs to the user \"%3\")").arg(copy, made, owner);
}

// What `who` gets reading the file at `path` in a child process: "read",
// or the reason he may not.
QString ReadAs(const Saver &who, const QString &path)
{
    return testsupport::SaveInChildProcess(
               [&who] { return testsupport::BecomeUser(who.uid, who.gid, who.groups); },
               [&path] {
                   QFile file(path);
                   return file.open(QIODevice::ReadOnly) ? QStringLiteral("read") : file.errorString();
               })
        .value_or(QStringLiteral("the child process could not become the reader"));
}

// A save in place killed while it wrote (with the copy made, with the new
// contents in), of a file with a short name and of one whose name leaves no
// room for the whole form of the copy's name: the copy stays, under a name
// within the folder's limit that leads back to the file; it has the file's
// group and rights, so that the members of the group who are told about it
// may read it. The next save of the file (which goes through) and the next
// open tell that an earlier save was cut short, where the whole old copy
// lies, whose it is, and that it may be deleted once the file is checked.
// The copy stays after that save too.
TEST(SaveInPlace, ACutShortSaveIsToldByTheNextSaveAndOpen)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing other users needs root: the rows did not run";
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    const Saver member{4244, 4245, {4243}};
    const Saver otherMember{4246, 4247, {4243}};
    const QByteArray before(3 * 1024 * 1024, 'o');
    const QByteArray fresh(3 * 1024 * 1024, 'n');
    // 245 bytes: ".NAME.backup-" and six letters would be 260.
    const QString longName = QString(241, QLatin1Char('a')) + QStringLiteral(".prj");
    for (const QString &name : {QStringLiteral("anlage.prj"), longName}) {
        for (const int mode : {0664, 0660}) {
            for (const SaveSteps::Step killedAfter : {SaveSteps::Step::BackedUp, SaveSteps::Step::WrittenInPlace}) {
                SCOPED_TRACE(testing::Message()
                             << name.size() << " bytes, mode " << std::oct << mode << ", "
                             << (killedAfter == SaveSteps::Step::BackedUp ? "killed with the copy made"
                                                                          : "killed with the new contents in"));
                QTemporaryDir dir;
                ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
                const QString path = dir.filePath(name);
                ASSERT_TRUE(MakeOld(path, {4242, 4243, mode, {}}, before));
                SaveAs(member, path, fresh, [killedAfter](SaveSteps::Step step, int) {
                    if (step == killedAfter)
                        ::_exit(0);
                });
                const auto [copyName, copyBytes] = LeftBeside(path);
                ASSERT_FALSE(copyName.isEmpty()) << testsupport::FilesBeside(path).join(u' ').toStdString();
                EXPECT_LE(QFile::encodeName(copyName).size(), NAME_MAX);
                EXPECT_TRUE(copyName.startsWith(QLatin1Char('.') + name.left(200))) << copyName.toStdString();
                EXPECT_EQ(copyBytes, before);
                const QString copy = dir.filePath(copyName);
                EXPECT_EQ(testsupport::OwnerOf(copy), std::make_pair(4244L, 4243L));
                EXPECT_EQ(testsupport::ModeOf(copy), mode) << std::oct << testsupport::ModeOf(copy);
                EXPECT_EQ(ReadAs(otherMember, copy), QStringLiteral("read"));

                const QString called = CopyCalled(copy, UserCalled(4244));
                EXPECT_EQ(CutShortSave::OpenNote(path),
                          QStringLiteral("An earlier save of \"%1\" was cut short: the file may hold parts of two "
                                         "versions. The whole contents it had before that save are kept in %2.")
                                  .arg(path, called) +
                              QStringLiteral(" Once the file is checked, the copy may be deleted; until then every "
                                             "save and open of the file tells this."));
                // A plain save of the file: its opens tell nothing.
                EXPECT_EQ(SaveTellingAs(member, path, "wieder"),
                          QStringLiteral("saved|An earlier save of \"%1\" was cut short. The whole contents the file "
                                         "had before it are still kept in %2.")
                                  .arg(path, called) +
                              QStringLiteral(" Once the file is checked, the copy may be deleted; until then every "
                                             "save of the file tells this."));
                EXPECT_EQ(FileBytes(path), QByteArray("wieder"));
                EXPECT_EQ(FileBytes(copy), before);
                EXPECT_EQ(testsupport::FilesBeside(path), QStringList({copyName, name}));
                EXPECT_FALSE(CutShortSave::OpenNote(path).isEmpty());
            }
        }
    }
}

// A copy that an earlier version left for a file whose name was too long
// for the whole form (".zentrova-backup-" and six letters) is told by the
// save and the open of such a file, and of no file whose copy would have
// had the whole form.
TEST(SaveInPlace, ACopyAnEarlierVersionLeftForALongNameIsTold)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    QTemporaryDir dir;
    const QString longPath = dir.filePath(QString(241, QLatin1Char('b')) + QStringLiteral(".prj"));
    const QString shortPath = dir.filePath(QStringLiteral("anlage.prj"));
    ASSERT_TRUE(SaveFile::WriteBytes(longPath, "alt").ok);
    ASSERT_TRUE(SaveFile::WriteBytes(shortPath, "alt").ok);
    const QString copy = dir.filePath(QStringLiteral(".zentrova-backup-Ab12Cd"));
    ASSERT_TRUE(SaveFile::WriteBytes(copy, "ganz").ok);
    EXPECT_EQ(CutShortSave::CopyBeside(longPath), copy);
    EXPECT_TRUE(CutShortSave::OpenNote(longPath).contains(copy));
    EXPECT_TRUE(SaveFile::WriteBytes(longPath, "neu").note.Take().contains(copy));
    EXPECT_EQ(CutShortSave::CopyBeside(shortPath), QString());
    EXPECT_EQ(SaveFile::WriteBytes(shortPath, "neu").note.Text(), QString());
    EXPECT_EQ(FileBytes(copy), QByteArray("ganz"));
}

// The notes of a left copy in each language: where the copy lies, since
// when, whose it is where the file's owner is another, and that it may be
// deleted once the file is checked; until then every save says it again,
// and for the kinds of file whose opens tell it too (projects, macros)
// every save and open: a settings, library or data file is told on its
// saves only, and its note says so.
TEST(SaveInPlace, TheNoteSaysWhoseTheCopyIsAndThatItMayGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anlage.prj"));
    const QString copy = dir.filePath(QStringLiteral(".anlage.prj.backup-Ab12Cd"));
    ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
    ASSERT_TRUE(SaveFile::WriteBytes(copy, "alt").ok);
    const QDateTime made = QFileInfo(copy).lastModified();
    const bool otherOwner = ::geteuid() == 0 && ::chown(QFile::encodeName(copy).constData(), 4244, 4243) == 0;
    struct Row {
        int language;
        const char *open;
        const char *save;
        const char *item; // the copy, since when (and whose)
        const char *time;
        const char *onSave;
        const char *onSaveAndOpen;
    };
    const Row rows[] = {
        {0,
         "Ein früheres Speichern von \"%1\" wurde abgebrochen: die Datei kann Teile zweier Fassungen enthalten. "
         "Der ganze Inhalt, den sie davor hatte, liegt in %2.",
         "Ein früheres Speichern von \"%1\" wurde abgebrochen. Der ganze Inhalt, den die Datei davor hatte, liegt "
         "weiter in %2.",
         otherOwner ? "\"%1\" (vom %2, gehört dem Benutzer \"%3\")" : "\"%1\" (vom %2)", "dd.MM.yyyy HH:mm:ss",
         " Ist die Datei geprüft, kann die Kopie gelöscht werden; bis dahin meldet jedes Speichern der Datei dies.",
         " Ist die Datei geprüft, kann die Kopie gelöscht werden; bis dahin meldet jedes Speichern und Öffnen der "
         "Datei dies."},
        {1,
         "An earlier save of \"%1\" was cut short: the file may hold parts of two versions. The whole contents it "
         "had before that save are kept in %2.",
         "An earlier save of \"%1\" was cut short. The whole contents the file had before it are still kept in %2.",
         otherOwner ? "\"%1\" (from %2, belongs to the user \"%3\")" : "\"%1\" (from %2)", "yyyy-MM-dd HH:mm:ss",
         " Once the file is checked, the copy may be deleted; until then every save of the file tells this.",
         " Once the file is checked, the copy may be deleted; until then every save and open of the file tells "
         "this."},
        {2,
         "Une sauvegarde antérieure de \"%1\" a été interrompue : le fichier peut contenir des parties de deux "
         "versions. Le contenu complet qu'il avait avant elle est conservé dans %2.",
         "Une sauvegarde antérieure de \"%1\" a été interrompue. Le contenu complet que le fichier avait avant elle "
         "est toujours conservé dans %2.",
         otherOwner ? "\"%1\" (du %2, appartient à l'utilisateur \"%3\")" : "\"%1\" (du %2)", "dd/MM/yyyy HH:mm:ss",
         " Une fois le fichier vérifié, la copie peut être supprimée ; jusque-là, chaque sauvegarde du fichier le "
         "signale.",
         " Une fois le fichier vérifié, la copie peut être supprimée ; jusque-là, chaque sauvegarde et chaque "
         "ouverture du fichier le signale."},
    };
    ScopedLanguage scoped;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.language);
        Sprachen::SetLanguageIndex(row.language);
        QString item = QString::fromUtf8(row.item).arg(copy, made.toString(QString::fromLatin1(row.time)));
        if (otherOwner)
            item = item.arg(UserCalled(4244));
        const QString save = QString::fromUtf8(row.save).arg(path, item);
        EXPECT_EQ(CutShortSave::OpenNote(path),
                  QString::fromUtf8(row.open).arg(path, item) + QString::fromUtf8(row.onSaveAndOpen));
        EXPECT_EQ(SaveFile::WriteBytes(path, "neu").note.Take(), save + QString::fromUtf8(row.onSave));
        EXPECT_EQ(SaveFile::WriteBytes(path, "neu", SaveFile::Links::Follow, CutShortSave::Told::OnSaveAndOpen)
                      .note.Take(),
                  save + QString::fromUtf8(row.onSaveAndOpen));
    }
}

// Gives the file at `path` the time `seconds` after the epoch.
bool SetMadeAt(const QString &path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Three cut-short saves of one file left three copies, whose names sort
// otherwise than their times, and an earlier version left a copy for one
// of the folder's long-named files. Each copy of the file is told, the
// newest first, with its time, the oldest as the one that holds the whole
// contents from before all of them; the earlier version's copy is told to
// each long-named file as belonging to one of them, which one unknown, and
// to no short-named file. The words in each language.
TEST(SaveInPlace, EachCopyIsToldTheNewestFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anlage.prj"));
    const QString longPath = dir.filePath(QString(241, QLatin1Char('b')) + QStringLiteral(".prj"));
    ASSERT_TRUE(SaveFile::WriteBytes(path, "gemischt").ok);
    ASSERT_TRUE(SaveFile::WriteBytes(longPath, "lang").ok);
    // Made at: the oldest, the newest, the middle one.
    const std::pair<const char *, time_t> made[] = {{".anlage.prj.backup-Aaaaaa", 1700000000},
                                                    {".anlage.prj.backup-Bbbbbb", 1700000300},
                                                    {".anlage.prj.backup-Cccccc", 1700000100},
                                                    {".zentrova-backup-Dddddd", 1600000000}};
    for (const auto &[name, seconds] : made) {
        const QString copy = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(SaveFile::WriteBytes(copy, "alt").ok);
        ASSERT_TRUE(SetMadeAt(copy, seconds));
    }
    const auto shown = [&dir](const char *name, const char *format) {
        const QString copy = dir.filePath(QLatin1String(name));
        return QStringLiteral("\"%1\" (%2)")
            .arg(copy, QString::fromUtf8(format)
                           .arg(QFileInfo(copy).lastModified().toString(
                               Sprachen::Pick("dd.MM.yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss"))));
    };
    struct Row {
        int language;
        const char *save;
        const char *open;
        const char *each;
        const char *from;
        const char *advice;
        const char *longName;
    };
    const Row rows[] = {
        {0, "3 frühere Speichervorgänge von \"%1\" wurden abgebrochen.",
         "3 frühere Speichervorgänge von \"%1\" wurden abgebrochen: die Datei kann Teile zweier Fassungen enthalten.",
         " Jeder ließ eine Kopie dessen zurück, was die Datei davor enthielt, die neueste zuerst: %1. Die älteste "
         "enthält den ganzen Inhalt, den die Datei vor dem ersten dieser Speichervorgänge hatte; eine neuere kann "
         "Teile zweier Fassungen enthalten, die ein früherer von ihnen hinterließ.",
         "vom %1", " Ist die Datei geprüft, können die Kopien gelöscht werden; bis dahin meldet jedes Speichern der "
                   "Datei dies.",
         "Eine frühere Version des Programms hinterließ %2, als das Speichern einer Datei mit langem Namen in diesem "
         "Ordner abgebrochen wurde: sie enthält den ganzen Inhalt, den diese Datei davor hatte, und ist die Kopie von "
         "\"%1\" oder einer anderen Datei dieses Ordners mit ebenso langem Namen; welcher, lässt sich nicht "
         "erkennen."},
        {1, "3 earlier saves of \"%1\" were cut short.",
         "3 earlier saves of \"%1\" were cut short: the file may hold parts of two versions.",
         " Each left a copy of what the file held before it, the newest first: %1. The oldest holds the whole "
         "contents the file had before the first of these saves; a newer one may hold parts of two versions that an "
         "earlier of them left.",
         "from %1", " Once the file is checked, the copies may be deleted; until then every save of the file tells "
                    "this.",
         "An earlier version of the program left %2 when a save of a file with a long name in this folder was cut "
         "short: it holds the whole contents that file had before, and is the copy of \"%1\" or of another file of "
         "this folder with a name as long; which one cannot be known."},
        {2, "3 sauvegardes antérieures de \"%1\" ont été interrompues.",
         "3 sauvegardes antérieures de \"%1\" ont été interrompues : le fichier peut contenir des parties de deux "
         "versions.",
         " Chacune a laissé une copie de ce que le fichier contenait avant elle, la plus récente d'abord : %1. La "
         "plus ancienne conserve le contenu complet que le fichier avait avant la première de ces sauvegardes ; une "
         "plus récente peut contenir des parties de deux versions laissées par une sauvegarde antérieure.",
         "du %1", " Une fois le fichier vérifié, les copies peuvent être supprimées ; jusque-là, chaque sauvegarde du "
                  "fichier le signale.",
         "Une version antérieure du programme a laissé %2 lors d'une sauvegarde interrompue d'un fichier au nom long "
         "de ce dossier : elle contient le contenu complet que ce fichier avait avant, et est la copie de \"%1\" ou "
         "d'un autre fichier de ce dossier au nom aussi long ; lequel, on ne peut pas le savoir."},
    };
    ScopedLanguage scoped;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.language);
        Sprachen::SetLanguageIndex(row.language);
        const QString list = QStringList({shown(".anlage.prj.backup-Bbbbbb", row.from),
                                          shown(".anlage.prj.backup-Cccccc", row.from),
                                          shown(".anlage.prj.backup-Aaaaaa", row.from)})
                                 .join(QStringLiteral(", "));
        const QString each = QString::fromUtf8(row.each).arg(list);
        EXPECT_EQ(SaveFile::WriteBytes(path, "neu").note.Take(),
                  QString::fromUtf8(row.save).arg(path) + each + QString::fromUtf8(row.advice));
        const QString advice = QString::fromUtf8(row.advice);
        const QString adviceOnOpen =
            advice.left(advice.indexOf(QLatin1Char(';')) + 1) +
            Sprachen::Pick(" bis dahin meldet jedes Speichern und Öffnen der Datei dies.",
                           " until then every save and open of the file tells this.",
                           " jusque-là, chaque sauvegarde et chaque ouverture du fichier le signale.");
        EXPECT_EQ(CutShortSave::OpenNote(path), QString::fromUtf8(row.open).arg(path) + each + adviceOnOpen);
        // The earlier version's copy, to the long-named file.
        const QString longNote = QString::fromUtf8(row.longName).arg(longPath, shown(".zentrova-backup-Dddddd", row.from));
        const QString oneCopy =
            Sprachen::Pick(" Ist die Datei geprüft, kann die Kopie gelöscht werden; bis dahin meldet jedes Speichern "
                           "der Datei dies.",
                           " Once the file is checked, the copy may be deleted; until then every save of the file "
                           "tells this.",
                           " Une fois le fichier vérifié, la copie peut être supprimée ; jusque-là, chaque sauvegarde "
                           "du fichier le signale.");
        EXPECT_EQ(SaveFile::WriteBytes(longPath, "neu").note.Take(), longNote + oneCopy);
    }
    EXPECT_EQ(CutShortSave::CopyBeside(path), dir.filePath(QStringLiteral(".anlage.prj.backup-Bbbbbb")));
    EXPECT_EQ(CutShortSave::CopyBeside(longPath), dir.filePath(QStringLiteral(".zentrova-backup-Dddddd")));
}

// A save in place syncs the folder once the copy has its name and before
// it writes over the file, so that the only whole contents cannot be lost
// with the copy's name in a power cut. Where that sync fails (at once after
// the copy is named), nothing is written: the copy goes, the file stays as
// it was, and the save says why. A folder the saver may write but not read
// cannot be opened to be synced: its whole file system is synced instead
// (syncfs), and where that fails, the same.
TEST(SaveInPlace, TheCopysNameIsOnTheDiskBeforeTheFileIsWrittenOver)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing other users needs root: the rows did not run";
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    struct Row {
        const char *name;
        int folderMode;
        long call;         // the sync that fails with EIO
        bool fromTheStart; // else from the copy's naming on
    };
    const Row rows[] = {
        {"the folder's sync fails", 0777, SYS_fsync, false},
        {"a folder the saver may write, not read: the file system's sync fails", 0333, SYS_syncfs, true},
    };
    const Saver member{4244, 4245, {4243}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        const QString path = dir.filePath(QStringLiteral("anlage.prj"));
        ASSERT_TRUE(MakeOld(path, {4242, 4243, 0664, {}}, "alt"));
        ASSERT_EQ(::chmod(folder.constData(), mode_t(row.folderMode)), 0);
        bool filtered = true;
        const std::optional<QString> said = testsupport::SaveInChildProcess(
            [&] {
                if (row.fromTheStart)
                    filtered = testsupport::FailSystemCall(row.call, EIO);
                return testsupport::BecomeUser(member.uid, member.gid, member.groups);
            },
            [&] {
                SaveSteps::Watch([&](SaveSteps::Step step, int) {
                    if (step == SaveSteps::Step::BackedUp && !row.fromTheStart)
                        filtered = testsupport::FailSystemCall(row.call, EIO);
                });
                QString error;
                const bool saved = SaveFile::Write(path, "neu", &error);
                if (!filtered)
                    return QStringLiteral("no filter");
                return saved ? QStringLiteral("saved") : error;
            });
        ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
        ASSERT_TRUE(said.has_value());
        if (*said == QStringLiteral("no filter"))
            GTEST_SKIP() << "no system call can be made to fail here: the rows did not run";
        EXPECT_EQ(*said, SaveFile::CannotWriteMessage(
                             path, QStringLiteral("the owner and group would not be kept, and the previous contents "
                                                  "cannot be kept aside: ") +
                                       FileErrors::Text(EIO)));
        EXPECT_EQ(FileBytes(path), QByteArray("alt"));
        EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
    }
}

// A member of the group who saves the files of the tests below.
const Saver kMember{4244, 4245, {4243}};

// A file of the owner 4242 and the group 4243 (mode 0664) holding "alt",
// in a folder every user may write, which a member of the group (kMember,
// played by root) saves; in English.
class GroupFileSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "playing other users needs root: the test did not run";
        Sprachen::SetLanguageIndex(1);
        path = dir.filePath(QStringLiteral("anlage.prj"));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        ASSERT_TRUE(MakeOld(path, {4242, 4243, 0664, {}}, "alt"));
    }
    ScopedLanguage scoped;
    QTemporaryDir dir;
    QString path;
};

// Two saves in place of one file, each killed once its new contents were
// in: the first leaves the copy of the whole file as it was, the second the copy
// of what the first left in the file. The next save and open tell both,
// the newer first, so that the oldest, the only one holding the file's
// first contents, is named as the one with the contents from before both.
TEST_F(GroupFileSave, TwoCutShortSavesTellBothCopiesTheNewerFirst)
{
    for (const QByteArray &bytes : {QByteArray("erste"), QByteArray("zweite")})
        SaveAs(kMember, path, bytes, [](SaveSteps::Step step, int) {
            if (step == SaveSteps::Step::WrittenInPlace)
                ::_exit(0);
        });
    const std::vector<CutShortSave::LeftCopy> copies = CutShortSave::CopiesBeside(path);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(FileBytes(copies[0].path), QByteArray("erste"));
    EXPECT_EQ(FileBytes(copies[1].path), QByteArray("alt"));
    EXPECT_GE(copies[0].made, copies[1].made);
    const QString list = CopyCalled(copies[0].path, UserCalled(4244)) + QStringLiteral(", ") +
                         CopyCalled(copies[1].path, UserCalled(4244));
    const QString each = QStringLiteral(" Each left a copy of what the file held before it, the newest first: %1. "
                                        "The oldest holds the whole contents the file had before the first of these "
                                        "saves; a newer one may hold parts of two versions that an earlier of them "
                                        "left. Once the file is checked, the copies may be deleted; until then every "
                                        "save")
                             .arg(list);
    EXPECT_EQ(CutShortSave::OpenNote(path),
              QStringLiteral("2 earlier saves of \"%1\" were cut short: the file may hold parts of two versions.")
                      .arg(path) +
                  each + QStringLiteral(" and open of the file tells this."));
    EXPECT_EQ(SaveTellingAs(kMember, path, "dritte"),
              QStringLiteral("saved|2 earlier saves of \"%1\" were cut short.").arg(path) + each +
                  QStringLiteral(" of the file tells this."));
}

// A copy of the old contents that cannot be given its final rights (the
// last change of its mode fails) would stay withheld from everyone, the
// users a cut-short save's note sends to it too: the file is not written
// over, the save is refused with the reason, and nothing stays beside it.
TEST_F(GroupFileSave, ACopyThatCannotHaveItsRightsRefusesTheWrite)
{
    bool filtered = true;
    const std::optional<QString> said = testsupport::SaveInChildProcess(
        [] { return testsupport::BecomeUser(kMember.uid, kMember.gid, kMember.groups); },
        [&] {
            // The new file's attributes come first, then the copy's: the
            // copy's last change of mode fails.
            int attributed = 0;
            SaveSteps::Watch([&](SaveSteps::Step step, int) {
                if (step == SaveSteps::Step::Attributed && ++attributed == 2)
                    filtered = testsupport::FailSystemCall(SYS_fchmod, EIO);
            });
            QString error;
            const bool saved = SaveFile::Write(path, "neu", &error);
            if (!filtered)
                return QStringLiteral("no filter");
            return saved ? QStringLiteral("saved") : error;
        });
    ASSERT_TRUE(said.has_value());
    if (*said == QStringLiteral("no filter"))
        GTEST_SKIP() << "no system call can be made to fail here: the test did not run";
    EXPECT_EQ(*said, SaveFile::CannotWriteMessage(path, QStringLiteral("the owner and group would not be kept, and "
                                                                       "the previous contents cannot be kept aside: ") +
                                                            FileErrors::Text(EIO)));
    EXPECT_EQ(FileBytes(path), QByteArray("alt"));
    EXPECT_EQ(testsupport::ModeOf(path), 0664);
    EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
}

// Copies that are no cut-short save's: one a living save holds (locked),
// one of another file, names like it, a pipe: nothing is told.
TEST(SaveInPlace, OnlyALeftCopyOfTheFileIsTold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anlage.prj"));
    ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
    for (const char *entry : {".anlage.prj.backup-Ab12Cd", ".andere.prj.backup-Ab12Cd", ".anlage.prj.backup-Ab12C",
                              ".anlage.prj.backup-Ab12C!", "anlage.prj.backup-Ab12Cd"}) {
        SCOPED_TRACE(entry);
        const QString copy = dir.filePath(QString::fromLatin1(entry));
        ASSERT_TRUE(SaveFile::WriteBytes(copy, "alt").ok);
        const bool left = QByteArray(entry) == ".anlage.prj.backup-Ab12Cd";
        EXPECT_EQ(CutShortSave::CopyBeside(path), left ? copy : QString());
        if (left) {
            // Held by a living save.
            const FileHandle held(::open(QFile::encodeName(copy).constData(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(held.Fd(), LOCK_EX | LOCK_NB), 0);
            EXPECT_EQ(CutShortSave::CopyBeside(path), QString());
            EXPECT_EQ(SaveFile::WriteBytes(path, "neu").note.Text(), QString());
        }
        ASSERT_TRUE(QFile::remove(copy));
    }
    // A pipe of a copy's name is no copy, and is not opened.
    const QString pipe = dir.filePath(QStringLiteral(".anlage.prj.backup-Pipe01"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(CutShortSave::CopyBeside(path), QString());
    EXPECT_EQ(SaveFile::WriteBytes(path, "neu").note.Text(), QString());
}

// The writers that answer only "saved" (a settings file, a colour file, an
// export) hand what the save has to say to the program's teller, once, and
// only where there is something to say.
TEST(SaveInPlace, AWriterThatAnswersOnlySavedHandsTheNoteOn)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    QStringList told;
    SaveNotes::SetTeller([&told](const QString &note) { told << note; });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentrova.ini"));
    QString error;
    ASSERT_TRUE(SaveFile::Write(path, "[A]\n", &error)) << error.toStdString();
    ASSERT_TRUE(SaveFile::Write(path, "[B]\n", &error)) << error.toStdString();
    EXPECT_EQ(told, QStringList());

    const QString copy = dir.filePath(QStringLiteral(".zentrova.ini.backup-Ab12Cd"));
    ASSERT_TRUE(SaveFile::WriteBytes(copy, "[A]\n").ok);
    EXPECT_TRUE(SaveFile::Write(path, "[C]\n", &error)) << error.toStdString();
    SaveNotes::SetTeller({});
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(copy)) << told.front().toStdString();
    EXPECT_EQ(FileBytes(path), QByteArray("[C]\n"));
    EXPECT_EQ(FileBytes(copy), QByteArray("[A]\n"));
}

} // namespace
