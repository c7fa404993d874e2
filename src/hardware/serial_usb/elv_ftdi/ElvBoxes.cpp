/*
 * Drives two USB boxes through FtdiBackend: an eight-channel A/D box (TUAD8) and a box with eight
 * digital outputs and eight digital inputs (TUIO88). SimStart opens the chosen device and sets up
 * its line. After that, each MachEsJetzt call does one short step. The A/D box switches between
 * writing a channel request and collecting reply bytes. The digital box gives its output port and
 * input port alternate turns, and both ports reach the shared device through TUIO88::Device. A
 * failed write, read, purge or queue query calls Lose, which drops the device so later steps
 * return at once. ElvFrames builds and reads the frames.
 */
#include "hardware/serial_usb/elv_ftdi/ElvBoxes.h"
#include "core/files/IniFile.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/IoPorts.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/serial_usb/DeviceListRow.h"
#include "hardware/serial_usb/elv_ftdi/ElvFrames.h"
#include <algorithm>

namespace {

// Compared exactly with each listed chip's description; TUAD8 counts only the matching entries
// when it turns BaseAddress into a list index.
const QString kUad8Description = QStringLiteral("ELV USB-AD-Wandler");
const QString kUio88Description = QStringLiteral("ELV USB-I/O-Interface");
// Upper bound for one read of the A/D reply; the waiting count is clipped to it so the stack
// buffer cannot be overrun.
constexpr int kMaxRead = 90;
// Pause passed to Delay after every output step and after every input request of the digital box.
constexpr double kWaitMs = 10.0;

// The device list of a dialog: "Kein", then one entry per box.
QStringList NoneFirst() { return {Translator::Translate(QStringLiteral("Kein"))}; }

} // namespace

TUAD8AINPort::TUAD8AINPort()
{
    Name = QStringLiteral("ELV-UAD 8");
    // Pin n (AD0..AD7, range 0 to 2.5) is filled by the reply to channel n + 1.
    for (int n = 0; n < 8; ++n)
        AddPin(QStringLiteral("AD ") + QString::number(n), QStringLiteral("AD") + QString::number(n), 0, 2.5L, false);
    SetDirection(1);
}

TUAD8::TUAD8()
{
    Name = QStringLiteral("ELV-UAD 8");
    AddPort(std::make_unique<TUAD8AINPort>());
    // The port adds its pins in its own constructor, so the interface's pin list is rebuilt after
    // AddPort.
    RebuildPinList();
    // 0 means no box chosen: OpenDevice then opens nothing and SimStart reports nothing.
    BaseAddress = 0;
    UpdatePorts();
}

TUAD8::~TUAD8() = default;

bool TUAD8::CheckDriver()
{
    if (FtdiBackend::Current().Available())
        return true;
    IoPorts::ShowDriverMissing(Name);
    return false;
}

void TUAD8::OpenDevice()
{
    // The old handle is dropped first, so a search that finds nothing leaves no device.
    m_device.reset();
    if (BaseAddress == 0)
        return;
    const std::vector<FtdiDeviceInfo> list = FtdiBackend::Current().List();
    int matches = 0;
    // BaseAddress k picks the k-th matching chip, not the k-th list entry: with [other, UAD,
    // other, UAD] and k = 2, matches reaches 2 at index 3, so OpenByIndex(3); with fewer than k
    // matches the device stays null.
    for (size_t index = 0; index < list.size(); ++index)
        if (list[index].Description == kUad8Description && ++matches == BaseAddress) {
            m_device = FtdiBackend::Current().OpenByIndex(int(index));
            return;
        }
}

void TUAD8::Lose()
{
    // Hands the name and "USB" to m_loss and drops the handle; MachEsJetzt then returns at once
    // until a later SimStart reopens.
    m_loss.Lose(Name, QStringLiteral("USB"));
    m_device.reset();
}

