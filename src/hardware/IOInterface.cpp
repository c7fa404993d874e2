/*
 * Implements a hardware device as a port that owns other ports. Most calls fan out to every port
 * in Ports order. Pin calls instead go through the flat list Pins, whose copies carry a port index
 * and a pin index back to the real pin. RebuildPinList must run after ports or pin directions
 * change, because every flat index comes from it. A configuration dialog edits the live object,
 * and getKonfigData keeps a byte snapshot that RestoreKonfig reads back. One report per run is
 * allowed by a flag that SimStop clears.
 */
#include "hardware/IOInterface.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/LineBreaks.h"
#include "hardware/DeviceReports.h"
#include "hardware/IoPorts.h"
#include "hardware/NT40.h"
#include "platform/SerialPortMap.h"
#include <utility>
#include <algorithm>

QString MissingPinText() { return QStringLiteral("Pin nicht vorhanden!"); }

TIOInterface::TIOInterface() = default;

TIOInterface::~TIOInterface() { FreePorts(); }

// This is the sum of the ports' pins, so it can exceed Pins.size() when a port has pins of neither
// direction.
int TIOInterface::PinCount() const
{
    int n = 0;
    for (const auto &port : Ports)
        n += port->PinCount();
    return n;
}

void TIOInterface::MachEsJetzt()
{
    // A port inside Delay (Busy) is skipped, so its work is not started again from the message
    // loop that the wait runs.
    for (auto &port : Ports)
        if (!port->Busy)
            port->MachEsJetzt();
}

void TIOInterface::SetPinValue(int index, Extended value)
{
    // FlatPin throws std::out_of_range outside the flat list; the value itself goes into the
    // port's real pin.
    const TPin &flat = FlatPin(index);
    PortOf(flat).SetPinValue(flat.PinIndex, value);
}

void TIOInterface::SetPinText(int index, const QString &text)
{
    const TPin &flat = FlatPin(index);
    PortOf(flat).SetPinText(flat.PinIndex, text);
}

Extended TIOInterface::GetPinValue(int index) const
{
    const TPin &flat = FlatPin(index);
    return PortOf(flat).GetPinValue(flat.PinIndex);
}

Extended TIOInterface::GetOutputValue(int index) const
{
    // Output index 0 is the first pin after the circuit-fed ones: with FedPinCount 8, output 2 is
    // flat pin 10.
    const TPin &flat = FlatPin(index + FedPinCount());
    return PortOf(flat).GetOutputValue(flat.PinIndex);
}

QString TIOInterface::GetOutputText(int index) const
{
    const TPin &flat = FlatPin(index + FedPinCount());
    return PortOf(flat).GetOutputText(flat.PinIndex);
}

int64_t TIOInterface::GetOutputTime(int index) const
{
    const TPin &flat = FlatPin(index + FedPinCount());
    return PortOf(flat).GetOutputTime(flat.PinIndex);
}

void TIOInterface::ResetPins()
{
    for (auto &port : Ports)
        port->ResetPins();
}

// Dropping the snapshot accepts the edit; a later RestoreKonfig then only rebuilds the pin list.
void TIOInterface::ApplyKonfig() { m_snapshot = QByteArray(); }

void TIOInterface::getKonfigData()
{
    // Built from "" rather than default-constructed, so the snapshot is non-null (HasSnapshot
    // true) even if nothing is written.
    m_snapshot = QByteArray("");
    ValueWriter writer(m_snapshot);
    // Writes the whole record, device first and then ports, so RestoreKonfig can read it back over
    // the edited object.
    writeToStream(writer);
    BaseAddressValue = BaseAddress;
    BaseAddressText = HexWord(BaseAddress);
    // The generic dialog's "Pins & Ports" button shows the device's ports.
    if (KonfigDialog)
        if (PropertyDialog *dialog = KonfigDialog->Generic())
            dialog->SetPinPorts(PinEditPorts());
}

void TIOInterface::TakeBaseAddressValue()
{
    // Out-of-range values are clamped: -5 gives 0, and 70000 gives 65535.
    BaseAddress = uint16_t(std::clamp<int32_t>(BaseAddressValue, 0, kMaxBaseAddressValue));
}

void TIOInterface::RestoreKonfig()
{
    if (!m_snapshot.isNull()) {
        // Cleared before reading, so a second RestoreKonfig does not read the same snapshot again.
        const QByteArray snapshot = m_snapshot;
        m_snapshot = QByteArray();
        ValueReader reader(snapshot);
        readFromStream(reader);
    }
    RebuildPinList();
}

void TIOInterface::writeToStream(ValueWriter &writer)
{
    // The device record comes first, then each port in Ports order; readFromStream reads in the
    // same order, which makes the port order part of the record.
    TIOPort::writeToStream(writer);
    for (auto &port : Ports)
        port->writeToStream(writer);
}

void TIOInterface::readFromStream(ValueReader &reader)
{
    TIOPort::readFromStream(reader);
    for (auto &port : Ports)
        port->readFromStream(reader);
    // Reading may have replaced a port's pins, so the flat copies must be rebuilt.
    RebuildPinList();
}

void TIOInterface::NoteNamesAsRead()
{
    TIOPort::NoteNamesAsRead();
    for (auto &port : Ports)
        port->NoteNamesAsRead();
}

void TIOInterface::SimStart()
{
    // A refused range is not reported here: the device simply does not
    // reach its hardware.
    TNT40 &driver = PortAccessDriver();
    driver.OpenDevice();
    OpenPortAccess();
    driver.ActivateIOPM();
    Running = true;
    for (auto &port : Ports)
        port->SimStart();
}

