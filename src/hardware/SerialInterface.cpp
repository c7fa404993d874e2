/*
 * Shared COM port objects and the serial interface device that uses them. ComPorts keeps one
 * counted TCate per COM number in a static table: Acquire makes it on first use, Release destroys
 * it with its last user, and Clear drops them all and raises a generation counter. A hold taken
 * under an older generation then counts as gone, so no Release follows it. A TSerialInterface
 * holds at most one reference, on ComNumber; Comm() takes it when first needed, SetComPort moves
 * it, and UpdatePorts hands that TCate to the interface's TSerialPort children. A run opens
 * ComNumber in SimStart, and SimStop sets the port back to 0.
 */
#include "hardware/SerialInterface.h"
#include "core/program/Release.h"
#include <algorithm>
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/StandardPorts.h"
#include "platform/SerialPortMap.h"

namespace {
// Raised only by Clear; an interface compares it with the generation it stored when it took its
// hold.
uint64_t g_generation = 1;
} // namespace

std::array<ComPorts::Entry, ComPorts::kCount> &ComPorts::Table()
{
    static std::array<Entry, kCount> table;
    return table;
}

uint64_t ComPorts::Generation() { return g_generation; }

// at() throws for a number out of range. created tells the caller that the object is new and still
// needs its line settings.
TCate &ComPorts::Acquire(int n, bool *created)
{
    Entry &e = Table().at(size_t(n));
    if (created)
        *created = !e.comm;
    if (!e.comm) {
        e.comm = std::make_unique<TCate>();
        // The edition may keep the port object's own buffer size.
        if (Release::Behaviour().serialReadBuffer > 0)
            e.comm->SetReadBufferSize(Release::Behaviour().serialReadBuffer);
    }
    ++e.users;
    return *e.comm;
}

// A Release with no user left does nothing, so the count never goes below 0.
void ComPorts::Release(int n)
{
    Entry &e = Table().at(size_t(n));
    if (e.users > 0 && --e.users == 0)
        e.comm.reset();
}

int ComPorts::Available()
{
    // A setting of 0 gives 1 port; a setting above kCount gives kCount.
    return std::clamp(Release::Behaviour().comPortCount, 1, kCount);
}

TCate *ComPorts::Get(int n) { return n >= 0 && n < kCount ? Table()[size_t(n)].comm.get() : nullptr; }

int ComPorts::Users(int n) { return n >= 0 && n < kCount ? Table()[size_t(n)].users : 0; }

void ComPorts::Clear()
{
    for (Entry &e : Table()) {
        e.comm.reset();
        e.users = 0;
    }
    ++g_generation;
}

QStringList SerialComChoices()
{
    // "Kein" comes first, so entry n is "COM n" and a combo index is a COM number.
    QStringList list{Translator::Translate(QStringLiteral("Kein"))};
    for (int n = 1; n <= ComPorts::HighestListed(ComPorts::kDeviceRowHighest); ++n)
        list.append(QStringLiteral("COM ") + QString::number(n));
    return list;
}

TSerialInterface::TSerialInterface()
{
    Name = Sprachen::Pick(QStringLiteral("Serielle Schnittstelle"), QStringLiteral("Serial interface"),
                          QStringLiteral("Interface série"));
}

TSerialInterface::~TSerialInterface()
{
    // Releases only a hold from the current generation; after Clear the entry may belong to other
    // users.
    if (HoldsComm())
        ComPorts::Release(ComNumber);
}

bool TSerialInterface::HoldsComm() const { return m_holdsComm && m_holdGeneration == ComPorts::Generation(); }

TCate &TSerialInterface::Comm()
{
    // A hold already taken returns at once, so repeated calls do not raise the count.
    if (HoldsComm())
        return *ComPorts::Get(ComNumber);
    bool created = false;
    TCate &comm = ComPorts::Acquire(ComNumber, &created);
    // The hold is marked before SetLineParams, whose own call of Comm() then returns at once
    // instead of acquiring again.
    m_holdsComm = true;
    m_holdGeneration = ComPorts::Generation();
    if (created)
        SetLineParams();
    return comm;
}

void TSerialInterface::SetComPort(int n)
{
    // Numbers below 0, beyond Available() or equal to the current one are ignored; 0 is accepted.
    if (n < 0 || n >= ComPorts::Available() || n == ComNumber)
        return;
    bool created = false;
    // The new object is acquired before the old one is released, because the Release may destroy
    // the old object whose settings are copied here.
    TCate &target = ComPorts::Acquire(n, &created);
    if (HoldsComm()) {
        // The new number takes the line settings this device had.
        const TCate &old = *ComPorts::Get(ComNumber);
        target.SetBaudRate(old.BaudRate());
        target.SetParity(old.Parity());
        target.SetDatabits(old.Databits());
        target.SetStopbits(old.Stopbits());
        ComPorts::Release(ComNumber);
    }
    ComNumber = int16_t(n);
    BaseAddress = uint16_t(n);
    m_holdsComm = true;
    m_holdGeneration = ComPorts::Generation();
    // Only a new object that is not yet connected gets its line settings.
    if (created && !ComPorts::Get(ComNumber)->Connected())
        SetLineParams();
}

