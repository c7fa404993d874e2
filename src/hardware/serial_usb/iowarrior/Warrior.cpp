/*
 * Drives an IO-Warrior 24 or 40 through the maker's library or, when that will not load, through
 * hidapi; CheckDriver picks the route again on every check. SimStart turns the device number held
 * in the base address into a handle and a product ID. Each step then sends the four write ports as
 * one report when their bytes changed, and reads the pins back into the four read ports. A failed
 * write or read marks the box lost, and later steps return at once until the next SimStart resets
 * the loss.
 */
#include "hardware/serial_usb/iowarrior/Warrior.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/serial_usb/DeviceListRow.h"
#include "hardware/serial_usb/iowarrior/DLL_IOWarrior.h"
#include <algorithm>

DLL_IOWarrior::DLL_IOWarrior()
{
    // The session is opened right after each load and closed before each unload, so Session holds
    // a value only while the library is loaded.
    Library.AfterLoad = [this] { Session = IowKitOpenDevice(); };
    Library.BeforeUnload = [this] {
        IowKitCloseDevice(Session);
        Session = nullptr;
    };
}

DLL_IOWarrior &IOWarrior() { return MakerBinding<DLL_IOWarrior>(); }

TWarriorDIOPort::TWarriorDIOPort(int digit, bool write) { NamePins(digit, write); }

void TWarriorDIOPort::NamePins(int digit, bool write)
{
    // Freeing the pins first lets NamePins be called again to replace the eight pins instead of
    // adding eight more.
    FreePins();
    // Each line is written and read back: its read pin counts it.
    Channels = write ? TChannelKind::None : TChannelKind::Programmable;
    const QString d = QString::number(digit);
    Name = QStringLiteral("Port ") + d + (write ? QStringLiteral(" (Write)") : QStringLiteral(" (Read)"));
    for (int n = 0; n < 8; ++n)
        AddPin(QStringLiteral("Port %1 Bit %2").arg(d).arg(n),
               (write ? QStringLiteral("W") : QStringLiteral("R")) + d + QLatin1Char('.') + QString::number(n), 0, 5,
               false);
    // Direction 0 for a write port, 1 for a read port.
    SetDirection(write ? 0 : 1);
}

TWarrior::TWarrior()
{
    Name = QStringLiteral("IO-Warrior 24/40");
    // Write ports must come before read ports: WritePort(d) uses Ports[d] and ReadPort(d) uses
    // Ports[4 + d].
    for (int d = 0; d < 4; ++d)
        AddPort(std::make_unique<TWarriorDIOPort>(d, true));
    for (int d = 0; d < 4; ++d)
        AddPort(std::make_unique<TWarriorDIOPort>(d, false));
    RebuildPinList();
    BaseAddress = 0;
    UpdatePorts();
}

std::vector<MakerLibrary *> TWarrior::UsedLibraries() const { return {&IOWarrior().Library}; }

bool TWarrior::CheckDriver()
{
    // The route is cleared first, so a failed check never leaves the route of an earlier check
    // behind.
    m_route = Route::None;
    if (IOWarrior().Library.Load())
        m_route = Route::Library;
    else if (HidBackend::Current().Available())
        m_route = Route::Hid;
    else
        return MakerDriver::CheckLibrary(IOWarrior().Library, Name);
    return true;
}

uint32_t TWarrior::ChipCount()
{
    if (!CheckDriver())
        return 0;
    if (m_route == Route::Hid)
        return uint32_t(WarriorHid::Chips().size());
    // The count comes through the same route that CheckDriver has just chosen.
    return IOWarrior().IowKitGetNumDevs();
}

void TWarrior::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The list is built only once, so chips plugged in later do not show up while it is kept.
    // Entry k is "IO-Warrior #k", which is device number k. For example, 3 chips give "Kein", #1,
    // #2 and #3, with at most 255 chips listed.
    if (DeviceList.isEmpty()) {
        DeviceList << Translator::Translate(QStringLiteral("Kein"));
        const uint32_t count = std::min<uint32_t>(ChipCount(), 255);
        for (uint32_t k = 1; k <= count; ++k)
            DeviceList << QStringLiteral("IO-Warrior #") + QString::number(k);
    }
    DeviceListRow::Add(*this, DeviceList, m_device, 130);
}

