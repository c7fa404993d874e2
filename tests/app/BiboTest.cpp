/*
 * Tests the component library. A fixture writes every group's library file into a temporary folder
 * through BiboGenerator. Each test then reads those files back, either directly through
 * TBiboLibrary or through a TBiboPanel pointed at the folder. The tests check group contents and
 * untouched rewrites, and that a leftover save copy gives exactly one note. They also check
 * painting, pick and help clicks, quick search, stepping between groups and names-only drawing.
 * Finally they cover the macro view: picking, deleting, and keeping files that may not be deleted.
 * Positions are computed in logical library units and converted with ToDevice before any mouse
 * event or pixel read.
 */
#include "app/Bibo.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboGroups.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/text/Sprachen.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/files/FileErrors.h"
#include "core/files/SaveNotes.h"
#include "support/AllClassesOnce.h"
#include "support/ReadOnlySaves.h"
#include "support/ScopedLanguage.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The generated library files in a folder of their own.
class BiboFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every class of the program, whichever suites ran before: the
        // library files hold the groups the program has.
        RegisterAllClassesOnce();
        // If the temporary folder could not be made, the test stops here, before anything is
        // written.
        ASSERT_TRUE(m_dir.isValid());
        QString error;
        // A failing WriteAll stops the test with the generator's own error text.
        ASSERT_TRUE(BiboGenerator::WriteAll(m_dir.path(), ClassRegistry::Instance(), &error))
            << error.toStdString();
    }
    // Maps a group number to that group's file name inside the temporary folder.
    QString Path(int group) const { return QDir(m_dir.path()).filePath(BiboGroups::FileName(group)); }

    QTemporaryDir m_dir;
};

TEST_F(BiboFilesTest, GeneratedFilesReadBackIntoTheirGroupsComponents)
{
    // Counts the groups that have a file. At least 15 must have one (456).
    int groupsWithFiles = 0;
    for (int g = 0; g < BiboGroups::kCount; ++g) {
        SCOPED_TRACE(g);
        QStringList expected;
        // The expected entries are the group's classes in the generator's order, limited to
        // registered ones.
        for (const QString &name : BiboGenerator::ClassesOf(g))
            if (ClassRegistry::Instance().Contains(name))
                expected << name;
        // A group with no registered class must get no file at all.
        if (expected.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(Path(g)));
            continue;
        }
        ++groupsWithFiles;
        TBiboLibrary lib;
        QString error;
        // LoadFile reports its reason in `error`, which is printed if it fails.
        ASSERT_TRUE(lib.LoadFile(Path(g), &error)) << error.toStdString();
        QStringList read;
        for (int i = 0; i < lib.Count(); ++i) {
            read << lib.Entry(i)->ClassName();
            // Every entry needs a name shown in the library. A failure names the class.
            EXPECT_FALSE(lib.EntryName(i).isEmpty()) << read.last().toStdString();
        }
        // QStringList equality also compares order, so the file must list classes in the
        // generator's order.
        EXPECT_EQ(read, expected);
    }
    EXPECT_GE(groupsWithFiles, 15);
    // The gates lead the logic group.
    EXPECT_EQ(BiboGenerator::ClassesOf(2).value(0), QStringLiteral("TBTAnd"));
    EXPECT_EQ(BiboGenerator::GroupOf(QStringLiteral("TBTCNT8")), 4);
    // Every registered component has its group.
    EXPECT_EQ(BiboGenerator::Unassigned(ClassRegistry::Instance()), QStringList());

    // A second run leaves identical files untouched.
    const QDateTime before = QFileInfo(Path(2)).lastModified();
    QString error;
    ASSERT_TRUE(BiboGenerator::WriteAll(m_dir.path(), ClassRegistry::Instance(), &error));
    // An equal modification time shows that the unchanged file was not written again.
    EXPECT_EQ(QFileInfo(Path(2)).lastModified(), before);
}

