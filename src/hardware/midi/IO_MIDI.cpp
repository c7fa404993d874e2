#include "hardware/midi/IO_MIDI.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "hardware/midi/MidiAdministrator.h"
#include "hardware/midi/MidiPorts.h"
#include "platform/MidiSequencer.h"

namespace {

QStringList WithNone(QStringList names)
{
    names.prepend(Translator::Translate(QStringLiteral("Kein")));
    return names;
}

int DeviceIndex(int device, const QStringList &names) { return std::clamp(device, 0, int(names.size()) - 1); }

} // namespace

QStringList MidiInputDeviceNames() { return WithNone(MidiSequencer::Current().InputNames()); }
QStringList MidiOutputDeviceNames() { return WithNone(MidiSequencer::Current().OutputNames()); }

TMIDIInterface::TMIDIInterface()
{
    Name = QStringLiteral("MIDI OUT message");
    HelpNumber = 35991;
    MessageType = 1;
    SetMessageType(0);
}

TMIDIInterface::~TMIDIInterface() { CloseDevices(); }

void TMIDIInterface::SetMessageType(int type)
{
    type = std::clamp(type, 0, 14);
    if (type == MessageType && Port())
        return;
    MessageType = type;
    FreePorts();
    AddPort(CreateMidiPort(type, Receives()));
    RebuildPinList();
}

void TMIDIInterface::AddMidiRows(PropertyDialog &dialog, const QString &deviceRow, const QStringList &devices)
{
    dialog.AddCaption(QStringLiteral("MIDI"));
    m_deviceRow = DeviceIndex(BaseAddress, devices);
    dialog.AddCombo(Translator::Translate(deviceRow), m_deviceRow, 200, devices);
}

void TMIDIInterface::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->SetPinButtonVisible(true);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Name")), Name, 200);
    if (Receives())
        AddMidiRows(*dialog, QStringLiteral("Eingang"), MidiInputDeviceNames());
    else
        AddMidiRows(*dialog, QStringLiteral("Ausgang"), MidiOutputDeviceNames());
    if (SimRunning)
        return;
    m_typeRow = MessageType;
    dialog->AddCombo(QStringLiteral("MSG"), m_typeRow, 200, MidiKinds::MessageTypeNames());
    // The filter rows of the type the dialog opens with (the generic dialog
    // cannot show and hide rows while open).
    if (!Receives() || MessageType > 5)
        return;
    dialog->AddCaption(Translator::Translate(QStringLiteral("Filter")));
    m_channelFilterRow = Port()->ChannelFilter;
    dialog->AddCheck(QStringLiteral("Channel"), m_channelFilterRow);
    if (MessageType <= 3) {
        static const char *dataCaptions[] = {"Note", "Note", "Control", "Program"};
        m_dataFilterRow = Port()->DataFilter;
        dialog->AddCheck(QString::fromLatin1(dataCaptions[MessageType]), m_dataFilterRow);
    }
}

void TMIDIInterface::ApplyKonfig()
{
    BaseAddress = uint16_t(std::max(0, m_deviceRow));
    if (!SimRunning) {
        const int before = MessageType;
        SetMessageType(m_typeRow);
        // Filters chosen for another type do not carry over to a new one.
        const bool keep = before == MessageType;
        Port()->SetChannelFilter(keep && m_channelFilterRow);
        Port()->SetDataFilter(keep && m_dataFilterRow);
    }
    TIOInterface::ApplyKonfig();
    RebuildPinList();
}

void TMIDIInterface::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteInteger(MessageType);
    writer.WriteInteger(SecondDevice);
    if (TMidiPort *port = Port()) {
        writer.WriteBoolean(port->ChannelFilter);
        writer.WriteBoolean(port->DataFilter);
    }
}

