#include "hardware/serial_usb/iowarrior/Warrior.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/DeviceListRow.h"
#include "hardware/serial_usb/iowarrior/DLL_IOWarrior.h"
#include <algorithm>
#include <array>

DLL_IOWarrior::DLL_IOWarrior()
{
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
    FreePins();
    const QString d = QString::number(digit);
    Name = QStringLiteral("Port ") + d + (write ? QStringLiteral(" (Write)") : QStringLiteral(" (Read)"));
    for (int n = 0; n < 8; ++n)
        AddPin(QStringLiteral("Port %1 Bit %2").arg(d).arg(n),
               (write ? QStringLiteral("W") : QStringLiteral("R")) + d + QLatin1Char('.') + QString::number(n), 0, 5,
               false);
    SetDirection(write ? 0 : 1);
}

TWarrior::TWarrior()
{
    Name = QStringLiteral("IO-Warrior 24/40");
    for (int d = 0; d < 4; ++d)
        AddPort(std::make_unique<TWarriorDIOPort>(d, true));
    for (int d = 0; d < 4; ++d)
        AddPort(std::make_unique<TWarriorDIOPort>(d, false));
    RebuildPinList();
    BaseAddress = 0;
    UpdatePorts();
}

std::vector<MakerLibrary *> TWarrior::UsedLibraries() const { return {&IOWarrior().Library}; }

bool TWarrior::CheckDriver() { return MakerDriver::CheckLibrary(IOWarrior().Library, Name); }

void TWarrior::getKonfigData()
{
    TIOInterface::getKonfigData();
    if (DeviceList.isEmpty()) {
        DeviceList << Translator::Translate(QStringLiteral("Kein"));
        const uint32_t count = CheckDriver() ? std::min<uint32_t>(IOWarrior().IowKitGetNumDevs(), 255) : 0;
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
    m_handle = nullptr;
    m_loss.Reset();
    if (!CheckDriver())
        return;
    DLL_IOWarrior &iow = IOWarrior();
    // No device under that number: nothing is called in this run.
    m_handle = BaseAddress == 0 ? nullptr : iow.IowKitGetDeviceHandle(BaseAddress);
    m_productId = m_handle ? iow.IowKitGetProductId(m_handle) : 0;
    m_written = -1;
    TIOInterface::SimStart();
    UpdatePorts();
}

void TWarrior::MachEsJetzt()
{
    DLL_IOWarrior &iow = IOWarrior();
    if (Busy || !m_handle || m_loss.Lost() || !iow.Library.Loaded())
        return;
    const int bytes = m_productId == DLL_IOWarrior::kIOWarrior40 ? 4 : m_productId == DLL_IOWarrior::kIOWarrior24 ? 2 : 0;
    if (bytes > 0) {
        std::array<char, 5> report{};
        int64_t value = 0;
        for (int d = 0; d < bytes; ++d) {
            const uint8_t mask = uint8_t(WritePort(d).PinsToWord());
            report[size_t(d) + 1] = char(mask);
            value |= int64_t(mask) << (8 * d);
        }
        if (value != m_written) {
            if (iow.IowKitWrite(m_handle, 0, report.data(), uint32_t(bytes + 1)) != uint32_t(bytes + 1)) {
                m_loss.Lose(Name, QStringLiteral("USB"));
                return;
            }
            m_written = value;
        }
    }
    uint64_t value = 0;
    iow.IowKitReadImmediate(m_handle, &value);
    for (int d = 0; d < 4; ++d)
        ReadPort(d).SetPinsFromWord(uint16_t((value >> (8 * d)) & 0xFF));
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
