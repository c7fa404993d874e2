/*
 * Checks IniFile, which reads a Windows-1252 INI file into memory when constructed; a missing file
 * simply reads as empty. Lookups ignore the case of sections and keys. Writes change only memory
 * and mark the file Modified until UpdateFile writes it with CRLF endings; the destructor also
 * saves unless the second constructor argument is false. Reading follows the rules shown in
 * ReadsLikeTheWindowsProfileReader, and a rewrite keeps comments and odd lines. Numbers, booleans
 * and floats have fixed text forms. A failed save leaves the old file and no temporary behind, and
 * the only folder ever made is a missing "Settings".
 */
#include "core/files/IniFile.h"
#include "core/files/FileErrors.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <cmath>

using testsupport::Bytes;
using testsupport::FileBytes;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Every path in these tests lies inside m_dir, so a folder that could not be made stops the
    // test here.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const QString &name) const { return m_dir.path() + u'/' + name; }

    static void WriteBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        // The written byte count is compared with the size, so a short write fails the helper too.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QTemporaryDir m_dir;
};

// Restores the default locale after a test that sets it.
class DefaultLocale {
public:
    // m_saved is built before the body runs, so it holds the default locale as it was before
    // setDefault changes it.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

} // namespace

TEST_F(IniFileTest, FindsSectionsAndKeysWithoutRegardToCase)
{
    WriteBytes(Path("x.ini"), "[Options]\r\nFPGrid=8\r\n[Größe]\r\nÄrger=ja\r\n");
    const IniFile ini(Path("x.ini"));
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "fpgrid", 0), 8);
    EXPECT_EQ(ini.ReadInteger("options", "FPGRID", 0), 8);
    EXPECT_TRUE(ini.SectionExists("oPtIoNs"));
    EXPECT_TRUE(ini.ValueExists("Options", "FpGrid"));
    EXPECT_FALSE(ini.ValueExists("Options", "FPGridX"));
    // Not ASCII: the file is Windows-1252, so these are single bytes there.
    WriteBytes(Path("y.ini"), Bytes({'[', 'G', 'r', 0xD6, 0xDF, 'e', ']', '\n', 0xC4, 'r', '=', '1', '\n'}));
    const IniFile umlauts(Path("y.ini"));
    // The lookup uses other case for the letters outside ASCII and still finds the section and the
    // key, so case folding reaches past ASCII.
    EXPECT_TRUE(umlauts.SectionExists(QStringLiteral("grÖße")));
    EXPECT_EQ(umlauts.ReadString(QStringLiteral("GRÖßE"), QStringLiteral("är"), "-"), "1");
}

TEST_F(IniFileTest, WritesInInsertionOrderWithCrLf)
{
    {
        IniFile ini(Path("order.ini"));
        ini.WriteString("Zeta", "b", "2");
        ini.WriteString("Alpha", "z", "first");
        ini.WriteString("zeta", "A", "1");
        // Sections come out in the order they were first made, not sorted, and each keeps its
        // first spelling: "Zeta" and not "zeta" or "ZETA".
        ini.WriteString("ZETA", "B", "3"); // replaces "b" in its place and spelling
        EXPECT_EQ(ini.ReadSections(), QStringList({"Zeta", "Alpha"}));
        EXPECT_EQ(ini.ReadSection("zeta"), QStringList({"b", "A"}));
        ASSERT_TRUE(ini.UpdateFile()) << qPrintable(ini.LastError());
        EXPECT_FALSE(ini.Modified());
    }
    // A blank CRLF line separates sections, and there is none after the last one.
    EXPECT_EQ(FileBytes(Path("order.ini")), QByteArray("[Zeta]\r\nb=3\r\nA=1\r\n\r\n[Alpha]\r\nz=first\r\n"));
}

TEST_F(IniFileTest, RoundTripKeepsWindows1252Text)
{
    const QString value = QStringLiteral("Spannung 5 µA, Preis 3 € – Größe äöüÄÖÜß Š");
    {
        IniFile ini(Path("text.ini"));
        ini.WriteString(QStringLiteral("Einträge"), QStringLiteral("Maß"), value);
    } // written by the destructor
    const QByteArray bytes = FileBytes(Path("text.ini"));
    EXPECT_TRUE(bytes.contains(char(0xB5)));  // µ
    EXPECT_TRUE(bytes.contains(char(0x80)));  // €
    EXPECT_TRUE(bytes.contains(char(0x96)));  // –
    EXPECT_TRUE(bytes.startsWith(Bytes({'[', 'E', 'i', 'n', 't', 'r', 0xE4, 'g', 'e', ']', '\r', '\n'})));
    const IniFile again(Path("text.ini"));
    // The section and key are found with upper-case letters that lie outside ASCII.
    EXPECT_EQ(again.ReadString(QStringLiteral("EINTRÄGE"), QStringLiteral("MAß"), QString()), value);
}

