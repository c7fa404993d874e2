/*
 * Runs the TCP side: servers that accept clients and collect fixed-size records, and clients that
 * connect to a host and keep value records. TcpReader reads a socket in bounded slices and feeds a
 * record stream whose sink stores each record. TServers keeps one server per port, and TClients
 * one client per port and host, each made on first request. TcpNetwork is a single instance
 * holding both: Activate opens every server, and the servers are torn down at application exit.
 */
#include "hardware/tcp/ClientServer.h"
#include "components/panel_io/RunMessages.h"
#include "core/text/Sprachen.h"
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

TcpReader::TcpReader(QTcpSocket &socket, TcpRecordStream::Sink sink, QObject *parent)
    : QObject(parent), m_socket(socket), m_sink(std::move(sink))
{
    m_socket.setReadBufferSize(TcpLimits::kReadBuffer);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TcpReader::ReadSome);
    // A dropped connection discards any partial record, so bytes from a later connection do not
    // continue it.
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] { m_stream.Clear(); });
}

void TcpReader::ReadSome()
{
    m_scheduled = false;
    // At most kRecordsPerTurn records are read per call. Leftover bytes are taken on a zero-time
    // timer so the event loop runs between slices. m_scheduled marks that timer as pending.
    const QByteArray bytes = m_socket.read(qint64(TcpLimits::kRecordsPerTurn) * TcpRecord::kSize);
    m_stream.Feed(bytes, m_sink);
    if (m_socket.bytesAvailable() > 0 && !m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(0, this, &TcpReader::ReadSome);
    }
}

// ---------------------------------------------------------------------------

TPLServer::TPLServer(uint16_t port, QHostAddress address) : m_port(port), m_address(std::move(address))
{
}

TPLServer::~TPLServer() { SetActive(false); }

bool TPLServer::SetActive(bool active)
{
    if (!active) {
        // Signals to this server are cut before the abort, so the disconnected handler cannot
        // erase entries from m_connections during this loop.
        for (const auto &c : m_connections)
            if (c) {
                c->disconnect(this);
                c->abort();
                c->deleteLater();
            }
        m_connections.clear();
        // The server object is closed but kept, so a later activation reuses it.
        if (m_server)
            m_server->close();
        return true;
    }
    // The server is created once, with its connection handler, on the first activation.
    if (!m_server) {
        m_server = std::make_unique<QTcpServer>();
        m_server->setMaxPendingConnections(TcpLimits::kMaxConnections);
        connect(m_server.get(), &QTcpServer::newConnection, this, &TPLServer::Accept);
    }
    // A server already listening counts as success; on false, ErrorText gives the reason.
    return m_server->isListening() || m_server->listen(m_address, m_port);
}

bool TPLServer::Listening() const { return m_server && m_server->isListening(); }

QString TPLServer::ErrorText() const { return m_server ? m_server->errorString() : QString(); }

void TPLServer::Accept()
{
    // The loop drains every pending connection on each signal.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Null entries are dropped first so they are not counted against the limit.
        m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), nullptr), m_connections.end());
        socket->setParent(this);
        // Once kMaxConnections are held, each further client is aborted straight away.
        if (int(m_connections.size()) >= TcpLimits::kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_connections.emplace_back(socket);
        // The reader is a child of the socket, so it goes when the socket is deleted.
        new TcpReader(*socket, [this](const TcpRecord &r) { Store(r); }, socket);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), socket), m_connections.end());
            socket->deleteLater();
        });
    }
}

void TPLServer::Store(const TcpRecord &record)
{
    // A value record stores the channel's value. Any other kind marks the channel as requested and
    // bumps RequestSerial, so even a repeated request for the same channel can be seen.
    if (record.Kind == TcpRecord::kValue) {
        m_values[record.Channel] = double(record.Value);
    } else {
        Requested.set(record.Channel);
        ++RequestSerial;
    }
}

void TPLServer::SendToAll(const QByteArray &record)
{
    // Only connected sockets are written to; others are skipped.
    for (const auto &c : m_connections)
        if (c && c->state() == QAbstractSocket::ConnectedState) {
            c->write(record);
            c->flush();
        }
}

