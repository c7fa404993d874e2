#pragma once
#include "hardware/ComDialog.h"
#include <QDialog>

class THelpButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class TPinEdit;

// The COM protocol dialog of the COM send and receive devices. It edits a
// copy of the device's dialog data and writes it back on OK; the device
// decides which explanations and buttons show.
class TComDlg : public QDialog {
public:
    explicit TComDlg(TComDialogData &data, QWidget *parent = nullptr);

    void OptionsBtnClick();
    void FrameBtnClick();
    void BytefolgeBtnClick();
    void FormatBtnClick();
    void SyncBtnClick();
    void accept() override;
    bool Collapsed() const { return m_collapsed; }

    QGroupBox *FeldTitel;
    QComboBox *ComListe;
    // The device file the chosen COM number opens (the program's COM map).
    QComboBox *DeviceCombo;
    QGroupBox *GroupBox1;
    QComboBox *BaudCombo;
    QComboBox *DataCombo;
    QComboBox *ParityCombo;
    QComboBox *StopCombo;
    QPlainTextEdit *ByteMemo;
    QPlainTextEdit *BytefolgeMemo;
    QPlainTextEdit *ZahlMemo;
    QPlainTextEdit *ByteRecMemo;
    QPlainTextEdit *ZahlRecMemo;
    QPlainTextEdit *ControlMemo;
    QPushButton *FrameBtn;
    QPushButton *BytefolgeBtn;
    QPushButton *FormatBtn;
    QPushButton *SyncBtn;
    QPushButton *OptionsBtn;
    QPushButton *Button1;
    QPushButton *Button2;
    THelpButton *HelpBtn;
    QCheckBox *cb_RuntimeEdit;
    TPinEdit *PinEdit1;

    // The data as the sub-dialogs leave it until OK.
    TComDialogData Working;

private:
    void SetCollapsed(bool collapsed);
    TComDialogData &m_data;
    bool m_collapsed = true;
};

// Installs the widget side of the hardware subsystem: the devices' own
// dialogs (HardwareDialogs) and the warning and information boxes of the
// drivers.
void InstallHardwareWidgets();
