/*
 * Turns a falling edge on the send input into an e-mail. Calculate watches for the edge, and Send
 * gathers the recipients, the sender, the subject and the body with its parameters filled in, then
 * hands a job to a TMailWorker that is created on first use. CollectResults fetches results from
 * the worker's thread at each step, at SimStop and in WaitForMails, and ReportOnce reports the
 * failures. The project stream keeps host, port, user, sender, body and attachments. A kept-out
 * password and the plain-login permission live in MailAccounts' settings, which are written after
 * a confirmed edit. TakeStoredPassword fetches a kept-out password only before editing or sending.
 */
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/email/MailAccounts.h"
#include "components/panel_io/email/MailMessage.h"
#include "components/panel_io/email/MailWorker.h"
#include "components/panel_io/RunMessages.h"
#include "core/paint/CanvasText.h"
#include "core/program/MainState.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "core/files/WinPath.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>

namespace {

using Translator::T;

// Chooses among the German, English and French texts by the current language; the literals are
// read as UTF-8 because they hold accented letters.
QString Pick(const char *de, const char *en, const char *fr)
{
    return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
}

} // namespace

TBTEmailSenden::TBTEmailSenden()
{
    // Three fixed inputs (send, recipient, subject) plus one parameter input, the smallest count
    // that LoadFromStream and the dialog allow.
    SetInputCount(4);
    SetOutputCount(0);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("@mail"));
    HasProperties = true;
    HelpId = 18567;
}

TBTEmailSenden::~TBTEmailSenden() = default;

TSmtpAccount TBTEmailSenden::Account() const
{
    // The values follow TSmtpAccount's field order: host, port, user, password, plain-login
    // permission.
    return {SmtpHost, SmtpPort, UserName, Password, AllowPlainLogin};
}

std::vector<TSmtpAccount> TBTEmailSenden::KeptOutAccounts(const std::vector<const TIOBauteil *> &components)
{
    std::vector<TSmtpAccount> accounts;
    for (const TIOBauteil *c : components) {
        const auto *mail = dynamic_cast<const TBTEmailSenden *>(c);
        // Only e-mail components whose password is kept out of the project and is currently held
        // in Password count; one whose Password is still empty adds nothing.
        if (!mail || !mail->KeepPasswordOutOfProject || mail->Password.isEmpty())
            continue;
        const TSmtpAccount account = mail->Account();
        // Accounts match on host, port and user alone, so when two components share an account the
        // password of the first one found is kept.
        const bool known = std::any_of(accounts.begin(), accounts.end(), [&](const TSmtpAccount &a) {
            return a.Host == account.Host && a.Port == account.Port && a.UserName == account.UserName;
        });
        if (!known)
            accounts.push_back(account);
    }
    return accounts;
}

void TBTEmailSenden::SaveToStream(ValueWriter &writer) const
{
    // The base class's fields come first, then seven values in the order LoadFromStream reads
    // them; Recipients, KeepPasswordOutOfProject and AllowPlainLogin are not written.
    TLogicComponent::SaveToStream(writer);
    writer.WriteString(SmtpHost);
    writer.WriteInteger(SmtpPort);
    writer.WriteString(UserName);
    // The format has a place for the password; it stays empty when the user
    // keeps the password in the settings instead.
    writer.WriteString(KeepPasswordOutOfProject ? QString() : Password);
    writer.WriteString(SenderAddress);
    writer.WriteStringList(Body);
    writer.WriteStringList(Attachments);
}

