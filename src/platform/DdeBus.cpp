/*
 * Lets instances of the program share named text items over local sockets. DdeBus is the
 * per-process server: PublishTopic listens on a socket named service.pid in a per-user folder, a
 * peer sends CONNECT for a topic and ADVISE for items, and SetItem pushes DATA frames to the peers
 * advised on an item. DdeConversation is the client: SetLink either hooks this process's own bus
 * through ItemChanged or connects to another instance's socket. Advise and Unadvise count the
 * items wanted, and the latest texts collect in m_texts. Names are compared through NameKey.
 */
#include "platform/DdeBus.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// Each message is a list of fields with one of these verbs first, framed by DdeFrames.
const QString kConnect = QStringLiteral("CONNECT");
const QString kAck = QStringLiteral("ACK");
const QString kNack = QStringLiteral("NACK");
const QString kAdvise = QStringLiteral("ADVISE");
const QString kUnadvise = QStringLiteral("UNADVISE");
const QString kData = QStringLiteral("DATA");

// flush pushes the frame out at once instead of leaving it for the event loop, which SetLink's
// blocking handshake relies on.
void Send(QLocalSocket &socket, const QStringList &fields)
{
    socket.write(DdeFrames::Encode(fields));
    socket.flush();
}

} // namespace

// One per accepted connection. topic stays empty until a CONNECT names a published topic, and
// ADVISE is ignored until then.
struct DdeBus::Peer {
    QLocalSocket *socket = nullptr; // child of the server
    DdeFrames::Reader reader;
    QString topic;         // its key
    QSet<QString> advised; // item keys
};

// The post routine closes the server and its sockets during application teardown, before the
// static bus itself is destroyed.
DdeBus &DdeBus::Instance()
{
    static DdeBus bus;
    // Sockets must go while the application object still exists.
    static const bool closes = [] {
        qAddPostRoutine([] { Instance().Shutdown(); });
        return true;
    }();
    (void)closes;
    return bus;
}

// Peers are cleared before the server that their sockets belong to.
void DdeBus::Shutdown()
{
    m_peers.clear();
    m_server.reset();
}

DdeBus::~DdeBus() = default;

// By default, the executable's name without its suffixes: "app.bin" gives "app".
QString DdeBus::ServiceName() const
{
    if (!m_service.isEmpty())
        return m_service;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString DdeBus::SocketFolder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/zentrova-dde");
}

// A running server moves with the folder: it closes with all its peers and listens again there.
void DdeBus::SetSocketFolder(const QString &folder)
{
    m_folder = folder;
    if (m_server) {
        m_server.reset();
        m_peers.clear();
        Listen();
    }
}

// Example: service "app" in process 4242 gives the folder plus "/app.4242", the number SetLink
// later reads back.
QString DdeBus::ListenName() const
{
    return SocketFolder() + QLatin1Char('/') + ServiceName() + QLatin1Char('.') +
           QString::number(QCoreApplication::applicationPid());
}

// Publishing a topic twice keeps its items, and the first topic also starts the server.
void DdeBus::PublishTopic(const QString &topic)
{
    if (!HasTopic(topic))
        m_topics.insert(NameKey(topic), {});
    if (!m_server)
        Listen();
}

// A leftover socket file with the same name is removed before listen, which would otherwise fail
// on it.
void DdeBus::Listen()
{
    // The folder is the user's alone, so no other user can read or set the
    // items of this instance.
    QDir().mkpath(SocketFolder());
    QFile::setPermissions(SocketFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(ListenName());
    connect(m_server.get(), &QLocalServer::newConnection, this, &DdeBus::AcceptPeers);
    if (!m_server->listen(ListenName()))
        qWarning().noquote() << "DDE:" << m_server->errorString();
}

// Connections beyond kMaxPeers are closed at once.
void DdeBus::AcceptPeers()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_peers.size() >= size_t(DdeConversation::kMaxPeers)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_peers.push_back(std::make_unique<Peer>());
        Peer *peer = m_peers.back().get();
        peer->socket = socket;
        // Messages are collected first and served after Feed returns; frames decoded before a
        // malformed one are still served, and the peer is then dropped.
        connect(socket, &QLocalSocket::readyRead, this, [this, peer, socket] {
            std::vector<QStringList> messages;
            const bool ok = peer->reader.Feed(socket->readAll(), [&](const QStringList &m) { messages.push_back(m); });
            for (const QStringList &m : messages)
                Serve(*peer, m);
            if (!ok)
                DropPeer(socket);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { DropPeer(socket); });
    }
}

