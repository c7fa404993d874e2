#include "core/builder/StandAloneBuilder.h"
#include "core/files/FileErrors.h"
#include "core/program/DeviceSettingsFiles.h"
#include "core/program/OfficeScript.h"
#include "core/program/Release.h"
#include "core/builder/BuildReplacement.h"
#include "core/builder/DebugInfo.h"
#include "core/files/SaveFile.h"
#include "core/project/HardwareIni.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "core/text/Sprachen.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cerrno>
#include <vector>

namespace {

QString WithSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The project's name without folder and extension.
QString ProjectName(const QString &projectFileName)
{
    return QFileInfo(WinPath::FilePart(projectFileName)).completeBaseName();
}

QString SameFileKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

void ComponentsOf(TPlatine &sheet, std::vector<const TIOBauteil *> &components)
{
    for (const auto &o : sheet.Objects()) {
        if (const TIOBauteil *c = ObjectKinds::AsComponent(o.get()))
            components.push_back(c);
        if (auto *macro = dynamic_cast<TMakro *>(o.get()); macro && macro->InnerSheet())
            ComponentsOf(*macro->InnerSheet(), components);
    }
}

} // namespace

TStandAloneBuilder::TStandAloneBuilder(TProjectFiles &project, Sources sources)
    : m_project(project), m_sources(std::move(sources))
{
}

TStandAloneBuilder::Proposal TStandAloneBuilder::Propose(const QString &projectFileName,
                                                         const QString &projectsFolder,
                                                         const QString &programFolder)
{
    const QString name = ProjectName(projectFileName);
    // A folder from the settings file may be stored the Windows way
    // ("C:\Data\"): the path layer turns it into a local one.
    const QString base = WinPath::Resolve(projectsFolder.isEmpty() ? programFolder : projectsFolder);
    // Only the part we add is lower case: the folders above it are found by
    // their exact names on this system.
    Proposal p;
    p.folder = WithSeparator(base) + (QStringLiteral("Compilation_") + name).toLower() + QLatin1Char('/');
    p.programName = name.isEmpty() ? QStringLiteral("compilation") : name.toLower();
    return p;
}

QString TStandAloneBuilder::RefuseProgramName(const QString &name) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == QStringLiteral(".") || trimmed == QStringLiteral(".."))
        return Sprachen::Pick(QStringLiteral("Bitte geben Sie einen Namen für die ausführbare Datei ein."),
                              QStringLiteral("Please enter a name for the executable file."),
                              QStringLiteral("Veuillez saisir un nom pour le fichier exécutable."));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return Sprachen::Pick(
            QStringLiteral("Der Name der ausführbaren Datei darf keinen Ordner enthalten (\\, / oder :)."),
            QStringLiteral("The name of the executable file must not contain a folder (\\, / or :)."),
            QStringLiteral("Le nom du fichier exécutable ne doit pas contenir de dossier (\\, / ou :)."));
    const QString lower = name.toLower();
    const QString editor = m_sources.editorName.toLower();
    if (lower == editor || lower == editor + QStringLiteral(".exe"))
        return Sprachen::Pick(
            QStringLiteral("\"%1\" ist der Name des Editors: das Programm würde als Editor starten. "
                           "Bitte wählen Sie einen anderen Namen.")
                .arg(name),
            QStringLiteral("\"%1\" is the editor's own name: the program would start as the editor. "
                           "Please choose another name.")
                .arg(name),
            QStringLiteral("\"%1\" est le nom de l'éditeur : le programme démarrerait comme éditeur. "
                           "Veuillez choisir un autre nom.")
                .arg(name));
    return {};
}

QString TStandAloneBuilder::ErrorMark()
{
    return Sprachen::Pick(QStringLiteral("*** FEHLER ***"), QStringLiteral("*** ERROR ***"),
                          QStringLiteral("*** ERREUR ***"));
}

QString TStandAloneBuilder::AsTheUserKnowsIt(QString text) const
{
    if (!m_workFolder.isEmpty())
        text.replace(QDir::toNativeSeparators(m_workFolder), QDir::toNativeSeparators(m_shownFolder));
    return text;
}

void TStandAloneBuilder::AddLine(const QString &line)
{
    m_lines.append(AsTheUserKnowsIt(line));
    if (OnStatusChanged)
        OnStatusChanged();
}

void TStandAloneBuilder::AppendToLastLine(const QString &text)
{
    if (m_lines.isEmpty())
        m_lines.append(QString());
    m_lines.last() += AsTheUserKnowsIt(text);
    if (OnStatusChanged)
        OnStatusChanged();
}

