#pragma once
#include "core/files/PanelRecords.h"
#include "core/project/ProjectFileHost.h"
#include "core/files/RecentFiles.h"
#include <QString>
#include <array>
#include <optional>
#include <utility>

class IniFile;
class TMakro;
class TPlatine;
class ValueWriter;

// The main window's file commands on the project: new, open, save, save as,
// examples, save as macro, import macro and the recent files, with the
// project's name, the window title and the folders they keep. Questions,
// messages and file dialogs go through the host.
//
// Until the front panel exists, the project's panel is its records (Panel):
// they are read from every project and written back with it.
class TProjectFiles {
public:
    // The state of the File menu's entries when it opens.
    struct FileMenuState {
        bool printEnabled = false;
        std::array<bool, TRecentFiles::kCount> recentVisible{};
        bool recentSeparatorVisible = false;
        bool saveEnabled = false;   // Save and Save as
    };

    // `options` (the options file) may be null; none of the references is owned.
    TProjectFiles(TPlatine &rootSheet, ProjectFileHost &host, IniFile *options, bool standAloneMode);

    // --- State ---------------------------------------------------------------
    TPlatine &RootSheet;
    // The sheet shown in the editor; the main window keeps it up to date.
    TPlatine *CurrentSheet;
    TPanelRecords Panel;
    TRecentFiles RecentFiles;
    QString ProgramFolder;
    QString ProjectsFolder;
    QString MacroFolder;
    // The format version of the file read last.
    int FileVersion;
    // The next write or read is a stand-alone container ("comp.mod").
    bool StandAloneContainer = false;
    const bool StandAloneMode;

    QString ProjectFileName() const { return m_projectFileName; }
    // Why the last open, save or import failed; empty when it did not.
    QString LastError() const { return m_lastError; }

    // --- Operations ------------------------------------------------------------
    // Writes a project file, or a macro file when the extension is ".MAK" in
    // any case (the current sheet and its page). On success the project is
    // named after the file, which enters the recent files; a failure is
    // reported, keeps the old file and leaves the name as it was.
    // A plain write, as the backup at a run's start makes: the project is
    // not taken as saved, and the save question still compares it with what
    // was last opened or saved by the user's Save or Save as (nothing, for a
    // new project). Code that saves as the user does calls Speichern1Click
    // or Speichernals1Click.
    bool SaveProject(const QString &fileName);
    // The backup a run's start writes ("Backup.prj"), through the same save;
    // a failure says that the start backup could not be written: the
    // user's own project file is untouched.
    bool SaveStartBackup(const QString &fileName);
    // Asks to save, then reads the file aside (the host's ReadAside) and,
    // only when it reads whole, empties the project and reads the file into
    // it. A file that cannot be read or is damaged is reported and leaves
    // the project as it was; false then, and when the question was
    // cancelled.
    bool OpenProject(const QString &fileName);
    // Empties the root sheet and the front panel; the project is unnamed.
    void NewProject();
    // False means cancel: the answer was Cancel, or Yes and the save was
    // cancelled or failed. Nothing is asked while the project is as it was
    // opened or last saved.
    bool AskSaveChanges();
    // Whether the project differs from what was opened or last saved (a new
    // project with objects always does; one without circuit parts only
    // when its front panel holds work; one whose circuit was deleted when
    // its panel's own work differs). Every setting of the front panel
    // window counts; its place and size and the page it shows do not, nor
    // do the values a run leaves in the records (a device pin's current
    // value).
    bool IsModified();
    // Notes the front panel window's settings as they are now as those of a
    // new project (the program calls it once its window stands; New does it
    // too): a project without circuit parts counts as changed when the
    // panel holds elements or its settings differ from these.
    void TakeNewProjectWindow();
    // Before a run: while the project is as opened or saved, the design
    // without its run values is noted, so that the run alone changes nothing.
    void RunStarting();
    void SetProjectTitle(const QString &fileName);
    // Writes the project in its stand-alone form to `fileName` (a built
    // program's "comp.mod"); the project keeps its name, folder and the
    // recent files list. A failure shows nothing: the builder tells it, with
    // the save's message in `error`. What the save still has to tell (a
    // copy a cut-short save left) goes to `note` where the caller takes it,
    // else it is told through SaveNotes.
    bool WriteContainer(const QString &fileName, QString *error, QString *note = nullptr);
    // Reads a macro file as a new macro appended to `sheet`, selected; with
    // `placing` it then hangs at the mouse pointer for placing. Null, with
    // the error reported, when the file cannot be read; `sheet` is then
    // unchanged.
    TMakro *ImportMacroFile(const QString &fileName, bool placing, TPlatine &sheet);
    // The file of the last macro imported.
    QString LastImportedMacro() const { return m_lastImportedMacro; }
    // D1..D4 from the options file into the menu.
    void ReadRecentFiles();
    void AddRecentFile(const QString &fileName);