void TBTEmailSenden::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // A count out of range is clamped to 4..23 (three fixed inputs plus 1 to 20 parameters); e.g.
    // a stored 30 becomes 23 and a stored 2 becomes 4.
    if (InputCount < 4 || InputCount > kFixedInputs + kMaxParameters)
        SetInputCount(std::clamp(InputCount, 4, kFixedInputs + kMaxParameters));
    SmtpHost = reader.ReadString();
    SmtpPort = reader.ReadInteger();
    UserName = reader.ReadString();
    Password = reader.ReadString();
    SenderAddress = reader.ReadString();
    Body = reader.ReadStringList();
    Attachments = reader.ReadStringList();
    // The settings entry is looked up by host, port and user, so it can only be built after those
    // have been read.
    const TSmtpAccount account = Account();
    // The password itself is fetched when it is needed: reading a project
    // opens no secret store.
    KeepPasswordOutOfProject = Password.isEmpty() && MailAccounts::HasPassword(account);
    // The plain-login permission never comes from the project stream, only from the settings file;
    // it is false when the account has no entry.
    AllowPlainLogin = MailAccounts::AllowPlainLogin(account);
}

void TBTEmailSenden::TakeStoredPassword()
{
    // Fetches at most once, since Password is then non-empty; a password read from the project is
    // never replaced.
    if (KeepPasswordOutOfProject && Password.isEmpty())
        Password = MailAccounts::Password(Account());
}

int TBTEmailSenden::EditProperties()
{
    return EditPropertiesIn(*PropertyDialog::Create());
}

int TBTEmailSenden::EditPropertiesIn(PropertyDialog &rows)
{
    // Fetched first so the password row shows the kept-out password rather than an empty field.
    TakeStoredPassword();
    // The dialog edits these copies, so Cancel leaves every field of the component as it was.
    int32_t parameters = InputCount - kFixedInputs;
    QString host = SmtpHost;
    QString user = UserName;
    QString password = Password;
    int32_t port = SmtpPort;
    QString sender = SenderAddress;
    QStringList recipients = Recipients;
    QStringList body = Body;
    QStringList attachments = Attachments;
    bool keepOut = KeepPasswordOutOfProject;
    bool allowPlain = AllowPlainLogin;
    QString label = Label;
    bool adjustable = RunTimeAdjustable;
    PropertyDialog *const dialog = &rows;
    dialog->SetCaption(Label);
    dialog->SetHelpContext(HelpId);
    dialog->AddSpin(T("Eingänge"), parameters, 64, kMaxParameters, 1);
    dialog->AddCaption(QStringLiteral("SMTP"));
    dialog->AddEdit(QStringLiteral("Server"), host, 220);
    dialog->AddEdit(QStringLiteral("Login name"), user, 220);
    dialog->AddPassword(QStringLiteral("Password"), password, 220);
    dialog->AddSpin(QStringLiteral("Port"), port, 64, kMaxPort, kMinPort);
    dialog->AddEdit(QStringLiteral("Email address"), sender, 220);
    dialog->AddCheck(Pick("Anmeldung ohne Verschlüsselung erlauben", "Allow login without encryption",
                          "Autoriser la connexion sans chiffrement"),
                     allowPlain);
    // The SMTP group ends with where a password kept out of the project
    // lies: a caption with no rows under it, so folding it hides nothing.
    dialog->AddCheck(Pick("Passwort nicht im Projekt speichern", "Keep the password out of the project",
                          "Ne pas enregistrer le mot de passe dans le projet"),
                     keepOut);
    dialog->AddCaption(MailAccounts::StorageText());
    dialog->AddCaption(QStringLiteral("Message"));
    dialog->AddMemo(T("Empfänger"), recipients, 50, 220);
    dialog->AddMemo(T("Text"), body, 150, 220);
    dialog->AddMemo(QStringLiteral("Attachments"), attachments, 50, 220);
    // The name and run-time rows appear only when OptionRowsShown allows them; otherwise label and
    // adjustable are written back unchanged.
    if (OptionRowsShown()) {
        dialog->AddCaption(T("Optionen"));
        dialog->AddEdit(T("Name"), label, 120, 0);
        dialog->AddCheck(T("Zur Laufzeit einstellbar"), adjustable);
    }
    const int result = dialog->ShowModal();
    // Any result other than OK returns before a field is touched and before the settings file is
    // written.
    if (result != PropertyDialog::mrOK)
        return result;
    // The port row holds only ports; an invalid port read from a project
    // stays until the user sets one.
    SmtpPort = port;
    // The parameter count is clamped to 1..20 and the three fixed inputs are added; e.g. 5
    // parameters give 8 inputs.
    SetInputCount(std::clamp(parameters, 1, kMaxParameters) + kFixedInputs);
    // Host and sender lose their outer blanks, which ValidHost and ValidAddress would otherwise
    // reject; user name and password are kept exactly as typed.
    SmtpHost = host.trimmed();
    UserName = user;
    Password = password;
    SenderAddress = sender.trimmed();
    Recipients = recipients;
    Body = body;
    Attachments = attachments;
    KeepPasswordOutOfProject = keepOut;
    AllowPlainLogin = allowPlain;
    Label = label;
    RunTimeAdjustable = adjustable;
    // Called after the fields are set, because StoreAccountSettings reads them through Account().
    StoreAccountSettings();
    return result;
}

