#pragma once
#include "components/logic/I2CProgram.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class THelpButton;

// The step-program dialog of the I2C master: the command list with a button
// per command and the list buttons DELETE, UP and DOWN, the clock source and
// the loop count. It edits a copy of the program; the caller takes it back
// after OK.
class TI2C_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TI2C_Dlg(QWidget *parent = nullptr);

    // Fills the list and the controls and selects the first entry.
    void SetProgram(const TI2CProgram &program);
    TI2CProgram Program() const;

    // Every button acts by its tag: the command codes, then DELETE, UP and
    // DOWN.
    void AddBtnClick(int tag);
    QPushButton *Button(int tag) const { return m_buttons[size_t(tag)]; }

    QGroupBox *gbProgramm;
    QListWidget *lbProgramm;
    QCheckBox *cb_CLK;
    QSpinBox *LoopSpin;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    THelpButton *HelpBtn;

private:
    void ShowList(int selected);

    std::array<QPushButton *, TI2CProgram::kButtonCount> m_buttons{};
    TI2CProgram m_program;
};

// Makes the window the step-program dialog every I2C master opens. The
// application calls it once at start.
void InstallI2CDialog();
