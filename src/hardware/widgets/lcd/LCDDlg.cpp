/*
 * Edits an LCD module's TLCDDialogData in place: its port, display type, chosen screen, each
 * screen's list of inserts, and two flags. The preview widget paints the chosen screen's Layout,
 * with the chosen insert in bold. Refresh keeps widgets and data in step. It sizes the preview,
 * re-renders the screen, rebuilds the program list, corrects the current row and shows that
 * insert's fields. m_updating makes the editors' handlers ignore the signals Refresh causes.
 * Accept copies the port and flags into the data; Install runs the dialog on a copy, so Cancel
 * discards every change.
 */
#include "hardware/widgets/lcd/LCDDlg.h"
#include "props/HelpButton.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/lcd/LCD.h"
#include "hardware/widgets/lcd/LCDFormatDLG.h"
#include "props/HexEdit.h"
#include "props/Pin_edit.h"
#include "props/SpinEdit.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Sprachen::Pick;

// The preview: the screen's characters (samples in place of the channels)
// in 8 x 16 pixel cells on the display's green, one in each place as the
// module shows them, a later insert's over an earlier one's; the places
// the chosen insert writes in bold.
class TLcdPreview : public QWidget {
public:
    // Holds references to the dialog and its data. As a child of the dialog's display group it is
    // destroyed with them.
    TLcdPreview(TLCDDlg &dialog, TLCDDialogData &data, QWidget *parent) : QWidget(parent), m_dialog(dialog), m_data(data) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Fills the whole widget with the display's green before any characters are drawn.
        p.fillRect(rect(), QColor(194, 253, 130));
        TLCDScreen *screen = m_dialog.ChosenScreen();
        if (!screen)
            return;
        // Limited to both the display type's width and the length of an insert's line.
        const int columns = std::min(LcdTypes::ColumnCount(m_data.DisplayType), int(TInsert::kLineLength));
        const TInsert *chosen = m_dialog.ChosenInsert();
        // Pointer difference gives the chosen insert's index in the screen's vector; -1 when none
        // is chosen, so nothing is bold.
        const int chosenIndex = chosen ? int(chosen - screen->Inserts.data()) : -1;
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(13);
        const TLCDScreen::Cells cells = screen->Layout();
        for (int row = 0; row < int(cells.size()); ++row) {
            for (int column = 0; column < columns; ++column) {
                const TLCDScreen::Cell &cell = cells[size_t(row)][size_t(column)];
                // Places that no insert writes stay plain green.
                if (cell.Insert < 0)
                    continue;
                // Cells are 8 x 16 with a 4 px left and 2 px top margin; row 1, column 3 starts at
                // (28, 18). This matches Refresh's size of columns * 8 + 8 by rows * 16 + 4.
                const QRect place(column * 8 + 4, row * 16 + 2, 8, 16);
                if (cell.Char == QChar(0xFF)) { // the module's full block
                    p.fillRect(place.adjusted(1, 2, -1, -2), Qt::black);
                    continue;
                }
                font.setBold(cell.Insert == chosenIndex);
                p.setFont(font);
                p.drawText(place, Qt::AlignCenter, QString(cell.Char));
            }
        }
    }

private:
    TLCDDlg &m_dialog;
    TLCDDialogData &m_data;
};

} // namespace

