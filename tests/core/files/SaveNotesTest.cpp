// A note a save has to tell is told unless the caller takes it: a writer
// that forgets it cannot drop it.
#include "core/files/SaveFile.h"
#include "core/files/SaveNotes.h"
#include "support/ScopedLanguage.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Collects what is told while it lives.
class ToldNotes {
public:
    ToldNotes()
    {
        SaveNotes::SetTeller([this](const QString &note) { told << note; });
    }
    ~ToldNotes() { SaveNotes::SetTeller({}); }
    QStringList told;
};

// A save of a file a cut-short save left a copy beside, through every way
// a caller may handle its result: dropped (told once, as the result goes),
// taken (told by no one else), moved on (told once, by the last holder),
// replaced by another result (told as it is replaced). A save with nothing
// to tell and a failed save tell nothing.
TEST(SaveNotes, ANoteIsToldUnlessTheCallerTakesIt)
{
    ScopedLanguage scoped;
    Sprachen::SetLanguageIndex(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentrova.ini"));
    const QString copy = dir.filePath(QStringLiteral(".zentrova.ini.backup-Ab12Cd"));
    ASSERT_TRUE(SaveFile::WriteBytes(path, "[A]\n").ok);
    ToldNotes notes;
    ASSERT_TRUE(SaveFile::WriteBytes(path, "[B]\n").ok);
    EXPECT_EQ(notes.told, QStringList());
    ASSERT_TRUE(SaveFile::WriteBytes(copy, "[A]\n").ok);
    ASSERT_TRUE(notes.told.isEmpty());

    SaveFile::WriteBytes(path, "[C]\n");
    ASSERT_EQ(notes.told.size(), 1) << "dropped";
    EXPECT_TRUE(notes.told.front().contains(copy)) << notes.told.front().toStdString();
    notes.told.clear();

    {
        SaveFile::Result saved = SaveFile::WriteBytes(path, "[D]\n");
        const QString taken = saved.note.Take();
        EXPECT_TRUE(taken.contains(copy));
    }
    EXPECT_EQ(notes.told, QStringList()) << "taken";

    {
        SaveFile::Result moved;
        {
            SaveFile::Result saved = SaveFile::WriteBytes(path, "[E]\n");
            moved = std::move(saved);
        }
        EXPECT_EQ(notes.told, QStringList()) << "moved on";
    }
    EXPECT_EQ(notes.told.size(), 1) << "moved on, then dropped";
    notes.told.clear();

    {
        SaveFile::Result saved = SaveFile::WriteBytes(path, "[F]\n");
        saved = SaveFile::WriteBytes(dir.filePath(QStringLiteral("andere.ini")), "[G]\n");
        EXPECT_EQ(notes.told.size(), 1) << "replaced";
    }
    EXPECT_EQ(notes.told.size(), 1);
    notes.told.clear();

    QString error;
    EXPECT_FALSE(SaveFile::Write(dir.filePath(QStringLiteral("nirgends/zentrova.ini")), "[H]\n", &error));
    EXPECT_FALSE(SaveFile::Write(dir.path(), "[H]\n", &error));
    EXPECT_EQ(notes.told, QStringList()) << "failed saves";
    EXPECT_EQ(testsupport::FileBytes(copy), QByteArray("[A]\n"));
}

} // namespace
