/*
 * Drives a Velleman K8056 relay card on a COM line. The card address lives in the box and is
 * copied into the single output port, which puts it into every frame. Each step turns the eight
 * pins into the card's bit order and sends a frame only when that byte changed. After each frame
 * the step pauses 400 ms.
 */
#include "hardware/serial_usb/relay_cards/K8056.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"
#include "hardware/serial_usb/relay_cards/RelayFrames.h"
#include <algorithm>

namespace {
constexpr double kFramePauseMs = 400;
} // namespace

TK8056::TK8056()
{
    Name = QStringLiteral("Velleman K8056");
    HelpNumber = 37000;
    AddPort(std::make_unique<TK8056OutPort>(*this));
    RebuildPinList();
    UpdatePorts();
}

QString TK8056::BiboName() const
{
    return Pick("Velleman K8056\rRelaiskarte", "Velleman K8056\rRelay card", "Carte relais\rVelleman K8056");
}

void TK8056::SetKartenAdresse(int address)
{
    m_address = std::clamp(address, 1, 255);
    // The port keeps its own copy of the address, so every address change goes through here.
    static_cast<TK8056OutPort &>(*Ports.front()).Address = uint8_t(m_address);
}

void TK8056::SetLineParams() { SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, true); }

void TK8056::getKonfigData()
{
    TSerialBox::getKonfigData();
    m_addressRow = m_address;
    if (KonfigDialog)
        if (PropertyDialog *dialog = KonfigDialog->Generic())
            dialog->AddSpin(Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" (") +
                                Translator::Translate(QStringLiteral("Karte")) + QStringLiteral(")"),
                            m_addressRow, 90, 255, 1);
}

void TK8056::ApplyKonfig()
{
    TSerialBox::ApplyKonfig();
    SetKartenAdresse(m_addressRow);
    UpdatePorts();
}

void TK8056::writeToStream(ValueWriter &writer)
{
    // The record puts the address before the base data and the COM number after it; readFromStream
    // reads them back in the same order.
    writer.WriteInteger(m_address);
    TSerialBox::writeToStream(writer);
    writer.WriteInteger(ComNumber);
}

void TK8056::readFromStream(ValueReader &reader)
{
    SetKartenAdresse(reader.ReadInteger());
    TSerialBox::readFromStream(reader);
    SetComPort(reader.ReadInteger());
    UpdatePorts();
}

void TK8056::SimStart()
{
    // Copies the address into the port again before the line opens.
    SetKartenAdresse(m_address);
    TSerialBox::SimStart();
}

TK8056OutPort::TK8056OutPort(TK8056 &owner) : m_owner(owner)
{
    Channels = TChannelKind::Relay;
    Name = Pick("Relais", "Relays", "Relais");
    const QString relay = Pick("Relais ", "Relay ", "Relais ");
    for (int k = 1; k <= 8; ++k)
        AddPin(relay + QString::number(k), QStringLiteral("R") + QString::number(k), 0, 5, false);
    SetDirection(0);
}

void TK8056OutPort::SimStart()
{
    TSerialPort::SimStart();
    m_sent.reset();
}

void TK8056OutPort::MachEsJetzt()
{
    if (!m_owner.LineOpen())
        return;
    // Bit order is reversed: only R1 on gives pins 0x01 and relay byte 0x80.
    const uint8_t relays = RelayFrames::K8056RelayByte(uint8_t(PinsToWord() & 0xFF));
    if (m_sent == relays)
        return;
    // The baud rate is set again before every frame.
    m_owner.Comm().SetBaudRate(TCustomComm::br2400);
    if (!m_owner.Send(RelayFrames::K8056Frame(Address, relays)))
        return;
    // Recorded only after a successful send, so a failed frame is sent again on the next step; the
    // pause follows only a sent frame.
    m_sent = relays;
    Delay(kFramePauseMs);
}