    // --- Menu handlers -----------------------------------------------------------
    void DateiNeuBtnClick();
    bool ffnen2Click();
    bool Speichern1Click();
    bool Speichernals1Click();
    bool Beispiele1Click();
    bool MakroSpeichern1Click();
    TMakro *Makroimportieren1Click();
    // Recent file n, 1..4.
    bool HistoryClick(int n);
    FileMenuState Datei1Click() const;

    // --- Rules ----------------------------------------------------------------------
    // "Zentrova Studio 4.0", then " - [" + the name as on the disk + "]".
    static QString CaptionFor(const QString &fileName);
    static bool IsMacroFileName(const QString &fileName);
    // The macro name a macro file gives: its name without folder and
    // extension, cut to 10 characters.
    static QString MacroNameOf(const QString &fileName);
    // The open dialog's folder of examples, by language.
    QString ExamplesFolder() const;
    // The names of the examples folder in German, English and French.
    static QStringList ExampleFolderNames();
    // The message for a file that was read but is no project (or macro)
    // file or is damaged: a sentence for the user first, then the reader's
    // `detail`.
    static QString DamagedFileText(const QString &fileName, const QString &detail, bool macro);

private:
    QString m_lastImportedMacro;
    // SaveProject, a failure told by `failure` (its reason at "%1").
    bool SaveProjectFile(const QString &fileName, const QString &failure);
    // Writes the file without touching the project's name; a failure is
    // shown by `failure`, its reason at "%1" ("The project was not saved").
    bool WriteProjectFile(const QString &fileName, bool macroFile, const QString &failure);
    // The same, a failure given in `error` only (the save's message); on
    // success `note` gets what the save still tells (empty where nothing).
    bool WriteBytesOf(const QString &fileName, bool macroFile, QString *error, QString *note = nullptr);
    // Tells what a save or open of a file still tells besides (an earlier
    // save of it cut short): the editor's projects and macros and a built
    // program's "comp.mod" alike.
    void ShowNote(const QString &note);
    void WritePagePart(ValueWriter &writer, bool macroFile) const;
    // The project as a save writes it now, its window record without the
    // window's place, size and shown page: what IsModified compares.
    QByteArray ContentBytes();
    // The same without the values a run leaves in the records.
    QByteArray DesignBytes();
    // The project as opened or saved is `content` (as ContentBytes gives
    // it).
    void TakeSavedState(const QByteArray &content);
    // After Save or Save as: the project as written.
    void TakeWrittenState();
    // `projectBytes` without the window record `window` at their end.
    static QByteArray WithoutWindowRecord(const QByteArray &projectBytes, const TFrontPanelWindowRecord &window);
    // `projectBytes`, whose window record is `window`, as IsModified
    // compares them.
    static QByteArray ComparedBytes(const QByteArray &projectBytes, const TFrontPanelWindowRecord &window);
    // The project's bytes as ContentBytes gives them, as opened or last
    // saved with Save or Save as; null after New (nothing saved yet). Taken
    // from the bytes read or written, so that no extra write touches the
    // design.
    QByteArray m_savedContent;
    // DesignBytes as opened or last saved, noted right after a save and,
    // after an open, when a run starts while the project is as it was: a
    // project whose bytes then differ only by what runs left is unchanged.
    // Null until then (and for a project that reads back otherwise than it
    // was read, an older format say): every difference counts.
    QByteArray m_savedDesign;
    // Of the last write of the whole project (a project file, or a macro
    // file of the root sheet); null after any other write.
    QByteArray m_lastWritten;
    // An open is under way; a run started meanwhile (from the trust
    // question's message box) found the project as these bytes
    // (ContentBytes, DesignBytes).
    bool m_opening = false;
    std::optional<std::pair<QByteArray, QByteArray>> m_runFoundWhileOpening;
    // Whether the project as opened or last saved held circuit parts.
    bool m_savedWithCircuit = false;
    // The front panel's own work as opened or last saved (PanelWorkBytes):
    // once the circuit is deleted, what the user does on the panel is still
    // compared with it.
    QByteArray m_savedPanelWork;
    // The panel's work as the change check compares it: the host's panel
    // work and the window settings.
    QByteArray PanelWorkBytes() const;
    // The window of a new project; none until noted.
    std::optional<TFrontPanelWindowRecord> m_newProjectWindow;
    // Work on the front panel of a project without circuit parts: elements,
    // or window settings other than a new project's.
    bool PanelHoldsWork() const;
    // The macro file's folder becomes the macro folder.
    void TakeMacroFolder(const QString &fileName);
    void ShowRecentFiles();
    bool OpenDialog(int filterIndex, const QString &defaultExtension, const QString &fileName,
                    const QString &initialFolder, QString *chosen);
    bool ReportFailure(const QString &caption, const QString &message);

    ProjectFileHost &m_host;
    QString m_projectFileName;
    QString m_lastError;
};
