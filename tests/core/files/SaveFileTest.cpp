// Every writer of the program on a disk that refuses more bytes: the save is
// reported as failed, the previous file keeps its bytes and no temporary file
// stays behind. Sizes below and above Qt's 16 KiB write buffer, since a
// buffered write only fails when the buffer is flushed.
#include "core/files/CustomColors.h"
#include "core/model/GrundBT.h"
#include "core/files/IniFile.h"
#include "core/files/PanelRecords.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/files/SaveFile.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <grp.h>
#include <vector>

namespace {

using testsupport::LimitedRun;
using testsupport::RunWithFileSizeLimit;
using testsupport::FileBytes;

constexpr int kBelowBuffer = 2 * 1024;
constexpr int kAboveBuffer = 64 * 1024;

// A writer under test: writes a file of about `size` bytes to `path` and
// returns whether it said it succeeded, with its message in `error`.
struct Writer {
    const char *name;
    std::function<bool(const QString &path, int size, QString *error)> write;
    rlim_t limit = 0; // bytes the disk takes; 0: half the requested size
};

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

void PrintTo(const Writer &writer, std::ostream *out)
{
    *out << writer.name;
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
    const Writer &writer = std::get<0>(GetParam());
    const int size = std::get<1>(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("target.dat"));
    const QByteArray old(100, 'o');
    ASSERT_TRUE(SaveFile::Write(path, old, nullptr));

    const rlim_t limit = writer.limit ? writer.limit : rlim_t(size / 2);
    const LimitedRun run = RunWithFileSizeLimit(limit, [&] {
        QString error;
        const bool said = writer.write(path, size, &error);
        return !said && !error.isEmpty(); // a failure, with its message
    });
    EXPECT_EQ(run, LimitedRun::Succeeded) << writer.name << " reported success on a full disk or gave no message";
    EXPECT_EQ(FileBytes(path), old) << writer.name << " changed the old file";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("target.dat")})
        << writer.name << " left a temporary file";

    // Without the limit the same writer succeeds and the file changes.
    QString error;
    EXPECT_TRUE(writer.write(path, size, &error)) << error.toStdString();
    EXPECT_NE(FileBytes(path), old);
}

INSTANTIATE_TEST_SUITE_P(Writers, FullDiskTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::Values(kBelowBuffer, kAboveBuffer)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                 + std::to_string(std::get<1>(info.param));
                         });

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

// A user who saves over another's file: the new file is his, in the old
// file's group when he belongs to it, and as its owner he keeps the rights
// the old mode gave him through its group or other bits, so that his next
// save goes through too. The owner keeps owner and group. Each save runs
// as that user in a child process.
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
        std::pair<long, long> ownerAfter;
        int modeAfter;
    };
    const Row rows[] = {
        {"the owner, in the group", 4242, 4248, {4243}, 0640, {4242, 4243}, 0640},
        {"a member of the group", 4244, 4245, {4243}, 0464, {4244, 4243}, 0664},
        {"a member of the group with the run right", 4244, 4245, {4243}, 0474, {4244, 4243}, 0774},
        {"not in the group", 4246, 4247, {}, 0446, {4246, 4247}, 0646},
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
                [&row] {
                    return ::setgroups(row.groups.size(), row.groups.data()) == 0 && ::setgid(row.gid) == 0 &&
                           ::setuid(row.uid) == 0;
                },
                [&] {
                    const SaveFile::Result saved = SaveFile::WriteBytes(path, bytes);
                    return saved.ok ? QString() : QStringLiteral("refused: ") + saved.reason;
                });
            ASSERT_TRUE(reason.has_value());
            EXPECT_EQ(*reason, QString());
            EXPECT_EQ(FileBytes(path), bytes);
            EXPECT_EQ(testsupport::OwnerOf(path), row.ownerAfter);
            EXPECT_EQ(testsupport::ModeOf(path), row.modeAfter) << std::oct << testsupport::ModeOf(path);
            EXPECT_EQ(testsupport::FilesBeside(path), QStringList{QStringLiteral("anlage.prj")});
        }
    }
}

} // namespace
