// The stand-alone program builder: the folder it builds from a project, the
// built program running that project, and what it refuses.
#include "MainWindowSupport.h"
#include "core/widgets/Dlg_Compiler.h"
#include "components/logic/Bt_RAM_ROM.h"
#include "components/logic/MemoryFileCollector.h"
#include "core/project/HardwareIni.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectFiles.h"
#include "core/program/OfficeScript.h"
#include "core/program/Publics.h"
#include "core/simulation/SimulationControl.h"
#include "core/builder/BuildReplacement.h"
#include "core/builder/DebugInfo.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/program/OfficeScript.h"
#include "core/files/SaveNotes.h"
#include "core/files/SaveSteps.h"
#include "core/stream/ValueStream.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/email/MailAccounts.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "support/ProcessSignals.h"
#include "components/panel_io/programstart/ProgramStarter.h"
#include <QTest>
#include <sys/prctl.h>
#include <QImage>
#include "support/FileSizeLimit.h"
#include "core/files/FileErrors.h"
#include "support/PrivateMounts.h"
#include "support/ReadOnlySaves.h"
#include "support/TestSupport.h"
#include <QDirIterator>
#include <QMap>
#include <cstring>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <csignal>
#include <sys/mount.h>
#include <unistd.h>
#include <utility>

using testsupport::FileBytes;

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // An old date, so that a copy with the build's date tells itself apart.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime(QDate(2001, 5, 4), QTime(12, 0)), QFileDevice::FileModificationTime);
}

// The section names of a 64-bit little-endian ELF file, read from its
// section headers; empty for anything else.
QStringList ElfSections(const QString &path)
{
    const QByteArray elf = FileBytes(path);
    const auto at = [&elf](qsizetype offset, int size) -> uint64_t {
        if (offset < 0 || offset + size > elf.size())
            return 0;
        uint64_t v = 0;
        std::memcpy(&v, elf.constData() + offset, size_t(size));
        return v;
    };
    if (!elf.startsWith(QByteArray("\x7f" "ELF", 4)) || elf.size() < 64 || elf[4] != 2 || elf[5] != 1)
        return {};
    const auto sections = qsizetype(at(0x28, 8));
    const auto size = int(at(0x3A, 2));
    const auto count = int(at(0x3C, 2));
    const auto namesIndex = int(at(0x3E, 2));
    const auto names = qsizetype(at(sections + qsizetype(namesIndex) * size + 0x18, 8));
    QStringList list;
    for (int i = 0; i < count; ++i) {
        const auto name = qsizetype(at(sections + qsizetype(i) * size, 4));
        if (names + name < elf.size())
            list << QString::fromLatin1(elf.constData() + names + name);
    }
    return list;
}

// Every file below `folder` with its bytes.
QMap<QString, QByteArray> FolderContents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), FileBytes(path));
    }
    return files;
}

class StandAloneBuilderTest : public MainWindowTest {
protected:
    TStandAloneBuilder::Sources MakeSources() const
    {
        TStandAloneBuilder::Sources s;
        s.executablePath = BuiltProgram();
        s.programFolder = ProgramFolder();
        s.editorName = QStringLiteral("zentrova40");
        s.collectors = {&memoryFiles};
        return s;
    }
    // The built `program` started as it starts from its folder under its
    // own name, in this process: a stand-alone window.
    void StartBuiltProgram(const QString &program)
    {
        TForm1::StartUp startUp;
        startUp.programFolder = QFileInfo(program).path() + QLatin1Char('/');
        startUp.executablePath = program;
        startUp.splashMilliseconds = 0;
        form = std::make_unique<TForm1>(startUp);
        ASSERT_TRUE(MainState::StandAloneMode);
        ASSERT_TRUE(form->FormShow());
    }
    // The sources with a program of `bytes` in place of the editor.
    TStandAloneBuilder::Sources FakeProgramSources(const QByteArray &bytes) const
    {
        TStandAloneBuilder::Sources s = MakeSources();
        s.executablePath = elsewhere.path() + QStringLiteral("/fake-program");
        WriteFile(s.executablePath, bytes);
        return s;
    }
    TBTSpeicher *PlaceRom(TForm1 &f, const QString &fileName, int x)
    {
        auto *rom = dynamic_cast<TBTSpeicher *>(f.PlaceComponent(QStringLiteral("TBTROM"), QPoint(x, 3000)));
        EXPECT_NE(rom, nullptr);
        if (rom) {
            rom->AutoLoad = true;
            rom->FileName = fileName;
        }
        return rom;
    }
    // Two gates, a ROM that reads "Table.hex" from another folder, and the
    // language, colours and COM settings beside the program.
    void PlaceProjectWithSettings(TForm1 &f)
    {
        PlaceTwoGates(f);
        const QString table = elsewhere.path() + QStringLiteral("/Table.hex");
        WriteFile(table, "0A\n1B\n2C\n");
        PlaceRom(f, table, 2000);
        WriteFile(ProgramFolder() + QStringLiteral("Sprache.ini"), "[Sprache]\r\nSprache=0\r\n");
        WriteFile(ProgramFolder() + QStringLiteral("Settings/Colors.dat"), "ColorA=FF0000\r\n");
        WriteFile(ProgramFolder() + QStringLiteral("Settings/SERIAL.INI"), "[Ports]\r\nCOM5=/dev/ttyUSB0\r\n");
        WriteFile(ProgramFolder() + OfficeScript::RelativeName(), "# the office suite's script\n");
    }
    bool HasError(const QStringList &lines) const
    {
        for (const QString &l : lines)
            if (l.contains(TStandAloneBuilder::ErrorMark()) || l.contains(QStringLiteral("***")))
                return true;
        return false;
    }

    // The last line of a build that failed and left the folder as it was.
    static QString LeftAsItWas()
    {
        return Sprachen::Pick(
            QStringLiteral("Das Programm wurde wegen Fehlern nicht erstellt; der Ordner bleibt, wie er war."),
            QStringLiteral("The program was not built because of errors; the folder is left as it was."),
            QStringLiteral("Le programme n'a pas été créé à cause d'erreurs ; le dossier reste tel qu'il était."));
    }

    TMemoryFileCollector memoryFiles;
    QTemporaryDir elsewhere;
};

