#pragma once
#include "props/Pin_edit.h"
#include <QDialog>

class QPushButton;

// The "Pins & Ports" dialog of a device's settings: the pin editor with OK
// and cancel. Comments of a port are stored when another cell or port is
// chosen and, on OK, for the port shown; ranges are stored when confirmed.
class TPinPortDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPinPortDlg(QWidget *parent = nullptr);

    TPinEdit *PinEdit1;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FitToTitle();
};
