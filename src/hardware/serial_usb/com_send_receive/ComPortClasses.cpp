/*
 * Implements the ports of the COM components, one per kind, all working through the owning
 * interface. The send ports' MachEsJetzt hands one piece to the owner's Send: a byte from eight
 * pins, a sequence chosen by those pins, a formatted number, or text. The interface calls them
 * only on a falling edge of "|SND", which is always added last. The receive ports hold Waiting and
 * drive the last pin "BSY". Trigger arms them, and each later step reads bytes until one byte has
 * come, or until a text ends with the sync bytes. Each port's stream record follows the base
 * record with one spare integer, then its own fields.
 */
#include "hardware/serial_usb/com_send_receive/ComPortClasses.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include "core/text/Format.h"
#include "core/text/Sprachen.h"
#include "hardware/HexFkt.h"
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"
#include "hardware/serial_usb/com_send_receive/ComInterface.h"

namespace {

// The value and text pins use this as their range in both directions, which leaves them
// practically unlimited.
constexpr Extended kHuge = 1e99L;


// The send pin is a 0 to 5 V logic pin and always the last pin added, which is what the
// interface's SendPinIndex expects.
void AddSendPin(TIOPort &port)
{
    port.AddPin(Pick("Senden bei neg. Flanke", "Send at neg. edge", "Envoyer sur front desc."), QStringLiteral("|SND"),
                0, 5, false);
}

void AddBusyPin(TIOPort &port, bool value)
{
    port.AddPin(value ? Pick("BSY - Warten auf Zahl", "BSY - Wait for data", "BSY - Attente données")
                      : Pick("BSY - Warten auf Byte", "BSY - Wait for data", "BSY - Attente données"),
                QStringLiteral("BSY"), 0, 5, false);
}

// A pin index past the end reads as LOW, so a port with fewer pins gives zeros.
bool High(const TIOPort &port, int index) { return index < port.PinCount() && port.Pin(index).IsHigh(); }

// The byte of the first eight pins (a record may bring fewer).
uint8_t DataByte(const TIOPort &port)
{
    // Pin i is bit i: pins 0 and 3 HIGH give 1 + 8 = 9.
    uint8_t byte = 0;
    for (int i = 0; i < 8; ++i)
        if (High(port, i))
            byte |= uint8_t(1u << i);
    return byte;
}

// The record's leading Integer, ignored when read.
void WriteSpare(ValueWriter &writer) { writer.WriteInteger(0); }
// The value is read only to keep the stream in step.
void ReadSpare(ValueReader &reader) { (void)reader.ReadInteger(); }

} // namespace

TComByteOutPort::TComByteOutPort(TComInterface &owner) : m_owner(owner)
{
    // The bits, number or text of what the line sends or receives, no lines of their own.
    Channels = TChannelKind::None;
    Name = Pick("Byte senden", "Send byte", "Envoyer octet");
    AddSendPin(*this);
    SetDirection(0);
}

void TComByteOutPort::MachEsJetzt() { m_owner.Send(QByteArray(1, char(DataByte(*this)))); }

void TComByteOutPort::writeToStream(ValueWriter &writer)
{
    TSerialDOutPort::writeToStream(writer);
    WriteSpare(writer);
}

void TComByteOutPort::readFromStream(ValueReader &reader)
{
    TSerialDOutPort::readFromStream(reader);
    ReadSpare(reader);
}

TComBytefolgeOutPort::TComBytefolgeOutPort(TComInterface &owner) : m_owner(owner)
{
    // The bits, number or text of what the line sends or receives, no lines of their own.
    Channels = TChannelKind::None;
    Name = Pick("Bytefolge senden", "Send sequence", "Envoyer séquence");
    // The base's pins go first, so the eight "DS" pins get indices 0 to 7 and "|SND" gets index 8.
    FreePins();
    AddEightLogicPins(*this, QStringLiteral("DS"));
    AddSendPin(*this);
    SetDirection(0);
    // 257 entries: entry 0 is the header text, and entries 1 to 256 are the sequences for data
    // bytes 0 to 255.
    Sequences = QStringList(kSequences + 1);
    Sequences[0] = QStringLiteral(" Definition");
}

void TComBytefolgeOutPort::MachEsJetzt()
{
    // The data byte picks an entry with an offset of one past the header: pins giving 3 choose
    // Sequences[4]. A missing entry reads as empty, and a sequence that parses to no bytes sends
    // nothing.
    const int index = DataByte(*this);
    const QByteArray bytes = Hex_Fkt::ParseByteSequence(Sequences.value(index + 1));
    if (!bytes.isEmpty())
        m_owner.Send(bytes);
}

void TComBytefolgeOutPort::writeToStream(ValueWriter &writer)
{
    TSerialDOutPort::writeToStream(writer);
    WriteSpare(writer);
    // Only entries 1 to 256 are stored; the header keeps its constructor text.
    for (int i = 1; i <= kSequences; ++i)
        writer.WriteString(Sequences.value(i));
}

