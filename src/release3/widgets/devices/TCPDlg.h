#pragma once
#include "hardware/tcp/TCP.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The TCP link's form: client or server, host, TCP port (a whole-number
// field, 1 to 65535), channel and signal kind, with the card dialog's pin
// editor.
class TTCPDlg : public TDeviceDlg30<TTCP, TCLabDlg> {
public:
    TTCPDlg();

    void Fill(TTCP &device) override;
    void ReadBack(TTCP &device) override;

    QLabel *Label4;
    QComboBox *cbClientServer;
    QLabel *HostLabel;
    QLineEdit *edHost;
    QLabel *Label2;
    QGroupBox *Uebertragung;
    QComboBox *cbChannel;
    QComboBox *cb_AD;

    static const TextTable30 &Texts();

private:
    void ClientServerChanged();
};