TEST_F(StandAloneBuilderTest, BuildsTheWholeFolderAndTheProgramRunsIt)
{
    if (!QFileInfo::exists(BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    TForm1 &f = Open();
    PlaceProjectWithSettings(f);
    WriteFile(ProgramFolder() + QStringLiteral("Settings/LIBRARIES.INI"), "[Libraries]\r\ncbw32.dll=libuldaq.so\r\n");
    WriteFile(TSimulationControl::SpeedFileName(ProgramFolder()), "[Speed]\r\nFast=1\r\n");
    const QString projectName = ProgramFolder() + QStringLiteral("Mixer.prj");
    ASSERT_TRUE(f.Files().SaveProject(projectName));

    TStandAloneBuilder builder(f.Files(), MakeSources());
    const QString folder = elsewhere.path() + QStringLiteral("/out/compilation_mixer/");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    ASSERT_TRUE(builder.Build(folder, QStringLiteral("myplant")));
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    const QStringList lines = builder.StatusLines();
    EXPECT_FALSE(builder.HadErrors()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(HasError(lines)) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.first(), folder + QStringLiteral(" ... OK"));
    EXPECT_EQ(lines.last(), QStringLiteral("Fertig."));
    EXPECT_TRUE(lines.contains(QStringLiteral("myplant ... OK")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Table.hex ... OK")));
    EXPECT_TRUE(lines.contains(QStringLiteral("comp.mod ... OK")));

    // The editor keeps its project name and the folder where components
    // look for their files.
    EXPECT_EQ(f.Files().ProjectFileName(), projectName);
    EXPECT_EQ(Publics::ProjectFolder(), ProgramFolder());

    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("Settings")).isDir());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("Data")).isDir());
    const QString program = folder + QStringLiteral("myplant");
    EXPECT_EQ(builder.BuiltProgram(), program);
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    // The copy carries no debug information; the editor's own may.
    const QStringList sections = ElfSections(program);
    EXPECT_TRUE(sections.contains(QStringLiteral(".text")));
    EXPECT_TRUE(sections.filter(QStringLiteral(".debug_")).isEmpty()) << sections.join(' ').toStdString();
    if (ElfSections(BuiltProgram()).contains(QStringLiteral(".debug_info"))) {
        EXPECT_LT(QFileInfo(program).size(), QFileInfo(BuiltProgram()).size() / 2);
    }
    // Nothing of the build's own work is left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(
                  QStringLiteral(".zentrova")),
              QStringList());

    // The container: 59 random integers, then a project the reader takes in
    // its stand-alone form.
    const QByteArray container = FileBytes(folder + QStringLiteral("comp.mod"));
    ValueReader prefix(container);
    for (int i = 0; i < 59; ++i) {
        const int32_t v = prefix.ReadInteger();
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 30000);
    }
    EXPECT_NO_THROW(ProjectFile::ReadWholeFile(container, true));

    // Copies carry the build's date; sources keep theirs.
    for (const QString &name : {QStringLiteral("Sprache.ini"), QStringLiteral("Settings/Colors.dat"),
                                QStringLiteral("Settings/LIBRARIES.INI"), QStringLiteral("Settings/SERIAL.INI"),
                                QStringLiteral("Table.hex"), QStringLiteral("myplant")}) {
        const QFileInfo copy(folder + name);
        ASSERT_TRUE(copy.isFile()) << name.toStdString();
        EXPECT_GE(copy.lastModified(), before) << name.toStdString();
        EXPECT_LE(copy.lastModified(), after) << name.toStdString();
    }
    EXPECT_EQ(FileBytes(folder + QStringLiteral("Table.hex")), QByteArray("0A\n1B\n2C\n"));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("Settings/Colors.dat")), QByteArray("ColorA=FF0000\r\n"));
    // The COM map goes along: the built program's COM 5 is the same USB adapter.
    EXPECT_EQ(FileBytes(folder + QStringLiteral("Settings/SERIAL.INI")), QByteArray("[Ports]\r\nCOM5=/dev/ttyUSB0\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Settings/SERIAL.INI ... OK")));
    // So does the script the table's exports reach the office suite with.
    EXPECT_EQ(FileBytes(folder + OfficeScript::RelativeName()), QByteArray("# the office suite's script\n"));
    const QString speed = TSimulationControl::SpeedFileName(folder);
    EXPECT_EQ(FileBytes(speed), QByteArray("[Speed]\r\nFast=1\r\n"));
    EXPECT_GE(QFileInfo(speed).lastModified(), before);
    // No hardware components: the settings file is there and empty.
    EXPECT_TRUE(QFileInfo(HardwareIni::FileName(folder)).isFile());
    EXPECT_TRUE(FileBytes(HardwareIni::FileName(folder)).trimmed().isEmpty());

    // The built program starts under its own name and runs the project until
    // it is told to end.
    form.reset();
    QProcess process;
    ASSERT_TRUE(testsupport::StartOffscreen(process, program, folder));
    ASSERT_TRUE(testsupport::WaitForSignalHandler(process.processId(), SIGTERM));
    ASSERT_EQ(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // A stand-alone program writes no editor options.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Settings/EXPZEN.INI")));
}

// A panel designed at 780 x 750, as large as the test screen (800 x 800)
// holds it: the built program shows it at that size and place. Without
// "Grösse einstellbar" the user cannot resize it, with it the window is
// sizeable and has its minimise and maximise buttons.
TEST_F(StandAloneBuilderTest, TheBuiltProgramShowsThePanelAtItsDesignedSizeAndPlace)
{
    const QRect designed(10, 30, 780, 750);
    const struct {
        bool sizeable;
        int language;
        const char *tag;
    } cases[] = {{false, 0, "de"}, {true, 1, "en"}, {false, 2, "fr"}};
    for (const auto &c : cases) {
        const bool sizeable = c.sizeable;
        SCOPED_TRACE(c.tag);
        TForm1 &f = Open(c.language);
        PlaceTwoGates(f);
        // A panel a user builds in the first hour, spread over the window.
        const struct {
            const char *component;
            QPoint at;
        } parts[] = {{"TBTSchalter", {40, 40}},  {"TBTPoti", {160, 40}},    {"TBTLed", {300, 50}},
                     {"TBTZeiger", {40, 200}},   {"TBTNumDisplay", {300, 200}}, {"TBTGraf", {420, 40}},
                     {"TBT_Scope", {320, 420}}};
        int x = 3000;
        for (const auto &part : parts) {
            TIOBauteil *placed = f.PlaceComponent(QString::fromLatin1(part.component), QPoint(x, 3000));
            ASSERT_NE(placed, nullptr) << part.component;
            ASSERT_NE(placed->FrontElement, nullptr) << part.component;
            // Out of its selection frame, so the page keeps the new place.
            f.FrontPanel()->MainDesign()->Deselect(-1);
            placed->FrontElement->move(part.at);
            x += 600;
        }
        if (auto *scope = f.FrontPanel()->MainDesign()->Elements().back())
            scope->resize(440, 300);
        TFrontPanelWindowRecord r = f.FrontPanel()->Record();
        r.Left = designed.left();
        r.Top = designed.top();
        r.Width = designed.width();
        r.Height = designed.height();
        r.Skalierbar = sizeable;
        f.FrontPanel()->ApplyRecord(r);
        // One step a millisecond, so that the started program keeps the
        // event loop.
        f.Simulation().FastSpeed = false;
        ASSERT_TRUE(f.Simulation().WriteSpeedSetting());
        TStandAloneBuilder::Sources sources = MakeSources();
        const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
        WriteFile(exe, "#!/bin/sh\n");
        sources.executablePath = exe;
        TStandAloneBuilder builder(f.Files(), sources);
        const QString folder = elsewhere.path() + QLatin1Char('/') + QLatin1String(c.tag) + QLatin1Char('/');
        ASSERT_TRUE(builder.Build(folder, QStringLiteral("plant")));
        EXPECT_FALSE(builder.HadErrors()) << builder.StatusLines().join(QLatin1Char('\n')).toStdString();
        form.reset();

        ASSERT_NO_FATAL_FAILURE(StartBuiltProgram(folder + QStringLiteral("plant")));
        QApplication::processEvents();
        TFrontplatte *panel = form->FrontPanel();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->Running());
        EXPECT_EQ(panel->geometry(), designed);
        EXPECT_EQ(panel->ScrollBox->viewport()->width(), designed.width());
        if (sizeable) {
            EXPECT_LT(panel->minimumWidth(), designed.width());
            EXPECT_EQ(panel->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            EXPECT_TRUE(panel->windowFlags() & Qt::WindowMaximizeButtonHint);
        } else {
            EXPECT_EQ(panel->minimumSize(), designed.size());
            EXPECT_EQ(panel->maximumSize(), designed.size());
            EXPECT_FALSE(panel->windowFlags() & Qt::WindowMaximizeButtonHint);
        }
        EXPECT_EQ(panel->MainDesign()->Elements().size(), 7u);
        const QString pictures = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(pictures);
        EXPECT_TRUE(panel->grab().save(pictures + QStringLiteral("/standalone-panel-%1.png").arg(QLatin1String(c.tag))));
        form->Simulation().SB_StopClick();
        form.reset();
        MainState::StandAloneMode = false;
    }
}

