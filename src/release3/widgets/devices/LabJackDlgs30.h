#pragma once
#include "hardware/Pin.h"
#include "hardware/cards/bmc/PC20.h"
#include "hardware/cards/labjack/LabJack_U12.h"
#include "hardware/cards/labjack/LabJack_UE9.h"
#include "release3/widgets/devices/CardForm30.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

// The forms of the LabJack U12 (also the Voltcraft AD-USB boxes'), the
// LabJack UE9 and BMC's PC20 card, and the per-pin dialogs they open from
// the pin editor's configure button.

// The U12's and the AD-USB's form: the local ID or device number in hex.
// Without the maker's ActiveX control a warning says so and no form opens.
class TU12Dlg : public TLiveCardDlg30<TIOInterface> {
public:
    TU12Dlg();
    int ShowKonfigDialog(TIOInterface &device) override;
    void Fill(TIOInterface &device) override;
    void ReadBack(TIOInterface &device) override;
    void ConfigurePin(TPinEdit &editor) override;

private:
    TIOInterface *m_device = nullptr;
};

// Mode and range of a U12 analogue input; single-ended inputs always
// measure +/- 10 V.
class TU12PinConfigDlg : public TDialog30 {
public:
    explicit TU12PinConfigDlg(QWidget *parent = nullptr);
    void ApplyRule();

    QGroupBox *GroupBox1;
    QComboBox *cbMode;
    QComboBox *cbRange;
    QLabel *Label1;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
// The U12 pin dialog on `pin` (mode fixed when `modeEnabled` is false);
// OK sets mode, range index and the symmetric physical range.
int EditU12Pin30(TPin &pin, QWidget *parent, bool modeEnabled = true);

// The UE9's form: the device number in hex; the configure button opens the
// analogue or the digital pin dialog.
class TUE9Dlg : public TLiveCardDlg30<TLabJack_UE9> {
public:
    TUE9Dlg();
    int ShowKonfigDialog(TIOInterface &device) override;
    void Fill(TLabJack_UE9 &device) override;
    void ReadBack(TLabJack_UE9 &device) override;

private:
    QString m_shownNumber;
};

// Polarity, range and disabling of a UE9 analogue input.
class TUE9PinConfigDlg : public TDialog30 {
public:
    explicit TUE9PinConfigDlg(QWidget *parent = nullptr);
    void ApplyRule();

    QGroupBox *GroupBox1;
    QComboBox *cbPolarity;
    QComboBox *cbRange;
    QLabel *Label1;
    QCheckBox *cbDisable;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

// Direction and disabling of a digital line.
class TDigitalPinConfigDlg : public TDialog30 {
public:
    explicit TDigitalPinConfigDlg(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QComboBox *cbDirection;
    QCheckBox *cbDisable;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
// The UE9 pin dialogs on `pin`: the digital one for a digital line, else
// the analogue one. OK writes the pin.
int EditUE9Pin30(TPin &pin, QWidget *parent);

// BMC PC20: device ID (decimal), the jumpered analogue voltage and the
// directions of the four groups of eight digital lines. Without the
// maker's ActiveX control a warning says so and no form opens.
class TDlg_PC20 : public TLiveCardDlg30<TBMC_PC20> {
public:
    TDlg_PC20();
    int ShowKonfigDialog(TIOInterface &device) override;
    void Fill(TBMC_PC20 &device) override;
    void ReadBack(TBMC_PC20 &device) override;

    QGroupBox *GroupBox1;
    QComboBox *cb_ADSpannung;
    QGroupBox *GroupBox2;
    QComboBox *cb_EA[4];
};