void TSerialInterface::SetLineParams()
{
    TCate &comm = Comm();
    if (comm.Port() != 0)
        comm.SetPort(0);
}

void TSerialInterface::UpdatePorts()
{
    TCate *comm = &Comm();
    for (auto &port : Ports)
        if (auto *serial = dynamic_cast<TSerialPort *>(port.get()))
            serial->Comm = comm;
}

// Moves the port through 0 and back, updating the child ports at each step. It then drains the
// unread input one byte at a time; a failing read ends the drain.
void TSerialInterface::ResetPins()
{
    UpdatePorts();
    TCate &comm = Comm();
    const int port = comm.Port();
    if (port != 0) {
        comm.SetPort(0);
        UpdatePorts();
        comm.SetPort(port);
    }
    UpdatePorts();
    char byte = 0;
    while (comm.InQueCount() > 0)
        if (comm.Read(&byte, 1) <= 0)
            break;
    TIOInterface::ResetPins();
}

void TSerialInterface::ApplyKonfig()
{
    // The base applies its settings first. The hold then moves to the chosen number, the device
    // path is stored for that new number, and the pin list is rebuilt last.
    TIOInterface::ApplyKonfig();
    SetComPort(ComIndex);
    // Only a path the user edited is stored, so choosing another COM number
    // does not carry the old number's device file along.
    const QString device = DevicePath.trimmed();
    if (ComNumber > 0 && !device.isEmpty() && DevicePath != m_shownDevicePath)
        SerialPortMap::SetDevicePath(ComNumber, device);
    RebuildPinList();
}

void TSerialInterface::getKonfigData()
{
    TIOInterface::getKonfigData();
    AddComRows();
}

void TSerialInterface::AddComRows()
{
    // ComIndex starts at the current number so the combo shows it. DevicePath and
    // m_shownDevicePath record what the dialog offered, and ApplyKonfig compares the two.
    ComIndex = ComNumber;
    if (ComList.isEmpty())
        ComList = SerialComChoices();
    if (!KonfigDialog)
        return;
    if (PropertyDialog *dialog = KonfigDialog->Generic()) {
        dialog->AddCombo(QStringLiteral("COM"), ComIndex, 90, ComList);
        // Files keep the COM number; which device file it opens is the
        // program's own setting, offered here for USB adapters.
        DevicePath = ComNumber > 0 ? SerialPortMap::DevicePath(ComNumber) : QString();
        m_shownDevicePath = DevicePath;
        dialog->AddEditCombo(Sprachen::Pick(QStringLiteral("Gerätedatei"), QStringLiteral("Device file"),
                                            QStringLiteral("Fichier de périphérique")),
                             DevicePath, 150, SerialPortMap::AvailableDevices());
    }
}

void TSerialInterface::SimStart()
{
    TCate &comm = Comm();
    if (!comm.Connected())
        SetLineParams();
    UpdatePorts();
    // A failed open is caught: the object is closed and set back to port 0, and the report below
    // tells the user. The base SimStart always runs last.
    if (comm.Port() != ComNumber) {
        try {
            comm.SetPort(ComNumber);
        } catch (const ECommError &) {
            // The run goes on without the device.
            comm.Close();
            comm.SetPort(0);
        }
    }
    if (ComNumber > 0 && !comm.Connected())
        ReportUnopenedCom(ComNumber, comm.OpenError());
    TIOInterface::SimStart();
}

void TSerialInterface::SimStop()
{
    // The base stops first. Both queues are then purged, and the port is set back to 0.
    TIOInterface::SimStop();
    TCate &comm = Comm();
    comm.PurgeIn();
    comm.PurgeOut();
    if (comm.Port() != 0)
        comm.SetPort(0);
}

void TSerialInterface::UpdateInfo()
{
    Info.clear();
    if (ComNumber <= 0)
        Info.append(Name + QStringLiteral(": keine"));
    else
        Info.append(Name + QStringLiteral(": Com ") + QString::number(ComNumber));
}

void TSerialInterface::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    ini.WriteInteger(section, QStringLiteral("COM"), ComNumber);
}

void TSerialInterface::ReadSettings(IniFile &ini, const QString &section)
{
    // Goes through SetComPort, so a stored number out of range is ignored and the old line
    // settings carry over to the new number.
    SetComPort(ini.ReadInteger(section, QStringLiteral("COM"), 0));
}

TSerialDOutPort::TSerialDOutPort()
{
    Name = Sprachen::Pick(QStringLiteral("8-Bit Digital Ausgang"), QStringLiteral("8 bit digital output"),
                          QStringLiteral("Sortie digitale 8 bits"));
    AddEightLogicPins(*this, QStringLiteral("DO"));
    // An output port has Direction 0, so its eight pins get Direction 1, set by the circuit.
    SetDirection(0);
}

TSerialDInPort::TSerialDInPort()
{
    Name = Sprachen::Pick(QStringLiteral("8-Bit Digitaleingang"), QStringLiteral("8 bit digital input"),
                          QStringLiteral("Entrée digitale 8 bits"));
    AddEightLogicPins(*this, QStringLiteral("DI"));
    // An input port has Direction 1, so its pins get 0, read from the device.
    SetDirection(1);
}