TEST_F(StandAloneBuilderTest, RefusesNamesWithFoldersAndTheEditorsOwnName)
{
    TForm1 &f = Open();
    TStandAloneBuilder builder(f.Files(), MakeSources());
    const struct {
        const char *name;
        bool refused;
    } cases[] = {
        {"plant", false},       {"My Plant 2", false}, {"../plant", true},   {"sub/plant", true},
        {"..\\plant", true},    {"C:plant", true},     {"zentrova40", true}, {"ZENTROVA40.exe", true},
        {"", true},             {"..", true},           {"zentrova30", false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(!builder.RefuseProgramName(name).isEmpty(), c.refused) << c.name;
        if (!c.refused)
            continue;
        const QString folder = elsewhere.path() + QStringLiteral("/refused/");
        EXPECT_FALSE(builder.Build(folder, name)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(folder)) << c.name;
        EXPECT_TRUE(builder.HadErrors());
    }
    EXPECT_TRUE(builder.RefuseProgramName(QStringLiteral("zentrova40")).contains(QStringLiteral("Editor")));
    Sprachen::SetLanguageIndex(1);
    EXPECT_TRUE(builder.RefuseProgramName(QStringLiteral("zentrova40")).contains(QStringLiteral("editor's own name")));
    EXPECT_TRUE(builder.RefuseProgramName(QStringLiteral("a/b")).contains(QStringLiteral("must not contain")));
}

// Two memory files of one name from different folders would land on one
// file: the second is an error line, not a second "OK". The same file named
// twice is copied once.
TEST_F(StandAloneBuilderTest, ReportsTwoFilesOfOneName)
{
    TForm1 &f = Open();
    const QString first = elsewhere.path() + QStringLiteral("/a/Table.hex");
    const QString second = elsewhere.path() + QStringLiteral("/b/TABLE.hex");
    WriteFile(first, "01\n");
    WriteFile(second, "02\n");
    PlaceRom(f, first, 1000);
    PlaceRom(f, first, 2000);
    PlaceRom(f, second, 3000);
    // A missing file fails its own line; the build goes on.
    PlaceRom(f, elsewhere.path() + QStringLiteral("/Missing.hex"), 4000);
    TStandAloneBuilder::Sources sources = MakeSources();
    sources.executablePath = first;   // any file: this test looks at the named files only
    TStandAloneBuilder builder(f.Files(), sources);
    Publics::SetProjectFolder(elsewhere.path() + QStringLiteral("/project/"));
    const QString folder = elsewhere.path() + QStringLiteral("/out/");
    EXPECT_FALSE(builder.Build(folder, QStringLiteral("plant")));
    const QStringList lines = builder.StatusLines();
    EXPECT_EQ(lines.filter(QStringLiteral("Table.hex ... OK")).size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    const QStringList collisions = lines.filter(QStringLiteral("TABLE.hex ... ") + TStandAloneBuilder::ErrorMark());
    ASSERT_EQ(collisions.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(collisions.first().contains(QStringLiteral("TABLE.hex")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Missing.hex ... ") + TStandAloneBuilder::ErrorMark()));
    EXPECT_TRUE(builder.HadErrors());
    // A build with errors builds nothing: the folder it made is gone again.
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Das Programm wurde wegen Fehlern nicht erstellt")));
    EXPECT_TRUE(builder.BuiltProgram().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The unnamed project still finds its files where it did before.
    EXPECT_EQ(Publics::ProjectFolder(), elsewhere.path() + QStringLiteral("/project/"));
}

// On a full disk the build fails with its message and the previous build in
// the folder stays byte for byte; the temporary files go.
TEST_F(StandAloneBuilderTest, FailedBuildLeavesThePreviousBuild)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    const QString table = elsewhere.path() + QStringLiteral("/Table.hex");
    WriteFile(table, "0A\n1B\n");
    PlaceRom(f, table, 2000);
    TStandAloneBuilder::Sources sources = MakeSources();
    const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
    WriteFile(exe, QByteArray(256 * 1024, 'A'));
    sources.executablePath = exe;
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    {
        TStandAloneBuilder builder(f.Files(), sources);
        ASSERT_TRUE(builder.Build(folder, QStringLiteral("plant")))
            << builder.StatusLines().join(QLatin1Char('\n')).toStdString();
    }
    const QMap<QString, QByteArray> before = FolderContents(folder);
    ASSERT_EQ(before.value(QStringLiteral("plant")), QByteArray(256 * 1024, 'A'));
    ASSERT_TRUE(before.contains(QStringLiteral("comp.mod")));

    // The next build would change every file.
    WriteFile(exe, QByteArray(256 * 1024, 'B'));
    WriteFile(table, "FF\n");
    PlaceRom(f, table, 4000);
    const auto run = testsupport::RunWithFileSizeLimit(64 * 1024, [&] {
        TStandAloneBuilder builder(f.Files(), sources);
        const bool built = builder.Build(folder, QStringLiteral("plant"));
        const QStringList lines = builder.StatusLines();
        return !built && builder.HadErrors() && !lines.filter(QStringLiteral("plant ... ") + TStandAloneBuilder::ErrorMark()).isEmpty() &&
               lines.last().startsWith(QStringLiteral("Das Programm wurde wegen Fehlern nicht erstellt"));
    });
    EXPECT_EQ(run, testsupport::LimitedRun::Succeeded);
    EXPECT_EQ(FolderContents(folder), before);

    // With room on the disk the same build replaces the previous one.
    TStandAloneBuilder builder(f.Files(), sources);
    ASSERT_TRUE(builder.Build(folder, QStringLiteral("plant")));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("plant")), QByteArray(256 * 1024, 'B'));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("Table.hex")), QByteArray("FF\n"));
    EXPECT_NE(FileBytes(folder + QStringLiteral("comp.mod")), before.value(QStringLiteral("comp.mod")));
}

// A build replaces the previous build's files the way a save replaces a
// file: one there that may not be written (by its mode, for root too, or in
// a read-only folder) stops the build with the reason in the current
// language and the whole folder as it was; every replaced file keeps its
// mode, and root's build keeps another user's owner and group. Every build
// brings other bytes, so a folder replaced in part shows.
TEST_F(StandAloneBuilderTest, ABuildReplacesTheOldFilesAsASaveDoes)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    TStandAloneBuilder::Sources sources = MakeSources();
    const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
    const QString table = elsewhere.path() + QStringLiteral("/Table.hex");
    PlaceRom(f, table, 2000);
    sources.executablePath = exe;
    int round = 0;
    // What the user is shown: nothing when it was built, else its error
    // lines, each ending in the reason in brackets, and the last line,
    // which says the folder is as it was; and so it must be.
    const auto build = [&](const QString &folder) {
        ++round;
        WriteFile(exe, QByteArray(4096, char('A' + round % 26)));
        WriteFile(table, QByteArray::number(round) + "\n");
        const QMap<QString, QByteArray> before = FolderContents(folder);
        TStandAloneBuilder builder(f.Files(), sources);
        if (builder.Build(folder + QLatin1Char('/'), QStringLiteral("plant")))
            return QString();
        const QStringList lines = builder.StatusLines();
        const QStringList errors = lines.filter(TStandAloneBuilder::ErrorMark());
        if (FolderContents(folder) != before)
            return QStringLiteral("the folder changed: ") + lines.join(QLatin1Char('\n'));
        if (lines.last() != LeftAsItWas())
            return QStringLiteral("the last line is wrong: ") + lines.last();
        return errors.isEmpty() ? QStringLiteral("a failed build without an error line")
                                : errors.join(QLatin1Char('\n')) + QLatin1Char('.');
    };
    testsupport::ExpectReadOnlySavesNameTheirReason({
        {"stand-alone build",
         [&](const QString &folder) {
             EXPECT_EQ(build(folder), QString());
             return folder + QStringLiteral("/comp.mod");
         },
         [&](const QString &path) { return build(QFileInfo(path).absolutePath()); }},
    });
}

