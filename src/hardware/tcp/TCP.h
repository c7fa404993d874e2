#pragma once
#include "components/panel_io/trust/OutsideTrust.h"
#include "hardware/IOInterface.h"

class TPLClient;
class TPLServer;

// The transmit side of a TCP link, fed by the circuit: "TX" (analogue) or
// "TX0" .. "TX15" (a digital mask), then the enable pin "EN".
class TTCPOutPort : public TIOPort {
public:
    TTCPOutPort();
    QString ClassName() const override { return QStringLiteral("TTCPOutPort"); }
    void BuildPins(bool digital);
    // The value to send: the analogue pin, or the mask + 0.1.
    Extended TransmitValue(bool digital) const;
    bool Enabled() const { return Pin(PinCount() - 1).IsHigh(); }

    Extended LastSent = 0;
};

// The receive side: "RX" or "RX0" .. "RX15", then "CN" (connected).
class TTCPInPort : public TIOPort {
public:
    TTCPInPort();
    QString ClassName() const override { return QStringLiteral("TTCPInPort"); }
    void BuildPins(bool digital);
    void ShowReceived(double value, bool digital);
    void SetConnected(bool connected) { Pin(PinCount() - 1).SetBool(connected); }
};

// Exchanges one value per channel with another circuit over TCP, as client
// or server. Interfaces of one port (servers) or of one host and port
// (clients) share one connection through TcpNetwork. A client connects to
// the host and port the project names and a server takes what any peer
// sends: both only in a trusted project.
class TTCP : public TIOInterface, public TOutsideActor {
public:
    enum Mode : int32_t { Client = 0, Server = 1 };
    enum Signal : int32_t { Analogue = 0, Digital = 1 };

    TTCP();
    QString ClassName() const override { return QStringLiteral("TTCP"); }
    TConnection Connection() const override { return TConnection::Ethernet; }

    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SimStop() override;
    QString Praefix() const override { return QStringLiteral("TCP"); }
    QString BiboName() const override { return Name; }
    QString Beschriftung() const override { return QStringLiteral("TCP"); }

    QString OutsideDescription() const override;

    void SetSignal(int32_t signal);
    // While the dialog is open (outside a run): the signal chosen rebuilds
    // the pins at once, the host row is enabled for a client only, and the
    // "Pins & Ports" button shows the new pins.
    void UpdateDialogRows();
    void ClientStep();
    void ServerStep();

    // A client's host from a dialog's text (trimmed): one that can name no
    // peer is refused with a message and the old host kept.
    void TakeHost(const QString &text);
    // Why a dialog's host text may not be taken, in the current language;
    // empty when it can name a peer or is the host already. The dialogs
    // refuse OK with it and stay open with what the user typed.
    QString HostRefusal(const QString &text) const;
    // The TCP ports the dialogs offer.
    static constexpr int32_t kMinPort = 1;
    static constexpr int32_t kMaxPort = 65535;

    int32_t ModeValue = Client;
    QString Host = QStringLiteral("127.0.0.1");
    int32_t Port = 30000;
    int32_t Channel = 0;
    int32_t SignalKind = Analogue;

    TTCPOutPort &Out() { return static_cast<TTCPOutPort &>(*Ports.at(0)); }
    TTCPInPort &In() { return static_cast<TTCPInPort &>(*Ports.at(1)); }

private:
    bool IsDigital() const { return SignalKind == Digital; }
    bool PortValid() const { return Port >= kMinPort && Port <= kMaxPort; }
    void PrimeForRequest();
    void OpenLink();
    void ReportBadPort();
    // Once per run: the client's host names no peer (`reason` why).
    void ReportUnnamedHost(const QString &reason);

    TPLClient *m_client = nullptr;
    TPLServer *m_server = nullptr;
    bool m_request = false;
    bool m_hostUsable = true;
    int64_t m_lastAttemptMinute = -1;
    uint64_t m_seenRequest = 0;
    // Dialog variables and the rows that change others.
    int32_t m_portRow = 0;
    QString m_hostText;
    int32_t m_modeRow = 0;
    int32_t m_signalRow = 0;
    int m_modeRowIndex = -1;
    int m_hostRowIndex = -1;
    int m_signalRowIndex = -1;
};
