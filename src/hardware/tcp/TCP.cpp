#include "hardware/tcp/TCP.h"
#include "core/program/Release.h"
#include "components/panel_io/RunMessages.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/tcp/ClientServer.h"
#include "hardware/tcp/TcpHost.h"
#include <cmath>

namespace {

// The ports' directions: the transmit port is fed by the circuit, the
// receive port is read by it.
constexpr uint8_t kTcpTransmitDirection = 0;
constexpr uint8_t kTcpReceiveDirection = 1;

// The value pins ("TX", or "TX0" .. "TX15"), then the port's one control pin.
void BuildLinkPins(TIOPort &port, const QString &prefix, const QString &comment, bool digital, const QString &lastComment,
               const QString &lastName, uint8_t direction)
{
    port.FreePins();
    if (!digital)
        port.AddPin(comment, prefix, 0, 5, false);
    for (int i = 0; digital && i < 16; ++i)
        port.AddPin(comment + QLatin1Char(' ') + QString::number(i), prefix + QString::number(i), 0, 5, false);
    port.AddPin(lastComment, lastName, 0, 5, false);
    port.SetDirection(direction);
}

int PinCountFor(bool digital) { return (digital ? 16 : 1) + 1; }

// What is said of a host text that can name no peer: an empty one is said
// to be empty.
QString HostNamesNoPeer(const QString &host)
{
    if (host.isEmpty())
        return Sprachen::Pick(QStringLiteral("Der Host ist leer."), QStringLiteral("The host is empty."),
                              QStringLiteral("L'hôte est vide."));
    return Sprachen::Pick(QStringLiteral("\"%1\" ist weder eine Adresse noch ein gültiger Rechnername."),
                          QStringLiteral("\"%1\" is neither an address nor a valid host name."),
                          QStringLiteral("« %1 » n'est ni une adresse ni un nom d'hôte valide."))
        .arg(host);
}

} // namespace

TTCPOutPort::TTCPOutPort()
{
    // Values of the link, no lines of a device.
    Channels = TChannelKind::None;
    Name = QStringLiteral("Tranmit");
    BuildPins(false);
}

void TTCPOutPort::BuildPins(bool digital)
{
    BuildLinkPins(*this, QStringLiteral("TX"), QStringLiteral("Transmit"), digital, QStringLiteral("Transmit Enable"),
                  QStringLiteral("EN"), kTcpTransmitDirection);
}

Extended TTCPOutPort::TransmitValue(bool digital) const
{
    if (!digital)
        return Pin(0).Value;
    uint16_t mask = 0;
    for (int i = 0; i < 16; ++i)
        if (Pin(i).IsHigh())
            mask |= uint16_t(1u << i);
    return Extended(mask) + 0.1L;
}

TTCPInPort::TTCPInPort()
{
    // Values of the link, no lines of a device.
    Channels = TChannelKind::None;
    Name = QStringLiteral("Receive");
    BuildPins(false);
}

void TTCPInPort::BuildPins(bool digital)
{
    BuildLinkPins(*this, QStringLiteral("RX"), QStringLiteral("Receive"), digital, QStringLiteral("Connected"),
                  QStringLiteral("CN"), kTcpReceiveDirection);
}

void TTCPInPort::ShowReceived(double value, bool digital)
{
    if (!digital) {
        Pin(0).SetValue(value);
        return;
    }
    // A mask outside 16 bits is not one the link sends; only its low word
    // could mean anything, and a huge number has none.
    const Extended clamped = std::clamp<Extended>(value, 0, 65535);
    const auto mask = uint16_t(Num::Round(clamped));
    for (int i = 0; i < 16; ++i)
        Pin(i).SetBool(mask & (1u << i));
}

// ---------------------------------------------------------------------------

