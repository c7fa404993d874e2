// A save step by step: the new file grants nobody at any step more than the
// saved file grants at the end, a save killed after any step leaves the old
// file or the new one (and at most a temporary name, which the next save
// in the folder removes, while it keeps the one of a save still running),
// any name the folder takes saves, and final permission bits the file
// system refuses fail the save.
#include "core/files/FileErrors.h"
#include "core/files/FileHandle.h"
#include "core/files/ReplacedFile.h"
#include "core/files/SaveFile.h"
#include "core/files/SaveSteps.h"
#include "support/AclFiles.h"
#include "support/ChildProcess.h"
#include "support/FailingCalls.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include "support/TestSupport.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::FileBytes;
using testsupport::Someone;
using Step = SaveSteps::Step;
using namespace testsupport::AclTags;

const char *StepName(Step step)
{
    switch (step) {
    case Step::Filled:
        return "filled";
    case Step::Withheld:
        return "withheld";
    case Step::Owned:
        return "owned";
    case Step::Attributed:
        return "attributed";
    case Step::ModeSet:
        return "mode set";
    case Step::Synced:
        return "synced";
    case Step::Named:
        return "named";
    case Step::Replaced:
        return "replaced";
    case Step::BackedUp:
        return "backed up";
    case Step::WrittenInPlace:
        return "written in place";
    }
    return "";
}

// Watches every save of the test process while it lives.
class StepWatch {
public:
    explicit StepWatch(SaveSteps::Watcher watcher) { SaveSteps::Watch(std::move(watcher)); }
    ~StepWatch() { SaveSteps::Watch({}); }
};

// Saves through a named temporary file while it lives.
class NamedTemporaryFiles {
public:
    explicit NamedTemporaryFiles(bool named) { SaveFile::UseUnnamedTemporaryFiles(!named); }
    ~NamedTemporaryFiles() { SaveFile::UseUnnamedTemporaryFiles(true); }
};

// The users who might open the file: its owner, a member of its group, a
// user its ACL names, a member of root's group (the saver's), anyone else.
const std::vector<Someone> kEveryone = {
    {4242, {4243}}, {4244, {4243}}, {4251, {4299}}, {4252, {0}}, {4253, {4298}},
};

struct Rights {
    std::vector<int> each; // in the order of kEveryone
    bool operator==(const Rights &) const = default;
};

Rights RightsAt(const struct stat &status, const QByteArray &acl)
{
    Rights rights;
    for (const Someone &who : kEveryone)
        rights.each.push_back(testsupport::RightsOf(status, acl, who));
    return rights;
}

