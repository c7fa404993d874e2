/*
 * Implements the MIDI devices: a message device, a receive interface and a thru interface that
 * connects an input to an output. BaseAddress holds the chosen device as its index in a name list
 * whose entry 0 is "none", so the sequencer index is BaseAddress - 1. The message type selects the
 * single MIDI port and its pins, which SetMessageType rebuilds. getKonfigData binds dialog rows to
 * members that ApplyKonfig reads back. SimStart opens the devices through the shared administrator
 * and SimStop closes them.
 */
#include "hardware/midi/IO_MIDI.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/midi/MidiAdministrator.h"
#include "hardware/midi/MidiPorts.h"
#include "platform/MidiSequencer.h"

namespace {

QStringList WithNone(QStringList names)
{
    // Putting "none" at index 0 shifts each sequencer device i to index i + 1, the value stored in
    // BaseAddress.
    names.prepend(Translator::Translate(QStringLiteral("Kein")));
    return names;
}

// A stored number past the list falls back to the last entry, and a negative one falls back to
// none.
int DeviceIndex(int device, const QStringList &names) { return std::clamp(device, 0, int(names.size()) - 1); }

} // namespace

QStringList MidiInputDeviceNames() { return WithNone(MidiSequencer::Current().InputNames()); }
QStringList MidiOutputDeviceNames() { return WithNone(MidiSequencer::Current().OutputNames()); }

TMIDIInterface::TMIDIInterface()
{
    Name = QStringLiteral("MIDI OUT message");
    HelpNumber = 35991;
    // Starting from 1 makes SetMessageType(0) see a change and build the port.
    MessageType = 1;
    SetMessageType(0);
}

// Devices are closed here too, in case a run left them open.
TMIDIInterface::~TMIDIInterface() { CloseDevices(); }

void TMIDIInterface::SetMessageType(int type)
{
    // There are 15 message types, 0 to 14.
    type = std::clamp(type, 0, 14);
    // Nothing is rebuilt when the type is unchanged and a port already exists.
    if (type == MessageType && Port())
        return;
    MessageType = type;
    // The old port and its pins are dropped before a port of the new type is added.
    FreePorts();
    AddPort(CreateMidiPort(type, Receives()));
    RebuildPinList();
}

void TMIDIInterface::AddMidiRows(PropertyDialog &dialog, const QString &deviceRow, const QStringList &devices)
{
    dialog.AddCaption(QStringLiteral("MIDI"));
    // The combo is bound to m_deviceRow, which ApplyKonfig turns back into BaseAddress.
    m_deviceRow = DeviceIndex(BaseAddress, devices);
    dialog.AddCombo(Translator::Translate(deviceRow), m_deviceRow, 200, devices);
}

void TMIDIInterface::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    // These rows stay -1 when no filter rows are added, that is during a run or for a sender.
    m_filterCaptionRow = m_channelCheckRow = m_dataCheckRow = -1;
    dialog->SetPinButtonVisible(true);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Name")), Name, 200);
    if (Receives())
        AddMidiRows(*dialog, QStringLiteral("Eingang"), MidiInputDeviceNames());
    else
        AddMidiRows(*dialog, QStringLiteral("Ausgang"), MidiOutputDeviceNames());
    // During a run only the name and the device can be edited.
    if (SimRunning)
        return;
    m_typeRow = MessageType;
    const int typeRow = dialog->AddCombo(QStringLiteral("MSG"), m_typeRow, 200, MidiKinds::MessageTypeNames());
    if (!Receives())
        return;
    // Changing the type in the dialog rebuilds the port at once, so the pins editor shows the new
    // pins.
    dialog->SetOnChange(typeRow, [this](const TPropValue &value) { UpdateFilterRows(value.Number); });
    m_channelFilterRow = Port()->ChannelFilter;
    m_dataFilterRow = Port()->DataFilter;
    m_filterCaptionRow = dialog->AddCaption(Translator::Translate(QStringLiteral("Filter")));
    m_channelCheckRow = dialog->AddCheck(QStringLiteral("Channel"), m_channelFilterRow);
    m_dataCheckRow = dialog->AddCheck(QStringLiteral("Note"), m_dataFilterRow);
    ShowFilterRows(*dialog, MessageType);
}

void TMIDIInterface::ShowFilterRows(PropertyDialog &dialog, int type) const
{
    static const char *const dataCaptions[] = {"Note", "Note", "Control", "Program"};
    // Types 0 to 5 show the channel filter, and types 0 to 3 also show the data filter with a
    // caption per type: type 2 gives "Control".
    dialog.SetRowVisible(m_filterCaptionRow, type <= 5);
    dialog.SetRowVisible(m_channelCheckRow, type <= 5);
    dialog.SetRowVisible(m_dataCheckRow, type <= 3);
    if (type >= 0 && type <= 3)
        dialog.SetRowName(m_dataCheckRow, QString::fromLatin1(dataCaptions[type]));
}

void TMIDIInterface::UpdateFilterRows(int type)
{
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    // Outside a run with an open dialog the port is rebuilt live.
    if (SimRunning || !dialog)
        return;
    SetMessageType(type);
    // The pins editor receives the ports of the new type.
    dialog->SetPinPorts(PinEditPorts());
    if (Receives())
        ShowFilterRows(*dialog, MessageType);
}

