#pragma once
#include "hardware/lcd/LcdDialog.h"
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class THelpButton;
class TLCDFormatDLG;
class TPinEdit;

// The LCD's dialog: port address, display type, the 256 screens and their
// inserts with a live preview at the display's size, clear-on-stop and the
// pins panel. It edits the data's copies; the device takes them on OK.
class TLCDDlg : public QDialog {
public:
    explicit TLCDDlg(TLCDDialogData &data, QWidget *parent = nullptr);

    static void Install();

    void Refresh();
    TInsert *ChosenInsert();
    TLCDScreen *ChosenScreen();
    void AddBtnClick();
    void DelBtnClick();
    void FormatBtnClick();
    // The format dialog's run; tests answer it.
    std::function<bool(TLCDFormatDLG &)> RunFormatDialog;

    QRadioButton *LPT1Btn, *LPT2Btn, *AndereBtn, *NoneBtn;
    QLineEdit *PortEdit;
    QComboBox *TypeCombo, *cbScreen, *cbKanal;
    QWidget *Display;
    QGroupBox *gbDisplay;
    QListWidget *lbInsertType, *lbProgramm;
    QPushButton *AddBtn, *DelBtn, *FormatBtn, *OptionsBtn, *OKBtn;
    THelpButton *HelpBtn;
    QSpinBox *seZeile, *seSpalte;
    QLineEdit *TextEdit;
    QCheckBox *cb_clearOnStop, *cb_RuntimeEdit;
    TPinEdit *PinEdit1;

private:
    void ShowInsert();
    void Accept();

    TLCDDialogData &m_data;
    bool m_updating = false;
};
