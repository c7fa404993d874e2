/*
 * Lets the user view and edit a RAM or ROM memory buffer through a dialog, then hands the edited
 * state back to the memory component. THexGridModel reads and writes the bytes of a QByteArray it
 * only references, m_data.Buffer of the editor, so every cell edit, fill or load changes that
 * buffer in place and Data() returns it. SetData pushes a THexEditorData into the controls and
 * resets the model with its mode and size. Reset re-lays the grid after each change of mode, size
 * or contents. THexEditorPort wraps the dialog so that InstallHexEditor can register it as the
 * memory editor, and it copies the data back only when the dialog is accepted.
 */
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "props/HelpButton.h"
#include "components/logic/MemoryFile.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "props/SpinEdit.h"
#include "props/FileDialogs.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Pads with zeros to the given width in base 16, upper case: HexText(10, 2) gives "0A",
// HexText(24, 4) gives "0018".
QString HexText(int value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// --- Grid --------------------------------------------------------------------------

THexGridModel::THexGridModel(QByteArray &buffer, QObject *parent) : QAbstractTableModel(parent), m_buffer(buffer) {}

// Views refetch every row and column between beginResetModel and endResetModel, so a new mode or
// size needs no finer signals. The size is clamped to the buffer, so rows never address past its
// end.
void THexGridModel::Reset(int mode, int size)
{
    beginResetModel();
    m_mode = std::clamp(mode, 0, 2);
    m_size = std::clamp<int>(size, 8, int(m_buffer.size()));
    endResetModel();
}

// Trims first, so " a " behaves like "a".
bool THexGridModel::Normalise(int mode, QString &text)
{
    text = text.trimmed();
    switch (mode) {
    // "ABC" is refused for length before the digits are checked, and an empty text becomes "00".
    case Hex: {
        if (text.size() > 2)
            return false;
        text = text.toUpper();
        while (text.size() < 2)
            text.prepend(QLatin1Char('0'));
        return std::all_of(text.begin(), text.end(), [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        });
    }
    // Only a single "0" or "1" passes, and empty counts as "0".
    case Bin:
        if (text.isEmpty())
            text = QStringLiteral("0");
        return text == QLatin1String("0") || text == QLatin1String("1");
    // Decimal: at most three characters, so "0255" is refused although its value fits.
    default: {
        if (text.size() > 3)
            return false;
        if (text.isEmpty())
            text = QStringLiteral("0");
        // QChar::isDigit also accepts non-ASCII digits, which toInt would not read as intended, so
        // the code point is limited to ASCII.
        if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            return false;
        const int v = text.toInt();
        // "256" is refused here. Re-printing the number drops leading zeros: "007" becomes "7".
        if (v > 255)
            return false;
        text = QString::number(v);
        return true;
    }
    }
}

// Column 0 holds the address and is never stored. Normalise guarantees the text converts below,
// and that the value fits a byte.
bool THexGridModel::StoreCell(int row, int column, QString text)
{
    if (column < 1 || column > 8 || row < 0 || row >= rowCount())
        return false;
    if (!Normalise(m_mode, text))
        return false;
    // Binary rewrites a single bit of the row's byte and keeps the other seven: column 3 uses mask
    // 1 << 2 = 0x04, so "1" sets it and "0" clears it.
    if (m_mode == Bin) {
        const int address = RowAddress(row);
        uint8_t byte = uint8_t(m_buffer[address]);
        const uint8_t bit = uint8_t(1u << (column - 1));
        byte = text == QLatin1String("1") ? (byte | bit) : (byte & ~bit);
        m_buffer[address] = char(byte);
    } else {
        // Hex and decimal: the row holds 8 bytes, so row 2, column 3 is address 16 + 2 = 18.
        const int address = RowAddress(row) + column - 1;
        m_buffer[address] = char(text.toInt(nullptr, m_mode == Hex ? 16 : 10));
    }
    // Only the one cell is reported, so the view repaints just that cell.
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

// Does nothing outside binary mode, where row and address are the same. That is why the buffer is
// indexed by row.
void THexGridModel::ToggleBit(int row, int column)
{
    if (m_mode != Bin || column < 1 || column > 8 || row < 0 || row >= rowCount())
        return;
    m_buffer[row] = char(uint8_t(m_buffer[row]) ^ uint8_t(1u << (column - 1)));
    emit dataChanged(index(row, column), index(row, column));
}

// For 256 bytes there are 256 rows in binary mode and 32 in hex or decimal.
int THexGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_mode == Bin ? m_size : m_size / 8;
}

int THexGridModel::columnCount(const QModelIndex &parent) const
{
    // One address column plus eight value columns, which are bytes or bits.
    return parent.isValid() ? 0 : 9;
}

QVariant THexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = index.row();
    const int column = index.column();
    // The address is decimal only in decimal mode, otherwise "$" and four hex digits: hex row 3
    // shows "$0018".
    if (column == 0) {
        if (m_mode == Dez)
            return QString::number(RowAddress(row));
        return QStringLiteral("$") + HexText(RowAddress(row), 4);
    }
    // Column c shows bit c - 1, so column 1 is the least significant bit.
    if (m_mode == Bin)
        return (uint8_t(m_buffer[row]) >> (column - 1)) & 1 ? QStringLiteral("1") : QStringLiteral("0");
    const uint8_t byte = uint8_t(m_buffer[RowAddress(row) + column - 1]);
    return m_mode == Hex ? HexText(byte, 2) : QString::number(byte);
}

