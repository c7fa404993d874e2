/*
 * Shows a table of supported hardware read from a DBF file, with filters, two sort orders and a
 * printed report. OpenTable reads the file into the raw table (m_table) and the parsed rows
 * (m_rows). FillLists then fills the manufacturer and connection combos from m_rows. Each change
 * to a filter or the sort order runs ApplyFilter, which stores Apply's result in m_shown and
 * rebuilds the grid from it. m_filling keeps ApplyFilter and CellEdited from reacting while
 * widgets are filled by code. In maintainer mode, an edited cell is written to a copy of the table
 * and saved, and only then copied into m_table, m_rows and m_shown.
 */
#include "hardware/widgets/Form_Hardware.h"
#include "core/files/SaveFile.h"
#include "core/text/Sprachen.h"
#include "core/widgets/PrinterSetup.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

using namespace SupportedDevices;

namespace {

// Sprachen::Pick takes the German text first, then English, then French, so this helper reorders
// its arguments and lets callers list English first.
QString PickEnDeFr(const char *en, const char *de, const char *fr)
{
    return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
}

// The first entry of both filter combos; CurrentFilter reads index 0 as "no restriction" whatever
// its text.
QString AllEntry() { return Sprachen::Pick(QStringLiteral("Alle"), QStringLiteral("All"), QStringLiteral(" ")); }

} // namespace

QString SupportedHardwareTexts::Caption()
{
    return PickEnDeFr("Hardware supported by Tarvex software products", "Hardwareunterstützung von Tarvex-Software-Produkten",
             "Soutien matériel de logiciels de Tarvex");
}

QStringList SupportedHardwareTexts::Legend()
{
    return {PickEnDeFr("Legend:", "Legende:", "Légende :"),
            PickEnDeFr("NA = Unknown sample rate", "NA = Abtastrate unbekannt", "NA = Taux d´échantillonnage inconnu"),
            PickEnDeFr("SIM = Zentrova simulation frequency", "SIM = Simulationsfrequenz von Zentrova",
              "SIM = Fréquence de simulation de Zentrova"),
            PickEnDeFr("# = Depending on device type", "# = Abhängig vom Gerätetyp", "# = Selon le type d´appareil"),
            PickEnDeFr("Empty = Not available or not supported", "Leer = Nicht vorhanden oder nicht unterstützt",
              "Vide = Non disponible ou non supporté")};
}

QString SupportedHardwareTexts::MakersHeading()
{
    return PickEnDeFr("Hardware manufacturers:", "Hardwarehersteller:", "Fabricants de matériel :");
}

// Indexes not named below fall to Title(column), so the channel columns take their short keys as
// headings.
QString SupportedHardwareTexts::ColumnTitle(int column)
{
    switch (column) {
    case Manufact: return PickEnDeFr("Manufacturer", "Hersteller", "Fabricant");
    case Device: return PickEnDeFr("Device", "Gerät", "Appareil");
    case Connection: return PickEnDeFr("Connection", "Anschluss", "Raccordement");
    case OTHER: return PickEnDeFr("Other functions", "Weitere Funktionen", "Autres fonctions");
    case DIGITAL: return QStringLiteral("Digital");
    case DMM: return QStringLiteral("DMM");
    case STUDIO: return QStringLiteral("Studio");
    case GLIMTRAK: return QStringLiteral("Glimtrak");
    default: return Title(column); // the channel keys: DI, DO, PIO, AD, DA, REL, CNT
    }
}

QString SupportedHardwareTexts::ColumnHint(int column)
{
    // Built once and added to the four edition columns' hints; a column with no hint of its own
    // reuses its heading.
    const QString rate = PickEnDeFr("samples per second", "Abtastrate pro Sekunde", "taux d´échantillonnage par seconde");
    switch (column) {
    case DI: return PickEnDeFr("Digital IN", "Digital EIN", "Entrée digitale");
    case DO: return PickEnDeFr("Digital OUT", "Digital AUS", "Sortie digitale");
    case PIO: return PickEnDeFr("Progr. IN/OUT", "Progr. EIN/AUS", "Progr. E/S");
    case AI: return PickEnDeFr("Analogue IN", "Analog EIN", "Entrée analogique");
    case AO: return PickEnDeFr("Analogue OUT", "Analog AUS", "Sortie analogique");
    case REL: return PickEnDeFr("Relay", "Relais", "Relais");
    case COUNT: return PickEnDeFr("Counter", "Zähler", "Compteur");
    case DIGITAL: return QStringLiteral("Digital Zentrova: ") + rate;
    case DMM: return QStringLiteral("DMM Zentrova: ") + rate;
    case STUDIO: return QStringLiteral("Zentrova Studio: ") + rate;
    case GLIMTRAK: return QStringLiteral("Glimtrak: ") + rate;
    default: return ColumnTitle(column);
    }
}

