// The main window in German, English and French by "SPRACHE.INI", and a
// picture of it with a small circuit in each language for reviewers.
#include "MainWindowSupport.h"
#include "app/Bibo.h"
#include "app/PlatineView.h"
#include "components/logic/LogicClasses.h"
#include "core/library/BiboGenerator.h"
#include "core/model/ClassRegistry.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include "support/TestSupport.h"

namespace {

// One row per language: the index written to the language file, a tag that names the trace and the
// screenshot file, and the texts expected in that language.
struct MenuLanguageCase {
    int language;
    const char *tag;
    const char *fileMenu;
    const char *copy;
    const char *popCopy;
    const char *quit;
    const char *configApplication;
    const char *configHint;
    const char *startHint;
    const char *standardHint;
    const char *tab0;
    const char *slow;
    const char *textHint;
    const char *zoomPlusHint; // not translated
    const char *forum;        // not translated
    const char *question;
    const char *textOnly;
    const char *search;
};

// Index 0 is German, 1 English and 2 French. Both tests loop over this table, so a row added here
// gets the text checks and a screenshot.
const MenuLanguageCase kMenuCases[] = {
    {0, "de", "&Datei", "Kopieren", "Kopieren", "&Beenden", "&Anwendung...", "Konfiguration: Anwendung...",
     "Start (F9)", "Standard", "Hauptschaltung", "Slow", "Neuer Text", "Zoom (plus)", "Internet &Forum...",
     "Möchten Sie die aktuelle Schaltung speichern?", "Nur Text", "Suchen"},
    {1, "en", "&File", "&Copy", "Copy", "&Quit", "&Application...", "Configuration: Application...", "Start (F9)",
     "Edit", "Main circuit", "Slow", "Label", "Zoom (plus)", "Internet &Forum...", "Save changes?", "Text only", "Search"},
    {2, "fr", "&Fichier", "&Copier", "Copier", "&Quitter", "&Application...", "Configuration: Application...",
     "Début (F9)", "Editer", "Circuit principal", "Lente", "Texte", "Zoom (plus)", "Internet &Forum...",
     "Sauvegarder modifications ?", "Texte seul", "Chercher"},
};

using testsupport::S;

TEST_F(MainWindowTest, WindowTextsFollowTheLanguageFile)
{
    // Each case opens a fresh window. Open writes the language file only for a nonzero index, so
    // the German row depends on the previous case having removed the file.
    for (const MenuLanguageCase &c : kMenuCases) {
        SCOPED_TRACE(c.tag);
        TForm1 &f = Open(c.language);
        EXPECT_EQ(f.FileMenu->title(), S(c.fileMenu));
        EXPECT_EQ(f.Act.Copy->text(), S(c.copy));
        EXPECT_EQ(f.Act.PopCopy->text(), S(c.popCopy));
        EXPECT_EQ(f.Act.Quit->text(), S(c.quit));
        EXPECT_EQ(f.Act.ConfigApplication->text(), S(c.configApplication));
        EXPECT_EQ(f.Act.tb_Config->toolTip(), S(c.configHint));
        EXPECT_EQ(f.SB_Start->toolTip(), S(c.startHint));
        EXPECT_EQ(f.StandardBtn->toolTip(), S(c.standardHint));
        EXPECT_EQ(f.TabSet->tabText(0), S(c.tab0));
        EXPECT_EQ(f.cbSpeed->itemText(1), S(c.slow));
        EXPECT_EQ(f.Act.TextTool->toolTip(), S(c.textHint));
        EXPECT_EQ(f.Act.ZoomPlus->toolTip(), S(c.zoomPlusHint));
        EXPECT_EQ(f.Act.Forum->text(), S(c.forum));
        // The title is the same in every language.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Zentrova Studio 4.0"));
        EXPECT_EQ(f.BiboPanel->NamesOnlyBox()->text(), S(c.textOnly));
        EXPECT_EQ(f.BiboPanel->SearchEdit()->placeholderText(), S(c.search));

        // The question before the project is emptied.
        f.PlaceComponent(QStringLiteral("TBTAnd"));
        // AnswerNextMessageBox clicks Cancel 50 ms later, inside the modal loop that
        // AskSaveChanges enters. The box's text is copied to this string first.
        QString question;
        AnswerNextMessageBox(QMessageBox::Cancel, &question);
        // Cancel makes AskSaveChanges return false, so the project keeps the gate.
        EXPECT_FALSE(f.AskSaveChanges());
        EXPECT_EQ(question, S(c.question));
        // The gate that survived Cancel is the Object(0) that the help entry check below selects.
        EXPECT_EQ(f.RootSheet->ObjectCount() > 0, true);

        // The context menu's help entry names the component by its library
        // name.
        f.RootSheet->DeselectAll();
        // With only the gate selected, the context menu offers help for that component.
        f.RootSheet->SetObjectSelected(f.RootSheet->Object(0), true);
        f.ShowSheetMenu();
        EXPECT_TRUE(f.Act.PopHelp->isVisible());
        const QString help = f.Act.PopHelp->text();
        // The expected prefix is picked for the language this window loaded, from the German,
        // English and French choices.
        EXPECT_TRUE(help.startsWith(Sprachen::Pick(QStringLiteral("Hilfe zu ´"), QStringLiteral("Help for ´"),
                                                   QStringLiteral("Aide pour ´"))))
            << help.toStdString();
        EXPECT_TRUE(help.endsWith(QStringLiteral("´")));
        // The help text is one line: no carriage return comes through from the library name.
        EXPECT_FALSE(help.contains(QLatin1Char('\r')));
        // Hides the menu and empties the sheet before the window is destroyed. The language file
        // is then removed so the next case and the next test start from the default language.
        f.BauteilMenu->hide();
        f.RootSheet->DeselectAll();
        f.RootSheet->DeleteSelection();
        form.reset();
        QFile::remove(ProgramFolder() + QStringLiteral("SPRACHE.INI"));
    }
}

// Saves the window with two wired gates as build-dir/screenshots/main-<lang>.png.
TEST_F(MainWindowTest, ScreenshotsInEveryLanguage)
{
    // The screenshots go beside the test program's folder, not into the temporary program folder,
    // so they remain after the test.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    // With the library files the left side shows the library panel.
    RegisterCoreClasses();
    RegisterLogicClasses();
    // The generated library files hold the core and logic classes registered just before. Passing
    // nullptr means no error text is collected.
    ASSERT_TRUE(BiboGenerator::WriteAll(ProgramFolder() + QStringLiteral("EXP_BIBO"), ClassRegistry::Instance(), nullptr));
    for (const MenuLanguageCase &c : kMenuCases) {
        SCOPED_TRACE(c.tag);
        TForm1 &f = Open(c.language);
        // Open leaves the window maximised by default, so it is made normal first. Otherwise the
        // fixed 1024 × 700 geometry would not apply and the pictures could differ in size.
        f.showNormal();
        f.setGeometry(0, 0, 1024, 700);
        PlaceTwoGates(f);
        // An AND gate is added to the right of the two inverters, which sit at x 1000 and 1600.
        f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(2200, 1100));
        f.BiboPanel->SelectGroup(2); // the gates
        // The sheet is fitted to its objects and the scroll view follows it before the grab.
        // processEvents then lets the pending repaints draw.
        f.RootSheet->FitObjects(false);
        f.PlatineScrollbox->FollowSheetView();
        QApplication::processEvents();
        const QImage shot = f.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QString file = folder + QStringLiteral("/main-%1.png").arg(QLatin1String(c.tag));
        EXPECT_TRUE(shot.save(file));

        // The sheet view shows the gates: dark pixels on the white sheet.
        const QImage view = f.PlatineScrollbox->viewport()->grab().toImage();
        // Every second pixel in both directions is sampled; a gray level below 80 counts as dark.
        // On a 1000 × 600 viewport that is 500 × 300 = 150000 samples, of which more than 50 must
        // be dark.
        int dark = 0;
        for (int y = 0; y < view.height(); y += 2)
            for (int x = 0; x < view.width(); x += 2)
                dark += qGray(view.pixel(x, y)) < 80;
        EXPECT_GT(dark, 50);
        form.reset();
        QFile::remove(ProgramFolder() + QStringLiteral("SPRACHE.INI"));
    }
}

TEST_F(MainWindowTest, CopyAndPasteByKeysPlaceACopy)
{
    TForm1 &f = Open();
    TIOBauteil *gate = f.PlaceComponent(QStringLiteral("TBTAnd"));
    ASSERT_NE(gate, nullptr);
    // Copy is enabled because the newly placed gate is left selected. Paste stays off until
    // something has been copied.
    EXPECT_TRUE(f.Act.Copy->isEnabled());
    EXPECT_FALSE(f.Act.Paste->isEnabled());
    QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(f.Act.Paste->isEnabled());
    QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
    // The copy hangs at the pointer until it is placed.
    f.RootSheet->EndPlacing(true);
    // Counts the original gate plus the pasted copy that EndPlacing dropped, so 2.
    int gates = 0;
    for (const auto &o : f.RootSheet->Objects())
        gates += o->ClassName() == QLatin1String("TBTAnd");
    EXPECT_EQ(gates, 2);
}

} // namespace