TTCP::TTCP()
{
    // The edition may name the link (and its library entry) otherwise.
    const EditionBehaviour &edition = Release::Behaviour();
    Name = edition.tcpLinkName.isEmpty() ? QStringLiteral("TCP") : edition.tcpLinkName;
    BaseAddress = 3389;
    HelpNumber = edition.tcpHelpContext != 0 ? edition.tcpHelpContext : 35990;
    AddPort(std::make_unique<TTCPOutPort>());
    AddPort(std::make_unique<TTCPInPort>());
    RebuildPinList();
}

void TTCP::SetSignal(int32_t signal)
{
    signal = signal == Digital ? Digital : Analogue;
    if (signal == SignalKind && Out().PinCount() == PinCountFor(IsDigital()))
        return;
    SignalKind = signal;
    Out().BuildPins(IsDigital());
    In().BuildPins(IsDigital());
    RebuildPinList();
}

void TTCP::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    m_portRow = Port;
    m_modeRow = ModeValue;
    m_signalRow = SignalKind;
    m_modeRowIndex = m_signalRowIndex = -1;
    if (!SimRunning)
        m_modeRowIndex = dialog->AddCombo(Translator::Translate(QStringLiteral("Typ")), m_modeRow, 120,
                                          {QStringLiteral("Client"), QStringLiteral("Server")});
    dialog->AddSpin(QStringLiteral("Port [TCP]"), m_portRow, 60, kMaxPort, kMinPort);
    m_hostText = Host;
    m_hostRowIndex = dialog->AddEdit(QStringLiteral("Host"), m_hostText, 120);
    dialog->AddCaption(Translator::Translate(QStringLiteral("Übertragung")));
    dialog->AddSpin(Translator::Translate(QStringLiteral("Kanal")), Channel, 60, 255, 0);
    if (!SimRunning)
        m_signalRowIndex =
            dialog->AddCombo(Translator::Translate(QStringLiteral("Signal")), m_signalRow, 120,
                             {Translator::Translate(QStringLiteral("Analog")), Translator::Translate(QStringLiteral("Digital"))});
    dialog->SetRowEnabled(m_hostRowIndex, ModeValue == Client);
    // A client's host that can name no peer keeps the dialog open.
    dialog->SetOkCheck([this, dialog] {
        const bool client = SimRunning || m_modeRowIndex < 0 ? ModeValue == Client
                                                            : dialog->RowValue(m_modeRowIndex).Number != Server;
        return client ? HostRefusal(dialog->RowValue(m_hostRowIndex).Text) : QString();
    });
    for (const int row : {m_modeRowIndex, m_signalRowIndex})
        dialog->SetOnChange(row, [this](const TPropValue &) { UpdateDialogRows(); });
}

void TTCP::UpdateDialogRows()
{
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (SimRunning || !dialog)
        return;
    SetSignal(dialog->RowValue(m_signalRowIndex).Number);
    dialog->SetRowEnabled(m_hostRowIndex, dialog->RowValue(m_modeRowIndex).Number != Server);
    dialog->SetPinPorts(PinEditPorts());
}

void TTCP::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    if (!SimRunning)
        ModeValue = m_modeRow == Server ? Server : Client;
    Channel = std::clamp(Channel, 0, 255);
    // The port row holds only ports; an invalid port read from a project
    // stays until the user sets one.
    Port = m_portRow;
    TakeHost(m_hostText);
    if (!SimRunning)
        SetSignal(m_signalRow);
    UpdatePorts();
}

QString TTCP::HostRefusal(const QString &text) const
{
    const QString host = text.trimmed();
    if (host == Host || TcpHostProblem(host).isEmpty())
        return {};
    return HostNamesNoPeer(host);
}

void TTCP::TakeHost(const QString &text)
{
    const QString host = text.trimmed();
    if (host == Host)
        return;
    if (TcpHostProblem(host).isEmpty()) {
        Host = host;
        return;
    }
    RunMessages::Report(HostNamesNoPeer(host) + QLatin1Char(' ') +
                        Sprachen::Pick(QStringLiteral("Der Host bleibt %1."), QStringLiteral("The host stays %1."),
                                       QStringLiteral("L'hôte reste %1."))
                            .arg(Host));
}

