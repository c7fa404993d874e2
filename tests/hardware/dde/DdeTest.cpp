// DDE: server and client components in one design, the items' names in
// macros, shared conversations, and two processes of the program on one bus.
#include "core/program/Release.h"
#include "components/panel_io/strings/BT_Strings.h"
#include "core/model/ClassRegistry.h"
#include "core/program/Clock.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ValueStream.h"
#include "hardware/dde/BT_DDE_Client.h"
#include "hardware/dde/BT_DDE_Server.h"
#include "hardware/dde/DdeServices.h"
#include "platform/DdeBus.h"
#include "support/RegisteredClasses.h"
#include "support/SimHarness.h"
#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace simharness;

namespace {

// Names the variable that carries the socket folder to the child process; only its presence lets
// DdeChildProcess.Serve run.
const char *kChildFolder = "ZEN_DDE_CHILD_FOLDER";

class Dde : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Each test points the bus at its own temporary folder, so sockets of other runs aren't
        // seen.
        DdeBus::Instance().SetSocketFolder(folder.path());
        // The root sheet gets the DDE services for editing and for the run alike.
        root.Services.dde = &DdeServices::Instance();
        root.SimServices.dde = &DdeServices::Instance();
    }
    // Stops the run after every test, which ends any conversations it opened.
    void TearDown() override { root.StopAll(); }

    ManualClock clock;
    // Built after clock, since members are constructed in declaration order, so the tests' time
    // readings come from clock.AdvanceMs.
    ScopedClock useClock{clock};
    QTemporaryDir folder;
    TPlatine root;
};

TEST_F(Dde, Release30NamesTheServersInputsAndItemsWithW)
{
    RegisterDdeClasses(ClassRegistry::Instance());
    // Under release 3.0 the server's inputs are W0 to W3 and its items end in W names, where the
    // other tests' items end in S.
    const Release::Scoped edition(Release::Release30());
    const auto inputNames = [](const TBT_DDE_Server &server) {
        QStringList names;
        for (const auto &pin : server.Inputs)
            names << pin->Name;
        return names;
    };
    const auto serverOf = [](const TPlatine &sheet) -> TBT_DDE_Server * {
        for (const auto &o : sheet.Objects())
            if (auto *s = dynamic_cast<TBT_DDE_Server *>(o.get()))
                return s;
        return nullptr;
    };
    // Placed as the library places it: its entry dropped on the sheet.
    root.PlacingFromLibrary = true;
    // Placement goes through a library pick stream and EndPlacing, as a drop from the library
    // would.
    ASSERT_TRUE(root.PasteFromStream(LibraryPickStream(MakeBauteil<TBT_DDE_Server>()), Release::WriteVersion()));
    root.EndPlacing(true);
    TBT_DDE_Server *server = serverOf(root);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(inputNames(*server), QStringList({"W0", "W1", "W2", "W3"}));
    // Items exist only once the servers are registered.
    root.ReregisterDdeServers();
    ASSERT_FALSE(server->ItemNames().isEmpty());
    EXPECT_EQ(server->ItemNames()[0], QStringLiteral("MAIN_DDES1_W0"));

    // Written and read back.
    QByteArray bytes;
    // A file-kind write followed by a read-back must keep the W names.
    ValueWriter writer(bytes);
    root.WriteObjects(writer, false, StreamKind::File);
    TPlatine again;
    again.PaintSuppressed = true;
    SheetStream::ReadWholeStream(again, bytes, Release::WriteVersion(), StreamKind::File);
    server = serverOf(again);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(inputNames(*server), QStringList({"W0", "W1", "W2", "W3"}));
}