// Root saves over the file of 4242:4243 with each of these modes and ACLs,
// through an unnamed temporary file and through a named one; at every step
// the rights each user has on the new file are within the rights he has on
// the file saved, and the steps come in their order.
TEST(SaveFileSteps, NoStepGrantsAnyoneMoreThanTheSavedFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another user's owner needs root: the rows did not run";
    struct Row {
        const char *name;
        int mode;
        QByteArray acl;
        bool folderAcl; // the folder gives new files an ACL of its own
    };
    const Row rows[] = {
        {"the owner may only read", 0460, {}, false},
        {"an ACL naming a user (the group bits show its mask)", 0660,
         testsupport::Acl({{kOwner, 6, testsupport::kNoId}, {kUser, 6, 4251}, {kGroup, 4, testsupport::kNoId},
                           {kMask, 6, testsupport::kNoId}, {kOthers, 0, testsupport::kNoId}}),
         false},
        {"nothing for anyone but the owner, in a folder that gives an ACL", 0600, {}, true},
    };
    for (const bool named : {false, true}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << (named ? ", named" : ", unnamed"));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("anlage.prj"));
            ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
            const QByteArray name = QFile::encodeName(path);
            ASSERT_EQ(::chown(name.constData(), 4242, 4243), 0);
            ASSERT_EQ(::chmod(name.constData(), mode_t(row.mode)), 0);
            if (!row.acl.isEmpty() && !testsupport::SetAttribute(path, "system.posix_acl_access", row.acl))
                GTEST_SKIP() << "this file system keeps no ACLs: the rows did not run";
            if (row.folderAcl) {
                const QByteArray everyone =
                    testsupport::Acl({{kOwner, 7, testsupport::kNoId}, {kUser, 7, 4251},
                                      {kGroup, 7, testsupport::kNoId}, {kMask, 7, testsupport::kNoId},
                                      {kOthers, 7, testsupport::kNoId}});
                ASSERT_TRUE(testsupport::SetAttribute(dir.path(), "system.posix_acl_default", everyone));
            }
            std::vector<std::pair<Step, Rights>> seen;
            {
                const NamedTemporaryFiles naming(named);
                const StepWatch watch([&seen](Step step, int fd) {
                    struct stat status {};
                    ::fstat(fd, &status);
                    seen.emplace_back(step, RightsAt(status, testsupport::AttributeOf(fd, "system.posix_acl_access")));
                });
                const SaveFile::Result saved = SaveFile::WriteBytes(path, "neu");
                ASSERT_TRUE(saved.ok) << saved.reason.toStdString();
            }
            struct stat end {};
            ASSERT_EQ(::stat(name.constData(), &end), 0);
            EXPECT_EQ(end.st_mode & 07777, mode_t(row.mode));
            EXPECT_EQ(testsupport::OwnerOf(path), std::make_pair(4242L, 4243L));
            EXPECT_EQ(testsupport::AttributeOf(path, "system.posix_acl_access"), row.acl);
            const Rights atEnd = RightsAt(end, row.acl);
            std::vector<Step> order;
            for (const auto &[step, rights] : seen) {
                order.push_back(step);
                for (size_t i = 0; i < kEveryone.size(); ++i) {
                    EXPECT_EQ(rights.each[i] & ~atEnd.each[i], 0)
                        << "after the step \"" << StepName(step) << "\" user " << kEveryone[i].uid << " may "
                        << rights.each[i] << ", at the end " << atEnd.each[i];
                }
            }
            EXPECT_EQ(order, (std::vector<Step>{Step::Filled, Step::Withheld, Step::Owned, Step::Attributed,
                                                Step::ModeSet, Step::Synced, Step::Named, Step::Replaced}));
            EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
        }
    }
}

