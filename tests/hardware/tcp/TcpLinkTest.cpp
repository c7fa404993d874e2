// The TCP link: the 16-byte record against hand-built bytes, the stream
// splitter with broken peers, and two links in one process over the loopback
// address (values, masks, requests, reconnection, flooding peers).
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "hardware/tcp/ClientServer.h"
#include "hardware/tcp/TCP.h"
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using testsupport::Bytes;

TEST(TcpRecord, BytesOfValueAndRequest)
{
    // 1.0 as 80-bit extended, kind 0, channel 7, four reserved zeros.
    EXPECT_EQ((TcpRecord{1.0L, TcpRecord::kValue, 7}.Encode()),
              Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F, 0, 7, 0, 0, 0, 0}));
    // -5.1 keeps all 64 mantissa bits; the request carries 0.
    EXPECT_EQ((TcpRecord{0, TcpRecord::kRequest, 255}.Encode()), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 255, 0, 0, 0, 0}));
    for (Extended v : {Extended(-5.1L), Extended(65535.1L), Extended(1e-300L), Extended(0)}) {
        const QByteArray b = TcpRecord{v, TcpRecord::kValue, 3}.Encode();
        const TcpRecord r = TcpRecord::Decode(b.constData());
        EXPECT_EQ(r.Value, v);
        EXPECT_EQ(r.Channel, 3);
    }
}

TEST(TcpRecord, StreamSplitsAndDropsBrokenRecords)
{
    QByteArray stream = TcpRecord{2.5L, 0, 1}.Encode() + TcpRecord{0, 1, 9}.Encode();
    QByteArray unknownKind = TcpRecord{4, 0, 2}.Encode();
    unknownKind[10] = 7;
    QByteArray nan = TcpRecord{0, 0, 2}.Encode();
    nan[8] = char(0xFF), nan[9] = char(0x7F), nan[7] = char(0xC0); // quiet NaN
    QByteArray tooBig = TcpRecord{0, 0, 2}.Encode();
    tooBig[7] = char(0x80), tooBig[8] = char(0xFE), tooBig[9] = char(0x7F); // finite, beyond a double
    stream += unknownKind + nan + tooBig + TcpRecord{-1, 0, 4}.Encode() + QByteArray("\x01\x02\x03", 3);

    // Fed in pieces of every size, the same records come out.
    for (int piece : {1, 5, 16, 17, 1000}) {
        TcpRecordStream s;
        std::vector<TcpRecord> got;
        for (qsizetype pos = 0; pos < stream.size(); pos += piece)
            s.Feed(stream.mid(pos, piece), [&](const TcpRecord &r) { got.push_back(r); });
        ASSERT_EQ(got.size(), 3u) << piece;
        EXPECT_EQ(got[0].Value, 2.5L);
        EXPECT_EQ(got[1].Kind, TcpRecord::kRequest);
        EXPECT_EQ(got[1].Channel, 9);
        EXPECT_EQ(got[2].Value, -1.0L);
        EXPECT_EQ(s.Dropped(), 3);
        EXPECT_EQ(s.Pending(), 3);
    }
}

TEST(TcpLink, RecordAndBadPortText)
{
    TTCP link;
    link.ModeValue = TTCP::Server;
    link.Host = QStringLiteral("h");
    link.Port = 30001;
    link.Channel = 9;
    link.SetSignal(TTCP::Digital);
    EXPECT_EQ(link.Out().PinCount(), 17);
    EXPECT_EQ(link.Out().Pin(15).Anschluss, QStringLiteral("TX15"));
    EXPECT_EQ(link.In().Pin(16).Anschluss, QStringLiteral("CN"));
    QByteArray record;
    ValueWriter w(record);
    link.writeToStream(w);
    // The link's own fields close the record: mode, host, port, channel, signal.
    EXPECT_TRUE(record.endsWith(Bytes({2, 1, 6, 1, 'h', 3, 0x31, 0x75, 2, 9, 2, 1})));

    TTCP back;
    ValueReader r(record);
    back.readFromStream(r);
    EXPECT_EQ(back.ModeValue, TTCP::Server);
    EXPECT_EQ(back.Port, 30001);
    EXPECT_EQ(back.Channel, 9);
    EXPECT_EQ(back.SignalKind, TTCP::Digital);
    EXPECT_EQ(back.In().PinCount(), 17);
}