void TTCP::ReportBadPort()
{
    ReportStartProblem(Sprachen::Pick(QStringLiteral("TCP: %1 ist kein TCP-Port (1 bis 65535). Die Simulation läuft "
                                                     "ohne die Verbindung weiter."),
                                      QStringLiteral("TCP: %1 is not a TCP port (1 to 65535). The simulation goes on "
                                                     "without the connection."),
                                      QStringLiteral("TCP : %1 n'est pas un port TCP (1 à 65535). La simulation "
                                                     "continue sans la connexion."))
                           .arg(Port));
}

void TTCP::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteInteger(ModeValue);
    writer.WriteString(Host);
    writer.WriteInteger(Port);
    writer.WriteInteger(Channel);
    writer.WriteInteger(SignalKind);
}

void TTCP::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    ModeValue = reader.ReadInteger() == Server ? Server : Client;
    Host = reader.ReadString();
    Port = reader.ReadInteger();
    Channel = std::clamp(reader.ReadInteger(), 0, 255);
    const int32_t signal = reader.ReadInteger() == Digital ? Digital : Analogue;
    // The ports' pins came with the record; a record whose pins do not fit
    // its signal kind gets the kind's pins, so the steps never reach past
    // the list.
    if (Ports.size() != 2 || Out().PinCount() != PinCountFor(signal == Digital) ||
        In().PinCount() != PinCountFor(signal == Digital)) {
        SignalKind = -1;
    }
    if (Ports.size() != 2) {
        FreePorts();
        AddPort(std::make_unique<TTCPOutPort>());
        AddPort(std::make_unique<TTCPInPort>());
    }
    SignalKind == -1 ? SetSignal(signal) : void(SignalKind = signal);
    // The directions are the link's own: a record that says otherwise (as
    // earlier builds wrote it, with the transmit pins read from the link)
    // would leave a link that carries nothing.
    Out().SetDirection(kTcpTransmitDirection);
    In().SetDirection(kTcpReceiveDirection);
    RebuildPinList();
}

void TTCP::PrimeForRequest()
{
    // So the first comparison after a (re)connection finds a change.
    Out().LastSent += Out().LastSent >= 2.5L ? -5 : 5;
    m_request = true;
}

QString TTCP::OutsideDescription() const
{
    if (ModeValue != Client)
        return DescribedAs(QStringLiteral("TCP"),
                           Sprachen::Pick(QStringLiteral("Server an Port %1"), QStringLiteral("server on port %1"),
                                          QStringLiteral("serveur sur le port %1"))
                               .arg(Port),
                           Target::Host);
    const QString host = Host.trimmed();
    return DescribedAs(QStringLiteral("TCP"), host.isEmpty() ? QString() : QStringLiteral("%1:%2").arg(host).arg(Port),
                       Target::Host);
}

void TTCP::SimStart()
{
    m_client = nullptr;
    m_server = nullptr;
    m_seenRequest = 0;
    m_lastAttemptMinute = -1;
    // A host that can name no peer is told at once; one that is a name is
    // looked up by the connection attempt, and told when it does not resolve.
    const QString hostProblem = ModeValue == Client ? TcpHostProblem(Host) : QString();
    m_hostUsable = hostProblem.isEmpty();
    if (!PortValid())
        ReportBadPort();
    else if (!m_hostUsable)
        ReportUnnamedHost(hostProblem);
    else
        OpenLink();
    TIOInterface::SimStart();
}

