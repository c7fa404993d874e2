// The build's help maker: the topics become each program's help files in
// its program folder; a broken topic stops it naming file and line, and
// the help made before stays whole.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The tool is built with the programs.
#ifdef ZEN_MAKE_HELP
#include "support/MakeHelp.h"

namespace {

// The fourth argument is the name shown for the topics folder in the tool's messages, as the
// expected "topics/fr/tbtrsff.md:4" shows even though the topics lie in a temporary folder.
testsupport::MadeHelp RunMakeHelp(const QString &topics, const QString &programFolder, int program)
{
    return testsupport::MakeHelp(topics, programFolder, program, QStringLiteral("topics"));
}

// Every file below a folder with a digest of its bytes.
QStringList FilesOf(const QString &folder)
{
    // Each entry is "relative/path sha1hex". The list is sorted so the order of the directory walk
    // does not matter. QDir::Hidden takes in the files of the ".<base>" search-index folders.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // EXPECT_TRUE, not ASSERT_TRUE, because this function returns a value.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                     QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    files.sort();
    return files;
}

void CopyFolder(const QString &from, const QString &to)
{
    // The target folders are made first, since QFile::copy does not create missing folders. A
    // failing ASSERT_TRUE returns only from this helper, not from the test that calls it.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(path, target));
    }
}

} // namespace

TEST(MakeHelpTool, EachProgramGetsACollectionPerLanguageWithItsIndex)
{
    // Each program gets, for each of the three languages, a collection (.qhc), a compressed help
    // file (.qch) and a full-text index under ".<base>/fts".
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        QTemporaryDir bin;
        const testsupport::MadeHelp made = RunMakeHelp(QStringLiteral(ZEN_HELP_FIXTURE_DIR), bin.path(), program);
        ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
        const QDir help(QDir(bin.path()).filePath(QStringLiteral("Help")));
        for (const char *language : {"de", "en", "fr"}) {
            const QString base = QStringLiteral("Zentrova%1-%2").arg(program).arg(QLatin1String(language));
            EXPECT_TRUE(QFileInfo(help.filePath(base + QStringLiteral(".qhc"))).size() > 0) << language;
            EXPECT_TRUE(QFileInfo(help.filePath(base + QStringLiteral(".qch"))).size() > 0) << language;
            EXPECT_TRUE(QFileInfo(help.filePath(QStringLiteral(".%1/fts").arg(base))).size() > 0) << language;
        }
        // Nothing is left beside the help.
        EXPECT_EQ(QDir(bin.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("Help")});
    }
}

TEST(MakeHelpTool, ABrokenTopicStopsTheBuildAndTheHelpBeforeStays)
{
    QTemporaryDir topics;
    // The topics are copied so this test can break one without touching the shared fixture.
    CopyFolder(QStringLiteral(ZEN_HELP_FIXTURE_DIR), topics.path());
    QTemporaryDir bin;
    ASSERT_EQ(RunMakeHelp(topics.path(), bin.path(), 40).exitCode, 0);
    const QString help = QDir(bin.path()).filePath(QStringLiteral("Help"));
    // Snapshot of the good build, compared byte for byte after the failed run.
    const QStringList before = FilesOf(help);
    ASSERT_FALSE(before.isEmpty());

    QFile broken(QDir(topics.path()).filePath(QStringLiteral("fr/tbtrsff.md")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("---\ntitle: RS-FF\nhelp: 18300\nsection: components/logik\n---\nTexte.\n");
    broken.close();
    const testsupport::MadeHelp made = RunMakeHelp(topics.path(), bin.path(), 40);
    EXPECT_NE(made.exitCode, 0);
    EXPECT_TRUE(made.output.contains(QStringLiteral("topics/fr/tbtrsff.md:4: error: \"components/logik\" is no section")))
        << made.output.toStdString();
    // The failed run leaves the earlier help unchanged, and leaves nothing beside it.
    EXPECT_EQ(FilesOf(help), before);
    EXPECT_EQ(QDir(bin.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Help")});
}

TEST(MakeHelpTool, WithoutTopicsThereIsNoHelp)
{
    QTemporaryDir topics;
    QTemporaryDir bin;
    // A "Help" folder made beforehand is removed when there are no topics to build from.
    QDir(bin.path()).mkpath(QStringLiteral("Help"));
    const testsupport::MadeHelp made = RunMakeHelp(topics.path(), bin.path(), 30);
    EXPECT_EQ(made.exitCode, 0) << made.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(bin.path()).filePath(QStringLiteral("Help"))));
}

#endif // ZEN_MAKE_HELP
