#pragma once
#include <QString>
#include <QStringList>
#include <memory>

// What the OPC client needs of OPC Data Access 2.0. An OPC DA server on
// this computer is a Windows COM server; one on another computer is reached
// over DCOM with the OPC DA interfaces, and this program implements
// neither. So the program's backend knows no servers and refuses every
// connection with a clear message; tests install an in-memory server. A
// backend that reaches a server (a bridge to a Windows host, or an OPC UA
// gateway) implements these three classes.
class OpcGroup {
public:
    virtual ~OpcGroup() = default;
    // The item's server handle; -1 when the server refuses it.
    virtual int AddItem(const QString &itemId) = 0;
    // The item's value as text from the cache; false on an error.
    virtual bool Read(int handle, QString &text, uint16_t &quality) = 0;
    // Writes a text the server converts to the item's type.
    virtual bool Write(int handle, const QString &text) = 0;
};

class OpcServer {
public:
    virtual ~OpcServer() = default;
    // Every item ID of the address space, flat.
    virtual QStringList BrowseItemIds() = 0;
    // A new active group; nullptr when the server refuses it.
    virtual std::unique_ptr<OpcGroup> AddGroup(const QString &name, int updateRateMs) = 0;
};

class OpcBackend {
public:
    virtual ~OpcBackend() = default;
    // The servers' ProgIDs on a host ("" = this computer), sorted, each once.
    virtual QStringList ServerNames(const QString &host) = 0;
    // nullptr with the reason in `error` when the server cannot be reached.
    virtual std::unique_ptr<OpcServer> Connect(const QString &host, const QString &progId, QString &error) = 0;

    // The installed backend, or the one without servers.
    static OpcBackend &Current();
    // Not owned; nullptr restores the default.
    static void Install(OpcBackend *backend);
};
