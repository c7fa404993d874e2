/*
 * Keeps a table's cell texts in two places at once: a QTableWidget for display and the `m_rows`
 * vector that copying and the exports read. `SetKanal` lays out the columns, with one per channel
 * followed by the form's fixed time and date columns, and it must run before `ClearRows`, which
 * sizes the first empty row by the grid's column count. `AddRow` fills that empty row first and
 * appends rows after it. Exports first try the office suite and otherwise write a file for the
 * desktop's program. Menu entries and the export hotkeys all go through `ShowMenuCommand`, which
 * does nothing where the form has no menu.
 */
#include "recorders/widgets/FP_Tabelle.h"
#include "core/files/SaveFile.h"
#include "core/paint/Fonts.h"
#include "core/stream/Win1252.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/program/CommandBoxes.h"
#include "core/program/Publics.h"
#include "platform/OfficeAutomation.h"
#include "recorders/DocumentExport.h"
#include "recorders/OfficeJobs.h"
#include "props/FileDialogs.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// The locale's decimal separator (its first character), passed to the text, CSV and HTML
// renderings of the table.
QChar DecimalPoint()
{
    return QLocale().decimalPoint().at(0);
}

QString TableExportCaption()
{
    return Sprachen::Pick(QStringLiteral("Exportieren"), QStringLiteral("Export"), QStringLiteral("Exporter"));
}

// Where the suite does not take an export: the file for the desktop's
// program; where none opens it, the message says first what the exports
// need, then that no program of the desktop takes the file (`kind`, the
// file's kind in the current language) in its place.
bool OpenWithoutTheSuite(const QString &name, const QString &kind, const QByteArray &bytes, QString *error)
{
    // A null `error` is allowed. On failure the message is then simply not filled in.
    QString failed;
    if (DocumentExport::WriteAndOpen(name, bytes, &failed))
        return true;
    if (error)
        *error = OfficeSuite::NeededPackagesText() + QLatin1Char('\n') +
                 (failed == DocumentExport::NoProgramText(name)
                      ? Sprachen::Pick(QStringLiteral("Ohne sie erhält das Programm des Desktops für %1 die Tabelle; "
                                                      "es ist keins eingerichtet."),
                                       QStringLiteral("Without them the table goes to the desktop's program for %1, "
                                                      "and none is set up."),
                                       QStringLiteral("Sans eux, le tableau est confié au programme du bureau pour "
                                                      "les %1, et aucun n'est configuré."))
                            .arg(kind)
                      : failed);
    return false;
}

// The box of a job the suite did not do, or did on another desktop; the
// table may be gone by then.
OfficeAutomation::Done TellResult(const QString &caption)
{
    // The callback captures only the caption, by value, so it does not touch the table and can run
    // after the table is destroyed. An empty message shows no box. A non-empty one shows an
    // information box on success and a warning otherwise.
    return [caption](bool ok, const QString &message) {
        if (!message.isEmpty())
            CommandBoxes::Tell(ok ? CommandBoxes::Kind::Information : CommandBoxes::Kind::Warning, caption, message);
    };
}

QString ExportName(const QString &extension)
{
    // For example, `ExportName(".csv")` gives "Table.csv" in English and "Tabelle.csv" in German.
    return Sprachen::Pick(QStringLiteral("Tabelle"), QStringLiteral("Table"), QStringLiteral("Table")) + extension;
}

} // namespace

TTabelleView::TTabelleView(QWidget *parent) : QWidget(parent)
{
    m_grid = new QTableWidget(this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setMinimumSectionSize(kMinColumnWidth);
    m_grid->setFrameStyle(QFrame::NoFrame);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With no context menu of its own, the grid leaves right-clicks to this widget, whose
    // `contextMenuEvent` pops up `m_menu`.
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { emit DoubleClicked(); });
    if (m_form.menuAndExports)
        BuildMenu();
    // The record starts with one channel and the form's font, and `Normalise` runs before the grid
    // is laid out from it.
    m_record.channels = 1;
    m_record.fontName = m_form.fontName;
    m_record.fontHeight = m_form.fontHeight;
    m_record.Normalise();
    resize(m_form.created);
    // `SetKanal` must come before `ClearRows`, because `ClearRows` fills as many cells as the grid
    // has columns.
    SetKanal(1);
    ClearRows();
    ApplyLook();
    AskFileName = [this] {
        return FileDialogs::SaveFileName(
            this, QString(), QString(),
            Sprachen::Pick(QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Text files (*.txt)"),
                           QStringLiteral("Fichier texte (*.txt)")));
    };
    ShowError = [](const QString &caption, const QString &m) {
        CommandBoxes::Tell(CommandBoxes::Kind::Warning, caption, m);
    };
}

