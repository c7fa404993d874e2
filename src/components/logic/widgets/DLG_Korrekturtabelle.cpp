/*
 * A Qt dialog that edits a correction table of input and output pairs. A read-only grid lists the
 * pairs held in m_points, two line edits hold the pair being edited, and the buttons add, change,
 * delete or clear pairs. RefreshGrid rebuilds the grid from m_points and reselects the row that
 * FindPoint gives for the edited input; UpdateButtons enables each button from the point count,
 * the selected row and the edited pair. The m_gridClick flag decides whether a change of grid row
 * copies that row into the edits, so typing an input can move the selection without overwriting
 * what is being typed.
 */
#include "components/logic/widgets/DLG_Korrekturtabelle.h"
#include "props/HelpButton.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

namespace {

// Chooses one of three UTF-8 literals by the current language.
QString Pick(const char *german, const char *english, const char *french)
{
    return Sprachen::Pick(QString::fromUtf8(german), QString::fromUtf8(english), QString::fromUtf8(french));
}

// General number text with up to 15 significant digits in the system's
// decimal separator: "0.1", "1E20", "1.5E-7".
QString GridText(Extended value)
{
    char buffer[64];
    // %Lg drops trailing zeros and uses exponent form for very large or very small values; 1e20
    // prints as "1e+20", which is upper-cased to "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
    QString text = QString::fromLatin1(buffer).toUpper();
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        // "1E+020" style exponents read as "1E20".
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        // The signs are removed and the leading zeros stripped, keeping one digit; "1.5E-07"
        // becomes "1.5E-7", and an exponent of "00" becomes "0".
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    // The '.' is replaced only at the end; the exponent never holds one, so only the mantissa
    // changes, as in "1,5E-7" under a comma locale.
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

Extended EditValue(const QLineEdit *edit)
{
    // The value is returned as TextToFloat gives it; only EditedPair rejects values that are not
    // finite.
    return Publics::TextToFloat(edit->text());
}

} // namespace

// Builds the widgets with German captions; TranslateCaptions at the end sets the grid headers and
// the check box text, and for language index 1 or 2 replaces the German captions.
TKorrekturtabelleDlg::TKorrekturtabelleDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Korrekturtabelle"));

    Grid = new QTableWidget(this);
    // The grid has a fixed size and 16-pixel rows, and with editing turned off it only selects;
    // pairs change only through the two edit fields.
    Grid->setFixedSize(193, 203);
    Grid->setColumnCount(2);
    Grid->setColumnWidth(0, 79);
    Grid->setColumnWidth(1, 83);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(16);
    Grid->verticalHeader()->setMinimumSectionSize(16);
    Grid->horizontalHeader()->setFixedHeight(16);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    GroupBox1 = new QGroupBox(QStringLiteral("Korrekturwert"), this);
    GroupBox1->setMinimumWidth(137);
    Label1 = new QLabel(QStringLiteral("Eingang"), GroupBox1);
    E_Edit = new QLineEdit(QStringLiteral("0"), GroupBox1);
    Label2 = new QLabel(QStringLiteral("Ausgang"), GroupBox1);
    A_Edit = new QLineEdit(QStringLiteral("0"), GroupBox1);
    ChangeBtn = new QPushButton(QStringLiteral("<<< Ä&ndern"), GroupBox1);
    AddBtn = new QPushButton(QStringLiteral("<<< &Hinzufügen"), GroupBox1);
    DeleteBtn = new QPushButton(QStringLiteral("&Löschen"), GroupBox1);
    DeleteAllBtn = new QPushButton(QStringLiteral("All&es löschen"), GroupBox1);
    auto *value = new QVBoxLayout(GroupBox1);
    value->setContentsMargins(15, 6, 15, 10);
    value->setSpacing(2);
    value->addWidget(Label1);
    value->addWidget(E_Edit);
    value->addSpacing(4);
    value->addWidget(Label2);
    value->addWidget(A_Edit);
    value->addSpacing(9);
    for (QPushButton *button : {ChangeBtn, AddBtn, DeleteBtn, DeleteAllBtn})
        value->addWidget(button);
    value->addStretch(1);

    // The note under the grid wraps at the dialog's width, as many lines as
    // its text needs in the language shown.
    Label3 = new QLabel(QStringLiteral("Ausgangswerte zwischen, unter und über den Eingangswerte werden linear "
                                       "interpoliert. Dazu sind mindestens zwei Wertepaare erforderlich."),
                        this);
    Label3->setWordWrap(true);
    Label3->setStyleSheet(QStringLiteral("color: gray;"));
    // The check box has no text until TranslateCaptions sets it.
    cb_RuntimeEdit = new QCheckBox(this);
    cb_RuntimeEdit->setObjectName(QStringLiteral("cb_RuntimeEdit"));
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    for (QPushButton *button : {OKBtn, CancelBtn})
        button->setMinimumSize(75, 25);