bool TStandAloneBuilder::Fail(const QString &text)
{
    m_errors = true;
    AppendToLastLine(text);
    return false;
}

bool TStandAloneBuilder::CheckTargetFolder(const QString &folder)
{
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) {
        AddLine(folder + QStringLiteral(" ... OK"));
        return true;
    }
    m_errors = true;
    AddLine(folder + Sprachen::Pick(QStringLiteral(" ... *** NICHT ERSTELLT ***"),
                                    QStringLiteral(" ... *** NOT CREATED ***"),
                                    QStringLiteral(" ... *** NON CREE ***")));
    return false;
}

QString TStandAloneBuilder::ShownName(const QString &path) const
{
    if (!m_workFolder.isEmpty() && path.startsWith(m_workFolder))
        return path.mid(m_workFolder.size());
    return QFileInfo(path).fileName();
}

bool TStandAloneBuilder::CopyFileLogged(const QString &source, const QString &target)
{
    AddLine(ShownName(target) + QStringLiteral(" ... "));
    return CopyFile(source, target, QString());
}

bool TStandAloneBuilder::CopyFile(const QString &source, const QString &target, const QString &note)
{
    if (!QFileInfo(source).isFile())
        return Fail(ErrorMark());
    // A fresh file: the copy carries the build's date.
    SaveFile::Result copied = SaveFile::CopyBytes(source, target);
    if (!copied.ok)
        return Fail(ErrorMark() + QStringLiteral(" (") + copied.reason + QLatin1Char(')'));
    AppendToLastLine(QStringLiteral("OK") + note);
    // What the save still has to say (a fault the system reported after the
    // copy took its place) follows its line.
    AddNote(copied.note.Take());
    return true;
}

