// Readers never wait on what lies at their path, and the settings writers
// say what every writer says: a named pipe where an INI file, a panel
// settings file or a project should be is not opened (it would wait for a
// writer for ever) but read as no plain file; a link that leads nowhere is
// a file not made yet, which the save makes; a link the system refuses to
// follow gives the system's reason, on reading and on saving.
#include "core/files/FileErrors.h"
#include "core/files/IniFile.h"
#include "core/files/PlainFile.h"
#include "core/files/SaveFile.h"
#include "core/project/ProjectFile.h"
#include "support/ScopedLanguage.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::FileBytes;
using testsupport::SpecialKind;

QString CannotReadMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \"%1\" cannot be read (%2).").arg(QDir::toNativeSeparators(path), reason);
}

class PlainFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Sprachen::SetLanguageIndex(1);
    }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    ScopedLanguage m_language;
    QTemporaryDir m_dir;
};

// The INI reader and writer (the options, the panel settings files "*.EST",
// the element states) over a pipe, a device node and a socket: the load
// returns at once with the reason, the save is refused with the reason
// every writer gives, and what lies there stays.
TEST_F(PlainFileTest, AnIniFileOverWhatIsNoPlainFileIsNeitherOpenedNorReplaced)
{
    for (const SpecialKind kind : {SpecialKind::Pipe, SpecialKind::Device, SpecialKind::Socket}) {
        SCOPED_TRACE(testsupport::SpecialKindName(kind));
        const QString path = m_dir.filePath(QStringLiteral("%1.EST").arg(testsupport::SpecialKindName(kind)));
        if (const std::string why = testsupport::MakeSpecialFile(kind, path); !why.empty()) {
            std::printf("[ SKIPPED  ] the %s row: %s\n", testsupport::SpecialKindName(kind), why.c_str());
            continue;
        }
        const testsupport::Identity identity = testsupport::IdentityOf(path);
        QString loaded, saved;
        bool updated = true;
        bool waited = false;
        {
            testsupport::PipeWatchdog watchdog(path);
            IniFile ini(path, false);
            loaded = ini.LastError();
            EXPECT_TRUE(ini.ReadSections().isEmpty());
            ini.WriteString(QStringLiteral("Zentrova"), QStringLiteral("Project"), QStringLiteral("DEMO"));
            updated = ini.UpdateFile();
            saved = ini.LastError();
            waited = watchdog.Stop();
        }
        EXPECT_FALSE(waited) << "the INI file waited on the pipe until another end was opened";
        EXPECT_EQ(loaded, CannotReadMessage(path, FileErrors::NotPlainFile()));
        EXPECT_FALSE(updated);
        EXPECT_EQ(saved, SaveFile::CannotWriteMessage(path, FileErrors::NotPlainFile()));
        EXPECT_EQ(testsupport::IdentityOf(path), identity);
    }
}

TEST_F(PlainFileTest, AProjectOnAPipeIsNotOpened)
{
    const QString path = Path("plant.prj");
    ASSERT_EQ(testsupport::MakeSpecialFile(SpecialKind::Pipe, path), std::string());
    QByteArray bytes = "left over";
    QString error;
    bool loaded = true;
    bool waited = false;
    {
        testsupport::PipeWatchdog watchdog(path);
        loaded = ProjectFile::LoadBytes(path, &bytes, &error);
        waited = watchdog.Stop();
    }
    EXPECT_FALSE(waited) << "the project's load waited on the pipe until another end was opened";
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, CannotReadMessage(path, FileErrors::NotPlainFile()));
    EXPECT_TRUE(bytes.isEmpty());
}

