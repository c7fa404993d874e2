// The e-mail component against the tests' SMTP server on 127.0.0.1: plain,
// STARTTLS and TLS, LOGIN, parameters, attachments, refusals and reports,
// a step that never waits; the message form, the record and the dialog.
#include "OutsideTestSupport.h"
#include "SmtpTestServer.h"
#include "TrustSupport.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/email/MailAccounts.h"
#include "support/FakeSecretStore.h"
#include "components/panel_io/email/MailMessage.h"
#include "components/panel_io/email/SmtpTransfer.h"
#include "core/sheet/Platine.h"
#include "support/SimHarness.h"
#include "core/files/SaveFile.h"
#include "support/ReadOnlySaves.h"
#include "support/TestSupport.h"
#include <QFileInfo>
#include <sys/stat.h>
#include <QTcpServer>

using testsupport::FileBytes;

using namespace simharness;

namespace {

// A circuit that drives the mail component's inputs: "|SND" as a level, the
// other inputs as texts.
class MailBench {
public:
    // Builds a circuit in which a probe with no inputs and one output per mail input drives the
    // mail component. Inputs are "|SND", "$TO", "$SUB" and then the parameters, so 12 parameters
    // give 15 inputs. Settings, certificate trust, secret store and reporter are all process-wide,
    // and the destructor must undo them.
    explicit MailBench(int port, int parameters = 2)
    {
        // The second time-out is the one StepNeverWaitsForTheNetwork lowers to 1500 so that a
        // server which never answers runs out of time.
        SmtpTransfer::SetTimeouts(5000, 20000);
        // Lets the transfer accept the test server's certificate. s_certDir must already exist, so
        // a bench can only be built inside the EmailSend suite, after SetUpTestSuite.
        SmtpTransfer::SetExtraCaFile(s_certDir->filePath(QStringLiteral("cert.pem")));
        // Account settings go to this bench's temporary folder, never the user's. The destructor
        // clears the folder again.
        MailAccounts::SetFolder(m_settings.path());
        SecretStore::Install(std::make_unique<FakeSecretStore>(false));
        // Texts has one slot per input. Slot 0 is unused because output 0 is the level, so with 12
        // parameters Texts[3] feeds "$P1" and Texts[14] feeds "$P12".
        const int inputs = 3 + parameters;
        Texts.resize(size_t(inputs));
        source = Place<TProbe>(root, 100, 100, 0, inputs);
        // Only the outputs from 1 on get "$T" names, making them text outputs; output 0 stays a
        // level for "|SND".
        for (int i = 1; i < inputs; ++i)
            source->Output(i).SetName(QStringLiteral("$T%1").arg(i)); // text outputs
        // Send and Texts are read on every calculation, so a test changes them between steps and
        // the next SimStep carries the new values to the mail inputs.
        source->OnCalculate = [this](TProbe &p) {
            p.WriteOutputValue(0, Send);
            for (int i = 1; i < p.OutputCount; ++i)
                p.WriteOutputText(i, Texts[size_t(i)]);
        };
        mail = Place<TBTEmailSenden>(root, 700, 100);
        // The input count is set before the stubs and wires, so the extra parameter pins exist
        // when they are connected.
        mail->SetInputCount(inputs);
        root.CreatePinStubs(mail);
        for (int i = 0; i < inputs; ++i)
            ConnectVia(root, source->Output(i), mail->Input(i), 400 + 10 * i);
        mail->SmtpHost = QStringLiteral("127.0.0.1");
        mail->SmtpPort = port;
        mail->SenderAddress = QStringLiteral("plant@example.org");
        mail->Body = {QStringLiteral("Hello")};
        // Every run message lands in Reports, which the tests count.
        RunMessages::SetReporter([this](const QString &t) { Reports.append(t); });
        root.PrepareSimulation();
    }
    // The circuit is stopped first so that no transfer is still running while the global settings
    // below are put back.
    ~MailBench()
    {
        root.StopAll();
        SecretStore::Install(nullptr);
        RunMessages::SetReporter({});
        // StartTlsWithLoginAndImplicitTls points the implicit-TLS port at its own server, so each
        // bench restores 465 here.
        SmtpTransfer::SetImplicitTlsPort(465);
        MailAccounts::SetFolder(QString());
    }
    // One falling edge of "|SND".
    void Pulse()
    {
        // The value 5 serves as the high level. The first step raises "|SND" and the second lowers
        // it, which gives the falling edge that starts a send.
        Send = 5;
        root.SimStep();
        Send = 0;
        root.SimStep();
    }

