/*
 * Links a component to an OPC server through OpcBackend, either as a read client that puts item
 * values on its pins or as a write client that sends pin values to items. Its one port has a pin
 * per item, plus an enable pin last for writing, and SetItems and the stream loader keep those
 * pins matched to the Items list. The connection persists across runs and is dropped only when the
 * server name changes, while the group and item handles are made anew at each SimStart.
 * MachEsJetzt calls Exchange at most once per UpdateRate ticks.
 */
#include "hardware/opc/OPC_DA2_Client.h"
#include "components/panel_io/RunMessages.h"
#include "core/program/Clock.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"

void TOPC_DA2_Client_Port::Build(int items, bool write)
{
    FreePins();
    Name = write ? QStringLiteral("Write items") : QStringLiteral("Read items");
    for (int i = 0; i < items; ++i) {
        const QString n = QString::number(i);
        if (write)
            AddPin(QStringLiteral("Write Item ") + n, QStringLiteral("W") + n, 0, 5, false);
        else
            // Without text pins the items carry numbers.
            AddPin(QStringLiteral("Read Item ") + n,
                   (Release::Has(Feature::TextPins) ? QStringLiteral("$R") : QStringLiteral("R")) + n, 0, 5, false);
    }
    if (write)
        AddPin(QStringLiteral("Write Enable"), QStringLiteral("EN"), 0, 5, false);
    SetDirection(write ? 0 : 1);
}

TOPC_DA2_Client::TOPC_DA2_Client(bool write) : m_write(write)
{
    HelpNumber = 36006;
    AddPort(std::make_unique<TOPC_DA2_Client_Port>());
    // The server's items, no lines of a device.
    ItemPort().Channels = TChannelKind::None;
    // No items yet, so a write port has only its enable pin until SetItems or readFromStream
    // supplies the list.
    ItemPort().Build(0, write);
    RebuildPinList();
}

TOPC_DA2_Client::~TOPC_DA2_Client() = default;

TOPC_DA2_ReadClient::TOPC_DA2_ReadClient() : TOPC_DA2_Client(false) { Name = QStringLiteral("OPC Data Access V2 Client (Read)"); }

TOPC_DA2_WriteClient::TOPC_DA2_WriteClient() : TOPC_DA2_Client(true) { Name = QStringLiteral("OPC Data Access V2 Client (Write)"); }

void TOPC_DA2_Client::SetItems(const QStringList &itemIds)
{
    // Replaces every item, dropping server handles and last values; the new items get handles at
    // the next SimStart.
    Items.clear();
    for (const QString &id : itemIds)
        Items.emplace_back().ItemId = id;
    ItemPort().Build(int(Items.size()), m_write);
    RebuildPinList();
}

std::unique_ptr<THardwareDialog> TOPC_DA2_Client::CreateKonfigDialog() { return std::make_unique<TOPCKonfigDialog>(); }

void TOPC_DA2_Client::getKonfigData()
{
    TIOInterface::getKonfigData();
    auto *dialog = dynamic_cast<TOPCKonfigDialog *>(KonfigDialog.get());
    if (!dialog)
        return;
    TOPCDialogData &d = dialog->Data;
    d.Host = Host;
    d.Server = Server;
    d.UpdateRate = UpdateRate;
    d.Items.clear();
    for (const TItemData &item : Items)
        d.Items << item.ItemId;
    d.Ports = PinEditPorts();
}

void TOPC_DA2_Client::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    auto *dialog = dynamic_cast<TOPCKonfigDialog *>(KonfigDialog.get());
    if (!dialog)
        return;
    const TOPCDialogData &d = dialog->Data;
    if (d.Server != Server) {
        // A new server name drops the connection and group so the next SimStart connects anew; a
        // changed host alone keeps them.
        m_group.reset();
        m_server.reset();
    }
    Host = d.Host;
    Server = d.Server;
    UpdateRate = std::clamp(d.UpdateRate, 10, 100000);
    SetItems(d.Items);
}

void TOPC_DA2_Client::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteString(Host);
    writer.WriteString(Server);
    writer.WriteInteger(UpdateRate);
    writer.WriteInteger(int32_t(Items.size()));
    for (const TItemData &item : Items)
        writer.WriteString(item.ItemId);
}

