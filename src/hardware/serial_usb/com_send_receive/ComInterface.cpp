/*
 * Implements the COM send and receive components: the kind picks the one port, and the device
 * turns clock-pin edges into transfers. SetKind builds the port, and SetPinValue and MachEsJetzt
 * share m_lastLevel and m_triggerPending to find falling edges. On a send kind, a falling "|SND"
 * edge writes the prefix bytes, then the port's piece, then the suffix bytes. On a receive kind, a
 * falling "|CK" edge arms the port, and that step's own read is skipped. The dialog code copies
 * the settings out of the device and the port, and back in; the stream code writes the kind first
 * so that reading can rebuild the right port before the port's fields are read.
 */
#include "hardware/serial_usb/com_send_receive/ComInterface.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "hardware/ComDialog.h"
#include "hardware/HexFkt.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"
#include "hardware/serial_usb/com_send_receive/ComPortClasses.h"

TComInterface::TComInterface()
{
    Name = Pick("serielle Schnittstelle", "Serial interface", "Interface série");
    HelpNumber = kHelpNumber;
    SetKind(ReceiveByte);
}

// Any value outside the seven named kinds falls to the receive-string caption, so the caller must
// pass a valid kind.
QString TComInterface::Caption(uint8_t kind)
{
    switch (kind) {
    case SendByte:
        return Pick("Serielle Schnittstelle - Byte senden", "Serial interface - Send byte",
                    "Interface série - Envoyer octet");
    case SendSequence:
        return Pick("Serielle Schnittstelle - Bytefolge senden", "Serial interface - Send sequence",
                    "Interface série - Envoyer séquence");
    case SendValue:
        return Pick("Serielle Schnittstelle - Zahlenwert senden", "Serial interface - Send value",
                    "Interface série - Envoyer valeur");
    case ReceiveByte:
        return Pick("Serielle Schnittstelle - Byte empfangen", "Serial interface - Receive byte",
                    "Interface série - Recevoir octet");
    case ReceiveValue:
        return Pick("Serielle Schnittstelle - Zahlenwert empfangen", "Serial interface - Receive value",
                    "Interface série - Recevoir valeur");
    case Control:
        return Pick("Serielle Schnittstelle - RTS / DTR", "Serial interface - RTS / DTR",
                    "Interface série - RTS / DTR");
    case SendString:
        return Pick("Serielle Schnittstelle - String senden", "Serial interface - Send string",
                    "Interface série - Envoyer string");
    default:
        return Pick("Serielle Schnittstelle - String empfangen", "Serial interface - Receive string",
                    "Interface série - Recevoir string");
    }
}

// The port of the old kind is freed before the new one is added, so the device always owns exactly
// one port.
void TComInterface::SetKind(uint8_t kind)
{
    m_kind = kind;
    FreePorts();
    switch (kind) {
    case SendByte: AddPort(std::make_unique<TComByteOutPort>(*this)); break;
    case SendSequence: AddPort(std::make_unique<TComBytefolgeOutPort>(*this)); break;
    case SendValue: AddPort(std::make_unique<TComZahlOutPort>(*this)); break;
    case ReceiveValue: AddPort(std::make_unique<TComZahlInPort>(*this)); break;
    case Control: AddPort(std::make_unique<TComControlPort>(*this)); break;
    case SendString: AddPort(std::make_unique<TComStringOutPort>(*this)); break;
    case ReceiveString: AddPort(std::make_unique<TComStringInPort>(*this)); break;
    // ReceiveByte and any unknown value both land here, and m_kind is set back to ReceiveByte so
    // it always names the port that was built.
    default:
        m_kind = ReceiveByte;
        AddPort(std::make_unique<TComByteInPort>(*this));
        break;
    }
    RebuildPinList();
    UpdatePorts();
}

