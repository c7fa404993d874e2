// A build put in place of the previous one: all of it or nothing, whichever
// move fails, and a build killed on the way is undone by the next one.
// Every build here has other bytes than the one before, a file the old
// build lacks, a folder it lacks, and a link where the old build had one.
#include "core/builder/BuildReplacement.h"
#include "core/files/FileErrors.h"
#include "support/AclFiles.h"
#include "support/ChildProcess.h"
#include "support/FailingCalls.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::FileBytes;

// What a folder holds, as a user sees it: every entry (the work folders
// left aside) with its kind, bytes, link target, mode, owner, group and
// file number (a file put back is the very file that was there).
QMap<QString, QString> FolderState(const QString &folder)
{
    QMap<QString, QString> state;
    const QDir base(folder);
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString name = base.relativeFilePath(path);
        if (name.startsWith(BuildReplacement::WorkPrefix()))
            continue;
        const QFileInfo info(path);
        QString what = QStringLiteral("mode %1 ").arg(testsupport::ModeOf(path), 0, 8);
        if (info.isSymLink())
            what = QStringLiteral("link to ") + info.symLinkTarget();
        else if (info.isDir())
            what += QStringLiteral("folder");
        else if (!info.isFile()) // a pipe is not opened: it would wait
            what += QStringLiteral("special file");
        else
            what += QString::fromLatin1(FileBytes(path).toHex());
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
            what += QStringLiteral(" of %1:%2, file %3").arg(status.st_uid).arg(status.st_gid).arg(status.st_ino);
        state.insert(name, what);
    }
    return state;
}

