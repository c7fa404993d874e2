// Every writer of the program on a disk that refuses more bytes: the save is
// reported as failed, the previous file keeps its bytes and no temporary file
// stays behind (support/FullDiskWriters.h; the print into a file has its row
// in the widget tests, core/widgets/PrintFullDiskTest.cpp). The same writers
// over what is no plain file (support/SpecialFiles.h).
#include "core/files/CustomColors.h"
#include "core/model/GrundBT.h"
#include "core/files/IniFile.h"
#include "core/files/PanelRecords.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/files/ExtendedAttributes.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveFile.h"
#include "support/AclFiles.h"
#include "support/FileSizeLimit.h"
#include "support/FullDiskWriters.h"
#include "support/PrivateMounts.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include "support/SpecialFiles.h"
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/xattr.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::LimitedRun;
using testsupport::RunWithFileSizeLimit;
using testsupport::FileBytes;
using testsupport::Acl;
using testsupport::AttributeOf;
using testsupport::SetAttribute;
using testsupport::kNoId;
using namespace testsupport::AclTags;

using testsupport::kAboveBuffer;
using testsupport::kBelowBuffer;
using Writer = testsupport::FullDiskWriter;

bool WriteProject(const QString &path, int size, QString *error)
{
    TPlatine sheet;
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i) {
        simharness::Place<TGrundBT>(sheet, 200 + 300 * (i % 50), 200 + 300 * (i / 50));
        if (i % 20 == 0)
            bytes = ProjectFile::Write(sheet, [](ValueWriter &) {}, TFrontPanelWindowRecord(), 41, false);
    }
    return ProjectFile::SaveBytes(path, bytes, error);
}

bool WriteIni(const QString &path, int size, QString *error)
{
    IniFile ini(path, false);
    for (int i = 0; QFile(path).size() + i * 24 < size; ++i)
        ini.WriteString(QStringLiteral("LED%1").arg(i), QStringLiteral("Status"), QStringLiteral("1"));
    const bool ok = ini.UpdateFile();
    *error = ini.LastError();
    return ok;
}

bool WriteColours(const QString &path, int, QString *error)
{
    CustomColors::TCustomColors colors;
    colors.fill(TColor(0x00FF8040));
    return CustomColors::Write(path, colors, error);
}

bool WriteBytes(const QString &path, int size, QString *error)
{
    return SaveFile::Write(path, QByteArray(size, 'x'), error);
}

// The files the copies read, made before any run under a size limit.
struct CopySources {
    CopySources()
    {
        for (int size : {kBelowBuffer, kAboveBuffer}) {
            QFile file(Path(size));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(size, 'c'));
        }
    }
    QString Path(int size) const { return dir.filePath(QString::number(size)); }
    QTemporaryDir dir;
};
const CopySources kCopySources;

// A copy of a file elsewhere, read in pieces (the builder's copies).
bool CopyBytes(const QString &path, int size, QString *error)
{
    const QString source = kCopySources.Path(size);
    const SaveFile::Result result = SaveFile::CopyBytes(source, path);
    *error = result.reason;
    return result.ok && FileBytes(path) == QByteArray(size, 'c');
}

const Writer kWriters[] = {
    {"project", WriteProject},
    {"ini", WriteIni},
    {"colours", WriteColours, 16}, // a short file whatever the size asked
    {"bytes", WriteBytes},
    {"copy", CopyBytes},
};

class FullDiskTest : public ::testing::TestWithParam<std::tuple<Writer, int>> {};

TEST_P(FullDiskTest, FailedSaveIsReportedAndKeepsTheOldFile)
{
    testsupport::ExpectFullDiskKeepsTheOldFile(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Writers, FullDiskTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::Values(kBelowBuffer, kAboveBuffer)),
                         [](const auto &info) {
                             return testsupport::FullDiskCaseName(std::get<0>(info.param), std::get<1>(info.param));
                         });

// Every writer over a named pipe, a device node and a socket, at the path
// or at the end of a link there: refused with its reason, at once, and left
// as it was (support/SpecialFiles.h).
class SpecialFileTest : public ::testing::TestWithParam<testsupport::SpecialFileCase> {};

