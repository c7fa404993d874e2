/*
 * Tests for WinPath, which maps Windows-style stored paths to local ones and finds existing files
 * regardless of case. ToLocal, FilePart and Join are checked as pure string conversions.
 * FindExisting, Exists and Resolve are checked against a small tree that the fixture builds in a
 * fresh temporary folder for each test. That tree includes two files whose names differ only in
 * case. One test changes the process's current folder and sets it back before it ends.
 */
#include "core/files/WinPath.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opening write-only creates an empty file, and the QFile closes it on leaving scope. A failed
// ASSERT here returns only from this helper, so SetUp goes on after it.
void Touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

// QTemporaryDir removes its folder with everything in it when the fixture is destroyed, so no test
// sees another's files.
class WinPathLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir root(m_dir.path());
        // mkpath makes both levels in one call; the space in "Sub Dir" and the "ß" below test
        // names that are not plain ASCII.
        ASSERT_TRUE(root.mkpath(QStringLiteral("Settings/Sub Dir")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("Data")));
        Touch(root.filePath(QStringLiteral("Sprache.ini")));
        Touch(root.filePath(QStringLiteral("Settings/HARDWARE.INI")));
        Touch(root.filePath(QStringLiteral("Settings/Sub Dir/Größe.bmp")));
        // Two names that differ only in case: the exact one must win.
        Touch(root.filePath(QStringLiteral("Data/Logo.bmp")));
        Touch(root.filePath(QStringLiteral("Data/LOGO.BMP")));
    }
    // The expected form always uses a forward slash, which is the form the lookups are checked to
    // return.
    QString Path(const QString &relative) const { return m_dir.path() + u'/' + relative; }

    QTemporaryDir m_dir;
};

} // namespace

// Drive letters go, backslashes and doubled separators become one slash, and a UNC prefix becomes
// one leading slash. "C:Data\\x" has no separator after the colon, so it stays relative as
// "Data/x".
TEST(WinPath, ToLocalConvertsStoredPaths)
{
    struct Case {
        const char16_t *stored;
        const char16_t *local;
    };
    const Case cases[] = {
        {u"C:\\Data\\x.bmp", u"/Data/x.bmp"},
        {u"c:/Data/x.bmp", u"/Data/x.bmp"},
        {u"Settings\\HARDWARE.INI", u"Settings/HARDWARE.INI"},
        {u"..\\a\\b", u"../a/b"},
        {u".\\a", u"./a"},
        {u"C:Data\\x", u"Data/x"},          // drive-relative stays relative
        {u"\\Programme\\Zen", u"/Programme/Zen"},
        {u"\\\\server\\share\\f.txt", u"/server/share/f.txt"},
        {u"C:\\Daten\\", u"/Daten/"},        // folder texts keep their separator
        {u"a\\\\b//c", u"a/b/c"},
        {u"C:\\", u"/"},
        {u"C:", u""},
        {u"", u""},
        {u"/home/user/x.mod", u"/home/user/x.mod"},
        {u"Größe µ.txt", u"Größe µ.txt"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WinPath::ToLocal(QString::fromUtf16(c.stored)), QString::fromUtf16(c.local))
            << qPrintable(QString::fromUtf16(c.stored));
    }
}

// FilePart keeps what follows the last separator or a drive colon, which is empty for a folder
// text. Join puts exactly one slash between its parts and converts backslashes in the second part.
TEST(WinPath, FilePartAndJoin)
{
    EXPECT_EQ(WinPath::FilePart(QStringLiteral("C:\\Bilder\\Logo.bmp")), QStringLiteral("Logo.bmp"));
    EXPECT_EQ(WinPath::FilePart(QStringLiteral("/tmp/a/b.txt")), QStringLiteral("b.txt"));
    EXPECT_EQ(WinPath::FilePart(QStringLiteral("C:Logo.bmp")), QStringLiteral("Logo.bmp"));
    EXPECT_EQ(WinPath::FilePart(QStringLiteral("Logo.bmp")), QStringLiteral("Logo.bmp"));
    EXPECT_EQ(WinPath::FilePart(QStringLiteral("C:\\Bilder\\")), QString());

    EXPECT_EQ(WinPath::Join(QStringLiteral("/prog/"), QStringLiteral("Settings\\HARDWARE.INI")),
              QStringLiteral("/prog/Settings/HARDWARE.INI"));
    EXPECT_EQ(WinPath::Join(QStringLiteral("/prog"), QStringLiteral("\\x.ini")), QStringLiteral("/prog/x.ini"));
    EXPECT_EQ(WinPath::Join(QStringLiteral("/"), QStringLiteral("x")), QStringLiteral("/x"));
    EXPECT_EQ(WinPath::Join(QString(), QStringLiteral("a\\b")), QStringLiteral("a/b"));
    EXPECT_EQ(WinPath::Join(QStringLiteral("rel"), QStringLiteral("b")), QStringLiteral("rel/b"));
}