// Two links over the loopback address, stepped as the simulation would.
class TcpPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        TcpNetwork::Instance().Servers.SetListenAddress(QHostAddress::LocalHost);
        port = FreePort();
    }
    void TearDown() override
    {
        for (TTCP *l : {&server, &server2, &client, &client2})
            if (l->Running)
                l->SimStop();
        TcpNetwork::Instance().Deactivate();
    }
    static int FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    void Configure(TTCP &l, TTCP::Mode mode, int channel, TTCP::Signal signal = TTCP::Analogue)
    {
        l.ModeValue = mode;
        l.Port = port;
        l.Channel = channel;
        l.SetSignal(signal);
        l.Out().Pin(l.Out().PinCount() - 1).SetValue(5); // EN
    }
    void Start(std::initializer_list<TTCP *> links)
    {
        for (TTCP *l : links)
            l->SimStart();
        TcpNetwork::Instance().Activate();
    }
    void Step()
    {
        for (TTCP *l : {&server, &server2, &client, &client2})
            if (l->Running)
                l->MachEsJetzt();
        QCoreApplication::processEvents();
    }
    bool StepUntil(const std::function<bool()> &done)
    {
        return QTest::qWaitFor([&] {
            Step();
            return done();
        }, 5000);
    }
    static Extended Rx(TTCP &l, int i = 0) { return l.In().Pin(i).Value; }
    static bool Connected(TTCP &l) { return l.In().Pin(l.In().PinCount() - 1).IsHigh(); }

    int port = 0;
    ManualClock clock;
    ScopedClock useClock{clock};
    TTCP server, server2, client, client2;
};

TEST_F(TcpPair, ValuesBothWaysAndSharedConnection)
{
    Configure(server, TTCP::Server, 1);
    Configure(server2, TTCP::Server, 2);
    Configure(client, TTCP::Client, 1);
    Configure(client2, TTCP::Client, 2);
    server.Out().Pin(0).SetValue(3.25L);
    server2.Out().Pin(0).SetValue(-7);
    Start({&server, &server2, &client, &client2});
    EXPECT_EQ(TcpNetwork::Instance().Clients.Count(), 1); // same host and port share one
    EXPECT_EQ(TcpNetwork::Instance().Servers.Count(), 1);
    // The servers' values went out before anyone connected: the clients'
    // requests on connection bring them.
    client.Out().Pin(0).SetValue(1.5L);
    client2.Out().Pin(0).SetValue(2);
    ASSERT_TRUE(StepUntil([&] { return Rx(server) == 1.5L && Rx(client) == 3.25L && Rx(client2) == -7.0L; }));
    EXPECT_EQ(Rx(server2), 2.0L);
    EXPECT_TRUE(Connected(client));
    EXPECT_TRUE(Connected(server));
    // With EN low nothing goes out, yet the receive side still follows.
    client.Out().Pin(1).SetValue(0);
    client.Out().Pin(0).SetValue(9);
    server.Out().Pin(0).SetValue(4);
    ASSERT_TRUE(StepUntil([&] { return Rx(client) == 4.0L; }));
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(Rx(server), 1.5L);
}

// Links of a project the user has not trusted yet neither listen nor
// connect; released during the run (the user answered "Yes"), the server
// listens and the client connects at once.
TEST_F(TcpPair, HeldLinksOpenWhenReleasedDuringTheRun)
{
    Configure(server, TTCP::Server, 1);
    Configure(client, TTCP::Client, 1);
    server.Out().Pin(0).SetValue(6.5L);
    const uint64_t question = std::numeric_limits<uint64_t>::max();
    server.HoldOutside(question);
    client.HoldOutside(question);
    Start({&server, &client});
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(TcpNetwork::Instance().Servers.Count(), 0);
    EXPECT_EQ(TcpNetwork::Instance().Clients.Count(), 0);
    EXPECT_FALSE(Connected(client));
    server.ReleaseOutside();
    client.ReleaseOutside();
    ASSERT_TRUE(StepUntil([&] { return Connected(client) && Rx(client) == 6.5L; }));
    EXPECT_TRUE(Connected(server));
}