// The base builds the list from the port's pins. A receive kind then forces one input: the clock,
// which belongs to no pin of the port.
void TComInterface::RebuildPinList()
{
    TSerialBox::RebuildPinList();
    if (IsReceiveKind(m_kind))
        InputCount = 1;
}

QString TComInterface::GetInputPinName(int n) const
{
    if (n == 0 && IsReceiveKind(m_kind))
        return QStringLiteral("|CK");
    return TSerialBox::GetInputPinName(n);
}

// The send pin comes after the eight data pins (index 8) for byte and sequence sending, and after
// the single value or text pin (index 1) for the others.
int TComInterface::SendPinIndex() const { return m_kind == SendByte || m_kind == SendSequence ? 8 : 1; }

// Only input 0 of a receive kind is the clock; every other pin, and every pin of the other kinds,
// goes to the base.
void TComInterface::SetPinValue(int index, Extended value)
{
    if (!IsReceiveKind(m_kind) || index != 0) {
        TSerialBox::SetPinValue(index, value);
        return;
    }
    // Above 2.5 counts as HIGH: 5 is high, 0 is low. Only a change of level goes on, so a steady
    // input arms nothing.
    const bool level = value > 2.5L;
    if (level == m_lastLevel)
        return;
    m_lastLevel = level;
    auto &port = static_cast<TComInPort &>(*Ports.front());
    // A falling edge (high, then low) arms the port only when it is not already waiting, so a
    // second clock during a reception is ignored.
    if (!level && !port.Waiting) {
        m_triggerPending = true;
        Trigger();
    }
}

void TComInterface::MachEsJetzt()
{
    // Nothing runs without a chosen COM number or without a port.
    if (ComNumber == 0 || Ports.empty())
        return;
    TIOPort &port = *Ports.front();
    if (IsSendKind(m_kind)) {
        const int send = SendPinIndex();
        // A send pin the port lacks reads as low.
        const bool level = send < port.PinCount() && port.Pin(send).IsHigh();
        // Transfers happen only on a falling edge: the send pin was HIGH in the last step and is
        // LOW now. The three writes keep the order prefix, piece, suffix, and an empty prefix or
        // suffix is left out.
        if (!level && m_lastLevel) {
            if (!m_prefix.isEmpty())
                Send(m_prefix);
            port.MachEsJetzt();
            if (!m_suffix.isEmpty())
                Send(m_suffix);
        }
        // The level is stored on every step, sent or not, so the next step compares with this one.
        m_lastLevel = level;
        return;
    }
    // The arming step ends here, so the port starts reading on the step after the clock edge.
    if (IsReceiveKind(m_kind) && m_triggerPending) {
        m_triggerPending = false;
        return;
    }
    // Control kinds reach this call on every step, so their lines follow the pins all the time.
    // Armed receive kinds read here from the next step on.
    port.MachEsJetzt();
}

void TComInterface::SimStart()
{
    // The edge memory is cleared, so a HIGH left from the last run cannot look like a falling edge
    // on the first LOW step.
    m_lastLevel = false;
    m_triggerPending = false;
    TSerialBox::SimStart();
    Discard();
}

void TComInterface::SetPrefixText(const QString &text)
{
    // The text is cut to 255 characters and parsed once here, so each send uses the stored bytes
    // without parsing again.
    m_prefixText = text.left(kMaxText);
    m_prefix = Hex_Fkt::ParseByteSequence(m_prefixText);
}

void TComInterface::SetSuffixText(const QString &text)
{
    m_suffixText = text.left(kMaxText);
    m_suffix = Hex_Fkt::ParseByteSequence(m_suffixText);
}

std::unique_ptr<THardwareDialog> TComInterface::CreateKonfigDialog() { return std::make_unique<TComKonfigDialog>(); }

TComDialogData *TComInterface::DialogData() const
{
    // The result is null while no dialog of this class exists, and callers then skip the dialog
    // part.
    auto *dialog = dynamic_cast<TComKonfigDialog *>(KonfigDialog.get());
    return dialog ? &dialog->Data : nullptr;
}