TEST_F(IniFileTest, ReadsLikeTheWindowsProfileReader)
{
    WriteBytes(Path("r.ini"),
               "; leading comment\n"
               "loose=before any section\n"
               "\n"
               "  [ Sec One ]  trailing text\r\n"
               "  Key A  =  spaced value  \r\n"
               "Empty=\n"
               "Quoted=\"  keeps inner blanks \"\n"
               "Single='x'\n"
               "Half=\"open\n"
               ";Hidden=1\n"
               "no equals sign here\n"
               "Dup=first\n"
               "dup=second\n"
               "Path=C:\\Daten\\a=b.txt\n"
               "[Two]\n"
               "k=v\n"
               "[SEC ONE]\n"
               "Merged=yes\n");
    // With false, nothing is saved unless UpdateFile is called, as
    // MissingFileReadsEmptyAndIsCreatedWithItsFolder shows.
    IniFile ini(Path("r.ini"), false);
    // Only bracketed sections are listed. "Sec One" has its blanks trimmed and the text after "]"
    // ignored, and the later [SEC ONE] merges into it.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Sec One", "Two"}));
    EXPECT_EQ(ini.ReadString("Sec One", "Key A", "-"), "spaced value");
    // The key asked for is trimmed and matched without regard to case, like the keys in the file.
    EXPECT_EQ(ini.ReadString("sec one", "  key a ", "-"), "spaced value");
    EXPECT_EQ(ini.ReadString("Sec One", "Empty", "-"), "");
    // Quotes are removed only when the same quote both opens and closes the value, so the lone
    // opening quote of "Half" stays.
    EXPECT_EQ(ini.ReadString("Sec One", "Quoted", "-"), "  keeps inner blanks ");
    EXPECT_EQ(ini.ReadString("Sec One", "Single", "-"), "x");
    EXPECT_EQ(ini.ReadString("Sec One", "Half", "-"), "\"open");
    EXPECT_FALSE(ini.ValueExists("Sec One", ";Hidden"));
    EXPECT_FALSE(ini.ValueExists("Sec One", "no equals sign here"));
    // Of the two spellings of Dup, the first line wins.
    EXPECT_EQ(ini.ReadString("Sec One", "Dup", "-"), "first");
    EXPECT_EQ(ini.ReadString("Sec One", "Path", "-"), "C:\\Daten\\a=b.txt"); // no escapes
    EXPECT_EQ(ini.ReadString("Sec One", "Merged", "-"), "yes");
    EXPECT_EQ(ini.ReadSection("Sec One"),
              QStringList({"Key A", "Empty", "Quoted", "Single", "Half", "Dup", "Path", "Merged"}));
    // Entries before the first section are found under the empty section name.
    EXPECT_EQ(ini.ReadString("", "loose", "-"), "before any section");

    // Comments and odd lines survive a rewrite; the quotes stay in the file.
    ini.DeleteKey("sec one", "DUP"); // both duplicates go
    EXPECT_FALSE(ini.ValueExists("Sec One", "Dup"));
    ASSERT_TRUE(ini.UpdateFile());
    // The rewrite keeps the comments, the line without "=", the quotes and ";Hidden". It tidies
    // the section header and the blanks around "=", and puts CRLF on every line. "Merged" now sits
    // inside Sec One, and the duplicate [SEC ONE] header is gone.
    EXPECT_EQ(FileBytes(Path("r.ini")),
              QByteArray("; leading comment\r\n"
                         "loose=before any section\r\n"
                         "\r\n"
                         "[Sec One]\r\n"
                         "Key A=spaced value\r\n"
                         "Empty=\r\n"
                         "Quoted=\"  keeps inner blanks \"\r\n"
                         "Single='x'\r\n"
                         "Half=\"open\r\n"
                         ";Hidden=1\r\n"
                         "no equals sign here\r\n"
                         "Path=C:\\Daten\\a=b.txt\r\n"
                         "Merged=yes\r\n"
                         "\r\n"
                         "[Two]\r\n"
                         "k=v\r\n"));
}

