#pragma once
#include "core/stream/ZOrderReads.h"
#include "core/project/ProjectFile.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

// What the project file commands ask of the main window: questions, messages
// and file dialogs, the window caption, the recent-file menu and the window
// side of opening and saving. The main window implements it; tests use a fake.
class ProjectFileHost {
public:
    enum class Answer { Yes, No, Cancel };

    // A file dialog as the commands set it up; the host shows it with the
    // system's dialog.
    struct FileDialog {
        QString title;            // empty: the system's default title
        QString filter;           // "Text|*.ext|Text|*.ext"
        int filterIndex = 1;      // 1-based
        QString defaultExtension; // without the dot
        QString fileName;         // "*.prj"
        QString initialFolder;
        bool overwritePrompt = false;
    };

    virtual ~ProjectFileHost() = default;

    // A task-modal question box with a question icon and the buttons Yes,
    // No and Cancel.
    virtual Answer AskYesNoCancel(const QString &caption, const QString &text) = 0;
    // Task-modal message boxes with an information or an error icon.
    virtual void ShowInformation(const QString &caption, const QString &text) = 0;
    virtual void ShowError(const QString &caption, const QString &text) = 0;
    // What a save or an open of a project or a macro still has to tell (a
    // copy a cut-short save left beside the file): an information box
    // unless the host tells it as every save's note.
    virtual void ShowNote(const QString &caption, const QString &text) { ShowInformation(caption, text); }
    // The chosen file name; empty when the dialog was cancelled.
    virtual QString ChooseSaveFileName(const FileDialog &dialog) = 0;
    virtual QString ChooseOpenFileName(const FileDialog &dialog) = 0;

    // The main window's caption.
    virtual void SetCaption(const QString &caption) = 0;
    // The hourglass (true) or the previous cursor again.
    virtual void SetBusyCursor(bool busy) = 0;
    // The four recent-file menu captions ("&1 name" ..).
    virtual void ShowRecentFiles(const QStringList &captions) = 0;
    // The macro folder changed: the macro path box shows it and the library
    // panel's macros menu is built again.
    virtual void MacroFolderChanged(const QString &folder) = 0;
    // The caption of the current sheet's tab.
    virtual QString CurrentSheetCaption() const = 0;

    // Reads a project file's bytes whole, as opening it reads them, into a
    // sheet and panel of their own that are dropped again; throws
    // StreamError where the file is damaged. The open reads the file aside
    // first, so that a damaged file leaves the current project as it is.
    // Without a front panel the plain reader does it; the main window reads
    // the element records onto a page of their own.
    virtual void ReadAside(const QByteArray &bytes, bool standAloneContainer)
    {
        ProjectFile::ReadWholeFile(bytes, standAloneContainer);
    }

    // The window side of opening a project: before reading, the front panel
    // window is closed and the editor's view hidden; afterwards windows are
    // brought onto the screen, the front panel is shown again (editor) and
    // the edit buttons follow the selection. EndReading also runs when the
    // file could not be read.
    virtual void BeginReading() {}
    virtual void EndReading() {}
    // The front panel window shows its main design while a project is
    // written, and the current page again afterwards.
    virtual void BeginWriting() {}
    virtual void EndWriting() {}
    // The front panel window's record as the window holds it now (without
    // a window, `record` stays as it is).
    virtual void ShownWindowRecord(TFrontPanelWindowRecord &) const {}
    // Whether the front panel holds elements (on any page).
    virtual bool PanelHoldsElements() const { return false; }
    // The front panel's own work as a save would write it once the circuit
    // (and with it every component's element) is gone: its decorations and
    // the main page's frame (empty without a front panel).
    virtual QByteArray PanelWorkBytes() const { return {}; }
    // `bytes`, just read into the project by `read`, with the z-orders it
    // read numbered as a save numbers them now.
    virtual QByteArray ZOrdersAsSaved(const QByteArray &bytes, const ZOrderReads::Noted &read) const
    {
        (void)read;
        return bytes;
    }
    // The project was emptied: the view stores its scroll position, the
    // Save button follows the shown tab, the panel shows its main design.
    virtual void ProjectEmptied() {}
};