TEST_F(TcpPair, DigitalMaskArrivesAsPins)
{
    Configure(server, TTCP::Server, 0, TTCP::Digital);
    Configure(client, TTCP::Client, 0, TTCP::Digital);
    Start({&server, &client});
    client.Out().Pin(0).SetValue(5);
    client.Out().Pin(2).SetValue(5);
    ASSERT_TRUE(StepUntil([&] { return server.In().Pin(0).IsHigh(); }));
    EXPECT_EQ(TcpNetwork::Instance().Servers.GetServer(uint16_t(port)).Value(0), 5.1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(server.In().Pin(i).IsHigh(), i == 0 || i == 2) << i;
}

TEST_F(TcpPair, RequestAnsweredAndUnansweredRequestDropped)
{
    Configure(server, TTCP::Server, 7);
    Start({&server});
    server.Out().Pin(0).SetValue(2);
    Step();
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, uint16_t(port));
    ASSERT_TRUE(peer.waitForConnected(5000));
    ASSERT_TRUE(StepUntil([&] { return Connected(server); }));
    // An unchanged value is sent again on request.
    peer.write(TcpRecord{0, TcpRecord::kRequest, 7}.Encode());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Step();
        return peer.bytesAvailable() >= 16;
    }, 5000));
    EXPECT_EQ(TcpRecord::Decode(peer.read(16).constData()).Value, 2.0L);
    // A request for a channel no interface serves holds the changed values
    // back for one step only.
    peer.write(TcpRecord{0, TcpRecord::kRequest, 99}.Encode());
    TPLServer &s = TcpNetwork::Instance().Servers.GetServer(uint16_t(port));
    ASSERT_TRUE(StepUntil([&] { return s.Requested.test(99); }));
    server.Out().Pin(0).SetValue(6);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Step();
        return peer.bytesAvailable() >= 16;
    }, 5000));
    EXPECT_EQ(TcpRecord::Decode(peer.read(16).constData()).Value, 6.0L);
}

TEST_F(TcpPair, ClientReconnectsOncePerMinuteAfterServerRestart)
{
    Configure(server, TTCP::Server, 0);
    Configure(client, TTCP::Client, 0);
    Start({&server, &client});
    client.Out().Pin(0).SetValue(1);
    ASSERT_TRUE(StepUntil([&] { return Rx(server) == 1.0L; }));

    server.SimStop();
    TcpNetwork::Instance().Servers.SetActive(false);
    TcpNetwork::Instance().Servers.Clear();
    ASSERT_TRUE(StepUntil([&] { return !Connected(client); }));

    // The server comes back with value 0 in its table; within the same
    // minute the client does not try again.
    server.SimStart();
    TcpNetwork::Instance().Activate();
    for (int i = 0; i < 50; ++i)
        Step();
    EXPECT_FALSE(Connected(client));
    EXPECT_EQ(Rx(server), 0.0L);
    clock.AdvanceSeconds(60);
    // On reconnection the client sends its value (unchanged) and a request.
    server.Out().Pin(0).SetValue(8);
    ASSERT_TRUE(StepUntil([&] { return Rx(server) == 1.0L && Rx(client) == 8.0L; }));
    EXPECT_TRUE(Connected(client));
}

