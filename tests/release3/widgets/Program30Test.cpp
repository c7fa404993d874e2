// The release-3.0 program's main window: what it offers and lacks, its
// projects (version 3) both ways, and the screenshots of its window,
// library and a dialog of each mechanism in the three languages.
#include "ModalDriver30.h"
#include "ProgramWindow.h"
#include "TestDialogs30.h"
#include "app/Bibo.h"
#include "app/Main.h"
#include "components/AllClasses.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/program/OfficeScript.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboGroups.h"
#include "hardware/HardwareLibrary.h"
#include "core/model/ClassRegistry.h"
#include "core/program/MainState.h"
#include "core/project/HardwareIni.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "core/stream/ProjectHeader.h"
#include "core/stream/ValueStream.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/Frontpl.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "release3/elements/widgets/panel/FPTitelDlg.h"
#include "release3/widgets/Release3Dialogs.h"
#include "support/ProcessSignals.h"
#include "support/ReleaseEdition.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace test30;

namespace {

const char *const kLanguages[] = {"de", "en", "fr"};

// Counts only the sheet's objects whose kind is Component, so objects of other kinds placed on the
// sheet don't count. A window that refused a project is expected to give 0 here.
int Components(const TPlatine &sheet)
{
    return int(std::count_if(sheet.Objects().begin(), sheet.Objects().end(),
                             [](const auto &o) { return o->ObjectKind() == TBauteil::Kind::Component; }));
}

// Grabs the widget as it is drawn now and writes it under the screenshot folder, which is made if
// it is missing. A file that can't be written fails the test with its name, but the test goes on.
void Save(QWidget &w, const QString &name)
{
    EXPECT_TRUE(w.grab().save(QDir(ScreenshotFolder()).filePath(name))) << name.toStdString();
}

// Each test gets its own temporary program folder and at most one program window at a time.
// Members are destroyed in reverse order, so the window goes before the folder, and the dialog
// watches end last.
class Program30Test : public ::testing::Test {
protected:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    // Stops the test when the temporary folder could not be made, since every path built from
    // ProgramFolder would point nowhere.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // The window is released first, then the shared and element dialogs. Language index 0 and
    // stand-alone mode off are put back so the next test starts from them whatever this one set.
    void TearDown() override
    {
        form.reset();
        ReleaseSharedDialogs30();
        UninstallElementDialogs30();
        Sprachen::SetLanguageIndex(0);
        MainState::StandAloneMode = false;
    }

    // Ends in a slash, so callers append a file name directly.
    QString ProgramFolder() const { return folder.path() + QLatin1Char('/'); }

    // The program under its own name in a private program folder, with the
    // library files of its edition.
    TForm1 &Open(const ReleaseInfo &info, int language = 0, bool devices = false)
    {
        // Assigning the new window destroys any previous one. The tests that loop reset the form
        // themselves before opening the next window.
        form = MakeProgramWindow(info, ProgramFolder(), language, devices);
        // Only a release-3.0 window gets the release-3 dialogs; a release-4.0 window keeps its
        // own.
        if (testsupport::EditionOf(info) == Edition::Release30)
            InstallRelease3Dialogs();
        // A failed FormShow is reported but the window is still returned, so later checks show
        // what went wrong.
        EXPECT_TRUE(form->FormShow());
        // A fixed size keeps screenshots and menu geometry alike in every run. processEvents lets
        // the resize and layout take effect before the caller looks.
        form->resize(1000, 700);
        QApplication::processEvents();
        return *form;
    }

    // Schedules one check 50 ms on, which runs inside the nested event loop of a message box
    // opened by the next call. It stores the text of the first visible QMessageBox among the
    // top-level widgets and accepts it. If no box is visible then, nothing is done and text keeps
    // its old value. text must still exist when the timer fires.
    static void AnswerNextMessageBox(QString *text)
    {
        QTimer::singleShot(50, [text] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    *text = box->text();
                    box->accept();
                    return;
                }
        });
    }

    Release::Scoped restore{Release::Current()};
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
};