void TComInterface::getKonfigData()
{
    TSerialBox::getKonfigData();
    TComDialogData *data = DialogData();
    if (!data)
        return;
    data->Ports = PinEditPorts();
    data->ComIndex = ComNumber;
    data->PrefixText = m_prefixText;
    data->SuffixText = m_suffixText;
    // The memo table covers kinds 0 to 5 only, so the string kinds get no memo bit. For example,
    // SendSequence gives BytefolgeMemo, BytefolgeBtn, FrameBtn and ParameterGroup.
    static constexpr uint32_t memo[] = {TComDialogData::ByteMemo,    TComDialogData::BytefolgeMemo,
                                        TComDialogData::ZahlMemo,    TComDialogData::ByteRecMemo,
                                        TComDialogData::ZahlRecMemo, TComDialogData::ControlMemo};
    uint32_t visible = m_kind < 6 ? memo[m_kind] : 0;
    if (m_kind == SendSequence)
        visible |= TComDialogData::BytefolgeBtn;
    if (m_kind == SendValue)
        visible |= TComDialogData::FormatBtn;
    if (m_kind == ReceiveValue || m_kind == ReceiveString)
        visible |= TComDialogData::SyncBtn;
    if (IsSendKind(m_kind))
        visible |= TComDialogData::FrameBtn;
    if (m_kind != Control)
        visible |= TComDialogData::ParameterGroup;
    data->Visible = visible;
    // Each cast matches only its own kind's port. The value-receive cast also matches the string
    // receive port, because that port derives from the value one.
    if (auto *sequence = dynamic_cast<TComBytefolgeOutPort *>(Ports.front().get()))
        data->ByteSequences = sequence->Sequences;
    if (auto *value = dynamic_cast<TComZahlOutPort *>(Ports.front().get())) {
        data->FormatFlags = value->FormatFlags;
        data->FormatDigits = value->FloatDigits;
        data->FormatIntegerDigits = value->IntegerDigits;
        data->FormatDecimals = value->Decimals;
    }
    if (auto *receive = dynamic_cast<TComZahlInPort *>(Ports.front().get()))
        data->SyncText = receive->SyncText();
    const TCate &comm = Comm();
    data->BaudIndex = comm.BaudRate();
    data->ParityIndex = comm.Parity();
    data->DataIndex = comm.Databits();
    data->StopIndex = comm.Stopbits();
}

int TComInterface::ShowKonfigDialog()
{
    if (TComDialogData *data = DialogData())
        data->Caption = Caption(m_kind);
    return TSerialBox::ShowKonfigDialog();
}

void TComInterface::ApplyKonfig()
{
    TComDialogData *data = DialogData();
    // The COM number is taken before the base applies its settings.
    if (data)
        ComIndex = data->ComIndex;
    // The dialog stored the device file of the COM number itself.
    DevicePath.clear();
    TSerialBox::ApplyKonfig();
    // Without dialog data the base settings are all that is applied.
    if (!data)
        return;
    SetPrefixText(data->PrefixText);
    SetSuffixText(data->SuffixText);
    TCate &comm = Comm();
    comm.SetBaudRate(data->BaudIndex);
    comm.SetParity(data->ParityIndex);
    comm.SetDatabits(data->DataIndex);
    comm.SetStopbits(data->StopIndex);
    // Binary bytes with DTR on.
    comm.SetBisteGDM(false);
    comm.SetMultimeter(true);
    TIOPort &port = *Ports.front();
    if (auto *sequence = dynamic_cast<TComBytefolgeOutPort *>(&port)) {
        // The list is padded to 257 entries (header plus 256), each entry is cut to 255
        // characters, and any entries beyond 257 are dropped. This way every index the data byte
        // can give exists.
        QStringList texts = data->ByteSequences;
        while (texts.size() < TComBytefolgeOutPort::kSequences + 1)
            texts.append(QString());
        for (QString &text : texts)
            text = text.left(kMaxText);
        sequence->Sequences = texts.mid(0, TComBytefolgeOutPort::kSequences + 1);
    }
    if (auto *value = dynamic_cast<TComZahlOutPort *>(&port)) {
        value->FormatFlags = data->FormatFlags;
        value->FloatDigits = data->FormatDigits;
        value->IntegerDigits = data->FormatIntegerDigits;
        value->Decimals = data->FormatDecimals;
    }
    // This also reaches the string receive port, which derives from the value receive port.
    if (auto *receive = dynamic_cast<TComZahlInPort *>(&port))
        receive->SetSyncText(data->SyncText);
    UpdatePorts();
}