// A build whose files may not all go in: a "Settings" folder that takes no
// file (for a user without root's powers) or that is another file system.
// The files moved before the failing one go back: the folder is as it was,
// and the last line says so.
TEST_F(StandAloneBuilderTest, AFolderThatTakesNoFileLeavesThePreviousBuild)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    const QString table = elsewhere.path() + QStringLiteral("/Table.hex");
    PlaceRom(f, table, 2000);
    TStandAloneBuilder::Sources sources = MakeSources();
    const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
    sources.executablePath = exe;
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    const QByteArray settings = QFile::encodeName(folder + QStringLiteral("Settings"));
    int round = 0;
    // Builds with other bytes than before; gives what went wrong, empty
    // when the build failed at a settings file and left the folder whole.
    const auto build = [&](const QString &reason) {
        ++round;
        WriteFile(exe, QByteArray(4096, char('A' + round)));
        WriteFile(table, QByteArray::number(round) + "\n");
        const QMap<QString, QByteArray> before = FolderContents(folder);
        TStandAloneBuilder builder(f.Files(), sources);
        if (builder.Build(folder, QStringLiteral("plant")))
            return QStringLiteral("built");
        const QStringList lines = builder.StatusLines();
        const QString all = lines.join(QLatin1Char('\n'));
        if (FolderContents(folder) != before)
            return QStringLiteral("the folder changed: ") + all;
        if (lines.last() != LeftAsItWas())
            return QStringLiteral("the last line is wrong: ") + all;
        const QStringList errors = lines.filter(TStandAloneBuilder::ErrorMark());
        if (errors.size() != 1 || !errors[0].startsWith(QStringLiteral("Settings/")) ||
            !errors[0].endsWith(QStringLiteral("(%1)").arg(reason)))
            return QStringLiteral("the error line is wrong: ") + all;
        return QString();
    };
    {
        TStandAloneBuilder first(f.Files(), sources);
        WriteFile(exe, QByteArray(4096, 'A'));
        WriteFile(table, "0\n");
        ASSERT_TRUE(first.Build(folder, QStringLiteral("plant")));
    }
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("Settings/HARDWARE.INI")));

    const struct {
        const char *name;
        int code;
        std::function<bool()> prepare; // in the child that builds
    } rows[] = {
        {"a read-only Settings folder", EACCES,
         [&] { return ::chmod(settings.constData(), 0555) == 0 && testsupport::GiveUpModeOverride(); }},
        {"Settings on another file system", EXDEV,
         [&] {
             return testsupport::EnterPrivateMounts() &&
                    ::mount(settings.constData(), settings.constData(), nullptr, MS_BIND, nullptr) == 0;
         }},
    };
    QStringList notMade;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QString> outcome =
            testsupport::SaveInChildProcess(row.prepare, [&] { return build(FileErrors::Text(row.code)); });
        ::chmod(settings.constData(), 0755);
        if (!outcome) {
            notMade << QString::fromLatin1(row.name);
            continue;
        }
        EXPECT_EQ(*outcome, QString());
    }
    // Where it may write again, the same build goes in.
    EXPECT_EQ(build(QString()), QStringLiteral("built"));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("Table.hex")), QByteArray::number(round) + "\n");
    if (!notMade.isEmpty())
        GTEST_SKIP() << "could not be made here: " << notMade.join(QStringLiteral(", ")).toStdString();
}

// What the replaced files had stays: the program keeps its owner and group
// and may run wherever it could be read (a program of mode 0644 would be
// built and never start); a link in the folder stays a link, and the file
// it points to is replaced as a save replaces it. A work folder that a
// killed build left behind goes.
TEST_F(StandAloneBuilderTest, ABuildKeepsWhatTheOldFilesHad)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    TStandAloneBuilder::Sources sources = MakeSources();
    const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
    sources.executablePath = exe;
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    const QString program = folder + QStringLiteral("plant");
    const QString container = elsewhere.path() + QStringLiteral("/kept/anlage.mod");
    const bool root = ::geteuid() == 0;
    const std::pair<long, long> owner = root ? std::make_pair(4242L, 4243L)
                                             : std::make_pair(long(::geteuid()), long(::getegid()));
    int round = 0;
    const auto build = [&] {
        WriteFile(exe, QByteArray(4096, char('A' + ++round)));
        TStandAloneBuilder builder(f.Files(), sources);
        const bool built = builder.Build(folder, QStringLiteral("plant"));
        EXPECT_TRUE(built) << builder.StatusLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(builder.StatusLines().last(), QStringLiteral("Fertig."));
        return built;
    };
    ASSERT_TRUE(build());
    WriteFile(container, "alt");
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("comp.mod")));
    ASSERT_TRUE(QFile::link(container, folder + QStringLiteral("comp.mod")));
    ASSERT_EQ(::chown(QFile::encodeName(container).constData(), uid_t(owner.first), gid_t(owner.second)), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(container).constData(), 0640), 0);
    const QString leftover = folder + QStringLiteral(".zentrova-build-Ab12Cd");
    WriteFile(leftover + QStringLiteral("/new/plant"), "half a program");

    const struct {
        int mode, built;
    } rows[] = {{0644, 0755}, {0640, 0750}, {0600, 0700}, {0604, 0705}, {0755, 0755}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << std::oct << row.mode);
        const QByteArray name = QFile::encodeName(program);
        ASSERT_EQ(::chown(name.constData(), uid_t(owner.first), gid_t(owner.second)), 0);
        ASSERT_EQ(::chmod(name.constData(), mode_t(row.mode)), 0);
        const QByteArray before = FileBytes(container);
        ASSERT_TRUE(build());
        EXPECT_EQ(FileBytes(program), QByteArray(4096, char('A' + round)));
        EXPECT_EQ(testsupport::ModeOf(program), row.built) << std::oct << testsupport::ModeOf(program);
        EXPECT_EQ(testsupport::OwnerOf(program), owner);
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("comp.mod")).isSymLink());
        EXPECT_NE(FileBytes(container), before);
        EXPECT_NO_THROW(ProjectFile::ReadWholeFile(FileBytes(container), true));
        EXPECT_EQ(testsupport::ModeOf(container), 0640);
        EXPECT_EQ(testsupport::OwnerOf(container), owner);
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_EQ(testsupport::FilesBeside(container), QStringList{QStringLiteral("anlage.mod")});
    }
}