TEST_F(TcpPair, MalformedAndFloodingPeersLeaveValuesIntact)
{
    Configure(server, TTCP::Server, 0);
    Configure(client, TTCP::Client, 0);
    Start({&server, &client});
    client.Out().Pin(0).SetValue(42);
    ASSERT_TRUE(StepUntil([&] { return Rx(server) == 42.0L; }));

    // A peer sends NaNs, unknown kinds and half records, then floods with
    // 200 000 broken records; another opens far more connections than a
    // server keeps.
    QTcpSocket flood;
    flood.connectToHost(QHostAddress::LocalHost, uint16_t(port));
    ASSERT_TRUE(flood.waitForConnected(5000));
    QByteArray nan = TcpRecord{0, 0, 0}.Encode();
    nan[7] = char(0xC0), nan[8] = char(0xFF), nan[9] = char(0x7F);
    QByteArray junk;
    for (int i = 0; i < 200000; ++i)
        junk += nan;
    flood.write(junk);
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    for (int i = 0; i < TcpLimits::kMaxConnections + 8; ++i) {
        crowd.push_back(std::make_unique<QTcpSocket>());
        crowd.back()->connectToHost(QHostAddress::LocalHost, uint16_t(port));
    }
    TPLServer &s = TcpNetwork::Instance().Servers.GetServer(uint16_t(port));
    int turns = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Step();
        ++turns;
        flood.waitForBytesWritten(0);
        return flood.bytesToWrite() == 0 && turns > 100;
    }, 20000));
    for (int i = 0; i < 200; ++i)
        Step();
    EXPECT_LE(s.ConnectionCount(), TcpLimits::kMaxConnections);
    EXPECT_EQ(Rx(server), 42.0L);
    client.Out().Pin(0).SetValue(43);
    ASSERT_TRUE(StepUntil([&] { return Rx(server) == 43.0L; }));
}

TEST_F(TcpPair, PortInUseIsReportedAndRunGoesOn)
{
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, uint16_t(port)));
    Configure(server, TTCP::Server, 0);
    Start({&server});
    EXPECT_FALSE(TcpNetwork::Instance().Servers.GetServer(uint16_t(port)).Listening());
    Step();
    EXPECT_FALSE(Connected(server));
}

} // namespace

#include "components/panel_io/RunMessages.h"
#include "core/model/PinEditModel.h"
#include "core/text/Translator.h"
#include "support/ScriptedPropertyDialog.h"
#include <optional>

namespace {

// The dialog's rows: mode, port, host, channel and signal. The port is a
// whole-number row of the TCP ports; a port the link holds from a project
// outside them stays until the user sets one.
TEST(TcpLink, DialogRowsAndPort)
{
    Translator::BuildTranslations();
    ScopedScriptedPropertyDialog user;
    std::optional<int32_t> typedPort;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        const int port = d.FindRow(QStringLiteral("Port [TCP]"));
        EXPECT_EQ(d.Row(port).Kind, TPropKind::Spin);
        EXPECT_EQ(d.Row(port).Minimum, 1);
        EXPECT_EQ(d.Row(port).Maximum, 65535);
        d.Value(d.FindRow(Translator::Translate(QStringLiteral("Typ")))).Number = 1;
        if (typedPort)
            d.Value(port).Number = *typedPort;
        d.Value(d.FindRow(Translator::Translate(QStringLiteral("Kanal")))).Number = 12;
        d.Value(d.FindRow(Translator::Translate(QStringLiteral("Signal")))).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    QStringList reported;
    RunMessages::SetReporter([&](const QString &m) { reported << m; });
    TTCP link;
    auto edit = [&] {
        link.KonfigDialog = link.CreateKonfigDialog();
        link.getKonfigData();
        if (link.ShowKonfigDialog() == 1)
            link.ApplyKonfig();
        link.KonfigDialog.reset();
    };
    link.Port = 0;
    edit();
    EXPECT_EQ(link.Port, 0);
    EXPECT_EQ(link.ModeValue, TTCP::Server);
    EXPECT_EQ(link.Channel, 12);
    EXPECT_EQ(link.In().PinCount(), 17);
    typedPort = 30005;
    edit();
    EXPECT_EQ(link.Port, 30005);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('|')).toStdString();
    RunMessages::SetReporter({});
}

} // namespace