TEST_F(Dde, ServerAndClientInOneDesign)
{
    // A source whose text changes during the run.
    QString source = QStringLiteral("hello");
    auto *text = Place<TProbe>(root, 300, 300, 0, 1);
    text->Output(0).SetName(QStringLiteral("$T"));
    // The lambda reads source by reference, so changing source later changes what the server
    // publishes.
    text->OnCalculate = [&](TProbe &p) { p.WriteOutputText(0, source); };
    auto *server = Place<TBT_DDE_Server>(root, 900, 300);
    ConnectVia(root, text->Output(0), server->Input(0), 700);
    ASSERT_EQ(server->Number, 1);
    root.ReregisterDdeServers();
    ASSERT_EQ(server->ItemNames().size(), 4);
    EXPECT_EQ(server->ItemNames()[0], QStringLiteral("MAIN_DDES1_S0"));
    // Before any run the bus already holds item S3, with text "0".
    EXPECT_EQ(DdeBus::Instance().ItemText(QStringLiteral("DDE"), QStringLiteral("MAIN_DDES1_S3")), QStringLiteral("0"));

    // Two clients of one service and topic share a conversation; a topic
    // that differs in case is another conversation of the same topic.
    auto makeClient = [&](int y, const QString &topic, const QString &item) {
        // Clients use the bus's own service name, so they reach this process's server.
        auto *c = Place<TBT_DDE_Client>(root, 1800, y);
        c->Server = DdeBus::Instance().ServiceName();
        c->Topic = topic;
        c->Item = item;
        return c;
    };
    auto *a = makeClient(300, QStringLiteral("DDE"), QStringLiteral("MAIN_DDES1_S0"));
    auto *b = makeClient(900, QStringLiteral("DDE"), QStringLiteral("MAIN_DDES1_S1"));
    auto *other = makeClient(1500, QStringLiteral("dde"), QStringLiteral("MAIN_DDES1_S0"));
    root.PrepareSimulation();
    // a and b share the "DDE" conversation, while other's "dde" makes a second one.
    EXPECT_EQ(DdeServices::Instance().Conversations().size(), 2u);
    EXPECT_EQ(a->Conversation(), b->Conversation());
    EXPECT_TRUE(a->Connected());
    EXPECT_TRUE(other->Connected());
    // A few steps let the text pass from probe to server item to client output.
    for (int i = 0; i < 3; ++i)
        root.SimStep();
    EXPECT_EQ(a->Output(0).Text, QStringLiteral("hello"));
    EXPECT_EQ(other->Output(0).Text, QStringLiteral("hello"));
    EXPECT_EQ(b->Output(0).Text, QString()); // S1 is unconnected: its text is empty
    source = QStringLiteral("world");
    for (int i = 0; i < 3; ++i)
        root.SimStep();
    EXPECT_EQ(a->Output(0).Text, QStringLiteral("world"));
    // StopAll ends every conversation and disconnects the clients.
    root.StopAll();
    EXPECT_TRUE(DdeServices::Instance().Conversations().empty());
    EXPECT_FALSE(a->Connected());
}

// Service, topic and item names are matched without regard to case: a
// client that names them in capitals (as release 3.0's client form stores
// them) or in small letters reads a server of its own program.
TEST_F(Dde, ClientReachesItsOwnProgramsServerWhateverTheCaseOfTheNames)
{
    // Release 3.0 is tried with capitals only; 4.0 is tried with both cases.
    const struct {
        const char *program;
        ReleaseInfo release;
        bool capitals;
    } cases[] = {{"zentrova30", Release::Release30(), true}, {"zentrova40", Release::Release40(), false},
                 {"zentrova40", Release::Release40(), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.program) + (c.capitals ? " in capitals" : " in small letters"));
        const Release::Scoped edition(c.release);
        // Each case sets the bus's service name to the program name the client will ask for.
        DdeBus::Instance().SetServiceName(QString::fromLatin1(c.program));
        TPlatine sheet;
        sheet.Services.dde = &DdeServices::Instance();
        sheet.SimServices.dde = &DdeServices::Instance();
        auto *text = Place<TProbe>(sheet, 300, 300, 0, 1);
        text->Output(0).SetName(QStringLiteral("$T"));
        text->OnCalculate = [](TProbe &p) { p.WriteOutputText(0, QStringLiteral("hello")); };
        auto *server = Place<TBT_DDE_Server>(sheet, 900, 300);
        ConnectVia(sheet, text->Output(0), server->Input(0), 700);
        sheet.ReregisterDdeServers();
        ASSERT_FALSE(server->ItemNames().isEmpty());

        const auto cased = [&](const QString &name) { return c.capitals ? name.toUpper() : name.toLower(); };
        auto *client = Place<TBT_DDE_Client>(sheet, 1800, 300);
        client->Server = cased(QString::fromLatin1(c.program));
        client->Topic = cased(TBT_DDE_Server::TopicName());
        client->Item = cased(server->ItemNames()[0]);
        // At least one name must differ from what the bus holds, or case folding would not be
        // exercised.
        ASSERT_TRUE(client->Server != DdeBus::Instance().ServiceName() || client->Item != server->ItemNames()[0]);
        sheet.PrepareSimulation();
        EXPECT_TRUE(client->Connected());
        for (int i = 0; i < 3; ++i)
            sheet.SimStep();
        EXPECT_EQ(client->Output(0).Text, QStringLiteral("hello"));
        sheet.StopAll();
    }
    // Puts the bus's service name setting back, so later tests don't inherit the last case's name.
    DdeBus::Instance().SetServiceName(QString());
}