void TMIDIInterface::ApplyKonfig()
{
    // The combo index is the device number; -1 (nothing chosen) becomes 0.
    BaseAddress = uint16_t(std::max(0, m_deviceRow));
    if (!SimRunning) {
        // The type and the filters change only outside a run.
        SetMessageType(m_typeRow);
        // A receiver takes the filters its type shows; the others have none.
        if (Receives()) {
            // A filter stays on only for the types that show its row.
            Port()->SetChannelFilter(MessageType <= 5 && m_channelFilterRow);
            Port()->SetDataFilter(MessageType <= 3 && m_dataFilterRow);
        }
    }
    TIOInterface::ApplyKonfig();
    // The pin list is rebuilt after the base apply, which may change the port.
    RebuildPinList();
}

void TMIDIInterface::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // The order must match readFromStream, and the two filters are written only when a port
    // exists.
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
    // The base read has already restored the pins, so the port can be checked against its kind.
    const int32_t type = reader.ReadInteger();
    // A port whose stored pins do not fit its kind is made afresh.
    if (TMidiPort *port = Port(); port && port->PinCount() != int(port->Kind().Pins.size()) + 1)
        MessageType = -1;
    // When MessageType was set to -1 above, it always differs from the type, so the port is
    // rebuilt.
    SetMessageType(type);
    SecondDevice = reader.ReadInteger();
    if (TMidiPort *port = Port()) {
        // The filters are read only when a port exists, as in writeToStream.
        port->SetChannelFilter(reader.ReadBoolean());
        port->SetDataFilter(reader.ReadBoolean());
    }
    RebuildPinList();
}

void TMIDIInterface::OpenDevices()
{
    if (Receives()) {
        // An input is opened only for a chosen device.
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
    // -1 marks a handle as unopened; the checks elsewhere test for values below 0.
    m_handle = m_secondHandle = -1;
}

void TMIDIInterface::SimStart()
{
    // The ports are brought up to date before the devices open.
    UpdatePorts();
    OpenDevices();
    // A chosen device the sequencer does not open: the run goes on without.
    if (BaseAddress != 0 && m_handle < 0)
        ReportUnopened(QStringLiteral("MIDI %1").arg(BaseAddress), DeviceNotFoundText());
    // The port sends on the output handle; a receiver's port gets -1.
    if (TMidiPort *port = Port())
        port->Output = Receives() ? -1 : m_handle;
    // The base start comes after the devices are open.
    TIOInterface::SimStart();
}

void TMIDIInterface::SimStop()
{
    // The base stop runs first, then the devices are closed.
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
    // A missing key reads as 0 (none); the value is clamped to the uint16_t range.
    BaseAddress = uint16_t(std::clamp(ini.ReadInteger(section, DeviceKey(), 0), 0, 0xFFFF));
}

// ---------------------------------------------------------------------------

TMIDIReceiveInterface::TMIDIReceiveInterface()
{
    Name = QStringLiteral("MIDI IN message");
    // As in the message device, starting from 1 forces the port to be built for type 0.
    MessageType = 1;
    SetMessageType(0);
}

// ---------------------------------------------------------------------------

TMIDIThruInterface::TMIDIThruInterface()
{
    Name = QStringLiteral("MIDI THRU");
    // The base constructor built a message port; this override frees it, so a thru device has no
    // port and no pins.
    SetMessageType(0);
}

void TMIDIThruInterface::SetMessageType(int type)
{
    // Unlike the base version, this one never returns early and adds no port.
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
    // A stored output number past the list falls back to the last entry.
    m_secondRow = DeviceIndex(SecondDevice, outputs);
    dialog->AddCombo(QStringLiteral("Thru to"), m_secondRow, 200, outputs);
}

void TMIDIThruInterface::ApplyKonfig()
{
    BaseAddress = uint16_t(std::max(0, m_deviceRow));
    // -1 (nothing chosen) becomes 0, none.
    SecondDevice = std::max(0, m_secondRow);
    TIOInterface::ApplyKonfig();
}

void TMIDIThruInterface::OpenDevices()
{
    // Without an input, nothing is opened, not even the output.
    if (BaseAddress == 0)
        return;
    m_handle = TMidiAdministrator::Instance().OpenInput(*this, BaseAddress - 1);
    // SecondDevice 0 passes -1 as the output index.
    m_secondHandle = TMidiAdministrator::Instance().OpenOutput(*this, SecondDevice - 1);
    if (SecondDevice != 0 && m_secondHandle < 0)
        ReportUnopened(QStringLiteral("MIDI %1").arg(SecondDevice), DeviceNotFoundText());
    // The thru connection is made only when both handles opened.
    if (m_handle >= 0 && m_secondHandle >= 0)
        MidiSequencer::Current().ConnectThru(m_handle, m_secondHandle);
}

void TMIDIThruInterface::CloseDevices()
{
    // The connection is dropped before the base closes both handles and resets them to -1.
    if (m_handle >= 0 && m_secondHandle >= 0)
        MidiSequencer::Current().DisconnectThru(m_handle, m_secondHandle);
    TMIDIInterface::CloseDevices();
}

void TMIDIThruInterface::WriteSettings(IniFile &ini, const QString &section)
{
    TMIDIInterface::WriteSettings(ini, section);
    // The output device is stored under its own key next to the base's keys.
    ini.WriteInteger(section, QStringLiteral("MIDIOUT"), SecondDevice);
}

void TMIDIThruInterface::ReadSettings(IniFile &ini, const QString &section)
{
    TMIDIInterface::ReadSettings(ini, section);
    // A missing key reads as 0 (none), clamped like the input number.
    SecondDevice = std::clamp(ini.ReadInteger(section, QStringLiteral("MIDIOUT"), 0), 0, 0xFFFF);
}
