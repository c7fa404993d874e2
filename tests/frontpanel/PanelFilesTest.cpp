/*
 * Checks how element state section names are built from the page path, how the panel window
 * settings are written to an INI file and read back, and two file helpers. The window test writes
 * through IniFile into a temporary directory, compares the raw bytes with kSettings, then reads
 * them back. The flag passed to Read decides whether the window geometry is taken. Another test
 * writes a damaged section by hand, and the last one creates real files and a folder to see which
 * paths count as openable help documents.
 */
#include "core/files/IniFile.h"
#include "support/TestSupport.h"
#include "frontpanel/ElementState.h"
#include "frontpanel/PanelSettings.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::FileBytes;

TEST(ElementStateTest, SectionsFollowThePagePath)
{
    using namespace ElementState;
    // The section name joins the root prefix, the page and the element name with dots. An empty
    // page name leaves out its part and its dot.
    EXPECT_EQ(Section(PagePrefix(kRootPrefix, QStringLiteral("Frontplatte")), QStringLiteral("LED1")),
              QStringLiteral("MainModul.Frontplatte.LED1"));
    EXPECT_EQ(Section(PagePrefix(kRootPrefix, QString()), QStringLiteral("LED1")), QStringLiteral("MainModul.LED1"));
    EXPECT_TRUE(Matches(QStringLiteral("MainModul"), QStringLiteral("LED1"), QStringLiteral("MainModul.LED1")));
    // Matching is case-sensitive, so a lower-case prefix does not match.
    EXPECT_FALSE(Matches(QStringLiteral("MainModul"), QStringLiteral("LED1"), QStringLiteral("mainmodul.LED1")));
}

namespace {

// The window section as the writer lays it out, built by hand.
const char kSettings[] =
    "[Zentrova]\r\n"
    "InternalBtn=0\r\nOpenBtn=1\r\nSaveBtn=1\r\nHelpBtn=0\r\nToolTitel=0\r\nToolbarMode=2\r\n"
    "Skalierbar=1\r\nAutoSave=1\r\nHelpFile=hilfe.pdf\r\nShowHint=1\r\nHintBtn=0\r\nPrintBtn=1\r\n"
    "CopyBtn=0\r\nIconFile=\r\nHWBtn=0\r\nColor=-2147483633\r\nFullScreen=0\r\nWindow state=0\r\n"
    "Left=-20\r\nTop=10\r\nWidth=640\r\nHeight=480\r\n";

// Only the fields that differ from the constructor defaults are set here. The byte comparison
// therefore also checks that the untouched defaults produce the other lines of kSettings, such as
// Top=10 and Color.
TPanelWindowSettings SampleWindowSettings()
{
    TPanelWindowSettings s;
    s.OpenBtn = s.SaveBtn = s.Skalierbar = s.AutoSave = s.ShowHint = s.PrintBtn = true;
    s.ToolbarMode = 2;
    s.HelpFile = QStringLiteral("hilfe.pdf");
    s.Left = -20;
    s.Width = 640;
    s.Height = 480;
    return s;
}

} // namespace

TEST(PanelSettingsTest, WindowSectionWrittenAndReadByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.EST"));
    {
        IniFile ini(path);
        SampleWindowSettings().Write(ini);
    }
    EXPECT_EQ(FileBytes(path), QByteArray(kSettings));
    IniFile ini(path);
    TPanelWindowSettings back;
    // true takes every entry, the window geometry included.
    back.Read(ini, true);
    EXPECT_EQ(back, SampleWindowSettings());
    // A settings list load keeps the geometry.
    TPanelWindowSettings keep;
    keep.Width = 99;
    // With false the Width of 99 survives, while ordinary settings such as ToolbarMode are still
    // read.
    keep.Read(ini, false);
    EXPECT_EQ(keep.Width, 99);
    EXPECT_EQ(keep.ToolbarMode, 2);
}

TEST(PanelSettingsTest, EntriesOutOfRangeTakeTheirDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.EST"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // Each entry is invalid in its own way: a mode above its range, a negative state, a zero
        // width, a huge height and a Left that is not a number.
        f.write("[Zentrova]\r\nToolbarMode=7\r\nWindow state=-1\r\nWidth=0\r\nHeight=99999999\r\nLeft=x\r\n");
    }
    IniFile ini(path);
    TPanelWindowSettings s;
    s.Read(ini, true);
    // Every rejected entry falls back to its default: mode 1, state 0, 600 x 400, Left 10.
    EXPECT_EQ(s.ToolbarMode, 1);
    EXPECT_EQ(s.WindowState, 0);
    EXPECT_EQ(s.Width, 600);
    EXPECT_EQ(s.Height, 400);
    EXPECT_EQ(s.Left, 10);
}

TEST(PanelFilesTest, FileNamesAndHelpDocuments)
{
    // Backslash separators are understood. The directory and the extension are dropped, and the
    // rest is upper-cased.
    EXPECT_EQ(PanelFiles::UpperFileBaseName(QStringLiteral("C:\\a\\Demo.prj")), QStringLiteral("DEMO"));

    QTemporaryDir dir;
    for (const char *name : {"h.pdf", "run.sh", "H.CHM"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    // A directory named like a PDF must not pass, even though its extension matches.
    QDir(dir.path()).mkdir(QStringLiteral("folder.pdf"));
    EXPECT_TRUE(PanelFiles::IsOpenableHelpDocument(dir.filePath(QStringLiteral("h.pdf"))));
    // The extension check ignores case, since H.CHM is accepted. The script, the folder and the
    // missing file are all rejected.
    EXPECT_TRUE(PanelFiles::IsOpenableHelpDocument(dir.filePath(QStringLiteral("H.CHM"))));
    EXPECT_FALSE(PanelFiles::IsOpenableHelpDocument(dir.filePath(QStringLiteral("run.sh"))));
    EXPECT_FALSE(PanelFiles::IsOpenableHelpDocument(dir.filePath(QStringLiteral("folder.pdf"))));
    EXPECT_FALSE(PanelFiles::IsOpenableHelpDocument(dir.filePath(QStringLiteral("missing.pdf"))));
}