TEST_F(Dde, ItemsFollowLevelAndInputCount)
{
    auto *server = Place<TBT_DDE_Server>(root, 900, 300);
    server->Number = 3;
    // Two inputs give two items, and the level name comes before the server's own part.
    server->SetInputCount(2);
    server->SetLevelName(QStringLiteral("MAIN_MCR1"));
    server->CreateItems();
    EXPECT_EQ(server->ItemNames(), (QStringList{QStringLiteral("MAIN_MCR1_DDES3_S0"), QStringLiteral("MAIN_MCR1_DDES3_S1")}));
    // Number 0 clears the item list and takes the old items off the bus.
    server->Number = 0;
    server->CreateItems();
    EXPECT_TRUE(server->ItemNames().isEmpty());
    EXPECT_FALSE(DdeBus::Instance().HasItem(QStringLiteral("DDE"), QStringLiteral("MAIN_MCR1_DDES3_S0")));
}

TEST_F(Dde, ClientRecordAndRetryAfterThreeSeconds)
{
    TBT_DDE_Client client;
    client.Server = QStringLiteral("nobody");
    client.Topic = QStringLiteral("DDE");
    client.Item = QStringLiteral("x");
    QByteArray record;
    ValueWriter w(record);
    client.SaveToStream(w);
    // The client's record ends with its server, topic and item in that order, and the exact byte
    // match fixes how each string is stored.
    EXPECT_TRUE(record.endsWith(QByteArray("\x06\x06nobody\x06\x03" "DDE\x06\x01x", 16)));
    TBT_DDE_Client back;
    ValueReader r(record);
    back.LoadFromStream(r, 41);
    EXPECT_EQ(back.Server, QStringLiteral("nobody"));
    EXPECT_EQ(back.Item, QStringLiteral("x"));

    // A service that is not there: tried again 3000 ms after the last try,
    // whatever the tick count's value.
    DdeConversation conversation;
    // The tick count starts at 1234, not zero, so the retry timing can't depend on a zero start.
    clock.AdvanceMs(1234);
    client.Attach(&conversation, false);
    client.SimStart();
    // At SimStart's time no try has set the service yet, and 2999 ms later there is still none; at
    // 3000 ms the conversation names "nobody", and the absent service leaves it unconnected.
    client.Calculate();
    EXPECT_EQ(conversation.Service(), QString());
    clock.AdvanceMs(2999);
    client.Calculate();
    EXPECT_EQ(conversation.Service(), QString());
    clock.AdvanceMs(1);
    client.Calculate();
    EXPECT_EQ(conversation.Service(), QStringLiteral("nobody"));
    EXPECT_FALSE(client.Connected());
    client.SimStop();
}

