#pragma once
#include "components/logic/BT_Bustreiber.h"
#include "components/logic/BT_Monoflop.h"
#include "components/logic/BT_Relais.h"
#include "components/logic/ChannelComponent.h"
#include "components/panel_io/displays/BT_Displays.h"
#include "components/panel_io/inputs/BT_Inputs.h"
#include "components/panel_io/messages/Bt_sendmessage.h"
#include "components/panel_io/panelcontrol/BT_PanelControl.h"
#include "core/model/Iobt.h"
#include "hardware/dde/BT_DDE_Client.h"
#include "hardware/dde/BT_DDE_Server.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/components/Form30.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// The input count of the gates and arithmetic components (a shared form);
// the DDE server's too, from one input on, with its items rebuilt.
class TE_Anz_dlg : public TComponentDlg30<TIOBauteil> {
public:
    static constexpr int kMinimum = 2;
    TE_Anz_dlg();
    void Fill(const TIOBauteil &c) override;
    void Apply(TIOBauteil &c) override;
    void AfterEdit() override;
    TSpinEdit *EingangsAnz;
};

// The channel count of multiplexers and bus drivers: "2" .. "16" (shared).
class TAnalogMux_dlg : public TComponentDlg30<TBTChannelComponent> {
public:
    TAnalogMux_dlg();
    void Fill(const TBTChannelComponent &c) override;
    void Apply(TBTChannelComponent &c) override;
    QComboBox *cbInputs;
};

// The address decoder: inputs and the address range in hexadecimal (shared).
class TAdec_dlg : public TComponentDlg30<TBTAdressdekoder> {
public:
    TAdec_dlg();
    void Fill(const TBTAdressdekoder &c) override;
    void Apply(TBTAdressdekoder &c) override;
    QComboBox *cbInputs;
    QLineEdit *VonEdit;
    QLineEdit *BisEdit;
};

// A fixed value; the trigger's threshold in the same form, captioned
// "Triggergrenze" (shared).
class TFestwertDlg : public TComponentDlg30<TIOBauteil> {
public:
    TFestwertDlg();
    void Fill(const TIOBauteil &c) override;
    void Apply(TIOBauteil &c) override;
    QLineEdit *Wert;
};

// The front panel a "FPA" component activates (shared).
class TNummer_Dlg : public TComponentDlg30<TBTFPActivate> {
public:
    TNummer_Dlg();
    void Fill(const TBTFPActivate &c) override;
    void Apply(TBTFPActivate &c) override;
    QSpinBox *NREdit;
};

// The monoflop's time constant in steps of 50 ms (shared).
class TMono_Dlg : public TComponentDlg30<TBTMonoFlop> {
public:
    TMono_Dlg();
    void Fill(const TBTMonoFlop &c) override;
    void Apply(TBTMonoFlop &c) override;
    QSpinBox *Zeitkonstante;
};

// The function number a message component sends (shared).
class TSendMessageDlg : public TComponentDlg30<TBtSendMessage> {
public:
    TSendMessageDlg();
    void Fill(const TBtSendMessage &c) override;
    void Apply(TBtSendMessage &c) override;
    QSpinBox *SE_Funktion;
};

// The DDE client's conversation: server, topic and item, stored in upper
// case (shared).
class TDDE_Client_Dlg : public TComponentDlg30<TBT_DDE_Client> {
public:
    TDDE_Client_Dlg();
    void Fill(const TBT_DDE_Client &c) override;
    void Apply(TBT_DDE_Client &c) override;
    QLineEdit *ServerEdit;
    QLineEdit *TopicEdit;
    QLineEdit *ItemEdit;
};

// The text display's sixteen texts.
class TTextDisplayDlg : public TComponentDlg30<TBTTextDisplay> {
public:
    static constexpr int kTextLength = 50;
    TTextDisplayDlg();
    void Fill(const TBTTextDisplay &c) override;
    void Apply(TBTTextDisplay &c) override;
    QTableWidget *SG;
};
