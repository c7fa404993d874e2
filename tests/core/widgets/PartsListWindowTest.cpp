// The parts list window: text files in Windows-1252 with CR LF, a bad file
// that leaves the list as it was, and printing, also into a file.
#include "core/text/Sprachen.h"
#include "core/widgets/DLG_Stueckliste.h"
#include "support/MessageBoxes.h"
#include "support/PrintIntoFile.h"
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(PartsListWindow, TextFilesAreWindows1252WithCrLfAndABadFileLeavesTheList)
{
    QTemporaryDir folder;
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

TEST(PartsListWindow, ASaveOverAReadOnlyFileNamesItInTheCurrentLanguage)
{
    TSList list;
    list.SetLines({QStringLiteral("2x Widerstand")});
    testsupport::ExpectReadOnlySavesNameTheirReason({
        {"parts list",
         [&list](const QString &folder) {
             const QString path = QDir(folder).filePath(QStringLiteral("liste.txt"));
             EXPECT_TRUE(list.SaveFile(path, nullptr));
             return path;
         },
         [&list](const QString &path) {
             QString error;
             return testsupport::SaveOutcome(list.SaveFile(path, &error), error);
         }},
    });
}

TEST(PartsListWindow, PrintingPutsThreeEmptyLinesAndATabBeforeEveryLine)
{
    QTemporaryDir folder;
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
    testsupport::AnswerNextPrintSetup(&list, pdf);
    list.SB_Print->click();
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().startsWith("%PDF"));
}

// The list printed into a file (the print button, the print set-up set to
// print into a file) replaces it as a save does: refused with the reason in
// the current language in the window's warning when it may not be written,
// the old file's mode kept, and root's print keeps another user's owner and
// group.
TEST(PartsListWindow, APrintIntoAFileReplacesItAsASaveDoes)
{
    TSList list;
    list.SetLines({QStringLiteral("2x Widerstand"), QStringLiteral("1x Taster")});
    const testsupport::ScopedNoPrinters noPrinters;
    testsupport::ExpectReadOnlySavesNameTheirReason({
        testsupport::PrintIntoFileKind("parts list print", QStringLiteral("liste.pdf"), [&list](const QString &pdf) {
            testsupport::AnswerNextPrintSetup(&list, pdf);
            return testsupport::MessagesShownDuring([&list] { list.SB_Print->click(); }).join(QLatin1Char('\n'));
        }),
    });
}

} // namespace
