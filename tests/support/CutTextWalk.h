#pragma once
// Every dialog of a walk opened as its user opens it and read for cut
// texts (CutTexts.h) and for OK and Cancel without their keys: the dialog as it opens, the part a form folds out
// behind its "erweitert >>>" button, and the dialogs its "..." buttons open
// (a format, a pin list, a file), down to those these open. Qt's own
// dialogs (colours, fonts, printers, messages) are left as Qt lays them
// out, except the file dialog, whose columns the program sets. Every text
// a window shows has a text in the window's language (UnknownTexts.h).
#include "support/CutTexts.h"
#include "support/UnknownTexts.h"
#include "support/DialogWalk.h"
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <vector>

namespace cuttexts {

// A cut text and the way to its dialog ("TBTLed > Pins & Ports").
struct Found {
    QString path;
    Cut cut;
    std::string Describe() const { return (path + QStringLiteral(": ")).toStdString() + cut.Describe(); }
};

// A file dialog's columns beside the names (size, type, date): their
// titles and the texts of the files shown stand whole in them. Waits until
// the folder is read.
inline std::vector<Cut> FileDialogCuts(QFileDialog &dialog, const QString &folder)
{
    std::vector<Cut> cuts;
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *files = dialog.findChild<QFileSystemModel *>();
    if (!view || !files)
        return cuts;
    const auto rows = [view] { return view->model() ? view->model()->rowCount(view->rootIndex()) : 0; };
    if (!folder.isEmpty()) {
        // The folder holds a file of each kind the dialog offers: it shows
        // the folder once it has read them.
        for (const QString &filter : dialog.nameFilters()) {
            const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
            const QString patterns = open >= 0 ? filter.mid(open + 1).chopped(1) : filter;
            for (QString pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                QFile file(QDir(folder).filePath(pattern.replace(QLatin1Char('*'), QStringLiteral("Beispiel"))));
                if (!file.exists() && file.open(QIODevice::WriteOnly))
                    file.write(QByteArray(700, 'x'));
            }
        }
        dialog.setDirectory(folder);
        const QString shown = QDir(folder).absolutePath();
        (void)QTest::qWaitFor([&] { return QDir(files->rootPath()).absolutePath() == shown && rows() > 0; }, 5000);
        QApplication::processEvents();
    }
    const QString title = dialog.windowTitle();
    // The places on the left.
    if (auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar")); places && places->isVisible()) {
        const QAbstractItemView &items = *places;
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QModelIndex index = places->model()->index(row, 0);
            const QRect shown = places->visualRect(index);
            const int needs = items.sizeHintForIndex(index).width();
            if (shown.left() + needs > places->viewport()->width())
                cuts.push_back({title, ControlName(*places), index.data().toString(),
                                QStringLiteral("needs %1 px, has %2").arg(needs).arg(places->viewport()->width() - shown.left())});
        }
    }
    for (Cut &c : HeaderCuts(*view->header(), title))
        cuts.push_back(std::move(c));
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < rows(); ++row) {
        for (int column = 1; column < view->header()->count(); ++column) {
            if (view->isColumnHidden(column))
                continue;
            const QModelIndex index = view->model()->index(row, column, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const int needs = metrics.horizontalAdvance(text) + 2 * margin;
            if (!text.isEmpty() && needs > view->columnWidth(column))
                cuts.push_back({title, ControlName(*view), text,
                                QStringLiteral("in column %1 needs %2 px, has %3")
                                    .arg(column)
                                    .arg(needs)
                                    .arg(view->columnWidth(column))});
        }
    }
    return cuts;
}

// OK and Cancel carry their keys ("&OK", "&Abbrechen"), as in every dialog
// of the program: a button with one of their captions and no key.
inline std::vector<Cut> KeylessOkCancel(const QWidget &window)
{
    static const QStringList captions{QStringLiteral("OK"), QStringLiteral("Abbrechen"), QStringLiteral("Cancel"),
                                      QStringLiteral("Annuler")};
    std::vector<Cut> cuts;
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        const QString text = button->text();
        if (button->isVisibleTo(&window) && captions.contains(ShownText(text)) && !text.contains(QLatin1Char('&')))
            cuts.push_back({window.windowTitle(), ControlName(*button), text, QStringLiteral("has no key")});
    }
    return cuts;
}

// Qt's own dialogs, laid out by Qt.
inline bool QtsOwn(const QDialog &dialog)
{
    return qobject_cast<const QColorDialog *>(&dialog) || qobject_cast<const QFontDialog *>(&dialog) ||
           qobject_cast<const QMessageBox *>(&dialog) || qobject_cast<const QInputDialog *>(&dialog) ||
           qobject_cast<const QProgressDialog *>(&dialog) || dialog.inherits("QAbstractPrintDialog") ||
           dialog.inherits("QPageSetupDialog") || dialog.inherits("QPrintPreviewDialog");
}

// What a button says: its text, or for a button with a sign its hint.
inline QString ButtonName(const QAbstractButton &button)
{
    const QString text = ShownText(button.text()).trimmed();
    return text.endsWith(QStringLiteral("...")) || button.toolTip().isEmpty() ? text : button.toolTip().trimmed();
}