TEST_F(Program30Test, TheWindowOffersWhatRelease30HasAndNothingElse)
{
    TForm1 &f = Open(Release::Release30());
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Zentrova Studio 3.0")));
    EXPECT_FALSE(MainState::StandAloneMode);
    EXPECT_FALSE(f.Act.CleanUp->isVisible());
    EXPECT_FALSE(f.Act.PanelDelete->isVisible());
    EXPECT_FALSE(f.Act.PanelPrint->isVisible());
    EXPECT_FALSE(f.Act.PanelCopy->isVisible());
    EXPECT_FALSE(f.Act.SupportedHardware->isVisible());
    EXPECT_FALSE(f.Act.Forum->isVisible());
    EXPECT_FALSE(f.Act.ConfigApplication->isVisible());
    EXPECT_FALSE(f.ConfigMenu->menuAction()->isVisible());
    // The project hardware dialog is an entry of the options menu.
    EXPECT_TRUE(f.OptionsMenu->actions().contains(f.Act.ConfigHardware));
    EXPECT_FALSE(f.CloseBibo->isVisible());
    EXPECT_FALSE(f.BiboPanel->SearchEdit()->isVisible());
    // The front panel has no application configuration button, in edit mode neither.
    ASSERT_TRUE(f.FrontPanel());
    EXPECT_FALSE(f.FrontPanel()->InternalBtn->isVisible());
    EXPECT_TRUE(f.FrontPanel()->HWBtn->isVisible());
    // Its settings lie in the program folder itself.
    f.close();
    // The INI is written when the window closes, so it is only checked after close. It must lie in
    // the program folder itself and not in a Settings subfolder.
    EXPECT_TRUE(QFile::exists(ProgramFolder() + QStringLiteral("EXPZEN.INI")));
    EXPECT_FALSE(QFile::exists(ProgramFolder() + QStringLiteral("Settings/EXPZEN.INI")));
}

// The group menu and the plus and minus buttons offer only the groups that
// hold something of the program's edition: release 3.0 has no MIDI,
// hotkeys, controllers or strings, neither program has a ModulBus device.
TEST_F(Program30Test, TheLibraryShowsOnlyGroupsThatHoldSomething)
{
    // Both editions are opened with devices on, so hardware library entries take part in deciding
    // which groups hold something.
    for (const ReleaseInfo &edition : {Release::Release30(), Release::Release40()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition, 0, true);
        std::vector<int> shown, holding;
        for (QAction *branch : f.BiboPanel->GroupMenu()->actions())
            if (branch->menu())
                for (QAction *a : branch->menu()->actions())
                    if (!a->isSeparator())
                        shown.push_back(a->data().toInt());
        // The expected list is built apart from the panel: every group of BiboGroups::MenuItems,
        // in its order and without separators, whose generated library is not empty. Comparing the
        // vectors checks the order of the menu too.
        for (const auto &branch : BiboGroups::MenuItems())
            for (const int g : branch)
                if (g != BiboGroups::kSeparator &&
                    !BiboGenerator::LibraryBytes(g, ClassRegistry::Instance(), HardwareLibrary::Entries()).isEmpty())
                    holding.push_back(g);
        EXPECT_EQ(shown, holding);
        const bool release30 = testsupport::EditionOf(edition) == Edition::Release30;
        // Each listed group must show exactly once in release 4.0 and never in release 3.0.
        for (const int g : {int(BiboGroups::kMidi), BiboGroups::kHotkeysGroup, 34, 35})
            EXPECT_EQ(std::count(shown.begin(), shown.end(), g), release30 ? 0 : 1) << g;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), int(BiboGroups::kModulBus)), 0);
        EXPECT_GT(shown.size(), 35u);

        // Plus walks every shown group once, each with entries, and back to
        // the first; minus walks them backwards.
        f.BiboPanel->SelectGroup(shown.front());
        std::vector<int> walked;
        for (size_t n = 0; n < shown.size(); ++n) {
            walked.push_back(f.BiboPanel->CurrentGroup());
            EXPECT_GT(f.BiboPanel->Bibo()->Library().Count(), 0) << walked.back();
            QTest::mouseClick(f.BiboPanel->PlusButton(), Qt::LeftButton);
        }
        EXPECT_EQ(walked, shown);
        EXPECT_EQ(f.BiboPanel->CurrentGroup(), shown.front());
        // From the first group, one click on minus wraps round to the last shown group.
        QTest::mouseClick(f.BiboPanel->MinusButton(), Qt::LeftButton);
        EXPECT_EQ(f.BiboPanel->CurrentGroup(), shown.back());
        // The window of this edition goes before the next edition's window is opened.
        form.reset();
    }
}

