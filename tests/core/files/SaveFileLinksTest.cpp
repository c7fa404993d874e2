// The file a save through a link writes is the file the kernel opens for
// that path: ".." in a link below a linked folder is the folder above the
// real one, whether the file is there yet or not, through chains of links;
// a link the kernel refuses to follow (one another user put into a sticky
// shared folder) is refused by the save with the kernel's reason.
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::FileBytes;

bool MakeLink(const QString &text, const QString &at)
{
    return ::symlink(QFile::encodeName(text).constData(), QFile::encodeName(at).constData()) == 0;
}

// A user's folders: "home/projects" is a link to "data/projects" (a linked
// folder), whose project links to a file in a folder beside it.
class LinkedFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The real path: the tests compare with what the kernel finds.
        base = QFileInfo(root.path()).canonicalFilePath();
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/data/projects")));
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/data/archive")));
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/home")));
        ASSERT_TRUE(MakeLink(QStringLiteral("../data/projects"), base + QStringLiteral("/home/projects")));
        ASSERT_TRUE(SaveFile::WriteBytes(base + QStringLiteral("/data/archive/plant.prj"), "old plant").ok);
        ASSERT_TRUE(MakeLink(QStringLiteral("../archive/plant.prj"),
                             base + QStringLiteral("/data/projects/current.prj")));
        ASSERT_TRUE(MakeLink(QStringLiteral("../archive/next.prj"), base + QStringLiteral("/data/projects/next.prj")));
    }
    QString At(const char *relative) const { return base + QLatin1Char('/') + QString::fromUtf8(relative); }

    QTemporaryDir root;
    QString base;
};

// Each path is saved once with "home/archive" missing and once with a
// decoy file there (where a text resolution of the link went): the save
// writes the file the link leads to, the link and the decoy stay, and the
// next open of the same path reads what was saved.
TEST_F(LinkedFolderTest, ASaveWritesTheFileTheKernelOpens)
{
    struct Row {
        const char *name;
        const char *saved;  // the path the user saves
        const char *target; // the file written
    };
    ASSERT_TRUE(MakeLink(At("home/projects/current.prj"), At("home/chain.prj"))); // a link to a link
    ASSERT_TRUE(MakeLink(QStringLiteral("projects/next.prj"), At("home/chain-next.prj")));
    const Row rows[] = {
        {"below a linked folder", "home/projects/current.prj", "data/archive/plant.prj"},
        {"below a linked folder, to a file not there yet", "home/projects/next.prj", "data/archive/next.prj"},
        {"a chain of links", "home/chain.prj", "data/archive/plant.prj"},
        {"a chain of links, to a file not there yet", "home/chain-next.prj", "data/archive/next.prj"},
    };
    for (const bool decoy : {false, true}) {
        if (decoy) {
            ASSERT_TRUE(QDir().mkpath(At("home/archive")));
            for (const char *name : {"home/archive/plant.prj", "home/archive/next.prj"})
                ASSERT_TRUE(SaveFile::WriteBytes(At(name), "decoy").ok);
        }
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << (decoy ? ", a decoy in home/archive" : ""));
            QFile::remove(At("data/archive/next.prj"));
            const QByteArray bytes = QByteArray("saved through ") + row.saved;
            EXPECT_EQ(SaveFile::FollowLinks(At(row.saved)), At(row.target));
            EXPECT_EQ(SaveFile::ReplaceProblem(At(row.saved)), QString());
            const SaveFile::Result saved = SaveFile::WriteBytes(At(row.saved), bytes);
            ASSERT_TRUE(saved.ok) << saved.reason.toStdString();
            EXPECT_EQ(FileBytes(At(row.target)), bytes);
            EXPECT_EQ(FileBytes(At(row.saved)), bytes); // the next open of the same path
            EXPECT_TRUE(QFileInfo(At(row.saved)).isSymLink());
            if (decoy) {
                EXPECT_EQ(FileBytes(At("home/archive/plant.prj")), QByteArray("decoy"));
                EXPECT_EQ(FileBytes(At("home/archive/next.prj")), QByteArray("decoy"));
            } else {
                EXPECT_FALSE(QFileInfo::exists(At("home/archive")));
            }
        }
    }

    // The rule of a read-only file is that of the file the link leads to.
    ASSERT_EQ(::chmod(QFile::encodeName(At("data/archive/plant.prj")).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(At("home/archive/plant.prj")).constData(), 0666), 0);
    EXPECT_EQ(SaveFile::ReplaceProblem(At("home/projects/current.prj")), FileErrors::ReadOnlyFile());
    const SaveFile::Result refused = SaveFile::WriteBytes(At("home/projects/current.prj"), "nicht");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, FileErrors::ReadOnlyFile());
    EXPECT_EQ(FileBytes(At("home/archive/plant.prj")), QByteArray("decoy"));

    // A save that refuses links still refuses them, below a linked folder too.
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    QFile::remove(At("data/archive/next.prj"));
    QString error;
    EXPECT_FALSE(SaveFile::Write(At("home/projects/next.prj"), "data", &error, SaveFile::Links::Refuse));
    EXPECT_EQ(error, SaveFile::LinkRefusedMessage(At("home/projects/next.prj")));
    EXPECT_FALSE(QFileInfo::exists(At("data/archive/next.prj")));
}