QVariant THexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal labels are given; the vertical header is hidden by the editor.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QString();
    if (m_mode == Bin)
        return QStringLiteral("bit %1").arg(section - 1);
    return QStringLiteral("+%1").arg(section - 1);
}

Qt::ItemFlags THexGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The address column can be neither selected nor edited.
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// A refused text leaves the buffer as it was and returns false. OnInvalid lets the owner react;
// the model shows no message itself.
bool THexGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    if (StoreCell(index.row(), index.column(), value.toString()))
        return true;
    if (OnInvalid)
        OnInvalid(m_mode, index);
    return false;
}

// --- Editor ------------------------------------------------------------------------

THexEditor::THexEditor(QWidget *parent) : QDialog(parent)
{
    // The model is built on m_data.Buffer before the controls exist, because BuildControls hands
    // it to the grid. SetData(m_data) then brings the default state into the controls.
    setWindowTitle(QStringLiteral("Speicher RAM/ROM"));
    m_model = new THexGridModel(m_data.Buffer, this);
    m_model->OnInvalid = [this](int mode, const QModelIndex &index) { CellRefused(mode, index); };
    BuildControls();
    SetData(m_data);
}

THexEditor::~THexEditor() = default;

// Builds and connects every control. The object names let code find the controls by name.
void THexEditor::BuildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(Sprachen::Pick(QStringLiteral("Speichergrösse [Byte] :"),
                                                 QStringLiteral("Memory size [bytes] :"),
                                                 QStringLiteral("Taille mémoire [octets] :"))));
    m_size_list = new QComboBox;
    m_size_list->setObjectName(QStringLiteral("cb_Groesse"));
    // Entry i stands for 1 << (i + 8) bytes, which SizeChanged computes: entry 0 is 256 and entry
    // 8 is 65536.
    m_size_list->addItems({"256", "512", "1k", "2k", "4k", "8k", "16k", "32k", "64k"});
    sizeRow->addWidget(m_size_list);
    sizeRow->addStretch();
    layout->addLayout(sizeRow);

    auto *middle = new QHBoxLayout;
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("HexGrid"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    // Fixed row and column sizes keep the grid compact. FitAddressColumn widens only column 0.
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setDefaultSectionSize(44);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setMinimumSize(460, 320);
    middle->addWidget(m_grid, 1);
    // A reset puts the columns back to their default width.
    connect(m_model, &QAbstractItemModel::modelReset, this, &THexEditor::FitAddressColumn);
    FitAddressColumn();

    auto *side = new QVBoxLayout;
    auto *display = new QGroupBox(Sprachen::Pick(QStringLiteral("Darstellung"), QStringLiteral("Display"),
                                                 QStringLiteral("Affichage")));
    auto *displayLayout = new QVBoxLayout(display);
    m_hex = new QRadioButton(Sprachen::Pick(QStringLiteral("&Hex"), QStringLiteral("Hex"), QStringLiteral("Hex")));
    m_hex->setObjectName(QStringLiteral("RB_Hex"));
    m_bin = new QRadioButton(
        Sprachen::Pick(QStringLiteral("&Binär"), QStringLiteral("Binary"), QStringLiteral("Binaire")));
    m_bin->setObjectName(QStringLiteral("RB_Bin"));
    m_dez = new QRadioButton(
        Sprachen::Pick(QStringLiteral("&Dezimal"), QStringLiteral("Decimal"), QStringLiteral("Décimal")));
    m_dez->setObjectName(QStringLiteral("RB_Dez"));
    displayLayout->addWidget(m_hex);
    displayLayout->addWidget(m_bin);
    displayLayout->addWidget(m_dez);
    side->addWidget(display);

    side->addWidget(new QLabel(Sprachen::Pick(QStringLiteral("Füllbyte (dez):"), QStringLiteral("Fill byte [Dec]"),
                                              QStringLiteral("Remplir octet"))));
    m_fill = new TSpinEdit(0, 255);
    m_fill->setObjectName(QStringLiteral("SE_Fill"));
    side->addWidget(m_fill);
    auto *fill = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Füllen... "), QStringLiteral("&Fill..."), QStringLiteral("&Remplir...")));
    fill->setObjectName(QStringLiteral("B_Fill"));
    side->addWidget(fill);
    auto *load = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Laden..."), QStringLiteral("&Load..."), QStringLiteral("&Charger...")));
    load->setObjectName(QStringLiteral("B_Load"));
    side->addWidget(load);
    auto *save = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Speichern..."), QStringLiteral("&Save..."), QStringLiteral("&Sauver...")));
    save->setObjectName(QStringLiteral("B_Save"));
    side->addWidget(save);
    side->addStretch();
    middle->addLayout(side);
    layout->addLayout(middle);

    m_binHint = new QLabel(Sprachen::Pick(QStringLiteral("(Doppelklick invertiert die Bits)"),
                                          QStringLiteral("Invert bits with double click!"),
                                          QStringLiteral("Inverser octets avec double click !")));
    m_binHint->setObjectName(QStringLiteral("L_Bin"));
    layout->addWidget(m_binHint);

    auto *fileGroup = new QGroupBox(Sprachen::Pick(QString(), QStringLiteral("File"), QStringLiteral("Fichier")));
    auto *fileLayout = new QVBoxLayout(fileGroup);
    m_autoLoad = new QCheckBox(Sprachen::Pick(QStringLiteral("Datei bei Si&mulationsbeginn einlesen:"),
                                              QStringLiteral("Load file &on project start"),
                                              QStringLiteral("Charger fichier &au démarrage du projet")));
    m_autoLoad->setObjectName(QStringLiteral("CB_AutoLoad"));
    fileLayout->addWidget(m_autoLoad);
    m_file = new QLineEdit;
    m_file->setObjectName(QStringLiteral("E_Datei"));
    fileLayout->addWidget(m_file);
    layout->addWidget(fileGroup);

    m_runtime = new QCheckBox(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")));
    m_runtime->setObjectName(QStringLiteral("cb_RuntimeEdit"));
    layout->addWidget(m_runtime);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("B_OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")));
    cancel->setObjectName(QStringLiteral("B_Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    m_help = THelpButton::Add(*ok);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The fill byte is taken when the fill button is clicked.
    TSpinEdit::ConfirmWith(fill, this, [this] { Fill(); });
    connect(load, &QPushButton::clicked, this, &THexEditor::Load);
    connect(save, &QPushButton::clicked, this, &THexEditor::Save);
    connect(m_size_list, &QComboBox::currentIndexChanged, this, &THexEditor::SizeChanged);
    // toggled fires for the button being unchecked as well. Acting only on true runs
    // SetDisplayMode once per switch.
    connect(m_hex, &QRadioButton::toggled, this, [this](bool on) { if (on) SetDisplayMode(THexGridModel::Hex); });
    connect(m_bin, &QRadioButton::toggled, this, [this](bool on) { if (on) SetDisplayMode(THexGridModel::Bin); });
    connect(m_dez, &QRadioButton::toggled, this, [this](bool on) { if (on) SetDisplayMode(THexGridModel::Dez); });
    // In binary mode a double click toggles a bit, which works together with SetEditTriggers
    // leaving out DoubleClicked there.
    connect(m_grid, &QTableView::doubleClicked, this, &THexEditor::CellDoubleClicked);
}

// Missing or extra buffer bytes are fixed to the expected size, padded with zeros, so the model
// never addresses beyond the buffer. SizeEntry is clamped to a valid combo index.
void THexEditor::SetData(const THexEditorData &data)
{
    m_data = data;
    if (m_data.Buffer.size() != THexEditorData::kBufferSize)
        m_data.Buffer.resize(THexEditorData::kBufferSize, '\0');
    m_data.SizeEntry = std::clamp(m_data.SizeEntry, 0, THexEditorData::kSizeEntries - 1);
    m_size = m_data.Size();
    // An empty caption keeps the current title.
    if (!data.Caption.isEmpty())
        setWindowTitle(data.Caption);
    {
        // Blocked so that SizeChanged does not reset the model here; the reset below does that
        // once with the right mode.
        const QSignalBlocker block(m_size_list);
        m_size_list->setCurrentIndex(m_data.SizeEntry);
    }
    // The memory size can be changed only at design time.
    m_size_list->setEnabled(m_data.DesignTime);
    m_autoLoad->setChecked(m_data.AutoLoad);
    m_file->setText(m_data.FileName);
    m_runtime->setChecked(m_data.RunTimeAdjustable);
    m_runtime->setVisible(m_data.RunTimeShown);
    // An out-of-range mode falls back to decimal.
    const int mode = std::min<int>(m_data.DisplayMode, 2);
    m_model->Reset(mode, m_size);
    {
        // The model already holds the mode, and blocking stops the other buttons' toggles from
        // reaching SetDisplayMode.
        const QSignalBlocker b1(m_hex), b2(m_bin), b3(m_dez);
        (mode == THexGridModel::Bin ? m_bin : mode == THexGridModel::Dez ? m_dez : m_hex)->setChecked(true);
    }
    m_binHint->setVisible(mode == THexGridModel::Bin);
    SetEditTriggers();
    m_help->SetNumber(m_data.HelpId);
}

// Starts from m_data, so the buffer edited in place and fields without a control carry over. Bytes
// past the chosen size are returned unchanged.
THexEditorData THexEditor::Data() const
{
    THexEditorData data = m_data;
    data.SizeEntry = m_size_list->currentIndex();
    data.AutoLoad = m_autoLoad->isChecked();
    data.FileName = m_file->text();
    data.DisplayMode = uint8_t(m_model->Mode());
    data.RunTimeAdjustable = m_runtime->isChecked();
    return data;
}

void THexEditor::SetEditTriggers()
{
    // In binary mode a double click inverts the bit instead of editing.
    if (m_model->Mode() == THexGridModel::Bin)
        m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    else
        m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::DoubleClicked);
}

