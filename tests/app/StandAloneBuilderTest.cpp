// The stand-alone program builder: the folder it builds from a project, the
// built program running that project, and what it refuses.
#include "MainWindowSupport.h"
#include "core/widgets/Dlg_Compiler.h"
#include "components/logic/Bt_RAM_ROM.h"
#include "components/logic/MemoryFileCollector.h"
#include "core/project/HardwareIni.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectFiles.h"
#include "core/program/Publics.h"
#include "core/simulation/SimulationControl.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/stream/ValueStream.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <csignal>
#include <unistd.h>

namespace {

QString BuiltProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/zentrova40");
}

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

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    bool HasError(const QStringList &lines) const
    {
        for (const QString &l : lines)
            if (l.contains(TStandAloneBuilder::ErrorMark()) || l.contains(QStringLiteral("***")))
                return true;
        return false;
    }

    TMemoryFileCollector memoryFiles;
    QTemporaryDir elsewhere;
};

TEST_F(StandAloneBuilderTest, BuildsTheWholeFolderAndTheProgramRunsIt)
{
    if (!QFileInfo::exists(BuiltProgram()))
        GTEST_SKIP() << "the program is not built";
    TForm1 &f = Open();
    PlaceTwoGates(f);
    const QString table = elsewhere.path() + QStringLiteral("/Table.hex");
    WriteFile(table, "0A\n1B\n2C\n");
    PlaceRom(f, table, 2000);
    WriteFile(ProgramFolder() + QStringLiteral("Sprache.ini"), "[Sprache]\r\nSprache=0\r\n");
    WriteFile(ProgramFolder() + QStringLiteral("Settings/Colors.dat"), "ColorA=FF0000\r\n");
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
    EXPECT_TRUE(lines.contains(QStringLiteral("table.hex ... OK")));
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
    EXPECT_EQ(QFileInfo(program).size(), QFileInfo(BuiltProgram()).size());

    // The container: 59 random integers, then a project the reader takes in
    // its stand-alone form.
    const QByteArray container = ReadFile(folder + QStringLiteral("comp.mod"));
    ValueReader prefix(container);
    for (int i = 0; i < 59; ++i) {
        const int32_t v = prefix.ReadInteger();
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 30000);
    }
    EXPECT_NO_THROW(ProjectFile::ReadWholeFile(container, true));

    // Copies carry the build's date; sources keep theirs.
    for (const QString &name : {QStringLiteral("Sprache.ini"), QStringLiteral("Settings/Colors.dat"),
                                QStringLiteral("Settings/LIBRARIES.INI"), QStringLiteral("Table.hex"), QStringLiteral("myplant")}) {
        const QFileInfo copy(folder + name);
        ASSERT_TRUE(copy.isFile()) << name.toStdString();
        EXPECT_GE(copy.lastModified(), before) << name.toStdString();
        EXPECT_LE(copy.lastModified(), after) << name.toStdString();
    }
    EXPECT_EQ(ReadFile(folder + QStringLiteral("Table.hex")), QByteArray("0A\n1B\n2C\n"));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("Settings/Colors.dat")), QByteArray("ColorA=FF0000\r\n"));
    const QString speed = TSimulationControl::SpeedFileName(folder);
    EXPECT_EQ(ReadFile(speed), QByteArray("[Speed]\r\nFast=1\r\n"));
    EXPECT_GE(QFileInfo(speed).lastModified(), before);
    // No hardware components: the settings file is there and empty.
    EXPECT_TRUE(QFileInfo(HardwareIni::FileName(folder)).isFile());
    EXPECT_TRUE(ReadFile(HardwareIni::FileName(folder)).trimmed().isEmpty());

    // The built program starts under its own name and runs the project until
    // it is told to end.
    form.reset();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(5000));
    EXPECT_FALSE(process.waitForFinished(1500));
    ASSERT_EQ(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // A stand-alone program writes no editor options.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Settings/EXPZEN.INI")));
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
    ASSERT_TRUE(builder.Build(folder, QStringLiteral("plant")));
    const QStringList lines = builder.StatusLines();
    EXPECT_EQ(lines.filter(QStringLiteral("table.hex ... OK")).size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    const QStringList collisions = lines.filter(QStringLiteral("table.hex ... ") + TStandAloneBuilder::ErrorMark());
    ASSERT_EQ(collisions.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(collisions.first().contains(QStringLiteral("TABLE.hex")));
    EXPECT_TRUE(lines.contains(QStringLiteral("missing.hex ... ") + TStandAloneBuilder::ErrorMark()));
    EXPECT_TRUE(builder.HadErrors());
    // The first file stays; the second did not overwrite it.
    EXPECT_EQ(ReadFile(folder + QStringLiteral("Table.hex")), QByteArray("01\n"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("TABLE.hex")));
    EXPECT_EQ(lines.last(), QStringLiteral("Fertig."));
    // The unnamed project still finds its files where it did before.
    EXPECT_EQ(Publics::ProjectFolder(), elsewhere.path() + QStringLiteral("/project/"));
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
    dialog.StartProgram = [&started](const QString &program, const QString &folder) {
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

} // namespace
