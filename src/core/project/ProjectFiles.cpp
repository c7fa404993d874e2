#include "core/project/ProjectFiles.h"
#include "core/stream/LiveValues.h"
#include "core/model/Makro.h"
#include "core/program/MainState.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/stream/ProjectHeader.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/sheet/SheetStream.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "core/files/CutShortSave.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <exception>
#include <functional>
#include <optional>

namespace {

const QString kQuestionCaption = QStringLiteral("Zentrova");

// What a failed save says, the reason following at "%1": the project's
// (or macro's) file the user saves, or the backup a run's start writes,
// which leaves the user's own file as it was.
QString ProjectNotSavedText()
{
    return Sprachen::Pick(QStringLiteral("Das Projekt wurde nicht gespeichert:\r%1"),
                          QStringLiteral("The project was not saved:\r%1"),
                          QStringLiteral("Le projet n'a pas été sauvegardé :\r%1"));
}

QString StartBackupNotWrittenText()
{
    return Sprachen::Pick(QStringLiteral("Die Sicherung beim Start konnte nicht geschrieben werden:\r%1"),
                          QStringLiteral("The start backup could not be written:\r%1"),
                          QStringLiteral("La sauvegarde du démarrage n'a pas pu être écrite :\r%1"));
}

// Holds the busy cursor for a scope, so every way out restores it.
class BusyCursor {
public:
    explicit BusyCursor(ProjectFileHost &host) : m_host(host) { m_host.SetBusyCursor(true); }
    ~BusyCursor() { m_host.SetBusyCursor(false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    ProjectFileHost &m_host;
};

// Runs a read of a file's bytes: the reader's words when the file turned
// out broken, nothing when the read went through.
// Why a file could not be read: its words, and whether the file is
// damaged or only of a later version than this program reads.
struct ReadFailure {
    QString message;
    bool damaged = true;
};

std::optional<ReadFailure> ProjectReadError(const std::function<void()> &read)
{
    try {
        read();
    } catch (const LaterVersionError &e) {
        return ReadFailure{e.message(), false};
    } catch (const StreamError &e) {
        return ReadFailure{e.message()};
    } catch (const std::exception &e) {
        return ReadFailure{QString::fromLocal8Bit(e.what())};
    }
    return std::nullopt;
}

QString LocalPath(const QString &fileName)
{
    return WinPath::Resolve(fileName);
}

QString FolderOf(const QString &fileName)
{
    return QFileInfo(LocalPath(fileName)).absolutePath();
}

QString WithSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString OpenFilter()
{
    return Sprachen::Pick(QStringLiteral("Projektdatei|*.prj|Makro|*.mak"), QStringLiteral("Project|*.prj|Macro|*.mak"),
                          QStringLiteral("Projet|*.prj|Macro|*.mak"));
}

// The save dialogs: one filter, overwrite prompt, "*.ext" as the name.
ProjectFileHost::FileDialog SaveDialog(const QString &title, const QString &filter, const QString &extension,
                                       const QString &folder)
{
    ProjectFileHost::FileDialog dialog;
    dialog.title = title;
    dialog.filter = filter;
    dialog.filterIndex = 1;
    dialog.defaultExtension = extension;
    dialog.fileName = QStringLiteral("*.") + extension;
    dialog.initialFolder = folder;
    dialog.overwritePrompt = true;
    return dialog;
}

// The window record as the change check compares it: what the window
// changes by itself, its place and size and the page it shows, is left out;
// every setting a user makes there counts.
QByteArray WindowSettingsBytes(const TFrontPanelWindowRecord &window)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    window.UserSettings().SaveToStream(writer, Release::WriteVersion());
    return bytes;
}

// The window settings as a new project's are compared: the names a new
// window gives in the current language stand for those of every language,
// so that switching the language is no work on the panel.
QByteArray NewProjectWindowBytes(TFrontPanelWindowRecord window)
{
    if (TFrontPanelWindowRecord::IsDefaultTitle(window.Title))
        window.Title.clear();
    for (QString &name : window.PageNames)
        if (TFrontPanelWindowRecord::IsDefaultPanelName(name))
            name = QStringLiteral("#") + name.mid(name.lastIndexOf(QLatin1Char(' ')) + 1);
    return WindowSettingsBytes(window);
}

int CountMacroPins(const TPlatine &sheet)
{
    int n = 0;
    for (const auto &o : sheet.Objects())
        if (ObjectKinds::IsMacroPin(o.get()))
            ++n;
    return n;
}

} // namespace

TProjectFiles::TProjectFiles(TPlatine &rootSheet, ProjectFileHost &host, IniFile *options, bool standAloneMode)
    : RootSheet(rootSheet), CurrentSheet(&rootSheet), RecentFiles(options, !standAloneMode),
      FileVersion(Release::WriteVersion()), StandAloneMode(standAloneMode), m_host(host)
{
}

// --- Rules ----------------------------------------------------------------------------------

QString TProjectFiles::CaptionFor(const QString &fileName)
{
    QString caption = Release::Current().studioCaption;
    if (!fileName.isEmpty())
        caption += QStringLiteral(" - [") + fileName + QLatin1Char(']'); // as on the disk, where case matters
    return caption;
}

bool TProjectFiles::IsMacroFileName(const QString &fileName)
{
    return QFileInfo(WinPath::FilePart(fileName)).suffix().toUpper() == QStringLiteral("MAK");
}

QString TProjectFiles::MacroNameOf(const QString &fileName)
{
    return QFileInfo(WinPath::FilePart(fileName)).completeBaseName().left(TMakro::kMaxMacroNameLength);
}

QString TProjectFiles::ExamplesFolder() const
{
    const QStringList names = ExampleFolderNames();
    return WinPath::Join(ProgramFolder, Sprachen::Pick(names[0], names[1], names[2]));
}

QStringList TProjectFiles::ExampleFolderNames()
{
    return {QStringLiteral("Beispiele"), QStringLiteral("Examples"), QStringLiteral("Exemples")};
}

// --- Title and recent files --------------------------------------------------------------------

void TProjectFiles::SetProjectTitle(const QString &fileName)
{
    m_projectFileName = fileName;
    // Components look for the files they name beside the project; the
    // folder follows the project's name, so the backup save at each start,
    // which names the project only for a moment, leaves it where it was.
    if (!fileName.isEmpty())
        Publics::SetProjectFolder(WithSeparator(FolderOf(fileName)));
    m_host.SetCaption(CaptionFor(fileName));
}

void TProjectFiles::ReadRecentFiles()
{
    RecentFiles.ReadRecentFiles();
    ShowRecentFiles();
}

void TProjectFiles::AddRecentFile(const QString &fileName)
{
    if (RecentFiles.AddRecentFile(fileName))
        ShowRecentFiles();
}

void TProjectFiles::ShowRecentFiles()
{
    m_host.ShowRecentFiles(RecentFiles.Captions());
}

QString TProjectFiles::DamagedFileText(const QString &fileName, const QString &detail, bool macro)
{
    // What the user can act on first; the reader's own words after it, for
    // whoever looks into the file.
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString lead =
        macro ? Sprachen::Pick(QStringLiteral("Die Datei \"%1\" ist keine Makrodatei oder ist beschädigt. "
                                              "Das Makro kann nicht importiert werden."),
                               QStringLiteral("The file \"%1\" is not a macro file or is damaged. "
                                              "The macro cannot be imported."),
                               QStringLiteral("Le fichier \"%1\" n'est pas un fichier de macro ou il est endommagé. "
                                              "La macro ne peut pas être importée."))
              : Sprachen::Pick(QStringLiteral("Die Datei \"%1\" ist keine Projektdatei oder ist beschädigt. "
                                              "Sie kann nicht geöffnet werden."),
                               QStringLiteral("The file \"%1\" is not a project file or is damaged. "
                                              "It cannot be opened."),
                               QStringLiteral("Le fichier \"%1\" n'est pas un fichier de projet ou il est endommagé. "
                                              "Il ne peut pas être ouvert."));
    return lead.arg(shown) + QStringLiteral("\r\r") +
           Sprachen::Pick(QStringLiteral("Einzelheiten: "), QStringLiteral("Details: "), QStringLiteral("Détails : ")) +
           detail;
}

bool TProjectFiles::ReportFailure(const QString &caption, const QString &message)
{
    m_lastError = message;
    m_host.ShowError(caption, message);
    return false;
}

// --- New ----------------------------------------------------------------------------------------

void TProjectFiles::NewProject()
{
    BusyCursor busy(m_host);
    CurrentSheet = &RootSheet;
    for (const auto &o : RootSheet.Objects())
        RootSheet.SetObjectSelected(o.get(), true);
    RootSheet.DeleteSelection();
    // A new project starts with the print settings of a new sheet, not with
    // those of the project emptied before (files without a print trailer
    // keep what the sheet holds).
    RootSheet.PrintSettings = TPrintSettings();
    RootSheet.Repaint();
    Panel.ResetForNewProject();
    SetProjectTitle(QString());
    m_savedContent = QByteArray();
    m_savedDesign = QByteArray();
    m_savedWithCircuit = false;
    m_savedPanelWork = QByteArray();
    m_host.ProjectEmptied();
    TakeNewProjectWindow();
}

void TProjectFiles::TakeNewProjectWindow()
{
    TFrontPanelWindowRecord window = Panel.Window;
    m_host.ShownWindowRecord(window);
    m_newProjectWindow = window;
}

bool TProjectFiles::PanelHoldsWork() const
{
    if (m_host.PanelHoldsElements())
        return true;
    if (!m_newProjectWindow)
        return false;
    TFrontPanelWindowRecord window = Panel.Window;
    m_host.ShownWindowRecord(window);
    return NewProjectWindowBytes(window) != NewProjectWindowBytes(*m_newProjectWindow);
}

QByteArray TProjectFiles::PanelWorkBytes() const
{
    TFrontPanelWindowRecord window = Panel.Window;
    m_host.ShownWindowRecord(window);
    return m_host.PanelWorkBytes() + WindowSettingsBytes(window);
}

QByteArray TProjectFiles::WithoutWindowRecord(const QByteArray &projectBytes, const TFrontPanelWindowRecord &window)
{
    QByteArray record;
    ValueWriter writer(record);
    window.SaveToStream(writer, Release::WriteVersion());
    return projectBytes.left(std::max<qsizetype>(0, projectBytes.size() - record.size()));
}

QByteArray TProjectFiles::ComparedBytes(const QByteArray &projectBytes, const TFrontPanelWindowRecord &window)
{
    return WithoutWindowRecord(projectBytes, window) + WindowSettingsBytes(window);
}

QByteArray TProjectFiles::ContentBytes()
{
    m_host.BeginWriting();
    const QByteArray bytes =
        ProjectFile::Write(RootSheet, [&](ValueWriter &writer) { WritePagePart(writer, false); }, Panel.Window,
                           Release::WriteVersion(), StandAloneContainer);
    m_host.EndWriting();
    return ComparedBytes(bytes, Panel.Window);
}

QByteArray TProjectFiles::DesignBytes()
{
    const LiveValues::Left left;
    return ContentBytes();
}

void TProjectFiles::TakeSavedState(const QByteArray &content)
{
    // No write here: right after reading, the front panel is not settled
    // yet, and a write would take its passing state into the records.
    m_savedContent = content;
    m_savedDesign = QByteArray();
    m_savedWithCircuit = RootSheet.ObjectCount() > 0;
    m_savedPanelWork = PanelWorkBytes();
}

void TProjectFiles::TakeWrittenState()
{
    // Only a write of the whole project leaves its bytes (a macro file of
    // an inner sheet does not).
    if (m_lastWritten.isNull())
        return;
    TakeSavedState(m_lastWritten);
    // Saved during a run, the file holds the values the run had then; what
    // the run leaves after the save is no change either.
    if (!m_savedContent.isNull())
        m_savedDesign = DesignBytes();
}

void TProjectFiles::RunStarting()
{
    // While an open is under way (its trust question is up), what it read
    // is not noted yet: the project as the run found it is compared with
    // that once it is.
    if (m_opening) {
        if (!m_runFoundWhileOpening)
            m_runFoundWhileOpening = std::make_pair(ContentBytes(), DesignBytes());
        return;
    }
    if (m_savedDesign.isNull() && !m_savedContent.isNull() && RootSheet.ObjectCount() > 0 &&
        ContentBytes() == m_savedContent)
        m_savedDesign = DesignBytes();
}

bool TProjectFiles::IsModified()
{
    // Without circuit parts, a front panel designed first is work too. The
    // emptied sheet of a project whose file holds its circuit is none, but
    // what the user did on the panel since is.
    if (RootSheet.ObjectCount() == 0) {
        if (m_savedWithCircuit)
            return PanelWorkBytes() != m_savedPanelWork;
        if (!PanelHoldsWork())
            return false;
    }
    if (m_savedContent.isNull())
        return true;
    if (ContentBytes() == m_savedContent)
        return false;
    // A run changes the values it leaves in the records (a device pin's
    // current value, also of a device held by the trust question), not
    // the project.
    return m_savedDesign.isNull() || DesignBytes() != m_savedDesign;
}


bool TProjectFiles::AskSaveChanges()
{
    if (StandAloneMode || !IsModified())
        return true;
    const ProjectFileHost::Answer answer = m_host.AskYesNoCancel(
        kQuestionCaption,
        Sprachen::Pick(QStringLiteral("Möchten Sie die aktuelle Schaltung speichern?"), QStringLiteral("Save changes?"),
                       QStringLiteral("Sauvegarder modifications ?")));
    switch (answer) {
    case ProjectFileHost::Answer::Yes:
        // A save that was cancelled or failed must not lose the work.
        return Speichern1Click();
    case ProjectFileHost::Answer::No:
        return true;
    case ProjectFileHost::Answer::Cancel:
        break;
    }
    return false;
}

// --- Save ---------------------------------------------------------------------------------------

void TProjectFiles::WritePagePart(ValueWriter &writer, bool macroFile) const
{
    const int version = Release::WriteVersion();
    auto *macro = macroFile ? dynamic_cast<TMakro *>(CurrentSheet->OwnerMacro) : nullptr;
    if (macro)
        CurrentSheet->StreamServices().WriteMacroPage(*macro, macro->PanelRecord, writer);
    else
        RootSheet.StreamServices().WriteMainPage(Panel.MainPage, writer, version);
}

bool TProjectFiles::WriteProjectFile(const QString &fileName, bool macroFile, const QString &failure)
{
    m_lastError.clear();
    QString error;
    QString note;
    if (WriteBytesOf(fileName, macroFile, &error, &note)) {
        ShowNote(note);
        return true;
    }
    return ReportFailure(kQuestionCaption, QString(failure).arg(error));
}

void TProjectFiles::ShowNote(const QString &note)
{
    if (!note.isEmpty())
        m_host.ShowNote(kQuestionCaption, note);
}

bool TProjectFiles::WriteBytesOf(const QString &fileName, bool macroFile, QString *error, QString *note)
{
    BusyCursor busy(m_host);
    m_host.BeginWriting();
    TPlatine &sheet = macroFile ? *CurrentSheet : RootSheet;
    // A macro file of the root sheet holds the whole project, as a project
    // file does: saved under the project's name, the project is as saved.
    const bool wholeProject = &sheet == &RootSheet && !StandAloneContainer;
    const QByteArray bytes =
        ProjectFile::Write(sheet, [&](ValueWriter &writer) { WritePagePart(writer, macroFile); }, Panel.Window,
                           Release::WriteVersion(), StandAloneContainer);
    // Their opens tell of a cut-short save's copies as their saves do.
    const bool ok =
        ProjectFile::SaveBytes(LocalPath(fileName), bytes, error, note, CutShortSave::Told::OnSaveAndOpen);
    m_host.EndWriting();
    m_lastWritten = ok && wholeProject ? ComparedBytes(bytes, Panel.Window) : QByteArray();
    return ok;
}

bool TProjectFiles::WriteContainer(const QString &fileName, QString *error, QString *note)
{
    const bool container = StandAloneContainer;
    StandAloneContainer = true;
    const bool ok = WriteBytesOf(fileName, false, error, note);
    StandAloneContainer = container;
    return ok;
}

void TProjectFiles::TakeMacroFolder(const QString &fileName)
{
    MacroFolder = WithSeparator(FolderOf(fileName));
    m_host.MacroFolderChanged(MacroFolder);
}

bool TProjectFiles::SaveProject(const QString &fileName) { return SaveProjectFile(fileName, ProjectNotSavedText()); }

bool TProjectFiles::SaveStartBackup(const QString &fileName)
{
    return SaveProjectFile(fileName, StartBackupNotWrittenText());
}

bool TProjectFiles::SaveProjectFile(const QString &fileName, const QString &failure)
{
    const bool macroFile = IsMacroFileName(fileName);
    if (!WriteProjectFile(fileName, macroFile, failure))
        return false;
    SetProjectTitle(fileName);
    AddRecentFile(fileName);
    if (macroFile)
        TakeMacroFolder(fileName);
    return true;
}

// --- Open ---------------------------------------------------------------------------------------

bool TProjectFiles::OpenProject(const QString &fileName)
{
    if (!AskSaveChanges())
        return false;
    m_lastError.clear();
    const QString local = LocalPath(fileName);
    QByteArray bytes;
    QString error;
    // A file that cannot be read at all, or that is damaged, leaves the
    // project as it is: the file is read aside before the project is
    // emptied for it.
    bool ok = ProjectFile::LoadBytes(local, &bytes, &error);
    // An earlier save cut short: the file may be a mix, and the whole copy
    // lies beside it.
    const QString cutShort = CutShortSave::OpenNote(local);
    bool damaged = false;
    QByteArray readContent;
    if (ok) {
        BusyCursor busy(m_host);
        if (const auto failed = ProjectReadError([&] { m_host.ReadAside(bytes, StandAloneContainer); })) {
            ok = false;
            damaged = failed->damaged;
            error = failed->message;
        }
    }
    // Where the read takes the panel's z-orders from: the file as read is
    // compared with them numbered as a save numbers them.
    const ZOrderReads::Noted zOrders;
    m_runFoundWhileOpening.reset();
    struct Opening {
        bool &flag;
        explicit Opening(bool &f) : flag(f) { flag = true; }
        ~Opening() { flag = false; }
    } opening(m_opening);
    if (ok) {
        m_host.BeginReading();
        {
            BusyCursor busy(m_host);
            const QString folder = FolderOf(fileName);
            Publics::SetProjectFolder(WithSeparator(folder));
            NewProject();
            ProjectsFolder = folder;
            if (const auto failed = ProjectReadError([&] {
                    SetProjectTitle(fileName);
                    FileVersion = ProjectFile::Read(bytes, RootSheet, Panel, StandAloneContainer);
                })) {
                ok = false;
                damaged = failed->damaged;
                error = failed->message;
            }
            if (ok) {
                RootSheet.CleanAll();
                RootSheet.DeselectAll();
                RootSheet.FitObjects(false);
                AddRecentFile(fileName);
            } else {
                // What was read so far must not stay under the file's name:
                // a later save would overwrite the file with a part of it.
                NewProject();
            }
        }
        m_host.EndReading();
    }
    if (ok) {
        // The file as read is what a save gives back (an older format or a
        // damaged trailer only makes the project count as changed); of the
        // window, what it shows now that it has taken the record (an icon
        // that does not load is no setting the user made).
        TFrontPanelWindowRecord window = Panel.Window;
        m_host.ShownWindowRecord(window);
        readContent = WithoutWindowRecord(m_host.ZOrdersAsSaved(bytes, zOrders), Panel.Window);
        TakeSavedState(readContent + WindowSettingsBytes(window));
        // A run started while the open was under way: what it leaves is
        // no change, when it found the project as read.
        if (m_runFoundWhileOpening && m_runFoundWhileOpening->first == m_savedContent)
            m_savedDesign = m_runFoundWhileOpening->second;
        m_runFoundWhileOpening.reset();
        ShowNote(cutShort);
        return true;
    }
    m_lastError = damaged ? DamagedFileText(local, error, false)
                          : Sprachen::Pick(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden:\r%2"),
                                           QStringLiteral("The file \"%1\" cannot be opened:\r%2"),
                                           QStringLiteral("Le fichier \"%1\" ne peut pas être ouvert :\r%2"))
                                .arg(QDir::toNativeSeparators(local), error);
    if (!cutShort.isEmpty())
        m_lastError += QStringLiteral("\r\r") + cutShort;
    // A stand-alone program ends without a message when its project cannot
    // be read.
    if (!StandAloneMode)
        m_host.ShowError(kQuestionCaption, m_lastError);
    return false;
}

// --- Macros -------------------------------------------------------------------------------------

TMakro *TProjectFiles::ImportMacroFile(const QString &fileName, bool placing, TPlatine &sheet)
{
    m_lastError.clear();
    m_lastImportedMacro = fileName;
    const QString local = LocalPath(fileName);
    QByteArray bytes;
    QString error;
    TMakro *placed = nullptr;
    const bool readable = ProjectFile::LoadBytes(local, &bytes, &error);
    const QString cutShort = CutShortSave::OpenNote(local);
    bool damaged = readable;
    if (readable) {
        const auto failed = ProjectReadError([&] {
            ValueReader reader(bytes);
            FileVersion = ReadProjectHeader(reader, StandAloneContainer);
            auto macro = MakeBauteil<TMakro>();
            macro->MacroName = MacroNameOf(fileName);
            macro->PanelRecord.PageNumber = Panel.Window.ActivePage;
            sheet.BindMacroPanel(*macro);
            sheet.LoadMacroContents(*macro, reader, FileVersion, StreamKind::File);
            // The rest of the file, the front panel window record, is not read.
            placed = static_cast<TMakro *>(sheet.AddComponent(std::move(macro)));
        });
        if (failed) {
            error = failed->message;
            damaged = failed->damaged;
        }
    }
    if (!placed) {
        const QString failure =
            damaged ? DamagedFileText(local, error, true)
                    : Sprachen::Pick(QStringLiteral("Das Makro \"%1\" kann nicht importiert werden:\r%2"),
                                     QStringLiteral("The macro \"%1\" cannot be imported:\r%2"),
                                     QStringLiteral("La macro \"%1\" ne peut pas être importée :\r%2"))
                          .arg(QDir::toNativeSeparators(local), error);
        ReportFailure(kQuestionCaption, cutShort.isEmpty() ? failure : failure + QStringLiteral("\r\r") + cutShort);
        return nullptr;
    }
    ShowNote(cutShort);
    sheet.DeselectAll();
    sheet.SetObjectSelected(placed, true);
    if (placing && sheet.ClipboardStream) {
        // Cut and pasted again, so that the macro hangs at the mouse pointer.
        sheet.CopySelection();
        sheet.DeleteSelection();
        placed = nullptr;
        sheet.PasteFromStream(*sheet.ClipboardStream, Release::WriteVersion());
        for (const auto &o : sheet.Objects())
            if (o->IsSelected() && ObjectKinds::IsMacro(o.get()))
                placed = dynamic_cast<TMakro *>(o.get());
    }
    return placed;
}

// --- Menu handlers ------------------------------------------------------------------------------

bool TProjectFiles::OpenDialog(int filterIndex, const QString &defaultExtension, const QString &fileName,
                               const QString &initialFolder, QString *chosen)
{
    ProjectFileHost::FileDialog dialog;
    dialog.filter = OpenFilter();
    dialog.filterIndex = filterIndex;
    dialog.defaultExtension = defaultExtension;
    dialog.fileName = fileName;
    dialog.initialFolder = initialFolder;
    *chosen = m_host.ChooseOpenFileName(dialog);
    return !chosen->isEmpty();
}

void TProjectFiles::DateiNeuBtnClick()
{
    if (AskSaveChanges())
        NewProject();
}

bool TProjectFiles::ffnen2Click()
{
    QString chosen;
    return OpenDialog(1, QStringLiteral("prj"), QStringLiteral("*.prj"), ProjectsFolder, &chosen) &&
           OpenProject(chosen);
}

bool TProjectFiles::Beispiele1Click()
{
    QString chosen;
    return OpenDialog(1, QStringLiteral("prj"), QStringLiteral("*.prj"), ExamplesFolder(), &chosen) &&
           OpenProject(chosen);
}

bool TProjectFiles::Speichern1Click()
{
    if (m_projectFileName.isEmpty())
        return Speichernals1Click();
    const bool saved = SaveProject(m_projectFileName);
    if (saved)
        TakeWrittenState();
    return saved;
}

bool TProjectFiles::Speichernals1Click()
{
    const QString chosen = m_host.ChooseSaveFileName(
        SaveDialog(Sprachen::Pick(QStringLiteral("Projekt speichern"), QStringLiteral("Save project"),
                                  QStringLiteral("Sauvegarder projet")),
                   Sprachen::Pick(QStringLiteral("Projektdatei|*.prj"), QStringLiteral("Project|*.prj"),
                                  QStringLiteral("Projet|*.prj")),
                   QStringLiteral("prj"), ProjectsFolder));
    if (chosen.isEmpty())
        return false;
    const bool saved = SaveProject(chosen);
    if (saved)
        TakeWrittenState();
    ProjectsFolder = WithSeparator(FolderOf(chosen));
    return saved;
}

bool TProjectFiles::MakroSpeichern1Click()
{
    const QString caption = Sprachen::Pick(QStringLiteral("Als Makro speichern ("), QStringLiteral("Save as macro ("),
                                           QStringLiteral("Sauvegarder comme une macro (")) +
                            m_host.CurrentSheetCaption() + QLatin1Char(')');
    if (CountMacroPins(*CurrentSheet) == 0) {
        m_host.ShowInformation(
            caption, Sprachen::Pick(QStringLiteral("Diese Schaltung hat keine Pins für Makros definiert.\r"
                                                   "Wechseln Sie evt. in das Innenleben eines Makros\r"
                                                   "um dieses zu ändern und zu speichern."),
                                    QStringLiteral("Missing macro pins!\r"
                                                   "Activate a macro circuit or add macro pins\r"
                                                   "before saving as macro."),
                                    QStringLiteral("Aucune broche macro n´est présente !\r"
                                                   "Activez un circuit macro ou ajoutez des broches macro\r"
                                                   "avant de sauvegarder comme une macro.")));
        return false;
    }
    const bool showsMacroPage = CurrentSheet->OwnerMacro != nullptr;
    if (!showsMacroPage && Panel.Window.PageNames.size() >= 2) {
        m_host.ShowInformation(
            caption,
            Sprachen::Pick(QStringLiteral("Diese Schaltung verwendet mehr als eine Frontplatte.\r"
                                          "Dies ist für Makros nicht erlaubt. Setzen Sie alle Bedienungs-\r"
                                          "elemente des Makros nur auf eine Frontplatte."),
                           QStringLiteral("This circuit contains more than one front panel.\r"
                                          "Move all macro controls to a single front panel\r"
                                          "before saving as macro."),
                           QStringLiteral("Ce circuit dispose de plusieurs panneaux de contrôle.\r"
                                          "Déplacez toutes les commandes de macro sur un seul panneau de contrôle\r"
                                          "avant de sauvegarder comme une macro.")));
        return false;
    }
    const QString chosen = m_host.ChooseSaveFileName(
        SaveDialog(Sprachen::Pick(QStringLiteral("Makro speichern"), QStringLiteral("Save macro"),
                                  QStringLiteral("Sauvegarder macro")),
                   Sprachen::Pick(QStringLiteral("Makro|*.mak"), QStringLiteral("Macro|*.mak"),
                                  QStringLiteral("Macro|*.mak")),
                   QStringLiteral("mak"), MacroFolder));
    if (chosen.isEmpty())
        return false;
    // The macro is a copy of part of the project: the project keeps its own
    // name, so a later Save still writes the whole project to its own file.
    const bool macroFile = IsMacroFileName(chosen);
    if (!WriteProjectFile(chosen, macroFile, ProjectNotSavedText()))
        return false;
    if (macroFile)
        TakeMacroFolder(chosen);
    return true;
}

TMakro *TProjectFiles::Makroimportieren1Click()
{
    QString chosen;
    if (!OpenDialog(2, QStringLiteral("mak"), QStringLiteral("*.mak"), MacroFolder, &chosen))
        return nullptr;
    return ImportMacroFile(chosen, true, *CurrentSheet);
}

bool TProjectFiles::HistoryClick(int n)
{
    if (n < 1 || n > TRecentFiles::kCount)
        return false;
    const QString name = RecentFiles.Names()[size_t(n - 1)];
    return !name.isEmpty() && OpenProject(name);
}

TProjectFiles::FileMenuState TProjectFiles::Datei1Click() const
{
    FileMenuState state;
    state.printEnabled = CurrentSheet->ObjectCount() > 0;
    for (int i = 0; i < TRecentFiles::kCount; ++i)
        state.recentVisible[size_t(i)] = RecentFiles.IsEntryVisible(i);
    state.recentSeparatorVisible = state.recentVisible[0];
    state.saveEnabled = CurrentSheet == &RootSheet;
    return state;
}
