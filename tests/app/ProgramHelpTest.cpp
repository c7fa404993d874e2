// The help as a user of either program meets it, in each language: F1 on
// a placed component, the sheet menu's help entry, Help > Contents, a
// dialog's help button and the library's help square open the help window
// at the topic's title; F1 in the front panel window while designing opens
// the contents; a number without a topic opens the contents and
// names it; the stand-alone builder leaves the help out. The help is made
// by the build's own tool from a small set of topics.
#include "app/Bibo.h"
#include "app/HelpClass.h"
#include "app/Main.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/Publics.h"
#include "core/project/ProjectFiles.h"
#include "frontpanel/widgets/Frontpl.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareLibrary.h"
#include "help/HelpFiles.h"
#include "help/widgets/HelpViewer.h"
#include "help/widgets/HelpWindow.h"
#include "props/HelpButton.h"
#include "ProgramHelpSupport.h"
#include <QAction>
#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

struct HelpLanguage {
    int language;
    const char *flipFlop; // the topic titles of the fixture
    const char *clock;
    const char *contents;
    const char *contentsEntry; // the menu's entry
};

const HelpLanguage kHelpLanguages[] = {
    {0, "RS-FlipFlop", "Taktgenerator 0,1s...1000s", "Inhalt", "&Hilfethemen..."},
    {1, "RS-FF", "Pulse generator 0,1s...1000s", "Contents", "&Contents"},
    {2, "RS-FF", "Impulsion 0,1s...1000s", "Sommaire", "&Contenu"},
};

const ReleaseInfo kPrograms[] = {Release::Release40(), Release::Release30()};

} // namespace

TEST_F(ProgramHelpTest, F1TheSheetMenuAndHelpContentsOpenTheTopicOfWhatIsSelected)
{
    MakeHelp();
    for (const ReleaseInfo &info : kPrograms) {
        for (const HelpLanguage &l : kHelpLanguages) {
            SCOPED_TRACE(info.executableName.toStdString() + " " + std::to_string(l.language));
            TForm1 &f = OpenIn(info, l.language);
            EXPECT_EQ(f.Act.HelpTopics->text(), QString::fromUtf8(l.contentsEntry));
            QWidget *view = f.PlatineScrollbox->viewport();
            TIOBauteil *flipFlop = PlaceWithTheMouse(f, QStringLiteral("TBTRSFF"), QPoint(200, 200));
            ASSERT_TRUE(flipFlop);
            QTest::keyClick(view, Qt::Key_F1);
            ASSERT_EQ(Shown(), QString::fromUtf8(l.flipFlop));
            EXPECT_EQ(HelpViewer::Window()->Collection(), HelpFiles::Collection(ProgramFolder() + info.helpFile, l.language));
            HelpViewer::Close();
            f.Act.PopHelp->trigger();
            EXPECT_EQ(Shown(), QString::fromUtf8(l.flipFlop));
            // With the component selected, Help > Contents shows its topic
            // too; with nothing selected, the contents.
            f.Act.HelpTopics->trigger();
            EXPECT_EQ(Shown(), QString::fromUtf8(l.flipFlop));
            f.CurrentSheet->DeselectAll();
            f.Act.HelpTopics->trigger();
            ASSERT_EQ(Shown(), QString::fromUtf8(l.contents));
            EXPECT_FALSE(HelpViewer::Window()->Notice->isVisible());
            // One help window serves them all; it keeps no program running.
            int windows = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                windows += dynamic_cast<THelpWindow *>(w) != nullptr && w->isVisible();
            EXPECT_EQ(windows, 1);
            EXPECT_FALSE(HelpViewer::Window()->testAttribute(Qt::WA_QuitOnClose));
        }
    }
}

TEST_F(ProgramHelpTest, F1InTheFrontPanelWindowWhileDesigningOpensTheContentsItsHelpButtonTheWindowsTopic)
{
    MakeHelp();
    for (const ReleaseInfo &info : kPrograms) {
        for (const HelpLanguage &l : kHelpLanguages) {
            SCOPED_TRACE(info.executableName.toStdString() + " " + std::to_string(l.language));
            TForm1 &f = OpenIn(info, l.language);
            QTest::keyClick(f.PlatineScrollbox->viewport(), Qt::Key_F12); // the front panel window
            TFrontplatte *panel = f.FrontPanel();
            ASSERT_TRUE(panel && panel->isVisible());
            ASSERT_FALSE(panel->Running());
            QApplication::setActiveWindow(panel);
            QTest::keyClick(panel, Qt::Key_F1);
            ASSERT_EQ(Shown(), QString::fromUtf8(l.contents));
            EXPECT_FALSE(HelpViewer::Window()->Notice->isVisible());
            HelpViewer::Close();
            // The window's help button asks for the window's own topic
            // (which the fixture lacks: the contents name its number).
            panel->HelpBtn->trigger();
            ASSERT_EQ(Shown(), QString::fromUtf8(l.contents));
            ASSERT_TRUE(HelpViewer::Window()->Notice->isVisible());
            EXPECT_TRUE(HelpViewer::Window()->Notice->text().contains(QStringLiteral("5000")));
        }
    }
}