TEST_F(WinPathLookup, FindsFilesAndFoldersWithoutRegardToCase)
{
    struct Case {
        const char16_t *asked;
        const char16_t *found; // relative to the temporary folder; empty: none
    };
    const Case cases[] = {
        {u"SPRACHE.INI", u"Sprache.ini"},
        {u"sprache.ini", u"Sprache.ini"},
        {u"Sprache.ini", u"Sprache.ini"},
        {u"settings\\hardware.ini", u"Settings/HARDWARE.INI"},
        {u"SETTINGS/SUB DIR/GRÖSSE.BMP", u""}, // "ß" has no upper case of one letter
        {u"SETTINGS/SUB DIR/GRÖßE.BMP", u"Settings/Sub Dir/Größe.bmp"},
        {u"settings", u"Settings"},
        {u"Data/Logo.bmp", u"Data/Logo.bmp"},
        {u"Data/LOGO.BMP", u"Data/LOGO.BMP"},
        {u"settings/../SPRACHE.INI", u"Settings/../Sprache.ini"},
        {u"Settings/Missing.ini", u""},
        {u"Nowhere/HARDWARE.INI", u""},
    };
    for (const Case &c : cases) {
        const QString asked = Path(QString::fromUtf16(c.asked));
        const QString expected = QString::fromUtf16(c.found).isEmpty() ? QString() : Path(QString::fromUtf16(c.found));
        // Exists must be true exactly when FindExisting returns a non-empty path.
        EXPECT_EQ(WinPath::FindExisting(asked), expected) << qPrintable(asked);
        EXPECT_EQ(WinPath::Exists(asked), !expected.isEmpty()) << qPrintable(asked);
    }
}

TEST_F(WinPathLookup, CaseInsensitiveMatchIsStableWhenNoExactOneExists)
{
    // With neither exact spelling asked, either file may be chosen, but a second call must pick
    // the same one.
    const QString found = WinPath::FindExisting(Path(QStringLiteral("data/logo.Bmp")));
    EXPECT_TRUE(found == Path(QStringLiteral("Data/LOGO.BMP")) || found == Path(QStringLiteral("Data/Logo.bmp")))
        << qPrintable(found);
    EXPECT_EQ(WinPath::FindExisting(Path(QStringLiteral("data/logo.Bmp"))), found);
}

TEST_F(WinPathLookup, StoredFormWithBackslashesAndRelativeToCurrentFolder)
{
    // On Windows, toNativeSeparators already gives backslashes; elsewhere the replace makes the
    // whole path look stored.
    const QString stored = QDir::toNativeSeparators(m_dir.path()).replace(u'/', u'\\') + QStringLiteral("\\settings\\Hardware.ini");
    EXPECT_EQ(WinPath::FindExisting(stored), Path(QStringLiteral("Settings/HARDWARE.INI")));

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // A relative asked path comes back relative, with each part in its on-disk case.
    EXPECT_EQ(WinPath::FindExisting(QStringLiteral("SETTINGS\\HARDWARE.ini")), QStringLiteral("Settings/HARDWARE.INI"));
    EXPECT_EQ(WinPath::FindExisting(QStringLiteral("sprache.INI")), QStringLiteral("Sprache.ini"));
    // EXPECT failures do not return, so this restore always runs and later tests keep their
    // current folder.
    QDir::setCurrent(before);
}

TEST_F(WinPathLookup, ResolveKeepsNewNamesBesideExistingFolders)
{
    // Resolve gives existing parts their on-disk case and keeps the asked spelling of parts that
    // do not exist yet, including the missing middle folder "New" in the third case.
    EXPECT_EQ(WinPath::Resolve(Path(QStringLiteral("SETTINGS/New.ini"))), Path(QStringLiteral("Settings/New.ini")));
    EXPECT_EQ(WinPath::Resolve(Path(QStringLiteral("sprache.ini"))), Path(QStringLiteral("Sprache.ini")));
    EXPECT_EQ(WinPath::Resolve(Path(QStringLiteral("settings/New/Deeper.ini"))),
              Path(QStringLiteral("Settings/New/Deeper.ini")));
    EXPECT_EQ(WinPath::Resolve(Path(QStringLiteral("Data/Logo.bmp"))), Path(QStringLiteral("Data/Logo.bmp")));
}
