/*
 * Builds the I2C master's step-program dialog and connects it to the model's dialog hook. The
 * dialog edits its own copy of the program. SetProgram copies and repairs it. Each command or list
 * button passes its tag through AddBtnClick to the program's ApplyButton. ShowList then rebuilds
 * the whole list from the copy and selects the row that ApplyButton returns. While the dialog is
 * open, the clock checkbox and loop spin hold those two values, and Program() reads them back into
 * the copy. InstallI2CDialog registers a factory for TI2CProgramWindow, which shows the dialog
 * modally and writes the result back only on OK.
 */
#include "components/logic/widgets/I2C_Dlg.h"
#include "core/text/Sprachen.h"
#include "props/HelpButton.h"
#include "props/SpinEdit.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The window behind the model's dialog hook.
class TI2CProgramWindow : public I2CProgramDialog {
public:
    // The caller's program is overwritten only when the dialog is accepted; on cancel it stays as
    // it was and mrCancel is returned.
    int ShowModal(TI2CProgram &program) override
    {
        TI2C_Dlg dialog;
        dialog.SetProgram(program);
        if (dialog.exec() != QDialog::Accepted)
            return mrCancel;
        program = dialog.Program();
        return mrOK;
    }
};

} // namespace

TI2C_Dlg::TI2C_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("I2C_Dlg"));
    setWindowTitle(QStringLiteral("I2C MASTER"));

    gbProgramm = new QGroupBox(QStringLiteral("I2C COMMAND SEQUENCE"), this);
    gbProgramm->setObjectName(QStringLiteral("gbProgramm"));
    lbProgramm = new QListWidget(gbProgramm);
    lbProgramm->setObjectName(QStringLiteral("lbProgramm"));
    // A fixed-pitch font gives every character of the list entries the same width, so entries
    // built alike line up column by column.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    lbProgramm->setFont(courier);
    lbProgramm->setMinimumWidth(220);

    auto *buttons = new QVBoxLayout;
    // Tags run from 0 to kButtonCount - 1. Each tag is the index into m_buttons and also the value
    // the button passes to AddBtnClick. The lambda captures it by value, so each button keeps its
    // own tag.
    for (int tag = 0; tag < TI2CProgram::kButtonCount; ++tag) {
        auto *button = new QPushButton(TI2CProgram::ButtonCaption(tag), gbProgramm);
        button->setProperty("tag", tag);
        // Without this, a command button that has focus would become the default and take Enter
        // away from OK, which setDefault marks as the default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, tag] { AddBtnClick(tag); });
        m_buttons[size_t(tag)] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *programLayout = new QHBoxLayout(gbProgramm);
    programLayout->addWidget(lbProgramm, 1);
    programLayout->addLayout(buttons);

    cb_CLK = new QCheckBox(QStringLiteral("Internal CLK"), this);
    cb_CLK->setObjectName(QStringLiteral("cb_CLK"));
    auto *loopsLabel = new QLabel(QStringLiteral("Loops:"), this);
    LoopSpin = new TSpinEdit(TI2CProgram::kMinLoops, TI2CProgram::kMaxLoops, this);
    LoopSpin->setObjectName(QStringLiteral("LoopSpin"));

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"),
                                               QStringLiteral("&Annuler")),
                                this);
    TSpinEdit::ConfirmWith(OKBtn, this, [this] { accept(); });
    TSpinEdit::KeepFocusOnClick({CancelBtn});
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *settings = new QHBoxLayout;
    settings->addWidget(cb_CLK);
    settings->addStretch();
    settings->addWidget(loopsLabel);
    settings->addWidget(LoopSpin);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(OKBtn);
    closing->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbProgramm, 1);
    layout->addLayout(settings);
    layout->addLayout(closing);
    HelpBtn = THelpButton::Add(*OKBtn, TI2CProgram::kHelpId);
}

void TI2C_Dlg::SetProgram(const TI2CProgram &program)
{
    m_program = program;
    // The program is repaired before any control reads from it, so the checkbox, the spin and the
    // list show the repaired values.
    m_program.Repair();
    cb_CLK->setChecked(m_program.InternalClock);
    LoopSpin->setValue(m_program.Loops);
    // An empty program selects row -1, which leaves the list without a current row; otherwise the
    // first command is selected.
    ShowList(m_program.Commands.empty() ? -1 : 0);
}

TI2CProgram TI2C_Dlg::Program() const
{
    TI2CProgram program = m_program;
    // The copy's InternalClock and Loops are not updated while the dialog is open, so the two
    // controls overwrite them here.
    program.InternalClock = cb_CLK->isChecked();
    program.Loops = LoopSpin->value();
    return program;
}

void TI2C_Dlg::AddBtnClick(int tag)
{
    // currentRow() is -1 when no row is selected; ApplyButton receives it as is and returns the
    // row to select after the change.
    ShowList(m_program.ApplyButton(tag, lbProgramm->currentRow()));
}

void TI2C_Dlg::ShowList(int selected)
{
    // The list is rebuilt completely after every change, so it always mirrors m_program.Commands
    // entry for entry.
    lbProgramm->clear();
    for (const int32_t command : m_program.Commands)
        lbProgramm->addItem(TI2CProgram::ListText(command));
    lbProgramm->setCurrentRow(selected);
}

void InstallI2CDialog()
{
    // Each use of the hook's factory makes a fresh window, and each ShowModal makes a fresh
    // dialog.
    I2CProgramDialog::InstallFactory([] { return std::make_unique<TI2CProgramWindow>(); });
}