TLCDDlg::TLCDDlg(TLCDDialogData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(data.Caption);
    // Ensures one entry for each screen in the combo, so every combo index maps to a screen.
    if (m_data.Screens.size() != size_t(TLCD::kScreens))
        m_data.Screens.resize(size_t(TLCD::kScreens));

    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left, 1);

    auto *feld = new QGroupBox(Pick("Anschluß", "Port address [HEX]", "Adresse port [HEX]"), this);
    auto *fl = new QGridLayout(feld);
    LPT1Btn = new QRadioButton(QStringLiteral("LPT1 ($378)"), feld);
    LPT2Btn = new QRadioButton(QStringLiteral("LPT2 ($278)"), feld);
    AndereBtn = new QRadioButton(Pick("Selbstdefiniert:", "User defined:", "Definition:"), feld);
    NoneBtn = new QRadioButton(Pick("KEIN", "None", "Aucun"), feld);
    PortEdit = new QLineEdit(feld);
    HexField::Restrict(*PortEdit, 4);
    PortEdit->setText(m_data.PortText);
    fl->addWidget(LPT1Btn, 0, 0);
    fl->addWidget(LPT2Btn, 1, 0);
    fl->addWidget(AndereBtn, 0, 1);
    fl->addWidget(PortEdit, 0, 2);
    fl->addWidget(NoneBtn, 1, 1);
    left->addWidget(feld);
    // Fixed choices write their address and lock the edit; only the user-defined choice unlocks
    // it.
    auto fixedAddress = [this](const char *text) {
        PortEdit->setText(QString::fromLatin1(text));
        PortEdit->setEnabled(false);
    };
    connect(LPT1Btn, &QRadioButton::clicked, this, [fixedAddress] { fixedAddress("378"); });
    connect(LPT2Btn, &QRadioButton::clicked, this, [fixedAddress] { fixedAddress("278"); });
    connect(NoneBtn, &QRadioButton::clicked, this, [fixedAddress] { fixedAddress("0"); });
    connect(AndereBtn, &QRadioButton::clicked, this, [this] { PortEdit->setEnabled(true); });
    QRadioButton *radios[] = {LPT1Btn, LPT2Btn, AndereBtn, NoneBtn};
    // AddressChoice indexes this array directly, so its values must follow the order LPT1, LPT2,
    // other, none.
    radios[m_data.AddressChoice]->setChecked(true);
    PortEdit->setEnabled(m_data.AddressChoice == TLCDDialogData::Other);

    auto *lcd = new QGroupBox(QStringLiteral("LCD"), this);
    auto *ll = new QHBoxLayout(lcd);
    TypeCombo = new QComboBox(lcd);
    TypeCombo->addItems(LcdTypes::Names());
    // Out-of-range stored values are clamped into the list.
    TypeCombo->setCurrentIndex(std::clamp(m_data.DisplayType, 0, LcdTypes::kCount - 1));
    ll->addWidget(TypeCombo);
    cbScreen = new QComboBox(lcd);
    const QString screenWord = Pick("Schirm ", "Screen ", "Écran ");
    // Labels carry the number in two-digit uppercase hex: n = 10 gives "Screen 10 ($0A)".
    for (int n = 0; n < TLCD::kScreens; ++n)
        cbScreen->addItem(screenWord + QString::number(n) + QStringLiteral(" ($") +
                          QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper() + QLatin1Char(')'));
    cbScreen->setCurrentIndex(std::clamp(m_data.Screen, 0, TLCD::kScreens - 1));
    auto *screenBox = new QGroupBox(Pick("Schirmauswahl", "Screen", "Écran choisi"), lcd);
    (new QVBoxLayout(screenBox))->addWidget(cbScreen);
    ll->addWidget(screenBox);
    left->addWidget(lcd);

    gbDisplay = new QGroupBox(Pick("Display", "Display", "Affichage"), this);
    gbDisplay->setMinimumSize(340, 90);
    // The preview is placed by Refresh through setGeometry, not by a layout.
    Display = new TLcdPreview(*this, m_data, gbDisplay);
    left->addWidget(gbDisplay);

    auto *program = new QGroupBox(Pick("Programm", "Program", "Programme"), this);
    auto *pl = new QGridLayout(program);
    lbInsertType = new QListWidget(program);
    const QStringList kinds = {QStringLiteral("TEXT"), QStringLiteral("INT"),  QStringLiteral("FIXED"),
                               QStringLiteral("FLOAT"), QStringLiteral("EXP"), QStringLiteral("HEX"),
                               QStringLiteral("BOOL"),  QStringLiteral("BIN"), QStringLiteral("%BAR"),
                               QStringLiteral("TIME"),  QStringLiteral("DATE"), QStringLiteral("STRING")};
    // Only the kinds of this edition are listed, and a row's index is used as the insert's Kind in
    // AddBtnClick.
    lbInsertType->addItems(kinds.mid(0, TInsert::EditionKindCount()));
    lbInsertType->setCurrentRow(0);
    AddBtn = new QPushButton(QStringLiteral(">"), program);
    DelBtn = new QPushButton(QStringLiteral("<"), program);
    lbProgramm = new QListWidget(program);
    FormatBtn = new QPushButton(QStringLiteral("Format..."), program);
    // Row 1..4 and column 1..40 bound where an insert can be placed.
    seZeile = new TSpinEdit(1, 4, program);
    seSpalte = new TSpinEdit(1, 40, program);
    TextEdit = new QLineEdit(program);
    TextEdit->setMaxLength(40);
    cbKanal = new QComboBox(program);
    const QString input = Pick("Eingang ", "Input ", "Entrée ");
    // Eight inputs, matching the 0..7 clamp in ShowInsert.
    for (int i = 0; i < 8; ++i)
        cbKanal->addItem(input + QString::number(i));
    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddBtn);
    buttons->addWidget(DelBtn);
    buttons->addStretch(1);
    pl->addWidget(lbInsertType, 0, 0, 4, 1);
    pl->addLayout(buttons, 0, 1, 4, 1);
    pl->addWidget(lbProgramm, 0, 2, 4, 1);
    pl->addWidget(new QLabel(Pick("Zeile:", "Row", "Ligne"), program), 0, 3);
    pl->addWidget(seZeile, 0, 4);
    pl->addWidget(new QLabel(Pick("Spalte:", "Column", "Colonne"), program), 1, 3);
    pl->addWidget(seSpalte, 1, 4);
    pl->addWidget(new QLabel(Pick("Parameter", "Parameter", "Paramètre"), program), 2, 3);
    pl->addWidget(TextEdit, 2, 4);
    pl->addWidget(cbKanal, 3, 4);
    pl->addWidget(FormatBtn, 3, 3);
    left->addWidget(program);

    cb_clearOnStop = new QCheckBox(Pick("Anzeige bei Stop löschen", "Clear display on stop", "Affichage clair sur l´arrêt"), this);
    cb_clearOnStop->setChecked(m_data.ClearOnStop);
    cb_RuntimeEdit = new QCheckBox(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")), this);
    cb_RuntimeEdit->setObjectName(QStringLiteral("cb_RuntimeEdit"));
    cb_RuntimeEdit->setVisible(m_data.RuntimeEditVisible);
    cb_RuntimeEdit->setChecked(m_data.RuntimeEdit);
    left->addWidget(cb_clearOnStop);
    left->addWidget(cb_RuntimeEdit);

    auto *row = new QHBoxLayout;
    OptionsBtn = new QPushButton(Pick("erweitert >>>", "&Pin information >>>", "&Information broche >>>"), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    auto *cancel = new QPushButton(Pick("&Abbrechen", "&Cancel", "&Annuler"), this);
    row->addWidget(OptionsBtn);
    row->addStretch(1);
    row->addWidget(OKBtn);
    row->addWidget(cancel);
    left->addLayout(row);
    // The topic the hardware component gives the device's dialog.
    HelpBtn = THelpButton::Add(*OKBtn, m_data.HelpContext);

    PinEdit1 = new TPinEdit(this);
    PinEdit1->SetPortliste(m_data.Ports);
    PinEdit1->setMinimumWidth(260);
    PinEdit1->setVisible(false);
    outer->addWidget(PinEdit1);

    // Shows or hides the pin panel and resizes the window to fit.
    connect(OptionsBtn, &QPushButton::clicked, this, [this] { PinEdit1->setVisible(!PinEdit1->isVisible()); adjustSize(); });
    // OK runs Accept through TSpinEdit::ConfirmWith.
    TSpinEdit::ConfirmWith(OKBtn, this, [this] { Accept(); });
    TSpinEdit::KeepFocusOnClick({cancel});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(TypeCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The display type goes into the data at once, so the preview size follows immediately.
        m_data.DisplayType = i;
        Refresh();
    });
    // Clearing the row lets Refresh pick the new screen's first insert, since a chosen row below 0
    // becomes 0.
    connect(cbScreen, &QComboBox::currentIndexChanged, this, [this] { lbProgramm->setCurrentRow(-1); Refresh(); });
    connect(lbProgramm, &QListWidget::currentRowChanged, this, [this] {
        // Refresh itself clears and refills the list, so its own row changes are ignored here.
        if (!m_updating)
            Refresh();
    });
    connect(lbProgramm, &QListWidget::itemDoubleClicked, this, &TLCDDlg::FormatBtnClick);
    connect(lbInsertType, &QListWidget::itemDoubleClicked, this, &TLCDDlg::AddBtnClick);
    connect(AddBtn, &QPushButton::clicked, this, &TLCDDlg::AddBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TLCDDlg::DelBtnClick);
    connect(FormatBtn, &QPushButton::clicked, this, &TLCDDlg::FormatBtnClick);
    // Wraps a setter. It is ignored while Refresh fills the editors or when no insert is chosen.
    // Otherwise it writes into the chosen insert and runs Refresh, so the list text and preview
    // follow each keystroke.
    auto edited = [this](auto store) {
        return [this, store] {
            if (m_updating)
                return;
            if (TInsert *i = ChosenInsert()) {
                store(*i);
                Refresh();
            }
        };
    };
    connect(seZeile, &QSpinBox::valueChanged, this, edited([this](TInsert &i) { i.Row = seZeile->value(); }));
    connect(seSpalte, &QSpinBox::valueChanged, this, edited([this](TInsert &i) { i.Column = seSpalte->value(); }));
    connect(TextEdit, &QLineEdit::textChanged, this, edited([this](TInsert &i) { i.TextValue = TextEdit->text(); }));
    connect(cbKanal, &QComboBox::currentIndexChanged, this, edited([this](TInsert &i) { i.Channel = cbKanal->currentIndex(); }));
    // The format dialog runs through this member, so it can be replaced; the default shows it
    // modally.
    RunFormatDialog = [](TLCDFormatDLG &d) { return d.exec() == QDialog::Accepted; };
    Refresh();
}