void TUAD8::SimStart()
{
    // Any loss from the last run is cleared before reopening.
    m_loss.Reset();
    m_device.reset();
    if (!CheckDriver())
        return;
    OpenDevice();
    // Only a chosen box that could not be opened is reported; with none chosen the run goes on
    // without a device.
    if (!m_device && BaseAddress != 0)
        ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
    m_pending = false;
    m_reply.clear();
    m_channel = 1;
    // The base start and UpdatePorts run whether or not a device opened; only the line set-up
    // below needs one.
    TIOInterface::SimStart();
    UpdatePorts();
    if (!m_device)
        return;
    // 38400 baud, SetLine(8, 1, Even), then the set-up frame once; a failed write loses the box
    // right away.
    m_device->SetBaudRate(kBaud);
    m_device->SetLine(8, 1, FtdiDevice::Parity::Even);
    if (m_device->Write(ElvFrames::UAD8Setup()) < 0)
        Lose();
}

void TUAD8::NextChannel()
{
    m_reply.clear();
    m_pending = false;
    // Cycles through 1..8: 8 % 8 + 1 = 1 and 3 % 8 + 1 = 4. The cleared flag makes the next call
    // send a fresh request.
    m_channel = m_channel % 8 + 1;
}

void TUAD8::MachEsJetzt()
{
    if (!m_device)
        return;
    // The elapsed time is found by uint32_t subtraction, so it stays right across a wrap of the
    // tick counter.
    const uint32_t now = Clock::Current().TickCount();
    if (!m_pending) {
        if (m_device->Write(ElvFrames::UAD8Request(m_channel)) < 0)
            return Lose();
        m_pending = true;
        m_askedAt = now;
        return;
    }
    // Zero waiting bytes means nothing is read this turn; only the timeout is checked.
    const int waiting = m_device->QueueStatus();
    if (waiting < 0)
        return Lose();
    char buffer[kMaxRead];
    // At most kMaxRead bytes per call: with 120 waiting, 90 are read now and the rest on later
    // calls.
    const int got = waiting > 0 ? m_device->Read(buffer, std::min(waiting, kMaxRead)) : 0;
    if (got < 0)
        return Lose();
    // Zero bytes are skipped, so m_reply gathers only non-zero bytes.
    for (int i = 0; i < got; ++i)
        if (buffer[i] != 0)
            m_reply += buffer[i];
    // The reply belongs to the channel asked until it is whole; one that
    // does not come in time is given up and the next channel asked.
    if (m_reply.size() >= 6) {
        // Six bytes end the exchange whether or not they decode, and a rejected reply leaves the
        // pin as it was. For example, STX '1' '2' '3' '4' ETX sets pin m_channel - 1 to 1.234.
        if (const std::optional<double> volts = ElvFrames::UAD8Volts(m_reply))
            Ports.front()->Pin(m_channel - 1).SetValue(*volts);
        NextChannel();
    } else if (now - m_askedAt > kReplyTimeoutMs) {
        NextChannel();
    }
}

void TUAD8::SimStop()
{
    // A missing libftdi was told at the start.
    TIOInterface::SimStop();
    // The handle is dropped after the base stop; the next SimStart opens again.
    m_device.reset();
}

void TUAD8::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The list is built only while DeviceList is empty, so later dialogs show the same entries.
    if (DeviceList.isEmpty()) {
        DeviceList = NoneFirst();
        // Without the driver the list holds only the first entry, after CheckDriver has shown its
        // warning.
        if (CheckDriver()) {
            const std::vector<FtdiDeviceInfo> list = FtdiBackend::Current().List();
            for (size_t index = 0; index < list.size(); ++index)
                if (list[index].Description == kUad8Description)
                    DeviceList << QStringLiteral("ELV-UAD 8 #") + QString::number(index + 1);
        }
    }
    DeviceListRow::Add(*this, DeviceList, m_choice, 130);
}

void TUAD8::ApplyKonfig()
{
    // The chosen row becomes BaseAddress, which OpenDevice reads at the next SimStart.
    BaseAddress = DeviceListRow::Chosen(m_choice, DeviceList);
    TIOInterface::ApplyKonfig();
    RebuildPinList();
    UpdatePorts();
}

