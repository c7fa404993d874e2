#include "recorders/widgets/FP_Tabelle.h"
#include "core/files/SaveFile.h"
#include "core/paint/Fonts.h"
#include "core/stream/Win1252.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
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
#include <QMessageBox>
#include <QScrollBar>
#include <QTableWidget>

namespace {

QChar DecimalPoint()
{
    return QLocale().decimalPoint().at(0);
}

QString ExportName(const QString &extension)
{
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
    m_grid->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { emit DoubleClicked(); });
    if (m_form.menuAndExports)
        BuildMenu();
    m_record.channels = 1;
    m_record.fontName = m_form.fontName;
    m_record.fontHeight = m_form.fontHeight;
    m_record.Normalise();
    resize(m_form.created);
    SetKanal(1);
    ClearRows();
    ApplyLook();
    AskFileName = [this] {
        return FileDialogs::SaveFileName(
            this, QString(), QString(),
            Sprachen::Pick(QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Text files (*.txt)"),
                           QStringLiteral("Fichier texte (*.txt)")));
    };
    ShowError = [this](const QString &m) { QMessageBox::warning(this, QString(), m); };
}

QStringList TTabelleView::HotkeyActions()
{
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
    const int oldTime = m_grid->columnCount() - m_form.FixedColumns();
    QStringList headings;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        headings.append(m_grid->horizontalHeaderItem(c) ? m_grid->horizontalHeaderItem(c)->text() : QString());
    if (oldTime >= 0 && oldTime < headings.size())
        headings[oldTime].clear();
    m_record.channels = n;
    m_record.Normalise();
    m_grid->setColumnCount(columns);
    while (headings.size() < columns)
        headings.append(QString());
    headings = headings.mid(0, columns);
    headings[n] = TableText::TimeHeading();
    if (m_form.dateColumn)
        headings[n + 1] = TableText::DateHeading();
    m_grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < n; ++c)
        m_record.headings[c] = headings[c];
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
    if (channel < 0 || channel >= Kanal())
        return;
    m_record.headings[channel] = text;
    m_grid->setHorizontalHeaderItem(channel, new QTableWidgetItem(text));
}

void TTabelleView::ClearRows()
{
    m_grid->setRowCount(1);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setItem(0, c, new QTableWidgetItem(QString()));
}

int TTabelleView::RowCount() const
{
    return m_grid->rowCount();
}

QString TTabelleView::Cell(int row, int column) const
{
    const QTableWidgetItem *item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

bool TTabelleView::AddRow(const QStringList &channelCells, const QString &time, const QString &date)
{
    if (m_grid->rowCount() + 1 >= kMaxRows)
        return false;
    // Row 1 is used while its first cell is empty (the table was just
    // cleared, or a text channel left it empty).
    int row = 0;
    if (!Cell(0, 0).isEmpty()) {
        row = m_grid->rowCount();
        m_grid->setRowCount(row + 1);
    }
    const int n = Kanal();
    for (int c = 0; c < n; ++c)
        m_grid->setItem(row, c, new QTableWidgetItem(channelCells.value(c)));
    m_grid->setItem(row, n, new QTableWidgetItem(time));
    if (m_form.dateColumn)
        m_grid->setItem(row, n + 1, new QTableWidgetItem(date));
    m_grid->scrollToBottom();
    return true;
}

TableContents TTabelleView::Contents() const
{
    TableContents t;
    t.headings = m_record.headings;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m_grid->columnCount(); ++c)
            row.append(Cell(r, c));
        t.rows.push_back(row);
    }
    return t;
}

QString TTabelleView::ClipboardText() const
{
    return TableText::Joined(TableText::Lines(Contents(), QLatin1Char('\t'), DecimalPoint()));
}

void TTabelleView::CopyToClipboard()
{
    QApplication::clipboard()->setText(ClipboardText());
}

bool TTabelleView::ExportTextFile(const QString &path, QString *error)
{
    const QString text = TableText::Joined(TableText::Lines(Contents(), QLatin1Char(';'), DecimalPoint()));
    return SaveFile::Write(path, Win1252::Encode(text), error);
}

