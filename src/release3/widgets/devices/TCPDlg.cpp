/*
 * Lays out the TCP link form on the card dialog and moves the link's mode, host, port, channel and
 * signal kind between a TTCP device and the widgets. The constructor hides the COM list and adds a
 * connection group and a transfer group. Fill loads the device and installs a validator that
 * checks a client's host. ReadBack writes the widgets back and calls UpdatePorts last. Switching
 * between client and server shows or hides the host row.
 */
#include "release3/widgets/devices/TCPDlg.h"
#include "props/Pin_edit.h"
#include "props/SpinEdit.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kConnectionHeight = 100;
constexpr int kTransferHeight = 72;

QLabel *LabelAt(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(8, top, 56, 20);
    return label;
}

} // namespace

const TextTable30 &TTCPDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("OptionsBtn"), QStringLiteral("erweitert >>>"), QStringLiteral("&Pin information >>>"),
         QStringLiteral("&Information broche >>>")},
        {QStringLiteral("Button2"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

TTCPDlg::TTCPDlg()
{
    setObjectName(QStringLiteral("TCPDlg"));
    // This form names its OK button "OKBtn" and its Cancel button "Button2".
    Button2->setObjectName(QStringLiteral("OKBtn"));
    Button1->setObjectName(QStringLiteral("Button2"));

    FeldTitel->setTitle(QStringLiteral("Connection"));
    FeldTitel->setGeometry(kFieldLeft, 8, kFieldWidth, kConnectionHeight);
    ComListe->hide();
    // Fields start at x 66 and end 8 pixels short of the group's right edge. Rows lie at 20, 46
    // and 72, 26 pixels apart.
    const int field = 66;
    const int fieldWidth = kFieldWidth - field - 8;
    Label4 = LabelAt(FeldTitel, "Label4", QStringLiteral("Typ:"), 20);
    cbClientServer = new QComboBox(FeldTitel);
    cbClientServer->setObjectName(QStringLiteral("cbClientServer"));
    cbClientServer->addItems({QStringLiteral("Client"), QStringLiteral("Server")});
    cbClientServer->setGeometry(field, 20, fieldWidth, 22);
    HostLabel = LabelAt(FeldTitel, "HostLabel", QStringLiteral("Host:"), 46);
    edHost = new QLineEdit(FeldTitel);
    edHost->setObjectName(QStringLiteral("edHost"));
    edHost->setGeometry(field, 46, fieldWidth, 22);
    Label2 = LabelAt(FeldTitel, "Label2", QStringLiteral("TCP-Port:"), 72);
    PortSpin->setGeometry(field, 72, fieldWidth, 22);
    // 30000 is the port shown until Fill loads the device's own.
    ShowPortSpin(30000, TTCP::kMinPort, TTCP::kMaxPort);

    Uebertragung = new QGroupBox(QStringLiteral("Übertragung"), this);
    Uebertragung->setObjectName(QStringLiteral("Uebertragung"));
    // The transfer group starts 4 pixels under the connection group: 8 + 100 + 4 = 112.
    Uebertragung->setGeometry(kFieldLeft, 8 + kConnectionHeight + 4, kFieldWidth, kTransferHeight);
    LabelAt(Uebertragung, "Label1", QStringLiteral("Kanal:"), 20);
    cbChannel = new QComboBox(Uebertragung);
    cbChannel->setObjectName(QStringLiteral("cbChannel"));
    // The list has 256 entries, so the list index equals the channel number 0 to 255.
    for (int n = 0; n <= 255; ++n)
        cbChannel->addItem(QStringLiteral("Kanal %1").arg(n));
    cbChannel->setGeometry(field, 20, fieldWidth, 22);
    LabelAt(Uebertragung, "Label3", QStringLiteral("Signal:"), 46);
    cb_AD = new QComboBox(Uebertragung);
    cb_AD->setObjectName(QStringLiteral("cb_AD"));
    cb_AD->addItems({QStringLiteral("Analog"), QStringLiteral("Digital")});
    cb_AD->setGeometry(field, 46, fieldWidth, 22);

    Memo1->clear();
    LayoutColumn(Uebertragung->geometry().bottom() + 5);
    ApplyTexts(Texts());
    SetHelpContext(0);

    connect(cbClientServer, &QComboBox::currentIndexChanged, this, [this] { ClientServerChanged(); });
}

void TTCPDlg::ClientServerChanged()
{
    // In server mode the host row is hidden.
    const bool client = cbClientServer->currentIndex() == TTCP::Client;
    HostLabel->setVisible(client);
    edHost->setVisible(client);
}

void TTCPDlg::Fill(TTCP &device)
{
    PinEdit1->SetPortliste(device.PinEditPorts());
    // Index 0 is Client and 1 is Server; any mode other than Server shows as Client.
    cbClientServer->setCurrentIndex(device.ModeValue == TTCP::Server ? 1 : 0);
    edHost->setText(device.Host);
    // Clamped to the 256 entries: channel 300 shows as 255, and -1 shows as 0.
    cbChannel->setCurrentIndex(std::clamp(device.Channel, 0, 255));
    cb_AD->setCurrentIndex(device.SignalKind == TTCP::Digital ? 1 : 0);
    ShowPortSpin(device.Port, TTCP::kMinPort, TTCP::kMaxPort);
    Memo1->clear();
    // Called directly because setCurrentIndex emits no signal when the index is unchanged, which
    // would leave the host row in its earlier state.
    ClientServerChanged();
    // A client's host that can name no peer keeps the form open.
    OnValidate = [this, &device] {
        // For a server the empty string lets the form close without checking the host.
        return cbClientServer->currentIndex() == TTCP::Client ? device.HostRefusal(edHost->text()) : QString();
    };
}

void TTCPDlg::ReadBack(TTCP &device)
{
    device.UpdateInfo();
    // Any index other than 1 is saved as Client.
    device.ModeValue = cbClientServer->currentIndex() == 1 ? TTCP::Server : TTCP::Client;
    device.TakeHost(edHost->text());
    device.Channel = cbChannel->currentIndex();
    // A port the field could not show (none read from a project) stays
    // until the user sets one.
    device.Port = PortNumber(device.Port);
    device.SetSignal(cb_AD->currentIndex());
    // UpdatePorts comes last, after every field has been written.
    device.UpdatePorts();
}