// The other process: a server item "MAIN_DDES1_S0" with "hello", then
// "world" once a line arrives on its input; it ends when its input closes.
TEST(DdeChildProcess, Serve)
{
    // The variable is only set when Dde.TwoProcesses launches this binary, so a normal run skips.
    const QByteArray folder = qgetenv(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the other process of Dde.TwoProcesses";
    // The child shares the parent's socket folder and answers as zen_child.
    DdeBus::Instance().SetSocketFolder(QString::fromLocal8Bit(folder));
    DdeBus::Instance().SetServiceName(QStringLiteral("zen_child"));
    TBT_DDE_Server server;
    server.Number = 1;
    server.CreateItems();
    DdeBus::Instance().SetItem(QStringLiteral("DDE"), QStringLiteral("MAIN_DDES1_S0"), QStringLiteral("hello"));
    bool done = false;
    // Any data on stdin switches the item to "world"; a read returning 0 or less ends the wait
    // below.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            done = true;
        else
            DdeBus::Instance().SetItem(QStringLiteral("DDE"), QStringLiteral("MAIN_DDES1_S0"), QStringLiteral("world"));
    });
    // READY tells the parent the item exists, and the flush is needed because stdout is a pipe.
    printf("READY\n");
    fflush(stdout);
    // Runs the event loop until stdin closes, at most 20 s; a timeout fails the child and so its
    // exit code.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
}

TEST_F(Dde, TwoProcesses)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), folder.path());
    child.setProcessEnvironment(env);
    // Starts this same test binary, filtered to the child test.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DdeChildProcess.Serve")});
    ASSERT_TRUE(child.waitForStarted(5000));
    // Waiting for READY keeps the client from connecting before the child's item exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.readAllStandardOutput().contains("READY"); }, 10000));

    // A client component of this process reads the other process's item.
    // Its names in other cases than the other process gives them.
    auto *client = Place<TBT_DDE_Client>(root, 1800, 300);
    // These names differ in case from how the child registers them, so matching across processes
    // must ignore case.
    client->Server = QStringLiteral("ZEN_CHILD");
    client->Topic = QStringLiteral("dde");
    client->Item = QStringLiteral("main_ddes1_s0");
    root.PrepareSimulation();
    ASSERT_TRUE(client->Connected());
    // The value comes from the other process, so steps repeat until it arrives or 5 s pass.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        root.SimStep();
        return client->Output(0).Text == QLatin1String("hello");
    }, 5000));
    child.write("set\n");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        root.SimStep();
        return client->Output(0).Text == QLatin1String("world");
    }, 5000));
    root.StopAll();
    // Closing stdin ends the child's wait; exit code 0 means its assertion held.
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

} // namespace

#include "core/text/Translator.h"
#include "support/ScriptedPropertyDialog.h"

namespace {

// Eight inputs chosen in the server's dialog give eight items at once.
TEST(DdeDialogs, ServerInputCountAndClientRows)
{
    // Rows are found by their translated labels, so the translations must be built first.
    Translator::BuildTranslations();
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &d) {
        // Value 7 in the inputs row gives eight inputs, as the checks below show.
        d.Value(d.FindRow(Translator::Translate(QStringLiteral("Eingänge")))).Number = 7;
        d.Choose(PropertyDialog::mrOK);
    };
    TBT_DDE_Server server;
    server.Number = 2;
    EXPECT_EQ(server.EditProperties(), PropertyDialog::mrOK);
    // Eight inputs give eight items, S0 to S7, under server number 2.
    EXPECT_EQ(server.InputCount, 8);
    ASSERT_EQ(server.ItemNames().size(), 8);
    EXPECT_EQ(server.ItemNames()[7], QStringLiteral("MAIN_DDES2_S7"));
    EXPECT_EQ(user.LastHelpContext, 18859);

    user.OnShow = [](ScriptedPropertyDialog &d) {
        d.Value(d.FindRow(Translator::Translate(QStringLiteral("Server")))).Text = QStringLiteral("Excel");
        d.Value(d.FindRow(Translator::Translate(QStringLiteral("Thema")))).Text = QStringLiteral("Sheet1");
        d.Value(d.FindRow(Translator::Translate(QStringLiteral("Objekt")))).Text = QStringLiteral("R1C1");
        d.Choose(PropertyDialog::mrOK);
    };
    // The client's dialog rows write straight into Server, Topic and Item.
    TBT_DDE_Client client;
    client.EditProperties();
    EXPECT_EQ(client.Server, QStringLiteral("Excel"));
    EXPECT_EQ(client.Topic, QStringLiteral("Sheet1"));
    EXPECT_EQ(client.Item, QStringLiteral("R1C1"));
}

} // namespace