TLCDScreen *TLCDDlg::ChosenScreen()
{
    const int i = cbScreen->currentIndex();
    return i >= 0 && i < int(m_data.Screens.size()) ? &m_data.Screens[size_t(i)] : nullptr;
}

TInsert *TLCDDlg::ChosenInsert()
{
    TLCDScreen *screen = ChosenScreen();
    const int i = lbProgramm->currentRow();
    return screen && i >= 0 && i < int(screen->Inserts.size()) ? &screen->Inserts[size_t(i)] : nullptr;
}

void TLCDDlg::Refresh()
{
    m_updating = true;
    AddBtn->setEnabled(lbInsertType->currentRow() >= 0);
    // For example, a 20 x 4 display gives 168 x 68 px.
    const int w = LcdTypes::ColumnCount(m_data.DisplayType) * 8 + 8;
    const int h = LcdTypes::RowCount(m_data.DisplayType) * 16 + 4;
    // Centred in the group box and moved 8 px down.
    Display->setGeometry((gbDisplay->width() - w) / 2, (gbDisplay->height() - h) / 2 + 8, w, h);
    if (TLCDScreen *screen = ChosenScreen()) {
        screen->Render();
        int chosen = lbProgramm->currentRow();
        lbProgramm->clear();
        for (const TInsert &insert : screen->Inserts)
            lbProgramm->addItem(insert.Describe());
        // Keeps the current row valid. For example, with 3 inserts, row 5 becomes 2; no row with
        // inserts present becomes 0; an empty list stays at -1.
        if (chosen >= int(screen->Inserts.size()))
            chosen = int(screen->Inserts.size()) - 1;
        if (chosen < 0 && !screen->Inserts.empty())
            chosen = 0;
        lbProgramm->setCurrentRow(chosen);
        ShowInsert();
    }
    DelBtn->setEnabled(ChosenInsert() != nullptr);
    Display->update();
    m_updating = false;
}

