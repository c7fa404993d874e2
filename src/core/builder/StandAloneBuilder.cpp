#include "core/builder/StandAloneBuilder.h"
#include "core/program/Release.h"
#include "core/project/HardwareIni.h"
#include "core/model/Iobt.h"
#include "core/model/Makro.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFiles.h"
#include "core/program/Publics.h"
#include "core/simulation/SimulationControl.h"
#include "core/text/Sprachen.h"
#include "core/files/WinPath.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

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

void TStandAloneBuilder::AddLine(const QString &line)
{
    m_lines.append(line);
    if (OnStatusChanged)
        OnStatusChanged();
}

void TStandAloneBuilder::AppendToLastLine(const QString &text)
{
    if (m_lines.isEmpty())
        m_lines.append(QString());
    m_lines.last() += text;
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

bool TStandAloneBuilder::CopyFileLogged(const QString &source, const QString &target)
{
    AddLine(QFileInfo(target).fileName().toLower() + QStringLiteral(" ... "));
    if (!QFileInfo(source).isFile())
        return Fail(ErrorMark());
    // Building into the folder a file comes from must not delete it.
    if (SameFileKey(source) != SameFileKey(target)) {
        if (QFileInfo::exists(target) && !QFile::remove(target))
            return Fail(ErrorMark());
        if (!QFile::copy(source, target))
            return Fail(ErrorMark());
    }
    QFile copy(target);
    if (!copy.open(QIODevice::ReadWrite) ||
        !copy.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
        return Fail(ErrorMark());
    AppendToLastLine(QStringLiteral("OK"));
    return true;
}

void TStandAloneBuilder::CopySettingsFile(const QString &relativeName, const QString &folder)
{
    const QString source = WinPath::FindExisting(WinPath::Join(m_sources.programFolder, relativeName));
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return;
    CopyFileLogged(source, WinPath::Join(folder, WinPath::ToLocal(relativeName)));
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
    if (!CheckTargetFolder(folder))
        return false;
    const QString target = WithSeparator(folder);
    QDir dir(target);
    dir.mkpath(QStringLiteral("Settings"));
    dir.mkpath(QStringLiteral("Data"));
    CompileProject(target, target + programName.trimmed());
    return true;
}

void TStandAloneBuilder::CompileProject(const QString &folder, const QString &executable)
{
    if (CopyFileLogged(m_sources.executablePath, executable)) {
        QFile::setPermissions(executable, QFile::permissions(executable) | QFileDevice::ExeOwner |
                                              QFileDevice::ExeUser | QFileDevice::ExeGroup |
                                              QFileDevice::ExeOther);
        m_builtProgram = executable;
    }

    CopySettingsFile(QStringLiteral("Sprache.ini"), folder);
    // The colours file lies where the edition keeps its settings files.
    const QString settings = Release::Current().settingsFolder;
    CopySettingsFile(settings.isEmpty() ? QStringLiteral("Colors.dat") : settings + QStringLiteral("\\Colors.dat"),
                     folder);
    const QString speed = TSimulationControl::SpeedFileName(m_sources.programFolder);
    if (const QString found = WinPath::FindExisting(speed); !found.isEmpty() && QFileInfo(found).isFile())
        CopyFileLogged(found, TSimulationControl::SpeedFileName(folder));

    // The container must not take the project's name: the editor goes on
    // with the project file it had.
    const QString container = folder + QStringLiteral("comp.mod");
    AddLine(QStringLiteral("comp.mod ... "));
    const QString remembered = m_project.ProjectFileName();
    // Saving moves the folder where components look for their files; an
    // unnamed project would keep looking in the build folder.
    const QString projectFolder = Publics::ProjectFolder();
    m_project.StandAloneContainer = true;
    const bool saved = m_project.SaveProject(container);
    m_project.StandAloneContainer = false;
    m_project.SetProjectTitle(remembered);
    Publics::SetProjectFolder(projectFolder);
    if (saved)
        AppendToLastLine(QStringLiteral("OK"));
    else
        Fail(ErrorMark() + QStringLiteral(" ") + m_project.LastError());

    CopyNamedFiles(folder);
    if (m_sources.panelFiles)
        m_sources.panelFiles(*this, folder);

    const QString hardwareFile = HardwareIni::FileName(folder);
    AddLine(QFileInfo(hardwareFile).fileName().toLower() + QStringLiteral(" ... "));
    QFile::remove(hardwareFile);
    QString error;
    if (HardwareIni::WriteFile(hardwareFile, m_project.RootSheet, m_sources.hardware, &error))
        AppendToLastLine(QStringLiteral("OK"));
    else
        Fail(ErrorMark() + QStringLiteral(" ") + error);

    AddLine(QString());
    AddLine(Sprachen::Pick(QStringLiteral("Fertig."), QStringLiteral("Completed."), QStringLiteral("Terminé.")));
}

void TStandAloneBuilder::CopyNamedFiles(const QString &folder)
{
    std::vector<const TIOBauteil *> components;
    ComponentsOf(m_project.RootSheet, components);
    // Every file lands beside the program under its own name: two different
    // files of one name would overwrite each other, and the names the
    // builder writes itself are taken.
    QHash<QString, QString> taken;
    const auto take = [&taken](const QString &name, const QString &source) {
        taken.insert(name.toLower(), source);
    };
    take(WinPath::FilePart(m_builtProgram), SameFileKey(m_builtProgram));
    take(QStringLiteral("comp.mod"), QStringLiteral("comp.mod"));
    take(QStringLiteral("sprache.ini"), QStringLiteral("sprache.ini"));
    for (const TIOBauteil *c : components) {
        for (const StandAloneFileCollector *collector : m_sources.collectors) {
            for (const QString &source : collector->NamedFiles(*c)) {
                const QString name = WinPath::FilePart(source);
                const QString key = SameFileKey(source);
                const auto it = taken.constFind(name.toLower());
                if (it != taken.constEnd()) {
                    if (it.value() == key)
                        continue;   // the same file named twice: copied once
                    AddLine(name.toLower() + QStringLiteral(" ... "));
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
    }
}