// rowAt gives -1 when no row is at the top, for example in an empty grid, so that case counts as
// row 0.
int THexEditor::FirstShownAddress() const
{
    const int row = std::max(m_grid->rowAt(0), 0);
    return m_model->RowAddress(row);
}

void THexEditor::ShowAddress(int address)
{
    // The row is clamped to the existing rows: hex address 100 is row 12, and binary address 100
    // is row 100.
    const int row = std::clamp(m_model->RowOf(address), 0, std::max(m_model->rowCount() - 1, 0));
    m_grid->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
    // scrollTo may stop short of the top near the end; the scroll bar counts
    // rows, so set it outright.
    m_grid->verticalScrollBar()->setValue(row);
}

void THexEditor::FitAddressColumn()
{
    // Column 0 holds "$" and four hexadecimal digits, or up to five decimal
    // ones: it is as wide as the widest such address needs, with the margins
    // a cell keeps on both sides of its text.
    const QFontMetrics metrics(m_grid->font());
    // Uses the widest of the sixteen digits, since with a proportional font "$FFFF" can be wider
    // than "$1111".
    int digit = 0;
    for (const QChar c : QStringLiteral("0123456789ABCDEF"))
        digit = std::max(digit, metrics.horizontalAdvance(c));
    const int text = std::max(metrics.horizontalAdvance(QLatin1Char('$')) + 4 * digit, 5 * digit);
    const int margin = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
    // Never narrower than the default 44 pixels. With 7-pixel glyphs and a margin of 3, the text
    // needs 35 + 6 + 2 = 43, so 44 stays.
    m_grid->setColumnWidth(0, std::max(m_grid->horizontalHeader()->defaultSectionSize(), text + 2 * margin + 2));
}