namespace {

// While the dialog is open, "Server" disables the host row and "Client"
// enables it again; a new signal kind rebuilds the pins at once and the
// "Pins & Ports" button gets them. Cancel puts the old kind back.
TEST(TcpLink, DialogRowsFollowModeAndSignalWhileOpen)
{
    Translator::BuildTranslations();
    ScopedScriptedPropertyDialog user;
    TTCP link;
    std::vector<bool> hostEnabled;
    int receivePinsBeforeOk = -1;
    int receivePinsShown = -1;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        const int mode = d.FindRow(Translator::Translate(QStringLiteral("Typ")));
        const int host = d.FindRow(QStringLiteral("Host"));
        const int signal = d.FindRow(Translator::Translate(QStringLiteral("Signal")));
        ASSERT_GE(mode, 0);
        ASSERT_GE(signal, 0);
        hostEnabled.push_back(d.Row(host).Enabled);
        d.Change(mode, [](TPropValue &v) { v.Number = TTCP::Server; });
        hostEnabled.push_back(d.Row(host).Enabled);
        d.Change(mode, [](TPropValue &v) { v.Number = TTCP::Client; });
        hostEnabled.push_back(d.Row(host).Enabled);
        d.Change(mode, [](TPropValue &v) { v.Number = TTCP::Server; });
        d.Change(signal, [](TPropValue &v) { v.Number = TTCP::Digital; });
        receivePinsBeforeOk = link.In().PinCount();
        receivePinsShown = d.PinPorts().size() == 2 ? d.PinPorts()[1]->PinCount() : -1;
        d.Choose(PropertyDialog::mrCancel);
    };
    auto edit = [&] {
        link.KonfigDialog = link.CreateKonfigDialog();
        link.getKonfigData();
        const int result = link.ShowKonfigDialog();
        if (result == 1)
            link.ApplyKonfig();
        link.KonfigDialog.reset();
        return result;
    };
    edit();
    EXPECT_EQ(hostEnabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(receivePinsBeforeOk, 17);
    EXPECT_EQ(receivePinsShown, 17);
    // Cancelled: the analogue pins and the client are back.
    EXPECT_EQ(link.In().PinCount(), 2);
    EXPECT_EQ(link.ModeValue, TTCP::Client);

    // A server opens with its host row disabled; OK keeps what was chosen.
    link.ModeValue = TTCP::Server;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        EXPECT_FALSE(d.Row(d.FindRow(QStringLiteral("Host"))).Enabled);
        d.Change(d.FindRow(Translator::Translate(QStringLiteral("Signal"))), [](TPropValue &v) { v.Number = 1; });
        d.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(link.In().PinCount(), 17);
    EXPECT_EQ(link.SignalKind, TTCP::Digital);
}

} // namespace

#include "hardware/tcp/TcpHost.h"
#include "support/ScopedLanguage.h"