// Maintainer mode turns on per-cell editing and selection and, near the end, connects cellChanged
// to CellEdited; otherwise the grid is read-only and selects whole rows.
TForm_Hardware::TForm_Hardware(QWidget *parent, bool maintainer) : QDialog(parent), m_maintainer(maintainer)
{
    setObjectName(QStringLiteral("Form_Hardware"));
    setWindowTitle(SupportedHardwareTexts::Caption());
    resize(777, 568);
    auto *layout = new QVBoxLayout(this);
    // The grid starts with no rows; ApplyFilter sets the row count on every rebuild.
    DBGrid1 = new QTableWidget(0, kColumns, this);
    if (m_maintainer) {
        DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    } else {
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    for (int c = 0; c < kColumns; ++c) {
        auto *heading = new QTableWidgetItem(SupportedHardwareTexts::ColumnTitle(c));
        // Each heading carries its longer hint as a tool tip.
        heading->setToolTip(SupportedHardwareTexts::ColumnHint(c));
        DBGrid1->setHorizontalHeaderItem(c, heading);
    }
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Routes the viewport's ToolTip events to eventFilter, which shows the full text of a cut
    // cell.
    DBGrid1->viewport()->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    auto *bottom = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *print = new QGroupBox(PickEnDeFr("Print && Sort", "Drucken und Sortieren", "Imprimer et trier"), this);
    auto *printLayout = new QVBoxLayout(print);
    printLayout->addWidget(new QLabel(PickEnDeFr("sorted by...", "sortiert nach...", "Trié par..."), print));
    SortCombo = new QComboBox(print);
    SortCombo->addItems({PickEnDeFr("Manufacturer", "Hersteller", "Fabricant"), PickEnDeFr("Connection", "Anschluss", "Raccordement")});
    printLayout->addWidget(SortCombo);
    Button1 = new QPushButton(PickEnDeFr("&Print report...", "&Drucken...", "&Imprimer..."), print);
    printLayout->addWidget(Button1);
    left->addWidget(print);
    for (const QString &line : SupportedHardwareTexts::Legend())
        left->addWidget(new QLabel(line, this));
    left->addStretch(1);
    bottom->addLayout(left);

    auto *filter = new QGroupBox(PickEnDeFr("Database filter", "Datenbankfilter", "Filtre de base de données"), this);
    auto *grid = new QGridLayout(filter);
    grid->addWidget(new QLabel(PickEnDeFr("Manufacturer", "Hersteller", "Fabricant"), filter), 0, 0);
    ManuCombo = new QComboBox(filter);
    grid->addWidget(ManuCombo, 0, 1);
    grid->addWidget(new QLabel(PickEnDeFr("Connection", "Anschluss", "Raccordement"), filter), 0, 2);
    AtCombo = new QComboBox(filter);
    grid->addWidget(AtCombo, 0, 3);
    grid->addWidget(new QLabel(PickEnDeFr("Device functions and number of channels", "Gerätefunktionen und Anzahl der Kanäle",
                                 "Fonctions et nombre de canaux"), filter), 1, 0, 1, 4);
    // Every check box goes into the filter group with its three-language caption.
    const auto box = [filter](const char *en, const char *de, const char *fr) { return new QCheckBox(PickEnDeFr(en, de, fr), filter); };
    cb_DI = box("Digital IN", "Digital EIN", "Entrée digitale");
    cb_DO = box("Digital OUT", "Digital AUS", "Sortie digitale");
    cb_PIO = box("Progr. IN/OUT", "Progr. EIN/AUS", "Progr. E/S");
    cb_AI = box("Analogue IN", "Analog EIN", "Entrée analogique");
    cb_AO = box("Analogue OUT", "Analog AUS", "Sortie analogique");
    cb_REL = box("Relay", "Relais", "Relais");
    cb_CNT = box("Counter", "Zähler", "Compteur");
    QCheckBox *functions[] = {cb_DI, cb_DO, cb_PIO, cb_AI, cb_AO, cb_REL, cb_CNT};
    // i / 4 and i % 4 put the seven boxes four to a row: i = 0..3 on grid row 2, columns 0..3, and
    // i = 4..6 on row 3, columns 0..2.
    for (int i = 0; i < 7; ++i)
        grid->addWidget(functions[i], 2 + i / 4, i % 4);
    grid->addWidget(new QLabel(PickEnDeFr("Software and sample rate (samples per second)", "Software und Abtastrate (pro Sekunde)",
                                 "Logiciel et taux d´échantillonnage (par seconde)"), filter), 4, 0, 1, 4);
    cb_Digital = box("Digital Zentrova", "Digital Zentrova", "Digital Zentrova");
    cb_DMM = box("DMM Zentrova", "DMM Zentrova", "DMM Zentrova");
    cb_Studio = box("Zentrova Studio", "Zentrova Studio", "Zentrova Studio");
    cb_Glimtrak = box("Glimtrak", "Glimtrak", "Glimtrak");
    QCheckBox *editions[] = {cb_Digital, cb_DMM, cb_Studio, cb_Glimtrak};
    for (int i = 0; i < 4; ++i)
        grid->addWidget(editions[i], 5, i);
    Rst_Btn = new QPushButton(PickEnDeFr("All filters OFF", "Alle Filter AUS", "Désactiver"), filter);
    grid->addWidget(Rst_Btn, 6, 3);
    bottom->addWidget(filter, 1);
    layout->addLayout(bottom);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    CloseBtn = new QPushButton(PickEnDeFr("&Close", "&Schliessen", "&Fermer"), this);
    closeRow->addWidget(CloseBtn);
    layout->addLayout(closeRow);

    // All eleven boxes and all three combos rebuild the grid through ApplyFilter, so a sort change
    // also refreshes it.
    for (QCheckBox *b : {cb_DI, cb_DO, cb_PIO, cb_AI, cb_AO, cb_REL, cb_CNT, cb_Digital, cb_DMM, cb_Studio, cb_Glimtrak})
        connect(b, &QCheckBox::toggled, this, &TForm_Hardware::ApplyFilter);
    for (QComboBox *c : {ManuCombo, AtCombo, SortCombo})
        connect(c, &QComboBox::currentIndexChanged, this, &TForm_Hardware::ApplyFilter);
    connect(Rst_Btn, &QPushButton::clicked, this, &TForm_Hardware::ResetFilters);
    connect(Button1, &QPushButton::clicked, this, &TForm_Hardware::PrintClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    if (m_maintainer)
        connect(DBGrid1, &QTableWidget::cellChanged, this, &TForm_Hardware::CellEdited);
    // With m_rows still empty, the combos hold only their "all" entry and the grid is empty until
    // OpenTable is called.
    FillLists();
}

bool TForm_Hardware::OpenTable(const QString &fileName, QString *error)
{
    // State is cleared first, so a failed open leaves an empty window and not the previous table.
    m_rows.clear();
    m_table = DbfTable();
    m_fileName = fileName;
    QFile file(fileName);
    // The file is read into a local table, which is moved into m_table only when Read succeeds.
    DbfTable table;
    bool ok = false;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Sprachen::Pick(QStringLiteral("Die Gerätetabelle \"%1\" kann nicht geöffnet werden."),
                                    QStringLiteral("The device table \"%1\" cannot be opened."),
                                    QStringLiteral("La table des appareils \"%1\" ne peut pas être ouverte."))
                         .arg(fileName);
    } else if (table.Read(file.readAll(), error)) {
        m_rows = FromTable(table);
        m_table = std::move(table);
        ok = true;
    }
    // FillLists runs on success and failure alike, and resets every combo to its first entry.
    FillLists();
    return ok;
}

// m_filling keeps the many index changes from clear, addItems and setCurrentIndex from each
// running ApplyFilter on half-filled combos; one ApplyFilter runs at the end.
void TForm_Hardware::FillLists()
{
    m_filling = true;
    AtCombo->clear();
    ManuCombo->clear();
    AtCombo->addItem(AllEntry());
    ManuCombo->addItem(AllEntry());
    AtCombo->addItems(DistinctValues(m_rows, Connection));
    QStringList makers = DistinctValues(m_rows, Manufact);
    // Makers are sorted case-insensitively; connections keep the order DistinctValues returns.
    makers.sort(Qt::CaseInsensitive);
    ManuCombo->addItems(makers);
    AtCombo->setCurrentIndex(0);
    ManuCombo->setCurrentIndex(0);
    // The sort order also goes back to manufacturer.
    SortCombo->setCurrentIndex(0);
    m_filling = false;
    ApplyFilter();
}

Filter TForm_Hardware::CurrentFilter() const
{
    Filter f;
    // The first entry means "all" in every language, even where it reads
    // as a blank.
    if (AtCombo->currentIndex() > 0)
        f.ConnectionValue = AtCombo->currentText();
    if (ManuCombo->currentIndex() > 0)
        f.Manufacturer = ManuCombo->currentText();
    f.DI = cb_DI->isChecked();
    f.DO = cb_DO->isChecked();
    f.PIO = cb_PIO->isChecked();
    f.AI = cb_AI->isChecked();
    f.AO = cb_AO->isChecked();
    f.REL = cb_REL->isChecked();
    f.CNT = cb_CNT->isChecked();
    f.Digital = cb_Digital->isChecked();
    f.Dmm = cb_DMM->isChecked();
    f.Studio = cb_Studio->isChecked();
    f.Glimtrak = cb_Glimtrak->isChecked();
    return f;
}

// Does nothing while widgets are being filled. SortCombo index 1 asks Apply to sort by connection.
// The reset button is enabled only while some filter is active.
void TForm_Hardware::ApplyFilter()
{
    if (m_filling)
        return;
    const Filter f = CurrentFilter();
    m_shown = Apply(m_rows, f, SortCombo->currentIndex() == 1);
    Rst_Btn->setEnabled(f.Active());
    // Each grid row remembers its record, so an edit in the maintainer mode
    // lands in the right one whatever the filter and sort order.
    std::vector<bool> taken(m_rows.size(), false);
    // setItem emits cellChanged; with m_filling set, CellEdited ignores those signals, and the
    // earlier value is restored afterwards.
    const bool wasFilling = m_filling;
    m_filling = true;
    DBGrid1->setRowCount(int(m_shown.size()));
    // Each shown row is matched to the first equal record in m_rows that is not yet taken, so two
    // identical rows map to two different records. For example, equal records 3 and 7 go to grid
    // rows 0 and 1, not both to 3. A row with no equal record keeps -1, and CellEdited ignores
    // edits to it.
    for (int r = 0; r < int(m_shown.size()); ++r) {
        int record = -1;
        for (size_t i = 0; i < m_rows.size() && record < 0; ++i)
            if (!taken[i] && m_rows[i] == m_shown[size_t(r)]) {
                taken[i] = true;
                record = int(i);
            }
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem(m_shown[size_t(r)].value(c));
            // The record index travels with each cell, so an edit finds its record whatever the
            // filter or sort order.
            item->setData(Qt::UserRole, record);
            DBGrid1->setItem(r, c, item);
        }
    }
    m_filling = wasFilling;
    FitColumns();
}