// ---------------------------------------------------------------------------

TPLClient::TPLClient(QString host, uint16_t port)
    : m_host(std::move(host)), m_port(port), m_socket(std::make_unique<QTcpSocket>())
{
    // The client keeps only value records; every other kind is dropped.
    m_reader = new TcpReader(*m_socket, [this](const TcpRecord &r) {
        if (r.Kind == TcpRecord::kValue)
            m_values[r.Channel] = double(r.Value);
    }, this);
    // Only host-not-found gets a text; other errors leave m_hostNotFound empty.
    connect(m_socket.get(), &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // Qt's own words are English; the user reads the reason in the
        // program's language.
        if (error == QAbstractSocket::HostNotFoundError)
            m_hostNotFound = Sprachen::Pick(QStringLiteral("Rechner nicht gefunden"), QStringLiteral("host not found"),
                                            QStringLiteral("hôte introuvable"));
    });
}

TPLClient::~TPLClient()
{
    // The reader goes first, so the abort's signals no longer reach it.
    delete m_reader;
    m_reader = nullptr;
    m_socket->abort();
}

bool TPLClient::Connected() const { return m_socket->state() == QAbstractSocket::ConnectedState; }

void TPLClient::Connect()
{
    // Calls made while connecting or connected are ignored. A new attempt clears the old
    // host-not-found text.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    m_hostNotFound.clear();
    m_socket->connectToHost(m_host, m_port);
}

void TPLClient::Disconnect() { m_socket->abort(); }

void TPLClient::Send(const QByteArray &record)
{
    // Records sent while not connected are dropped, not queued.
    if (!Connected())
        return;
    m_socket->write(record);
    m_socket->flush();
}

// ---------------------------------------------------------------------------

TPLServer &TServers::GetServer(uint16_t port)
{
    for (const auto &s : m_list)
        if (s->Port() == port)
            return *s;
    // A new server takes the shared address but is not opened here; TcpNetwork::Server does that.
    m_list.push_back(std::make_unique<TPLServer>(port, m_address));
    return *m_list.back();
}

std::vector<TPLServer *> TServers::SetActive(bool active)
{
    // The flag is remembered so that a server requested later opens at once.
    m_active = active;
    std::vector<TPLServer *> failed;
    // The servers that could not be opened are returned for reporting.
    for (const auto &s : m_list)
        if (!s->SetActive(active))
            failed.push_back(s.get());
    return failed;
}

TPLClient &TClients::GetClient(uint16_t port, const QString &host)
{
    for (const auto &c : m_list)
        if (c->Port() == port && c->Host() == host)
            return *c;
    m_list.push_back(std::make_unique<TPLClient>(host, port));
    return *m_list.back();
}

TcpNetwork &TcpNetwork::Instance()
{
    static TcpNetwork network;
    // Sockets must go while the application object still exists.
    static const bool closes = [] {
        // The exit routine is registered only once, on the first call.
        qAddPostRoutine([] { Instance().Deactivate(); });
        return true;
    }();
    (void)closes;
    return network;
}

namespace {

void ReportUnopened(const TPLServer &s)
{
    RunMessages::Report(Sprachen::Pick(QStringLiteral("TCP-Server: Port %1 kann nicht geöffnet werden (%2)."),
                                       QStringLiteral("TCP server: port %1 cannot be opened (%2)."),
                                       QStringLiteral("Serveur TCP : impossible d'ouvrir le port %1 (%2)."))
                            .arg(s.Port())
                            .arg(s.ErrorText()));
}

} // namespace

void TcpNetwork::Activate()
{
    for (TPLServer *s : Servers.SetActive(true))
        ReportUnopened(*s);
}

TPLServer &TcpNetwork::Server(uint16_t port)
{
    TPLServer &s = Servers.GetServer(port);
    // A server first requested while the network is active opens at once, and a failure is
    // reported then.
    if (Servers.Active() && !s.Listening() && !s.SetActive(true))
        ReportUnopened(s);
    return s;
}

void TcpNetwork::Deactivate()
{
    Servers.SetActive(false);
    // Servers are closed before the lists are cleared.
    Servers.Clear();
    Clients.Clear();
}