namespace {

// Addresses and names are taken as they are, without a look-up; texts that
// can name no peer (four numbers that are no address above all) are not.
TEST(TcpHost, AddressesAndNamesTakenOtherTextsRefused)
{
    // Names with underscores (host files, container names, plant networks)
    // are looked up like any other.
    for (const char *host : {"127.0.0.1", " 10.0.0.1 ", "::1", "fe80::1%eth0", "localhost", "plc-3.example.org",
                             "example.org.", "b\xC3\xBC" "cher.de", "nohost.invalid", "4chan.org", "plant_pc",
                             "db_1.local", "_plc.example", "plc_.example", "PLANT_PC.Factory-2.lan"})
        EXPECT_TRUE(TcpHostProblem(QString::fromUtf8(host)).isEmpty()) << host;
    const QString longLabel(64, QLatin1Char('a'));
    for (const QString &host : {QString(), QStringLiteral("  "), QStringLiteral("999.999.1.1"),
                                QStringLiteral("10.0.0.256"), QStringLiteral("1.2.3.4.5"), QStringLiteral("a..b"),
                                QStringLiteral("-plc.example"), QStringLiteral("plc-.example"), QStringLiteral("plant pc"), QStringLiteral("plant\tpc"),
                                QStringLiteral("host name"), QStringLiteral("[::1]"), QStringLiteral("plc/1"),
                                QStringLiteral("plc:502"), longLabel + QStringLiteral(".org")})
        EXPECT_FALSE(TcpHostProblem(host).isEmpty()) << host.toStdString();
}

// Collects the run messages of one test.
struct TcpMessages {
    TcpMessages() { RunMessages::SetReporter([this](const QString &m) { told << m; }); }
    ~TcpMessages() { RunMessages::SetReporter({}); }
    QStringList told;
};

// A client whose host text names no peer says so at the start, once per
// run, tries no connection and the run goes on with CN low.
TEST(TcpLink, AClientWhoseHostNamesNoPeerSaysSoAtTheStartOnce)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(1);
    ManualClock clock;
    ScopedClock useClock{clock};
    TcpMessages messages;
    TTCP link;
    link.Host = QStringLiteral("999.999.1.1");
    for (int run = 1; run <= 2; ++run) {
        link.SimStart();
        EXPECT_EQ(messages.told.size(), run);
        for (int i = 0; i < 5; ++i) {
            clock.AdvanceMs(61'000);
            link.MachEsJetzt();
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(link.In().Pin(1).IsHigh());
        link.SimStop();
        TcpNetwork::Instance().Deactivate();
    }
    EXPECT_EQ(TcpNetwork::Instance().Clients.Count(), 0);
    ASSERT_EQ(messages.told.size(), 2);
    EXPECT_EQ(messages.told.front(), QStringLiteral("TCP client: the host \"999.999.1.1\" is neither an address nor a name "
                                                    "that resolves (not a valid host name). The simulation goes on "
                                                    "without the connection."));
}

// An empty host is said to be empty, in every language: by the dialogs'
// OK, when a run takes a host, and at the start of a client's run.
TEST(TcpLink, AnEmptyHostIsSaidToBeEmpty)
{
    const struct {
        uint8_t language;
        const char *refusal, *taken, *started;
    } cases[] = {
        {0, "Der Host ist leer.", "Der Host ist leer. Der Host bleibt 127.0.0.1.",
         "TCP-Client: Der Host ist leer. Die Simulation läuft ohne die Verbindung weiter."},
        {1, "The host is empty.", "The host is empty. The host stays 127.0.0.1.",
         "TCP client: the host is empty. The simulation goes on without the connection."},
        {2, "L'hôte est vide.", "L'hôte est vide. L'hôte reste 127.0.0.1.",
         "Client TCP : l'hôte est vide. La simulation continue sans la connexion."},
    };
    ScopedLanguage language;
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.language));
        Sprachen::SetLanguageIndex(c.language);
        TcpMessages messages;
        TTCP link;
        for (const QString &empty : {QString(), QStringLiteral("  ")})
            EXPECT_EQ(link.HostRefusal(empty), QString::fromUtf8(c.refusal));
        // A text that is not empty is named as it was typed.
        EXPECT_TRUE(link.HostRefusal(QStringLiteral("plant pc")).contains(QStringLiteral("plant pc")));
        link.TakeHost(QStringLiteral(" "));
        EXPECT_EQ(link.Host, QStringLiteral("127.0.0.1"));
        link.Host.clear();
        link.SimStart();
        link.SimStop();
        TcpNetwork::Instance().Deactivate();
        EXPECT_EQ(messages.told, QStringList({QString::fromUtf8(c.taken), QString::fromUtf8(c.started)}));
    }
}

// A port no link can use (0 from an old project) is told at the start,
// once per run, in the current language; nothing connects.
TEST(TcpLink, APortOutsideTheTcpRangeIsToldAtTheStart)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(1);
    TcpMessages messages;
    TTCP link;
    link.Port = 0;
    for (int run = 1; run <= 2; ++run) {
        link.SimStart();
        link.MachEsJetzt();
        link.MachEsJetzt();
        EXPECT_EQ(messages.told.size(), run);
        link.SimStop();
        TcpNetwork::Instance().Deactivate();
    }
    EXPECT_EQ(TcpNetwork::Instance().Clients.Count(), 0);
    EXPECT_EQ(messages.told.value(0),
              QStringLiteral("TCP: 0 is not a TCP port (1 to 65535). The simulation goes on without the connection."));
}