TEST_F(IniFileTest, IntegersBooleansAndColours)
{
    struct Case {
        const char *text;
        int integer; // with default 77
        bool boolean; // with default true
    };
    // The integers accept decimal with sign and blanks, "$" and "0x" hex, and a quoted number. Hex
    // above the int range wraps to a negative int, while text out of range, trailing characters,
    // an empty value, a bare "$" or a fraction gives the default 77. The booleans follow the
    // numbers: zero is false, other numbers true, and text that is no number gives the default.
    const Case cases[] = {
        {"0", 0, false},          {"1", 1, true},
        {"-1", -1, true},         {" 42 ", 42, true},
        {"+7", 7, true},          {"$FF", 255, true},
        {"0x10", 16, true},       {"0X1a", 26, true},
        {"$80000005", int(0x80000005u), true},
        {"-2147483643", -2147483643, true},
        {"2147483647", 2147483647, true},
        {"2147483648", 77, true}, // out of range: default
        {"12abc", 77, true},      {"abc", 77, true},
        {"", 77, true},           {"$", 77, true},
        {"1.5", 77, true},        {"\"5\"", 5, true},
    };
    QByteArray file = "[N]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "k" + QByteArray::number(qulonglong(i)) + "=" + cases[i].text + "\n";
    WriteBytes(Path("n.ini"), file);
    const IniFile ini(Path("n.ini"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString key = "k" + QString::number(i);
        EXPECT_EQ(ini.ReadInteger("N", key, 77), cases[i].integer) << cases[i].text;
        EXPECT_EQ(ini.ReadBool("N", key, true), cases[i].boolean) << cases[i].text;
    }
    EXPECT_FALSE(ini.ReadBool("N", "missing", false));
    EXPECT_TRUE(ini.ReadBool("N", "missing", true));
    EXPECT_FALSE(ini.ReadBool("N", "k13", false)); // "abc" gives the default

    IniFile out(Path("w.ini"));
    out.WriteBool("B", "On", true);
    out.WriteBool("B", "Off", false);
    out.WriteInteger("B", "Colour", int(0x80000005u)); // a system colour
    out.WriteInteger("B", "Blue", 0x00FF0000);
    ASSERT_TRUE(out.UpdateFile());
    // Integers are written as signed decimal: 0x80000005 becomes -2147483643 and reads back to the
    // same 32 bits, and 0x00FF0000 becomes 16711680. Booleans are written as 1 and 0.
    EXPECT_EQ(FileBytes(Path("w.ini")), QByteArray("[B]\r\nOn=1\r\nOff=0\r\nColour=-2147483643\r\nBlue=16711680\r\n"));
    EXPECT_EQ(uint32_t(IniFile(Path("w.ini")).ReadInteger("B", "Colour", 0)), 0x80000005u);
}

TEST_F(IniFileTest, FloatsUseTheLocaleSeparatorAndReadBoth)
{
    struct Case {
        double value;
        const char *english;
    };
    // The written form keeps up to 15 significant digits and uses "E" for very small or very large
    // values: 0.00001 stays plain but 0.000001 becomes 1E-6, and 123456789012345 stays plain but
    // 1e15 becomes 1E15.
    const Case cases[] = {
        {12.5, "12.5"},           {-0.25, "-0.25"},         {0, "0"},
        {1.0 / 3, "0.333333333333333"}, {0.00001, "0.00001"}, {0.000001, "1E-6"},
        {1.5e20, "1.5E20"},       {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},           {100, "100"},             {2.5e-7, "2.5E-7"},
    };
    // Each run sets the default locale: writing uses its decimal separator, and reading accepts
    // either separator.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        const DefaultLocale scoped(locale);
        const bool german = locale.language() == QLocale::German;
        IniFile ini(Path("f.ini"), false);
        for (const Case &c : cases) {
            ini.WriteFloat("F", "v", c.value);
            QString expected = QString::fromLatin1(c.english);
            if (german)
                expected.replace(u'.', u',');
            EXPECT_EQ(ini.ReadString("F", "v", QString()), expected);
            // 15 significant digits, as our settings files keep them.
            EXPECT_NEAR(ini.ReadFloat("F", "v", -99), c.value, std::fabs(c.value) * 1e-14) << c.english;
        }
        ini.WriteString("F", "comma", "12,75");
        ini.WriteString("F", "point", " 12.75 ");
        ini.WriteString("F", "exp", "1,5e3");
        ini.WriteString("F", "bad", "12.5.1");
        ini.WriteString("F", "text", "abc");
        ini.WriteString("F", "inf", "INF");
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "comma", 0), 12.75);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "point", 0), 12.75);
        // "1,5e3" with a comma and an exponent reads as 1500 in both locales. "12.5.1", "abc" and
        // "INF" each give the default.
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "exp", 0), 1500);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "bad", -1), -1);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "text", -1), -1);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "inf", -1), -1);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("F", "missing", 4.5), 4.5);
    }
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedWithItsFolder)
{
    const QString path = Path("Settings/SPEED.INI");
    {
        IniFile ini(path);
        // A missing file gives no sections, returns the defaults, sets no error and is not
        // Modified.
        EXPECT_TRUE(ini.ReadSections().isEmpty());
        EXPECT_TRUE(ini.ReadBool("Speed", "Fast", true));
        EXPECT_EQ(ini.ReadString("Speed", "Fast", "def"), "def");
        EXPECT_TRUE(ini.LastError().isEmpty());
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_FALSE(QFileInfo::exists(path)); // nothing changed, nothing written
    {
        IniFile ini(path);
        // The write marks the file Modified. Since the constructor was given no false, the
        // destructor saves it and makes the Settings folder.
        ini.WriteBool("Speed", "Fast", false);
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(FileBytes(path), QByteArray("[Speed]\r\nFast=0\r\n"));
    {
        IniFile ini(path, false);
        ini.WriteBool("Speed", "Fast", true);
    } // no auto save
    EXPECT_EQ(FileBytes(path), QByteArray("[Speed]\r\nFast=0\r\n"));
    // An empty file can be written on purpose.
    IniFile empty(Path("HARDWARE.INI"), false);
    ASSERT_TRUE(empty.UpdateFile());
    EXPECT_TRUE(QFileInfo::exists(Path("HARDWARE.INI")));
    EXPECT_EQ(FileBytes(Path("HARDWARE.INI")), QByteArray());
}

// The writer makes a missing "Settings" folder, in any case of its name,
// and that folder alone: no other folder, and no folder above it. A path
// elsewhere fails with its reason and leaves nothing behind.
TEST_F(IniFileTest, OnlyTheSettingsFolderIsMade)
{
    const struct {
        const char *file;
        bool written;
    } cases[] = {
        {"settings/EXPZEN.INI", true},       {"Programm/Settings/SPEED.INI", false},
        {"Settings/Deeper/SPEED.INI", false}, {"Daten/Neu/MESS.INI", false},
        {"SettingsAlt/SPEED.INI", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        IniFile ini(path, false);
        ini.WriteInteger("OPTIONS", "FPGrid", 8);
        EXPECT_EQ(ini.UpdateFile(), c.written) << ini.LastError().toStdString();
        EXPECT_EQ(QFileInfo::exists(path), c.written);
        EXPECT_EQ(ini.LastError().isEmpty(), c.written);
        if (!c.written) {
            // A failed case leaves the temporary folder empty, with no folder made part of the
            // way.
            EXPECT_TRUE(QDir(dir.path()).isEmpty());
        }
    }
}

TEST_F(IniFileTest, FindsAnExistingFileWithoutRegardToCase)
{
    QDir(m_dir.path()).mkpath("Settings");
    WriteBytes(Path("Sprache.ini"), "[Sprache]\r\nSprache=1\r\n");
    {
        // "SPRACHE.INI" resolves to the existing "Sprache.ini", and the write goes back into that
        // file instead of making a second one.
        IniFile ini(Path("SPRACHE.INI"));
        EXPECT_EQ(ini.ReadInteger("SPRACHE", "SPRACHE", 0), 1);
        ini.WriteInteger("Sprache", "Sprache", 2);
    }
    EXPECT_FALSE(QDir(m_dir.path()).entryList(QDir::Files).contains("SPRACHE.INI"));
    EXPECT_EQ(FileBytes(Path("Sprache.ini")), QByteArray("[Sprache]\r\nSprache=2\r\n"));
    {
        // A backslash is taken as a separator, and "SETTINGS" resolves to the existing "Settings"
        // folder rather than making a new one.
        IniFile ini(Path("SETTINGS\\EXPZEN.INI"));
        ini.WriteInteger("OPTIONS", "FPGrid", 8);
    }
    EXPECT_TRUE(QFileInfo::exists(Path("Settings/EXPZEN.INI")));
    EXPECT_FALSE(QFileInfo::exists(Path("SETTINGS")));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    IniFile ini(Path("e.ini"), false);
    ini.WriteString("A", "x", "1");
    ini.WriteString("B", "y", "2");
    ini.WriteString("B", "z", "3");
    // Erasing and deleting ignore case, and a section that does not exist is ignored without an
    // error.
    ini.EraseSection("a");
    ini.DeleteKey("b", "Y");
    ini.DeleteKey("Missing", "y");
    EXPECT_EQ(ini.ReadSections(), QStringList({"B"}));
    EXPECT_EQ(ini.ReadSection("B"), QStringList({"z"}));
    ASSERT_TRUE(ini.UpdateFile());
    ini.EraseSection("nothing");
    // After the save, erasing an absent section and writing an unchanged value leave Modified
    // false.
    ini.WriteString("B", "z", "3"); // unchanged value
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(FileBytes(Path("e.ini")), QByteArray("[B]\r\nz=3\r\n"));
}

TEST_F(IniFileTest, LineBreaksInTextsCannotStartNewEntries)
{
    {
        IniFile ini(Path("inj.ini"));
        ini.WriteString("A", "Text", "line one\r\n[Evil]\r\nKey=1");
        ini.WriteString("A\n[B]", "k", "v");
        ini.WriteString("A", "  Blank  ", "  padded  ");
        // Key and value are trimmed in memory at once, so reading before saving gives what the
        // file will give.
        EXPECT_EQ(ini.ReadString("A", "blank", "-"), "padded"); // as it will read back
    }
    const IniFile again(Path("inj.ini"));
    EXPECT_FALSE(again.SectionExists("Evil"));
    EXPECT_FALSE(again.SectionExists("B"));
    EXPECT_EQ(again.ReadString("A", "Text", "-"), "line one  [Evil]  Key=1");
    EXPECT_EQ(again.ReadString("A", "Blank", "-"), "padded");
}

TEST_F(IniFileTest, FailedSaveKeepsTheOldFile)
{
    const QByteArray old = "[Old]\r\nk=1\r\n";

    // The parent of the file is a file.
    WriteBytes(Path("plain"), old);
    {
        // The file's parent is a regular file, so UpdateFile fails. Modified stays true, so the
        // change is not lost, and "plain" keeps its content.
        IniFile ini(Path("plain/x.ini"), false);
        ini.WriteString("New", "k", "2");
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_FALSE(ini.LastError().isEmpty());
        EXPECT_TRUE(ini.Modified()); // still to be saved
    }
    EXPECT_EQ(FileBytes(Path("plain")), old);

    // A name at the length limit saves: the temporary file's name does not
    // grow from it. One byte more is no name, and the save says so.
    const QString longName = Path(QString(250, u'a') + ".ini");
    WriteBytes(longName, old);
    {
        IniFile ini(longName);
        EXPECT_EQ(ini.ReadInteger("Old", "k", 0), 1);
        ini.WriteString("Old", "k", "2");
        EXPECT_TRUE(ini.UpdateFile()) << ini.LastError().toStdString();
    }
    EXPECT_EQ(FileBytes(longName), "[Old]\r\nk=2\r\n");
    {
        IniFile ini(Path(QString(252, u'a') + ".ini"), false);
        ini.WriteString("Old", "k", "3");
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_TRUE(ini.LastError().endsWith(QStringLiteral("(%1).").arg(FileErrors::Text(ENAMETOOLONG))))
            << ini.LastError().toStdString();
    } // the destructor's attempt fails the same way
    // Only "plain" and the 254-character file are left: neither failed save left a temporary file
    // or a new file behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left

    // A read-only folder.
    const QString folder = Path("ro");
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteBytes(folder + "/x.ini", old);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Where the mode does not stop writing, the failed save is not asserted; the unchanged content
    // is still checked.
    const bool writable = QFileInfo(folder).isWritable();
    {
        IniFile ini(folder + "/x.ini", false);
        ini.WriteString("Old", "k", "3");
        if (!writable) {
            EXPECT_FALSE(ini.UpdateFile());
        }
    }
    EXPECT_EQ(FileBytes(folder + "/x.ini"), old);
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotOverwritten)
{
    // A folder where the file should be: it exists but cannot be read.
    ASSERT_TRUE(QDir().mkpath(Path("taken.ini")));
    IniFile ini(Path("taken.ini"), false);
    // The constructor already records the failed read, with the EISDIR reason in brackets at the
    // end.
    EXPECT_TRUE(ini.LastError().endsWith(QStringLiteral("(%1).").arg(FileErrors::Text(EISDIR))))
        << ini.LastError().toStdString();
    ini.WriteString("A", "k", "v");
    // A file that could not be read is not saved over, and the folder stays as it was.
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(QFileInfo(Path("taken.ini")).isDir());
}