TEST_P(SpecialFileTest, OnlyAPlainFileIsReplaced)
{
    testsupport::ExpectSpecialFileIsRefused(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Writers, SpecialFileTest, testsupport::SpecialFileCases(kWriters),
                         testsupport::SpecialFileCaseName);

TEST(SaveFileTest, MessageIsInTheCurrentLanguageAndNamesTheReason)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    ASSERT_TRUE(SaveFile::Write(blocker, "x", nullptr));
    QString error;
    // A file where the folder should be: the folder cannot be made.
    EXPECT_FALSE(SaveFile::Write(blocker + QStringLiteral("/sub/file.ini"), "data", &error));
    const QString shown = QDir::toNativeSeparators(blocker + QStringLiteral("/sub/file.ini"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden (").arg(shown)))
        << error.toStdString();
    EXPECT_GT(error.size(), QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden ().").arg(shown).size());
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    EXPECT_FALSE(SaveFile::Write(blocker + QStringLiteral("/sub/file.ini"), "data", &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The file \"%1\" cannot be written (").arg(shown))) << error.toStdString();
}

TEST(SaveFileTest, FolderWriteProblemSeesAFolderThatCannotTakeFiles)
{
    QTemporaryDir dir;
    EXPECT_TRUE(SaveFile::FolderWriteProblem(dir.filePath(QStringLiteral("Settings"))).isEmpty());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Settings"))).exists());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Settings"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_TRUE(SaveFile::Write(dir.filePath(QStringLiteral("file")), "x", nullptr));
    EXPECT_FALSE(SaveFile::FolderWriteProblem(dir.filePath(QStringLiteral("file/Settings"))).isEmpty());
}

TEST(SaveFileTest, MakeFolderMakesTheMissingFoldersOrNamesTheOneItCannotMake)
{
    QTemporaryDir dir;
    const QString nested = dir.filePath(QStringLiteral("Programm/Settings/Neu"));
    EXPECT_EQ(SaveFile::MakeFolder(nested), QString());
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_EQ(SaveFile::MakeFolder(nested), QString()); // there already

    ASSERT_TRUE(SaveFile::Write(dir.filePath(QStringLiteral("Datei")), "x", nullptr));
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(SaveFile::MakeFolder(dir.filePath(QStringLiteral("Datei/Settings"))),
              QStringLiteral("der Ordner \"Settings\" kann nicht angelegt werden: Ist kein Ordner"));
    EXPECT_EQ(SaveFile::MakeFolder(dir.filePath(QStringLiteral("Datei"))),
              QStringLiteral("der Ordner \"Datei\" kann nicht angelegt werden: Ist kein Ordner"));
    Sprachen::SetLanguageIndex(2);
    EXPECT_EQ(SaveFile::MakeFolder(dir.filePath(QStringLiteral("Datei/Settings"))),
              QStringLiteral("le dossier \"Settings\" ne peut pas être créé : N'est pas un dossier"));
}

TEST(SaveFileTest, AMessageWithoutAReasonHasNoEmptyBrackets)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(SaveFile::CannotWriteMessage(QStringLiteral("/daten/a.txt"), QString()),
              QStringLiteral("Die Datei \"/daten/a.txt\" kann nicht geschrieben werden."));
    EXPECT_EQ(SaveFile::CannotWriteMessage(QStringLiteral("/daten/a.txt"), QStringLiteral("Datei zu groß")),
              QStringLiteral("Die Datei \"/daten/a.txt\" kann nicht geschrieben werden (Datei zu groß)."));
}

// A user who saves over another's file (or over his own, no longer in its
// group) leaves it as it was: its owner, its group and its mode stay,
// whoever saves, and his next save goes through too. The owner, in the
// group, gets a new file with the same owner, group and mode. Each save
// runs as that user in a child process.
TEST(SaveFileOwners, AUserKeepsTheGroupAndTheRightsHeHad)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing other users needs root: the rows of a user saving over another's file did not run";
    struct Row {
        const char *who;
        uid_t uid;
        gid_t gid;
        std::vector<gid_t> groups;
        int mode;
    };
    const Row rows[] = {
        {"the owner, in the group", 4242, 4248, {4243}, 0640},
        {"a member of the group", 4244, 4245, {4243}, 0464},
        {"a member of the group with the run right", 4244, 4245, {4243}, 0474},
        {"not in the group", 4246, 4247, {}, 0446},
        {"the owner, out of the group", 4242, 4250, {}, 0640},
        {"the owner, out of the group, others may read", 4242, 4250, {}, 0664},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.who);
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath(QStringLiteral("anlage.prj"));
        ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chown(name.constData(), 4242, 4243), 0);
        ASSERT_EQ(::chmod(name.constData(), mode_t(row.mode)), 0);
        for (const QByteArray &bytes : {QByteArray("neu"), QByteArray("wieder")}) {
            SCOPED_TRACE(bytes.constData());
            const std::optional<QString> reason = testsupport::SaveInChildProcess(
                [&row] { return testsupport::BecomeUser(row.uid, row.gid, row.groups); },
                [&] {
                    const SaveFile::Result saved = SaveFile::WriteBytes(path, bytes);
                    return saved.ok ? QString() : QStringLiteral("refused: ") + saved.reason;
                });
            ASSERT_TRUE(reason.has_value());
            EXPECT_EQ(*reason, QString());
            EXPECT_EQ(FileBytes(path), bytes);
            EXPECT_EQ(testsupport::OwnerOf(path), std::make_pair(4242L, 4243L));
            EXPECT_EQ(testsupport::ModeOf(path), row.mode) << std::oct << testsupport::ModeOf(path);
            EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
        }
    }
}

