#pragma once
#include "hardware/opc/OPC_DA2_Client.h"
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class THelpButton;

// Picks the computer, the OPC server, the update rate and the items of an
// OPC client. Server names and items come from the installed OPC backend.
class TOPCclientDlg : public QDialog {
public:
    static constexpr int kHelpContext = 36006;

    explicit TOPCclientDlg(TOPCDialogData &data, QWidget *parent = nullptr);

    static void Install();

    // The server list of the host in HostEdit, the current server chosen.
    void FillServers();
    // A server was chosen: its items; `userChange` empties the chosen items.
    void ServerChanged(bool userChange);
    void UpdateButtons();
    void Accept();

    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5;
    QLineEdit *HostEdit;
    QComboBox *cbServers;
    QSpinBox *seUpdateRate;
    QListWidget *lbItems, *lbUsedItems;
    QPushButton *AddBtn, *DelBtn, *ClearBtn, *BrowseBtn, *UpBtn, *DownBtn, *OKBtn, *CancelBtn;
    THelpButton *HelpBtn;

private:
    void Move(int by);

    TOPCDialogData &m_data;
};