    // The temporary folder is on the heap so it outlives every bench of the suite. The ASSERT only
    // leaves this function on failure; tests then meet a null folder.
    static void MakeCertificate()
    {
        s_certDir = new QTemporaryDir;
        ASSERT_FALSE(SmtpTestServer::MakeCertificate(*s_certDir).isEmpty()) << "openssl could not make a certificate";
    }
    static void DropCertificate()
    {
        delete s_certDir;
        s_certDir = nullptr;
    }
    // Valid only between MakeCertificate and DropCertificate.
    static const QTemporaryDir &CertDir() { return *s_certDir; }

    // Declared before root, so it is built before the circuit and destroyed after it.
    TrustReset trust;
    TPlatine root;
    TProbe *source = nullptr;
    TBTEmailSenden *mail = nullptr;
    Extended Send = 0;
    std::vector<QString> Texts;
    QStringList Reports;

private:
    QTemporaryDir m_settings;
    // One folder shared by all benches and owned by the suite, not by any bench.
    static inline QTemporaryDir *s_certDir = nullptr;
};

class EmailSend : public ::testing::Test {
protected:
    // One certificate, made once, serves every test of the suite.
    static void SetUpTestSuite() { MailBench::MakeCertificate(); }
    static void TearDownTestSuite() { MailBench::DropCertificate(); }
};

// The text between the blank line after the server's header lines and the
// end: the message as it arrived.
QByteArray Data(const QByteArray &stored)
{
    // Without a blank line, indexOf gives -1 and mid(1) returns everything but the first byte, so
    // the checks below then search the headers too.
    return stored.mid(stored.indexOf("\n\n") + 2);
}

TEST_F(EmailSend, FallingEdgeSendsWithParametersAndAttachments)
{
    SmtpTestServer server(SmtpTestServer::Mode::Plain, MailBench::CertDir());
    ASSERT_GT(server.Port, 0);
    // 12 parameters, so "$P12" exists and is fed by Texts[14].
    MailBench bench(server.Port, 12);
    QTemporaryDir files;
    const QString attachment = files.filePath(QStringLiteral("report.csv"));
    {
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("t;level\n1;21.5\n");
    }
    // The blank entry gives no recipient and the spaces around the other are dropped, as the RCPT
    // lines below show.
    bench.mail->Recipients = {QStringLiteral("   "), QStringLiteral(" list@example.org ")};
    bench.mail->Body = {QStringLiteral("Level $P1 and $P12"), QStringLiteral(".starts with a dot")};
    // The missing file is left out without a report, as the empty Reports check confirms.
    bench.mail->Attachments = {attachment, files.filePath(QStringLiteral("missing.txt"))};
    bench.Texts[1] = QStringLiteral(" to@example.org");
    // A non-ASCII subject has to arrive as a UTF-8 Base64 encoded word, as checked below.
    bench.Texts[2] = QStringLiteral("Füllstand");
    bench.Texts[3] = QStringLiteral("21.5");
    bench.Texts[14] = QStringLiteral("x");

    bench.root.SimStep(); // "|SND" low at the start: the last state was low
    bench.Pulse();
    // Waits until the component's own transfers have ended, and only then for the server's count.
    ASSERT_TRUE(bench.mail->WaitForMails(20000));
    ASSERT_TRUE(server.WaitForMails(1));
    const QByteArray stored = server.Mails().first();
    // The envelope lists the configured recipients before the "$TO" input, and each address
    // appears trimmed.
    EXPECT_TRUE(stored.startsWith("FROM <plant@example.org>\nRCPT <list@example.org>\nRCPT <to@example.org>\n"))
        << stored.left(200).toStdString();
    const QByteArray data = Data(stored);
    // "$P12" became "x", not "21.52", and the line that starts with a dot arrives as written.
    EXPECT_TRUE(data.contains("Level 21.5 and x\r\n.starts with a dot\r\n")) << data.toStdString();
    EXPECT_TRUE(data.contains("Subject: =?UTF-8?B?" + QStringLiteral("Füllstand").toUtf8().toBase64() + "?="));
    EXPECT_TRUE(data.contains("From: \"@mail\" <plant@example.org>"));
    EXPECT_TRUE(data.contains("filename=\"report.csv\""));
    EXPECT_TRUE(data.contains(QByteArray("t;level\n1;21.5\n").toBase64()));
    EXPECT_FALSE(data.contains("missing.txt"));
    EXPECT_TRUE(bench.Reports.isEmpty()) << bench.Reports.join(QLatin1Char('\n')).toStdString();

    // Held low: nothing more; the next falling edge sends again.
    bench.root.SimStep();
    // The held-low step sent nothing, and this new falling edge must give a second mail.
    bench.Pulse();
    ASSERT_TRUE(server.WaitForMails(2));
}

TEST_F(EmailSend, StartTlsWithLoginAndImplicitTls)
{
    // Each mode gets its own server and bench, and the bench destructor restores the implicit-TLS
    // port between them.
    for (const auto mode : {SmtpTestServer::Mode::StartTls, SmtpTestServer::Mode::Tls}) {
        SmtpTestServer server(mode, MailBench::CertDir(), QStringLiteral("plant"), QStringLiteral("s3cret"));
        ASSERT_GT(server.Port, 0);
        MailBench bench(server.Port);
        // In Tls mode the transfer speaks TLS from the first byte only on the implicit-TLS port,
        // so that port is set to the server's random one.
        if (mode == SmtpTestServer::Mode::Tls)
            SmtpTransfer::SetImplicitTlsPort(server.Port);
        bench.mail->UserName = QStringLiteral("plant");
        bench.mail->Password = QStringLiteral("s3cret");
        bench.Texts[1] = QStringLiteral("to@example.org");
        bench.Pulse();
        ASSERT_TRUE(server.WaitForMails(1)) << bench.Reports.join(QLatin1Char('\n')).toStdString();
        // The server records the login name and whether TLS was in use. Both modes must log in
        // over TLS.
        EXPECT_TRUE(server.Mails().first().contains("USER plant\nTLS 1\n"));
        EXPECT_TRUE(bench.Reports.isEmpty());
    }
}

// A password kept in the secret store is fetched when the mail is sent.
TEST_F(EmailSend, PasswordFromTheSecretStoreLogsIn)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls, MailBench::CertDir(), QStringLiteral("plant"),
                          QStringLiteral("s3cret"));
    MailBench bench(server.Port);
    auto store = std::make_unique<FakeSecretStore>(true);
    FakeSecretStore *fake = store.get();
    // Replaces the unavailable store the bench installed; the bench destructor uninstalls it.
    SecretStore::Install(std::move(store));
    bench.mail->UserName = QStringLiteral("plant");
    bench.mail->Password = QStringLiteral("s3cret");
    bench.mail->KeepPasswordOutOfProject = true;
    // With the password kept out of the project, Store puts it into the fake store, as the size
    // check shows.
    ASSERT_TRUE(MailAccounts::Store(bench.mail->Account()));
    ASSERT_EQ(fake->secrets.size(), 1);
    bench.mail->Password.clear(); // as a project read leaves it
    bench.Texts[1] = QStringLiteral("to@example.org");
    // The send has to fetch the password from the store, because the component no longer holds it.
    bench.Pulse();
    ASSERT_TRUE(server.WaitForMails(1)) << bench.Reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(server.Mails().first().contains("USER plant\nTLS 1\n"));
}