void TTCP::ReportUnnamedHost(const QString &reason)
{
    if (Host.trimmed().isEmpty()) {
        ReportStartProblem(Sprachen::Pick(QStringLiteral("TCP-Client: Der Host ist leer. Die Simulation läuft ohne die "
                                                         "Verbindung weiter."),
                                          QStringLiteral("TCP client: the host is empty. The simulation goes on without "
                                                         "the connection."),
                                          QStringLiteral("Client TCP : l'hôte est vide. La simulation continue sans la "
                                                         "connexion.")));
        return;
    }
    ReportStartProblem(Sprachen::Pick(QStringLiteral("TCP-Client: Der Host \"%1\" ist weder eine Adresse noch ein Name, "
                                                     "der sich auflösen lässt (%2). Die Simulation läuft ohne die "
                                                     "Verbindung weiter."),
                                      QStringLiteral("TCP client: the host \"%1\" is neither an address nor a name that "
                                                     "resolves (%2). The simulation goes on without the connection."),
                                      QStringLiteral("Client TCP : l'hôte « %1 » n'est ni une adresse ni un nom qui se "
                                                     "résout (%2). La simulation continue sans la connexion."))
                           .arg(Host, reason));
}

void TTCP::OpenLink()
{
    // Nothing connects or listens until the user trusted the project; a
    // "Yes" during the run opens the link at the next step.
    if (m_client || m_server || !PortValid() || !m_hostUsable || !OutsideTrust::Allows(*this))
        return;
    if (ModeValue == Client) {
        PrimeForRequest();
        m_client = &TcpNetwork::Instance().Clients.GetClient(uint16_t(Port), Host);
        m_client->Connect();
        m_lastAttemptMinute = Clock::Current().PerformanceCounter() / (60 * Clock::kPerformanceFrequency);
    } else {
        m_server = &TcpNetwork::Instance().Server(uint16_t(Port));
    }
}

void TTCP::SimStop()
{
    if (Running && m_client)
        m_client->Disconnect();
    m_client = nullptr;
    m_server = nullptr;
    TIOInterface::SimStop();
}

void TTCP::MachEsJetzt()
{
    OpenLink();
    if (ModeValue == Client)
        ClientStep();
    else
        ServerStep();
}

void TTCP::ClientStep()
{
    if (!m_client)
        return;
    if (m_client->Connected()) {
        In().SetConnected(true);
        if (Out().Enabled()) {
            const Extended value = Out().TransmitValue(IsDigital());
            if (value != Out().LastSent || m_request)
                m_client->Send(TcpRecord{value, TcpRecord::kValue, uint8_t(Channel)}.Encode());
            if (m_request) {
                m_client->Send(TcpRecord{0, TcpRecord::kRequest, uint8_t(Channel)}.Encode());
                m_request = false;
            }
            Out().LastSent = value;
        }
        In().ShowReceived(m_client->Value(Channel), IsDigital());
        return;
    }
    In().SetConnected(false);
    if (!m_client->HostNotFound().isEmpty())
        ReportUnnamedHost(m_client->HostNotFound());
    // At most one attempt per minute of the program's clock; the attempt
    // itself does not wait.
    const int64_t minute = Clock::Current().PerformanceCounter() / (60 * Clock::kPerformanceFrequency);
    if (minute == m_lastAttemptMinute)
        return;
    PrimeForRequest();
    m_lastAttemptMinute = minute;
    m_client->Connect();
}

void TTCP::ServerStep()
{
    if (!m_server)
        return;
    In().SetConnected(m_server->ConnectionCount() > 0);
    In().ShowReceived(m_server->Value(Channel), IsDigital());
    // Requests that no interface of this port answers are dropped once this
    // interface sees them a second time (every interface has had a step),
    // so the port's changed values do not stay held back for the run.
    if (m_server->Requested.any() && !m_server->Requested.test(size_t(Channel))) {
        if (m_seenRequest == m_server->RequestSerial)
            m_server->Requested.reset();
        else
            m_seenRequest = m_server->RequestSerial;
    }
    if (!Out().Enabled())
        return;
    const Extended value = Out().TransmitValue(IsDigital());
    const bool requested = m_server->Requested.test(size_t(Channel));
    if ((value != Out().LastSent && m_server->Requested.none()) || requested) {
        m_server->Requested.reset(size_t(Channel));
        m_server->SendToAll(TcpRecord{value, TcpRecord::kValue, uint8_t(Channel)}.Encode());
    }
    Out().LastSent = value;
}