// A link that leads to a file not made yet reads as an empty file, and the
// save makes that file through the link, as every save does.
TEST_F(PlainFileTest, AnIniFileThroughALinkThatLeadsNowhereIsMadeThere)
{
    ASSERT_EQ(::symlink("made.ini", QFile::encodeName(Path("link.ini")).constData()), 0);
    IniFile ini(Path("link.ini"), false);
    EXPECT_EQ(ini.LastError(), QString());
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_TRUE(ini.UpdateFile()) << ini.LastError().toStdString();
    EXPECT_TRUE(QFileInfo(Path("link.ini")).isSymLink());
    EXPECT_EQ(FileBytes(Path("made.ini")), QByteArray("[A]\r\nk=v\r\n"));
}

// A link the system refuses to follow: the read and the save give the
// system's reason, not "could not be read, so not overwritten".
TEST_F(PlainFileTest, AnIniFileThroughALinkTheSystemRefusesGivesItsReason)
{
    ASSERT_EQ(::symlink("loop-b.ini", QFile::encodeName(Path("loop-a.ini")).constData()), 0);
    ASSERT_EQ(::symlink("loop-a.ini", QFile::encodeName(Path("loop-b.ini")).constData()), 0);
    IniFile ini(Path("loop-a.ini"), false);
    EXPECT_EQ(ini.LastError(), CannotReadMessage(Path("loop-a.ini"), FileErrors::Text(ELOOP)));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(ini.LastError(), SaveFile::CannotWriteMessage(Path("loop-a.ini"), FileErrors::Text(ELOOP)));
    EXPECT_TRUE(QFileInfo(Path("loop-a.ini")).isSymLink());
    EXPECT_TRUE(QFileInfo(Path("loop-b.ini")).isSymLink());
}

// Another user's link in a sticky shared folder, where the kernel's rule
// for such links is on (this test does not switch it: it is the whole
// machine's): the save of the INI file gives the kernel's reason.
TEST_F(PlainFileTest, AnIniFileThroughAForeignLinkInAStickyFolderGivesTheKernelsReason)
{
    QFile rule(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    if (!rule.open(QIODevice::ReadOnly) || rule.readAll().trimmed() != "1")
        GTEST_SKIP() << "the kernel's rule for links in sticky shared folders (fs.protected_symlinks) is off here: "
                        "such a link is followed as by any open";
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root";
    const QString shared = Path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString link = shared + QStringLiteral("/options.ini");
    ASSERT_EQ(::symlink(QFile::encodeName(Path("victim.ini")).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4242, 4243), 0);
    IniFile ini(link, false);
    EXPECT_EQ(ini.LastError(), CannotReadMessage(link, FileErrors::Text(EACCES)));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(ini.LastError(), SaveFile::CannotWriteMessage(link, FileErrors::Text(EACCES)));
    EXPECT_FALSE(QFileInfo::exists(Path("victim.ini")));
}

// The reader's own rule: only a plain file is opened, that very file; a
// folder is a folder, a file too large is refused before it is read.
TEST_F(PlainFileTest, OnlyAPlainFileIsRead)
{
    QByteArray bytes;
    ASSERT_TRUE(SaveFile::WriteBytes(Path("a.txt"), "contents").ok);
    PlainFile::Reading reading = PlainFile::ReadAll(Path("a.txt"), 100, &bytes);
    EXPECT_EQ(reading.error, 0);
    EXPECT_EQ(bytes, QByteArray("contents"));
    reading = PlainFile::ReadAll(Path("a.txt"), 4, &bytes);
    EXPECT_EQ(reading.error, EFBIG);
    EXPECT_TRUE(reading.found);
    EXPECT_TRUE(bytes.isEmpty());
    reading = PlainFile::ReadAll(Path("missing.txt"), 100, &bytes);
    EXPECT_EQ(reading.error, ENOENT);
    EXPECT_FALSE(reading.found);
    reading = PlainFile::ReadAll(m_dir.path(), 100, &bytes);
    EXPECT_EQ(reading.error, EISDIR);
    EXPECT_FALSE(reading.found);
    EXPECT_EQ(FileErrors::Text(FileErrors::kNotPlainFile), FileErrors::NotPlainFile());
}

} // namespace