    auto *pairs = new QHBoxLayout;
    pairs->setSpacing(16);
    pairs->addWidget(Grid, 0, Qt::AlignTop);
    pairs->addWidget(GroupBox1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(9);
    bottom->addWidget(cb_RuntimeEdit);
    bottom->addStretch(1);
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 7, 15, 10);
    layout->setSpacing(7);
    layout->addLayout(pairs);
    layout->addWidget(Label3);
    layout->addLayout(bottom);
    HelpBtn = THelpButton::Add(*OKBtn, kHelpContext);
    // As large as its contents need, and not to be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Confirm is a replaceable function member; DeleteAllBtnClick asks it before clearing, and an
    // empty Confirm means the list is never cleared.
    Confirm = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    };

    // Every change of the current cell, whether made by the user or by SelectRow, goes through
    // GridClick.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { GridClick(); });
    // QLineEdit::textChanged is also emitted by setText, so when GridClick fills E_Edit, the call
    // passes through E_EditChange, which clears m_gridClick and reselects.
    connect(E_Edit, &QLineEdit::textChanged, this, [this] { E_EditChange(); });
    connect(A_Edit, &QLineEdit::textChanged, this, [this] { A_EditChange(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { ChangeBtnClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(DeleteAllBtn, &QPushButton::clicked, this, [this] { DeleteAllBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    TranslateCaptions();
}

void TKorrekturtabelleDlg::Install()
{
    // Each call of the installed factory makes a new dialog with the default parent.
    KorrekturtabelleDialog::InstallFactory([] { return std::make_unique<TKorrekturtabelleDlg>(); });
}

void TKorrekturtabelleDlg::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TKorrekturtabelleDlg::SetRuntimeEdit(bool checked, bool visible)
{
    // With `visible` false the box is hidden, but its checked state is still set and still read by
    // RuntimeEdit.
    cb_RuntimeEdit->setChecked(checked);
    cb_RuntimeEdit->setVisible(visible);
}

bool TKorrekturtabelleDlg::RuntimeEdit() const
{
    return cb_RuntimeEdit->isChecked();
}

int TKorrekturtabelleDlg::ShowModal()
{
    // Any close other than accept, the window's close button included, counts as cancel.
    return exec() == QDialog::Accepted ? mrOK : mrCancel;
}

void TKorrekturtabelleDlg::TranslateCaptions()
{
    cb_RuntimeEdit->setText(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")));
    Grid->setHorizontalHeaderLabels({Pick("Eingang", "Input", "Entrée"), Pick("Ausgang", "Output", "Sortie")});
    // Index 1 and index 2 get the English and French texts; any other index keeps the German
    // captions set in the constructor, except the grid headers and check box text already set
    // above.
    const uint8_t language = Sprachen::LanguageIndex();
    if (language != 1 && language != 2)
        return;
    setWindowTitle(Pick("Korrekturtabelle", "Table of correction", "Table de correction"));
    CancelBtn->setText(Pick("&Abbrechen", "&Cancel", "&Annuler"));
    GroupBox1->setTitle(Pick("Korrekturwert", "Correction value", "Valeur de correction"));
    Label1->setText(Pick("Eingang", "Input", "Entrée"));
    Label2->setText(Pick("Ausgang", "Output", "Sortie"));
    Label3->setText(Pick("Ausgangswerte zwischen, unter und über den Eingangswerte werden linear interpoliert. "
                         "Dazu sind mindestens zwei Wertepaare erforderlich.",
                         "Output values between, below and above the input values are linear interpolated. "
                         "Therefore at least two points are required.",
                         "Les valeurs de sortie en dessous et au dessus des valeurs saisies seront linéairement "
                         "interpolées. Aussi deux points sont au minimum requis."));
    ChangeBtn->setText(Pick("<<< Ä&ndern", "<<< Cha&nge", "<<< Cha&nger"));
    AddBtn->setText(Pick("<<< &Hinzufügen", "<<< &Add", "<<< &Ajouter"));
    DeleteBtn->setText(Pick("&Löschen", "&Delete", "&Effacer"));
    DeleteAllBtn->setText(Pick("All&es löschen", "C&lear", "En&lever"));
}

void TKorrekturtabelleDlg::RefreshGrid()
{
    {
        // Filling the rows must not count as the user selecting one.
        const QSignalBlocker block(Grid);
        Grid->setRowCount(m_points.Count());
        for (int i = 0; i < m_points.Count(); ++i) {
            const TKorrekturwert &p = m_points.Point(i);
            // Each item is newly allocated and handed to the table through setItem.
            Grid->setItem(i, 0, new QTableWidgetItem(GridText(p.Input)));
            Grid->setItem(i, 1, new QTableWidgetItem(GridText(p.Output)));
        }
    }
    // With the flag set, a reselection below that changes the current row copies that row's pair
    // into the edits.
    m_gridClick = true;
    // FindPoint's result plus one is the 1-based row; a result of -1 gives row 0, which SelectRow
    // ignores.
    SelectRow(m_points.FindPoint(EditValue(E_Edit)) + 1);
    // The input text is left marked, so the next typing replaces it.
    E_Edit->selectAll();
    UpdateButtons();
}

void TKorrekturtabelleDlg::UpdateButtons()
{
    // Delete and Clear are offered only above two points, the same limit that DeleteBtnClick
    // checks for itself.
    DeleteBtn->setEnabled(m_points.Count() > 2);
    DeleteAllBtn->setEnabled(m_points.Count() > 2);
    const int row = SelectedRow();
    const auto pair = EditedPair();
    // Row 0 means no selection; with no selection, or with a pair that is not finite, both Change
    // and Add are disabled.
    const bool valid = row > 0 && pair;
    // Change needs a difference from the selected row in either column, compared with the cell
    // text read back as a number; Add needs only a different input, so editing just the output of
    // a row enables Change but not Add.
    ChangeBtn->setEnabled(valid && (pair->Input != CellValue(row, 0) || pair->Output != CellValue(row, 1)));
    AddBtn->setEnabled(valid && pair->Input != CellValue(row, 0));
}

void TKorrekturtabelleDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The grid is filled on every showing, after the base handling, so the pairs placed in
    // m_points before ShowModal appear.
    RefreshGrid();
}

void TKorrekturtabelleDlg::GridClick()
{
    const int row = SelectedRow();
    // A row change caused by typing (m_gridClick false) only updates the buttons; the flag is then
    // set again, so the next row change copies again.
    if (m_gridClick && row > 0) {
        // Copies the cell texts, formatted by GridText, rather than the stored numbers; row - 1 is
        // the grid index.
        E_Edit->setText(Grid->item(row - 1, 0)->text());
        A_Edit->setText(Grid->item(row - 1, 1)->text());
    }
    m_gridClick = true;
    UpdateButtons();
}

void TKorrekturtabelleDlg::E_EditChange()
{
    // The row that follows the typed input must not copy its pair back.
    m_gridClick = false;
    // FindPoint runs on the typed value as TextToFloat reads it, before EditedPair checks it.
    SelectRow(m_points.FindPoint(EditValue(E_Edit)) + 1);
    UpdateButtons();
}

void TKorrekturtabelleDlg::A_EditChange()
{
    UpdateButtons();
}

void TKorrekturtabelleDlg::AddBtnClick()
{
    if (const auto pair = EditedPair()) {
        // m_points decides where the pair goes and what happens to an input that is already
        // present; the grid is rebuilt from m_points afterwards.
        m_points.AddPoint(pair->Input, pair->Output);
        RefreshGrid();
    }
}

void TKorrekturtabelleDlg::ChangeBtnClick()
{
    if (const auto pair = EditedPair()) {
        // Converts the 1-based selected row into a 0-based point index; Change is enabled only
        // while a row is selected.
        m_points.SetPoint(SelectedRow() - 1, pair->Input, pair->Output);
        RefreshGrid();
    }
}

std::optional<TKorrekturwert> TKorrekturtabelleDlg::EditedPair() const
{
    // Both fields are read through TextToFloat; the two values are then compared as read, without
    // rounding.
    const TKorrekturwert pair{EditValue(E_Edit), EditValue(A_Edit)};
    // A number beyond the extended range must not enter the table.
    if (!std::isfinite(pair.Input) || !std::isfinite(pair.Output))
        return std::nullopt;
    return pair;
}

void TKorrekturtabelleDlg::DeleteBtnClick()
{
    // Repeats the rule of the button, so a delete never leaves fewer than two points.
    if (m_points.Count() <= 2)
        return;
    // SelectedRow() - 1 is the 0-based index of the highlighted pair.
    m_points.DeletePoint(SelectedRow() - 1);
    RefreshGrid();
}

void TKorrekturtabelleDlg::DeleteAllBtnClick()
{
    const QString question = Pick("Liste mit Korrekturwerten komplett löschen?", "Clear list of correction values?",
                                  "Effacer la liste des valeurs de correction ?");
    // Any answer except Yes keeps the list.
    if (!Confirm || !Confirm(question))
        return;
    // The contents after Reset come from m_points; the grid and buttons are then rebuilt to match
    // them.
    m_points.Reset();
    RefreshGrid();
}

int TKorrekturtabelleDlg::SelectedRow() const
{
    const int row = Grid->currentRow();
    // Grid row 0 is row 1; a current row of -1, or one at or past the point count, gives 0.
    return row >= 0 && row < m_points.Count() ? row + 1 : 0;
}

void TKorrekturtabelleDlg::SelectRow(int row)
{
    // Rows out of range, 0 included, leave the selection as it is.
    if (row >= 1 && row <= Grid->rowCount())
        Grid->setCurrentCell(row - 1, 0);
}

Extended TKorrekturtabelleDlg::CellValue(int row, int column) const
{
    const QTableWidgetItem *item = Grid->item(row - 1, column);
    // A missing item reads as 0.
    return item ? Publics::TextToFloat(item->text()) : 0;
}
