/*
 * Checks the sixteen custom colour slots against their text file of "ColorA=" to "ColorP=" lines,
 * each holding six lower-case hex digits and ending in CRLF. Compose always writes all sixteen
 * lines and fills empty slots with white. Parse accepts any case and blanks, takes the first line
 * for a key, leaves missing or broken entries empty and lists the broken line numbers in its
 * error. Read and Write put the same text on disk: a missing file reads as empty without error,
 * while a file that is too large, damaged or not a file gives a message in the current language.
 * FilePath depends on the installed release and finds an existing file whatever the case of its
 * name.
 */
#include "core/files/CustomColors.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "support/ScopedSettings.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using CustomColors::TCustomColors;
using testsupport::ScopedLanguageIndex;
using testsupport::FileBytes;

namespace {

// ASSERT_TRUE inside a void helper returns only from the helper, so a failed open does not stop
// the calling test.
void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Sets the program folder for one test and restores the old one.
class ScopedProgramFolder {
public:
    // m_old is taken before the folder is replaced, and the destructor puts it back so later tests
    // see the original folder.
    explicit ScopedProgramFolder(const QString &folder) : m_old(Publics::ProgramFolder())
    {
        Publics::SetProgramFolder(folder);
    }
    ~ScopedProgramFolder() { Publics::SetProgramFolder(m_old); }

private:
    QString m_old;
};

// The exact Compose output for the values in ComposesSixteenLowerCaseLines: keys in slot order,
// the value as six lower-case hex digits (0x0000FF gives "0000ff"), and CRLF endings.
const QByteArray kSixteenLines = "ColorA=0000ff\r\nColorB=00ff00\r\nColorC=ff0000\r\nColorD=ffffff\r\n"
                                 "ColorE=123456\r\nColorF=abcdef\r\nColorG=000000\r\nColorH=808080\r\n"
                                 "ColorI=000001\r\nColorJ=000002\r\nColorK=000003\r\nColorL=000004\r\n"
                                 "ColorM=000005\r\nColorN=000006\r\nColorO=000007\r\nColorP=c0c0c0\r\n";

} // namespace

TEST(CustomColors, ComposesSixteenLowerCaseLines)
{
    TCustomColors colors;
    const TColor values[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x123456, 0xABCDEF, 0x000000, 0x808080,
                             1,        2,        3,        4,        5,        6,        7,        0xC0C0C0};
    // kCount is the number of slots, which matches the sixteen values above.
    for (int i = 0; i < CustomColors::kCount; ++i)
        colors[i] = values[i];
    EXPECT_EQ(CustomColors::Compose(colors), kSixteenLines);
    // Parsing the composed text gives back an equal set, so the format survives a round trip.
    EXPECT_EQ(CustomColors::Parse(kSixteenLines), colors);
}

TEST(CustomColors, EmptySlotsAreWrittenWhite)
{
    TCustomColors colors;
    // Only slot 2 is set, so slots 0, 1 and 3 are written as ffffff and the text still has 16
    // lines.
    colors[2] = 0x0000FF;
    const QByteArray text = CustomColors::Compose(colors);
    EXPECT_TRUE(text.startsWith("ColorA=ffffff\r\nColorB=ffffff\r\nColorC=0000ff\r\nColorD=ffffff\r\n"));
    EXPECT_EQ(text.count('\n'), 16);
}