// Runs inside Refresh under m_updating, so setting the editors does not write back. The channel
// combo and format button apply only to inserts that use a channel.
void TLCDDlg::ShowInsert()
{
    const TInsert *insert = ChosenInsert();
    if (!insert)
        return;
    TextEdit->setText(insert->TextValue);
    seZeile->setValue(insert->Row);
    seSpalte->setValue(insert->Column);
    cbKanal->setVisible(insert->UsesChannel());
    FormatBtn->setEnabled(insert->UsesChannel());
    cbKanal->setCurrentIndex(std::clamp(insert->Channel, 0, 7));
}

void TLCDDlg::AddBtnClick()
{
    TLCDScreen *screen = ChosenScreen();
    if (!screen || lbInsertType->currentRow() < 0)
        return;
    TInsert insert;
    // The type list's row is the new insert's Kind.
    insert.Kind = lbInsertType->currentRow();
    screen->Inserts.push_back(insert);
    Refresh();
    // Selecting the new last row triggers Refresh through currentRowChanged, since m_updating is
    // false here; the explicit call follows.
    lbProgramm->setCurrentRow(int(screen->Inserts.size()) - 1);
    Refresh();
}

void TLCDDlg::DelBtnClick()
{
    TLCDScreen *screen = ChosenScreen();
    const int i = lbProgramm->currentRow();
    if (!screen || i < 0 || i >= int(screen->Inserts.size()))
        return;
    // The previous row is selected under m_updating. After deleting the first insert, that row is
    // -1, and Refresh then picks row 0.
    screen->Inserts.erase(screen->Inserts.begin() + i);
    m_updating = true;
    lbProgramm->setCurrentRow(i - 1);
    m_updating = false;
    Refresh();
}

