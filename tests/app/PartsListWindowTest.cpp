// The parts list command and window: the list of the current sheet built
// from the library's group files, the options that rebuild it, text files,
// printing and screenshots in the three languages.
#include "MainWindowSupport.h"
#include "app/DLG_Stueckliste.h"
#include "core/BiboGroups.h"
#include "core/BiboLibrary.h"
#include "core/ProjectFile.h"
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

namespace {

class PartsListWindowTest : public MainWindowTest {
protected:
    // The library name of `className` as the parts list writes it.
    QString EntryName(const QString &className)
    {
        for (int group = 0; group < BiboGroups::kCount; ++group) {
            TBiboLibrary library;
            const QString file = ProgramFolder() + QStringLiteral("EXP_BIBO/") + BiboGroups::FileName(group);
            if (BiboGroups::FileName(group).isEmpty() || !library.LoadFile(file))
                continue;
            for (int i = 0; i < library.Count(); ++i)
                if (library.Entry(i)->ClassName() == className)
                    return library.EntryName(i);
        }
        return {};
    }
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
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFiles());
    TForm1 &f = Open();
    for (int x : {1000, 2000, 3000})
        ASSERT_TRUE(Gate(f, "TBTAnd", 2, x));
    ASSERT_TRUE(Gate(f, "TBTAnd", 4, 4000));
    ASSERT_TRUE(f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(5000, 1000)));
    const QString andName = EntryName(QStringLiteral("TBTAnd"));
    const QString inverterName = EntryName(QStringLiteral("TBTInverter"));
    ASSERT_FALSE(andName.isEmpty());

    ASSERT_TRUE(f.Act.PartsList->isEnabled());
    f.Act.PartsList->trigger();
    ASSERT_TRUE(f.SList->isVisible());
    const QStringList lines = f.SList->Lines();
    EXPECT_EQ(lines.value(0), QStringLiteral("Stückliste"));
    EXPECT_EQ(lines.value(1), QString());
    EXPECT_TRUE(lines.contains(QStringLiteral("3x ") + andName + QStringLiteral(", 2 Eingänge")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1x ") + andName + QStringLiteral(", 4 Eingänge")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1x ") + inverterName)) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("---")));

    // Ticking the group headings rewrites the list at once.
    QTest::mouseClick(f.SList->CB_Gruppen, Qt::LeftButton);
    const QStringList headed = f.SList->Lines();
    const QString logic = QStringLiteral("--- ") + BiboGroups::Caption(2) + QStringLiteral(" ---");
    EXPECT_TRUE(headed.contains(logic)) << headed.join(QLatin1Char('|')).toStdString();
    // No macros: no macro heading.
    EXPECT_FALSE(headed.contains(QStringLiteral("--- Makros ---")));

    // A group whose file is gone contributes nothing.
    for (int group = 0; group < BiboGroups::kCount; ++group)
        if (BiboGenerator::ClassesOf(group).contains(QStringLiteral("TBTAnd")))
            QFile::remove(ProgramFolder() + QStringLiteral("EXP_BIBO/") + BiboGroups::FileName(group));
    f.SB_SListClick();
    EXPECT_FALSE(f.SList->Lines().join(QLatin1Char('|')).contains(andName));
}

TEST_F(PartsListWindowTest, TextFilesAreWindows1252WithCrLfAndABadFileLeavesTheList)
{
    Sprachen::SetLanguageIndex(0);
    TSList list;
    list.SetLines({QStringLiteral("Stückliste"), QString(), QStringLiteral("2x Größe")});
    const QString file = folder.filePath(QStringLiteral("liste.txt"));
    QString error;
    ASSERT_TRUE(list.SaveFile(file, &error)) << error.toStdString();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("St\xFC" "ckliste\r\n\r\n2x Gr\xF6\xDF" "e\r\n"));

    TSList other;
    ASSERT_TRUE(other.LoadFile(file, &error));
    EXPECT_EQ(other.Lines(), list.Lines());

    EXPECT_FALSE(other.LoadFile(folder.filePath(QStringLiteral("fehlt.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(other.Lines(), list.Lines());

    // Through the buttons, with the file dialogs replaced.
    other.ChooseFileName = [&](bool save) {
        return save ? folder.filePath(QStringLiteral("kopie")) : file;
    };
    other.SB_Save->click();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("kopie.txt"))));
    other.SetLines({QStringLiteral("x")});
    other.SB_Load->click();
    EXPECT_EQ(other.Lines(), list.Lines());
}

TEST_F(PartsListWindowTest, PrintingPutsThreeEmptyLinesAndATabBeforeEveryLine)
{
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("%1x Teil").arg(i);
    const QStringList printed = TSList::PrintLines(lines);
    ASSERT_EQ(printed.size(), 103);
    EXPECT_EQ(printed.mid(0, 3), QStringList({QString(), QString(), QString()}));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(printed[3 + i], QLatin1Char('\t') + lines[i]);

    TSList list;
    list.SetLines(lines);
    const QString pdf = folder.filePath(QStringLiteral("liste.pdf"));
    list.AskPrinter = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    list.SB_Print->click();
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().startsWith("%PDF"));
}

// Saves build-dir/screenshots/partslist-<lang>.png.
TEST_F(PartsListWindowTest, ScreenshotsInEveryLanguage)
{
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFiles());
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(shots));
    const char *tags[] = {"de", "en", "fr"};
    for (int language : {0, 1, 2}) {
        TForm1 &f = Open(language);
        Gate(f, "TBTAnd", 2, 1000);
        Gate(f, "TBTAnd", 3, 2000);
        f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(3000, 1000));
        f.SB_SListClick();
        f.SList->CB_Gruppen->setChecked(true);
        f.SB_SListClick();
        QApplication::processEvents();
        const QImage shot = f.SList->grab().toImage();
        EXPECT_TRUE(shot.save(shots + QStringLiteral("/partslist-%1.png").arg(QLatin1String(tags[language]))));
        EXPECT_EQ(f.SList->Lines().value(0), language == 0   ? QStringLiteral("Stückliste")
                                             : language == 1 ? QStringLiteral("Components list")
                                                             : QStringLiteral("Liste de composants"));
        form.reset();
        Sprachen::WriteLanguage(ProgramFolder(), 0);
        Sprachen::SetLanguageIndex(0);
    }
}

} // namespace