// A build killed on the way leaves nothing in the system's temporary folder
// (the program without its debug information is made in the build's work
// folder); one killed while it went in is undone by the next build, which
// says so. Each next build goes in whole, and no work folder stays.
TEST_F(StandAloneBuilderTest, TheBuildAfterAKilledOneRepairsTheFolderAndSaysSo)
{
    const QString elf = QStandardPaths::findExecutable(QStringLiteral("true"));
    if (DebugInfo::StripTool().isEmpty() || elf.isEmpty())
        GTEST_SKIP() << "objcopy or a small ELF program is missing: the program cannot be stripped here";
    TForm1 &f = Open();
    PlaceTwoGates(f);
    const QString table = elsewhere.path() + QStringLiteral("/Table.hex");
    PlaceRom(f, table, 2000);
    TStandAloneBuilder::Sources sources = MakeSources();
    sources.executablePath = elsewhere.path() + QStringLiteral("/program");
    ASSERT_TRUE(QFile::copy(elf, sources.executablePath));
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    const QString undone = Sprachen::Pick(
        QStringLiteral("Eine abgebrochene Erstellung wurde rückgängig gemacht: der Ordner ist wieder, wie er vor ihr "
                       "war."),
        QStringLiteral("An interrupted build was undone: the folder is as it was before it."),
        QStringLiteral("Une création interrompue a été annulée : le dossier est de nouveau tel qu'il était avant "
                       "elle."));
    int round = 0;
    // A build with other bytes than the one before; its status lines.
    const auto build = [&](const std::function<void(TStandAloneBuilder &)> &prepare) {
        WriteFile(table, QByteArray::number(++round) + "\n");
        TStandAloneBuilder builder(f.Files(), sources);
        prepare(builder);
        const bool built = builder.Build(folder, QStringLiteral("plant"));
        EXPECT_TRUE(built) << builder.StatusLines().join(QLatin1Char('\n')).toStdString();
        return builder.StatusLines();
    };
    const auto workFolders = [&folder] {
        return QDir(folder).entryList({BuildReplacement::WorkPrefix() + QLatin1Char('*')},
                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // What the user sees in the folder: the work folders left aside.
    const auto shown = [&folder] {
        QMap<QString, QByteArray> files = FolderContents(folder);
        files.removeIf([](QMap<QString, QByteArray>::iterator file) {
            return file.key().startsWith(BuildReplacement::WorkPrefix());
        });
        return files;
    };
    build([](TStandAloneBuilder &) {});

    const struct {
        const char *name;
        bool wentIn; // killed while the build went in
        std::function<void(TStandAloneBuilder &)> kill;
    } rows[] = {
        {"killed once the stripped program was copied", false,
         [](TStandAloneBuilder &b) {
             b.OnStatusChanged = [&b] {
                 if (!b.StatusLines().isEmpty() && b.StatusLines().last().startsWith(QStringLiteral("plant ... OK")))
                     ::_exit(9);
             };
         }},
        {"killed while it went in", true,
         [](TStandAloneBuilder &b) {
             b.MoveFile = [calls = 0](const QByteArray &from, const QByteArray &to) mutable {
                 if (++calls == 3)
                     ::_exit(9);
                 return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
             };
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QMap<QString, QByteArray> before = shown();
        QTemporaryDir temporary;
        const int status = testsupport::RunInChildProcess([&] {
            qputenv("TMPDIR", QFile::encodeName(temporary.path()));
            build(row.kill);
            return 0;
        });
        ASSERT_EQ(status, 9);
        ++round;
        EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        ASSERT_EQ(workFolders().size(), 1);
        if (row.wentIn)
            EXPECT_NE(shown(), before) << "the killed build changed nothing";
        else
            EXPECT_EQ(shown(), before);

        const QStringList lines = build([](TStandAloneBuilder &) {});
        EXPECT_EQ(lines.contains(undone), row.wentIn) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(lines.last(), QStringLiteral("Fertig."));
        EXPECT_EQ(workFolders(), QStringList());
        EXPECT_EQ(FileBytes(folder + QStringLiteral("Table.hex")), QByteArray::number(round) + "\n");
    }
}

// On a full disk the status lines name the files of the folder the user
// chose, never the hidden work folder the build writes into first, and the
// project file's failure is the build's, not a failed save of the project.
TEST_F(StandAloneBuilderTest, AFullDiskNamesTheFilesTheUserKnows)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    const TStandAloneBuilder::Sources sources = FakeProgramSources(QByteArray(4096, 'A'));
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    const std::optional<QString> lines = testsupport::SaveInChildProcess(
        [] {
            rlimit lim{};
            ::getrlimit(RLIMIT_FSIZE, &lim);
            lim.rlim_cur = 64;
            std::signal(SIGXFSZ, SIG_IGN);
            return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
        },
        [&] {
            TStandAloneBuilder builder(f.Files(), sources);
            if (builder.Build(folder, QStringLiteral("plant")))
                return QStringLiteral("built on a full disk");
            return builder.StatusLines().join(QLatin1Char('\n'));
        });
    ASSERT_TRUE(lines.has_value());
    EXPECT_FALSE(lines->contains(BuildReplacement::WorkPrefix())) << lines->toStdString();
    EXPECT_FALSE(lines->contains(QStringLiteral("nicht gespeichert"))) << lines->toStdString();
    const QStringList container = lines->split(QLatin1Char('\n')).filter(QStringLiteral("comp.mod ... "));
    ASSERT_EQ(container.size(), 1) << lines->toStdString();
    EXPECT_TRUE(container[0].contains(TStandAloneBuilder::ErrorMark()));
    EXPECT_TRUE(container[0].contains(QStringLiteral("\"%1comp.mod\"").arg(QDir::toNativeSeparators(folder))))
        << container[0].toStdString();
    EXPECT_TRUE(container[0].endsWith(QStringLiteral("(%1).").arg(FileErrors::Text(EFBIG))))
        << container[0].toStdString();
    EXPECT_EQ(lines->split(QLatin1Char('\n')).last(), LeftAsItWas());
}

// The list names every file by its path in the folder as it is on the
// disk: a line "NAME ... OK" names a file at the folder's NAME, the
// settings files in their "Settings" folder ("Settings/HARDWARE.INI"). A
// build refused names each file it may not replace that way, not only the
// first. What the save of a copy still has to say (a fault the system
// reported after the copy took its place) follows the copy's line, naming
// the file in the folder the user chose.
TEST_F(StandAloneBuilderTest, TheListNamesEachFileByItsPathAndTellsWhatACopysSaveSaid)
{
    TForm1 &f = Open();
    PlaceProjectWithSettings(f);
    const TStandAloneBuilder::Sources sources = FakeProgramSources(QByteArray(4096, 'A'));
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    const QString ok = QStringLiteral(" ... OK");
    {
        TStandAloneBuilder builder(f.Files(), sources);
        ASSERT_TRUE(builder.Build(folder, QStringLiteral("plant")));
        const QStringList lines = builder.StatusLines();
        const QString all = lines.join(QLatin1Char('\n'));
        QStringList named;
        for (const QString &line : lines.mid(1))
            if (const qsizetype end = line.indexOf(ok); end > 0)
                named << line.left(end);
        for (const QString &name : named)
            EXPECT_TRUE(QFileInfo(folder + name).isFile()) << name.toStdString() << " is no file of the folder\n"
                                                           << all.toStdString();
        for (const char *name : {"Settings/HARDWARE.INI", "Settings/Colors.dat", "Settings/SERIAL.INI", "Sprache.ini",
                                 "Table.hex"})
            EXPECT_TRUE(named.contains(QLatin1String(name))) << name << "\n" << all.toStdString();
    }

    // Refused: each file named, as it is on the disk.
    for (const char *name : {"comp.mod", "Settings/HARDWARE.INI"})
        ASSERT_EQ(::chmod(QFile::encodeName(folder + QLatin1String(name)).constData(), 0444), 0);
    const QMap<QString, QByteArray> before = FolderContents(folder);
    {
        TStandAloneBuilder builder(f.Files(), sources);
        EXPECT_FALSE(builder.Build(folder, QStringLiteral("plant")));
        const QStringList errors = builder.StatusLines().filter(TStandAloneBuilder::ErrorMark());
        EXPECT_EQ(errors, QStringList({QStringLiteral("comp.mod ... %1 (%2)")
                                           .arg(TStandAloneBuilder::ErrorMark(), FileErrors::ReadOnlyFile()),
                                       QStringLiteral("Settings/HARDWARE.INI ... %1 (%2)")
                                           .arg(TStandAloneBuilder::ErrorMark(), FileErrors::ReadOnlyFile())}));
        EXPECT_EQ(builder.StatusLines().last(), LeftAsItWas());
        EXPECT_EQ(FolderContents(folder), before);
    }
    for (const char *name : {"comp.mod", "Settings/HARDWARE.INI"})
        ASSERT_EQ(::chmod(QFile::encodeName(folder + QLatin1String(name)).constData(), 0644), 0);

    // The close of the program's copy, the build's first save, fails once
    // the copy took its place.
    const std::optional<QString> told = testsupport::SaveInChildProcess([] { return true; }, [&] {
        SaveSteps::Watch([first = std::make_shared<bool>(true)](SaveSteps::Step step, int fd) {
            if (step == SaveSteps::Step::Replaced && std::exchange(*first, false))
                ::close(fd);
        });
        TStandAloneBuilder builder(f.Files(), sources);
        const bool built = builder.Build(folder, QStringLiteral("plant"));
        SaveSteps::Watch({});
        const QStringList lines = builder.StatusLines();
        const qsizetype program = lines.indexOf(QRegularExpression(QStringLiteral("^plant \\.\\.\\. OK.*")));
        if (!built || program < 0 || program + 1 >= lines.size())
            return QStringLiteral("not built: ") + lines.join(QLatin1Char('\n'));
        return lines[program + 1];
    });
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(QStringLiteral("\"%1plant\"").arg(QDir::toNativeSeparators(folder))))
        << told->toStdString();
    EXPECT_TRUE(told->contains(FileErrors::Text(EBADF))) << told->toStdString();
    EXPECT_FALSE(told->contains(BuildReplacement::WorkPrefix())) << told->toStdString();
}

// A build into a folder its user may write but not read (mode 0300) goes
// in: the folder cannot be opened to be synced on its own, so its file
// system is synced through the build's work folder. Root reads any folder:
// as root the build is made by another user, in a child process.
TEST_F(StandAloneBuilderTest, BuildsIntoAFolderItsUserMayWriteButNotRead)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    const TStandAloneBuilder::Sources sources = FakeProgramSources(QByteArray(4096, 'A'));
    const bool root = ::geteuid() == 0;
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    const QByteArray encoded = QFile::encodeName(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    if (root) {
        // The other user reads the program to copy and owns the folder.
        ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(sources.executablePath).constData(), 0644), 0);
        ASSERT_EQ(::chown(encoded.constData(), 4242, 4243), 0);
    }
    ASSERT_EQ(::chmod(encoded.constData(), 0300), 0);
    const std::optional<QString> outcome = testsupport::SaveInChildProcess(
        [root] { return !root || testsupport::BecomeUser(4242, 4243, {}); },
        [&] {
            if (::access(encoded.constData(), R_OK) == 0)
                return QStringLiteral("the folder can be read");
            TStandAloneBuilder builder(f.Files(), sources);
            if (builder.Build(folder, QStringLiteral("plant")))
                return QStringLiteral("built");
            return builder.StatusLines().join(QLatin1Char('\n'));
        });
    ASSERT_EQ(::chmod(encoded.constData(), 0755), 0);
    ASSERT_TRUE(outcome.has_value()) << "the builder could not be played here";
    if (*outcome == QStringLiteral("the folder can be read"))
        GTEST_SKIP() << "this user reads any folder (root's powers without being root): the test did not run";
    EXPECT_EQ(*outcome, QStringLiteral("built"));
    for (const char *name : {"plant", "comp.mod", "Settings/HARDWARE.INI"})
        EXPECT_TRUE(QFileInfo(folder + QLatin1String(name)).isFile()) << name;
    EXPECT_EQ(QDir(folder).entryList({BuildReplacement::WorkPrefix() + QLatin1Char('*')},
                                     QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// The hardware settings file is the build's last file: where the system
// reports a fault after it took its place (its close fails), that follows
// its line in the list, naming the file in the folder the user chose, and
// no box names the hidden work folder the file was written into first.
TEST_F(StandAloneBuilderTest, TheHardwareSettingsSaysWhatItsSaveSaidInTheList)
{
    TForm1 &f = Open();
    PlaceProjectWithSettings(f);
    const TStandAloneBuilder::Sources sources = FakeProgramSources(QByteArray(4096, 'A'));
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    const QString hardware = QStringLiteral("Settings/HARDWARE.INI");
    const std::optional<QString> told = testsupport::SaveInChildProcess([] { return true; }, [&] {
        QStringList boxes;
        SaveNotes::SetTeller([&boxes](const QString &note) { boxes << note; });
        // Named from the start, a file's descriptor shows the name it took.
        SaveFile::UseUnnamedTemporaryFiles(false);
        SaveSteps::Watch([&hardware](SaveSteps::Step step, int fd) {
            if (step == SaveSteps::Step::Replaced &&
                QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget().endsWith(hardware))
                ::close(fd);
        });
        TStandAloneBuilder builder(f.Files(), sources);
        const bool built = builder.Build(folder, QStringLiteral("plant"));
        SaveSteps::Watch({});
        SaveNotes::SetTeller({});
        const QStringList lines = builder.StatusLines();
        const qsizetype line = lines.indexOf(hardware + QStringLiteral(" ... OK"));
        if (!built || line < 0 || line + 1 >= lines.size())
            return QStringLiteral("not built: ") + lines.join(QLatin1Char('\n'));
        return lines[line + 1] + QStringLiteral("|boxes: ") + boxes.join(QLatin1Char('\n'));
    });
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(folder + hardware))))
        << told->toStdString();
    EXPECT_TRUE(told->contains(FileErrors::Text(EBADF))) << told->toStdString();
    EXPECT_TRUE(told->endsWith(QStringLiteral("|boxes: "))) << told->toStdString();
    EXPECT_FALSE(told->contains(BuildReplacement::WorkPrefix())) << told->toStdString();
}