TEST_F(EmailSend, RefusedLoginIsReportedOncePerRun)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls, MailBench::CertDir(), QStringLiteral("plant"),
                          QStringLiteral("s3cret"));
    MailBench bench(server.Port);
    bench.mail->UserName = QStringLiteral("plant");
    bench.mail->Password = QStringLiteral("wrong");
    bench.Texts[1] = QStringLiteral("to@example.org");
    bench.Pulse();
    // Both edges fail to log in, yet only one report is expected for the run.
    bench.Pulse();
    ASSERT_TRUE(bench.mail->WaitForMails(20000));
    // One more step after both transfers have ended, so the count covers everything they produced.
    bench.root.SimStep();
    ASSERT_EQ(bench.Reports.size(), 1);
    EXPECT_TRUE(bench.Reports[0].startsWith(QStringLiteral("@mail1: "))) << bench.Reports[0].toStdString();
    // The refused password must not appear in the report.
    EXPECT_FALSE(bench.Reports[0].contains(QStringLiteral("wrong")));
    EXPECT_TRUE(server.Mails().isEmpty());
}

TEST_F(EmailSend, NoPasswordInClearUnlessTheUserAllowsIt)
{
    SmtpTestServer server(SmtpTestServer::Mode::Plain, MailBench::CertDir(), QStringLiteral("plant"),
                          QStringLiteral("s3cret"));
    MailBench bench(server.Port);
    bench.mail->UserName = QStringLiteral("plant");
    bench.mail->Password = QStringLiteral("s3cret");
    bench.Texts[1] = QStringLiteral("to@example.org");
    // A plain server offers no TLS, so the login is refused before anything is sent, with one
    // report and no mail.
    bench.Pulse();
    ASSERT_TRUE(bench.mail->WaitForMails(20000));
    EXPECT_EQ(bench.Reports.size(), 1);
    EXPECT_TRUE(server.Mails().isEmpty());

    // Once plain login is allowed, the same server accepts the mail, recorded as "TLS 0".
    bench.mail->AllowPlainLogin = true;
    bench.Pulse();
    ASSERT_TRUE(server.WaitForMails(1));
    EXPECT_TRUE(server.Mails().first().contains("USER plant\nTLS 0\n"));
}

