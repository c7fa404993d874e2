#pragma once
#include "core/sheet/SimulationServices.h"
#include "platform/DdeFrames.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Dynamic data exchange between circuits: a service (the program's name)
// offers topics, a topic holds named items with a text, and a client keeps
// an advise link to an item, so every change of its text reaches it.
// Inside the program the bus is a table; other running instances of the
// program reach it through a local socket in a folder only this user may
// enter, "<service>.<process id>". Service, topic and item names are matched
// without regard to case.
class DdeBus : public QObject {
    Q_OBJECT
public:
    static DdeBus &Instance();
    ~DdeBus() override;

    // The form under which a service, topic or item name is matched.
    static QString NameKey(const QString &name) { return name.toCaseFolded(); }

    // The program's file name without its extension, unless set.
    QString ServiceName() const;
    void SetServiceName(const QString &name) { m_service = name; }
    // Where the instances' sockets lie; the runtime folder's "zentrova-dde"
    // unless set (tests use a folder of their own).
    QString SocketFolder() const;
    void SetSocketFolder(const QString &folder);

    // Offers a topic and starts listening for other instances (once).
    void PublishTopic(const QString &topic);
    bool HasTopic(const QString &topic) const { return m_topics.contains(NameKey(topic)); }
    // Creates or changes an item; changes go to every advise link.
    void SetItem(const QString &topic, const QString &item, const QString &text);
    void RemoveItem(const QString &topic, const QString &item);
    bool HasItem(const QString &topic, const QString &item) const;
    QString ItemText(const QString &topic, const QString &item) const;
    // The socket other instances connect to.
    QString ListenName() const;
    // Stops listening and drops every peer (at the end of the program).
    void Shutdown();

signals:
    // The topic and item as matched (NameKey).
    void ItemChanged(const QString &topicKey, const QString &itemKey, const QString &text);

private:
    DdeBus() = default;
    struct Peer;
    void Listen();
    void AcceptPeers();
    void Serve(Peer &peer, const QStringList &message);
    void DropPeer(QLocalSocket *socket);

    QString m_service;
    QString m_folder;
    // Topic key -> item key -> text.
    QHash<QString, QHash<QString, QString>> m_topics;
    std::unique_ptr<QLocalServer> m_server;
    std::vector<std::unique_ptr<Peer>> m_peers;
};

// A client's conversation with one service and topic, in this instance or in
// another one. Items are advised by name; their texts arrive as they change.
class DdeConversation final : public QObject, public DdeClientConversation {
    Q_OBJECT
public:
    static constexpr int kMaxPeers = 64;
    static constexpr int kAnswerTimeoutMs = 1000;

    DdeConversation();
    ~DdeConversation() override;

    QString Service() const override { return m_service; }
    QString Topic() const override { return m_topic; }
    // Links to the first instance that offers the topic: this one first,
    // then the others. Waits for their answers, at most a second each.
    bool SetLink(const QString &service, const QString &topic) override;
    // False after SetLink failed or the other instance went away.
    bool Linked() const;
    void Advise(const QString &item);
    void Unadvise(const QString &item);
    // The item's last text; empty until one arrived.
    QString Text(const QString &item) const { return m_texts.value(DdeBus::NameKey(item)); }

private:
    void Close();
    void Receive(const QStringList &message);

    QString m_service;
    QString m_topic;
    bool m_local = false;
    std::unique_ptr<QLocalSocket> m_socket;
    DdeFrames::Reader m_reader;
    QHash<QString, int> m_advised; // item key -> number of advise calls
    QHash<QString, QString> m_texts; // item key -> text
    QMetaObject::Connection m_localLink;
};