bool TTabelleView::ExportToExcel(QString *error)
{
    // The template is looked up as the data files are, and kept as found.
    m_record.excelTemplate = Publics::FindDataFile(m_record.excelTemplate);
    // The suite takes the copied text as its paste would; the text travels
    // with the job, not through the clipboard, which may change meanwhile.
    if (OfficeAutomation::Instance().Run(OfficeJobs::Calc(
            ClipboardText(), OfficeJobs::ExistingTemplate(m_record.excelTemplate), OfficeJobs::RulesOf(QLocale()))))
        return true;
    const QString text = TableText::Joined(TableText::Lines(Contents(), QLatin1Char(';'), DecimalPoint()));
    return DocumentExport::WriteAndOpen(ExportName(QStringLiteral(".csv")), Win1252::Encode(text), error);
}

bool TTabelleView::ExportToWord(QString *error)
{
    if (OfficeSuite::Find().Usable()) {
        m_record.wordTemplate = Publics::FindDataFile(m_record.wordTemplate);
        if (OfficeAutomation::Instance().Run(OfficeJobs::Writer(ClipboardText(),
                                                                OfficeJobs::ExistingTemplate(m_record.wordTemplate),
                                                                m_record.fontName,
                                                                Fonts::WinPointSize(m_record.fontHeight))))
            return true;
    }
    return DocumentExport::WriteAndOpen(ExportName(QStringLiteral(".html")),
                                        TableText::Html(Contents(), DecimalPoint()).toUtf8(), error);
}

bool TTabelleView::ExportToNotepad(QString *error)
{
    return DocumentExport::WriteAndOpen(ExportName(QStringLiteral(".txt")), ClipboardText().toUtf8(), error);
}

void TTabelleView::Report(bool ok, const QString &error)
{
    if (!ok && ShowError && !error.isEmpty())
        ShowError(error);
}

void TTabelleView::ShowMenuCommand(int tag)
{
    if (!m_form.menuAndExports)
        return;
    QString error;
    switch (tag) {
    case 1:
        if (AskFileName) {
            const QString path = AskFileName();
            if (!path.isEmpty())
                Report(ExportTextFile(path, &error), error);
        }
        break;
    case 2:
        CopyToClipboard();
        break;
    case 3:
        CopyToClipboard();
        Report(ExportToExcel(&error), error);
        break;
    case 4:
        CopyToClipboard();
        Report(ExportToWord(&error), error);
        break;
    case 5:
        CopyToClipboard();
        Report(ExportToNotepad(&error), error);
        break;
    default:
        break;
    }
}

void TTabelleView::HotkeyAction(int action)
{
    if (action == 1 && AddRowHook)
        AddRowHook();
    else if (action == 2)
        ClearRows();
    else if (action == 3)
        CopyToClipboard();
}

void TTabelleView::HotkeyRelease(int action)
{
    if (action >= 4 && action <= 6)
        ShowMenuCommand(action - 1);
}

void TTabelleView::BuildMenu()
{
    m_menu = new QMenu(this);
    auto add = [this](QMenu *menu, const QString &text, int tag) {
        QAction *a = menu->addAction(text);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { ShowMenuCommand(tag); });
    };
    add(m_menu, Sprachen::Pick(QStringLiteral("Exportieren"), QStringLiteral("Export"), QStringLiteral("Exporter")), 1);
    add(m_menu, Sprachen::Pick(QStringLiteral("Kopieren"), QStringLiteral("Copy"), QStringLiteral("Copier")), 2);
    QMenu *sub = m_menu->addMenu(Translator::Translate(QStringLiteral("Erzeugen")) + QStringLiteral("..."));
    add(sub, QStringLiteral("Excel"), 3);
    add(sub, QStringLiteral("Word"), 4);
    add(sub, QStringLiteral("Notepad"), 5);
}

void TTabelleView::contextMenuEvent(QContextMenuEvent *e)
{
    if (!m_menu) {
        e->ignore();
        return;
    }
    m_menu->popup(e->globalPos());
}

TableRecord TTabelleView::ToRecord() const
{
    TableRecord r = m_record;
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
    resize(width(), r.height);
    SetKanal(stored.channels);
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
    const int rowHeight = QFontMetrics(f).height() + 4;
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    QPalette pal = m_grid->palette();
    pal.setColor(QPalette::Text, Colors::ToQColor(TColor(m_record.textColour)));
    pal.setColor(QPalette::Base, Colors::ToQColor(TColor(m_record.backgroundColour)));
    m_grid->setPalette(pal);
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }")
            .arg(Colors::ToQColor(TColor(m_record.headingColour)).name()));
}

void TTabelleView::SetBackground(TColor c)
{
    m_record.backgroundColour = int32_t(c);
    ApplyLook();
}