void TIOInterface::SimStop()
{
    PortAccessDriver().CloseDevice();
    Running = false;
    for (auto &port : Ports)
        port->SimStop();
    // Clearing the flag lets the next run report again.
    m_unopenedTold = false;
}

void TIOInterface::ReportUnopened(const QString &where, const QString &reason)
{
    // std::exchange sets the flag and returns its old value, so only the first of the three report
    // kinds in a run gets through.
    if (std::exchange(m_unopenedTold, true))
        return;
    StartReports::Add({Name, where, reason, {}});
}

void TIOInterface::ReportStartProblem(const QString &message)
{
    if (std::exchange(m_unopenedTold, true))
        return;
    StartReports::Add({Name, {}, {}, message});
}

void TIOInterface::ReportUnopenedCom(int com, int errorNumber)
{
    const QString path = SerialPortMap::DevicePath(com);
    ReportUnopened(QStringLiteral("COM ") + QString::number(com),
                   errorNumber != 0 ? DeviceFileError(path, errorNumber) : path);
}

void TIOInterface::ReportDriverMissing()
{
    if (std::exchange(m_unopenedTold, true))
        return;
    // At a start it joins the start's one message, which holds nothing;
    // elsewhere it is the missing-driver warning.
    if (StartReports::Gathering())
        StartReports::Add({Name, {}, IoPorts::DriverMissingText(), {}});
    else
        IoPorts::ShowDriverMissing(Name);
}

void TIOInterface::UpdateInfo()
{
    Info.clear();
    for (auto &port : Ports) {
        port->UpdateInfo();
        Info.append(port->Info);
    }
}

void TIOInterface::Trigger()
{
    for (auto &port : Ports)
        port->Trigger();
}

QString TIOInterface::GetOutputComment(int n) const
{
    const int i = n + FedPinCount();
    // Uses the same offset as the output getters; an index outside the list gives MissingPinText()
    // instead of throwing.
    return i >= 0 && i < int(Pins.size()) ? Pins[size_t(i)]->Beschreibung : MissingPinText();
}

QString TIOInterface::GetInputComment(int n) const
{
    return n >= 0 && n < int(Pins.size()) ? Pins[size_t(n)]->Beschreibung : MissingPinText();
}

QString TIOInterface::GetOutputPinName(int n) const
{
    const int i = n + FedPinCount();
    return i >= 0 && i < int(Pins.size()) ? Pins[size_t(i)]->Anschluss : MissingPinText();
}

QString TIOInterface::GetInputPinName(int n) const
{
    return n >= 0 && n < int(Pins.size()) ? Pins[size_t(n)]->Anschluss : MissingPinText();
}

void TIOInterface::RebuildPinList()
{
    FreePins();
    InputCount = 0;
    // Pass 1 collects circuit-fed pins and pass 0 collects device-read pins, each across all ports
    // in turn. Example: port A with pin directions 1,0 and port B with 0,1 give A0, B1, A1, B0,
    // and InputCount becomes 2.
    for (uint8_t pass : {uint8_t(1), uint8_t(0)}) {
        for (size_t p = 0; p < Ports.size(); ++p) {
            const TIOPort &port = *Ports[p];
            for (size_t i = 0; i < port.Pins.size(); ++i) {
                const TPin &real = *port.Pins[i];
                if (real.Direction != pass)
                    continue;
                auto copy = std::make_unique<TPin>();
                // PortIndex and PinIndex are what PortOf and the pin calls use to reach the real
                // pin.
                copy->PortIndex = int(p);
                copy->PinIndex = int(i);
                copy->Assign(real);
                Pins.push_back(std::move(copy));
                if (pass == 1)
                    ++InputCount;
            }
        }
    }
}

int TIOInterface::OutputCount()
{
    // Rebuilt first so that InputCount, and with it FedPinCount, is current.
    RebuildPinList();
    return PinCount() - FedPinCount();
}

int TIOInterface::ShowKonfigDialog()
{
    // Without a dialog the result is 2, which, like every result other than 1, rolls back through
    // RestoreKonfig.
    const int result = KonfigDialog ? KonfigDialog->ShowModal() : 2;
    if (result != 1)
        RestoreKonfig();
    return result;
}

std::unique_ptr<THardwareDialog> TIOInterface::CreateKonfigDialog()
{
    return std::make_unique<TGenericHardwareDialog>(LineBreaks::OneLine(Name));
}

void TIOInterface::UpdatePorts()
{
    // Ports take the device's base address; ReadSettings calls this after reading it.
    for (auto &port : Ports)
        port->BaseAddress = BaseAddress;
}

void TIOInterface::FreePorts()
{
    FreePins();
    Ports.clear();
}

void TIOInterface::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    ini.WriteString(section, QStringLiteral("Basisadresse"), HexWord(BaseAddress));
}

void TIOInterface::ReadSettings(IniFile &ini, const QString &section)
{
    // A missing key gives "0000". Only the base address is read back, although WriteSettings also
    // writes Name.
    BaseAddress = IoPorts::HexToWord(ini.ReadString(section, QStringLiteral("Basisadresse"), QStringLiteral("0000")));
    UpdatePorts();
}

std::vector<IPinEditPort *> TIOInterface::PinEditPorts()
{
    std::vector<IPinEditPort *> views;
    for (auto &port : Ports)
        views.push_back(port->PinEditView());
    return views;
}