QStringList TTabelleView::HotkeyActions()
{
    // The list index is the action number. 1 to 3 act on key press in `HotkeyAction`, and 4 to 6
    // act on release in `HotkeyRelease` as menu tags 3 to 5 (Excel, Word, Notepad). Index 0 does
    // nothing.
    return {QStringLiteral(" ---"),  QStringLiteral("= ADD"), QStringLiteral("= RST"), QStringLiteral("= CPY"),
            QStringLiteral("= XLS"), QStringLiteral("= DOC"), QStringLiteral("= TXT")};
}

void TTabelleView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_grid->setGeometry(rect());
}

void TTabelleView::SetKanal(int n)
{
    n = qBound(1, n, TableRecord::kMaxChannels);
    const int columns = n + m_form.FixedColumns();
    // The old time column's index, which equals the old channel count. It is negative while the
    // grid has no columns yet, and then the check below skips it.
    const int oldTime = m_grid->columnCount() - m_form.FixedColumns();
    QStringList headings;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        headings.append(m_grid->horizontalHeaderItem(c) ? m_grid->horizontalHeaderItem(c)->text() : QString());
    if (oldTime >= 0 && oldTime < headings.size())
        headings[oldTime].clear();
    m_record.channels = n;
    m_record.Normalise();
    m_grid->setColumnCount(columns);
    // Existing rows are cut or padded with empty cells to the new column count, so `m_rows` keeps
    // one text per grid column.
    for (QStringList &row : m_rows)
        row.resize(columns);
    while (headings.size() < columns)
        headings.append(QString());
    headings = headings.mid(0, columns);
    headings[n] = TableText::TimeHeading();
    if (m_form.dateColumn)
        headings[n + 1] = TableText::DateHeading();
    m_grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < n; ++c)
        m_record.headings[c] = headings[c];
    // A form with a positive time width overrides the stored widths: each channel gets the form's
    // channel width and the time column gets the time width.
    if (m_form.timeWidth > 0) {
        for (int c = 0; c < n; ++c)
            m_record.widths[size_t(c)] = m_form.channelWidth;
        m_record.widths[size_t(n)] = m_form.timeWidth;
    }
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnWidth(c, m_record.widths[size_t(c)]);
}

QString TTabelleView::Heading(int channel) const
{
    return m_record.headings.value(channel);
}

void TTabelleView::SetHeading(int channel, const QString &text)
{
    // Only channel columns can be renamed. The time and date headings are set by `SetKanal` alone.
    if (channel < 0 || channel >= Kanal())
        return;
    m_record.headings[channel] = text;
    m_grid->setHorizontalHeaderItem(channel, new QTableWidgetItem(text));
}

void TTabelleView::ClearRows()
{
    // One empty row stays after clearing, and `m_rows` is set to match it. `AddRow` reuses this
    // row while its first cell is empty.
    m_grid->setRowCount(1);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setItem(0, c, new QTableWidgetItem(QString()));
    m_rows.assign(1, QStringList(m_grid->columnCount()));
}

int TTabelleView::RowCount() const
{
    return m_grid->rowCount();
}

QString TTabelleView::Cell(int row, int column) const
{
    // An out-of-range row or column gives an empty string rather than failing.
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)].value(column) : QString();
}

bool TTabelleView::AddRow(const QStringList &channelCells, const QString &time, const QString &date)
{
    // The heading row counts against `kMaxRows`. At 29,999 data rows, 29,999 + 1 >= 30,000, so no
    // further row is added.
    if (m_grid->rowCount() + 1 >= kMaxRows)
        return false;
    // Row 1 is used while its first cell is empty (the table was just
    // cleared, or a text channel left it empty).
    int row = 0;
    if (!Cell(0, 0).isEmpty()) {
        row = m_grid->rowCount();
        m_grid->setRowCount(row + 1);
        m_rows.emplace_back(m_grid->columnCount());
    }
    const int n = Kanal();
    QStringList &cells = m_rows[size_t(row)];
    // Missing channel cells are left empty and extra ones are ignored. The time text goes in
    // column n, right after the channels.
    for (int c = 0; c < n; ++c)
        cells[c] = channelCells.value(c);
    cells[n] = time;
    if (m_form.dateColumn)
        cells[n + 1] = date;
    // Every cell of the row gets a fresh item, including ones left empty, so the grid always shows
    // exactly what `m_rows` holds.
    for (int c = 0; c < cells.size(); ++c)
        m_grid->setItem(row, c, new QTableWidgetItem(cells[c]));
    m_grid->scrollToBottom();
    return true;
}

TableContents TTabelleView::Contents() const
{
    TableContents t;
    t.headings = m_record.headings;
    t.rows = m_rows;
    return t;
}

