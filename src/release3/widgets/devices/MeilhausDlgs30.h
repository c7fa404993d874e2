#pragma once
#include "hardware/Pin.h"
#include "hardware/cards/meilhaus/ME4600.h"
#include "hardware/cards/meilhaus/ME8254.h"
#include "hardware/cards/meilhaus/MEDigitalCards.h"
#include "release3/widgets/devices/CardForm30.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

// The forms of the Meilhaus cards. Each first tries the maker's library
// (except the counter's form) and opens only when it loads; the pin editor
// folds out behind "Kanalinformation >>>".

// ME-4600: card number, number of analogue channels and the directions of
// the digital ports A .. D, all acting at once; the configure button opens
// the channel dialog of an analogue channel.
class TME4600DLG : public TLiveCardDlg30<TME4600> {
public:
    TME4600DLG();
    int ShowKonfigDialog(TIOInterface &device) override;
    void Fill(TME4600 &device) override;
    void ReadBack(TME4600 &device) override;

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QSpinBox *KanalAnzEdit;
    QGroupBox *GroupBox2;
    QComboBox *cb_PortA;
    QComboBox *cb_PortB;
    QComboBox *cb_PortC;
    QComboBox *cb_PortD;

private:
    QComboBox *PortList(int index) const;
    void ShowChannelText(TME4600 &device);
};

// The settings of one analogue ME-4000 channel: range, polarity, input
// mode. It works on a copy of the pin; OK copies it back.
class TKanalME4000AnalogDlg : public TDialog30 {
public:
    explicit TKanalME4000AnalogDlg(const TPin &pin, QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QComboBox *CB_VoltageRange;
    QComboBox *CB_Polarity;
    QComboBox *cb_InputMode;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    const TPin &Copy() const { return m_copy; }

private:
    TPin m_copy;
};
// The channel dialog on `pin`; OK writes it into the pin.
int EditME4000Channel30(TPin &pin, QWidget *parent);

// ME-1400, ME-8100 and ME-1000: the card's one digital port, its letter
// (acting at once) and direction.
class TMEPortDlg30 : public TLiveCardDlg30<TMEDigitalCard> {
public:
    TMEPortDlg30();
    int ShowKonfigDialog(TIOInterface &device) override;

    QGroupBox *GroupBox1;
    QComboBox *cb_Port;
    QComboBox *cb_PortDir;

protected:
    void FillPort(TMEDigitalCard &device);
    void ReadPort(TMEDigitalCard &device);
};

class TME1400DLG : public TMEPortDlg30 {
public:
    TME1400DLG();
    void Fill(TMEDigitalCard &device) override;
    void ReadBack(TMEDigitalCard &device) override;
};

// The ME-8100's form, also the ME-1000's (four ports, no sink/source mode).
class TME8100DLG : public TMEPortDlg30 {
public:
    explicit TME8100DLG(bool me1000 = false);
    void Fill(TMEDigitalCard &device) override;
    void ReadBack(TMEDigitalCard &device) override;

    QComboBox *cb_Karte;
    QComboBox *cb_PortMode;

private:
    void ShowMode();
    bool m_me1000;
};

// One 8254 counter of a Meilhaus card: card, board type, counter, mode and
// (on the ME-1400) the clock source.
class TME8254DLG : public TLiveCardDlg30<TME8254> {
public:
    TME8254DLG();
    void Fill(TME8254 &device) override;
    void ReadBack(TME8254 &device) override;

    QComboBox *cb_BoardType;
    QGroupBox *GroupBox1;
    QComboBox *cb_CntNo;
    QComboBox *cb_CounterMode;
    QComboBox *cb_CounterSource;

private:
    void ShowSource();
};
