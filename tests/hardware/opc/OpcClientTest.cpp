// The OPC client logic against an in-memory OPC server: the exchange gated
// by the update rate, writes on an enable edge or a change, the pins per
// item, the record, and the shipped backend that has no servers.
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "components/panel_io/RunMessages.h"
#include "hardware/opc/OPC_DA2_Client.h"
#include <QMap>
#include <gtest/gtest.h>

namespace {

// A server whose items are texts in a table; it counts reads and writes.
class MemoryOpc : public OpcBackend, public OpcServer, public OpcGroup {
public:
    QStringList ServerNames(const QString &) override { return {QStringLiteral("Memory.Server.1")}; }
    // Only the progId Memory.Server.1 connects; any other sets error and yields no server.
    std::unique_ptr<OpcServer> Connect(const QString &, const QString &progId, QString &error) override
    {
        if (progId != QLatin1String("Memory.Server.1")) {
            error = QStringLiteral("unknown");
            return nullptr;
        }
        // The proxies forward to this object, so every connection and group shares the one item
        // table and its counters.
        struct Proxy : OpcServer {
            MemoryOpc &m;
            explicit Proxy(MemoryOpc &m) : m(m) {}
            QStringList BrowseItemIds() override { return m.BrowseItemIds(); }
            std::unique_ptr<OpcGroup> AddGroup(const QString &n, int r) override { return m.AddGroup(n, r); }
        };
        return std::make_unique<Proxy>(*this);
    }
    QStringList BrowseItemIds() override { return items.keys(); }
    std::unique_ptr<OpcGroup> AddGroup(const QString &, int) override
    {
        struct Proxy : OpcGroup {
            MemoryOpc &m;
            explicit Proxy(MemoryOpc &m) : m(m) {}
            int AddItem(const QString &id) override { return m.AddItem(id); }
            bool Read(int h, QString &t, uint16_t &q) override { return m.Read(h, t, q); }
            bool Write(int h, const QString &t) override { return m.Write(h, t); }
        };
        // Counts each group added.
        ++groups;
        return std::make_unique<Proxy>(*this);
    }
    // A handle is the item's index in the map's sorted keys, so a.level is 0 and b.name is 1. An
    // unknown id gives -1.
    int AddItem(const QString &id) override { return items.contains(id) ? int(items.keys().indexOf(id)) : -1; }
    bool Read(int h, QString &text, uint16_t &quality) override
    {
        // Counts each read, so the tests see how often the client exchanged.
        ++reads;
        text = items.value(items.keys().value(h));
        quality = 0xC0;
        return true;
    }
    bool Write(int h, const QString &text) override
    {
        // Logs id=text before storing the new text.
        writes << items.keys().value(h) + QLatin1Char('=') + text;
        items[items.keys().value(h)] = text;
        return true;
    }
    QMap<QString, QString> items{{QStringLiteral("a.level"), QStringLiteral("12,5")}, {QStringLiteral("b.name"), QStringLiteral("pump")}};
    int reads = 0, groups = 0;
    QStringList writes;
};

class OpcClient : public ::testing::Test {
protected:
    void SetUp() override { OpcBackend::Install(&server); }
    void TearDown() override { OpcBackend::Install(nullptr); }
    MemoryOpc server;
    // The manual clock, installed for the test's lifetime, moves only when the test advances it.
    ManualClock clock;
    ScopedClock useClock{clock};
};

TEST_F(OpcClient, ReadsOncePerUpdateRate)
{
    TOPC_DA2_ReadClient client;
    client.Server = QStringLiteral("Memory.Server.1");
    client.SetItems({QStringLiteral("a.level"), QStringLiteral("b.name"), QStringLiteral("missing")});
    // Pins are named by item index, the unknown item included.
    EXPECT_EQ(client.ItemPort().Pin(2).Anschluss, QStringLiteral("$R2"));
    clock.AdvanceMs(100);
    client.SimStart();
    for (int ms = 1; ms < 500; ++ms) {
        clock.AdvanceMs(1);
        client.MachEsJetzt();
    }
    // 499 steps of 1 ms after start give no read; the read comes once 500 ms have passed.
    EXPECT_EQ(server.reads, 0);
    clock.AdvanceMs(1);
    client.MachEsJetzt();
    EXPECT_EQ(server.reads, 2); // the unknown item is not read
    EXPECT_EQ(client.ItemPort().Pin(0).Text, QStringLiteral("12,5"));
    // The text "12,5" is read as 12.5.
    EXPECT_EQ(client.ItemPort().Pin(0).Value, 12.5L);
    EXPECT_EQ(client.ItemPort().Pin(1).Text, QStringLiteral("pump"));
    // The tick count wrapping around does not stop the exchange.
    clock.Set(int64_t(0xFFFFFF00ull) * 10'000);
    client.MachEsJetzt();
    clock.AdvanceMs(600);
    client.MachEsJetzt();
    clock.AdvanceMs(600);
    client.MachEsJetzt();
    // Further reads after the jump show the interval still elapses across the wrap.
    EXPECT_GE(server.reads, 4);
    client.SimStop();
}

TEST_F(OpcClient, WritesOnEnableEdgeThenChangesOnly)
{
    TOPC_DA2_WriteClient client;
    client.Server = QStringLiteral("Memory.Server.1");
    client.UpdateRate = 10;
    client.SetItems({QStringLiteral("a.level"), QStringLiteral("b.name")});
    TIOPort &port = client.ItemPort();
    ASSERT_EQ(port.PinCount(), 3);
    EXPECT_EQ(port.Pin(2).Anschluss, QStringLiteral("EN"));
    client.SimStart();
    // Each exchange advances exactly the 10 ms update rate, so every call is due.
    auto exchange = [&] {
        clock.AdvanceMs(10);
        client.MachEsJetzt();
    };
    port.Pin(0).SetValue(1.5L);
    exchange();
    EXPECT_TRUE(server.writes.isEmpty()); // EN low: nothing
    port.Pin(2).SetValue(5);
    exchange();
    // On the rising EN edge every item is written, b.name with its untouched pin at 0.
    EXPECT_EQ(server.writes, (QStringList{QStringLiteral("a.level=1.5"), QStringLiteral("b.name=0")}));
    server.writes.clear();
    exchange();
    EXPECT_TRUE(server.writes.isEmpty());
    port.Pin(1).SetValue(7);
    exchange();
    // After that, only the item whose pin changed is written.
    EXPECT_EQ(server.writes, QStringList{QStringLiteral("b.name=7")});
    client.SimStop();
}

TEST_F(OpcClient, RecordAndNoServerOnLinux)
{
    TOPC_DA2_WriteClient client;
    client.Host = QStringLiteral("plant");
    client.Server = QStringLiteral("Memory.Server.1");
    client.UpdateRate = 250;
    client.SetItems({QStringLiteral("x")});
    QByteArray record;
    ValueWriter w(record);
    client.writeToStream(w);
    EXPECT_TRUE(record.endsWith(QByteArray("\x06\x05plant\x06\x0FMemory.Server.1\x03\xFA\x00\x02\x01\x06\x01x", 32)));
    TOPC_DA2_WriteClient back;
    ValueReader r(record);
    back.readFromStream(r);
    EXPECT_EQ(back.Host, QStringLiteral("plant"));
    EXPECT_EQ(back.UpdateRate, 250);
    ASSERT_EQ(back.Items.size(), 1u);
    // One item pin plus EN.
    EXPECT_EQ(back.ItemPort().PinCount(), 2);

    // The shipped backend: no servers, a message, and the run goes on.
    OpcBackend::Install(nullptr);
    EXPECT_TRUE(OpcBackend::Current().ServerNames(QString()).isEmpty());
    QString reported;
    RunMessages::SetReporter([&](const QString &m) { reported = m; });
    back.SimStart();
    // Starting without the server reports a message naming it.
    EXPECT_TRUE(reported.contains(QStringLiteral("Memory.Server.1")));
    clock.AdvanceMs(1000);
    back.MachEsJetzt();
    // A further step and the stop still run after the failed connect.
    back.SimStop();
    RunMessages::SetReporter({});
}

} // namespace