TEST_F(EmailSend, UnreachableServerIsReported)
{
    // Takes a free port from a listener and closes it, so the connection attempt is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int port = closed.serverPort();
    closed.close(); // nothing listens there now
    MailBench bench(port);
    bench.Texts[1] = QStringLiteral("to@example.org");
    bench.Pulse();
    ASSERT_TRUE(bench.mail->WaitForMails(20000));
    EXPECT_EQ(bench.Reports.size(), 1);
}

// A server that accepts and never answers: the step goes on while the
// transfer waits, and the time-out is reported.
TEST_F(EmailSend, StepNeverWaitsForTheNetwork)
{
    // Listens but never reads or writes, so the transfer waits for a greeting that never comes.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    MailBench bench(silent.serverPort());
    // Set after the bench, whose constructor would otherwise put back the 20000.
    SmtpTransfer::SetTimeouts(5000, 1500);
    bench.Texts[1] = QStringLiteral("to@example.org");
    bench.Pulse();
    // A zero wait returns at once. The transfer is still running although Pulse's steps have
    // already returned.
    EXPECT_FALSE(bench.mail->WaitForMails(0)); // still waiting for the greeting
    // These steps have to run while the transfer still waits, and the 1500 time-out ends it during
    // or after them.
    for (int i = 0; i < 100; ++i)
        bench.root.SimStep();
    EXPECT_TRUE(bench.mail->WaitForMails(20000));
    EXPECT_EQ(bench.Reports.size(), 1);
}