TEST(SaveFileAttributes, TheGroupsRightsInAnAcl)
{
    const struct {
        QByteArray acl;
        int rights;
    } cases[] = {
        {Acl({{kOwner, 6, kNoId}, {kUser, 6, 4251}, {kGroup, 4, kNoId}, {kMask, 6, kNoId}, {kOthers, 0, kNoId}}), 4},
        {Acl({{kOwner, 6, kNoId}, {kGroup, 7, kNoId}, {kMask, 5, kNoId}, {kOthers, 0, kNoId}}), 5},
        {Acl({{kOwner, 6, kNoId}, {kGroup, 6, kNoId}, {kOthers, 4, kNoId}}), 6}, // no mask
        {Acl({{kOwner, 6, kNoId}, {kOthers, 4, kNoId}}), -1},                    // no group entry
        {Acl({{kOwner, 6, kNoId}}).left(9), -1},                                 // cut short
        {QByteArray("\x01\x00\x00\x00", 4) + Acl({{kGroup, 4, kNoId}}).mid(4), -1}, // another version
        {QByteArray(), -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtendedAttributes::OwningGroupRights(c.acl), c.rights) << c.acl.toHex().toStdString();
}

// An ACL as it is to be given to a file of a mode: the owner's, the mask's
// (the group's where there is no mask) and the others' entries hold the
// mode's bits; the entries of named users and groups stay (the mask limits
// them); what is no access ACL comes back as it was.
TEST(SaveFileAttributes, AnAclForAModeHoldsItsBits)
{
    const QByteArray cutShort = Acl({{kOwner, 6, kNoId}}).left(9);
    const struct {
        QByteArray acl;
        unsigned mode;
        QByteArray expected;
    } cases[] = {
        {Acl({{kOwner, 6, kNoId}, {kUser, 7, 4251}, {kGroup, 6, kNoId}, {kMask, 7, kNoId}, {kOthers, 4, kNoId}}), 0640,
         Acl({{kOwner, 6, kNoId}, {kUser, 7, 4251}, {kGroup, 6, kNoId}, {kMask, 4, kNoId}, {kOthers, 0, kNoId}})},
        {Acl({{kOwner, 7, kNoId}, {kGroup, 7, kNoId}, {kOthers, 5, kNoId}}), 0750,
         Acl({{kOwner, 7, kNoId}, {kGroup, 5, kNoId}, {kOthers, 0, kNoId}})},
        {Acl({{kOwner, 6, kNoId}, {kGroup, 4, kNoId}, {kMask, 6, kNoId}, {kOthers, 4, kNoId}}), 0755,
         Acl({{kOwner, 7, kNoId}, {kGroup, 4, kNoId}, {kMask, 5, kNoId}, {kOthers, 5, kNoId}})},
        {cutShort, 0600, cutShort},
        {QByteArray(), 0600, QByteArray()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtendedAttributes::AclForMode(c.acl, c.mode).toHex(), c.expected.toHex())
            << c.acl.toHex().toStdString() << " " << std::oct << c.mode;
}

// A save keeps the file's extended attributes and its ACL: a user the ACL
// let write still may, the group keeps its own rights (not the mask's).
// Where the system refuses the ACL (a user number it cannot map), the old
// file is written in place; where that cannot be done either, the save is
// refused and the file keeps its contents and its ACL. An ACL the new file
// took from its folder does not stay where the old file had none.
TEST(SaveFileOwners, ASaveKeepsTheAttributesAndNeverWidensTheAcl)
{
    const QByteArray acl =
        Acl({{kOwner, 6, kNoId}, {kUser, 6, 4251}, {kGroup, 4, kNoId}, {kMask, 6, kNoId}, {kOthers, 6, kNoId}});
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("anlage.prj"));
    const auto makeOld = [&] {
        QFile::remove(path);
        if (!SaveFile::WriteBytes(path, "alt").ok || ::chmod(QFile::encodeName(path).constData(), 0666) != 0)
            return false;
        return SetAttribute(path, ExtendedAttributes::kAccessAcl, acl) &&
               SetAttribute(path, "user.zentrova.notiz", "Prüfstand 3");
    };
    if (!makeOld())
        GTEST_SKIP() << "this file system keeps no ACLs or user attributes: the rows did not run";
    ASSERT_EQ(testsupport::ModeOf(path), 0666); // the group bits show the mask

    {
        SCOPED_TRACE("kept");
        ASSERT_TRUE(SaveFile::WriteBytes(path, "neu").ok);
        EXPECT_EQ(testsupport::FileBytes(path), QByteArray("neu"));
        EXPECT_EQ(AttributeOf(path, ExtendedAttributes::kAccessAcl), acl);
        EXPECT_EQ(AttributeOf(path, "user.zentrova.notiz"), QByteArray("Prüfstand 3"));
        EXPECT_EQ(testsupport::ModeOf(path), 0666) << std::oct << testsupport::ModeOf(path);
        EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
    }

    QString notRun;
    if (::geteuid() != 0)
        notRun = QStringLiteral("giving a file another user's owner needs root: the row of an ACL the system refuses "
                                "did not run");
    if (::geteuid() == 0) {
        SCOPED_TRACE("another user's, written in place");
        // Another user's file, saved by root of a user namespace that maps
        // neither that user nor the one the ACL names: a new file could
        // keep neither owner, group nor ACL, so the old file is written.
        ASSERT_TRUE(makeOld());
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 4242, 4243), 0);
        const std::optional<QString> reason = testsupport::SaveInChildProcess(
            [] { return testsupport::EnterUserNamespaceAsRoot(); },
            [&] {
                const SaveFile::Result saved = SaveFile::WriteBytes(path, "neu");
                return saved.ok ? QString() : QStringLiteral("refused: ") + saved.reason;
            });
        if (reason) {
            EXPECT_EQ(*reason, QString());
            EXPECT_EQ(testsupport::FileBytes(path), QByteArray("neu"));
            EXPECT_EQ(AttributeOf(path, ExtendedAttributes::kAccessAcl), acl);
            EXPECT_EQ(AttributeOf(path, "user.zentrova.notiz"), QByteArray("Prüfstand 3"));
            EXPECT_EQ(testsupport::OwnerOf(path), std::make_pair(4242L, 4243L));
            EXPECT_EQ(testsupport::ModeOf(path), 0666) << std::oct << testsupport::ModeOf(path);
            EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
        } else {
            notRun = QStringLiteral("no user namespace could be made here: the rows of an ACL the system refuses "
                                    "did not run");
        }
    }
    if (::geteuid() == 0 && notRun.isEmpty()) {
        SCOPED_TRACE("refused, the old contents unreadable");
        // The saver's own file, which he may write but not read: the ACL
        // naming a user his namespace does not map cannot be given to a
        // new file, the old one cannot be copied aside to be written in
        // place: the save is refused, and the user the ACL names keeps his
        // access.
        ScopedLanguage scoped;
        Sprachen::SetLanguageIndex(1);
        ASSERT_TRUE(makeOld());
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0266), 0);
        const QByteArray keptAcl = AttributeOf(path, ExtendedAttributes::kAccessAcl);
        const std::optional<QString> reason = testsupport::SaveInChildProcess(
            [] { return testsupport::EnterUserNamespaceAsRoot() && testsupport::GiveUpModeOverride(); },
            [&] {
                const SaveFile::Result saved = SaveFile::WriteBytes(path, "neu");
                return saved.ok ? QString() : QStringLiteral("refused: ") + saved.reason;
            });
        ASSERT_TRUE(reason.has_value());
        EXPECT_EQ(*reason, QStringLiteral("refused: the access control list (ACL) would not be kept, and the "
                                          "previous contents cannot be kept aside: ") +
                               FileErrors::Text(EACCES));
        EXPECT_EQ(testsupport::FileBytes(path), QByteArray("alt"));
        EXPECT_EQ(AttributeOf(path, ExtendedAttributes::kAccessAcl), keptAcl);
        EXPECT_FALSE(keptAcl.isEmpty());
        EXPECT_EQ(testsupport::ModeOf(path), 0266) << std::oct << testsupport::ModeOf(path);
        EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
    }

    {
        SCOPED_TRACE("taken from the folder");
        const QByteArray folderAcl =
            Acl({{kOwner, 7, kNoId}, {kUser, 7, 4251}, {kGroup, 5, kNoId}, {kMask, 7, kNoId}, {kOthers, 0, kNoId}});
        ASSERT_TRUE(SetAttribute(dir.path(), "system.posix_acl_default", folderAcl));
        QFile::remove(path);
        ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
        ASSERT_EQ(::removexattr(QFile::encodeName(path).constData(), ExtendedAttributes::kAccessAcl), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        ASSERT_TRUE(SaveFile::WriteBytes(path, "neu").ok);
        EXPECT_EQ(AttributeOf(path, ExtendedAttributes::kAccessAcl), QByteArray());
        EXPECT_EQ(testsupport::ModeOf(path), 0640) << std::oct << testsupport::ModeOf(path);
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << notRun.toStdString();
}

// Where the temporary file has a name (a file system without unnamed
// files), it is the saver's alone, mode 0600, while the contents go in:
// the old mode comes only with the old owner and group. The save reads its
// contents from a pipe, so that the test sees the file half written.
TEST(SaveFileOwners, ANamedTemporaryFileIsTheSaversAloneUntilItIsWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anlage.prj"));
    const QString pipe = dir.filePath(QStringLiteral("inhalt"));
    ASSERT_TRUE(SaveFile::WriteBytes(path, "alt").ok);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray name = QFile::encodeName(path);
    const bool root = ::geteuid() == 0;
    const std::pair<long, long> owner = root ? std::make_pair(4242L, 4243L) : testsupport::OwnerOf(path);
    ASSERT_EQ(::chown(name.constData(), uid_t(owner.first), gid_t(owner.second)), 0);
    ASSERT_EQ(::chmod(name.constData(), 0664), 0);

    SaveFile::UseUnnamedTemporaryFiles(false);
    SaveFile::Result saved;
    std::thread save([&] { saved = SaveFile::CopyBytes(pipe, path); });
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "neu", 3), 3);
    // The temporary file appears beside the old one.
    QString temporary;
    const QDeadlineTimer deadline(30000);
    while (temporary.isEmpty() && !deadline.hasExpired()) {
        for (const QString &entry : testsupport::FilesBeside(path))
            if (entry != QStringLiteral("anlage.prj") && entry != QStringLiteral("inhalt"))
                temporary = dir.filePath(entry);
        if (temporary.isEmpty())
            QThread::yieldCurrentThread();
    }
    EXPECT_FALSE(temporary.isEmpty());
    const int halfMode = testsupport::ModeOf(temporary);
    const std::pair<long, long> halfOwner = testsupport::OwnerOf(temporary);
    ::close(writer);
    save.join();
    SaveFile::UseUnnamedTemporaryFiles(true);

    EXPECT_EQ(halfMode, 0600) << std::oct << halfMode;
    EXPECT_EQ(halfOwner, std::make_pair(long(::geteuid()), long(::getegid())));
    ASSERT_TRUE(saved.ok) << saved.reason.toStdString();
    EXPECT_EQ(testsupport::FileBytes(path), QByteArray("neu"));
    EXPECT_EQ(testsupport::OwnerOf(path), owner);
    EXPECT_EQ(testsupport::ModeOf(path), 0664) << std::oct << testsupport::ModeOf(path);
    EXPECT_EQ(testsupport::FilesBeside(path), QStringList({QStringLiteral("anlage.prj"), QStringLiteral("inhalt")}));
}