// Opens the front panel menu from the menu bar and clicks an entry, as a
// user does.
void ChooseFromPanelMenu(TForm1 &f, QAction *entry)
{
    // Clicks the menu bar at the centre of the panel menu's title to open the popup, as a mouse
    // user would. The entry is then clicked inside that popup. The ASSERTs end only this helper,
    // and the caller goes on. A watch for the dialog the entry opens must be armed before calling,
    // because the click blocks in it.
    QMenuBar *bar = f.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(f.PanelMenu->menuAction()).center());
    ASSERT_TRUE(f.PanelMenu->isVisible());
    ASSERT_TRUE(entry->isVisible());
    ASSERT_TRUE(entry->isEnabled());
    QTest::mouseClick(f.PanelMenu, Qt::LeftButton, {}, f.PanelMenu->actionGeometry(entry).center());
}

TEST_F(Program30Test, TheTitleLineEntryRenamesThePanelWindow)
{
    // Language index 1 is the one whose entry text is the English "&Title bar...".
    TForm1 &f = Open(Release::Release30(), 1);
    InstallElementDialogs30();
    ASSERT_TRUE(f.FrontPanel());
    TFrontplatte &panel = *f.FrontPanel();
    const QString before = panel.Title();
    EXPECT_EQ(f.Act.PanelTitle->text(), QStringLiteral("&Title bar..."));
    // The first dialog gets a new title typed and is then cancelled, so the panel must keep its
    // old title. The qobject_cast check makes any other dialog fail the test.
    WhenShown([&](QDialog &d) {
        auto *dialog = qobject_cast<TFPTitelDlg *>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Titel->text(), before);
        dialog->Titel->selectAll();
        QTest::keyClicks(dialog->Titel, QStringLiteral("Kesselhaus"));
        dialog->Button1->click(); // Cancel
    });
    ChooseFromPanelMenu(f, f.Act.PanelTitle);
    EXPECT_EQ(panel.Title(), before);

    // The same typing confirmed with OK renames both the panel's title and its window title.
    WhenShown([&](QDialog &d) {
        auto *dialog = qobject_cast<TFPTitelDlg *>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->Titel->selectAll();
        QTest::keyClicks(dialog->Titel, QStringLiteral("Kesselhaus"));
        dialog->Button2->click(); // OK
    });
    ChooseFromPanelMenu(f, f.Act.PanelTitle);
    EXPECT_EQ(panel.Title(), QStringLiteral("Kesselhaus"));
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Kesselhaus"));
}

