// The parts list command and window: the list of the current sheet built
// from the library's group files, the options that rebuild it, text files,
// printing and screenshots in the three languages.
#include "MainWindowSupport.h"
#include "core/widgets/DLG_Stueckliste.h"
#include "core/library/BiboGroups.h"
#include "core/library/BiboLibrary.h"
#include "core/project/ProjectFile.h"
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

namespace {

// Adds two helpers to the main-window fixture: one finds a class's name in the library's group
// files, the other places a gate with a given input count.
class PartsListWindowTest : public MainWindowTest {
protected:
    // The library name of `className` as the parts list writes it.
    QString EntryName(const QString &className)
    {
        // Tries the groups in index order and returns the name from the first loaded file that
        // holds the class, so a class listed in two group files takes its name from the lower
        // group.
        for (int group = 0; group < BiboGroups::kCount; ++group) {
            TBiboLibrary library;
            const QString file = ProgramFolder() + QStringLiteral("EXP_BIBO/") + BiboGroups::FileName(group);
            // A group without a file name, or whose file does not load, is skipped; because the
            // name is checked first, LoadFile is never called with the bare folder path.
            if (BiboGroups::FileName(group).isEmpty() || !library.LoadFile(file))
                continue;
            for (int i = 0; i < library.Count(); ++i)
                if (library.Entry(i)->ClassName() == className)
                    return library.EntryName(i);
        }
        // An empty name means no readable group file holds the class; the first test asserts that
        // the And gate's name is not empty before using it.
        return {};
    }
    // Places `className` at (x, 1000) and sets its input count; a failed placement returns null
    // and nothing else is touched, so callers can assert on the result.
    TIOBauteil *Gate(TForm1 &f, const char *className, int inputs, int x)
    {
        TIOBauteil *gate = f.PlaceComponent(QString::fromLatin1(className), QPoint(x, 1000));
        if (gate)
            gate->SetInputCount(inputs);
        return gate;
    }
};

TEST_F(PartsListWindowTest, GatesAreSplitByTheirInputsAndTheOptionsRebuildTheList)
{
    // EntryName and the parts list both read the group files under EXP_BIBO, so they are written
    // before the window opens; a fatal failure while writing them ends the test here.
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFiles());
    TForm1 &f = Open();
    // Three 2-input And gates and, below, one 4-input And gate: the list must count them as 3 and
    // 1 on separate lines, so equal classes are split by their input count.
    for (int x : {1000, 2000, 3000})
        ASSERT_TRUE(Gate(f, "TBTAnd", 2, x));
    ASSERT_TRUE(Gate(f, "TBTAnd", 4, 4000));
    ASSERT_TRUE(f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(5000, 1000)));
    const QString andName = EntryName(QStringLiteral("TBTAnd"));
    const QString inverterName = EntryName(QStringLiteral("TBTInverter"));
    ASSERT_FALSE(andName.isEmpty());

    // The command has to be enabled for the open sheet; triggering it must show the parts list
    // window.
    ASSERT_TRUE(f.Act.PartsList->isEnabled());
    f.Act.PartsList->trigger();
    ASSERT_TRUE(f.SList->isVisible());
    const QStringList lines = f.SList->Lines();
    // The list opens with its heading and an empty line before the first part.
    EXPECT_EQ(lines.value(0), QStringLiteral("Stückliste"));
    EXPECT_EQ(lines.value(1), QString());
    EXPECT_TRUE(lines.contains(QStringLiteral("3x ") + andName + QStringLiteral(", 2 Eingänge")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1x ") + andName + QStringLiteral(", 4 Eingänge")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1x ") + inverterName)) << lines.join(QLatin1Char('|')).toStdString();
    // With group headings off, no line contains "---".
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("---")));

    // Ticking the group headings rewrites the list at once.
    QTest::mouseClick(f.SList->CB_Gruppen, Qt::LeftButton);
    const QStringList headed = f.SList->Lines();
    // A heading is the group's caption framed by "--- " and " ---"; group 2's heading must appear,
    // so at least one placed part belongs to that group.
    const QString logic = QStringLiteral("--- ") + BiboGroups::Caption(2) + QStringLiteral(" ---");
    EXPECT_TRUE(headed.contains(logic)) << headed.join(QLatin1Char('|')).toStdString();
    // No macros: no macro heading.
    EXPECT_FALSE(headed.contains(QStringLiteral("--- Makros ---")));

    // The window's tool tips follow the main window's "Hinweistexte".
    EXPECT_TRUE(f.SList->HintsShown());
    // Each trigger of the Hints action flips the window's tool tips, so the second trigger brings
    // them back.
    f.Act.Hints->trigger();
    EXPECT_FALSE(f.SList->HintsShown());
    f.Act.Hints->trigger();
    EXPECT_TRUE(f.SList->HintsShown());

    // A group whose file is gone contributes nothing.
    for (int group = 0; group < BiboGroups::kCount; ++group)
        if (BiboGenerator::ClassesOf(group).contains(QStringLiteral("TBTAnd")))
            QFile::remove(ProgramFolder() + QStringLiteral("EXP_BIBO/") + BiboGroups::FileName(group));
    // Every group file whose classes include TBTAnd has just been deleted; clicking the button
    // rebuilds the list, which must then name no And gate.
    f.SB_SListClick();
    EXPECT_FALSE(f.SList->Lines().join(QLatin1Char('|')).contains(andName));
}

// Saves build-dir/screenshots/partslist-<lang>.png.
TEST_F(PartsListWindowTest, ScreenshotsInEveryLanguage)
{
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFiles());
    // The pictures go to a screenshots folder next to the test binary's folder; mkpath also
    // succeeds when the folder already exists.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(shots));
    // Indexed by language number: 0, 1 and 2 name the files with de, en and fr.
    const char *tags[] = {"de", "en", "fr"};
    for (int language : {0, 1, 2}) {
        // Each pass opens a new window in its own language and places three gates, so the
        // screenshots compare line for line.
        TForm1 &f = Open(language);
        Gate(f, "TBTAnd", 2, 1000);
        Gate(f, "TBTAnd", 3, 2000);
        f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(3000, 1000));
        f.SB_SListClick();
        f.SList->CB_Gruppen->setChecked(true);
        // The first click builds the list; after the group box is ticked, a second click makes
        // sure the grabbed list carries its headings.
        f.SB_SListClick();
        // Pending layout and paint events run before the grab, so the picture shows the finished
        // window.
        QApplication::processEvents();
        const QImage shot = f.SList->grab().toImage();
        EXPECT_TRUE(shot.save(shots + QStringLiteral("/partslist-%1.png").arg(QLatin1String(tags[language]))));
        // The heading is expected in the language of the pass.
        EXPECT_EQ(f.SList->Lines().value(0), language == 0   ? QStringLiteral("Stückliste")
                                             : language == 1 ? QStringLiteral("Components list")
                                                             : QStringLiteral("Liste de composants"));
        // The window is closed and language 0 is written back to the program folder and made
        // current, so neither the next pass nor a later test starts in the last language.
        form.reset();
        Sprachen::WriteLanguage(ProgramFolder(), 0);
        Sprachen::SetLanguageIndex(0);
    }
}

} // namespace
