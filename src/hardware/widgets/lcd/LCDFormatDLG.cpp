/*
 * Edits the number format of one LCD insert. The constructor builds the editors, enables only
 * those that the insert's kind uses, and loads the insert's current values. The insert itself is
 * left alone until Store copies the editors back into a TInsert. The "no leading zero" box is the
 * inverse of LeadingZeros, both when it is loaded and when it is stored.
 */
#include "hardware/widgets/lcd/LCDFormatDLG.h"
#include "core/text/Sprachen.h"
#include "props/SpinEdit.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
using Sprachen::Pick;
} // namespace

TLCDFormatDLG::TLCDFormatDLG(const TInsert &insert, int maxDigits, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LCDFormatDLG"));
    setWindowTitle(insert.Describe());
    gbInteger = new QGroupBox(QStringLiteral("Format"), this);
    auto *form = new QFormLayout(gbInteger);
    // The upper bound is clamped to at least 1 so the range stays valid; a maxDigits of 0 gives
    // the range 1..1.
    StellenEdit = new TSpinEdit(1, std::max(1, maxDigits), gbInteger);
    NachkommaEdit = new TSpinEdit(1, 8, gbInteger);
    cbVorzeichen = new QCheckBox(Pick("&Vorzeichen anzeigen", "&Sign indication", "Indication de &signe"), gbInteger);
    cbNullen = new QCheckBox(Pick("Führende &Nullen unterdrücken", "No leading &zero", "Aucun &zéro principal"), gbInteger);
    cbRechtsbuendig = new QCheckBox(Pick("&Rechtsbündig", "Flush &right", "Á &droite"), gbInteger);
    HTextEdit = new QLineEdit(gbInteger);
    LTextEdit = new QLineEdit(gbInteger);
    HTextEdit->setMaxLength(40);
    LTextEdit->setMaxLength(40);
    form->addRow(Pick("Stellen:", "Digits", "Chiffres"), StellenEdit);
    form->addRow(Pick("Nachkomma:", "Decimal places", "Positions décimales"), NachkommaEdit);
    form->addRow(cbVorzeichen);
    form->addRow(cbNullen);
    form->addRow(cbRechtsbuendig);
    form->addRow(QStringLiteral("High:"), HTextEdit);
    form->addRow(QStringLiteral("Low:"), LTextEdit);

    const int k = insert.Kind;
    using I = TInsert;
    // Tells whether the insert's kind is one of the listed kinds; each editor below is enabled by
    // such a list.
    auto any = [k](std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
    StellenEdit->setEnabled(any({I::Int, I::Fixed, I::Float, I::Exp, I::Hex, I::Bin, I::Bar, I::String}));
    NachkommaEdit->setEnabled(k == I::Fixed);
    HTextEdit->setEnabled(any({I::Bool, I::Bin}));
    LTextEdit->setEnabled(any({I::Bool, I::Bin}));
    cbVorzeichen->setEnabled(any({I::Int, I::Fixed, I::Float, I::Exp}));
    cbNullen->setEnabled(any({I::Int, I::Fixed, I::Float}));
    cbRechtsbuendig->setEnabled(any({I::Int, I::Fixed, I::Float, I::Exp, I::Bar}));

    // The spin boxes clamp to their ranges, so a Digits of 0 loads as 1 and Store then writes 1
    // back; the same applies to a Decimals of 0.
    StellenEdit->setValue(insert.Digits);
    NachkommaEdit->setValue(insert.Decimals);
    cbVorzeichen->setChecked(insert.Signed);
    // Checked means leading zeros are suppressed, hence the negation.
    cbNullen->setChecked(!insert.LeadingZeros);
    cbRechtsbuendig->setChecked(insert.RightAligned);
    HTextEdit->setText(insert.HighText);
    LTextEdit->setText(insert.LowText);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Pick("&Abbrechen", "&Cancel", "&Annuler"));
    TSpinEdit::ConfirmWith(buttons->button(QDialogButtonBox::Ok), this, [this] { accept(); });
    TSpinEdit::KeepFocusOnClick({buttons->button(QDialogButtonBox::Cancel)});
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbInteger);
    layout->addWidget(buttons);
}

// All fields are written, disabled ones included, so a disabled editor writes back the value it
// was loaded with, after any clamping.
void TLCDFormatDLG::Store(TInsert &insert) const
{
    insert.Digits = StellenEdit->value();
    insert.Decimals = NachkommaEdit->value();
    insert.Signed = cbVorzeichen->isChecked();
    insert.LeadingZeros = !cbNullen->isChecked();
    insert.RightAligned = cbRechtsbuendig->isChecked();
    insert.HighText = HTextEdit->text();
    insert.LowText = LTextEdit->text();
}