TEST_F(EmailSend, InjectedHeadersAndBadAddressesAreRefused)
{
    SmtpTestServer server(SmtpTestServer::Mode::Plain, MailBench::CertDir());
    MailBench bench(server.Port);
    // The configured recipient is valid, so the mail still goes out despite the bad input.
    bench.mail->Recipients = {QStringLiteral("ok@example.org")};
    // Carriage return and line feed make this "$TO" an invalid address. It is dropped and
    // reported, and no "Bcc" recipient comes from it.
    bench.Texts[1] = QStringLiteral("a@example.org\r\nBcc: evil@example.net");
    bench.Texts[2] = QStringLiteral("Alarm\r\nBcc: evil@example.net");
    bench.Pulse();
    ASSERT_TRUE(server.WaitForMails(1));
    const QByteArray stored = server.Mails().first();
    EXPECT_FALSE(stored.contains("RCPT <a@example.org")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("\r\nBcc:"));
    // The control characters are removed from the subject, so the injected text stays inside the
    // single Subject line.
    EXPECT_TRUE(Data(stored).contains("Subject: AlarmBcc: evil@example.net\r\n"));
    EXPECT_EQ(bench.Reports.size(), 1); // the bad recipient
}

TEST(MailMessage, AddressesAndHeaderTexts)
{
    // "a@b" passes without a dot in the domain. "a@-bad.org" fails on the hyphen that starts the
    // domain.
    const std::pair<const char *, bool> addresses[] = {
        {"a@example.org", true},      {"first.last+tag@sub.example.org", true},
        {"a@b", true},                {"", false},
        {"no-at-sign", false},        {"a b@example.org", false},
        {"<a@example.org>", false},   {"a@example.org,b@example.org", false},
        {"a@example.org\r\n", false}, {"a@-bad.org", false},
    };
    for (const auto &[address, valid] : addresses)
        EXPECT_EQ(TMailMessage::ValidAddress(QString::fromLatin1(address)), valid) << address;
    // Carriage return, line feed, tab and DEL are all dropped.
    EXPECT_EQ(TMailMessage::HeaderText(QStringLiteral("a\r\nb\tc\x7f")), QStringLiteral("abc"));
    EXPECT_EQ(TMailMessage::EncodeHeader(QStringLiteral("plain")), QByteArray("plain"));
    // 40 copies of U+00E4 are 80 UTF-8 bytes. That is more than one 45-byte word holds, so at
    // least two encoded words joined by CRLF and a space are expected.
    const QByteArray encoded = TMailMessage::EncodeHeader(QString(40, QChar(0x00E4)));
    EXPECT_TRUE(encoded.startsWith("=?UTF-8?B?"));
    EXPECT_TRUE(encoded.contains("?=\r\n =?UTF-8?B?")); // folded into words of at most 45 bytes
}

TEST(MailMessage, ParametersHighestNumberFirst)
{
    QStringList params;
    for (int i = 1; i <= 12; ++i)
        params.append(QStringLiteral("p%1").arg(i));
    params[0] = QStringLiteral("21.5");
    params[11] = QStringLiteral("x");
    // "$P12" is replaced before "$P1"; otherwise it would read "21.52". Lowercase "$p1" stays.
    // "$P13" has no 13th parameter, so its "$P1" part becomes "21.5", which gives "21.53".
    EXPECT_EQ(SubstituteParameters({QStringLiteral("$P1 $P12 $P2$P1"), QStringLiteral("$p1 $P13")}, params),
              (QStringList{QStringLiteral("21.5 x p221.5"), QStringLiteral("$p1 21.53")}));
}

