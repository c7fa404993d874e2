#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class HardwareSettingsServices;
class TIOBauteil;
class TProjectFiles;

// Which files a component needs beside a built program (a memory file, a
// sound, a hardware library). Each component family that names files
// provides one; the builder asks every collector about every component.
class StandAloneFileCollector {
public:
    virtual ~StandAloneFileCollector() = default;
    // Local paths of the files to copy; empty when the component names none.
    virtual QStringList NamedFiles(const TIOBauteil &component) const = 0;
};

// Turns the current project into a folder that runs on its own: a copy of
// the running executable under the chosen name, the project as "comp.mod",
// the settings files, the files the components name and a fresh hardware
// settings file. Every action adds one status line, naming the file by its
// path in the folder as it is on the disk (a note the save of a copy still
// has to tell follows its line); a failed copy marks its
// line and the build goes on, but then nothing of it replaces the previous
// build: the files are written beside it and put in its place only when all
// of them were written, all at once or not at all (BuildReplacement). The
// program is copied without debug information.
class TStandAloneBuilder {
public:
    struct Sources {
        QString executablePath;  // the running executable
        QString programFolder;   // where "Sprache.ini" and "Settings" are read
        QString editorName;      // the editor's own name ("zentrova40")
        HardwareSettingsServices *hardware = nullptr;
        std::vector<const StandAloneFileCollector *> collectors;
        // The files the front panel's elements read in a run (pictures,
        // an import file, templates), copied beside the program after the
        // components' files under the same rules.
        std::function<QStringList()> panelNamedFiles;
        // The front panel's files (its element states, help document and
        // icon), written or copied into the folder after the components'.
        std::function<void(TStandAloneBuilder &builder, const QString &folder)> panelFiles;
        // Settings the components keep outside the project (a mail
        // password), written into the folder when the user agrees.
        std::function<void(TStandAloneBuilder &builder, const std::vector<const TIOBauteil *> &components,
                           const QString &folder)>
            keptSettings;
    };

    TStandAloneBuilder(TProjectFiles &project, Sources sources);

    // What the dialog proposes: the folder ("compilation_" + the project's
    // name, in lower case, below the projects folder) and the program name.
    struct Proposal {
        QString folder;
        QString programName;
    };
    static Proposal Propose(const QString &projectFileName, const QString &projectsFolder,
                            const QString &programFolder);

    // Why `name` cannot name the built program, in the current language;
    // empty when it can. A name with a folder part would write outside the
    // target folder, and the editor's own name would start as the editor.
    QString RefuseProgramName(const QString &name) const;

    // Creates the target folder with its parents. False, with the status
    // line "... *** NICHT ERSTELLT ***", when that fails.
    bool CheckTargetFolder(const QString &folder);
    // Builds into `folder` (created when missing); false when the build
    // failed (bad name or folder, a file that could not be written, copied
    // or put in place): the folder then holds what it held before, and the
    // last status line says so; only where even the undoing failed does it
    // name the work folder that holds the previous files. Work folders that
    // builds killed on the way left are put back and removed first, and a
    // status line says when that undid a build killed while it went in. A
    // message about a file of the build names the file in `folder`, never
    // the hidden work folder.
    bool Build(const QString &folder, const QString &programName);

    // The executable of the last build; empty when it failed.
    QString BuiltProgram() const { return m_builtProgram; }
    const QStringList &StatusLines() const { return m_lines; }
    // True when a line of the last build reports a failure.
    bool HadErrors() const { return m_errors; }
    // Called after every change of the status lines (the dialog repaints).
    std::function<void()> OnStatusChanged;
    // Every move of a build into its place goes through this one where set
    // (a test fails one move after another with it).
    std::function<int(const QByteArray &from, const QByteArray &to)> MoveFile;

    // Copies `source` over `target` through the save routine, giving the
    // copy the current time as its date; logged as one status line. Every
    // file a build copies goes through here.
    bool CopyFileLogged(const QString &source, const QString &target);

    static QString ErrorMark();
    // A status line for the file at `path` written into the build ("name ...
    // OK", or the error mark and the reason).
    void ReportWritten(const QString &path, bool ok, const QString &why = {});
    // What the save of a file written into the build still has to tell
    // (SaveFile::Result::note), as a line of its own, naming the file where
    // it goes; nothing for an empty note.
    void AddNote(const QString &note);

private:
    // `scratch`: a folder of the build's own for files on their way.
    void CompileProject(const QString &folder, const QString &executable, const QString &scratch);
    void CopyProgram(const QString &executable, const QString &scratch);
    bool CopyFile(const QString &source, const QString &target, const QString &note);
    void CopyNamedFiles(const std::vector<const TIOBauteil *> &components, const QString &folder,
                        const QString &programName);
    void CopySettingsFile(const QString &relativeName, const QString &folder);
    // `text` with the build's work folder named as the folder it builds
    // into: the user knows the files there, not in the hidden work folder.
    QString AsTheUserKnowsIt(QString text) const;
    // How a status line names the file at `path` of the build: its path in
    // the folder, as it is on the disk ("Settings/HARDWARE.INI").
    QString ShownName(const QString &path) const;
    void AddLine(const QString &line);
    void AppendToLastLine(const QString &text);
    bool Fail(const QString &text);

    TProjectFiles &m_project;
    Sources m_sources;
    QStringList m_lines;
    QString m_builtProgram;
    bool m_errors = false;
    QString m_workFolder;  // where the build's files are written, during a build
    QString m_shownFolder; // the folder they go into
};
