#pragma once
#include "core/paint/Colors.h"
#include "recorders/RecorderRecords.h"
#include "core/program/Release.h"
#include "recorders/TableText.h"
#include <QWidget>
#include <functional>
#include <vector>

class QMenu;
class QTableWidget;

// The table as a panel: one column per channel (1 to 16), then a time and
// a date column; rows are added by the component and handed to other
// programs: the office suite, files (";" text, plain text) or the
// clipboard.
// Release 3.0's table has the time column only, no menu and no exports
// (TableForm).
class TTabelleView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 30000; // heading row included
    // The narrowest and widest column the property dialog offers; the grid
    // keeps a column as narrow as that rather than at its style's least.
    static constexpr int kMinColumnWidth = 10;
    static constexpr int kMaxColumnWidth = 400;

    explicit TTabelleView(QWidget *parent = nullptr);
    const TableForm &Form() const { return m_form; }

    QTableWidget *Grid() const { return m_grid; }
    int Kanal() const { return m_record.channels; }
    // New channel count (clamped 1..16): the new time and date columns get
    // their headings; other headings stay as they were. Where the form says
    // so, the columns take its widths.
    void SetKanal(int n);
    TFormat &Format(int channel) { return m_record.formats[size_t(channel)]; }
    QString Heading(int channel) const;
    void SetHeading(int channel, const QString &text);

    // The add-row hook, set by the component at simulation start.
    std::function<void()> AddRowHook;

    void ClearRows();
    // Data rows, the emptied first one included.
    int RowCount() const;
    QString Cell(int row, int column) const;
    // Adds a row of channel cells with the time and date texts (the date
    // where there is a date column); the first row is reused while its
    // first cell is empty. False when the table is full.
    bool AddRow(const QStringList &channelCells, const QString &time, const QString &date);

    TableContents Contents() const;
    // The text the copy puts on the clipboard: tab between cells, CR LF
    // after each line.
    QString ClipboardText() const;
    // Puts it on the clipboard; the text copied.
    QString CopyToClipboard();
    // The ";" text file to a path asked for (tests answer instead of a dialog).
    std::function<QString()> AskFileName;
    bool ExportTextFile(const QString &path, QString *error);
    // Excel and Word, after a copy: the table handed to the office suite
    // where it offers the program, without waiting for it: a new workbook
    // with the cells as the table shows them from its current cell on (each
    // channel's by its format), a new text document with the copied text
    // (`copied`) made a table no wider than the page. The Excel template is
    // resolved as a data file and kept so, the Word template where the
    // suite is there. A job the suite fails or that is given up is told
    // (core/program/CommandBoxes.h). Without the suite: a file for the
    // desktop's handler (";" text, an HTML table), and where none opens it,
    // the message says what the exports need.
    bool ExportToExcel(QString *error);
    bool ExportToWord(const QString &copied, QString *error);
    bool ExportToNotepad(const QString &copied, QString *error);
    // Shows an export's failure (caption: the command); by default through
    // the program's rule for its own boxes (core/program/CommandBoxes.h).
    std::function<void(const QString &caption, const QString &message)> ShowError;

    void ShowMenuCommand(int tag);
    void HotkeyAction(int action);
    void HotkeyRelease(int action);
    // None where the form has no menu.
    QMenu *ContextMenu() const { return m_menu; }
    static QStringList HotkeyActions();

    TableRecord ToRecord() const;
    void ApplyRecord(const TableRecord &r);
    void SetBackground(TColor c);

signals:
    void DoubleClicked();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void BuildMenu();
    void ApplyLook();
    void Report(bool ok, const QString &caption, const QString &error);
    // The cells the office suite gets: the rows with the heading row, by
    // the columns.
    qint64 CellCount() const;
    const TableForm m_form = Release::Behaviour().table;
    TableRecord m_record;
    QTableWidget *m_grid;
    // The grid's texts, row by row, each row as many as the grid has
    // columns: what the copy and the exports read (the grid's items are
    // slow to read by the hundred thousand).
    std::vector<QStringList> m_rows;
    QMenu *m_menu = nullptr;
};