// Fields after the component part, in order: host, port, user, password, sender, body line count
// and lines, attachment count and paths. Recipients are not written.
QByteArray RecordTail(const char *password)
{
    return StringBytes("mail.example.org") + IntegerBytes(587) + StringBytes("plant") + StringBytes(password) +
           StringBytes("plant@example.org") + IntegerBytes(2) + StringBytes("Level $P1") + StringBytes("bye") +
           IntegerBytes(1) + StringBytes("/tmp/a.csv");
}

class EmailRecord : public ::testing::Test {
protected:
    void SetUp() override { MailAccounts::SetFolder(settings.path()); }
    void TearDown() override { MailAccounts::SetFolder(QString()); }
    QTemporaryDir settings;
    ScopedSecretStore secrets; // none runs, unless a test says so

    // Recipients is set only to show that the record leaves it out.
    std::unique_ptr<TBTEmailSenden> Filled()
    {
        auto mail = MakeBauteil<TBTEmailSenden>();
        mail->SmtpHost = QStringLiteral("mail.example.org");
        mail->SmtpPort = 587;
        mail->UserName = QStringLiteral("plant");
        mail->Password = QStringLiteral("s3cret");
        mail->SenderAddress = QStringLiteral("plant@example.org");
        mail->Body = {QStringLiteral("Level $P1"), QStringLiteral("bye")};
        mail->Attachments = {QStringLiteral("/tmp/a.csv")};
        mail->Recipients = {QStringLiteral("not@saved.org")};
        return mail;
    }
};

TEST_F(EmailRecord, LayoutWithPasswordAndRoundTrip)
{
    auto mail = Filled();
    QByteArray bytes;
    ValueWriter writer(bytes);
    mail->SaveToStream(writer);
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*mail) + RecordTail("s3cret")).toHex(' '));

    auto back = MakeBauteil<TBTEmailSenden>();
    ValueReader reader(bytes);
    // The load must consume exactly the written bytes, so AtEnd has to be true.
    back->LoadFromStream(reader, 41);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back->Password, QStringLiteral("s3cret"));
    EXPECT_EQ(back->SmtpPort, 587);
    EXPECT_EQ(back->Body, mail->Body);
    EXPECT_EQ(back->Attachments, mail->Attachments);
    EXPECT_TRUE(back->Recipients.isEmpty());
    EXPECT_FALSE(back->KeepPasswordOutOfProject);
}

// With the password kept out of the project, the record carries an empty password and the account
// file holds it. The file and its folder must give group and others no access.
TEST_F(EmailRecord, PasswordKeptInTheUsersSettings)
{
    auto mail = Filled();
    mail->KeepPasswordOutOfProject = true;
    ASSERT_TRUE(MailAccounts::Store(mail->Account()));
    QByteArray bytes;
    ValueWriter writer(bytes);
    mail->SaveToStream(writer);
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*mail) + RecordTail("")).toHex(' '));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(MailAccounts::FileName()).permissions() & others, QFile::Permissions());
    EXPECT_TRUE(QFileInfo(MailAccounts::FileName()).permissions() & QFile::ReadOwner);
    EXPECT_EQ(QFileInfo(settings.path()).permissions() & others, QFile::Permissions());

    EXPECT_TRUE(FileBytes(MailAccounts::FileName()).contains("s3cret"));

    auto back = MakeBauteil<TBTEmailSenden>();
    ValueReader reader(bytes);
    // After the load, the password is found through the account in the settings file.
    back->LoadFromStream(reader, 41);
    EXPECT_TRUE(back->KeepPasswordOutOfProject);
    EXPECT_EQ(MailAccounts::Password(back->Account()), QStringLiteral("s3cret"));
}

