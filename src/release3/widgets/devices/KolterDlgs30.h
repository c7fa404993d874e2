#pragma once
#include "hardware/cards/elv_cards/ADA162.h"
#include "hardware/cards/kolter_analogue/AD12LC.h"
#include "hardware/cards/kolter_analogue/ADGVT.h"
#include "hardware/cards/kolter_analogue/DAC416.h"
#include "hardware/cards/kolter_analogue/PCIAnalogkarte.h"
#include "hardware/cards/kolter_digital/Counter1.h"
#include "hardware/cards/kolter_digital/PCIDigitalkarte.h"
#include "hardware/serial_usb/kolter_vmodul/VModulAD.h"
#include "release3/widgets/devices/CardForm30.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

// The forms of the Kolter cards and of ELV's ADA 16-2 card: the address (or
// COM port) field, the card's options and the fold-out pin editor. Options
// that change the card's ports act at once; Cancel puts the card back.

// AD12LC: analogue inputs unipolar or bipolar, the digital port an input or
// an output (control byte $98 or $88).
class TAD12LC_Dlg : public TLiveCardDlg30<TAD12LC> {
public:
    TAD12LC_Dlg();
    void Fill(TAD12LC &device) override;
    void ReadBack(TAD12LC &device) override;

    QGroupBox *GroupBox1;
    QRadioButton *bipolar;
    QRadioButton *unipolar;
    QGroupBox *GroupBox2;
    QRadioButton *alsAusgang;
    QRadioButton *alsEingang;
};

// ADGVT 12/16: the converter's voltage range.
class TADGVT_Dlg : public TLiveCardDlg30<TADGVT> {
public:
    TADGVT_Dlg();
    void Fill(TADGVT &device) override;
    void ReadBack(TADGVT &device) override;

    QGroupBox *GroupBox1;
    QComboBox *SpannungsCombo;
};

// The analogue PCI card: its model (the ports follow it) and the
// converter's jumpered range, which a card without converter does not use.
class TPCIA_Dlg : public TLiveCardDlg30<TPCIAnalogkarte> {
public:
    TPCIA_Dlg();
    void Fill(TPCIAnalogkarte &device) override;
    void ReadBack(TPCIAnalogkarte &device) override;

    QGroupBox *GroupBox2;
    QComboBox *ModellCombo;
    QGroupBox *GroupBox1;
    QComboBox *Spannungscombo;
};

// The digital PCI card: its assembly (the ports follow it).
class TPCID_Dlg : public TLiveCardDlg30<TPCIDigitalkarte> {
public:
    TPCID_Dlg();
    void Fill(TPCIDigitalkarte &device) override;
    void ReadBack(TPCIDigitalkarte &device) override;

    QGroupBox *Modellrahmen;
    QComboBox *ModellCombo;
};

// COUNTER-1: the counters' oscillator.
class TCounter1Dlg : public TLiveCardDlg30<TCounter1> {
public:
    TCounter1Dlg();
    void Fill(TCounter1 &device) override;
    void ReadBack(TCounter1 &device) override;

    QGroupBox *GroupBox1;
    QComboBox *CB_OSC;
};

// The VModul A/D box on a COM port: the jumpered input range.
class TVModulAD_Dlg : public TLiveCardDlg30<TVModulAD> {
public:
    TVModulAD_Dlg();
    void Fill(TVModulAD &device) override;
    void ReadBack(TVModulAD &device) override;

    QGroupBox *GroupBox1;
    QComboBox *Spannungscombo;
};

// PCI-DAC 416: the outputs' jumpered range, unipolar or bipolar.
class TDAC416_Dlg : public TLiveCardDlg30<TDAC416> {
public:
    TDAC416_Dlg();
    void Fill(TDAC416 &device) override;
    void ReadBack(TDAC416 &device) override;

    QGroupBox *GroupBox1;
    QComboBox *SpannungsCombo;
    QRadioButton *rb_Unipolar;
    QRadioButton *rb_bipolar;
};

// ELV ADA 16-2: the converter's resolution, 16 down to 9 bits.
class TADA162DLG : public TLiveCardDlg30<TADA162> {
public:
    TADA162DLG();
    void Fill(TADA162 &device) override;
    void ReadBack(TADA162 &device) override;

    QGroupBox *GroupBox1;
    QComboBox *CB_ADBits;
};