void TUAD8::WriteSettings(IniFile &ini, const QString &section)
{
    // Only the device number is stored for this box.
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TUAD8::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}

TUIO88DOutPort::TUIO88DOutPort(TUIO88 &owner) : m_owner(owner)
{
    FreePins();
    const QString comment =
        Sprachen::Pick(QStringLiteral("Ausgang "), QStringLiteral("Output "), QStringLiteral("Sortie "));
    for (int n = 0; n < 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("DO") + QString::number(n), 0, 5, false);
    SetDirection(0);
}

void TUIO88DOutPort::SimStart()
{
    TDOutPort::SimStart();
    // -1 is outside 0..255, so the first turn of each run always writes the outputs.
    m_sent = -1;
}

void TUIO88DOutPort::MachEsJetzt()
{
    FtdiDevice *device = m_owner.Device();
    if (!Running || !device)
        return;
    // Only the low eight pins are sent. A write happens only on change, and m_sent is updated only
    // after the write succeeded.
    const int outputs = PinsToWord() & 0xFF;
    if (outputs != m_sent) {
        if (device->Write(ElvFrames::UIO88SetOutputs(uint8_t(outputs))) < 0)
            return m_owner.Lose();
        m_sent = outputs;
    }
    // The pause runs on every turn, whether or not a write took place.
    Delay(kWaitMs);
}

TUIO88DInPort::TUIO88DInPort(TUIO88 &owner) : m_owner(owner)
{
    FreePins();
    const QString comment =
        Sprachen::Pick(QStringLiteral("Eingang "), QStringLiteral("Input "), QStringLiteral("Entrée "));
    for (int n = 0; n < 8; ++n)
        AddPin(comment + QString::number(n), QStringLiteral("DI") + QString::number(n), 0, 5, false);
    SetDirection(1);
}

void TUIO88DInPort::SimStart()
{
    TDInPort::SimStart();
    m_requested = false;
    m_reply.clear();
}

void TUIO88DInPort::MachEsJetzt()
{
    FtdiDevice *device = m_owner.Device();
    if (!Running || !device)
        return;
    const uint32_t now = Clock::Current().TickCount();
    // An unanswered request older than kReplyTimeoutMs is dropped with its partial reply, so this
    // same call asks again.
    if (m_requested && now - m_askedAt > kReplyTimeoutMs) {
        m_requested = false;
        m_reply.clear();
    }
    if (!m_requested) {
        // Purge(true, false) is called before each request; a failure of it or of the write loses
        // the box.
        if (!device->Purge(true, false) || device->Write(ElvFrames::UIO88ReadInputs()) < 0)
            return m_owner.Lose();
        m_requested = true;
        m_askedAt = now;
        Delay(kWaitMs);
        return;
    }
    char byte = 0;
    // One byte per call; each byte is appended until an ETX arrives.
    const int got = device->Read(&byte, 1);
    if (got < 0)
        return m_owner.Lose();
    if (got == 0)
        return;
    m_reply += byte;
    if (byte != ElvFrames::ETX)
        return;
    // If the frame decodes, the pins take its byte and the next turn asks again; for example, STX
    // 'I' 0x41 ETX gives 0x41. Otherwise only the gathered bytes are cleared and the request stays
    // open until the timeout.
    if (const std::optional<uint8_t> inputs = ElvFrames::UIO88Inputs(m_reply)) {
        SetPinsFromWord(*inputs);
        m_requested = false;
    }
    m_reply.clear();
}

TUIO88::TUIO88()
{
    Name = QStringLiteral("ELV-UIO88");
    // Port 0 is the output and port 1 the input; MachEsJetzt picks ports by this order.
    AddPort(std::make_unique<TUIO88DOutPort>(*this));
    AddPort(std::make_unique<TUIO88DInPort>(*this));
    RebuildPinList();
    BaseAddress = 0;
    UpdatePorts();
}

TUIO88::~TUIO88() = default;

void TUIO88::Lose()
{
    m_loss.Lose(Name, QStringLiteral("USB"));
    m_device.reset();
}