// A library file written again beside a copy a cut-short save left: the
// generator takes no notes itself, so the save tells where the copy lies
// (SaveNotes), once.
TEST_F(BiboFilesTest, AWrittenLibraryTellsACopyACutShortSaveLeft)
{
    ScopedLanguage scoped;
    // Language index 1 is chosen so that the English ending checked below matches. ScopedLanguage
    // restores the previous language afterwards.
    Sprachen::SetLanguageIndex(1);
    const QString logic = Path(2);
    {
        QFile changed(logic);
        ASSERT_TRUE(changed.open(QIODevice::Append));
        // The appended byte makes the file differ from what the generator produces, so WriteAll
        // must write it again.
        changed.write("x");
    }
    // The leftover copy sits beside the logic group's file, named with a leading dot and a backup
    // suffix.
    const QString copy = QDir(m_dir.path()).filePath(QLatin1Char('.') + BiboGroups::FileName(2) +
                                                     QStringLiteral(".backup-Ab12Cd"));
    {
        QFile left(copy);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    QStringList told;
    // The teller collects every note instead of showing it.
    SaveNotes::SetTeller([&told](const QString &note) { told << note; });
    QString error;
    const bool written = BiboGenerator::WriteAll(m_dir.path(), ClassRegistry::Instance(), &error);
    // The teller is reset before any assertion, so a failing assertion cannot leave it holding a
    // reference to the local `told`.
    SaveNotes::SetTeller({});
    ASSERT_TRUE(written) << error.toStdString();
    // Exactly one note is expected. On failure, all of them are printed.
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told.front().contains(copy)) << told.front().toStdString();
    // A library's opens tell nothing of it: its note says its saves do.
    EXPECT_TRUE(told.front().endsWith(QStringLiteral("until then every save of the file tells this.")))
        << told.front().toStdString();
}

TEST_F(BiboFilesTest, PickingAGateFromThePanelPlacesAnAndOnASheet)
{
    TBiboPanel panel;
    panel.resize(220, 600);
    panel.SetLibraryFolder(m_dir.path());
    panel.show();
    // Waiting for exposure makes sure the later grab shows the panel's painted content.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.SelectGroup(2);
    TBibo *bibo = panel.Bibo();
    bibo->resize(200, bibo->height());
    // After the width changes, Layout must run again so the entries' positions match the new
    // width.
    bibo->Layout();
    ASSERT_GT(bibo->Library().Count(), 0);
    ASSERT_EQ(bibo->Library().Entry(0)->ClassName(), QStringLiteral("TBTAnd"));

    // The panel paints the symbol and the line under the entry.
    const QImage image = bibo->grab().toImage();
    // The separator line lies 4 logical units below the first entry's bottom. The darkest of the
    // three device rows around it is taken, so a line falling one row off still counts.
    const int line = TBiboLibrary::ToDevice(bibo->Library().EntryBottoms()[0] + 4);
    int lineLightness = 255;
    for (int y = line - 1; y <= line + 1; ++y)
        lineLightness = std::min(lineLightness, image.pixelColor(bibo->width() / 2, y).lightness());
    EXPECT_LT(lineLightness, 160);
    int dark = 0;
    // Pixels darker than lightness 100, from the top margin down to 10 rows above the line, count
    // as the symbol. More than 20 are required.
    const int symbolTop = TBiboLibrary::ToDevice(TBiboLibrary::kTopMargin);
    for (int y = symbolTop; y < line - 10; ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 20);

    QSignalSpy picked(&panel, &TBiboPanel::componentPicked);
    QSignalSpy help(bibo, &TBibo::helpRequested);
    const int bottom = bibo->Library().EntryBottoms()[0];
    // A right press picks nothing; the help square asks for help.
    const QPoint middle(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60));
    QTest::mouseClick(bibo, Qt::RightButton, {}, middle);
    EXPECT_EQ(picked.count(), 0);
    // A click at x = 5, three device pixels above the entry's bottom, hits the help square. It
    // picks nothing and asks for help with the class name.
    QTest::mouseClick(bibo, Qt::LeftButton, {}, QPoint(5, TBiboLibrary::ToDevice(bottom) - 3));
    EXPECT_EQ(picked.count(), 0);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toString(), QStringLiteral("TBTAnd"));

    QTest::mouseClick(bibo, Qt::LeftButton, {}, middle);
    ASSERT_EQ(picked.count(), 1);
    // The pick carries a sheet stream. Pasting it into a fresh sheet must produce exactly one
    // TBTAnd with two inputs.
    const QByteArray stream = picked.at(0).at(0).toByteArray();
    TPlatine sheet;
    ASSERT_TRUE(sheet.PasteFromStream(stream, SheetStream::kCurrentVersion));
    std::vector<TBauteil *> ands;
    for (const auto &o : sheet.Objects())
        if (o->ClassName() == QStringLiteral("TBTAnd"))
            ands.push_back(o.get());
    ASSERT_EQ(ands.size(), 1u);
    EXPECT_EQ(static_cast<TIOBauteil *>(ands[0])->InputCount, 2);
}