// A built program writes its hardware settings again when it closes; where
// that file cannot be written (its mode lets nobody write it), the user is
// told before the program goes, with the file and the reason, over its
// front panel, its only window, which is still there; the file stays as it
// was. Closed as the user closes it (the panel's close box) and as the
// desktop closes its main window.
TEST_F(StandAloneBuilderTest, ABuiltProgramTellsTheSettingsItCannotWriteAtItsClose)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    // One step a millisecond, so that the program keeps the event loop.
    f.Simulation().FastSpeed = false;
    ASSERT_TRUE(f.Simulation().WriteSpeedSetting());
    const TStandAloneBuilder::Sources sources = FakeProgramSources("#!/bin/sh\n");
    const QString folder = elsewhere.path() + QStringLiteral("/built/");
    {
        TStandAloneBuilder builder(f.Files(), sources);
        ASSERT_TRUE(builder.Build(folder, QStringLiteral("plant")));
    }
    form.reset();
    const QString hardware = HardwareIni::FileName(folder);
    const QByteArray before = FileBytes(hardware);
    ASSERT_EQ(::chmod(QFile::encodeName(hardware).constData(), 0444), 0);

    for (const bool byPanel : {true, false}) {
        SCOPED_TRACE(byPanel ? "the panel closed" : "the main window closed");
        ASSERT_NO_FATAL_FAILURE(StartBuiltProgram(folder + QStringLiteral("plant")));
        TFrontplatte *panel = form->FrontPanel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible() && form->Simulation().SimulationRunning(); }));
        // Each box as it shows, and whether the panel was there with it.
        QStringList told;
        bool panelGone = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                told << box->text();
                panelGone = panelGone || !panel->isVisible();
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start(20);
        bool closed = false;
        QObject::connect(form.get(), &TForm1::Closed, [&closed] { closed = true; });
        if (byPanel)
            panel->close();
        else
            form->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
        poll.stop();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(hardware))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(FileErrors::ReadOnlyFile())) << told[0].toStdString();
        EXPECT_FALSE(panelGone) << "the panel went before the box";
        EXPECT_FALSE(panel->isVisible()) << "the panel stayed after the close";
        EXPECT_EQ(FileBytes(hardware), before);
        form.reset();
    }
    MainState::StandAloneMode = false;
}

TEST(StandAloneBuilderProposal, FolderAndNameFromTheProject)
{
    const struct {
        const char *project, *projects, *program, *folder, *name;
    } cases[] = {
        {"/data/Mixer.prj", "/data/", "/prog/", "/data/compilation_mixer/", "mixer"},
        {"/data/Mixer.prj", "/Data", "/prog/", "/Data/compilation_mixer/", "mixer"},
        {"", "", "/prog/", "/prog/compilation_/", "compilation"},
        {"C:\\Daten\\Anlage.Test.prj", "/p/", "/prog/", "/p/compilation_anlage.test/", "anlage.test"},
        // Stored the Windows way, as the settings file may hold it.
        {"/data/Mixer.prj", "C:\\Data\\", "/prog/", "/Data/compilation_mixer/", "mixer"},
        {"/data/Mixer.prj", "", "D:\\Zentrova\\", "/Zentrova/compilation_mixer/", "mixer"},
    };
    for (const auto &c : cases) {
        const auto p = TStandAloneBuilder::Propose(QString::fromUtf8(c.project), QString::fromUtf8(c.projects),
                                                   QString::fromUtf8(c.program));
        EXPECT_EQ(p.folder, QString::fromUtf8(c.folder)) << c.project;
        EXPECT_EQ(p.programName, QString::fromUtf8(c.name)) << c.project;
    }
}