// A save through a link writes the file the link points to and keeps the
// link; a save that refuses links writes nothing and says so, whether the
// link points to a file or nowhere yet. A save replaces the file: another
// hard link to it keeps the old contents.
TEST(SaveFileLinks, ASaveFollowsALinkAndAFileOfTheDataFolderRefusesIt)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("ziel/anlage.prj"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ziel"))));
    ASSERT_TRUE(SaveFile::WriteBytes(real, "alt").ok);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = dir.filePath(QStringLiteral("anlage.prj"));
    const QString chain = dir.filePath(QStringLiteral("kette.prj"));
    ASSERT_TRUE(QFile::link(QStringLiteral("ziel/anlage.prj"), link)); // relative to its folder
    ASSERT_TRUE(QFile::link(link, chain));

    ASSERT_TRUE(SaveFile::WriteBytes(chain, "neu").ok);
    EXPECT_EQ(testsupport::FileBytes(real), QByteArray("neu"));
    EXPECT_EQ(testsupport::ModeOf(real), 0640);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(chain).isSymLink());
    EXPECT_EQ(SaveFile::FollowLinks(chain), real);
    // A link to a file not there yet: the file is made where it points.
    const QString dangling = dir.filePath(QStringLiteral("neu.prj"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("ziel/spaeter.prj")), dangling));
    ASSERT_TRUE(SaveFile::WriteBytes(dangling, "erst").ok);
    EXPECT_EQ(testsupport::FileBytes(dir.filePath(QStringLiteral("ziel/spaeter.prj"))), QByteArray("erst"));
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());

    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(0);
    for (const QString &refused : {link, dangling}) {
        SCOPED_TRACE(refused.toStdString());
        const QByteArray before = testsupport::FileBytes(SaveFile::FollowLinks(refused));
        QString error;
        EXPECT_FALSE(SaveFile::Write(refused, "daten", &error, SaveFile::Links::Refuse));
        EXPECT_EQ(error, SaveFile::LinkRefusedMessage(refused));
        EXPECT_TRUE(error.contains(QStringLiteral("symbolischer Verweis"))) << error.toStdString();
        EXPECT_TRUE(QFileInfo(refused).isSymLink());
        EXPECT_EQ(testsupport::FileBytes(SaveFile::FollowLinks(refused)), before);
    }
    EXPECT_EQ(testsupport::FilesBeside(link),
              QStringList({QStringLiteral("anlage.prj"), QStringLiteral("kette.prj"), QStringLiteral("neu.prj"),
                           QStringLiteral("ziel")}));

    const QString hard = dir.filePath(QStringLiteral("zweiter-name.prj"));
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(SaveFile::WriteBytes(real, "wieder").ok);
    EXPECT_EQ(testsupport::FileBytes(real), QByteArray("wieder"));
    EXPECT_EQ(testsupport::FileBytes(hard), QByteArray("neu"));
}