// Keeps the top address in view across the switch: hex with row 5 on top (address 40) becomes
// binary with row 40 on top.
void THexEditor::SetDisplayMode(int mode)
{
    if (mode == m_model->Mode())
        return;
    const int address = FirstShownAddress();
    m_model->Reset(mode, m_size);
    m_binHint->setVisible(mode == THexGridModel::Bin);
    SetEditTriggers();
    ShowAddress(address);
}

void THexEditor::SizeChanged(int entry)
{
    // Entry 2 gives 1 << 10 = 1024, the "1k" item. Data() reads the entry from the combo, so
    // m_data is not touched.
    m_size = 1 << (std::clamp(entry, 0, THexEditorData::kSizeEntries - 1) + 8);
    m_model->Reset(m_model->Mode(), m_size);
}

void THexEditor::CellRefused(int mode, const QModelIndex &index)
{
    const QString caption = Sprachen::Pick(QStringLiteral("Fehleingabe"), QStringLiteral("Invalid entry"),
                                           QStringLiteral("Saisie incorrecte"));
    QString text;
    if (mode == THexGridModel::Hex)
        text = Sprachen::Pick(QStringLiteral("Kein gültiger HEX-Wert"), QStringLiteral("Invalid HEX value"),
                              QStringLiteral("Valeur HEX incorrecte"));
    else if (mode == THexGridModel::Bin)
        text = Sprachen::Pick(QStringLiteral("Kein gültiger Binärwert"), QStringLiteral("Invalid binary value"),
                              QStringLiteral("Valeur binaire incorrecte"));
    else
        text = Sprachen::Pick(QStringLiteral("Kein gültiger Dezimalwert"), QStringLiteral("Invalid decimal value"),
                              QStringLiteral("Valeur décimale incorrecte"));
    ShowWarning(caption, text);
    // While done() stores the open cell, no editor is reopened on a closing dialog.
    if (m_closing)
        return;
    // The cell keeps the focus: back into editing once the editor closed.
    const QPersistentModelIndex cell(index);
    // Deferred so that the delegate first finishes closing its editor. The persistent index turns
    // invalid if a reset, such as a size change, happens meanwhile.
    QTimer::singleShot(0, this, [this, cell] {
        if (!cell.isValid())
            return;
        m_grid->setCurrentIndex(cell);
        m_grid->edit(cell);
    });
}