// A file handed what an old one had where the group cannot be kept (the
// builder's new files, named in the target folder all along): the owner,
// no longer in the old file's group, gets a file in his own group, whose
// members must at no step get what the old ACL gave the old group, nor a
// user it names more than the end grants.
TEST(SaveFileSteps, AFileGivenAnotherGroupsAclGrantsNoMoreOnTheWay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing another user needs root: the row did not run";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString old = dir.filePath(QStringLiteral("alt.prj"));
    const QString fresh = dir.filePath(QStringLiteral("neu.prj"));
    ASSERT_TRUE(SaveFile::WriteBytes(old, "alt").ok);
    ASSERT_EQ(::chown(QFile::encodeName(old).constData(), 4242, 4250), 0);
    const QByteArray acl =
        testsupport::Acl({{kOwner, 6, testsupport::kNoId}, {kUser, 6, 4251}, {kGroup, 6, testsupport::kNoId},
                          {kMask, 6, testsupport::kNoId}, {kOthers, 0, testsupport::kNoId}});
    if (!testsupport::SetAttribute(old, "system.posix_acl_access", acl))
        GTEST_SKIP() << "this file system keeps no ACLs: the row did not run";
    const std::optional<QString> outcome = testsupport::SaveInChildProcess(
        [] { return testsupport::BecomeUser(4242, 4243, {}); },
        [&] {
            const FileHandle file(::open(QFile::encodeName(fresh).constData(),
                                         O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            std::vector<std::pair<Step, Rights>> seen;
            const StepWatch watch([&seen](Step step, int fd) {
                struct stat status {};
                ::fstat(fd, &status);
                seen.emplace_back(step, RightsAt(status, testsupport::AttributeOf(fd, "system.posix_acl_access")));
            });
            const ReplacedFile::Handover handover = ReplacedFile::At(old).GiveTo(file.Fd());
            struct stat end {};
            ::fstat(file.Fd(), &end);
            const Rights atEnd = RightsAt(end, testsupport::AttributeOf(file.Fd(), "system.posix_acl_access"));
            QString wider;
            for (const auto &[step, rights] : seen)
                for (size_t i = 0; i < kEveryone.size(); ++i)
                    if (rights.each[i] & ~atEnd.each[i])
                        wider += QStringLiteral("after \"%1\" user %2 may %3, at the end %4; ")
                                     .arg(QString::fromLatin1(StepName(step)))
                                     .arg(kEveryone[i].uid)
                                     .arg(rights.each[i])
                                     .arg(atEnd.each[i]);
            return QStringLiteral("%1 %2 %3 %4 %5")
                .arg(handover.groupKept)
                .arg(end.st_gid)
                .arg(end.st_mode & 07777, 0, 8)
                .arg(handover.failure, wider);
        });
    ASSERT_TRUE(outcome.has_value());
    // The group could not be kept: the saver's own, which gets what others
    // had (nothing), and so does the ACL's mask.
    EXPECT_EQ(*outcome, QStringLiteral("0 4243 600  "));
}

// A save killed after each of its steps, over an old file and as a new
// file, through an unnamed and a named temporary file: the folder holds the
// old file until the new one has replaced it, then the new one, and at
// most a temporary name beside it, which the next save in the folder (of
// another file) removes.
TEST(SaveFileSteps, ASaveKilledAfterAnyStepLeavesTheOldOrTheNewFile)
{
    const std::vector<Step> replacing = {Step::Filled, Step::Withheld, Step::Owned,  Step::Attributed,
                                         Step::ModeSet, Step::Synced,  Step::Named, Step::Replaced};
    const std::vector<Step> making = {Step::Filled, Step::Synced, Step::Named, Step::Replaced};
    for (const bool named : {false, true}) {
        for (const bool old : {true, false}) {
            for (const Step killed : old ? replacing : making) {
                SCOPED_TRACE(testing::Message() << "killed after \"" << StepName(killed) << "\""
                                                << (named ? ", named" : ", unnamed")
                                                << (old ? ", over an old file" : ", a new file"));
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("anlage.prj"));
                if (old) {
                    ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
                    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
                }
                const int status = testsupport::RunInChildProcess([&] {
                    const NamedTemporaryFiles naming(named);
                    const StepWatch watch([killed](Step step, int) {
                        if (step == killed)
                            ::_exit(9);
                    });
                    SaveFile::WriteBytes(path, "neu");
                    return 0;
                });
                ASSERT_EQ(status, 9);
                const bool replaced = killed == Step::Replaced || (!old && killed == Step::Named && !named);
                const QByteArray expected = replaced ? QByteArray("neu") : old ? QByteArray("alt") : QByteArray();
                EXPECT_EQ(FileBytes(path, testsupport::kUnreadableFile),
                          expected.isEmpty() ? testsupport::kUnreadableFile : expected);
                if (old) {
                    EXPECT_EQ(testsupport::ModeOf(path), 0640);
                }
                for (const QString &entry : testsupport::FilesBeside(path)) {
                    EXPECT_TRUE(entry == QStringLiteral("anlage.prj") ||
                                entry.startsWith(QStringLiteral(".zentrova-save-")))
                        << entry.toStdString();
                }

                // The next run of the program.
                ASSERT_EQ(testsupport::RunInChildProcess([&] {
                              return SaveFile::WriteBytes(dir.filePath(QStringLiteral("andere.prj")), "x").ok ? 0 : 1;
                          }),
                          0);
                QStringList left = {QStringLiteral("andere.prj")};
                if (!expected.isEmpty())
                    left.append(QStringLiteral("anlage.prj"));
                EXPECT_EQ(testsupport::FilesBeside(path), left);
            }
        }
    }
}

// A save that is still writing (its contents come slowly through a pipe)
// keeps its temporary file while another save in the same folder cleans
// up, and then goes in whole.
TEST(SaveFileSteps, ASaveStillRunningKeepsItsTemporaryFile)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("anlage.prj"));
        const QString pipe = dir.filePath(QStringLiteral("inhalt"));
        ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const NamedTemporaryFiles naming(named);
        // Another save in the folder, from another process, forked before
        // the save's thread starts.
        testsupport::WaitingChildProcess other(
            [&] { return SaveFile::WriteBytes(dir.filePath(QStringLiteral("andere.prj")), "x").ok ? 0 : 1; });
        SaveFile::Result saved;
        std::thread save([&] { saved = SaveFile::CopyBytes(pipe, path); });
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(::write(writer, "neu", 3), 3);
        QString temporary;
        const QDeadlineTimer deadline(30000);
        while (named && temporary.isEmpty() && !deadline.hasExpired()) {
            for (const QString &entry : testsupport::FilesBeside(path))
                if (entry.startsWith(QStringLiteral(".zentrova-save-")))
                    temporary = entry;
            if (temporary.isEmpty())
                QThread::yieldCurrentThread();
        }
        EXPECT_EQ(temporary.isEmpty(), !named);
        EXPECT_EQ(other.Run(), 0);
        if (named) {
            EXPECT_TRUE(testsupport::FilesBeside(path).contains(temporary));
        }
        ::close(writer);
        save.join();
        ASSERT_TRUE(saved.ok) << saved.reason.toStdString();
        EXPECT_EQ(FileBytes(path), QByteArray("neu"));
        EXPECT_EQ(testsupport::FilesBeside(path),
                  QStringList({QStringLiteral("andere.prj"), QStringLiteral("anlage.prj"), QStringLiteral("inhalt")}));
    }
}