TEST_F(Program30Test, Release40ReadsTheProjectOfRelease30AndRelease30RefusesOneOf40)
{
    const QString old = ProgramFolder() + QStringLiteral("alt.prj");
    const QString later = ProgramFolder() + QStringLiteral("neu.prj");
    {
        TForm1 &f = Open(Release::Release30());
        ASSERT_TRUE(f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000)));
        ASSERT_TRUE(f.PlaceComponent(QStringLiteral("TBTMonoFlop"), QPoint(1600, 1000)));
        ASSERT_TRUE(f.Files().SaveProject(old));
        form.reset();
    }
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte 3 of the saved file is the header's version, and a release-3.0 project carries 3.
    EXPECT_EQ(uint8_t(file.read(5).at(3)), 3); // the header's version
    {
        TForm1 &f = Open(Release::Release40());
        ASSERT_TRUE(f.Files().OpenProject(old));
        EXPECT_EQ(Components(*f.RootSheet), 2);
        // Reading the old project keeps its file version at 3 in release 4.0. Saving it again as
        // neu.prj gives a file in release 4.0's own format.
        EXPECT_EQ(f.Files().FileVersion, 3);
        ASSERT_TRUE(f.Files().SaveProject(later));
        form.reset();
    }
    // In each of the three languages, release 3.0 must refuse the release-4.0 file with a message
    // containing "41" and load nothing.
    for (int language = 0; language < 3; ++language) {
        TForm1 &f = Open(Release::Release30(), language);
        QString message;
        AnswerNextMessageBox(&message);
        EXPECT_FALSE(f.Files().OpenProject(later));
        EXPECT_TRUE(message.contains(QStringLiteral("41"))) << message.toStdString();
        EXPECT_EQ(Components(*f.RootSheet), 0);
        form.reset();
    }
}

TEST_F(Program30Test, TheBuilderMakesARelease30StandAloneProgram)
{
    // The built release-3.0 editor is the executable the builder packs, and the test is skipped
    // where it isn't there.
    const QString editor = QStringLiteral(ZEN_PROGRAM_DIR_30) + QStringLiteral("/zentrova30");
    if (!QFileInfo::exists(editor))
        GTEST_SKIP() << "the release-3.0 program is not built";
    TForm1 &f = Open(Release::Release30());
    f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000));
    // Writes two settings files into the program folder root. The first letter of the name picks
    // which content each one gets.
    for (const char *name : {"Colors.dat", "SPEED.INI"}) {
        QFile file(ProgramFolder() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name[0] == 'C' ? "ColorA=FF0000\r\n" : "[Speed]\r\nFast=1\r\n");
    }
    // The devices read their own settings files from "Settings" in either
    // program.
    const std::pair<const char *, QByteArray> deviceFiles[] = {
        {"Settings/SERIAL.INI", "[Ports]\r\nCOM5=/dev/ttyUSB0\r\n"},
        {"Settings/LIBRARIES.INI", "[Libraries]\r\nK8055D.dll=libk8055.so\r\n"}};
    // The device files go into the Settings subfolder, and the built folder must hold byte-equal
    // copies at the same relative paths.
    for (const auto &[name, bytes] : deviceFiles) {
        QDir().mkpath(ProgramFolder() + QStringLiteral("Settings"));
        QFile file(ProgramFolder() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Release 3.0's table has no exports: the office suite's script stays.
    QDir().mkpath(ProgramFolder() + QStringLiteral("Office"));
    QFile script(ProgramFolder() + OfficeScript::RelativeName());
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.close();
    TStandAloneBuilder::Sources sources;
    sources.executablePath = editor;
    sources.programFolder = ProgramFolder();
    sources.editorName = Release::Current().executableName;
    TStandAloneBuilder builder(f.Files(), sources);
    // The release-3.0 editor's own name would start as the editor.
    EXPECT_FALSE(builder.RefuseProgramName(QStringLiteral("zentrova30")).isEmpty());
    QTemporaryDir out;
    const QString folder = out.path() + QStringLiteral("/compilation_kessel/");
    ASSERT_TRUE(builder.Build(folder, QStringLiteral("kessel")));
    EXPECT_FALSE(builder.HadErrors()) << builder.StatusLines().join(QLatin1Char('\n')).toStdString();
    // Its settings files lie in the built folder itself.
    for (const char *name : {"Colors.dat", "SPEED.INI", "HARDWARE.INI"})
        EXPECT_TRUE(QFileInfo(folder + QString::fromLatin1(name)).isFile()) << name;
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Settings/HARDWARE.INI")));
    EXPECT_FALSE(QFileInfo::exists(folder + OfficeScript::RelativeName()));
    for (const auto &[name, bytes] : deviceFiles) {
        QFile copy(folder + QString::fromLatin1(name));
        EXPECT_TRUE(copy.open(QIODevice::ReadOnly) && copy.readAll() == bytes) << name;
    }
    // The container holds a release-3.0 project.
    QFile container(folder + QStringLiteral("comp.mod"));
    ASSERT_TRUE(container.open(QIODevice::ReadOnly));
    ValueReader reader(container.readAll());
    // ReadProjectHeader gives the version stored in comp.mod, which must be 3.
    EXPECT_EQ(ReadProjectHeader(reader, true), 3);

    // The built program runs the project until it is told to end.
    form.reset();
    QProcess process;
    ASSERT_TRUE(testsupport::StartOffscreen(process, folder + QStringLiteral("kessel"), folder));
    // Still running after 1.5 s means the program did not end on its own. SIGTERM must then make
    // it exit with code 0 within 10 s.
    EXPECT_FALSE(process.waitForFinished(1500));
    ASSERT_EQ(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    // Closing wrote its hardware settings again, beside itself.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("HARDWARE.INI")).isFile());
}

TEST_F(Program30Test, ScreenshotsOfTheWindowAndItsLibrary)
{
    for (int language = 0; language < 3; ++language) {
        // A fresh window per language, with two components placed, so each screenshot shows a
        // filled sheet. The language code from kLanguages goes into the file names.
        TForm1 &f = Open(Release::Release30(), language);
        f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000));
        f.PlaceComponent(QStringLiteral("TBTTaktgeber"), QPoint(1600, 1000));
        f.show();
        QApplication::processEvents();
        const QString lang = QString::fromLatin1(kLanguages[language]);
        Save(f, QStringLiteral("release30-main-%1.png").arg(lang));
        Save(*f.BiboPanel, QStringLiteral("release30-library-%1.png").arg(lang));
        form.reset();
    }
}