void TMIDIInterface::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    const int32_t type = reader.ReadInteger();
    // A port whose stored pins do not fit its kind is made afresh.
    if (TMidiPort *port = Port(); port && port->PinCount() != int(port->Kind().Pins.size()) + 1)
        MessageType = -1;
    SetMessageType(type);
    SecondDevice = reader.ReadInteger();
    if (TMidiPort *port = Port()) {
        port->SetChannelFilter(reader.ReadBoolean());
        port->SetDataFilter(reader.ReadBoolean());
    }
    RebuildPinList();
}

void TMIDIInterface::OpenDevices()
{
    if (Receives()) {
        if (BaseAddress != 0)
            m_handle = TMidiAdministrator::Instance().OpenInput(*this, BaseAddress - 1);
    } else {
        m_handle = TMidiAdministrator::Instance().OpenOutput(*this, int(BaseAddress) - 1);
    }
}

void TMIDIInterface::CloseDevices()
{
    TMidiAdministrator::Instance().CloseInput(*this);
    TMidiAdministrator::Instance().CloseOutput(*this);
    m_handle = m_secondHandle = -1;
}

void TMIDIInterface::SimStart()
{
    UpdatePorts();
    OpenDevices();
    if (TMidiPort *port = Port())
        port->Output = Receives() ? -1 : m_handle;
    TIOInterface::SimStart();
}

void TMIDIInterface::SimStop()
{
    TIOInterface::SimStop();
    CloseDevices();
}

void TMIDIInterface::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    ini.WriteInteger(section, DeviceKey(), BaseAddress);
}

void TMIDIInterface::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = uint16_t(std::clamp(ini.ReadInteger(section, DeviceKey(), 0), 0, 0xFFFF));
}

// ---------------------------------------------------------------------------

TMIDIReceiveInterface::TMIDIReceiveInterface()
{
    Name = QStringLiteral("MIDI IN message");
    MessageType = 1;
    SetMessageType(0);
}

// ---------------------------------------------------------------------------

TMIDIThruInterface::TMIDIThruInterface()
{
    Name = QStringLiteral("MIDI THRU");
    SetMessageType(0);
}

void TMIDIThruInterface::SetMessageType(int type)
{
    MessageType = std::clamp(type, 0, 14);
    FreePorts();
    RebuildPinList();
}

void TMIDIThruInterface::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->SetPinButtonVisible(false);
    AddMidiRows(*dialog, QStringLiteral("Eingang"), MidiInputDeviceNames());
    const QStringList outputs = MidiOutputDeviceNames();
    m_secondRow = DeviceIndex(SecondDevice, outputs);
    dialog->AddCombo(QStringLiteral("Thru to"), m_secondRow, 200, outputs);
}

void TMIDIThruInterface::ApplyKonfig()
{
    BaseAddress = uint16_t(std::max(0, m_deviceRow));
    SecondDevice = std::max(0, m_secondRow);
    TIOInterface::ApplyKonfig();
}

void TMIDIThruInterface::OpenDevices()
{
    if (BaseAddress == 0)
        return;
    m_handle = TMidiAdministrator::Instance().OpenInput(*this, BaseAddress - 1);
    m_secondHandle = TMidiAdministrator::Instance().OpenOutput(*this, SecondDevice - 1);
    if (m_handle >= 0 && m_secondHandle >= 0)
        MidiSequencer::Current().ConnectThru(m_handle, m_secondHandle);
}

void TMIDIThruInterface::CloseDevices()
{
    if (m_handle >= 0 && m_secondHandle >= 0)
        MidiSequencer::Current().DisconnectThru(m_handle, m_secondHandle);
    TMIDIInterface::CloseDevices();
}

void TMIDIThruInterface::WriteSettings(IniFile &ini, const QString &section)
{
    TMIDIInterface::WriteSettings(ini, section);
    ini.WriteInteger(section, QStringLiteral("MIDIOUT"), SecondDevice);
}

void TMIDIThruInterface::ReadSettings(IniFile &ini, const QString &section)
{
    TMIDIInterface::ReadSettings(ini, section);
    SecondDevice = std::clamp(ini.ReadInteger(section, QStringLiteral("MIDIOUT"), 0), 0, 0xFFFF);
}