void TStandAloneBuilder::CopyProgram(const QString &executable, const QString &scratch)
{
    AddLine(ShownName(executable) + QStringLiteral(" ... "));
    // The stripped program lies in the build's work folder, which the next
    // build removes should this one be killed: nothing of it stays in the
    // system's temporary folder.
    const QString stripped = scratch + QStringLiteral("/program");
    QString reason;
    const DebugInfo::Outcome outcome = DebugInfo::Strip(m_sources.executablePath, stripped, &reason);
    QString note;
    if (outcome == DebugInfo::Outcome::NoTool)
        reason = Sprachen::Pick(QStringLiteral("objcopy fehlt"), QStringLiteral("objcopy is missing"),
                                QStringLiteral("objcopy manque"));
    if (outcome == DebugInfo::Outcome::NoTool || outcome == DebugInfo::Outcome::Failed)
        note = QStringLiteral(" (") +
               Sprachen::Pick(QStringLiteral("mit Debug-Informationen: %1"), QStringLiteral("with debug information: %1"),
                              QStringLiteral("avec informations de débogage : %1"))
                   .arg(reason) +
               QLatin1Char(')');
    const QString from = outcome == DebugInfo::Outcome::Stripped ? stripped : m_sources.executablePath;
    const bool copied = CopyFile(from, executable, note);
    QFile::remove(stripped);
    if (!copied)
        return;
    QFile::setPermissions(executable, QFile::permissions(executable) | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                          QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

void TStandAloneBuilder::ReportWritten(const QString &path, bool ok, const QString &why)
{
    AddLine(ShownName(path) + QStringLiteral(" ... "));
    if (ok)
        AppendToLastLine(QStringLiteral("OK"));
    else
        Fail(why.isEmpty() ? ErrorMark() : ErrorMark() + QLatin1Char(' ') + why);
}

void TStandAloneBuilder::AddNote(const QString &note)
{
    if (!note.isEmpty())
        AddLine(note);
}

void TStandAloneBuilder::CopySettingsFile(const QString &relativeName, const QString &folder)
{
    const QString source = WinPath::FindExisting(WinPath::Join(m_sources.programFolder, relativeName));
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return;
    // Its own folder inside the built one ("Office/") may not be there yet.
    const QString target = WinPath::Join(folder, WinPath::ToLocal(relativeName));
    QDir().mkpath(QFileInfo(target).absolutePath());
    CopyFileLogged(source, target);
}

bool TStandAloneBuilder::Build(const QString &folder, const QString &programName)
{
    m_lines.clear();
    m_errors = false;
    m_builtProgram.clear();
    if (OnStatusChanged)
        OnStatusChanged();
    if (const QString refusal = RefuseProgramName(programName); !refusal.isEmpty()) {
        m_errors = true;
        AddLine(refusal);
        return false;
    }
    const bool existed = QFileInfo(folder).isDir();
    if (!CheckTargetFolder(folder))
        return false;
    const QString target = WithSeparator(folder);
    // Everything is written into a work folder of its own beside the
    // previous build and put in its place only when every file was
    // written, all of it or nothing: a failed build (a full disk, a missing
    // file, a folder that takes no file) leaves the previous one as it was.
    bool built = false;
    QString keptWork; // holds old files that could not be put back
    BuildReplacement::Failure failure;
    const auto report = [this](const BuildReplacement::Failure &f) {
        AddLine(f.file + QStringLiteral(" ... "));
        Fail(ErrorMark() + QStringLiteral(" (") + f.reason + QLatin1Char(')'));
    };
    int undone = 0;
    if (!BuildReplacement::RecoverLeftovers(target, &failure, &keptWork, &undone)) {
        report(failure);
    } else {
        if (undone > 0)
            AddLine(Sprachen::Pick(
                QStringLiteral("Eine abgebrochene Erstellung wurde rückgängig gemacht: der Ordner ist wieder, wie er "
                               "vor ihr war."),
                QStringLiteral("An interrupted build was undone: the folder is as it was before it."),
                QStringLiteral("Une création interrompue a été annulée : le dossier est de nouveau tel qu'il était "
                               "avant elle.")));
        // The lock on the work folder is released only after the folder
        // is gone: no other build takes it for a leftover while it is
        // being removed.
        FileHandle claimed;
        QTemporaryDir work(target + BuildReplacement::WorkPrefix() + QStringLiteral("XXXXXX"));
        QString problem = work.isValid() ? QString() : FileErrors::Translate(work.errorString());
        if (problem.isEmpty()) {
            claimed = BuildReplacement::Claim(work.path());
            if (!claimed.Valid())
                problem = FileErrors::Text(errno);
        }
        if (!problem.isEmpty()) {
            AddLine(folder + QStringLiteral(" ... "));
            Fail(ErrorMark() + QStringLiteral(" (") + problem + QLatin1Char(')'));
        } else {
            BuildReplacement replacement(work.path(), target);
            if (MoveFile)
                replacement.SetMover(MoveFile);
            const QString staged = WithSeparator(replacement.NewFolder());
            QDir(staged).mkpath(QStringLiteral("Settings"));
            QDir(staged).mkpath(QStringLiteral("Data"));
            // A message about a file of the build names it where it goes.
            m_workFolder = staged;
            m_shownFolder = target;
            const QString name = programName.trimmed();
            CompileProject(staged, staged + name, work.path());
            m_workFolder.clear();
            if (!m_errors) {
                built = replacement.Commit(name);
                if (!built) {
                    for (const BuildReplacement::Failure &refused : replacement.Failures())
                        report(refused);
                    if (!replacement.Restored()) {
                        work.setAutoRemove(false);
                        keptWork = work.path();
                    }
                }
            }
            if (built)
                m_builtProgram = target + name;
        }
    }
    if (!built && !existed && keptWork.isEmpty())
        QDir().rmdir(folder); // made for this build, empty again
    AddLine(QString());
    if (built)
        AddLine(Sprachen::Pick(QStringLiteral("Fertig."), QStringLiteral("Completed."), QStringLiteral("Terminé.")));
    else if (!keptWork.isEmpty())
        AddLine(Sprachen::Pick(QStringLiteral("Das Programm wurde wegen Fehlern nicht erstellt; der Ordner konnte nicht "
                                              "ganz wiederhergestellt werden: die bisherigen Dateien liegen in \"%1\"."),
                               QStringLiteral("The program was not built because of errors; the folder could not be "
                                              "restored completely: the previous files are in \"%1\"."),
                               QStringLiteral("Le programme n'a pas été créé à cause d'erreurs ; le dossier n'a pas pu "
                                              "être entièrement rétabli : les fichiers précédents se trouvent dans "
                                              "\"%1\"."))
                    .arg(QDir::toNativeSeparators(keptWork)));
    else
        AddLine(Sprachen::Pick(
            QStringLiteral("Das Programm wurde wegen Fehlern nicht erstellt; der Ordner bleibt, wie er war."),
            QStringLiteral("The program was not built because of errors; the folder is left as it was."),
            QStringLiteral("Le programme n'a pas été créé à cause d'erreurs ; le dossier reste tel qu'il était.")));
    return built;
}

void TStandAloneBuilder::CompileProject(const QString &folder, const QString &executable, const QString &scratch)
{
    CopyProgram(executable, scratch);

    CopySettingsFile(QStringLiteral("Sprache.ini"), folder);
    // The colours file lies where the edition keeps its settings files; the
    // devices' own files (the COM map, the makers' library names) where the
    // devices read them.
    const QString settings = Release::Current().settingsFolder;
    CopySettingsFile(settings.isEmpty() ? QStringLiteral("Colors.dat") : settings + QStringLiteral("\\Colors.dat"),
                     folder);
    for (const QString &deviceFile : DeviceSettingsFiles::All())
        CopySettingsFile(deviceFile, folder);
    // The table's exports reach the office suite through the program's script.
    if (Release::Behaviour().table.menuAndExports)
        CopySettingsFile(OfficeScript::RelativeName(), folder);
    const QString speed = TSimulationControl::SpeedFileName(m_sources.programFolder);
    if (const QString found = WinPath::FindExisting(speed); !found.isEmpty() && QFileInfo(found).isFile())
        CopyFileLogged(found, TSimulationControl::SpeedFileName(folder));

    // The container must not take the project's name: the editor goes on
    // with the project file it had.
    AddLine(QStringLiteral("comp.mod ... "));
    if (QString why, note; m_project.WriteContainer(folder + QStringLiteral("comp.mod"), &why, &note)) {
        AppendToLastLine(QStringLiteral("OK"));
        AddNote(note);
    } else
        Fail(ErrorMark() + QStringLiteral(" ") + why);

    // Every component of the project, through every macro.
    std::vector<const TIOBauteil *> components;
    ComponentsOf(m_project.RootSheet, components);
    CopyNamedFiles(components, folder, WinPath::FilePart(executable));
    if (m_sources.panelFiles)
        m_sources.panelFiles(*this, folder);
    if (m_sources.keptSettings)
        m_sources.keptSettings(*this, components, folder);

    const QString hardwareFile = HardwareIni::FileName(folder);
    AddLine(ShownName(hardwareFile) + QStringLiteral(" ... "));
    // What its save still has to tell follows its line, naming the file
    // where it goes, as for every file of the build.
    QString error, note;
    if (HardwareIni::WriteFile(hardwareFile, m_project.RootSheet, m_sources.hardware, &error, &note)) {
        AppendToLastLine(QStringLiteral("OK"));
        AddNote(note);
    } else {
        Fail(ErrorMark() + QStringLiteral(" ") + error);
    }
}

void TStandAloneBuilder::CopyNamedFiles(const std::vector<const TIOBauteil *> &components, const QString &folder,
                                        const QString &programName)
{
    // The components' files in sheet order, then the front panel's.
    QStringList sources;
    for (const TIOBauteil *c : components)
        for (const StandAloneFileCollector *collector : m_sources.collectors)
            sources += collector->NamedFiles(*c);
    if (m_sources.panelNamedFiles)
        sources += m_sources.panelNamedFiles();

    // Every file lands beside the program under its own name: two different
    // files of one name would overwrite each other, and the names the
    // builder writes itself are taken.
    QHash<QString, QString> taken;
    const auto take = [&taken](const QString &name, const QString &source) {
        taken.insert(name.toLower(), source);
    };
    take(programName, SameFileKey(m_sources.executablePath));
    take(QStringLiteral("comp.mod"), QStringLiteral("comp.mod"));
    take(QStringLiteral("sprache.ini"), QStringLiteral("sprache.ini"));
    for (const QString &source : sources) {
        const QString name = WinPath::FilePart(source);
        const QString key = SameFileKey(source);
        const auto it = taken.constFind(name.toLower());
        if (it != taken.constEnd()) {
            if (it.value() == key)
                continue; // the same file named twice: copied once
            AddLine(name + QStringLiteral(" ... "));
            Fail(ErrorMark() + QLatin1Char(' ') +
                 Sprachen::Pick(QStringLiteral("Eine andere Datei gleichen Namens wurde schon kopiert: %1"),
                                QStringLiteral("Another file of the same name was already copied: %1"),
                                QStringLiteral("Un autre fichier du même nom a déjà été copié : %1"))
                     .arg(QDir::toNativeSeparators(source)));
            continue;
        }
        take(name, key);
        CopyFileLogged(source, folder + name);
    }
}
