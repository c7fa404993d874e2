#pragma once
#include "release3/devices/DeviceRules30.h"
#include "release3/widgets/Dialog30.h"

class IPinEditPin;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TPinEdit;

// The range of one pin: its lowest and highest physical value, as texts in
// the system's number format. Equal limits are refused: the form stays open.
class TPinConfigDlg : public TDialog30 {
public:
    explicit TPinConfigDlg(QWidget *parent = nullptr);

    // The pin's limits into the edits, its comment as caption.
    void Fill(const IPinEditPin &pin);
    // The range to apply; text that is no number gives 0 .. 5.
    DeviceRules30::RangeRead Read() const;

    QGroupBox *GroupBox1;
    QLineEdit *MinEdit;
    QLineEdit *MaxEdit;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    static const TextTable30 &Texts();

private:
    void OKBtnClick();
};

// The configure button of the release-3.0 pin editor: the selected pin's
// range in a TPinConfigDlg; OK applies it and shows the pin again.
// Returns the modal result (2 without a selected pin).
int EditPinRange30(TPinEdit &editor, QWidget *parent);
