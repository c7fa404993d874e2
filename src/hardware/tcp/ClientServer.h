#pragma once
#include "hardware/tcp/TcpRecord.h"
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

// The network side of the TCP link, shared by every TTCP of a port (servers)
// or of a host and port (clients). Everything runs in the user-interface
// thread on Qt's sockets: no connection blocks a step, and a peer's bytes are
// read in bounded portions so a flooding peer cannot starve the run.
namespace TcpLimits {
// Records taken from one socket per turn of the event loop.
constexpr int kRecordsPerTurn = 1024;
// Bytes Qt buffers per socket before it stops reading from the system.
constexpr int kReadBuffer = 64 * 1024;
// Connections one server accepts at a time; more are closed at once.
constexpr int kMaxConnections = 64;
} // namespace TcpLimits

using TcpValueTable = std::array<double, 256>;

// Reads a socket's records in bounded portions; what is left over is taken
// in the next turn of the event loop.
class TcpReader : public QObject {
    Q_OBJECT
public:
    TcpReader(QTcpSocket &socket, TcpRecordStream::Sink sink, QObject *parent);
    void ReadSome();

private:
    QTcpSocket &m_socket;
    TcpRecordStream m_stream;
    TcpRecordStream::Sink m_sink;
    bool m_scheduled = false;
};

// The listening server of one port.
class TPLServer : public QObject {
    Q_OBJECT
public:
    TPLServer(uint16_t port, QHostAddress address);
    ~TPLServer() override;

    uint16_t Port() const { return m_port; }
    // Listens (true) or closes the listener and every connection. False when
    // the port could not be opened; ErrorText then says why.
    bool SetActive(bool active);
    bool Listening() const;
    QString ErrorText() const;

    int ConnectionCount() const { return int(m_connections.size()); }
    void SendToAll(const QByteArray &record);
    double Value(int channel) const { return m_values.at(size_t(channel)); }

    // The channels clients asked for. Several interfaces share a
    // connection, so requests for different channels may arrive in one step
    // and each is answered. Serial counts requests so an interface can tell
    // new requests from those it has already seen.
    std::bitset<256> Requested;
    uint64_t RequestSerial = 0;

private:
    void Accept();
    void Store(const TcpRecord &record);

    uint16_t m_port;
    QHostAddress m_address;
    std::unique_ptr<QTcpServer> m_server;
    std::vector<QPointer<QTcpSocket>> m_connections;
    TcpValueTable m_values{};
};

// One connection to a host and port, with its own receive side.
class TPLClient : public QObject {
    Q_OBJECT
public:
    TPLClient(QString host, uint16_t port);
    // Closes the receive side before the socket goes.
    ~TPLClient() override;

    const QString &Host() const { return m_host; }
    uint16_t Port() const { return m_port; }
    bool Connected() const;
    // Starts a connection attempt unless one is open or under way; never
    // waits.
    void Connect();
    void Disconnect();
    void Send(const QByteArray &record);
    double Value(int channel) const { return m_values.at(size_t(channel)); }
    // Why the last attempt found no such host (the name did not resolve);
    // empty otherwise. The name is looked up by the socket, away from the
    // user-interface thread, so a slow resolver never holds a step.
    const QString &HostNotFound() const { return m_hostNotFound; }

private:
    QString m_host;
    uint16_t m_port;
    QString m_hostNotFound;
    std::unique_ptr<QTcpSocket> m_socket;
    TcpReader *m_reader = nullptr; // child of this
    TcpValueTable m_values{};
};

// At most one server per port.
class TServers {
public:
    TPLServer &GetServer(uint16_t port);
    // Stores the flag and switches every server's listening. Returns the
    // servers whose port could not be opened (they stay closed).
    std::vector<TPLServer *> SetActive(bool active);
    bool Active() const { return m_active; }
    void Clear() { m_list.clear(); }
    int Count() const { return int(m_list.size()); }
    // Where the servers listen: every address, or the loopback in tests.
    void SetListenAddress(const QHostAddress &address) { m_address = address; }

private:
    std::vector<std::unique_ptr<TPLServer>> m_list;
    bool m_active = false;
    QHostAddress m_address = QHostAddress::Any;
};

// At most one client per host (exact, case-sensitive) and port.
class TClients {
public:
    TPLClient &GetClient(uint16_t port, const QString &host);
    void Clear() { m_list.clear(); }
    int Count() const { return int(m_list.size()); }

private:
    std::vector<std::unique_ptr<TPLClient>> m_list;
};

// The program's one pair of registries. The main window activates the
// servers at the end of the start sequence and, at stop, deactivates and
// empties both.
struct TcpNetwork {
    TServers Servers;
    TClients Clients;
    static TcpNetwork &Instance();
    // Start: every server listens; a port that cannot be opened is reported
    // once and the run goes on without that server.
    void Activate();
    void Deactivate();
    // The server of `port`; during a run it listens at once (a link that
    // was held until the user trusted the project opens it late).
    TPLServer &Server(uint16_t port);
};