// A name is looked up by the connection attempt, away from the start: the
// start returns before any answer, and a name that does not resolve is told
// once, though the client tries again every minute.
TEST(TcpLink, AHostNameThatDoesNotResolveIsToldOnceWithoutHoldingTheStart)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    ManualClock clock;
    ScopedClock useClock{clock};
    TcpMessages messages;
    TTCP link;
    link.Host = QStringLiteral("nohost.invalid"); // a name that never resolves
    link.SimStart();
    EXPECT_TRUE(messages.told.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        link.MachEsJetzt();
        return !messages.told.isEmpty();
    }, 30000));
    EXPECT_TRUE(messages.told.front().contains(QStringLiteral("\"nohost.invalid\""))) << messages.told.front().toStdString();
    // The reason in the program's language, not the socket's English.
    EXPECT_TRUE(messages.told.front().contains(QStringLiteral("(Rechner nicht gefunden)")))
        << messages.told.front().toStdString();
    // Further attempts, a minute apart, fail the same way and stay quiet.
    TPLClient &client = TcpNetwork::Instance().Clients.GetClient(uint16_t(link.Port), link.Host);
    for (int minute = 0; minute < 3; ++minute) {
        clock.AdvanceMs(61'000);
        link.MachEsJetzt();
        EXPECT_TRUE(client.HostNotFound().isEmpty()); // a new attempt is under way
        ASSERT_TRUE(QTest::qWaitFor([&] {
            link.MachEsJetzt();
            return !client.HostNotFound().isEmpty();
        }, 30000));
    }
    EXPECT_EQ(messages.told.size(), 1);
    EXPECT_FALSE(link.In().Pin(1).IsHigh());
    link.SimStop();
    TcpNetwork::Instance().Deactivate();
}

// OK refuses a client's host text that can name no peer: the dialog stays
// open (the script counts a refused OK as a cancel) and the host stays; a
// name is taken trimmed, underscores and all.
TEST(TcpLink, DialogRefusesAHostThatNamesNoPeer)
{
    ScopedLanguage language;
    ScopedScriptedPropertyDialog user;
    QString hostText;
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(QStringLiteral("Host"))).Text = hostText;
        d.Choose(PropertyDialog::mrOK);
    };
    TcpMessages messages;
    TTCP link;
    const auto edit = [&](const QString &text) {
        hostText = text;
        link.KonfigDialog = link.CreateKonfigDialog();
        link.getKonfigData();
        const int result = link.ShowKonfigDialog();
        if (result == 1)
            link.ApplyKonfig();
        link.KonfigDialog.reset();
        return result;
    };
    for (const char *refused : {"999.999.1.1", "plant pc", ""}) {
        SCOPED_TRACE(refused);
        const qsizetype before = user.Refusals.size();
        EXPECT_NE(edit(QString::fromLatin1(refused)), 1);
        EXPECT_EQ(link.Host, QStringLiteral("127.0.0.1"));
        ASSERT_EQ(user.Refusals.size(), before + 1);
        EXPECT_TRUE(user.Refusals.last().contains(QString::fromLatin1(refused).trimmed()));
    }
    EXPECT_TRUE(messages.told.isEmpty());
    EXPECT_EQ(edit(QStringLiteral(" plc.example.org ")), 1);
    EXPECT_EQ(link.Host, QStringLiteral("plc.example.org"));
    EXPECT_EQ(edit(QStringLiteral("plant_pc")), 1);
    EXPECT_EQ(link.Host, QStringLiteral("plant_pc"));
    EXPECT_EQ(user.Refusals.size(), 3);
    EXPECT_TRUE(messages.told.isEmpty());
}

} // namespace