void TWarrior::ApplyKonfig()
{
    BaseAddress = DeviceListRow::Chosen(m_device, DeviceList);
    TIOInterface::ApplyKonfig();
    RebuildPinList();
    UpdatePorts();
}

void TWarrior::SimStart()
{
    // Everything from the last run is cleared before the driver check, so a failed check leaves no
    // handle and MachEsJetzt returns at once.
    m_handle = nullptr;
    m_hid.Close();
    m_productId = 0;
    m_loss.Reset();
    if (!CheckDriver())
        return;
    // No device under that number: nothing is called in this run.
    if (m_route == Route::Hid) {
        m_productId = m_hid.Open(BaseAddress) ? m_hid.ProductId() : 0;
    } else {
        DLL_IOWarrior &iow = IOWarrior();
        // Device number 0 means none, so no handle is asked for.
        m_handle = BaseAddress == 0 ? nullptr : iow.IowKitGetDeviceHandle(BaseAddress);
        m_productId = m_handle ? iow.IowKitGetProductId(m_handle) : 0;
    }
    // Only a number that was chosen but would not open is reported; 0 stays silent.
    if (BaseAddress != 0 && m_productId == 0)
        ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
    // The written value is built from unsigned bytes and is never negative, so -1 forces the first
    // step to write.
    m_written = -1;
    TIOInterface::SimStart();
    UpdatePorts();
}

bool TWarrior::WriteReport(const QByteArray &report)
{
    if (m_route == Route::Hid)
        return m_hid.Write(report);
    const uint32_t size = uint32_t(report.size());
    // A short write, with fewer bytes than the report holds, counts as a lost device.
    return IOWarrior().IowKitWrite(m_handle, 0, report.constData(), size) == size;
}

bool TWarrior::ReadPins(uint32_t &pins)
{
    if (m_route == Route::Hid)
        return m_hid.Read(pins);
    uint64_t value = 0;
    IOWarrior().IowKitReadImmediate(m_handle, &value);
    // Only the low 32 bits carry pins: byte d belongs to read port d.
    pins = uint32_t(value);
    return true;
}

void TWarrior::MachEsJetzt()
{
    const bool open = m_route == Route::Hid ? m_hid.IsOpen() : m_handle && IOWarrior().Library.Loaded();
    if (Busy || !open || m_loss.Lost())
        return;
    // The IO-Warrior 40 takes 4 port bytes and the 24 takes 2. An unknown product ID writes
    // nothing but still reads.
    const int bytes = m_productId == DLL_IOWarrior::kIOWarrior40 ? 4 : m_productId == DLL_IOWarrior::kIOWarrior24 ? 2 : 0;
    if (bytes > 0) {
        // Byte 0 stays 0 as the report ID, and port d goes into byte d + 1. For example, ports
        // 0x01 and 0xFF give the report 00 01 FF and value 0xFF01.
        QByteArray report(bytes + 1, '\0');
        int64_t value = 0;
        for (int d = 0; d < bytes; ++d) {
            const uint8_t mask = uint8_t(WritePort(d).PinsToWord());
            report[d + 1] = char(mask);
            value |= int64_t(mask) << (8 * d);
        }
        // Nothing is sent while the port bytes are the same as in the last successful write.
        if (value != m_written) {
            if (!WriteReport(report)) {
                m_loss.Lose(Name, QStringLiteral("USB"));
                return;
            }
            m_written = value;
        }
    }
    uint32_t pins = 0;
    if (!ReadPins(pins)) {
        m_loss.Lose(Name, QStringLiteral("USB"));
        return;
    }
    for (int d = 0; d < 4; ++d)
        ReadPort(d).SetPinsFromWord(uint16_t((pins >> (8 * d)) & 0xFF));
    Delay(kWaitMs);
}

void TWarrior::WriteSettings(IniFile &ini, const QString &section)
{
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TWarrior::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}