void TBTEmailSenden::StoreAccountSettings()
{
    const TSmtpAccount account = Account();
    bool ok = true;
    // The settings entry is kept when it holds a password or a plain-login permission. With
    // keep-out off but plain login on, the entry is stored with its password cleared. With both
    // off, the entry is forgotten.
    if (KeepPasswordOutOfProject || AllowPlainLogin) {
        TSmtpAccount stored = account;
        if (!KeepPasswordOutOfProject)
            stored.Password.clear();
        ok = MailAccounts::Store(stored);
    } else {
        ok = MailAccounts::Forget(account);
    }
    // A failed write is only reported; the component keeps the new values.
    if (!ok)
        RunMessages::Report(Pick("Die E-Mail-Einstellungen konnten nicht in %1 gespeichert werden.",
                                   "The e-mail settings could not be saved in %1.",
                                   "Les paramètres de courriel n'ont pas pu être enregistrés dans %1.")
                                  .arg(QDir::toNativeSeparators(MailAccounts::FileName())));
}

void TBTEmailSenden::ReportOnce(const QString &text)
{
    // The component's designator is prefixed so the message names which block failed.
    m_report.Once(Designator() + QStringLiteral(": ") + text);
}

void TBTEmailSenden::CollectResults()
{
    // No worker exists until the first Send, so there is nothing to collect yet.
    if (!m_worker)
        return;
    // Only failures are reported; successful results are dropped.
    for (const SmtpTransfer::Result &r : m_worker->TakeResults())
        if (!r.ok)
            ReportOnce(Pick("Die E-Mail wurde nicht gesendet: %1", "The e-mail was not sent: %1",
                            "Le courriel n'a pas été envoyé : %1")
                           .arg(r.error));
}

void TBTEmailSenden::Calculate()
{
    // Results are drained at each step, so a failure of an earlier mail is reported while the
    // simulation runs.
    CollectResults();
    const bool send = ReadInputBit(0);
    // Only a change of the send input counts; a steady true or false sends nothing.
    if (send == m_lastSend)
        return;
    m_lastSend = send;
    // Sends on the falling edge, from true to false. Since m_lastSend starts false, the input must
    // rise before any mail goes out.
    if (!send)
        Send();
}

void TBTEmailSenden::SimStart()
{
    // The last state of "|SND" carries over from one run to the next.
    m_report.Reset();
}

void TBTEmailSenden::SimStop()
{
    // Gathers the results that arrived before the stop; jobs still queued go on running on the
    // worker.
    CollectResults();
}