void THexEditor::CellDoubleClicked(const QModelIndex &index)
{
    if (m_model->Mode() == THexGridModel::Bin)
        m_model->ToggleBit(index.row(), index.column());
}

// Only the first m_size bytes are filled; bytes beyond the chosen size keep their values.
void THexEditor::Fill()
{
    if (!ConfirmFill())
        return;
    // The spin value lies within 0..255, so the char holds the byte unchanged.
    std::fill_n(m_data.Buffer.data(), m_size, char(m_fill->value()));
    m_model->Reset(m_model->Mode(), m_size);
    ShowAddress(0);
}

void THexEditor::Load()
{
    const QString name = AskOpenFileName();
    if (name.isEmpty())
        return;
    QString error;
    // Reads at most m_size bytes into the buffer. A negative count means failure, with the reason
    // in error.
    const int n = MemoryFile::Read(Publics::FindDataFile(name), reinterpret_cast<uint8_t *>(m_data.Buffer.data()),
                                   m_size, &error);
    if (n < 0) {
        ShowWarning(QStringLiteral("Zentrova"), error);
        return;
    }
    // The buffer changed behind the model, so a reset redraws the grid.
    m_model->Reset(m_model->Mode(), m_size);
    ShowAddress(0);
    ShowInformation(Sprachen::Pick(QStringLiteral("Es wurden %1 Bytes eingelesen.").arg(n),
                                   QStringLiteral("%1 bytes imported.").arg(n),
                                   QStringLiteral("%1 octets importés.").arg(n)));
}