QString TTabelleView::ClipboardText() const
{
    return TableText::Text(Contents(), QLatin1Char('\t'), DecimalPoint());
}

QString TTabelleView::CopyToClipboard()
{
    const QString text = ClipboardText();
    QApplication::clipboard()->setText(text);
    return text;
}

bool TTabelleView::ExportTextFile(const QString &path, QString *error)
{
    // Cells are separated by ";", and the text is encoded as Windows-1252 before
    // `SaveFile::Write`.
    const QString text = TableText::Text(Contents(), QLatin1Char(';'), DecimalPoint());
    return SaveFile::Write(path, Win1252::Encode(text), error);
}

qint64 TTabelleView::CellCount() const
{
    // For example, 3 rows with 2 channels plus time and date columns give (3 + 1) × 4 = 16 cells.
    return qint64(RowCount() + 1) * m_grid->columnCount();
}

bool TTabelleView::ExportToExcel(QString *error)
{
    // The template is looked up as the data files are, and kept as found.
    m_record.excelTemplate = Publics::FindDataFile(m_record.excelTemplate);
    // The cells as the table shows them, each channel's by its format; they
    // travel with the job, not through the clipboard, which may change
    // meanwhile.
    if (OfficeAutomation::Instance().Hand(
            OfficeSuite::Program::Calc, CellCount(),
            [&] {
                // One cell kind per channel, taken from that channel's format. The time and date
                // columns get no entry.
                std::vector<OfficeJobs::CellKind> kinds;
                for (int c = 0; c < Kanal(); ++c)
                    kinds.push_back(OfficeJobs::ChannelKind(m_record.formats[size_t(c)]));
                // The job captures copies of the contents, kinds, template and locale rules, so it
                // does not read the table's members when it runs.
                return [contents = Contents(), kinds = std::move(kinds),
                        excelTemplate = OfficeJobs::ExistingTemplate(m_record.excelTemplate),
                        rules = OfficeJobs::RulesOf(QLocale())] {
                    return OfficeJobs::Calc(contents, kinds, excelTemplate, rules);
                };
            },
            TellResult(QStringLiteral("Excel"))))
        return true;
    // Without the suite, the same ";" text as `ExportTextFile` goes to "Table.csv" for the
    // desktop's program.
    const QString text = TableText::Text(Contents(), QLatin1Char(';'), DecimalPoint());
    return OpenWithoutTheSuite(ExportName(QStringLiteral(".csv")),
                               Sprachen::Pick(QStringLiteral("CSV-Dateien"), QStringLiteral("CSV files"),
                                              QStringLiteral("fichiers CSV")),
                               Win1252::Encode(text), error);
}

bool TTabelleView::ExportToWord(const QString &copied, QString *error)
{
    // The template is resolved only where the word processor is there to
    // take it.
    if (OfficeAutomation::Instance().Hand(
            OfficeSuite::Program::Writer, CellCount(),
            [&] {
                m_record.wordTemplate = Publics::FindDataFile(m_record.wordTemplate);
                return [copied, wordTemplate = OfficeJobs::ExistingTemplate(m_record.wordTemplate),
                        font = m_record.fontName, points = Fonts::WinPointSize(m_record.fontHeight)] {
                    return OfficeJobs::Writer(copied, wordTemplate, font, points);
                };
            },
            TellResult(QStringLiteral("Word"))))
        return true;
    // The Word fallback is an HTML rendering of the table, encoded as UTF-8, rather than the
    // copied text.
    return OpenWithoutTheSuite(ExportName(QStringLiteral(".html")),
                               Sprachen::Pick(QStringLiteral("HTML-Dateien"), QStringLiteral("HTML files"),
                                              QStringLiteral("fichiers HTML")),
                               TableText::Html(Contents(), DecimalPoint()).toUtf8(), error);
}

bool TTabelleView::ExportToNotepad(const QString &copied, QString *error)
{
    // No suite is involved here. The copied clipboard text is written as UTF-8 and opened by the
    // desktop's program for ".txt".
    return DocumentExport::WriteAndOpen(ExportName(QStringLiteral(".txt")), copied.toUtf8(), error);
}

void TTabelleView::Report(bool ok, const QString &caption, const QString &error)
{
    // A successful return from an export can also mean the job was only handed to the suite. Its
    // later outcome is told by `TellResult`, not here.
    if (!ok && ShowError && !error.isEmpty())
        ShowError(caption, error);
}