// The dialog's start button builds and hands the new program, not a shell
// command, to the starter; a bad name is refused with a message and builds
// nothing.
TEST_F(StandAloneBuilderTest, DialogBuildsAndStartsTheProgram)
{
    TForm1 &f = Open();
    TStandAloneBuilder::Sources sources = MakeSources();
    const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
    WriteFile(exe, "#!/bin/sh\n");
    sources.executablePath = exe;
    TStandAloneBuilder builder(f.Files(), sources);
    TCompiler dialog(builder, QStringLiteral("/x/Mixer.prj"));
    EXPECT_EQ(dialog.FolderName, QStringLiteral("Compilation_MIXER"));
    QStringList started;
    dialog.StartProgram = [&started](const QString &program, const QString &folder, QString *) {
        started << program << folder;
        return true;
    };
    const QString folder = elsewhere.path() + QStringLiteral("/dlg/");
    dialog.CompilePath->setText(folder);
    dialog.FileEdit->setText(QStringLiteral("zentrova40"));
    QString text;
    AnswerNextMessageBox(QMessageBox::Ok, &text);
    dialog.StartBtn->click();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));

    QStringList building;
    dialog.OnBuilding = [&building, &started](bool on) { building << QString::number(on) + QString::number(started.size()); };
    dialog.FileEdit->setText(QStringLiteral("mixer"));
    dialog.StartBtn->click();
    // Started after the build's end.
    EXPECT_EQ(building, QStringList({QStringLiteral("10"), QStringLiteral("00")}));
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], folder + QStringLiteral("mixer"));
    EXPECT_EQ(dialog.StatusLines->count(), builder.StatusLines().size());
    EXPECT_EQ(dialog.StatusLines->item(dialog.StatusLines->count() - 1)->text(), QStringLiteral("Fertig."));
}

// A built program that cannot start ("Compile + Run" into a folder whose
// files may not run, a program the system cannot run) is reported once, in
// the current language, with the system's reason; the build itself stands.
TEST_F(StandAloneBuilderTest, DialogSaysWhyTheBuiltProgramDoesNotStart)
{
    TForm1 &f = Open();
    const struct {
        const char *name;
        int language;
        QByteArray program;
        bool runBitTaken; // as a folder mounted without the right to run
        const char *said;
        const char *reason;
    } cases[] = {
        {"folder where programs may not run", 0, "#!/bin/sh\n", true, "konnte nicht gestartet werden",
         "Keine Berechtigung"},
        {"no program format", 1, "PK\x03\x04 no program", false, "could not be started", "Exec format error"},
        {"missing interpreter", 2, "#!/zentrova/no-such-shell\n", false, "n'a pas pu être lancé",
         "Fichier ou dossier introuvable"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Sprachen::SetLanguageIndex(uint8_t(c.language));
        TStandAloneBuilder::Sources sources = MakeSources();
        const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
        WriteFile(exe, c.program);
        sources.executablePath = exe;
        TStandAloneBuilder builder(f.Files(), sources);
        TCompiler dialog(builder, QStringLiteral("/x/Mixer.prj"));
        const QString folder = elsewhere.path() + QStringLiteral("/start-%1/").arg(c.language);
        const QString program = folder + QStringLiteral("mixer");
        dialog.CompilePath->setText(folder);
        dialog.FileEdit->setText(QStringLiteral("mixer"));
        dialog.OnBuilding = [&](bool building) {
            if (!building && c.runBitTaken)
                QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        };
        QStringList said;
        AnswerEveryMessageBox(&said);
        dialog.StartBtn->click();
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.said))) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.reason))) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(program)) << said[0].toStdString();
        EXPECT_TRUE(QFileInfo::exists(program));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("comp.mod")));
        pendingAnswers = std::make_unique<QObject>();
    }
}

// Makes ended programs whose parent is gone come back to this process, as
// they come back to the first process of a container, for one scope.
class ScopedSubreaper {
public:
    ScopedSubreaper()
    {
        ::prctl(PR_GET_CHILD_SUBREAPER, &m_old);
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~ScopedSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, m_old); }
    ScopedSubreaper(const ScopedSubreaper &) = delete;
    ScopedSubreaper &operator=(const ScopedSubreaper &) = delete;

private:
    int m_old = 0;
};

// The programs the editor starts (the built program after "Compile + Run",
// then the same program as a program-start component starts it) are reaped
// as soon as they end, even where ended programs come back to the editor:
// none stays behind as a zombie until the editor quits.
TEST_F(StandAloneBuilderTest, ProgramsTheEditorStartsAreReapedWhenTheyEnd)
{
    const ScopedSubreaper subreaper;
    TForm1 &f = Open();
    const QString pidFile = elsewhere.path() + QStringLiteral("/started.pid");
    const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
    // The started program tells its process number and ends.
    WriteFile(exe, QStringLiteral("#!/bin/sh\necho $$ > '%1.part' && mv '%1.part' '%1'\n").arg(pidFile).toUtf8());
    TStandAloneBuilder::Sources sources = MakeSources();
    sources.executablePath = exe;
    TStandAloneBuilder builder(f.Files(), sources);
    TCompiler dialog(builder, QStringLiteral("/x/Mixer.prj"));
    const QString folder = elsewhere.path() + QStringLiteral("/dlg/");
    dialog.CompilePath->setText(folder);
    dialog.FileEdit->setText(QStringLiteral("mixer"));
    const struct {
        const char *name;
        std::function<void()> start;
    } starts[] = {
        {"compile and run", [&] { dialog.StartBtn->click(); }},
        {"program start",
         [&] {
             ProgramStarter::Request request;
             request.file = folder + QStringLiteral("mixer");
             EXPECT_EQ(SystemProgramStarter().Start(request), ProgramStarter::Result::Started);
         }},
    };
    for (const auto &s : starts) {
        SCOPED_TRACE(s.name);
        QFile::remove(pidFile);
        s.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(pidFile); }, 20000)) << "not started";
        const QString process = QStringLiteral("/proc/") + QString::fromLatin1(FileBytes(pidFile).trimmed());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(process); }, 20000))
            << "stays behind: " << FileBytes(process + QStringLiteral("/stat")).toStdString();
    }
}

// An existing target folder is used only when the user agrees.
TEST_F(StandAloneBuilderTest, DialogAsksBeforeUsingAnExistingFolder)
{
    TForm1 &f = Open();
    TStandAloneBuilder::Sources sources = MakeSources();
    const QString exe = elsewhere.path() + QStringLiteral("/fake-program");
    WriteFile(exe, "#!/bin/sh\n");
    sources.executablePath = exe;
    TStandAloneBuilder builder(f.Files(), sources);
    TCompiler dialog(builder, QString());
    const QString folder = elsewhere.path() + QStringLiteral("/existing/");
    QDir().mkpath(folder);
    dialog.CompilePath->setText(folder);
    dialog.FileEdit->setText(QStringLiteral("plant"));

    QString question;
    AnswerNextMessageBox(QMessageBox::No, &question);
    dialog.CompileBtn->click();
    EXPECT_TRUE(question.contains(QStringLiteral("existiert schon")));
    ASSERT_EQ(dialog.StatusLines->count(), 1);
    EXPECT_EQ(dialog.StatusLines->item(0)->text(), folder + QStringLiteral(" ... *** NICHT ERSTELLT ***"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("plant")));

    AnswerNextMessageBox(QMessageBox::Yes);
    dialog.CompileBtn->click();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("plant")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("comp.mod")));
}

// The File menu's command opens the dialog with the proposal for the
// project.
TEST_F(StandAloneBuilderTest, CompileCommandOpensTheDialogWithTheProposal)
{
    TForm1 &f = Open();
    PlaceTwoGates(f);
    ASSERT_TRUE(f.Files().SaveProject(ProgramFolder() + QStringLiteral("Mixer.prj")));
    ASSERT_TRUE(f.Act.Compile->isEnabled());
    QString path, name;
    bool found = false;
    QTimer::singleShot(50, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = dynamic_cast<TCompiler *>(w); dialog && dialog->isVisible()) {
                found = true;
                path = dialog->CompilePath->text();
                name = dialog->FileEdit->text();
                dialog->CancelBtn->click();
            }
    });
    f.Act.Compile->trigger();
    EXPECT_TRUE(found);
    EXPECT_EQ(path, f.Files().ProjectsFolder + QStringLiteral("compilation_mixer/"));
    EXPECT_EQ(name, QStringLiteral("mixer"));
}