// Deleting a file keeps the read-only rule: a file nobody may write is not
// deleted, root's delete neither; a delete that fails says why; a link is
// deleted, not the file it points to.
TEST(SaveFileDelete, AReadOnlyFileStaysAndAFailureSaysWhy)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("makro.mak"));
    ASSERT_TRUE(SaveFile::WriteBytes(path, "m").ok);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    QString error;
    EXPECT_FALSE(SaveFile::Delete(path, &error));
    EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden (%2).")
                         .arg(path, FileErrors::ReadOnlyFile()));
    EXPECT_TRUE(QFileInfo::exists(path));

    const QString link = dir.filePath(QStringLiteral("verweis.mak"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(SaveFile::Delete(link, &error));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(path));

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    Sprachen::SetLanguageIndex(2);
    EXPECT_FALSE(SaveFile::Delete(dir.filePath(QStringLiteral("fehlt.mak")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Le fichier"))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral("(%1).").arg(FileErrors::Text(ENOENT)))) << error.toStdString();
    EXPECT_TRUE(SaveFile::Delete(path, &error));
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace

namespace {

// While it lives, standard output (descriptor 1) is the writing end of a
// pipe, and the working folder is `folder`; then both are as they were.
class StdoutIsAPipe {
public:
    explicit StdoutIsAPipe(const QString &folder) : m_folder(QDir::currentPath())
    {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        m_ready = m_saved >= 0 && ::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) == 0 &&
                  ::dup2(m_pipe[1], STDOUT_FILENO) == STDOUT_FILENO && QDir::setCurrent(folder);
    }
    ~StdoutIsAPipe()
    {
        QDir::setCurrent(m_folder);
        std::fflush(stdout);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
        }
        for (const int fd : m_pipe)
            if (fd >= 0)
                ::close(fd);
    }
    StdoutIsAPipe(const StdoutIsAPipe &) = delete;
    StdoutIsAPipe &operator=(const StdoutIsAPipe &) = delete;

    bool Ready() const { return m_ready; }
    int WritingEnd() const { return m_pipe[1]; }
    // What came through the pipe so far.
    QByteArray Received() const
    {
        QByteArray got;
        char chunk[4096];
        for (ssize_t n; (n = ::read(m_pipe[0], chunk, sizeof chunk)) > 0;)
            got.append(chunk, n);
        return got;
    }

private:
    QString m_folder;
    int m_saved = -1;
    int m_pipe[2] = {-1, -1};
    bool m_ready = false;
};

} // namespace

// A path the system resolves to a pipe that has no name (/dev/stdout while
// standard output is a pipe, or the pipe's descriptor entry) is no file to
// replace: no save, no print check and no following of links takes the
// system's "pipe:[N]" for a name, so no stray file of that name appears in
// the working folder, and nothing goes into the pipe either.
TEST(SaveFileSpecial, APathThatLeadsToAPipeIsRefusedAndLeavesNoStrayFile)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool byDescriptor : {false, true}) {
        SCOPED_TRACE(byDescriptor ? "the pipe's descriptor entry" : "/dev/stdout");
        SaveFile::Result saved;
        QString refused, problem, error;
        bool written = true;
        QByteArray received;
        bool ready = false;
        {
            const StdoutIsAPipe out(dir.path());
            ready = out.Ready();
            const QString path = byDescriptor ? QStringLiteral("/proc/self/fd/%1").arg(out.WritingEnd())
                                              : QStringLiteral("/dev/stdout");
            if (ready) {
                saved = SaveFile::WriteBytes(path, "project bytes");
                SaveFile::FollowLinks(path, &refused);
                problem = SaveFile::ReplaceProblem(path);
                written = SaveFile::Write(path, "project bytes", &error);
                received = out.Received();
            }
        }
        ASSERT_TRUE(ready) << "standard output could not be made a pipe";
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.reason, FileErrors::NotPlainFile());
        EXPECT_EQ(refused, FileErrors::NotPlainFile());
        EXPECT_EQ(problem, FileErrors::NotPlainFile());
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.endsWith(QStringLiteral("(%1).").arg(FileErrors::NotPlainFile()))) << error.toStdString();
        EXPECT_EQ(received, QByteArray());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

// A file no folder holds any more, reached through a descriptor that still
// holds it: no save makes a new file named after it ("… (deleted)"), and
// the save says that the file was deleted.
TEST(SaveFileSpecial, APathThatLeadsToADeletedFileMakesNoFileOfItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gone = dir.filePath(QStringLiteral("gone.prj"));
    ASSERT_TRUE(SaveFile::WriteBytes(gone, "old").ok);
    const int held = ::open(QFile::encodeName(gone).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::unlink(QFile::encodeName(gone).constData()), 0);
    const SaveFile::Result saved = SaveFile::WriteBytes(QStringLiteral("/proc/self/fd/%1").arg(held), "new");
    ::close(held);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.reason, FileErrors::DeletedFile());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}