// A built program's own account file is made new, the owner's alone
// whatever the process's mask, before the passwords go in; a file already
// in its place (or a link there) is neither written into nor changed.
TEST_F(EmailRecord, ABuiltProgramsAccountFileIsMadeNewForTheOwnerAlone)
{
    auto mail = Filled();
    QTemporaryDir program;
    const QString folder = program.filePath(QStringLiteral("Settings"));
    // A zero mask lets the code's own choice of mode show: 0600 must be set by StoreIn itself, not
    // left to the mask. The old mask is restored at once.
    const mode_t mask = ::umask(0);
    const bool stored = MailAccounts::StoreIn(folder, {mail->Account()});
    ::umask(mask);
    ASSERT_TRUE(stored);
    const QString file = MailAccounts::FileNameIn(folder);
    EXPECT_EQ(testsupport::ModeOf(file), 0600);
    EXPECT_TRUE(FileBytes(file).contains("s3cret"));

    // Two things already sitting where the file goes, each with other content and mode 0644.
    // StoreIn must refuse both and change neither.
    const struct {
        const char *name;
        std::function<void(const QString &path)> place;
    } there[] = {
        {"a file", [](const QString &path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[other]\r\nkept=1\r\n");
             f.close();
             ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
         }},
        {"a link", [&program](const QString &path) {
             QFile f(program.filePath(QStringLiteral("elsewhere.ini")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[other]\r\nkept=1\r\n");
             f.close();
             ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
             ASSERT_TRUE(QFile::link(f.fileName(), path));
         }},
    };
    for (const auto &row : there) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row left, whether a file or a link.
        QFile::remove(file);
        row.place(file);
        // For the link row this is the link's target, which must keep its content and mode.
        const QString real = SaveFile::FollowLinks(file);
        EXPECT_FALSE(MailAccounts::StoreIn(folder, {mail->Account()}));
        EXPECT_EQ(FileBytes(real), QByteArray("[other]\r\nkept=1\r\n"));
        EXPECT_EQ(testsupport::ModeOf(real), 0644);
    }
}

// Where the desktop's secret store runs, the password goes there and the
// settings file only says so; forgetting the account clears it there too.
TEST_F(EmailRecord, PasswordKeptInTheDesktopsSecretStore)
{
    // With an available store, the password goes there under a key built from host, port and user,
    // and not into the file.
    secrets.fake->available = true;
    auto mail = Filled();
    mail->KeepPasswordOutOfProject = true;
    ASSERT_TRUE(MailAccounts::Store(mail->Account()));
    EXPECT_EQ(secrets.fake->secrets.value(QStringLiteral("mail:mail.example.org:587:plant")), QStringLiteral("s3cret"));
    EXPECT_FALSE(FileBytes(MailAccounts::FileName()).contains("s3cret"));
    EXPECT_TRUE(MailAccounts::StorageText().contains(QStringLiteral("Passwortspeicher des Desktops")));

    QByteArray bytes;
    ValueWriter writer(bytes);
    mail->SaveToStream(writer);
    auto back = MakeBauteil<TBTEmailSenden>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, 41);
    EXPECT_TRUE(back->KeepPasswordOutOfProject);
    // The empty password is expected after the load; only the account lookup yields it.
    EXPECT_TRUE(back->Password.isEmpty()); // fetched when it is needed
    EXPECT_EQ(MailAccounts::Password(back->Account()), QStringLiteral("s3cret"));

    // Forget must clear the store entry as well as the account.
    ASSERT_TRUE(MailAccounts::Forget(back->Account()));
    EXPECT_TRUE(secrets.fake->secrets.isEmpty());
    EXPECT_FALSE(MailAccounts::HasPassword(back->Account()));

    // Without a store the dialog names the file.
    secrets.fake->available = false;
    EXPECT_TRUE(MailAccounts::StorageText().contains(MailAccounts::FileName()));
}

TEST_F(EmailRecord, DamagedLineCountsAreRefused)
{
    auto mail = MakeBauteil<TBTEmailSenden>();
    for (const int32_t count : {-1, 1000000}) {
        // The fields follow RecordTail's order up to the body line count, so -1 and 1000000 land
        // where the count is read.
        QByteArray bytes = ComponentPart(*mail) + StringBytes("h") + IntegerBytes(25) + StringBytes("") +
                           StringBytes("") + StringBytes("") + IntegerBytes(count) + StringBytes("x");
        ValueReader reader(bytes);
        EXPECT_THROW(mail->LoadFromStream(reader, 41), StreamError) << count;
    }
}