TEST_F(BiboFilesTest, QuickSearchFindsTheAndByAWordOfItsLibraryName)
{
    TBiboPanel panel;
    panel.SetLibraryFolder(m_dir.path());
    // The panel is never shown, so the search lists are built directly.
    panel.BuildSearchLists();
    std::unique_ptr<TBauteil> gate = ClassRegistry::Instance().CreateRegistered(QStringLiteral("TBTAnd"));
    // Line breaks in the library name become spaces, so the name can be split into words and
    // matched whole.
    const QString name = static_cast<TIOBauteil *>(gate.get())->BiboName().replace(QLatin1Char('\r'), QLatin1Char(' '));
    ASSERT_FALSE(name.isEmpty());
    // With no search text yet, every searchable name is listed.
    EXPECT_EQ(panel.SearchResults()->count(), panel.Search().Names().size());

    // The first word is lowercased, so the search must ignore case. The filter check at 570
    // compares in upper case for the same reason.
    const QString word = name.split(QLatin1Char(' '), Qt::SkipEmptyParts).first().toLower();
    panel.SearchEdit()->setText(word);
    const auto found = panel.SearchResults()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << word.toStdString();
    for (int i = 0; i < panel.SearchResults()->count(); ++i)
        EXPECT_TRUE(panel.SearchResults()->item(i)->text().toUpper().contains(word.toUpper()));
    panel.SearchResults()->setCurrentItem(found.first());
    EXPECT_EQ(panel.SelectedClassEntry(), QStringLiteral("TBTAnd"));

    QSignalSpy add(&panel, &TBiboPanel::searchAddRequested);
    const QPoint itemCentre = panel.SearchResults()->visualItemRect(found.first()).center();
    // A single click alone must not add anything. The double-click sequence follows.
    QTest::mouseClick(panel.SearchResults()->viewport(), Qt::LeftButton, {}, itemCentre);
    // A double click adds the result once its button is up again.
    QWidget *list = panel.SearchResults()->viewport();
    const QPoint centre = panel.SearchResults()->visualItemRect(found.first()).center();
    QTest::mousePress(list, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list, Qt::LeftButton, {}, centre);
    QApplication::processEvents();
    // No add may arrive while the button is still down after the double click.
    EXPECT_EQ(add.count(), 0) << "added while the button is still down";
    QTest::mouseRelease(list, Qt::LeftButton, {}, centre);
    // After the final release, the add may arrive through the event loop, so the test waits up to
    // 5000 ms for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return add.count() >= 1; }, 5000));
    EXPECT_EQ(add.at(0).at(0).toString(), QStringLiteral("TBTAnd"));
}

TEST_F(BiboFilesTest, PlusAndMinusButtonsWalkTheGroups)
{
    TBiboPanel panel;
    panel.SetLibraryFolder(m_dir.path());
    panel.resize(300, 500);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Group 2 holds the gates, which these files contain.
    panel.SelectGroup(2);
    // The panel takes its scroll box's width and at least its height.
    const QWidget *viewport = panel.Bibo()->parentWidget();
    EXPECT_EQ(panel.Bibo()->width(), viewport->width());
    EXPECT_GE(panel.Bibo()->height(), viewport->height());
    // The library's logical width follows the scroll box's width through ToLogical.
    EXPECT_EQ(panel.Bibo()->Library().LogicalWidth(), TBiboLibrary::ToLogical(viewport->width()));
    panel.resize(400, 500);
    // The panel takes its new width after the resize is processed, so the test waits for it
    // instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Bibo()->width() == viewport->width(); }));
    EXPECT_EQ(panel.Bibo()->Library().LogicalWidth(), TBiboLibrary::ToLogical(viewport->width()));

    // Group 49 holds devices only, which this folder lacks: a missing group
    // file shows an empty panel, and the steps pass the group by.
    panel.SelectGroup(49);
    EXPECT_EQ(panel.Bibo()->Library().Count(), 0);
    // From group 49, the next step lands on group 16.
    panel.SelectNext();
    EXPECT_EQ(panel.CurrentGroup(), 16);
    panel.SelectPrevious();
    // Stepping back from 16 must not return to 49, whose file is missing. It must land on a group
    // whose file exists and is not empty.
    EXPECT_NE(panel.CurrentGroup(), 49);
    EXPECT_TRUE(QFileInfo::exists(Path(panel.CurrentGroup())));
    EXPECT_GT(panel.Bibo()->Library().Count(), 0);
    // A step forward then returns to 16.
    panel.SelectNext();
    EXPECT_EQ(panel.CurrentGroup(), 16);
}