void TComBytefolgeOutPort::readFromStream(ValueReader &reader)
{
    TSerialDOutPort::readFromStream(reader);
    ReadSpare(reader);
    for (int i = 1; i <= kSequences; ++i)
        Sequences[i] = reader.ReadString().left(TComInterface::kMaxText);
}

TComZahlOutPort::TComZahlOutPort(TComInterface &owner) : m_owner(owner)
{
    // The bits, number or text of what the line sends or receives, no lines of their own.
    Channels = TChannelKind::None;
    Name = Pick("Zahlenwert senden", "Send value", "Envoyer valeur");
    FreePins();
    AddPin(Pick("Zahlenwert", "Value", "Valeur"), QStringLiteral("Z"), -kHuge, kHuge, false);
    AddSendPin(*this);
    SetDirection(0);
}

QString TComZahlOutPort::ValueText(Extended value) const
{
    // The float flag chooses which digit count applies, and the result is cut to 30 characters.
    const int32_t digits = (FormatFlags & formats::fkFloat) ? FloatDigits : IntegerDigits;
    return formats::FormatNumber(FormatFlags, digits, Decimals, double(value)).left(kMaxText);
}

void TComZahlOutPort::MachEsJetzt()
{
    // With no value pin the number sent is 0.
    const Extended value = PinCount() > 0 ? Pin(0).Value : 0;
    m_owner.Send(Win1252::Encode(ValueText(value)));
}

void TComZahlOutPort::writeToStream(ValueWriter &writer)
{
    TSerialDOutPort::writeToStream(writer);
    WriteSpare(writer);
    // The flags go out as one raw byte and the rest as integers; readFromStream must keep the same
    // order and widths.
    writer.WriteRawU8(FormatFlags);
    writer.WriteInteger(FloatDigits);
    writer.WriteInteger(IntegerDigits);
    writer.WriteInteger(Decimals);
}

void TComZahlOutPort::readFromStream(ValueReader &reader)
{
    TSerialDOutPort::readFromStream(reader);
    ReadSpare(reader);
    FormatFlags = reader.ReadRawU8();
    FloatDigits = reader.ReadInteger();
    IntegerDigits = reader.ReadInteger();
    Decimals = reader.ReadInteger();
}

TComStringOutPort::TComStringOutPort(TComInterface &owner) : m_owner(owner)
{
    // The bits, number or text of what the line sends or receives, no lines of their own.
    Channels = TChannelKind::None;
    Name = Pick("String senden", "Send string", "Envoyer string");
    FreePins();
    AddPin(QStringLiteral("String"), QStringLiteral("$"), -kHuge, kHuge, false);
    AddSendPin(*this);
    SetDirection(0);
}

void TComStringOutPort::MachEsJetzt()
{
    // Only the first 30 characters go out, encoded as Windows-1252. An empty text sends nothing
    // here, though the interface still sends the prefix and suffix.
    const QString text = PinCount() > 0 ? Pin(0).Text : QString();
    const QByteArray bytes = Win1252::Encode(text.left(TComZahlOutPort::kMaxText));
    if (!bytes.isEmpty())
        m_owner.Send(bytes);
}

TComControlPort::TComControlPort(TComInterface &owner) : m_owner(owner)
{
    Name = QStringLiteral("RTS / DTR");
    FreePins();
    AddPin(QStringLiteral("RTS"), QStringLiteral("RTS"), 0, 5, false);
    AddPin(QStringLiteral("DTR"), QStringLiteral("DTR"), 0, 5, false);
    SetDirection(0);
}

void TComControlPort::MachEsJetzt()
{
    // Pin 0 drives RTS and pin 1 drives DTR. A missing pin counts as LOW.
    m_owner.SetRts(High(*this, 0));
    m_owner.SetDtr(High(*this, 1));
}

void TComInPort::SetBusyPin(bool high)
{
    // BSY is the last pin in every receive port, because it is always added after the data pins.
    if (PinCount() > 0)
        Pin(PinCount() - 1).SetBool(high);
}

TComByteInPort::TComByteInPort(TComInterface &owner) : TComInPort(owner)
{
    Name = Pick("Byte empfangen", "Receive byte", "Recevoir octet");
    AddBusyPin(*this, false);
    SetDirection(1);
}

void TComByteInPort::MachEsJetzt()
{
    // The port reads only while armed. A negative ReadByte means no byte has come yet, so the port
    // keeps waiting and tries again next step.
    if (!Waiting)
        return;
    const int byte = m_owner.ReadByte();
    if (byte < 0)
        return;
    // The bits go out least significant first: a byte of 0x41 sets pins 0 and 6 HIGH.
    for (int i = 0; i < 8 && i < PinCount(); ++i)
        Pin(i).SetBool((byte >> i) & 1);
    SetBusyPin(false);
    Waiting = false;
}