void THexEditor::Save()
{
    const QString name = AskSaveFileName();
    if (name.isEmpty())
        return;
    QString error;
    // Writes exactly the current m_size bytes to the chosen name.
    if (!MemoryFile::Write(name, reinterpret_cast<const uint8_t *>(m_data.Buffer.constData()), m_size, &error))
        ShowWarning(QStringLiteral("Zentrova"), error);
}

void THexEditor::done(int result)
{
    // The cell being edited is validated and stored; an invalid one is
    // warned about and dropped, and the editor closes all the same.
    m_closing = true;
    // An open cell editor is committed through the delegate, which goes to setData and, when the
    // text is refused, to CellRefused.
    const QModelIndex current = m_grid->currentIndex();
    if (QWidget *editor = current.isValid() ? m_grid->indexWidget(current) : nullptr)
        m_grid->itemDelegate()->setModelData(editor, m_model, current);
    // Cleared before QDialog::done, so a later cell refusal reopens editing again.
    m_closing = false;
    QDialog::done(result);
}

bool THexEditor::ConfirmFill()
{
    const QString caption = Sprachen::Pick(QStringLiteral("Füllen"), QStringLiteral("Fill"), QStringLiteral("Fill"));
    const QString text = Sprachen::Pick(
        QStringLiteral("Soll der gesamte Inhalt gefüllt werden?\nDer alte Inhalt geht dabei verloren."),
        QStringLiteral("Current contents will be overwritten!."), QStringLiteral("Le contenu actuel sera écrasé !."));
    // Only Ok confirms; closing the box counts as cancel.
    return QMessageBox::question(this, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void THexEditor::ShowWarning(const QString &caption, const QString &text)
{
    QMessageBox::warning(this, caption, text);
}

void THexEditor::ShowInformation(const QString &text)
{
    QMessageBox::information(this, QStringLiteral("Zentrova"), text);
}

QString THexEditor::FileFilter()
{
    return Sprachen::Pick(QStringLiteral("Alle Dateien (*)"), QStringLiteral("All files (*)"),
                          QStringLiteral("Tous fichiers (*)"));
}

QString THexEditor::AskOpenFileName()
{
    // The open dialog offers existing files only.
    return FileDialogs::OpenFileName(this, QString(), QString(), FileFilter());
}

QString THexEditor::AskSaveFileName()
{
    // The save dialog asks before overwriting.
    return FileDialogs::SaveFileName(this, QString(), QString(), FileFilter());
}

// --- Installation ------------------------------------------------------------------

namespace {

class THexEditorPort : public MemoryEditor {
public:
    // The caller's data is overwritten only on acceptance. A cancelled dialog leaves it as it was.
    int ShowModal(THexEditorData &data) override
    {
        THexEditor editor;
        editor.SetData(data);
        if (editor.exec() != QDialog::Accepted)
            return mrCancel;
        data = editor.Data();
        return mrOK;
    }
};

} // namespace

void InstallHexEditor()
{
    // Each request gets a new port, and each ShowModal builds a fresh dialog.
    MemoryEditor::InstallFactory([] { return std::make_unique<THexEditorPort>(); });
    // Failed auto-loads are reported in a warning box without a parent window.
    MemoryEditor::InstallReporter(
        [](const QString &message) { QMessageBox::warning(nullptr, QStringLiteral("Zentrova"), message); });
}