TEST_F(Program30Test, ScreenshotsOfADialogOfEachMechanism)
{
    // No window is opened here; the edition is installed directly and the language is switched per
    // pass.
    Release::Install(Release::Release30());
    for (int language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(uint8_t(language));
        const QString lang = QString::fromLatin1(kLanguages[language]);

        auto component = MakeBauteil<TTestComponent30>();
        TTestComponentDlg30 componentDlg;
        FillBlocked(componentDlg, [&] { componentDlg.Fill(*component); });
        componentDlg.show();
        QApplication::processEvents();
        Save(componentDlg, QStringLiteral("release30-component-dialog-%1.png").arg(lang));

        TTestElement30 element;
        element.userEdit = true;
        // A non-zero Links value and userEdit on give the element dialog filled fields to show.
        element.Links = 1234.5;
        TTestElementDlg30 elementDlg(&element);
        FillBlocked(elementDlg, [&] {
            elementDlg.HintEdit->setText(element.Hint);
            elementDlg.Fill(element);
        });
        elementDlg.show();
        QApplication::processEvents();
        Save(elementDlg, QStringLiteral("release30-element-dialog-%1.png").arg(lang));

        TTestDevice30 device;
        device.BaseAddress = 2;
        TTestDeviceDlg30 deviceDlg;
        // The device dialog is filled from a device with base address 2 and titled with the
        // device's name before it is grabbed.
        deviceDlg.GetKonfigData(device);
        deviceDlg.setWindowTitle(device.Name);
        deviceDlg.show();
        QApplication::processEvents();
        Save(deviceDlg, QStringLiteral("release30-device-dialog-%1.png").arg(lang));
    }
}

} // namespace