TEST_F(ProgramHelpTest, AComponentWithoutATopicOpensTheContentsNamingItsNumber)
{
    MakeHelp();
    for (const ReleaseInfo &info : kPrograms) {
        SCOPED_TRACE(info.executableName.toStdString());
        TForm1 &f = OpenIn(info, 0);
        TIOBauteil *gate = PlaceWithTheMouse(f, QStringLiteral("TBTOr"), QPoint(200, 200));
        ASSERT_TRUE(gate);
        QTest::keyClick(f.PlatineScrollbox->viewport(), Qt::Key_F1);
        ASSERT_EQ(Shown(), QStringLiteral("Inhalt"));
        ASSERT_TRUE(HelpViewer::Window()->Notice->isVisible());
        EXPECT_TRUE(HelpViewer::Window()->Notice->text().contains(QString::number(gate->HelpId)));
    }
}

TEST_F(ProgramHelpTest, ADialogsHelpButtonOpensItsTopicAndTheHelpTakesTheInput)
{
    MakeHelp();
    for (const ReleaseInfo &info : kPrograms) {
        for (const HelpLanguage &l : kHelpLanguages) {
            SCOPED_TRACE(info.executableName.toStdString() + " " + std::to_string(l.language));
            TForm1 &f = OpenIn(info, l.language);
            TIOBauteil *clock = PlaceWithTheMouse(f, QStringLiteral("TBTTaktgeber"), QPoint(200, 200));
            ASSERT_TRUE(clock);
            QString shown;
            QString shownByKey;
            bool helpTakesInput = false;
            const helpwalk::SeenDialog seen = helpwalk::Catch(
                [&] { EditObjectProperties(*clock); },
                [&](QDialog &d) {
                    // The dialog's own help button, in its button row (no
                    // title bar button, which many desktops do not draw).
                    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
                    THelpButton *button = THelpButton::Of(d);
                    ASSERT_TRUE(button && button->isVisible());
                    EXPECT_EQ(button->text(), THelpButton::Caption());
                    QTest::mouseClick(button, Qt::LeftButton);
                    shown = Shown();
                    // A click through the window system reaches the help
                    // while the dialog waits: the dialog does not block it,
                    // nor does it block the dialog.
                    THelpWindow *help = HelpViewer::Window();
                    QTabBar *tabs = help->Tabs->tabBar();
                    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                                      tabs->mapTo(help, tabs->tabRect(1).center()));
                    helpTakesInput = help->Tabs->currentIndex() == 1 && help->windowModality() == Qt::NonModal &&
                                     QApplication::activeModalWidget() == &d;
                    HelpViewer::Close();
                    // F1 in the dialog asks the same.
                    QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_F1);
                    shownByKey = Shown();
                    HelpViewer::Close();
                },
                false);
            ASSERT_TRUE(seen.opened);
            EXPECT_EQ(shown, QString::fromUtf8(l.clock));
            EXPECT_EQ(shownByKey, QString::fromUtf8(l.clock));
            EXPECT_TRUE(helpTakesInput);
            // Asked from the program's window afterwards, it stands beside it.
            f.Act.HelpTopics->trigger();
            ASSERT_TRUE(HelpViewer::Window());
            EXPECT_EQ(HelpViewer::Window()->windowModality(), Qt::NonModal);
        }
    }
}

// The help open before a dialog asks for the user: the dialog does not
// block it, so it can be read and used while the dialog waits, and the
// dialog still takes the keyboard.
TEST_F(ProgramHelpTest, TheHelpOpenBeforeADialogTakesTheInputWhileTheDialogWaits)
{
    MakeHelp();
    for (const ReleaseInfo &info : kPrograms) {
        SCOPED_TRACE(info.executableName.toStdString());
        TForm1 &f = OpenIn(info, 1);
        TIOBauteil *clock = PlaceWithTheMouse(f, QStringLiteral("TBTTaktgeber"), QPoint(200, 200));
        ASSERT_TRUE(clock);
        f.Act.HelpTopics->trigger();
        THelpWindow *help = HelpViewer::Window();
        ASSERT_TRUE(help);
        ASSERT_EQ(help->Tabs->currentIndex(), 0);
        bool helpTakesInput = false;
        bool dialogWaits = false;
        const helpwalk::SeenDialog seen = helpwalk::Catch(
            [&] { EditObjectProperties(*clock); },
            [&](QDialog &d) {
                QTest::qWait(50); // the window system has seen the dialog
                QTabBar *tabs = help->Tabs->tabBar();
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                                  tabs->mapTo(help, tabs->tabRect(1).center()));
                helpTakesInput = help->Tabs->currentIndex() == 1;
                dialogWaits = QApplication::activeModalWidget() == &d && d.isVisible();
                d.reject();
            },
            false);
        ASSERT_TRUE(seen.opened);
        EXPECT_TRUE(helpTakesInput);
        EXPECT_TRUE(dialogWaits);
        HelpViewer::Close();
    }
}

