#pragma once
#include "hardware/HardwareDialog.h"
#include "hardware/IOInterface.h"
#include "hardware/opc/OpcBackend.h"

// One item of an OPC client: its ID, server handle, last text and quality.
struct TItemData {
    QString ItemId;
    int ServerHandle = -1;
    QString Text;
    uint16_t Quality = 0;
    Extended LastWritten = 0;
};

// The item pins: "$R<n>" text pins read by the circuit, or "W<n>" fed by it
// with the enable pin "EN" last.
class TOPC_DA2_Client_Port : public TIOPort {
public:
    QString ClassName() const override { return QStringLiteral("TOPC_DA2_Client_Port"); }
    void Build(int items, bool write);
};

// What the OPC dialog edits.
struct TOPCDialogData {
    QString Host;
    QString Server;
    int UpdateRate = 500;
    QStringList Items;
    std::vector<IPinEditPort *> Ports;
    bool RuntimeEditVisible = false;
    bool RuntimeEdit = false;
};

class TOPCKonfigDialog final : public TOwnHardwareDialog<TOPCDialogData> {
public:
    void SetHelpContext(int context) override { m_help = context; }
    int HelpContext() const override { return m_help; }
    QString Caption() const override { return QStringLiteral("OPC Data Access 2.0 Client"); }

private:
    int m_help = 36006;
};

// Reads (TOPC_DA2_ReadClient) or writes (TOPC_DA2_WriteClient) a list of
// items of an OPC Data Access 2.0 server, once per update rate.
class TOPC_DA2_Client : public TIOInterface {
public:
    TConnection Connection() const override { return TConnection::Ethernet; }
    ~TOPC_DA2_Client() override;
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SimStop() override;
    std::unique_ptr<THardwareDialog> CreateKonfigDialog() override;
    QString Beschriftung() const override { return QStringLiteral("OPC"); }

    // Replaces the items and rebuilds the port and the pin list.
    void SetItems(const QStringList &itemIds);
    bool Writes() const { return m_write; }
    TOPC_DA2_Client_Port &ItemPort() { return static_cast<TOPC_DA2_Client_Port &>(*Ports.at(0)); }

    QString Host;
    QString Server;
    int32_t UpdateRate = 500;
    std::vector<TItemData> Items;

protected:
    explicit TOPC_DA2_Client(bool write);

private:
    void Exchange();

    bool m_write;
    std::unique_ptr<OpcServer> m_server;
    std::unique_ptr<OpcGroup> m_group;
    uint32_t m_lastTick = 0;
    bool m_lastEnable = false;
    bool m_reported = false;
};

class TOPC_DA2_ReadClient : public TOPC_DA2_Client {
public:
    TOPC_DA2_ReadClient();
    QString ClassName() const override { return QStringLiteral("TOPC_DA2_ReadClient"); }
    QString Praefix() const override { return QStringLiteral("OPCR-"); }
    QString BiboName() const override { return QStringLiteral("OPC DA V2 Client\r(READ)"); }
};

class TOPC_DA2_WriteClient : public TOPC_DA2_Client {
public:
    TOPC_DA2_WriteClient();
    QString ClassName() const override { return QStringLiteral("TOPC_DA2_WriteClient"); }
    QString Praefix() const override { return QStringLiteral("OPCW-"); }
    QString BiboName() const override { return QStringLiteral("OPC DA V2 Client\r(WRITE)"); }
};