// The "..." buttons a walk presses: each opens a dialog of its own. Those
// that print or reach out of the program are left alone.
inline bool OpensADialog(const QAbstractButton &button, const QWidget &window)
{
    const QString text = ButtonName(button);
    if (!text.endsWith(QStringLiteral("...")) || !button.isVisibleTo(&window) || !button.isEnabled())
        return false;
    if (auto *push = qobject_cast<const QPushButton *>(&button); push && push->menu())
        return false;
    if (auto *tool = qobject_cast<const QToolButton *>(&button); tool && tool->menu())
        return false;
    static const QStringList leftAlone{
        QStringLiteral("Drucken..."), QStringLiteral("Print..."), QStringLiteral("Imprimer..."),
        QStringLiteral("Drucker-Setup..."), QStringLiteral("Start..."), QStringLiteral("Internet aufrufen..."),
        QStringLiteral("Informationen aufrufen von..."), QStringLiteral("Retrieve information from..."),
        QStringLiteral("Recherchez l´information de..."),
    };
    return !leftAlone.contains(text);
}

// The program's windows shown now (no pop-ups, no hints).
inline QWidgetList ShownWindows()
{
    QWidgetList shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            shown << w;
    }
    return shown;
}

class Walker {
public:
    // How deep the "..." buttons are followed.
    static constexpr int kDepth = 2;

    std::vector<Found> found;
    // The ways to every window read.
    QStringList read;
    // Where the file dialogs look: a folder with files of each kind the
    // program names (empty: where they open).
    QString fileFolder;

    // Opens `dialog` (with its choices made) and reads it and what it opens;
    // false when the opening showed no dialog.
    bool Walk(const dialogwalk::DialogUnderTest &dialog, const QString &path)
    {
        return dialogwalk::WithDialog(dialog.make(), [&](QDialog &d) {
            if (dialog.prepare)
                dialog.prepare(d);
            Read(d, path, 0);
            Close(d);
        });
    }

    // Runs a user's command and reads the dialog it shows, or else the
    // windows it opens beside the program's (a list, a tree), which are
    // closed again.
    void WalkTriggered(const std::function<void()> &command, const QString &path)
    {
        const QWidgetList before = ShownWindows();
        const bool modal = dialogwalk::WithDialog(command, [&](QDialog &d) {
            Read(d, path, 0);
            Close(d);
        });
        if (modal)
            return;
        for (QWidget *w : ShownWindows()) {
            if (before.contains(w))
                continue;
            Read(*w, path, 0);
            w->close();
        }
    }

    // Reads a window shown now (and what it opens); leaves it open.
    void Read(QWidget &window, const QString &path, int depth)
    {
        read << path;
        Settle();
        auto *dialog = qobject_cast<QDialog *>(&window);
        if (auto *files = qobject_cast<QFileDialog *>(&window)) {
            // The same file dialog (its kinds of files, opening or saving)
            // shows the same columns wherever it is opened from.
            const QString kind = files->nameFilters().join(QLatin1Char('|')) + QString::number(files->acceptMode());
            if (!m_fileDialogsRead.contains(kind)) {
                m_fileDialogsRead << kind;
                Note(path, FileDialogCuts(*files, fileFolder));
            }
            return;
        }
        if (dialog && QtsOwn(*dialog))
            return;
        Note(path, CutTextsOf(window));
        Note(path, UnknownTextsOf(window));
        Note(path, KeylessOkCancel(window));
        // A form that folds out: the part behind its button too.
        if (auto *more = window.findChild<QPushButton *>(QStringLiteral("OptionsBtn"));
            more && more->isVisibleTo(&window) && more->text().endsWith(QStringLiteral(">>>"))) {
            more->click();
            Settle();
            const QString folded = path + QStringLiteral(" (") + ShownText(more->text()) + QLatin1Char(')');
            Note(folded, CutTextsOf(window));
            Note(folded, UnknownTextsOf(window));
        }
        if (depth >= kDepth)
            return;
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            if (!OpensADialog(*button, window))
                continue;
            const QString inner = path + QStringLiteral(" > ") + ButtonName(*button);
            dialogwalk::WithDialog(
                [button] { button->click(); },
                [&](QDialog &sub) {
                    Read(sub, inner, depth + 1);
                    Close(sub);
                },
                dialog);
        }
    }

    // Laid out as the user sees it: a size a text set while showing asks
    // for travels up through the nested layouts one request at a time.
    static void Settle()
    {
        for (int level = 0; level < 8; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }

    static void Close(QDialog &d)
    {
        if (qobject_cast<QFileDialog *>(&d) || QtsOwn(d))
            d.reject();
        else
            dialogwalk::CancelShown(d);
        // A dialog that keeps itself open on Cancel (a field to settle).
        if (d.isVisible())
            d.reject();
    }

private:
    QStringList m_fileDialogsRead;

    void Note(const QString &path, const std::vector<Cut> &cuts)
    {
        for (const Cut &c : cuts) {
            const bool again = std::any_of(found.begin(), found.end(), [&](const Found &f) {
                return f.path == path && f.cut.control == c.control && f.cut.text == c.text;
            });
            if (!again)
                found.push_back({path, c});
        }
    }
};

} // namespace cuttexts