TEST_F(BiboFilesTest, NamesOnlyDrawsNoSymbols)
{
    TBiboPanel panel;
    panel.resize(220, 600);
    panel.SetLibraryFolder(m_dir.path());
    panel.SelectGroup(2);
    TBibo *bibo = panel.Bibo();
    bibo->resize(200, bibo->height());
    bibo->Layout();
    // Dark pixels in the rows from logical y0 to y1.
    const auto dark = [](const QImage &image, int y0, int y1) {
        int n = 0;
        for (int y = TBiboLibrary::ToDevice(y0) + 1; y < TBiboLibrary::ToDevice(y1); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).lightness() < 100;
        return n;
    };
    const TBiboLibrary &lib = bibo->Library();
    ASSERT_GT(lib.Count(), 1);
    QImage image = bibo->grab().toImage();
    // With symbols each entry's symbol stands above its name.
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(dark(image, lib.Entry(i)->Y, lib.EntryBottoms()[size_t(i)] - 75), 0) << i;

    bibo->SetNamesOnly(true);
    // In names-only mode each entry is kNamesOnlyHeight tall, so the second entry ends at twice
    // that height.
    EXPECT_EQ(lib.EntryBottoms()[1], 2 * TBiboLibrary::kNamesOnlyHeight);
    image = bibo->grab().toImage();
    // Names only: nothing above each name, and the names are there.
    for (int i = 0; i < 2; ++i) {
        const int bottom = lib.EntryBottoms()[size_t(i)];
        // From 99 to 72 units above the bottom must be blank, while the name's band from 70 to 20
        // units above must have dark pixels.
        EXPECT_EQ(dark(image, bottom - 99, bottom - 72), 0) << i;
        EXPECT_GT(dark(image, bottom - 70, bottom - 20), 0) << i;
    }
}

