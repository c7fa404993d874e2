// The file dialog's model in the program's language: dates without English
// month names, and the program's own files named by their kind.
#include "core/text/LanguageLocale.h"
#include "core/text/Sprachen.h"
#include "props/FileDialogTexts.h"
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets one empty project file's modification time, lets QFileSystemModel load the folder, and
// checks under German and French that the proxy's date column shows the locale's short format.
TEST(FileDialogTexts, DatesInTheProgramsLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("a.prj")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QDateTime december(QDate(2026, 12, 12), QTime(17, 35));
    // setFileTime acts on an open file, so the file is reopened read-write just to stamp the time.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(december, QFileDevice::FileModificationTime));
    file.close();
    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(dir.path());
    // QFileSystemModel fills its rows on a background thread; reading an index before the one row
    // appears would find nothing, so the test waits up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 1; }, 5000));
    for (const char *name : {"de_DE", "fr_FR"}) {
        const QLocale locale{QString::fromLatin1(name)};
        FileDialogTexts dates(locale, nullptr);
        dates.setSourceModel(&files);
        // The source index is taken in the date column and mapped through the proxy, so the check
        // reads the entry the dialog would show.
        const QModelIndex entry = dates.mapFromSource(files.index(0, FileDialogTexts::kDateColumn, root));
        EXPECT_EQ(dates.data(entry, Qt::DisplayRole).toString(), locale.toString(december, QLocale::ShortFormat));
        // A string equal to the locale's format could still hold an English month abbreviation;
        // this second check rules that out.
        EXPECT_FALSE(dates.data(entry, Qt::DisplayRole).toString().contains(QStringLiteral("Dec")));
    }
}

// Projects, macros, settings, element states and libraries carry their kind
// in every language; other files and folders keep what the system says.
TEST(FileDialogTexts, TheProgramsOwnFilesAreNamedByTheirKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first five names follow the order of each case's kinds and mix the case of their
    // extensions; notes.txt is the file that must keep the system's type.
    const char *const names[] = {"Plant.prj", "Pump.MAK", "Evening.EST", "PLANT_Default.set", "Logic.bib", "notes.txt"};
    for (const char *name : names) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder named like a project must keep the system's folder type, so the kind is not chosen
    // by extension alone.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Old.prj")));
    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(dir.path());
    // Seven rows: the six files and the folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 7; }, 5000));
    const struct {
        int language;
        const char *kinds[5];
    } cases[] = {
        {0, {"Zentrova-Projekt", "Zentrova-Makro", "Zentrova-Einstellungen", "Zentrova-Elementzustände", "Zentrova-Bibliothek"}},
        {1, {"Zentrova project", "Zentrova macro", "Zentrova settings", "Zentrova element states", "Zentrova library"}},
        {2, {"Projet Zentrova", "Macro Zentrova", "Réglages Zentrova", "États des éléments Zentrova", "Bibliothèque Zentrova"}},
    };
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(uint8_t(c.language));
        // The proxy is built after the language switch so it takes that language's locale.
        FileDialogTexts texts(Sprachen::Locale(), nullptr);
        texts.setSourceModel(&files);
        const auto type = [&](const char *name) {
            // The same source index gives both the proxy's text and the model's own, so the other
            // entries can be compared with what the system says.
            const QModelIndex source = files.index(dir.filePath(QString::fromLatin1(name)), FileDialogTexts::kTypeColumn);
            return std::make_pair(texts.data(texts.mapFromSource(source), Qt::DisplayRole).toString(),
                                  files.data(source, Qt::DisplayRole).toString());
        };
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(type(names[i]).first, QString::fromUtf8(c.kinds[i])) << names[i];
        for (const char *other : {"notes.txt", "Old.prj"}) {
            const auto [shown, system] = type(other);
            EXPECT_EQ(shown, system) << other;
        }
    }
    // Restores index 0 so tests run after this one do not stay in French.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