// Links the kernel does not follow to the end: a loop, too many links, a
// link to a folder that is not there. The save fails with the kernel's
// reason and writes nothing.
TEST_F(LinkedFolderTest, ALinkTheKernelCannotFollowFailsWithItsReason)
{
    ASSERT_TRUE(MakeLink(QStringLiteral("loop-b"), At("home/loop-a")));
    ASSERT_TRUE(MakeLink(QStringLiteral("loop-a"), At("home/loop-b")));
    ASSERT_TRUE(MakeLink(QStringLiteral("../nowhere/file.prj"), At("home/astray.prj")));
    struct Row {
        const char *saved;
        int code;
    };
    for (const Row &row : {Row{"home/loop-a", ELOOP}, Row{"home/astray.prj", ENOENT}}) {
        SCOPED_TRACE(row.saved);
        const QStringList before = testsupport::FilesBeside(At(row.saved));
        const SaveFile::Result saved = SaveFile::WriteBytes(At(row.saved), "x");
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.reason, FileErrors::Text(row.code));
        EXPECT_EQ(testsupport::FilesBeside(At(row.saved)), before);
        EXPECT_FALSE(QFileInfo::exists(At("nowhere")));
    }
    QString refused;
    SaveFile::FollowLinks(At("home/loop-a"), &refused);
    EXPECT_EQ(refused, FileErrors::Text(ELOOP));
    EXPECT_EQ(SaveFile::ReplaceProblem(At("home/loop-a")), FileErrors::Text(ELOOP));
}

// Whether the kernel's rule for links in sticky shared folders is on. A
// test only reads it: the setting is the whole machine's.
bool LinksInStickyFoldersProtected()
{
    QFile setting(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    return setting.open(QIODevice::ReadOnly) && setting.readAll().trimmed() == "1";
}

// Another user puts links into a shared folder for temporary files (sticky,
// everyone may write) that lead to a victim's file and to a file not there
// yet in the victim's folder. A save (root's, and the victim's own) through
// them is refused with the kernel's reason, as a plain open would be, and
// the victim's files stay; a link the saver put there himself is followed.
TEST(SaveFileLinks, ALinkAnotherUserPutIntoAStickySharedFolderIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of another user need root: the sticky folder rows did not run";
    if (!LinksInStickyFoldersProtected())
        GTEST_SKIP() << "the kernel's rule for links in sticky shared folders (fs.protected_symlinks) is off here, "
                        "and a test does not change a setting of the whole machine: saves follow such links as a "
                        "plain open does; the sticky folder rows did not run (the kernel's refusal of a link is "
                        "tried by the other link tests)";
    QTemporaryDir root;
    const QString base = QFileInfo(root.path()).canonicalFilePath();
    ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0755), 0);
    const QString shared = base + QStringLiteral("/shared");
    const QString victim = base + QStringLiteral("/victim");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QDir().mkpath(victim));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(victim).constData(), 4244, 4245), 0);
    const QString secret = victim + QStringLiteral("/secret.txt");
    ASSERT_TRUE(SaveFile::WriteBytes(secret, "the victim's").ok);
    ASSERT_EQ(::chown(QFile::encodeName(secret).constData(), 4244, 4245), 0);
    struct Row {
        const char *link;
        QString to;
    };
    const Row rows[] = {{"report.txt", secret}, {"fresh.txt", victim + QStringLiteral("/fresh.txt")}};
    for (const Row &row : rows) {
        const QString link = shared + QLatin1Char('/') + QString::fromLatin1(row.link);
        ASSERT_TRUE(MakeLink(row.to, link));
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4242, 4243), 0);
    }

    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(0);
    for (const bool asVictim : {false, true}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << row.link << (asVictim ? ", saved by the victim" : ", saved by root"));
            const QString link = shared + QLatin1Char('/') + QString::fromLatin1(row.link);
            const std::optional<QString> outcome = testsupport::SaveInChildProcess(
                [asVictim] { return !asVictim || testsupport::BecomeUser(4244, 4245, {}); },
                [&] {
                    QString error;
                    const bool saved = SaveFile::Write(link, "the attacker's", &error);
                    return QStringLiteral("%1|%2|%3")
                        .arg(saved ? QStringLiteral("saved") : error, SaveFile::ReplaceProblem(link),
                             [&] {
                                 QString refused;
                                 SaveFile::FollowLinks(link, &refused);
                                 return refused;
                             }());
                });
            ASSERT_TRUE(outcome.has_value());
            const QString reason = FileErrors::Text(EACCES);
            EXPECT_EQ(*outcome, QStringLiteral("%1|%2|%2").arg(SaveFile::CannotWriteMessage(link, reason), reason));
            EXPECT_EQ(FileBytes(secret), QByteArray("the victim's"));
            EXPECT_FALSE(QFileInfo::exists(victim + QStringLiteral("/fresh.txt")));
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }
    }

    // The saver's own link in the same folder leads where it points.
    const QString own = shared + QStringLiteral("/own.txt");
    const QString mine = base + QStringLiteral("/mine.txt");
    ASSERT_TRUE(MakeLink(mine, own));
    ASSERT_TRUE(SaveFile::WriteBytes(own, "mine").ok);
    EXPECT_EQ(FileBytes(mine), QByteArray("mine"));
}

} // namespace