void TTabelleView::ShowMenuCommand(int tag)
{
    // Hotkeys reach the exports through this method as well, so a form without a menu ignores them
    // too.
    if (!m_form.menuAndExports)
        return;
    QString error;
    switch (tag) {
    case 1:
        if (AskFileName) {
            const QString path = AskFileName();
            // An empty path means the dialog was cancelled, and nothing is written or reported.
            if (!path.isEmpty())
                Report(ExportTextFile(path, &error), TableExportCaption(), error);
        }
        break;
    case 2:
        CopyToClipboard();
        break;
    case 3:
        // The copy happens even though the Excel job reads `Contents()`, so the clipboard holds
        // the table afterwards for every export.
        CopyToClipboard();
        Report(ExportToExcel(&error), QStringLiteral("Excel"), error);
        break;
    case 4:
        Report(ExportToWord(CopyToClipboard(), &error), QStringLiteral("Word"), error);
        break;
    case 5:
        Report(ExportToNotepad(CopyToClipboard(), &error), QStringLiteral("Notepad"), error);
        break;
    default:
        break;
    }
}

void TTabelleView::HotkeyAction(int action)
{
    // Adding a row needs the hook the component sets at simulation start. Before that, action 1
    // does nothing.
    if (action == 1 && AddRowHook)
        AddRowHook();
    else if (action == 2)
        ClearRows();
    else if (action == 3)
        CopyToClipboard();
}

void TTabelleView::HotkeyRelease(int action)
{
    // Export actions 4 to 6 fire on release and are shifted down to menu tags 3 to 5.
    if (action >= 4 && action <= 6)
        ShowMenuCommand(action - 1);
}

void TTabelleView::BuildMenu()
{
    m_menu = new QMenu(this);
    // Each entry keeps its tag in the action's data and sends that tag to `ShowMenuCommand` when
    // triggered.
    auto add = [this](QMenu *menu, const QString &text, int tag) {
        QAction *a = menu->addAction(text);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { ShowMenuCommand(tag); });
    };
    add(m_menu, TableExportCaption(), 1);
    add(m_menu, Sprachen::Pick(QStringLiteral("Kopieren"), QStringLiteral("Copy"), QStringLiteral("Copier")), 2);
    QMenu *sub = m_menu->addMenu(Translator::Translate(QStringLiteral("Erzeugen")) + QStringLiteral("..."));
    add(sub, QStringLiteral("Excel"), 3);
    add(sub, QStringLiteral("Word"), 4);
    add(sub, QStringLiteral("Notepad"), 5);
}

void TTabelleView::contextMenuEvent(QContextMenuEvent *e)
{
    if (!m_menu) {
        // Without a menu the event is ignored, which passes it on to the parent widget.
        e->ignore();
        return;
    }
    m_menu->popup(e->globalPos());
}

TableRecord TTabelleView::ToRecord() const
{
    TableRecord r = m_record;
    // The height is clamped to fit the record's 16-bit field. Column widths are read from the grid
    // so that widths changed by dragging are saved.
    r.height = uint16_t(qBound(0, height(), 65535));
    for (int c = 0; c < m_grid->columnCount() && c < int(r.widths.size()); ++c)
        r.widths[size_t(c)] = m_grid->columnWidth(c);
    return r;
}

void TTabelleView::ApplyRecord(const TableRecord &r)
{
    TableRecord stored = r;
    stored.Normalise();
    m_record = stored;
    // Only the height comes from the record. The current width is kept.
    resize(width(), r.height);
    SetKanal(stored.channels);
    // `SetKanal` overwrites the record's headings (and, where the form says so, its widths), so
    // the stored record is put back before the headings and widths are applied to the grid.
    m_record = stored;
    for (int c = 0; c < Kanal(); ++c)
        SetHeading(c, stored.headings[c]);
    for (int c = 0; c < Kanal() + m_form.FixedColumns(); ++c)
        m_grid->setColumnWidth(c, stored.widths[size_t(c)]);
    ApplyLook();
}

void TTabelleView::ApplyLook()
{
    QFont f = Fonts::WinFont(m_record.fontName, m_record.fontHeight);
    m_grid->setFont(f);
    // Rows get 4 pixels more than the font's line height.
    const int rowHeight = QFontMetrics(f).height() + 4;
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    QPalette pal = m_grid->palette();
    pal.setColor(QPalette::Text, Colors::ToQColor(TColor(m_record.textColour)));
    pal.setColor(QPalette::Base, Colors::ToQColor(TColor(m_record.backgroundColour)));
    m_grid->setPalette(pal);
    // Header sections are coloured by a style sheet that uses the heading colour's name, for
    // example "#c0c0c0".
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }")
            .arg(Colors::ToQColor(TColor(m_record.headingColour)).name()));
}

void TTabelleView::SetBackground(TColor c)
{
    // Storing the colour in the record means `ToRecord` saves it, and `ApplyLook` repaints the
    // grid with it.
    m_record.backgroundColour = int32_t(c);
    ApplyLook();
}