class EmailDialog : public OutsideDialogTest {
protected:
    void SetUp() override
    {
        OutsideDialogTest::SetUp();
        MailAccounts::SetFolder(settings.path());
        // The store is unavailable, so a kept password goes to the account file.
        SecretStore::Install(std::make_unique<FakeSecretStore>(false));
        RunMessages::SetReporter([this](const QString &t) { reports.append(t); });
    }
    void TearDown() override
    {
        RunMessages::SetReporter({});
        MailAccounts::SetFolder(QString());
        SecretStore::Install(nullptr);
        OutsideDialogTest::TearDown();
    }
    QTemporaryDir settings;
    QStringList reports;
};

// The SMTP port is a whole-number row of the TCP ports: one OK takes it with
// the rest of the dialog, and nothing is refused.
TEST_F(EmailDialog, ThePortIsAWholeNumberRowTakenWithTheRest)
{
    auto mail = MakeBauteil<TBTEmailSenden>();
    int shown = 0;
    // Counts how often the dialog opens, and checks that the port row is a 1–65535 spin box that
    // starts at the default 25.
    user.OnShow = [&shown](ScriptedPropertyDialog &dlg) {
        ++shown;
        const int port = dlg.FindRow(QStringLiteral("Port"));
        ASSERT_GE(port, 0);
        EXPECT_EQ(dlg.Row(port).Kind, TPropKind::Spin);
        EXPECT_EQ(dlg.Row(port).Minimum, 1);
        EXPECT_EQ(dlg.Row(port).Maximum, 65535);
        EXPECT_EQ(dlg.Row(port).Value.Number, 25);
        dlg.Value(port).Number = 587;
        dlg.Value(dlg.FindRow(QStringLiteral("Server"))).Text = QStringLiteral("smtp.example.org");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(mail->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(mail->SmtpPort, 587);
    EXPECT_EQ(mail->SmtpHost, QStringLiteral("smtp.example.org"));
}

TEST_F(EmailDialog, RowsPasswordMaskedAndParameterInputs)
{
    auto mail = MakeBauteil<TBTEmailSenden>();
    // Three fixed inputs plus five parameters.
    mail->SetInputCount(8); // five parameters
    mail->Password = QStringLiteral("s3cret");
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int password = dlg.FindRow(QStringLiteral("Password"));
        ASSERT_GE(password, 0);
        EXPECT_TRUE(dlg.Row(password).Masked);
        EXPECT_EQ(dlg.Row(0).Name, QStringLiteral("Eingänge"));
        // The first row shows the number of parameters, not of inputs. Setting it to 2 gives an
        // InputCount of 5.
        EXPECT_EQ(dlg.Row(0).Value.Number, 5);
        EXPECT_EQ(dlg.Row(0).Minimum, 1);
        EXPECT_EQ(dlg.Row(0).Maximum, 20);
        dlg.Value(0).Number = 2;
        // The kept-out password has to be stored with the account when OK is chosen, as the
        // Password lookup below confirms.
        dlg.Value(dlg.FindRow(QStringLiteral("Passwort nicht im Projekt speichern"))).Checked = true;
        dlg.Choose(PropertyDialog::mrOK);
    };
    mail->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18567);
    EXPECT_EQ(mail->InputCount, 5);
    QStringList names;
    for (const auto &pin : mail->Inputs)
        names.append(pin->Name);
    EXPECT_EQ(names, (QStringList{"|SND", "$TO", "$SUB", "$P1", "$P2"}));
    EXPECT_TRUE(mail->KeepPasswordOutOfProject);
    EXPECT_EQ(MailAccounts::Password(mail->Account()), QStringLiteral("s3cret"));
    EXPECT_TRUE(reports.isEmpty());
}

} // namespace