TEST_F(BiboFilesTest, MacrosViewPicksAndDeletesMacroFiles)
{
    QTemporaryDir folder;
    // The macro files are empty. The importer below appends a plain TMakro, so no file has to be
    // parsed.
    for (const char *name : {"Long macro name.mak", "b.mak"}) {
        QFile f(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TBiboPanel panel;
    panel.resize(220, 600);
    panel.SetMacroImporter([](const QString &, TPlatine &sheet) -> TMakro * {
        return static_cast<TMakro *>(sheet.AppendObject(MakeBauteil<TMakro>()));
    });
    panel.ShowMacros(folder.path());
    TBibo *bibo = panel.Bibo();
    bibo->resize(200, bibo->height());
    bibo->Layout();
    ASSERT_EQ(bibo->Library().Count(), 2);
    // In the macro view no group is current, so CurrentGroup reports -1.
    EXPECT_EQ(panel.CurrentGroup(), -1);
    // The path edit shows the folder followed by a slash.
    EXPECT_EQ(panel.MacroPathEdit()->text(), folder.path() + QLatin1Char('/'));

    QSignalSpy picked(&panel, &TBiboPanel::macroPicked);
    QSignalSpy components(&panel, &TBiboPanel::componentPicked);
    const int bottom = bibo->Library().EntryBottoms()[1];
    const QPoint onSecond(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60));
    // A left press on the second entry picks the long-named macro file as its full path, and picks
    // no component.
    bibo->PressAt(Qt::LeftButton, onSecond);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), folder.filePath(QStringLiteral("Long macro name.mak")));
    EXPECT_EQ(components.count(), 0);

    // A right press prepares the menu entry that deletes it.
    bibo->PressAt(Qt::RightButton, onSecond);
    EXPECT_EQ(picked.count(), 1);
    // A right press only records the pressed entry, index 1. The pick count stays at 1.
    EXPECT_EQ(bibo->PickedMacro(), 1);
    // Emitting aboutToShow runs the menu's preparation without opening the menu.
    emit panel.GroupMenu()->aboutToShow();
    QAction *del = panel.DeleteMacroAction();
    EXPECT_TRUE(del->isVisible());
    EXPECT_EQ(del->text(), QStringLiteral("Makro löschen: Long macro"));
    QString asked;
    // The question is answered yes without any dialog, and its text is kept to be checked.
    panel.AskDelete = [&](const QString &, const QString &text) {
        asked = text;
        return true;
    };
    del->trigger();
    // Only the English and German questions are checked. In other languages only the deletion
    // itself is checked.
    if (Sprachen::LanguageIndex() == 1) {
        EXPECT_EQ(asked, QStringLiteral("OK to delete macro \"Long macro\" ?"));
    } else if (Sprachen::LanguageIndex() == 0) {
        EXPECT_EQ(asked, QStringLiteral("Möchten Sie das Makro \"Long macro\" wirklich löschen?"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Long macro name.mak"))));
    // The file and its entry both go.
    EXPECT_EQ(bibo->Library().Count(), 1);
    // Without a pressed macro the entry is hidden.
    emit panel.GroupMenu()->aboutToShow();
    EXPECT_FALSE(del->isVisible());
}

// Deleting a macro from the library keeps the rule every save keeps: a
// macro nobody may write (root neither) and one in a read-only folder stay,
// the reason is shown in the current language, and they stay listed; the
// entry goes only with its file.
TEST_F(BiboFilesTest, AMacroThatMayNotBeDeletedStaysWithItsReason)
{
    ScopedLanguage scoped;
    // German is set so that the caption and the message template below match.
    Sprachen::SetLanguageIndex(0);
    QTemporaryDir folder;
    for (const char *name : {"Pumpe.mak", "Ventil.mak"}) {
        QFile f(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("macro");
    }
    TBiboPanel panel;
    panel.resize(220, 600);
    panel.SetMacroImporter([](const QString &, TPlatine &sheet) -> TMakro * {
        return static_cast<TMakro *>(sheet.AppendObject(MakeBauteil<TMakro>()));
    });
    QString shown;
    // Every question is answered yes, so only a failing delete can keep a file.
    panel.AskDelete = [](const QString &, const QString &) { return true; };
    panel.ShowDeleteError = [&shown](const QString &caption, const QString &text) {
        EXPECT_EQ(caption, QStringLiteral("Makro löschen"));
        shown = text;
    };
    TBibo *bibo = panel.Bibo();
    // Deletes the first entry as a user does (right press, the group menu's
    // entry): the message shown and the entries listed after.
    const auto deleteFirst = [&](QString *file) {
        panel.ShowMacros(folder.path());
        bibo->resize(200, bibo->height());
        bibo->Layout();
        shown.clear();
        *file = bibo->Library().MacroFile(0);
        const int bottom = bibo->Library().EntryBottoms()[0];
        bibo->PressAt(Qt::RightButton, QPoint(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60)));
        emit panel.GroupMenu()->aboutToShow();
        panel.DeleteMacroAction()->trigger();
        return std::make_pair(shown, bibo->Library().Count());
    };
    const auto expected = [](const QString &file, const QString &reason) {
        return QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden (%2).").arg(file, reason);
    };

    QString file;
    // Both files are made read-only, so whichever entry comes first cannot be deleted.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(QStringLiteral("Pumpe.mak"))).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(QStringLiteral("Ventil.mak"))).constData(), 0444), 0);
    auto [message, count] = deleteFirst(&file);
    EXPECT_EQ(message, expected(file, FileErrors::ReadOnlyFile()));
    // The entry stays listed, so two entries remain.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(QFileInfo::exists(file));
    // The permissions are restored before the next case, which needs writable files.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(QStringLiteral("Pumpe.mak"))).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(QStringLiteral("Ventil.mak"))).constData(), 0644), 0);

    // The read-only mount and the delete run in a child process. An empty result means no
    // read-only mount could be made, and that case is skipped.
    const std::optional<QString> inReadOnlyFolder = testsupport::SaveInChildProcess(
        [&] { return testsupport::MountReadOnly(QFile::encodeName(folder.path())); },
        [&] {
            const auto [text, listed] = deleteFirst(&file);
            // The message and the count travel back joined as "text|count".
            return text + QStringLiteral("|%1").arg(listed);
        });
    if (inReadOnlyFolder) {
        EXPECT_EQ(*inReadOnlyFolder, expected(file, FileErrors::Text(EROFS)) + QStringLiteral("|2"));
        EXPECT_TRUE(QFileInfo::exists(file));
    }

    // With writable files and a writable folder, the delete succeeds: no message, and one entry
    // left.
    std::tie(message, count) = deleteFirst(&file);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    // The skip is reported only at the end, after the other cases have run and been checked.
    if (!inReadOnlyFolder)
        GTEST_SKIP() << "no read-only mount could be made here: the read-only folder's row did not run";
}

} // namespace