// Each width is the largest of Width(c) + 8, the heading width plus kHeadingMargin, and the widest
// cell plus kCellMargin capped at kMaxWidth. For example, heading 60 gives 72, cell 300 gives 308
// capped to 220, and Width 40 gives 48, so the column is 220. The heading term is never capped.
void TForm_Hardware::FitColumns()
{
    // Long texts (device names, other functions) stop at a bound and show
    // in full in their tool tips; a heading is never cut.
    static constexpr int kMaxWidth = 220;
    const QFontMetrics text(DBGrid1->font());
    const QFontMetrics heading(DBGrid1->horizontalHeader()->font());
    for (int c = 0; c < kColumns; ++c) {
        int widest = 0;
        for (int r = 0; r < DBGrid1->rowCount(); ++r)
            if (const QTableWidgetItem *item = DBGrid1->item(r, c))
                widest = std::max(widest, text.horizontalAdvance(item->text()));
        const int title = heading.horizontalAdvance(DBGrid1->horizontalHeaderItem(c)->text()) + kHeadingMargin;
        DBGrid1->setColumnWidth(c, std::max({Width(c) + 8, title, std::min(widest + kCellMargin, kMaxWidth)}));
    }
}

bool TForm_Hardware::eventFilter(QObject *watched, QEvent *event)
{
    // Only tool tip events on the grid's viewport are handled here; everything else goes to the
    // base class.
    if (watched != DBGrid1->viewport() || event->type() != QEvent::ToolTip)
        return QDialog::eventFilter(watched, event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = DBGrid1->indexAt(help->pos());
    const QString tip = index.isValid() ? CellToolTip(index.row(), index.column()) : QString();
    // An empty tip hides any tip still showing, so a cell that fits shows none.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, DBGrid1->viewport(), DBGrid1->visualRect(index));
    return true;
}

QString TForm_Hardware::CellToolTip(int row, int column) const
{
    const QTableWidgetItem *item = DBGrid1->item(row, column);
    if (!item)
        return QString();
    // Uses the same margin as FitColumns. For example, a column of 220 and a text of 230 give 238
    // > 220, so the text is cut and the full text becomes the tip.
    const bool cut = QFontMetrics(DBGrid1->font()).horizontalAdvance(item->text()) + kCellMargin > DBGrid1->columnWidth(column);
    return cut ? item->text() : QString();
}

void TForm_Hardware::CellEdited(int row, int column)
{
    // Runs only for user edits in maintainer mode; m_filling filters out changes made by code,
    // including the restores below.
    if (m_filling || row < 0 || row >= int(m_shown.size()) || column < 0 || column >= kColumns)
        return;
    QTableWidgetItem *item = DBGrid1->item(row, column);
    const int record = item ? item->data(Qt::UserRole).toInt() : -1;
    // The column's field name is looked up in the table; a column with no matching field, or a
    // cell without a record, is not saved.
    const int field = m_table.FieldIndex(FieldNames()[column]);
    if (record < 0 || record >= int(m_rows.size()) || record >= int(m_table.Records.size()) || field < 0)
        return;
    // The edit goes into a copy, so a failed save leaves m_table as it was.
    DbfTable changed = m_table;
    QStringList &values = changed.Records[size_t(record)];
    // A short record is padded with empty values up to the edited field.
    while (values.size() <= field)
        values << QString();
    // The field's width bounds the text, so the grid shows what the file keeps.
    const QString text = item->text().left(changed.Fields[size_t(field)].Length);
    values[field] = text;
    // Cleared before the save, so SaveError() is empty after a successful one.
    m_saveError.clear();
    // The whole serialized table is written each time, not just the changed field.
    if (!SaveFile::Write(m_fileName, changed.Write(), &m_saveError)) {
        // The file still holds the old text: so does the grid.
        m_filling = true;
        // The old text comes from m_shown, under m_filling so the restore does not start another
        // save.
        item->setText(m_shown[size_t(row)].value(column));
        m_filling = false;
        ShowWarning(m_saveError);
        return;
    }
    m_table = std::move(changed);
    // Only after the file is written do the raw table, the row copy and the shown copy all take
    // the new text.
    m_rows[size_t(record)][column] = text;
    m_shown[size_t(row)][column] = text;
    // The typed text may exceed the field's width. For example, with Length 10 and 14 typed
    // characters, only the first 10 are kept, and the cell is set to them.
    if (item->text() != text) {
        m_filling = true;
        item->setText(text);
        m_filling = false;
    }
}

// Unlike the manufacturer combo, this list drops the empty maker. It covers all rows, not only the
// filtered ones.
QStringList TForm_Hardware::Makers() const
{
    QStringList makers = DistinctValues(m_rows, Manufact);
    makers.removeAll(QString());
    makers.sort(Qt::CaseInsensitive);
    return makers;
}

// The sort order is left unchanged. m_filling limits the many toggles to one rebuild at the end.
void TForm_Hardware::ResetFilters()
{
    m_filling = true;
    AtCombo->setCurrentIndex(0);
    ManuCombo->setCurrentIndex(0);
    for (QCheckBox *b : {cb_DI, cb_DO, cb_PIO, cb_AI, cb_AO, cb_REL, cb_CNT, cb_Digital, cb_DMM, cb_Studio, cb_Glimtrak})
        b->setChecked(false);
    m_filling = false;
    ApplyFilter();
}

void TForm_Hardware::ShowWarning(const QString &message)
{
    // open() keeps the window usable, and WA_DeleteOnClose frees the box when it is closed.
    auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// The printer defaults to A4 portrait with the window title as document name. A warning appears
// only when ChooseAndPrint fails and returns a reason; a false result with an empty error shows
// nothing.
void TForm_Hardware::PrintClick()
{
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(windowTitle());
    QString error;
    if (!PrinterSetup::ChooseAndPrint(printer, this, [this](QPrinter &into) { return PrintReport(into); }, &error) &&
        !error.isEmpty())
        ShowWarning(error);
}

bool TForm_Hardware::PrintReport(QPagedPaintDevice &device) const
{
    // The page is set again here because any paged device can be passed in, not just the printer
    // from PrintClick.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    PaintReport(painter, painter.viewport(), [&device] { return device.newPage(); });
    // The result is whether the painter ended cleanly.
    return painter.end();
}

void TForm_Hardware::PaintReport(QPainter &painter, const QRect &area, const std::function<bool()> &newPage) const
{
    painter.save();
    painter.translate(area.topLeft());
    const QRect page(QPoint(0, 0), area.size());
    // Treats the page width as 190 mm. For example, a width of 1900 px gives mm = 10, a 50 px line
    // and a 100 px title box.
    const double mm = page.width() / 190.0;
    QFont plain(QStringLiteral("Arial"), 8);
    QFont bold = plain;
    bold.setBold(true);
    QFont title(QStringLiteral("Arial"), 14, QFont::Bold);
    const int line = int(5 * mm);
    int y = 0;
    // Starts a new page when the block would reach into the last line height of the page. The font
    // is set to plain first, and y restarts at 0; newPage's result is not checked.
    const auto newPageIfNeeded = [&](int needed) {
        if (y + needed > page.height() - line) {
            painter.setFont(plain);
            newPage();
            y = 0;
        }
    };
    painter.setFont(title);
    painter.drawText(QRect(0, y, page.width(), int(10 * mm)), Qt::AlignCenter, SupportedHardwareTexts::Caption());
    y += int(14 * mm);
    // The device text, then seven channel counts and four sample rates of
    // twice the width.
    const QStringList keys = {"DI", "DO", "PIO", "AD", "DA", "REL", "CNT", "DIGITAL", "DMM", "STUDIO", "GLIMTRAK"};
    const int columns[] = {DI, DO, PIO, AI, AO, REL, COUNT, DIGITAL, DMM, STUDIO, GLIMTRAK};
    const int textWidth = int(62 * mm);
    // The space right of the device text is split into 15 units: seven channels of one unit and
    // four rates of two. For example, width 1900 and textWidth 620 give unit 85; keyX(7) = 620 +
    // 595 = 1215 and keyX(8) = 1385.
    const int unit = (page.width() - textWidth) / 15;
    const auto keyX = [&](int k) { return textWidth + (k < 7 ? k * unit : 7 * unit + (k - 7) * 2 * unit); };
    // Groups by the same column that Apply sorted by, so each group's rows are consecutive.
    const int groupColumn = SortCombo->currentIndex() == 1 ? Connection : Manufact;
    QString group;
    for (const Row &row : m_shown) {
        // group starts null, so the first row always opens a heading, even when its group text is
        // empty.
        if (row.value(groupColumn) != group || group.isNull()) {
            group = row.value(groupColumn);
            // Reserves four lines so a group heading and its key row are not left alone at the
            // foot of a page.
            newPageIfNeeded(4 * line);
            y += line / 2;
            painter.setFont(bold);
            painter.drawText(0, y + line, group);
            painter.setFont(plain);
            painter.drawText(keyX(7), y + line,
                             PickEnDeFr("Samples per second", "Abtastrate pro Sekunde", "Taux d´echantillonage par seconde"));
            y += line;
            for (int k = 0; k < keys.size(); ++k)
                painter.drawText(keyX(k), y + line, keys[k]);
            y += line;
        }
        newPageIfNeeded(line);
        // The device is followed by the other of the two grouping columns in parentheses.
        painter.drawText(0, y + line, row.value(Device) + QStringLiteral("  (") +
                                          row.value(groupColumn == Manufact ? Connection : Manufact) + QLatin1Char(')'));
        for (int k = 0; k < keys.size(); ++k)
            painter.drawText(keyX(k), y + line, row.value(columns[k]));
        y += line;
    }
    y += line;
    // After the list come the legend and then the full maker list, each line checked against the
    // page end.
    for (const QString &legend : SupportedHardwareTexts::Legend()) {
        newPageIfNeeded(line);
        painter.drawText(0, y + line, legend);
        y += line;
    }
    y += line;
    newPageIfNeeded(2 * line);
    painter.setFont(bold);
    painter.drawText(0, y + line, SupportedHardwareTexts::MakersHeading());
    painter.setFont(plain);
    y += line;
    for (const QString &maker : Makers()) {
        newPageIfNeeded(line);
        painter.drawText(0, y + line, maker);
        y += line;
    }
    // Undoes the translate and font changes, leaving the caller's painter as it was.
    painter.restore();
}