void TComByteInPort::writeToStream(ValueWriter &writer)
{
    TSerialDInPort::writeToStream(writer);
    WriteSpare(writer);
}

void TComByteInPort::readFromStream(ValueReader &reader)
{
    TSerialDInPort::readFromStream(reader);
    ReadSpare(reader);
}

void TComByteInPort::SimStart()
{
    TSerialDInPort::SimStart();
    // A new run starts disarmed with every pin at 0, BSY included.
    Waiting = false;
    for (int i = 0; i < PinCount(); ++i)
        Pin(i).SetValue(0);
}

void TComByteInPort::Trigger()
{
    // A clock edge during a reception does not restart it.
    if (Waiting)
        return;
    Waiting = true;
    SetBusyPin(true);
}

TComZahlInPort::TComZahlInPort(TComInterface &owner) : TComInPort(owner)
{
    Name = Pick("Zahlenwert empfangen", "Receive value", "Valeur reçue");
    FreePins();
    AddPin(Pick("Zahlenwert", "Value", "Value"), QStringLiteral("Z"), -kHuge, kHuge, false);
    AddBusyPin(*this, true);
    SetDirection(1);
    // Every new port starts with this sync text until a record or the dialog replaces it.
    SetSyncText(QStringLiteral("13"));
}

void TComZahlInPort::SetSyncText(const QString &text)
{
    m_syncText = text.left(TComInterface::kMaxText);
    m_sync = Hex_Fkt::ParseByteSequence(m_syncText);
    // The sync sequence stops before the first 0 byte. If the first parsed byte is 0, the sync is
    // empty and no reception ever completes.
    const qsizetype zero = m_sync.indexOf('\0');
    if (zero >= 0)
        m_sync.truncate(zero);
}

void TComZahlInPort::MachEsJetzt()
{
    // Nothing is read while no port number is set on the line.
    if (m_owner.Comm().Port() == 0)
        return;
    // The loop takes every available byte in one step. It stops at completion, so bytes after the
    // sync stay unread for the next reception.
    while (Waiting && m_owner.Waiting() > 0) {
        const int byte = m_owner.ReadByte();
        if (byte < 0)
            break;
        m_buffer.append(char(byte));
        // An empty sync sequence never completes a reception.
        if (!m_sync.isEmpty() && m_buffer.endsWith(m_sync)) {
            // With a one-byte sync S, a buffer of "12.5" followed by S completes with "12.5".
            Complete(m_buffer.left(m_buffer.size() - m_sync.size()));
            Waiting = false;
            m_buffer.clear();
        } else if (m_buffer.size() > kMaxBuffer) {
            m_buffer.remove(0, 1);
        }
    }
    if (!Waiting)
        SetBusyPin(false);
}

void TComZahlInPort::Complete(const QByteArray &text)
{
    // The value pin is set only when BSY is also there, which needs at least two pins.
    if (PinCount() > 1)
        Pin(0).SetValue(formats::TextToNumber(Win1252::Decode(text)));
}

void TComZahlInPort::writeToStream(ValueWriter &writer)
{
    TSerialDInPort::writeToStream(writer);
    WriteSpare(writer);
    // Only the sync text is stored; readFromStream rebuilds the bytes through SetSyncText.
    writer.WriteString(m_syncText);
}

void TComZahlInPort::readFromStream(ValueReader &reader)
{
    TSerialDInPort::readFromStream(reader);
    ReadSpare(reader);
    SetSyncText(reader.ReadString());
}

void TComZahlInPort::SimStart()
{
    TSerialDInPort::SimStart();
    Waiting = false;
    m_buffer.clear();
    for (int i = 0; i < PinCount(); ++i)
        Pin(i).SetValue(0);
}

void TComZahlInPort::Trigger()
{
    if (Waiting)
        return;
    SetBusyPin(true);
    Waiting = true;
    // A new reception starts from an empty buffer.
    m_buffer.clear();
}

TComStringInPort::TComStringInPort(TComInterface &owner) : TComZahlInPort(owner)
{
    Name = Pick("String empfangen", "Receive String", "String reçue");
    // The string port reuses the value port's first pin and only renames it; the reception logic
    // is inherited.
    Pin(0).Beschreibung = QStringLiteral("String");
    Pin(0).Anschluss = QStringLiteral("$");
}

void TComStringInPort::SimStart()
{
    TComZahlInPort::SimStart();
    // The text of the pin is cleared as well, since the base only zeroes the values.
    if (PinCount() > 0)
        Pin(0).Text.clear();
}

void TComStringInPort::Complete(const QByteArray &text)
{
    // The decoded text is kept as it is, with no parse to a number.
    if (PinCount() > 1)
        Pin(0).Text = Win1252::Decode(text);
}