TEST(CustomColors, ParsesWhatTheFileGives)
{
    QString error;
    // Trace: "colorb=FF" sets slot 1 to 0xFF and the later "ColorB=123" is ignored. "colorA="
    // leaves slot 0 empty, and "ColorP = 00ABCD" fills slot 15. None of these lines counts as an
    // error.
    const TCustomColors colors = CustomColors::Parse("colorb=FF\ncolorA=\nColorP = 00ABCD\nColorB=123\n", &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(colors[0]);               // empty value: empty colour
    EXPECT_EQ(colors[1], TColor(0xFF));    // case of key and digits does not matter; first line counts
    EXPECT_EQ(colors[15], TColor(0xABCD)); // blanks around key and value
    for (int i = 2; i < 15; ++i)
        EXPECT_FALSE(colors[i]) << i;      // missing lines
}

TEST(CustomColors, BrokenLinesLeaveTheirColourEmpty)
{
    ScopedLanguageIndex english(1);
    QString error;
    const TCustomColors colors = CustomColors::Parse(
        "ColorA=zzzzzz\nColorB=1234567\nColorQ=000001\ngarbage\nColorC=-00001\nColorD=00ff00\n\x01\xff\xfe",
        &error);
    EXPECT_FALSE(colors[0]);
    EXPECT_FALSE(colors[1]);
    EXPECT_FALSE(colors[2]);
    EXPECT_EQ(colors[3], TColor(0x00FF00));
    EXPECT_TRUE(error.contains("Line 1 is not a valid colour.")) << error.toStdString();
    EXPECT_TRUE(error.contains("Line 7")) << error.toStdString();
    EXPECT_FALSE(error.contains("Line 6")) << error.toStdString();
}

TEST(CustomColors, ReadsAndWritesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings/Colors.dat");
    TCustomColors colors;
    QString error;
    // A missing file makes Read return true, leaves every slot empty and leaves the error empty.
    EXPECT_TRUE(CustomColors::Read(path, colors, &error)); // missing: empty, no error
    EXPECT_TRUE(error.isEmpty());
    for (const auto &c : colors)
        EXPECT_FALSE(c);

    colors[0] = 0x010203;
    colors[15] = 0xFEDCBA;
    // Write makes the missing Settings folder, and the file holds exactly what Compose gives.
    ASSERT_TRUE(CustomColors::Write(path, colors, &error)) << error.toStdString(); // creates "Settings"
    EXPECT_EQ(FileBytes(path), CustomColors::Compose(colors));
    TCustomColors back;
    EXPECT_TRUE(CustomColors::Read(path, back, &error));
    EXPECT_EQ(back[0], TColor(0x010203));
    EXPECT_EQ(back[15], TColor(0xFEDCBA));
    // Slot 5 was empty when written and comes back as white, because Compose writes empty slots as
    // ffffff.
    EXPECT_EQ(back[5], TColor(0xFFFFFF));
}

TEST(CustomColors, BrokenFileGivesAClearErrorAndWhatCouldBeRead)
{
    // Language 0 is German, so the messages below are checked in German.
    ScopedLanguageIndex german(0);
    QTemporaryDir dir;
    const QString path = dir.filePath("Colors.dat");
    WriteFile(path, "ColorA=00ff00\r\nColorB=nonsense\r\n");
    TCustomColors colors;
    QString error;
    EXPECT_FALSE(CustomColors::Read(path, colors, &error));
    EXPECT_TRUE(error.contains("beschädigt")) << error.toStdString();
    EXPECT_TRUE(error.contains("Zeile 2")) << error.toStdString();
    EXPECT_EQ(colors[0], TColor(0x00FF00));
    EXPECT_FALSE(colors[1]);

    // 100 KiB of 'x' is refused as too large. Every slot ends up empty, including slot 0 that the
    // previous read had set, so a failed Read clears the colours.
    WriteFile(path, QByteArray(100 * 1024, 'x'));
    EXPECT_FALSE(CustomColors::Read(path, colors, &error));
    EXPECT_TRUE(error.contains("zu groß")) << error.toStdString();
    for (const auto &c : colors)
        EXPECT_FALSE(c);

    // A folder in its place: the reason in brackets.
    const QString folder = dir.filePath("Ordner.dat");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(CustomColors::Read(folder, colors, &error));
    // The whole message is checked: the path, then the system's reason translated into German and
    // put in brackets.
    EXPECT_EQ(error, QStringLiteral("Die Farbdatei \"%1\" kann nicht gelesen werden (Ist ein Ordner).").arg(folder));
}

TEST(CustomColors, FailedWriteKeepsTheOldFile)
{
    ScopedLanguageIndex english(1);
    QTemporaryDir dir;
    // A folder where the file should be cannot be replaced.
    const QString path = dir.filePath("Colors.dat");
    // A folder takes the file's name, so Write cannot put a file there.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Colors.dat"));
    QString error;
    // Write fails with an English message, and the folder is still in place afterwards.
    EXPECT_FALSE(CustomColors::Write(path, TCustomColors{}, &error));
    EXPECT_TRUE(error.contains("cannot be written")) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(CustomColors, FileLiesInTheSettingsFolder)
{
    QTemporaryDir dir;
    ScopedProgramFolder folder(dir.path() + "/");
    const ReleaseInfo old = Release::Current();
    // From this release on the file lies in a Settings folder under the program folder, even
    // before that folder exists.
    Release::Install(Release::Release40());
    EXPECT_EQ(CustomColors::FilePath(), dir.path() + "/Settings/Colors.dat");
    ASSERT_TRUE(QDir(dir.path()).mkpath("SETTINGS"));
    WriteFile(dir.filePath("SETTINGS/colors.DAT"), "ColorA=000001\r\n");
    // Once a file exists under other case, its own spelling is returned.
    EXPECT_EQ(CustomColors::FilePath(), dir.path() + "/SETTINGS/colors.DAT"); // found without regard to case
    Release::Install(Release::Release30());
    // For this release the file lies directly in the program folder.
    EXPECT_EQ(CustomColors::FilePath(), dir.path() + "/Colors.dat");
    // The old release is put back so other tests are not affected.
    Release::Install(old);
}