void TUIO88::ListDevices()
{
    if (m_device)
        m_device->Purge(true, true);
    // Rebuilt from scratch each time; without the driver it stays empty.
    SerialNumbers.clear();
    if (!FtdiBackend::Current().Available())
        return;
    // Kept in list order, so dialog entry k corresponds to SerialNumbers[k - 1].
    for (const FtdiDeviceInfo &info : FtdiBackend::Current().List())
        if (info.Description == kUio88Description)
            SerialNumbers << info.SerialNumber;
}

void TUIO88::SimStart()
{
    m_loss.Reset();
    m_device.reset();
    ListDevices();
    FtdiBackend &backend = FtdiBackend::Current();
    // The remembered serial is tried first. The device number is used only if that fails:
    // BaseAddress 2 with three boxes listed remembers and opens SerialNumbers[1].
    m_device = backend.OpenBySerial(PreferredSerialNo);
    if (!m_device && BaseAddress != 0 && SerialNumbers.size() >= BaseAddress) {
        PreferredSerialNo = SerialNumbers[BaseAddress - 1];
        m_device = backend.OpenBySerial(PreferredSerialNo);
    }
    // A box that does not open is left alone for the run.
    if (!backend.Available())
        ReportDriverMissing();
    else if (!m_device && (BaseAddress != 0 || !PreferredSerialNo.isEmpty()))
        ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
    // Only an opened box is set up: 9600 baud, SetLine(8, 1, Even), no flow control,
    // SetReadTimeout(1).
    if (m_device) {
        m_device->SetBaudRate(kBaud);
        m_device->SetLine(8, 1, FtdiDevice::Parity::Even);
        m_device->SetNoFlowControl();
        m_device->SetReadTimeout(1);
    }
    // The base start runs last, after the device is ready.
    TIOInterface::SimStart();
}

void TUIO88::SimStop()
{
    TIOInterface::SimStop();
    m_device.reset();
}

void TUIO88::MachEsJetzt()
{
    if (BaseAddress == 0 || !Running || !Device())
        return;
    // If any port has Busy set, the whole turn is skipped.
    if (std::any_of(Ports.begin(), Ports.end(), [](const auto &port) { return port->Busy; }))
        return;
    // Exactly one port steps per call, alternating; after construction the input goes first
    // because m_inputTurn starts true.
    TIOPort &port = *Ports[m_inputTurn ? 1 : 0];
    m_inputTurn = !m_inputTurn;
    port.MachEsJetzt();
}

void TUIO88::getKonfigData()
{
    TIOInterface::getKonfigData();
    if (DeviceList.isEmpty()) {
        // Boxes are listed again only while the dialog list is still empty.
        ListDevices();
        DeviceList = NoneFirst();
        for (int k = 1; k <= SerialNumbers.size(); ++k)
            DeviceList << QStringLiteral("ELV - UIO88 #") + QString::number(k);
    }
    DeviceListRow::Add(*this, DeviceList, m_choice, 130);
}

void TUIO88::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    ListDevices();
    // The list is refreshed first; with BaseAddress 0, or a number beyond the boxes now listed,
    // PreferredSerialNo keeps its old value.
    BaseAddress = DeviceListRow::Chosen(m_choice, DeviceList);
    if (BaseAddress != 0 && SerialNumbers.size() >= BaseAddress)
        PreferredSerialNo = SerialNumbers[BaseAddress - 1];
}

void TUIO88::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // The serial number follows the base data, and readFromStream reads it back in the same order.
    writer.WriteString(PreferredSerialNo);
}

void TUIO88::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    PreferredSerialNo = reader.ReadString();
}

void TUIO88::WriteSettings(IniFile &ini, const QString &section)
{
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
    // ReadSettings uses the same key spelling; both must match for a saved serial to load.
    ini.WriteString(section, QStringLiteral("Prefered_SerialNo"), PreferredSerialNo);
}

void TUIO88::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    PreferredSerialNo = ini.ReadString(section, QStringLiteral("Prefered_SerialNo"), QString());
    UpdatePorts();
}