// A project whose panel shows pictures (slide projector, logo), whose y(t)
// recorder imports a file and whose table names its two templates: the
// built folder holds them all, and the built program, with the project's
// folder renamed away, finds every one of them beside itself.
TEST_F(StandAloneBuilderTest, PanelFilesTravelWithTheProgram)
{
    TForm1 &f = Open();
    const QString project = elsewhere.path() + QStringLiteral("/project/");
    QDir().mkpath(project);
    for (const char *name : {"slide1.png", "slide2.png", "logo.png"}) {
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        ASSERT_TRUE(picture.save(project + QString::fromLatin1(name)));
    }
    WriteFile(project + QStringLiteral("history.grf"), "graph");
    WriteFile(project + QStringLiteral("report.dot"), "word");
    WriteFile(project + QStringLiteral("sheet.xlt"), "spreadsheet");

    auto *slides = dynamic_cast<TProjektor *>(f.PlaceComponent(QStringLiteral("TBTProjektor"), QPoint(2000, 2000))->FrontElement);
    ASSERT_NE(slides, nullptr);
    slides->Pictures = {project + QStringLiteral("slide1.png"), project + QStringLiteral("slide2.png")};
    auto *graf = dynamic_cast<TFPGraf *>(f.PlaceComponent(QStringLiteral("TBTGraf"), QPoint(3000, 2000))->FrontElement);
    ASSERT_NE(graf, nullptr);
    graf->Panel().ImportFile = project + QStringLiteral("history.grf");
    auto *table = dynamic_cast<TTabelle *>(f.PlaceComponent(QStringLiteral("TBTTabelle"), QPoint(4000, 2000))->FrontElement);
    ASSERT_NE(table, nullptr);
    TableRecord templates = table->Panel().ToRecord();
    templates.wordTemplate = project + QStringLiteral("report.dot");
    templates.excelTemplate = project + QStringLiteral("sheet.xlt");
    table->Panel().ApplyRecord(templates);
    auto *logo = dynamic_cast<TLogo *>(f.FrontPanel()->MainDesign()->AddElement(QStringLiteral("TLogo")));
    ASSERT_NE(logo, nullptr);
    logo->FileName = project + QStringLiteral("logo.png");
    logo->LoadPicture();
    ASSERT_FALSE(logo->ShowsPlaceholder());
    ASSERT_TRUE(f.Files().SaveProject(project + QStringLiteral("plant.prj")));

    TStandAloneBuilder::Sources sources = MakeSources();
    sources.panelNamedFiles = [&f] { return f.PanelNamedFiles(); };
    TStandAloneBuilder builder(f.Files(), sources);
    const QString folder = elsewhere.path() + QStringLiteral("/out/compilation_plant/");
    ASSERT_TRUE(builder.Build(folder, QStringLiteral("plant")));
    const QStringList lines = builder.StatusLines();
    EXPECT_FALSE(builder.HadErrors()) << lines.join(QLatin1Char('\n')).toStdString();
    const QStringList copied = {QStringLiteral("slide1.png"), QStringLiteral("slide2.png"),
                                QStringLiteral("history.grf"), QStringLiteral("report.dot"),
                                QStringLiteral("sheet.xlt"), QStringLiteral("logo.png")};
    for (const QString &name : copied) {
        EXPECT_TRUE(lines.contains(name + QStringLiteral(" ... OK"))) << name.toStdString();
        EXPECT_EQ(FileBytes(folder + name), FileBytes(project + name)) << name.toStdString();
    }
    form.reset();

    // The project's folder goes away; the container opened from the built
    // folder finds every file there.
    ASSERT_TRUE(QDir().rename(project, elsewhere.path() + QStringLiteral("/gone/")));
    TForm1 &built = Open();
    built.Files().StandAloneContainer = true;
    ASSERT_TRUE(built.Files().OpenProject(folder + QStringLiteral("comp.mod")));
    built.Files().StandAloneContainer = false;
    QStringList found;
    int logos = 0;
    const std::function<void(const TDesign &)> walk = [&](const TDesign &design) {
        for (TFP_Element *e : design.Elements()) {
            for (const QString &file : e->NamedFiles()) {
                EXPECT_EQ(QFileInfo(file).absolutePath() + QLatin1Char('/'), folder) << file.toStdString();
                EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
                found << QFileInfo(file).fileName();
            }
            if (auto *l = dynamic_cast<TLogo *>(e)) {
                ++logos;
                EXPECT_FALSE(l->ShowsPlaceholder());
            }
            if (auto *page = dynamic_cast<const TDesign *>(e))
                walk(*page);
        }
    };
    walk(*built.FrontPanel()->MainDesign());
    EXPECT_EQ(logos, 1);
    found.sort();
    QStringList expected = copied;
    expected.sort();
    EXPECT_EQ(found, expected);
    form.reset();

    // The program itself starts from its folder and runs until told to end.
    if (!QFileInfo::exists(BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    QProcess process;
    ASSERT_TRUE(testsupport::StartOffscreen(process, folder + QStringLiteral("plant"), folder));
    ASSERT_TRUE(testsupport::WaitForSignalHandler(process.processId(), SIGTERM));
    ASSERT_EQ(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
}

// A mail password kept out of the project goes into the built program only
// when the user says so, into a file only the owner may read, which the
// built program reads before the user's own.
TEST_F(StandAloneBuilderTest, KeptOutMailPasswordGoesWithTheProgramOnlyWhenTheUserAgrees)
{
    QTemporaryDir userSettings;
    MailAccounts::SetFolder(userSettings.path());
    TForm1 &f = Open();
    auto *mail = dynamic_cast<TBTEmailSenden *>(f.PlaceComponent(QStringLiteral("TBTEmailSenden"), QPoint(2000, 2000)));
    ASSERT_NE(mail, nullptr);
    mail->SmtpHost = QStringLiteral("mail.example.org");
    mail->SmtpPort = 465;
    mail->UserName = QStringLiteral("plant");
    mail->Password = QStringLiteral("s3cret");
    mail->KeepPasswordOutOfProject = true;

    TStandAloneBuilder::Sources sources = MakeSources();
    sources.keptSettings = [&f](TStandAloneBuilder &b, const std::vector<const TIOBauteil *> &components,
                                const QString &folder) { f.CopyKeptMailPasswords(b, components, folder); };
    const QString ownFile = QStringLiteral("Settings/mail-accounts.ini");
    struct Case {
        QMessageBox::StandardButton answer;
        bool copied;
    };
    for (const Case c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
        SCOPED_TRACE(c.copied);
        TStandAloneBuilder builder(f.Files(), sources);
        const QString folder = elsewhere.path() + (c.copied ? QStringLiteral("/yes/") : QStringLiteral("/no/"));
        QString question;
        AnswerNextMessageBox(c.answer, &question);
        ASSERT_TRUE(builder.Build(folder, QStringLiteral("mailer")));
        EXPECT_TRUE(question.contains(QStringLiteral("Passwort")));
        EXPECT_EQ(QFileInfo::exists(folder + ownFile), c.copied);
        EXPECT_EQ(builder.StatusLines().contains(QStringLiteral("Settings/mail-accounts.ini ... OK")), c.copied);
        // The container never holds the password.
        EXPECT_FALSE(FileBytes(folder + QStringLiteral("comp.mod")).contains("s3cret"));
    }
    const QString own = elsewhere.path() + QStringLiteral("/yes/") + ownFile;
    EXPECT_EQ(QFileInfo(own).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    MailAccounts::SetProgramSettingsFolder(QFileInfo(own).absolutePath());
    EXPECT_EQ(MailAccounts::Password(mail->Account()), QStringLiteral("s3cret"));
    MailAccounts::SetProgramSettingsFolder({});
    MailAccounts::SetFolder({});
}

} // namespace