void TLCDDlg::FormatBtnClick()
{
    TInsert *insert = ChosenInsert();
    if (!insert)
        return;
    // Bar and string inserts may be as wide as the display; other kinds get a width limit of 8.
    const bool wide = insert->Kind == TInsert::Bar || insert->Kind == TInsert::String;
    TLCDFormatDLG format(*insert, wide ? LcdTypes::ColumnCount(m_data.DisplayType) : 8, this);
    // The insert changes only when the format dialog is accepted.
    if (RunFormatDialog(format)) {
        format.Store(*insert);
        Refresh();
    }
}

void TLCDDlg::Accept()
{
    // Pin comments are stored for the selected port before the other fields.
    PinEdit1->StoreComments(PinEdit1->SelectedPort());
    // An empty or blank port text is stored as "0".
    m_data.PortText = PortEdit->text().trimmed().isEmpty() ? QStringLiteral("0") : PortEdit->text().trimmed();
    // The checked button is mapped back to its choice; when none of the other three is checked,
    // the result is the user-defined choice.
    m_data.AddressChoice = LPT1Btn->isChecked()   ? TLCDDialogData::LPT1
                           : LPT2Btn->isChecked() ? TLCDDialogData::LPT2
                           : NoneBtn->isChecked() ? TLCDDialogData::None
                                                  : TLCDDialogData::Other;
    m_data.Screen = cbScreen->currentIndex();
    m_data.ClearOnStop = cb_clearOnStop->isChecked();
    m_data.RuntimeEdit = cb_RuntimeEdit->isChecked();
    accept();
}

void TLCDDlg::Install()
{
    TLCDKonfigDialog::InstallExecutor([](TLCDDialogData &data) {
        // The dialog edits a copy, so Cancel leaves the data as it was.
        TLCDDialogData copy = data;
        TLCDDlg dialog(copy, QApplication::activeWindow());
        // Like the COM executor, it returns 2 when the dialog is cancelled and 1 after copying the
        // edits back.
        if (dialog.exec() != QDialog::Accepted)
            return 2;
        data = copy;
        return 1;
    });
}