void TOPC_DA2_Client::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    Host = reader.ReadString();
    Server = reader.ReadString();
    // Taken as stored, without the clamp of ApplyKonfig; MachEsJetzt treats a negative rate as 0.
    UpdateRate = reader.ReadInteger();
    const int32_t count = reader.ReadInteger();
    // A negative count, or one above what the reader has left, ends the load before the loop runs
    // on a corrupt number.
    if (count < 0 || count > reader.Remaining())
        throw StreamError(QStringLiteral("Invalid item count %1 in an OPC client record").arg(count));
    QStringList ids;
    for (int32_t i = 0; i < count; ++i)
        ids << reader.ReadString();
    // The stored port's pins must match the items, or the steps would reach
    // past them.
    const int pins = count + (m_write ? 1 : 0);
    Items.clear();
    for (const QString &id : ids)
        Items.emplace_back().ItemId = id;
    // Example: a write client with 3 items needs 4 pins; a stored port of another size is replaced
    // by a freshly built one, while a matching one is kept.
    if (Ports.size() != 1 || ItemPort().PinCount() != pins) {
        FreePorts();
        AddPort(std::make_unique<TOPC_DA2_Client_Port>());
        ItemPort().Build(count, m_write);
    }
    RebuildPinList();
}

void TOPC_DA2_Client::SimStart()
{
    m_lastTick = Clock::Current().TickCount();
    m_lastEnable = false;
    m_reported = false;
    m_group.reset();
    if (!m_server) {
        QString error;
        m_server = OpcBackend::Current().Connect(Host, Server, error);
        // The run goes on without the server; the user learns why once.
        if (!m_server) {
            RunMessages::Report(error);
            m_reported = true;
        }
    }
    if (m_server) {
        // The group is made per run; an item whose AddItem fails, or every item when the group
        // fails, gets handle -1 and is skipped by Exchange.
        m_group = m_server->AddGroup(QStringLiteral("MyGroup"), UpdateRate);
        for (TItemData &item : Items)
            item.ServerHandle = m_group ? m_group->AddItem(item.ItemId) : -1;
    }
    TIOInterface::SimStart();
}

void TOPC_DA2_Client::SimStop()
{
    if (Running)
        TIOInterface::SimStop();
}

void TOPC_DA2_Client::MachEsJetzt()
{
    if (!Running)
        return;
    const uint32_t now = Clock::Current().TickCount();
    // After the tick count wraps, the wait restarts from now instead of exchanging at once.
    if (now < m_lastTick)
        m_lastTick = now; // the tick count wrapped around
    // Example: with UpdateRate 500 and the last exchange at 1000, tick 1400 returns and tick 1500
    // exchanges.
    if (now - m_lastTick < uint32_t(std::max(UpdateRate, 0)))
        return;
    m_lastTick = now;
    Exchange();
}

void TOPC_DA2_Client::Exchange()
{
    TOPC_DA2_Client_Port &port = ItemPort();
    // Bounded by both the items and the data pins, so a mismatch never indexes past either.
    const int n = std::min(int(Items.size()), port.PinCount() - (m_write ? 1 : 0));
    if (!m_write) {
        for (int i = 0; i < n; ++i) {
            TItemData &item = Items[size_t(i)];
            QString text;
            uint16_t quality = 0;
            if (!m_group || item.ServerHandle < 0 || !m_group->Read(item.ServerHandle, text, quality))
                continue; // the item keeps its last text and value
            item.Text = text;
            item.Quality = quality;
            TPin &pin = port.Pin(i);
            pin.Text = text;
            pin.SetValue(formats::TextToNumber(text));
        }
        return;
    }
    const bool enable = port.Pin(port.PinCount() - 1).IsHigh();
    // A rising enable writes every item once; while it stays high, only changed values are
    // written; while it is low, nothing is.
    const bool changed = enable != m_lastEnable;
    m_lastEnable = enable;
    if (!enable)
        return;
    for (int i = 0; i < n; ++i) {
        TItemData &item = Items[size_t(i)];
        const Extended value = port.Pin(i).Value;
        if (!changed && value == item.LastWritten)
            continue;
        item.Text = QString::number(double(value), 'g', 15);
        if (m_group && item.ServerHandle >= 0)
            m_group->Write(item.ServerHandle, item.Text);
        // Set even without a group, so a value is not tried again until it changes or enable rises
        // anew.
        item.LastWritten = value;
    }
}