// A name as long as the folder takes saves, new and over an old file: the
// temporary name does not grow from it.
TEST(SaveFileSteps, ANameAsLongAsTheFolderTakesSaves)
{
    QTemporaryDir dir;
    const long longest = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(longest, 16);
    const QString name = QString(int(longest) - 4, QLatin1Char('n')) + QStringLiteral(".prj");
    const QString path = dir.filePath(name);
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        QFile::remove(path);
        const NamedTemporaryFiles naming(named);
        for (const QByteArray &bytes : {QByteArray("neu"), QByteArray("wieder")}) {
            const SaveFile::Result saved = SaveFile::WriteBytes(path, bytes);
            ASSERT_TRUE(saved.ok) << saved.reason.toStdString();
            EXPECT_EQ(FileBytes(path), bytes);
            EXPECT_EQ(testsupport::FilesBeside(path), QStringList{name});
        }
    }
    // One more byte is no name the folder takes.
    const SaveFile::Result tooLong = SaveFile::WriteBytes(path + QLatin1Char('x'), "x");
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(tooLong.reason, FileErrors::Text(ENAMETOOLONG));
}

// The final permission bits refused (the new file made unchangeable just
// before they are set): the save fails with the system's reason and the old
// file stays as it was.
TEST(SaveFileSteps, FinalBitsTheSystemRefusesFailTheSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anlage.prj"));
    ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    bool frozen = false;
    SaveFile::Result saved;
    {
        const StepWatch watch([&frozen](Step step, int fd) {
            // Only a file without a name: no one could remove it after.
            int flags = 0;
            struct stat status {};
            if (step == Step::Attributed && ::fstat(fd, &status) == 0 && status.st_nlink == 0 &&
                ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                frozen = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
        });
        saved = SaveFile::WriteBytes(path, "neu");
    }
    if (!frozen)
        GTEST_SKIP() << "no file here can be made unchangeable: the row of refused final bits did not run";
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.reason, FileErrors::Text(EPERM));
    EXPECT_EQ(FileBytes(path), QByteArray("alt"));
    EXPECT_EQ(testsupport::ModeOf(path), 0640);
    EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
}