// The kind comes first, so reading can build the matching port before the base reads the port's
// fields.
void TComInterface::writeToStream(ValueWriter &writer)
{
    writer.WriteInteger(m_kind);
    TSerialBox::writeToStream(writer);
    const TCate &comm = Comm();
    writer.WriteInteger(ComNumber);
    writer.WriteInteger(comm.BaudRate());
    writer.WriteInteger(comm.Parity());
    writer.WriteInteger(comm.Databits());
    writer.WriteInteger(comm.Stopbits());
    writer.WriteString(m_prefixText);
    writer.WriteString(m_suffixText);
}

void TComInterface::readFromStream(ValueReader &reader)
{
    // Only 0 to 7 are accepted. Anything else stops the read with a StreamError instead of
    // building a wrong port.
    const int32_t kind = reader.ReadInteger();
    if (kind < SendByte || kind > ReceiveString)
        throw StreamError(QStringLiteral("Invalid COM component kind %1").arg(kind));
    SetKind(uint8_t(kind));
    TSerialBox::readFromStream(reader);
    // The fields are read in exactly the order writeToStream wrote them.
    SetComPort(reader.ReadInteger());
    TCate &comm = Comm();
    comm.SetBaudRate(reader.ReadInteger());
    comm.SetParity(reader.ReadInteger());
    comm.SetDatabits(reader.ReadInteger());
    comm.SetStopbits(reader.ReadInteger());
    SetPrefixText(reader.ReadString());
    SetSuffixText(reader.ReadString());
    UpdatePorts();
}

// Each label picks from a German, English and French text; the library names put "COM" before a
// carriage return.
QString TComByteSenden::BiboName() const { return Pick("COM\rByte senden", "COM\rSend byte", "COM\rEnvoyer octet"); }
QString TComByteSenden::Beschriftung() const { return Pick("Byte senden", "Send byte", "Envoyer octet"); }
QString TComBytefolgeSenden::BiboName() const
{
    return Pick("COM\rBytefolge senden", "COM\rSend sequence", "COM\rEnvoyer séquence");
}
QString TComBytefolgeSenden::Beschriftung() const
{
    return Pick("Bytefolge senden", "Send sequence", "Envoyer séquence");
}
QString TComZahlSenden::BiboName() const { return Pick("COM\rZahl senden", "COM\rSend value", "COM\rEnvoyer valeur"); }
QString TComByteEmpfangen::BiboName() const
{
    return Pick("COM\rByte empfangen", "COM\rReceive byte", "COM\rRecevoir octet");
}
QString TComByteEmpfangen::Beschriftung() const { return Pick("Byte empfangen", "Receive byte", "Recevoir octet"); }
QString TComZahlEmpfangen::BiboName() const
{
    return Pick("COM\rZahl empfangen", "COM\rReceive value", "COM\rRecevoir valeur");
}
QString TComStringSenden::BiboName() const
{
    return Pick("COM\rString senden", "COM\rSend string", "COM\rEnvoyer string");
}
QString TComStringEmpfangen::BiboName() const
{
    return Pick("COM\rString empfangen", "COM\rReceive string", "COM\rRecevoir string");
}