// The peer is erased before the socket is disconnected and aborted, so a reentrant call finds
// nothing. deleteLater is used because this can run inside the socket's own signal.
void DdeBus::DropPeer(QLocalSocket *socket)
{
    const auto it = std::find_if(m_peers.begin(), m_peers.end(), [socket](const auto &p) { return p->socket == socket; });
    if (it == m_peers.end())
        return;
    m_peers.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

// A CONNECT to an unknown topic clears the peer's topic and answers NACK. An ADVISE answers DATA
// at once only when the item exists; otherwise the item's first SetItem sends it.
void DdeBus::Serve(Peer &peer, const QStringList &message)
{
    const QString &verb = message.front();
    if (verb == kConnect && message.size() == 2) {
        const bool offered = HasTopic(message[1]);
        peer.topic = offered ? NameKey(message[1]) : QString();
        Send(*peer.socket, {offered ? kAck : kNack});
    } else if (verb == kAdvise && message.size() == 2 && !peer.topic.isEmpty()) {
        peer.advised.insert(NameKey(message[1]));
        if (HasItem(peer.topic, message[1]))
            Send(*peer.socket, {kData, message[1], ItemText(peer.topic, message[1])});
    } else if (verb == kUnadvise && message.size() == 2) {
        peer.advised.remove(NameKey(message[1]));
    }
    // Anything else is ignored: a peer cannot change this instance's items.
}

// Setting the same text again sends and signals nothing. Keys are compared through NameKey, but
// the DATA frames carry the item name as given here.
void DdeBus::SetItem(const QString &topic, const QString &item, const QString &text)
{
    const QString topicKey = NameKey(topic);
    const QString itemKey = NameKey(item);
    auto &items = m_topics[topicKey];
    const auto it = items.find(itemKey);
    if (it != items.end() && *it == text)
        return;
    items.insert(itemKey, text);
    for (const auto &peer : m_peers)
        if (peer->topic == topicKey && peer->advised.contains(itemKey))
            Send(*peer->socket, {kData, item, text});
    emit ItemChanged(topicKey, itemKey, text);
}

// Removing sends nothing, so advised peers keep the last text they got.
void DdeBus::RemoveItem(const QString &topic, const QString &item)
{
    const auto it = m_topics.find(NameKey(topic));
    if (it != m_topics.end())
        it->remove(NameKey(item));
}

bool DdeBus::HasItem(const QString &topic, const QString &item) const
{
    const auto it = m_topics.constFind(NameKey(topic));
    return it != m_topics.constEnd() && it->contains(NameKey(item));
}

QString DdeBus::ItemText(const QString &topic, const QString &item) const
{
    return m_topics.value(NameKey(topic)).value(NameKey(item));
}

// ---------------------------------------------------------------------------

DdeConversation::DdeConversation() = default;

DdeConversation::~DdeConversation() { Close(); }

// Leaves the conversation unlinked, but m_advised and m_texts stay, so SetLink can advise the same
// items again on its new link.
void DdeConversation::Close()
{
    if (m_localLink)
        disconnect(m_localLink);
    m_localLink = {};
    m_local = false;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.reset();
    }
    m_reader = DdeFrames::Reader();
}

bool DdeConversation::Linked() const
{
    return m_local || (m_socket && m_socket->state() == QLocalSocket::ConnectedState);
}