void TBTEmailSenden::Send()
{
    // Nothing is sent when OutsideTrust refuses this component's outside access.
    if (!OutsideTrust::Allows(*this))
        return;
    TakeStoredPassword();
    TMailMessage message;
    // The recipient list plus the $TO input as one more line. Control characters are stripped
    // before the check, so a line break in $TO cannot start a header line.
    QStringList addresses = Recipients;
    addresses.append(ReadInputText(1));
    for (const QString &line : addresses) {
        const QString address = TMailMessage::HeaderText(line).trimmed();
        if (address.isEmpty())
            continue;
        // Each invalid address is reported and skipped; the other recipients still get the mail.
        if (TMailMessage::ValidAddress(address))
            message.To.append(address);
        else
            ReportOnce(Pick("ungültige Empfängeradresse \"%1\"", "invalid recipient address \"%1\"",
                            "adresse de destinataire invalide « %1 »")
                           .arg(address));
    }
    message.FromAddress = SenderAddress.trimmed();
    // An invalid sender stops the whole mail, because that address goes into MAIL FROM and the
    // From header.
    if (!TMailMessage::ValidAddress(message.FromAddress)) {
        ReportOnce(Pick("ungültige Absenderadresse \"%1\"", "invalid sender address \"%1\"",
                        "adresse d'expéditeur invalide « %1 »")
                       .arg(message.FromAddress));
        return;
    }
    // With no valid recipient nothing is sent and nothing more is reported.
    if (message.To.isEmpty())
        return;
    message.FromName = Label;
    message.Subject = ReadInputText(2);
    QStringList parameters;
    // Input 3 and the ones after it supply $P1, $P2 and so on, in order.
    for (int i = kFixedInputs; i < InputCount; ++i)
        parameters.append(ReadInputText(i));
    message.BodyLines = SubstituteParameters(Body, parameters);
    for (const QString &line : Attachments) {
        // Each line is trimmed and resolved; blank lines and paths that are not existing regular
        // files are dropped without a report.
        const QString path = WinPath::Resolve(line.trimmed());
        if (!line.trimmed().isEmpty() && QFileInfo(path).isFile())
            message.Attachments.append(path);
    }
    // A random 64-bit number written in base 36 makes it unlikely that the multipart boundary
    // appears inside any part.
    const QByteArray boundary =
        "zentrova-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    // The worker and its thread are created for the first mail and kept for later ones.
    if (!m_worker)
        m_worker = std::make_unique<TMailWorker>();
    // The date is taken now, at the edge, while the message is composed later on the worker's
    // thread. Submit refuses when 16 jobs are already waiting.
    if (!m_worker->Submit({Account(), std::move(message), QDateTime::currentDateTimeUtc(), boundary}))
        ReportOnce(Pick("zu viele E-Mails warten auf den Versand", "too many e-mails are waiting to be sent",
                        "trop de courriels attendent d'être envoyés"));
}

bool TBTEmailSenden::WaitForMails(int ms)
{
    // Results are collected even when the wait times out, so finished mails are reported either
    // way.
    const bool idle = !m_worker || m_worker->WaitIdle(ms);
    CollectResults();
    return idle;
}

void TBTEmailSenden::NameInputPins()
{
    // Input 0 is the send bit, 1 the recipient and 2 the subject; input 3 is named $P1 (3 minus 2)
    // and input 22 is named $P20.
    static const QString fixed[] = {QStringLiteral("|SND"), QStringLiteral("$TO"), QStringLiteral("$SUB")};
    for (int i = 0; i < InputCount; ++i)
        Input(i).SetName(i < kFixedInputs ? fixed[i] : QStringLiteral("$P%1").arg(i - 2));
}

QString TBTEmailSenden::BiboName() const
{
    return QStringLiteral("@mail");
}

QString TBTEmailSenden::OutsideDescription() const
{
    const QString host = SmtpHost.trimmed();
    // An empty host gives an empty description text; otherwise the text names host and port joined
    // by a colon.
    return DescribedAs(Designator(),
                       host.isEmpty() ? QString()
                                      : Pick("E-Mail über %1", "e-mail through %1", "courriel par %1")
                                            .arg(host + QLatin1Char(':') + QString::number(SmtpPort)),
                       Target::MailServer);
}

void TBTEmailSenden::DrawSymbol(QPainter &canvas)
{
    const QString text = QStringLiteral("@mail");
    const CanvasFont &font = CanvasFont::Get(QStringLiteral("Arial"), 38);
    // Centred horizontally by starting half the text width left of the origin.
    SymbolText(canvas, 38, -font.Width(text) / 2, -24, text);
}
