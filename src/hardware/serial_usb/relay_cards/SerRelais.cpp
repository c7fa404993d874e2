/*
 * Drives one to kMaxCards Conrad relay cards chained on one COM line at 19200 baud, with one
 * eight-relay output port per card. The card count decides how many ports exist; ports are
 * numbered from 1 and each frame carries that number. The simulation start sends the set-up
 * command after the base start. Each step, every port sends its relay mask when it changed, then
 * waits 10 ms.
 */
#include "hardware/serial_usb/relay_cards/SerRelais.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/com_boxes/BlockingSleep.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"
#include "hardware/serial_usb/relay_cards/RelayFrames.h"
#include <algorithm>

TSerRelais::TSerRelais()
{
    Name = Pick("serielle Relaiskarten", "Relay cards (COM)", "Carte relais (COM)");
    HelpNumber = 37000;
    SetKartenAnz(1);
}

QString TSerRelais::BiboName() const
{
    return Pick("Relaiskarte\rseriell (CONRAD)", "Relay card\r(serial)", "Carte relais\r(série)");
}

QString TSerRelais::Beschriftung() const
{
    return Pick("Relaiskarte an COM", "Relay card (COM)", "Carte relais (COM)");
}

void TSerRelais::SetKartenAnz(int count)
{
    // Shrinking drops the last cards, while growing adds ports after the existing ones: going from
    // 2 to 4 cards adds cards 3 and 4.
    m_cards = std::clamp(count, 1, kMaxCards);
    // The cards that stay keep their relays' names, comments and ranges.
    FreePins();
    if (Ports.size() > size_t(m_cards))
        Ports.resize(size_t(m_cards));
    for (int card = int(Ports.size()) + 1; card <= m_cards; ++card) {
        auto &port = AddPort(std::make_unique<TSerRelaisOutPort>(*this));
        port.SetCard(card);
    }
    RebuildPinList();
    UpdatePorts();
}

void TSerRelais::SetLineParams() { SetLine(TCustomComm::br19200, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, true); }

void TSerRelais::getKonfigData()
{
    TSerialBox::getKonfigData();
    m_cardsRow = m_cards;
    // The card count can be edited only outside standalone mode and while no simulation runs;
    // ApplyKonfig checks the same conditions.
    if (!KonfigDialog || StandaloneMode || SimRunning)
        return;
    if (PropertyDialog *dialog = KonfigDialog->Generic())
        dialog->AddSpin(Translator::Translate(QStringLiteral("Karten")), m_cardsRow, 90, kMaxCards, 1);
}

void TSerRelais::ApplyKonfig()
{
    TSerialBox::ApplyKonfig();
    if (!StandaloneMode && !SimRunning && m_cardsRow != m_cards)
        SetKartenAnz(m_cardsRow);
    UpdatePorts();
}

void TSerRelais::writeToStream(ValueWriter &writer)
{
    // The card count comes first in the record, so readFromStream rebuilds the ports before the
    // base data is read.
    writer.WriteInteger(m_cards);
    TSerialBox::writeToStream(writer);
    writer.WriteInteger(ComNumber);
}

void TSerRelais::readFromStream(ValueReader &reader)
{
    SetKartenAnz(reader.ReadInteger());
    TSerialBox::readFromStream(reader);
    SetComPort(reader.ReadInteger());
    UpdatePorts();
}

void TSerRelais::SimStart()
{
    TSerialBox::SimStart();
    // The set-up command follows the base start.
    Send(RelayFrames::ConradSetup());
}

TSerRelaisOutPort::TSerRelaisOutPort(TSerRelais &owner) : m_owner(owner) { SetCard(1); }

// Rebuilds the port's name and pins for the card, so card 2's relay 5 gets the short name "2K5".
void TSerRelaisOutPort::SetCard(int card)
{
    Channels = TChannelKind::Relay;
    m_card = card;
    Name = Pick("Relaiskarte ", "Relay card ", "Carte relais ") + QString::number(card);
    FreePins();
    const QString relay = Pick("Relais ", "Relay ", "Relais ");
    for (int k = 1; k <= 8; ++k)
        AddPin(relay + QString::number(k), QString::number(card) + QStringLiteral("K") + QString::number(k), 0, 5,
               false);
    SetDirection(0);
}

void TSerRelaisOutPort::SimStart()
{
    TSerialPort::SimStart();
    m_sent.reset();
}

void TSerRelaisOutPort::MachEsJetzt()
{
    if (!m_owner.LineOpen())
        return;
    const uint8_t mask = uint8_t(PinsToWord() & 0xFF);
    if (m_sent == mask)
        return;
    // The line is set back to 19200 baud before every frame.
    m_owner.Comm().SetBaudRate(TCustomComm::br19200);
    if (m_owner.Send(RelayFrames::ConradFrame(uint8_t(m_card), mask)))
        m_sent = mask;
    // The 10 ms wait blocks even when the send failed; the mask is recorded only after a
    // successful send, so a failed frame is retried.
    BlockingSleep::Sleep(10);
}
