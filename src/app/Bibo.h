#pragma once
#include "app/ToolbarPictures.h"
#include "core/library/BiboGroups.h"
#include "core/library/BiboLibrary.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QFontMetrics;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollArea;
class QToolButton;

// The library panel's paint box: the entries of one library file drawn as
// on a sheet, with their names, help squares and (hardware) information
// squares. A left press on an entry picks it: the one-object stream goes to
// componentPicked, which the main window pastes on the current sheet.
class TBibo : public QWidget {
    Q_OBJECT
public:
    explicit TBibo(QWidget *parent = nullptr);

    TBiboLibrary &Library() { return m_library; }
    const TBiboLibrary &Library() const { return m_library; }

    // Reads a library file and lays it out; false, with the reason in
    // LastError(), when it cannot be read (the panel is then empty).
    bool LoadLibrary(const QString &fileName);
    QString LastError() const { return m_lastError; }
    void Layout();
    void SetNamesOnly(bool flag);
    // While suspended the panel neither lays out nor paints.
    void SetSuspended(bool flag);
    bool Suspended() const { return m_suspended; }

    // The macro entry pressed last (-1 none); the menu takes it over.
    int PickedMacro() const { return m_pickedMacro; }
    void ClearPickedMacro() { m_pickedMacro = -1; }

    // Names are drawn right of the help square and never wider than the
    // panel: a long one-line name wraps at a blank, and what still does not
    // fit ends in an ellipsis (the whole name shows as the entry's tool tip).
    static constexpr int kNameLeft = 50;
    static constexpr int kNameRightMargin = 5;
    // The lines (one or two) of `name` drawn in `width` logical units.
    static QStringList NameLines(const QString &name, const QFontMetrics &metrics, int width);
    // The font of the names (cell height 44 logical units) and the top of
    // line `line` of `lines` above the line under an entry at `lineY`.
    static QFont NameFont();
    static int NameLineTop(int line, int lines, int lineY);

    // The logical point of a device point in the paint box.
    static QPoint ToLogical(const QPoint &device);
    // Acts on a press at device point `pos` as a mouse press does.
    void PressAt(Qt::MouseButton button, const QPoint &pos);

signals:
    void componentPicked(const QByteArray &stream);
    void macroPicked(const QString &macroFile);
    void helpRequested(const QString &className, int helpId);
    void informationRequested(int entry);

protected:
    // The tool tip names the entry under the pointer in full.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateHeight();

    TBiboLibrary m_library;
    QString m_lastError;
    int m_pickedMacro = -1;
    bool m_suspended = false;
};

// The library side of the main window: the group button with its menu and
// plus/minus buttons, the names-only box, the scrolled panel and the quick
// search. The main window connects componentPicked (and macroPicked,
// macrosRequested) to its sheet.
class TBiboPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBiboPanel(QWidget *parent = nullptr);

    TBibo *Bibo() const { return m_bibo; }
    QMenu *GroupMenu() const { return m_menu; }
    QLineEdit *SearchEdit() const { return m_searchEdit; }
    QCheckBox *NamesOnlyBox() const { return m_namesOnly; }
    QListWidget *SearchResults() const { return m_results; }
    // Shows or hides the quick search (its edit and result list).
    QToolButton *SearchButton() const { return m_searchButton; }
    QToolButton *GroupButton() const { return m_groupButton; }
    QToolButton *PlusButton() const { return m_plus; }
    QToolButton *MinusButton() const { return m_minus; }
    const TBiboSearch &Search() const { return m_search; }

    // The folder of the group files (with or without a trailing separator).
    // Captions and menus of the current language; the main window calls it
    // again once it has read the language file.
    void ApplyLanguage();
    // "Makros" in German, "Macros" otherwise.
    static QString MacrosCaption();
    // The group button's text for a caption in `width` pixels: the caption,
    // or two lines of it, each ending in an ellipsis only when a word does
    // not fit.
    static QString FitCaption(const QString &caption, const QFontMetrics &metrics, int width);
    QAction *AddToProjectAction() const { return m_addToProject; }
    void SetLibraryFolder(const QString &folder);
    QString LibraryFolder() const { return m_folder; }
    // Shows group `number` (the group button's tag); -1 is the macros view.
    void SelectGroup(int number);
    int CurrentGroup() const { return m_group; }
    void SelectNext();
    void SelectPrevious();
    // Reads every group file into the quick search's lists.
    void BuildSearchLists();
    // The class entry of the selected search result, or empty.
    QString SelectedClassEntry() const;

    // --- The macros view -----------------------------------------------------
    // How a macro file is read onto a sheet (the main window's import
    // without placing); without it the macros view stays empty. `panel`
    // makes the services the sheet reads the macros' panel parts with, for
    // the time the view is built.
    using MacroPanel = std::function<std::unique_ptr<SheetStreamServices>()>;
    void SetMacroImporter(TBiboLibrary::MacroImporter importer, MacroPanel panel = {})
    {
        m_importer = std::move(importer);
        m_macroPanel = std::move(panel);
    }
    void SetMacroFolder(const QString &folder) { m_macroFolder = folder; }
    QString MacroFolder() const { return m_macroFolder; }
    // Shows the macro files of `folder` as entries, with the folder in the
    // path box above them.
    void ShowMacros(const QString &folder);
    QLineEdit *MacroPathEdit() const { return m_pathEdit; }
    QAction *DeleteMacroAction() const { return m_deleteMacro; }
    // Asks whether to delete a macro (caption, text); OK is true. Tests
    // replace the message box.
    std::function<bool(const QString &, const QString &)> AskDelete;
    // Says why a macro was not deleted (caption, text). Tests replace the
    // message box.
    std::function<void(const QString &, const QString &)> ShowDeleteError;

signals:
    void componentPicked(const QByteArray &stream);
    void macroPicked(const QString &macroFile);
    // The "Makros" entry: the main window builds the macros view.
    void macrosRequested();
    // A folder typed into the macro path box: saving and importing macros
    // start there from now on.
    void macroFolderChosen(const QString &folder);
    // "Zum Projekt hinzufügen" or a double click on a search result.
    void searchAddRequested(const QString &classEntry);

protected:
    // The panel follows the width of its scroll box.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildMenu();
    // Whether a group shows: its library file holds entries.
    BiboGroups::ShownGroup ShownGroup() const;
    void ShowGroupCaption(const QString &caption);
    void SearchChanged(const QString &text);
    void MenuAboutToShow();
    void DeletePickedMacro();
    // "Zum Projekt hinzufügen" for the selected search result.
    void AddSelectedResult();

    TBibo *m_bibo;
    QScrollArea *m_scroll;
    QToolButton *m_groupButton;
    QToolButton *m_minus;
    QToolButton *m_plus;
    QToolButton *m_searchButton;
    QMenu *m_menu;
    QCheckBox *m_namesOnly;
    QLineEdit *m_searchEdit;
    QListWidget *m_results;
    QLineEdit *m_pathEdit;
    QAction *m_deleteMacro = nullptr;
    QAction *m_addToProject = nullptr;
    TBiboSearch m_search;
    ImageLists m_pictures = ImageLists::LoadImageLists();
    TBiboLibrary::MacroImporter m_importer;
    MacroPanel m_macroPanel;
    QString m_macroFolder;
    QString m_macroToDelete;
    QString m_macroNameToDelete;
    QString m_folder;
    QString m_groupCaption;
    int m_group = 16;
    // A result was double-clicked: it is added when the button is released.
    bool m_addOnRelease = false;
};
