/*
 * Drives a relay card on a printer port chosen by number (LPT 1 .. 3, 0 for none) rather than by
 * I/O address: BaseAddress holds that number and CheckedPort keeps it in range. The output port
 * writes the relay byte through PrinterPort only when it changed and reports a failing write once
 * per run. A restart on ResetPins clears the remembered byte and the report.
 */
#include "hardware/cards/parallel/Relaiskarte.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "platform/PrinterPort.h"

// Out of range numbers fall to 0, no port: -1 or kPorts + 1 both give 0.
uint16_t TRelaiskarte::CheckedPort(int number) { return number >= 0 && number <= kPorts ? uint16_t(number) : 0; }

TRelaiskarte::TRelaiskarte()
{
    Name = Sprachen::Pick(QStringLiteral("LPT-Relaiskarte"), QStringLiteral("Relay card (LPT)"),
                          QStringLiteral("Carte relais (LPT)"));
    AddPort(std::make_unique<TRelaiskarteOutPort>());
    HelpNumber = kHelpNumber;
    UpdatePorts();
    RebuildPinList();
}

QString TRelaiskarte::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Relaiskarte\ran LPT"), QStringLiteral("Relay card\r(parallel)"),
                          QStringLiteral("Carte relais\r(parallèle)"));
}

QString TRelaiskarte::Beschriftung() const
{
    return Sprachen::Pick(QStringLiteral("Relaiskarte an LPT"), QStringLiteral("Relay card (LPT)"),
                          QStringLiteral("Carte relais (LPT)"));
}

void TRelaiskarte::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The list is built once; "Kein" at index 0 makes the combo index equal to the port number.
    if (m_portList.isEmpty())
        m_portList = {Translator::Translate(QStringLiteral("Kein")), QStringLiteral("LPT 1"), QStringLiteral("LPT 2"),
                      QStringLiteral("LPT 3")};
    if (PropertyDialog *rows = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        rows->AddCombo(QStringLiteral("LPT"), BaseAddressValue, 130, m_portList);
}

void TRelaiskarte::ApplyKonfig()
{
    // Checked before the base apply, so a number out of range ends as no port.
    BaseAddress = CheckedPort(BaseAddressValue);
    TIOInterface::ApplyKonfig();
    UpdatePorts();
}

void TRelaiskarte::UpdateInfo()
{
    Info.clear();
    const uint16_t port = CheckedPort(BaseAddress);
    Info.append(Name + QStringLiteral(": ") +
                (port == 0 ? QStringLiteral("keine") : QStringLiteral("LPT ") + QString::number(port)));
}

void TRelaiskarte::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    // Stores the port number, not an address.
    ini.WriteInteger(section, QStringLiteral("LPT"), BaseAddress);
}

void TRelaiskarte::ReadSettings(IniFile &ini, const QString &section)
{
    // A missing key gives 0, no port.
    BaseAddress = CheckedPort(ini.ReadInteger(section, QStringLiteral("LPT"), 0));
    UpdatePorts();
}

void TRelaiskarte::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // A stored value out of range is cut back to 0 here as well.
    BaseAddress = CheckedPort(BaseAddress);
    UpdatePorts();
}

void TRelaiskarte::ResetPins()
{
    const bool wasRunning = Running;
    // Stopping first and starting again forgets the last byte and the failure report, so the reset
    // pins are written; the card is stopped at the end only if it was not running.
    if (wasRunning)
        SimStop();
    SimStart();
    TIOInterface::ResetPins();
    if (!wasRunning)
        SimStop();
}

TRelaiskarteOutPort::TRelaiskarteOutPort()
{
    Channels = TChannelKind::Relay;
    Name = Sprachen::Pick(QStringLiteral("Relais der Relaiskarte"), QStringLiteral("Relay outputs"),
                          QStringLiteral("Sorties relais"));
    FreePins();
    const QString comment =
        Sprachen::Pick(QStringLiteral("Relais an D"), QStringLiteral("Relay at D"), QStringLiteral("Relais en D"));
    for (int i = 0; i < 8; ++i)
        AddPin(comment + QString::number(i), QStringLiteral("RL%1").arg(i + 1), 0, 5, false);
    SetDirection(0);
}

void TRelaiskarteOutPort::SimStart()
{
    TDOutPort::SimStart();
    // With no byte remembered, the first step of every run writes.
    LastByte.Forget();
    m_report.Reset();
}

void TRelaiskarteOutPort::ResetPins()
{
    // After a reset the pins are written again even if the byte equals the last one.
    LastByte.Forget();
    TDOutPort::ResetPins();
}

void TRelaiskarteOutPort::MachEsJetzt()
{
    const int number = TRelaiskarte::CheckedPort(BaseAddress);
    if (number == 0)
        return;
    const uint8_t relays = uint8_t(PinsToWord() & 0xFF);
    // An unchanged byte is not written again, so the printer port is touched only on changes.
    if (!LastByte.Differs(relays))
        return;
    QString error;
    if (PrinterPort::WriteByte(number, relays, &error)) {
        LastByte.Remember(relays);
        return;
    }
    // Tried again in the next step; told once per run.
    m_report.Once(Sprachen::Pick(QStringLiteral("Relaiskarte an LPT%1: Das Relaismuster kann nicht geschrieben werden (%2)."),
                                 QStringLiteral("Relay card at LPT%1: the relay pattern cannot be written (%2)."),
                                 QStringLiteral("Carte relais sur LPT%1 : le motif des relais ne peut pas être écrit (%2)."))
                      .arg(number)
                      .arg(error));
}