// Tries the own bus first: a matching service name and a published topic give a local link with no
// socket. Otherwise each socket file service.N with N above 0, other than this process's own, is
// tried in list order, and the first to answer exactly ACK within the time-out becomes the link.
// Returns false when none does.
bool DdeConversation::SetLink(const QString &service, const QString &topic)
{
    Close();
    m_service = service;
    m_topic = topic;
    DdeBus &bus = DdeBus::Instance();
    if (DdeBus::NameKey(service) == DdeBus::NameKey(bus.ServiceName()) && bus.HasTopic(topic)) {
        m_local = true;
        m_localLink = connect(&bus, &DdeBus::ItemChanged, this,
                              [this](const QString &topicKey, const QString &itemKey, const QString &text) {
                                  if (topicKey == DdeBus::NameKey(m_topic) && m_advised.contains(itemKey))
                                      m_texts.insert(itemKey, text);
                              });
        for (auto it = m_advised.cbegin(); it != m_advised.cend(); ++it)
            if (bus.HasItem(topic, it.key()))
                m_texts.insert(it.key(), bus.ItemText(topic, it.key()));
        return true;
    }
    // Other instances of that service, by their socket names (matched
    // without regard to case, as the name filter does by default).
    const QDir folder(bus.SocketFolder());
    const QString own = QFileInfo(bus.ListenName()).fileName();
    const QStringList names = folder.entryList({service + QStringLiteral(".*")}, QDir::System | QDir::Files);
    for (const QString &name : names) {
        // Example: for service "app", "app.4242" is tried, while "app." and "app.x" are skipped
        // because their number is not above zero.
        if (name == own || name.size() <= service.size() + 1 || name.mid(service.size() + 1).toLongLong() <= 0)
            continue;
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(folder.filePath(name));
        if (!socket->waitForConnected(kAnswerTimeoutMs))
            continue;
        Send(*socket, {kConnect, topic});
        DdeFrames::Reader reader;
        QStringList answer;
        // Blocks for up to kAnswerTimeoutMs per read until one whole message arrives. Further
        // whole frames from the same reads are not kept.
        while (answer.isEmpty() && socket->waitForReadyRead(kAnswerTimeoutMs))
            if (!reader.Feed(socket->readAll(), [&](const QStringList &m) {
                    if (answer.isEmpty())
                        answer = m;
                }))
                break;
        if (answer != QStringList{kAck})
            continue;
        // The reader moves with the socket, so a frame cut across the handshake read is completed
        // later.
        m_socket = std::move(socket);
        m_reader = std::move(reader);
        connect(m_socket.get(), &QLocalSocket::readyRead, this, [this] {
            if (!m_reader.Feed(m_socket->readAll(), [this](const QStringList &m) { Receive(m); }))
                m_socket->abort();
        });
        // Items advised before the link are asked for again on the new one.
        for (auto it = m_advised.cbegin(); it != m_advised.cend(); ++it)
            Send(*m_socket, {kAdvise, it.key()});
        return true;
    }
    return false;
}

// DATA for an item no longer advised is dropped.
void DdeConversation::Receive(const QStringList &message)
{
    if (message.size() == 3 && message[0] == kData && m_advised.contains(DdeBus::NameKey(message[1])))
        m_texts.insert(DdeBus::NameKey(message[1]), message[2]);
}

// Counted: only the first Advise of an item asks the source, and later ones only raise the count.
// While unlinked, the count is kept and SetLink sends it later.
void DdeConversation::Advise(const QString &item)
{
    const QString key = DdeBus::NameKey(item);
    if (m_advised[key]++ > 0)
        return;
    if (m_local) {
        DdeBus &bus = DdeBus::Instance();
        if (bus.HasItem(m_topic, item))
            m_texts.insert(key, bus.ItemText(m_topic, item));
    } else if (Linked()) {
        Send(*m_socket, {kAdvise, item});
    }
}

// Only the last Unadvise drops the text and tells a remote bus; an item never advised is ignored.
void DdeConversation::Unadvise(const QString &item)
{
    const QString key = DdeBus::NameKey(item);
    const auto it = m_advised.find(key);
    if (it == m_advised.end() || --*it > 0)
        return;
    m_advised.erase(it);
    m_texts.remove(key);
    if (!m_local && Linked())
        Send(*m_socket, {kUnadvise, item});
}