QStringList WorkFolders(const QString &folder)
{
    return QDir(folder).entryList({BuildReplacement::WorkPrefix() + QLatin1Char('*')},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void Write(const QString &path, const QByteArray &bytes, int mode)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

// `folder` and everything below it given to `uid`:`gid` (links as they
// are); with modes given, its files get `fileMode`, its folders
// `folderMode`.
void Own(const QString &folder, uid_t uid, gid_t gid, int fileMode = 0, int folderMode = 0)
{
    QStringList entries{folder};
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        entries << it.next();
    for (const QString &entry : entries) {
        const QByteArray name = QFile::encodeName(entry);
        ASSERT_EQ(::lchown(name.constData(), uid, gid), 0) << name.constData();
        const QFileInfo info(entry);
        const int mode = info.isSymLink() ? 0 : info.isDir() ? folderMode : fileMode;
        if (mode != 0) {
            ASSERT_EQ(::chmod(name.constData(), mode_t(mode)), 0) << name.constData();
        }
    }
}

int RealMove(const QByteArray &from, const QByteArray &to)
{
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

class BuildReplacementTest : public ::testing::Test {
protected:
    void SetUp() override { MakePreviousBuild(); }

    void MakePreviousBuild()
    {
        target = root.filePath(QStringLiteral("ziel"));
        elsewhere = root.filePath(QStringLiteral("anderswo"));
        ASSERT_TRUE(QDir(target).removeRecursively() && QDir(elsewhere).removeRecursively());
        // The previous build: its program readable by all, a memory file
        // reached through a link, the hardware settings.
        Write(target + QStringLiteral("/anlage"), "program 1", 0644);
        Write(target + QStringLiteral("/comp.mod"), "container 1", 0640);
        Write(target + QStringLiteral("/Settings/HARDWARE.INI"), "hardware 1", 0600);
        Write(elsewhere + QStringLiteral("/Table.hex"), "table 1", 0664);
        ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/Table.hex"), target + QStringLiteral("/Table.hex")));
        before = FolderState(target);
        beforeElsewhere = FolderState(elsewhere);
    }

    // A new build in a new work folder, other bytes in every file, one
    // file and one folder more than before.
    QString NewBuild()
    {
        ++round;
        const QString work = target + QLatin1Char('/') + BuildReplacement::WorkPrefix() + QString::number(round);
        const QString build = BuildReplacement(work, target).NewFolder() + QLatin1Char('/');
        const QByteArray n = QByteArray::number(round + 1);
        Write(build + QStringLiteral("anlage"), "program " + n, 0755);
        Write(build + QStringLiteral("comp.mod"), "container " + n, 0644);
        Write(build + QStringLiteral("Settings/HARDWARE.INI"), "hardware " + n, 0644);
        Write(build + QStringLiteral("Settings/SERIAL.INI"), "serial " + n, 0644);
        Write(build + QStringLiteral("Table.hex"), "table " + n, 0644);
        Write(build + QStringLiteral("Extra.hex"), "extra " + n, 0644);
        QDir().mkpath(build + QStringLiteral("Data"));
        return work;
    }

    // Commits the build in `work`, every move through `mover` (and every
    // sync through `syncer`, where given).
    bool Commit(const QString &work, const BuildReplacement::Mover &mover, bool *restored = nullptr,
                const BuildReplacement::Syncer &syncer = {})
    {
        BuildReplacement replacement(work, target);
        replacement.SetMover(mover);
        if (syncer)
            replacement.SetSyncer(syncer);
        const bool done = replacement.Commit(QStringLiteral("anlage"));
        if (restored)
            *restored = replacement.Restored();
        failures = replacement.Failures();
        lastFailure = failures.empty() ? BuildReplacement::Failure{} : failures.front();
        return done;
    }

    // Commits the build in `work` in a child process that is killed (exit
    // status 9) before the move numbered `killed`; 0 where it went in whole.
    int CommitKilledBefore(const QString &work, int killed)
    {
        return testsupport::RunInChildProcess([&] {
            const int done = Commit(work, [killed, calls = std::make_shared<int>(0)](const QByteArray &from,
                                                                                    const QByteArray &to) {
                if ((*calls)++ == killed)
                    ::_exit(9);
                return RealMove(from, to);
            });
            return done ? 0 : 1;
        });
    }

    // The folder after a build that went in: its bytes, the program
    // runnable wherever it was readable, every other mode kept, the link
    // kept with the file it points to replaced.
    void ExpectBuilt(int built)
    {
        const QByteArray n = QByteArray::number(built + 1);
        EXPECT_EQ(FileBytes(target + QStringLiteral("/anlage")), "program " + n);
        EXPECT_EQ(testsupport::ModeOf(target + QStringLiteral("/anlage")), 0755);
        EXPECT_EQ(FileBytes(target + QStringLiteral("/comp.mod")), "container " + n);
        EXPECT_EQ(testsupport::ModeOf(target + QStringLiteral("/comp.mod")), 0640);
        EXPECT_EQ(FileBytes(target + QStringLiteral("/Settings/HARDWARE.INI")), "hardware " + n);
        EXPECT_EQ(testsupport::ModeOf(target + QStringLiteral("/Settings/HARDWARE.INI")), 0600);
        EXPECT_EQ(FileBytes(target + QStringLiteral("/Settings/SERIAL.INI")), "serial " + n);
        EXPECT_EQ(FileBytes(target + QStringLiteral("/Extra.hex")), "extra " + n);
        EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Table.hex")).isSymLink());
        EXPECT_EQ(FileBytes(elsewhere + QStringLiteral("/Table.hex")), "table " + n);
        EXPECT_EQ(testsupport::ModeOf(elsewhere + QStringLiteral("/Table.hex")), 0664);
        EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Data")).isDir());
    }

    QTemporaryDir root;
    QString target, elsewhere;
    QMap<QString, QString> before, beforeElsewhere;
    int round = 0;
    std::vector<BuildReplacement::Failure> failures;
    BuildReplacement::Failure lastFailure; // the first of them
};

// Fails the move numbered `failing` (and, with `undoFails`, every later
// one) with "permission denied"; the others move.
BuildReplacement::Mover FailingAt(int failing, bool undoFails = false)
{
    return [failing, undoFails, calls = std::make_shared<int>(0)](const QByteArray &from, const QByteArray &to) {
        const int call = (*calls)++;
        if (call == failing || (undoFails && call > failing))
            return EACCES;
        return RealMove(from, to);
    };
}

// Fails the sync numbered `failing` with an error of the disk; the others
// are done.
BuildReplacement::Syncer FailingSyncAt(int failing)
{
    return [failing, calls = std::make_shared<int>(0)](const QByteArray &) { return (*calls)++ == failing ? EIO : 0; };
}

// A move or a sync that fails at any step (a folder's rights, a failing
// disk) leaves the previous build, naming the reason.
TEST_F(BuildReplacementTest, AFailedMoveOrSyncAtAnyStepLeavesThePreviousBuild)
{
    for (const bool syncs : {false, true}) {
        int failing = 0;
        for (;; ++failing) {
            SCOPED_TRACE(testing::Message() << (syncs ? "sync " : "move ") << failing << " fails");
            ASSERT_LT(failing, 40) << "the build never went in";
            const QString work = NewBuild();
            bool restored = false;
            if (syncs ? Commit(work, RealMove, &restored, FailingSyncAt(failing))
                      : Commit(work, FailingAt(failing), &restored))
                break;
            EXPECT_TRUE(restored);
            EXPECT_EQ(failures.size(), 1u);
            EXPECT_EQ(lastFailure.reason, FileErrors::Text(syncs ? EIO : EACCES));
            // A folder that failed is named as the user knows it, never as
            // the hidden work folder that is gone after the build.
            if (syncs) {
                EXPECT_TRUE(QStringList({QDir::toNativeSeparators(target), QDir::toNativeSeparators(elsewhere),
                                         QStringLiteral("Settings"), QStringLiteral("Data")})
                                .contains(lastFailure.file))
                    << lastFailure.file.toStdString();
            }
            EXPECT_FALSE(lastFailure.file.contains(BuildReplacement::WorkPrefix())) << lastFailure.file.toStdString();
            EXPECT_EQ(FolderState(target), before);
            EXPECT_EQ(FolderState(elsewhere), beforeElsewhere);
            QDir(work).removeRecursively();
        }
        // Moves: two for each of the four files replaced, one for each of
        // the two new ones, one to mark the journal done. Syncs: the nine
        // folders of the journal (the target and work folders among them)
        // before the moves, the seven folders the moves changed, the work
        // folder once the journal is done.
        EXPECT_EQ(failing, syncs ? 17 : 11);
        ExpectBuilt(round);
        MakePreviousBuild();
    }
}

// When the undoing fails too, the old files it could not put back stay in
// the work folder, which says so; the next build puts them back first.
TEST_F(BuildReplacementTest, AnUndoThatFailsKeepsTheOldFilesForTheNextBuild)
{
    for (int failing = 0; failing < 11; ++failing) {
        SCOPED_TRACE(testing::Message() << "move " << failing << " fails, and the undoing");
        const QString work = NewBuild();
        bool restored = true;
        ASSERT_FALSE(Commit(work, FailingAt(failing, true), &restored));
        // Before anything was moved aside nothing needs putting back.
        if (restored) {
            EXPECT_EQ(FolderState(target), before);
            QDir(work).removeRecursively();
            continue;
        }
        ASSERT_TRUE(QFileInfo(work).isDir());
        BuildReplacement::Failure failure;
        QString kept;
        ASSERT_TRUE(BuildReplacement::RecoverLeftovers(target, &failure, &kept)) << failure.reason.toStdString();
        EXPECT_EQ(FolderState(target), before);
        EXPECT_EQ(FolderState(elsewhere), beforeElsewhere);
        EXPECT_EQ(WorkFolders(target), QStringList());
    }
}

// A build killed after any of its moves: the next one finds its work
// folder and puts the previous build back whole; one killed after it went
// in whole is kept as it is. A work folder another build holds is left.
TEST_F(BuildReplacementTest, ABuildKilledOnTheWayIsUndoneByTheNext)
{
    for (int killed = 0;; ++killed) {
        SCOPED_TRACE(testing::Message() << "killed before move " << killed);
        ASSERT_LT(killed, 40);
        const QString work = NewBuild();
        const int status = CommitKilledBefore(work, killed);
        ASSERT_TRUE(status == 9 || status == 0) << status;
        ASSERT_EQ(WorkFolders(target).size(), 1);
        BuildReplacement::Failure failure;
        QString kept;
        int undone = -1;
        ASSERT_TRUE(BuildReplacement::RecoverLeftovers(target, &failure, &kept, &undone))
            << failure.reason.toStdString();
        EXPECT_EQ(WorkFolders(target), QStringList());
        // A build killed while it went in counts as undone; one that went in
        // whole does not.
        EXPECT_EQ(undone, status == 0 ? 0 : 1);
        if (status == 0) {
            ExpectBuilt(round);
            break;
        }
        EXPECT_EQ(FolderState(target), before);
        EXPECT_EQ(FolderState(elsewhere), beforeElsewhere);
    }

    const QString held = NewBuild();
    const FileHandle claim = BuildReplacement::Claim(held);
    ASSERT_TRUE(claim.Valid());
    BuildReplacement::Failure failure;
    QString kept;
    int undone = -1;
    ASSERT_TRUE(BuildReplacement::RecoverLeftovers(target, &failure, &kept, &undone));
    EXPECT_TRUE(QFileInfo(held).isDir());
    EXPECT_EQ(undone, 0);
}

// The settings folder is a link to a folder elsewhere, in which a settings
// file links on with "..": the build's file goes where the kernel finds
// it (beside the real folder, not beside the link), a decoy where a
// reading of the link's text would lead stays, and a build killed after
// any move is undone there by the next one.
TEST_F(BuildReplacementTest, ALinkBelowALinkedFolderLeadsWhereTheKernelFindsIt)
{
    const QString settings = elsewhere + QStringLiteral("/settings");
    ASSERT_TRUE(QDir().mkpath(settings));
    ASSERT_TRUE(QFile::rename(target + QStringLiteral("/Settings/HARDWARE.INI"), settings + QStringLiteral("/HARDWARE.INI")));
    ASSERT_TRUE(QDir(target + QStringLiteral("/Settings")).removeRecursively());
    ASSERT_EQ(::symlink("../anderswo/settings", QFile::encodeName(target + QStringLiteral("/Settings")).constData()), 0);
    Write(elsewhere + QStringLiteral("/serial/SERIAL.INI"), "serial 1", 0640);
    ASSERT_EQ(::symlink("../serial/SERIAL.INI", QFile::encodeName(settings + QStringLiteral("/SERIAL.INI")).constData()),
              0);
    const QString decoy = target + QStringLiteral("/serial/SERIAL.INI");
    Write(decoy, "decoy", 0666);
    const QString serial = elsewhere + QStringLiteral("/serial/SERIAL.INI");

    for (int killed = 0;; ++killed) {
        SCOPED_TRACE(testing::Message() << "killed before move " << killed);
        ASSERT_LT(killed, 40);
        const QByteArray previous = FileBytes(serial);
        const QString work = NewBuild();
        const int status = CommitKilledBefore(work, killed);
        ASSERT_TRUE(status == 9 || status == 0) << status;
        BuildReplacement::Failure failure;
        QString kept;
        ASSERT_TRUE(BuildReplacement::RecoverLeftovers(target, &failure, &kept)) << failure.reason.toStdString();
        EXPECT_EQ(FileBytes(decoy), QByteArray("decoy"));
        EXPECT_TRUE(QFileInfo(settings + QStringLiteral("/SERIAL.INI")).isSymLink());
        EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Settings")).isSymLink());
        if (status == 0) {
            EXPECT_EQ(FileBytes(serial), "serial " + QByteArray::number(round + 1));
            EXPECT_EQ(testsupport::ModeOf(serial), 0640);
            EXPECT_EQ(FileBytes(settings + QStringLiteral("/HARDWARE.INI")), "hardware " + QByteArray::number(round + 1));
            break;
        }
        EXPECT_EQ(FileBytes(serial), previous);
    }
}

// A named pipe, a device node or a socket where a file of the build goes,
// or at the end of a link there, stops the build before anything moves,
// with the reason every writer gives; it stays as it was.
TEST_F(BuildReplacementTest, WhatIsNoPlainFileStopsItBeforeAnythingMoves)
{
    int moves = 0;
    const auto counting = [&moves](const QByteArray &from, const QByteArray &to) {
        ++moves;
        return RealMove(from, to);
    };
    for (const testsupport::SpecialKind kind :
         {testsupport::SpecialKind::Pipe, testsupport::SpecialKind::Device, testsupport::SpecialKind::Socket}) {
        for (const bool throughALink : {false, true}) {
            SCOPED_TRACE(testing::Message() << testsupport::SpecialKindName(kind) << (throughALink ? ", linked" : ""));
            const QString special = (throughALink ? elsewhere : target) + QStringLiteral("/Extra.hex");
            if (const std::string why = testsupport::MakeSpecialFile(kind, special); !why.empty()) {
                std::printf("[ SKIPPED  ] the %s rows: %s\n", testsupport::SpecialKindName(kind), why.c_str());
                break;
            }
            if (throughALink) {
                ASSERT_TRUE(QFile::link(special, target + QStringLiteral("/Extra.hex")));
            }
            before = FolderState(target);
            const testsupport::Identity identity = testsupport::IdentityOf(special);
            bool waited = false;
            bool done = true;
            {
                testsupport::PipeWatchdog watchdog(special);
                done = Commit(NewBuild(), counting);
                waited = watchdog.Stop();
            }
            EXPECT_FALSE(waited) << "the build waited on the pipe until another end was opened";
            EXPECT_FALSE(done);
            EXPECT_EQ(lastFailure.file, QStringLiteral("Extra.hex"));
            EXPECT_EQ(lastFailure.reason, FileErrors::NotPlainFile());
            EXPECT_EQ(moves, 0);
            EXPECT_EQ(FolderState(target), before);
            EXPECT_EQ(testsupport::IdentityOf(special), identity);
            ASSERT_TRUE(QFile::remove(target + QStringLiteral("/Extra.hex")));
            if (throughALink) {
                ASSERT_TRUE(QFile::remove(special));
            }
        }
    }
}

// A file the build would replace that may not be written stops it before
// anything moves; so does a folder where a file of the build goes.
TEST_F(BuildReplacementTest, AFileThatMayNotBeReplacedStopsItBeforeAnythingMoves)
{
    ASSERT_EQ(::chmod(QFile::encodeName(target + QStringLiteral("/comp.mod")).constData(), 0444), 0);
    before = FolderState(target);
    int moves = 0;
    const auto counting = [&moves](const QByteArray &from, const QByteArray &to) {
        ++moves;
        return RealMove(from, to);
    };
    EXPECT_FALSE(Commit(NewBuild(), counting));
    EXPECT_EQ(lastFailure.file, QStringLiteral("comp.mod"));
    EXPECT_EQ(lastFailure.reason, FileErrors::ReadOnlyFile());
    ASSERT_EQ(::chmod(QFile::encodeName(target + QStringLiteral("/comp.mod")).constData(), 0640), 0);

    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/Extra.hex/inside")));
    before = FolderState(target);
    EXPECT_FALSE(Commit(NewBuild(), counting));
    EXPECT_EQ(lastFailure.file, QStringLiteral("Extra.hex"));
    EXPECT_EQ(lastFailure.reason, FileErrors::Text(EISDIR));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(FolderState(target), before);
}

// A build over the files of a folder a group shares (each of the owner
// 4242 and the group 4243, mode 0664) gives every new file what the old
// one had, or stops before anything moves and names the file and what it
// would lose: the owner rebuilds and keeps it all; a member of the group,
// whose new files would be his, and the owner no longer in the group, whose
// new files could not be in it, are refused, as is root of a user
// namespace over his own files where one has an ACL naming a user the
// namespace does not map (the system refuses that ACL on a new file).
// Refused, every file keeps its bytes, owner, group, mode, ACL and file
// number, and nothing was made in the folder.
TEST_F(BuildReplacementTest, ABuildKeepsOwnerGroupAndAclOrStopsBeforeAnythingMoves)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    using namespace testsupport::AclTags;
    constexpr char kAccessAcl[] = "system.posix_acl_access";
    const QByteArray acl =
        testsupport::Acl({{kOwner, 6, testsupport::kNoId}, {kUser, 6, 4251}, {kGroup, 6, testsupport::kNoId},
                          {kMask, 6, testsupport::kNoId}, {kOthers, 4, testsupport::kNoId}});
    const uid_t self = ::geteuid();
    const gid_t selfGroup = ::getegid();
    // Who builds: a user, his group and the groups he is in besides (root
    // plays him), or the test's own user as root of a user namespace.
    struct Builder {
        uid_t uid;
        gid_t gid;
        std::vector<gid_t> groups;
        bool namespaceRoot;
    };
    struct Row {
        const char *name;
        Builder builder;
        uid_t owner; // of the previous build's files and folders
        gid_t group;
        QByteArray acl;     // of "comp.mod"
        QStringList files;  // the files a refusal names, each, and why; none: built
        QString reason;
    };
    // Every file of the previous build, as the build names them.
    const QStringList everyOldFile{QStringLiteral("Table.hex"), QStringLiteral("anlage"), QStringLiteral("comp.mod"),
                                   QStringLiteral("Settings/HARDWARE.INI")};
    const Row rows[] = {
        {"the owner", {4242, 4243, {}, false}, 4242, 4243, {}, {}, {}},
        {"a member of the group", {4244, 4245, {4243}, false}, 4242, 4243, {}, everyOldFile,
         QStringLiteral("the owner of the previous file would not be kept")},
        {"the owner, no longer in the group", {4242, 4250, {}, false}, 4242, 4243, {}, everyOldFile,
         QStringLiteral("the group of the previous file would not be kept")},
        {"an ACL the system refuses", {self, selfGroup, {}, true}, self, selfGroup, acl, {QStringLiteral("comp.mod")},
         QStringLiteral("the access control list (ACL) of the previous file would not be kept")},
    };
    QStringList notRun;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.builder.namespaceRoot && self != 0) {
            notRun << QStringLiteral("%1 (playing other users needs root)").arg(QLatin1String(row.name));
            continue;
        }
        MakePreviousBuild();
        ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
        Own(target, row.owner, row.group, 0664, 0775);
        Own(elsewhere, row.owner, row.group, 0664, 0775);
        const QString container = target + QStringLiteral("/comp.mod");
        if (!row.acl.isEmpty() && !testsupport::SetAttribute(container, kAccessAcl, row.acl)) {
            notRun << QStringLiteral("%1 (this file system keeps no ACLs)").arg(QLatin1String(row.name));
            continue;
        }
        before = FolderState(target);
        beforeElsewhere = FolderState(elsewhere);
        const QString work = NewBuild();
        Own(work, row.builder.uid, row.builder.gid);

        const std::optional<QString> outcome = testsupport::SaveInChildProcess(
            [&row] {
                const Builder &who = row.builder;
                return who.namespaceRoot ? testsupport::EnterUserNamespaceAsRoot()
                                         : testsupport::BecomeUser(who.uid, who.gid, who.groups);
            },
            [&] {
                BuildReplacement replacement(work, target);
                if (replacement.Commit(QStringLiteral("anlage")))
                    return QString();
                QStringList refused;
                for (const BuildReplacement::Failure &failure : replacement.Failures())
                    refused << failure.file + QStringLiteral(": ") + failure.reason;
                return refused.join(QLatin1Char('\n'));
            });
        if (!outcome) {
            notRun << QStringLiteral("%1 (the builder could not be played here)").arg(QLatin1String(row.name));
            continue;
        }
        EXPECT_EQ(testsupport::AttributeOf(container, kAccessAcl), row.acl);
        if (!row.files.isEmpty()) {
            QStringList refused;
            for (const QString &file : row.files)
                refused << file + QStringLiteral(": ") + row.reason;
            EXPECT_EQ(*outcome, refused.join(QLatin1Char('\n')));
            EXPECT_EQ(FolderState(target), before);
            EXPECT_EQ(FolderState(elsewhere), beforeElsewhere);
            continue;
        }
        EXPECT_EQ(*outcome, QString());
        EXPECT_EQ(FileBytes(container), "container " + QByteArray::number(round + 1));
        for (const QString &file : {target + QStringLiteral("/anlage"), container,
                                    target + QStringLiteral("/Settings/HARDWARE.INI"),
                                    elsewhere + QStringLiteral("/Table.hex")}) {
            SCOPED_TRACE(file.toStdString());
            EXPECT_EQ(testsupport::OwnerOf(file), std::make_pair(long(row.owner), long(row.group)));
            // The program may run wherever it could be read.
            const int mode = file.endsWith(QStringLiteral("anlage")) ? 0775 : 0664;
            EXPECT_EQ(testsupport::ModeOf(file), mode) << std::oct << testsupport::ModeOf(file);
        }
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << "rows not run: " << notRun.join(QStringLiteral("; ")).toStdString();
}

// Every file the build may not replace is named, each by its path in the
// folder as it is on the disk, in one go: the user need not build again and
// again to learn of the next one.
TEST_F(BuildReplacementTest, EveryFileItMayNotReplaceIsNamedByItsPath)
{
    ASSERT_EQ(::chmod(QFile::encodeName(target + QStringLiteral("/comp.mod")).constData(), 0444), 0);
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/Extra.hex/inside")));
    ASSERT_TRUE(QFile::remove(target + QStringLiteral("/Settings/HARDWARE.INI")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(target + QStringLiteral("/Settings/HARDWARE.INI")).constData(), 0644), 0);
    before = FolderState(target);
    int moves = 0;
    EXPECT_FALSE(Commit(NewBuild(), [&moves](const QByteArray &from, const QByteArray &to) {
        ++moves;
        return RealMove(from, to);
    }));
    QStringList named;
    for (const BuildReplacement::Failure &failure : failures)
        named << failure.file + QStringLiteral(": ") + failure.reason;
    EXPECT_EQ(named, QStringList({QStringLiteral("Extra.hex: ") + FileErrors::Text(EISDIR),
                                  QStringLiteral("comp.mod: ") + FileErrors::ReadOnlyFile(),
                                  QStringLiteral("Settings/HARDWARE.INI: ") + FileErrors::NotPlainFile()}));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(FolderState(target), before);
}

// What a power cut must not undo half is on the disk before the next step
// counts on it: the work folder and its journal (every folder of it, and
// the folders made for the build) before the first move; every folder a
// move changed after its last move and before the journal says "done";
// that word before the build counts as in place.
TEST_F(BuildReplacementTest, ABuildIsOnTheDiskBeforeItCountsAsInPlace)
{
    const QString work = NewBuild(); // its "Data" folder is made for it
    const QByteArray journal = QFile::encodeName(work + QStringLiteral("/journal"));
    const QByteArray done = QFile::encodeName(work + QStringLiteral("/done"));
    // Moves and syncs in their order; the folders of the journal as the
    // first move finds them.
    struct Event {
        bool sync;
        QByteArray from, to; // a sync: the folder in `to`
    };
    std::vector<Event> events;
    QList<QByteArray> journalFolders;
    const auto folderOf = [](const QByteArray &path) { return path.left(path.lastIndexOf('/')); };
    BuildReplacement replacement(work, target);
    replacement.SetMover([&](const QByteArray &from, const QByteArray &to) {
        if (std::none_of(events.begin(), events.end(), [](const Event &e) { return !e.sync; })) {
            journalFolders = {QFile::encodeName(target), QFile::encodeName(work), journal};
            for (QDirIterator it(QFile::decodeName(journal), QDir::Dirs | QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories);
                 it.hasNext();)
                journalFolders << QFile::encodeName(it.next());
        }
        events.push_back({false, from, to});
        return RealMove(from, to);
    });
    replacement.SetSyncer([&](const QByteArray &folder) {
        events.push_back({true, {}, folder});
        return 0;
    });
    ASSERT_TRUE(replacement.Commit(QStringLiteral("anlage")));
    ExpectBuilt(round);
    const auto firstMove = std::find_if(events.begin(), events.end(), [](const Event &e) { return !e.sync; });
    const auto doneMove = std::find_if(events.begin(), events.end(),
                                       [&](const Event &e) { return !e.sync && e.from == journal && e.to == done; });
    ASSERT_NE(doneMove, events.end()) << "the journal never said done";
    const auto syncedBetween = [&](const QByteArray &folder, auto from, auto to) {
        return std::any_of(from, to, [&](const Event &e) { return e.sync && e.to == folder; });
    };
    // The target and work folders, the journal, its old/, added/ and made/
    // folders with their Settings and Data folders.
    EXPECT_EQ(journalFolders.size(), 9);
    for (const QByteArray &folder : journalFolders)
        EXPECT_TRUE(syncedBetween(folder, events.begin(), firstMove)) << folder.constData() << ": not before the moves";
    for (auto move = firstMove; move != doneMove; ++move) {
        if (move->sync)
            continue;
        for (const QByteArray &folder : {folderOf(move->from), folderOf(move->to)}) {
            // The next sync of the folder after this move, before "done".
            const auto later = std::find_if(move, doneMove, [&](const Event &e) { return e.sync && e.to == folder; });
            EXPECT_NE(later, doneMove) << folder.constData() << ": not synced after a move into or out of it";
        }
    }
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(syncedBetween(QFile::encodeName(work), doneMove, events.end())) << "\"done\" is not synced";
}

// The real syncs: where the disk fails every sync, the build does not go in
// (the folder stays as it was, the reason named); a file system that keeps
// no syncs builds as any other.
TEST_F(BuildReplacementTest, WhereTheDiskFailsEverySyncTheBuildDoesNotGoIn)
{
    for (const int error : {EIO, EINVAL}) {
        SCOPED_TRACE(FileErrors::Text(error).toStdString());
        MakePreviousBuild();
        const QString work = NewBuild();
        const std::optional<QString> outcome = testsupport::SaveInChildProcess([] { return true; }, [&] {
            if (!testsupport::FailSystemCall(SYS_fsync, error))
                return QStringLiteral("no filter");
            BuildReplacement replacement(work, target);
            if (replacement.Commit(QStringLiteral("anlage")))
                return QStringLiteral("built");
            return replacement.Failures().front().reason;
        });
        ASSERT_TRUE(outcome.has_value());
        if (*outcome == QStringLiteral("no filter"))
            GTEST_SKIP() << "no system call can be made to fail here";
        if (error == EIO) {
            EXPECT_EQ(*outcome, FileErrors::Text(EIO));
            EXPECT_EQ(FolderState(target), before);
            EXPECT_EQ(FolderState(elsewhere), beforeElsewhere);
        } else {
            EXPECT_EQ(*outcome, QStringLiteral("built"));
            ExpectBuilt(round);
        }
        QDir(work).removeRecursively();
    }
}

// A build into a folder its user may write but not read (mode 0300): the
// folder cannot be opened to be synced on its own, so its file system is
// synced through the build's own work folder, and the build goes in. Root
// would read any folder: as root the build is made by another user, as
// anyone else by the test's own user.
TEST_F(BuildReplacementTest, AFolderItsUserMayWriteButNotReadIsBuiltInto)
{
    const bool root = ::geteuid() == 0;
    const uid_t builder = root ? 4242 : ::geteuid();
    const gid_t group = root ? 4243 : ::getegid();
    if (root) {
        ASSERT_EQ(::chmod(QFile::encodeName(this->root.path()).constData(), 0755), 0);
        Own(target, builder, group);
        Own(elsewhere, builder, group);
    }
    const QString work = NewBuild();
    if (root)
        Own(work, builder, group);
    const QByteArray folder = QFile::encodeName(target);
    ASSERT_EQ(::chmod(folder.constData(), 0300), 0);
    const std::optional<QString> outcome = testsupport::SaveInChildProcess(
        [&] { return !root || testsupport::BecomeUser(builder, group, {}); },
        [&] {
            if (::access(folder.constData(), R_OK) == 0)
                return QStringLiteral("the folder can be read");
            BuildReplacement replacement(work, target);
            if (replacement.Commit(QStringLiteral("anlage")))
                return QStringLiteral("built");
            QStringList refused;
            for (const BuildReplacement::Failure &failure : replacement.Failures())
                refused << failure.file + QStringLiteral(": ") + failure.reason;
            return refused.join(QLatin1Char('\n'));
        });
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    ASSERT_TRUE(outcome.has_value()) << "the builder could not be played here";
    if (*outcome == QStringLiteral("the folder can be read"))
        GTEST_SKIP() << "this user reads any folder (root's powers without being root): the test did not run";
    EXPECT_EQ(*outcome, QStringLiteral("built"));
    ExpectBuilt(round);
}

} // namespace