// Another process's save killed between naming its temporary file and its
// rename leaves a leftover while this process saves in the same folder,
// after this save looked through the folder: the leftover stays for now,
// and the next save in the folder, which finds the folder changed since
// its look, removes it.
TEST(SaveFileSteps, ALeftoverMadeDuringASaveGoesWithTheNextSave)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("anlage.prj"));
        const QString leftover = dir.filePath(QStringLiteral(".zentrova-save-Ab12Cd"));
        const NamedTemporaryFiles naming(named);
        ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
        {
            const StepWatch watch([&leftover](Step step, int) {
                if (step == Step::Synced) {
                    QFile made(leftover);
                    EXPECT_TRUE(made.open(QIODevice::WriteOnly) && made.write("halb") == 4);
                }
            });
            ASSERT_TRUE(SaveFile::WriteBytes(path, "neu").ok);
        }
        EXPECT_TRUE(QFileInfo::exists(leftover));
        ASSERT_TRUE(SaveFile::WriteBytes(dir.filePath(QStringLiteral("andere.prj")), "x").ok);
        EXPECT_EQ(testsupport::FilesBeside(path),
                  QStringList({QStringLiteral("andere.prj"), QStringLiteral("anlage.prj")}));
    }
}

// What fails once the new file has taken the old one's place: the folder's
// sync (a failing disk; a file system without syncs, which is no failure)
// or the file's close. The save did happen: it says so, with a note where
// something failed, and the new file is in place.
TEST(SaveFileSteps, WhatFailsAfterTheRenameIsANoteNotAFailedSave)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    struct Row {
        const char *name;
        int syncError;  // every sync after the rename fails with it; 0: none
        long sync;      // the system call of that sync
        int folderMode; // 0: as it is
        bool closeFails;
        int told;       // the error the note names; 0: no note
    };
    const Row rows[] = {
        {"the folder's sync fails", EIO, SYS_fsync, 0, false, EIO},
        {"a file system without syncs", EINVAL, SYS_fsync, 0, false, 0},
        {"the close fails", 0, 0, 0, true, EBADF},
        // Not to be opened for its sync: its whole file system is synced.
        {"a folder the saver may write, not read: the file system's sync fails", EIO, SYS_syncfs, 0333, false, EIO},
    };
    for (const Row &row : rows) {
        for (const bool old : {true, false}) {
            SCOPED_TRACE(testing::Message() << row.name << (old ? ", over an old file" : ", a new file"));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("anlage.prj"));
            if (old) {
                ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
            }
            const QByteArray folder = QFile::encodeName(dir.path());
            if (row.folderMode) {
                ASSERT_EQ(::chmod(folder.constData(), mode_t(row.folderMode)), 0);
            }
            bool filtered = true;
            const std::optional<QString> said = testsupport::SaveInChildProcess(
                [&] { return !row.folderMode || testsupport::GiveUpModeOverride(); },
                [&] {
                    const StepWatch watch([&](Step step, int fd) {
                        if (step != Step::Replaced)
                            return;
                        if (row.syncError)
                            filtered = testsupport::FailSystemCall(row.sync, row.syncError);
                        if (row.closeFails)
                            ::close(fd);
                    });
                    SaveFile::Result result = SaveFile::WriteBytes(path, "neu");
                    if (!filtered)
                        return QStringLiteral("no filter");
                    return result.ok ? QStringLiteral("saved|") + result.note.Take()
                                     : SaveFile::FailureMessage(path, result);
                });
            ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
            ASSERT_TRUE(said.has_value());
            if (*said == QStringLiteral("no filter"))
                GTEST_SKIP() << "no system call can be made to fail here: the rows of a failing sync did not run";
            const QString note =
                row.told ? QStringLiteral("The file \"%1\" was saved, but the system reported a fault afterwards "
                                          "(%2): after a power cut it may hold its previous contents.")
                               .arg(path, FileErrors::Text(row.told))
                         : QString();
            EXPECT_EQ(*said, QStringLiteral("saved|") + note);
            EXPECT_EQ(FileBytes(path), QByteArray("neu"));
            EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
        }
    }
}

} // namespace
