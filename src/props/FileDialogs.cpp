/*
 * Sets up every QFileDialog the same way. Prepare swaps in a FileDialogTexts proxy built with the
 * program's locale and, when the dialog has a detail tree view, attaches a FileColumns helper
 * owned by the dialog. FileColumns watches the dialog's Show event and the model's directoryLoaded
 * signal, and grows each visible column after the name column to what its header and contents
 * need; on the first showing only, it also widens the sidebar and the dialog. The three public
 * openers build a dialog on the stack, Prepare it, set its modes and return the first selected
 * path, or an empty string.
 */
#include "props/FileDialogs.h"
#include "core/text/LanguageLocale.h"
#include "props/FileDialogTexts.h"
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

namespace {

// Widens the detail columns to their contents (never narrower than the
// user made them) and, on the first showing, the dialog to them.
class FileColumns : public QObject {
public:
    // As a QObject child of the dialog it is deleted with the dialog, and its filter and
    // connection end with it.
    FileColumns(QFileDialog &dialog, QTreeView &view) : QObject(&dialog), m_dialog(dialog), m_view(view)
    {
        dialog.installEventFilter(this);
        // Columns can only be measured once a folder's entries are loaded, so each loaded folder
        // refits them; without such a model they are fitted on Show alone.
        if (auto *files = dialog.findChild<QFileSystemModel *>())
            connect(files, &QFileSystemModel::directoryLoaded, this, [this] { Fit(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show) {
            Fit();
            if (!m_widened) {
                m_widened = true;
                FitPlaces();
                Widen();
            }
        }
        // The event is never swallowed, so the dialog still shows as usual.
        return false;
    }

private:
    void Fit()
    {
        QHeaderView *header = m_view.header();
        // Starts at column 1, leaving the name column's width to the header.
        for (int column = 1; column < header->count(); ++column) {
            if (m_view.isColumnHidden(column))
                continue;
            // The tree view keeps its size hint to itself; the item view tells it.
            const QAbstractItemView &items = m_view;
            const int needs = std::max(items.sizeHintForColumn(column), header->sectionSizeHint(column));
            // Sections only grow: with a need of 80, a column the user set to 120 stays 120, and
            // one at 50 becomes 80.
            if (header->sectionSize(column) < needs)
                header->resizeSection(column, needs);
        }
    }

    // The places on the left ("Computer", the home folder) named whole.
    void FitPlaces()
    {
        auto *places = m_dialog.findChild<QListView *>(QStringLiteral("sidebar"));
        auto *split = m_dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
        // Only a splitter of exactly two panes, sidebar and files, is adjusted; anything else
        // stays as Qt laid it out.
        if (!places || !split || split->count() != 2)
            return;
        const QAbstractItemView &items = *places;
        const int missing = items.sizeHintForColumn(0) - places->viewport()->width();
        if (missing <= 0)
            return;
        QList<int> sizes = split->sizes();
        sizes[0] += missing;
        // The sidebar's gain is taken from the files pane, clamped at 0, so the dialog's width is
        // unchanged: sizes 100/500 with 30 missing become 130/470.
        sizes[1] = std::max(0, sizes[1] - missing);
        split->setSizes(sizes);
    }

    // As wide as the columns need, within the screen.
    void Widen()
    {
        const int missing = m_view.header()->length() - m_view.viewport()->width();
        if (missing <= 0)
            return;
        int width = m_dialog.width() + missing;
        if (const QScreen *screen = m_dialog.screen())
            width = std::min(width, screen->availableGeometry().width() * 9 / 10);
        // The cap can fall below the current width; the dialog is then left as it is, never
        // shrunk.
        if (width > m_dialog.width())
            m_dialog.resize(width, m_dialog.height());
    }

    QFileDialog &m_dialog;
    QTreeView &m_view;
    bool m_widened = false;
};

// The file (or folder) the user chose in `dialog`, made the program's;
// empty when he cancelled.
QString ChosenInFileDialog(QFileDialog &dialog, QFileDialog::AcceptMode mode, QFileDialog::FileMode files)
{
    FileDialogs::Prepare(dialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
    // selectedFiles is checked for emptiness before its first entry is taken.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst()
                                                                                  : QString();
}

} // namespace

namespace FileDialogs {

void Prepare(QFileDialog &dialog)
{
    // The proxy is parented to the dialog, so it lives as long as the dialog does.
    dialog.setProxyModel(new FileDialogTexts(Sprachen::Locale(), &dialog));
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        new FileColumns(dialog, *view);
}

QString OpenFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    return ChosenInFileDialog(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    return ChosenInFileDialog(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString ExistingFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    QFileDialog dialog(parent, caption, folder);
    // Combined with the Directory file mode set afterwards, only folders are listed and chosen.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return ChosenInFileDialog(dialog, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

} // namespace FileDialogs