TEST_F(ProgramHelpTest, ADeviceOpensTheTopicNamingItsClass)
{
    MakeHelp();
    for (const ReleaseInfo &info : kPrograms) {
        SCOPED_TRACE(info.executableName.toStdString());
        TForm1 &f = OpenIn(info, 2);
        // From the library's help square of its entry.
        f.BiboPanel->SelectGroup(DeviceRegistry::Instance().LibraryGroup(QStringLiteral("TrPort")));
        TBibo *bibo = f.BiboPanel->Bibo();
        int entry = -1;
        for (int i = 0; i < bibo->Library().Count() && entry < 0; ++i)
            if (HelpClassOf(*bibo->Library().Entry(i)) == QLatin1String("TrPort"))
                entry = i;
        ASSERT_GE(entry, 0);
        const int bottom = bibo->Library().EntryBottoms()[size_t(entry)];
        QTest::mouseClick(bibo, Qt::LeftButton, {}, QPoint(5, TBiboLibrary::ToDevice(bottom) - 3));
        EXPECT_EQ(Shown(), QStringLiteral("Port-Lecture"));
        HelpViewer::Close();
        // F1 on a hardware component holding it.
        TBauteil *host = f.CurrentSheet->AppendObject(HardwareLibrary::CreateHost(QStringLiteral("TrPort")));
        f.CurrentSheet->DeselectAll();
        host->SetSelected(true);
        QTest::keyClick(f.PlatineScrollbox->viewport(), Qt::Key_F1);
        EXPECT_EQ(Shown(), QStringLiteral("Port-Lecture"));
    }
}

TEST_F(ProgramHelpTest, TheLibrarysHelpSquareOpensTheTopicOfItsEntry)
{
    MakeHelp();
    for (const ReleaseInfo &info : kPrograms) {
        SCOPED_TRACE(info.executableName.toStdString());
        TForm1 &f = OpenIn(info, 1);
        f.BiboPanel->SelectGroup(BiboGenerator::GroupOf(QStringLiteral("TBTRSFF")));
        TBibo *bibo = f.BiboPanel->Bibo();
        int entry = -1;
        for (int i = 0; i < bibo->Library().Count() && entry < 0; ++i)
            if (bibo->Library().Entry(i)->ClassName() == QLatin1String("TBTRSFF"))
                entry = i;
        ASSERT_GE(entry, 0);
        const int bottom = bibo->Library().EntryBottoms()[size_t(entry)];
        QTest::mouseClick(bibo, Qt::LeftButton, {}, QPoint(5, TBiboLibrary::ToDevice(bottom) - 3));
        EXPECT_EQ(Shown(), QStringLiteral("RS-FF"));
    }
}

TEST_F(ProgramHelpTest, TheStandAloneBuilderLeavesTheHelpOut)
{
    MakeHelp();
    TForm1 &f = OpenIn(Release::Release40(), 0);
    f.PlaceComponent(QStringLiteral("TBTRSFF"), QPoint(1000, 1000));
    ASSERT_TRUE(f.Files().SaveProject(ProgramFolder() + QStringLiteral("flipflop.prj")));
    TStandAloneBuilder::Sources sources;
    sources.executablePath = QCoreApplication::applicationFilePath();
    sources.programFolder = ProgramFolder();
    sources.editorName = QStringLiteral("zentrova40");
    TStandAloneBuilder builder(f.Files(), sources);
    QTemporaryDir out;
    const QString folder = out.path() + QStringLiteral("/compilation_flipflop/");
    ASSERT_TRUE(builder.Build(folder, QStringLiteral("flipflop")));
    EXPECT_FALSE(builder.HadErrors()) << builder.StatusLines().join(QLatin1Char('\n')).toStdString();
    QStringList built;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        built << QDir(folder).relativeFilePath(it.next());
    ASSERT_FALSE(built.isEmpty());
    for (const QString &name : built)
        EXPECT_FALSE(name.contains(QStringLiteral("Help"), Qt::CaseInsensitive) || name.endsWith(QStringLiteral(".qhc")) ||
                     name.endsWith(QStringLiteral(".qch")))
            << name.toStdString();
}
