/*
 * Builds and runs the pin range form. The constructor lays out the minimum and maximum edits with
 * OK and Cancel, and Fill shows a pin's limits. Read parses both edits through DeviceRules30, and
 * OKBtnClick closes with OK only when the limits differ. EditPinRange30 ties these together for
 * the pin editor and writes the range into the selected pin after OK.
 */
#include "release3/widgets/devices/PinConfigDlg.h"
#include "core/model/PinEditModel.h"
#include "core/model/PinRangeEditor.h"
#include "props/Pin_edit.h"
#include "release3/widgets/devices/CLabDlg.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const TextTable30 &TPinConfigDlg::Texts()
{
    // Each row keys a widget's object name to its German, English and French text.
    static const TextTable30 table{
        {QStringLiteral("GroupBox1"), QStringLiteral("Bereich"), QStringLiteral("Range"), QStringLiteral("Gamme")},
        {QStringLiteral("CancelBtn"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

TPinConfigDlg::TPinConfigDlg(QWidget *parent) : TDialog30(parent)
{
    setObjectName(QStringLiteral("PinConfigDlg"));
    setWindowTitle(QStringLiteral("PinConfigDlg"));
    KeepTitleWhole();
    auto *layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Bereich"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(GroupBox1);
    MinEdit = new QLineEdit(GroupBox1);
    MinEdit->setObjectName(QStringLiteral("MinEdit"));
    MaxEdit = new QLineEdit(GroupBox1);
    MaxEdit->setObjectName(QStringLiteral("MaxEdit"));
    grid->addWidget(new QLabel(QStringLiteral("Minimum:"), GroupBox1), 0, 0);
    grid->addWidget(MinEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Maximum:"), GroupBox1), 1, 0);
    grid->addWidget(MaxEdit, 1, 1);
    layout->addWidget(GroupBox1);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(OKBtn);
    row->addWidget(CancelBtn);
    layout->addLayout(row);
    connect(OKBtn, &QPushButton::clicked, this, &TPinConfigDlg::OKBtnClick);
    // Cancel ends the dialog directly; only OK goes through the equal-limits check.
    EndsWith(CancelBtn, mrCancel);
    ApplyTexts(Texts());
}

void TPinConfigDlg::Fill(const IPinEditPin &pin)
{
    setWindowTitle(pin.Comment());
    MinEdit->setText(PinRangeEditor::LimitToText(pin.LowerValue()));
    MaxEdit->setText(PinRangeEditor::LimitToText(pin.UpperValue()));
}

DeviceRules30::RangeRead TPinConfigDlg::Read() const
{
    return DeviceRules30::ReadPinRange(MinEdit->text(), MaxEdit->text());
}

void TPinConfigDlg::OKBtnClick()
{
    // Equal limits, such as 2 and 2, show the refusal and return without done, so the form stays
    // open for correction.
    if (Read().equal) {
        Refusal30::Show(this, DeviceRules30::EqualLimitsMessage());
        return;
    }
    done(mrOK);
}

int EditPinRange30(TPinEdit &editor, QWidget *parent)
{
    IPinEditPin *pin = editor.SelectedPin();
    // With no selected pin, nothing opens and the Cancel result is returned.
    if (!pin)
        return TDialog30::mrCancel;
    TPinConfigDlg dialog(parent);
    dialog.Fill(*pin);
    const int result = dialog.exec();
    if (result == TDialog30::mrOK) {
        // Read is called again after exec; the edits still hold the texts that the OK check
        // accepted.
        const DeviceRules30::RangeRead read = dialog.Read();
        pin->SetRange(read.range.lower, read.range.upper);
        // ShowPin refreshes the editor's display of the changed pin.
        editor.ShowPin(pin);
    }
    return result;
}
