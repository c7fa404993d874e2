/*
 * Tests the recent-projects list. Adding a project path puts it at the top of four slots and
 * pushes the others down, so the oldest entry drops off once all four are filled. Adding a path
 * already in the list (compared without regard to case) leaves the list as it is, and so does
 * adding a path with another ending, such as tank.mak or a bare prj. The list is kept under
 * History in the options file, and a second instance reads it back from there.
 */
#include "core/files/IniFile.h"
#include "core/files/RecentFiles.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Copies the names into a vector so that a whole list, empty slots included, can be compared with
// a single EXPECT_EQ.
std::vector<QString> List(const TRecentFiles &recent)
{
    return {recent.Names().begin(), recent.Names().end()};
}

} // namespace

TEST(RecentFiles, OnlyNewProjectFilesMoveInAtTheTop)
{
    QTemporaryDir dir;
    IniFile options(dir.filePath(QStringLiteral("EXPZEN.INI")), false);
    // With true, this instance may add entries and write them to the options file.
    TRecentFiles recent(&options, true);
    struct Step {
        const char *add;
        bool changed;
        std::vector<QString> list;
    } steps[] = {
        {"C:\\Data\\plant.prj", true, {"C:\\Data\\plant.prj", "", "", ""}},
        {"C:\\Data\\mixer.PRJ", true, {"C:\\Data\\mixer.PRJ", "C:\\Data\\plant.prj", "", ""}},
        // Already in the list, compared without regard to case: keeps its place.
        {"c:\\data\\PLANT.PRJ", false, {"C:\\Data\\mixer.PRJ", "C:\\Data\\plant.prj", "", ""}},
        {"C:\\Data\\tank.mak", false, {"C:\\Data\\mixer.PRJ", "C:\\Data\\plant.prj", "", ""}},
        {"C:\\Build\\comp.mod", false, {"C:\\Data\\mixer.PRJ", "C:\\Data\\plant.prj", "", ""}},
        {"C:\\Data\\prj", false, {"C:\\Data\\mixer.PRJ", "C:\\Data\\plant.prj", "", ""}},
        {"/home/u/Backup.prj", true, {"/home/u/Backup.prj", "C:\\Data\\mixer.PRJ", "C:\\Data\\plant.prj", ""}},
        {"d.prj", true, {"d.prj", "/home/u/Backup.prj", "C:\\Data\\mixer.PRJ", "C:\\Data\\plant.prj"}},
        {"R&D.prj", true, {"R&D.prj", "d.prj", "/home/u/Backup.prj", "C:\\Data\\mixer.PRJ"}},
    };
    // Each step checks both the returned flag and the whole list. A refused add must return false
    // and leave every slot as it was. At R&D.prj the fifth distinct project pushes plant.prj off
    // the end.
    for (const Step &s : steps) {
        EXPECT_EQ(recent.AddRecentFile(QString::fromUtf8(s.add)), s.changed) << s.add;
        EXPECT_EQ(List(recent), s.list) << s.add;
    }
    // The menu shows each path as it is on the disk, where case matters, and
    // a "&" of the name as it is.
    EXPECT_EQ(recent.Captions(), (QStringList{"&1 R&&D.prj", "&2 d.prj", "&3 /home/u/Backup.prj", "&4 C:\\Data\\mixer.PRJ"}));

    // The list is kept in the options file and read back from it.
    EXPECT_EQ(options.ReadString("History", "D4", {}), QStringLiteral("C:\\Data\\mixer.PRJ"));
    // A fresh instance over the same options proves the list was stored in the file, not only held
    // in memory.
    TRecentFiles again(&options, true);
    again.ReadRecentFiles();
    EXPECT_EQ(List(again), List(recent));
}

TEST(RecentFiles, EntriesOfAtMostOneCharacterAreHidden)
{
    QTemporaryDir dir;
    IniFile options(dir.filePath(QStringLiteral("EXPZEN.INI")), false);
    options.WriteString("History", "D1", "a.prj");
    options.WriteString("History", "D2", "x");
    // Slot two holds a single character, and slots three and four are empty, so all three count as
    // hidden.
    TRecentFiles recent(&options, true);
    recent.ReadRecentFiles();
    EXPECT_TRUE(recent.IsEntryVisible(0));
    EXPECT_FALSE(recent.IsEntryVisible(1));
    EXPECT_FALSE(recent.IsEntryVisible(2));
    EXPECT_FALSE(recent.IsEntryVisible(3));
}

TEST(RecentFiles, StandAloneProgramNeitherAddsNorWrites)
{
    QTemporaryDir dir;
    IniFile options(dir.filePath(QStringLiteral("EXPZEN.INI")), false);
    options.WriteString("History", "D1", "old.prj");
    TRecentFiles recent(&options, false);
    recent.ReadRecentFiles();
    EXPECT_FALSE(recent.AddRecentFile(QStringLiteral("comp.prj")));
    EXPECT_EQ(recent.Names()[0], QStringLiteral("old.prj"));
    // The missing D2 key shows that the refused add wrote nothing to the options file.
    EXPECT_FALSE(options.ValueExists("History", "D2")) << "nothing written";
}
