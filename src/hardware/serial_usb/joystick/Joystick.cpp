/*
 * Reads a game controller into three analog axes and four buttons. SimStart opens the stick named
 * by the base address before the base class start runs. Each port then calls Read, which lets it
 * through at most every kIntervalMs by its own clock. Read then calls Poll. When the stick fails,
 * Poll reports it and drops the device, so later reads on both ports return false until the next
 * start. The dialog lists the sticks found when it is first opened and maps each entry to a
 * joystick number through DeviceNumbers.
 */
#include "hardware/serial_usb/joystick/Joystick.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "platform/Joysticks.h"
#include <algorithm>
#include <cerrno>

namespace {

constexpr int kJoystickHelpNumber = 18775;

} // namespace

void TJoystickPort::Start()
{
    // This is fixed at start, so a stick that fails or appears later is not read again in this
    // run.
    m_active = m_owner.HasStick();
    m_last = Clock::Current().TickCount();
}

bool TJoystickPort::Read(JoystickPosition &position)
{
    if (!m_active || !m_owner.HasStick())
        return false;
    const uint32_t now = Clock::Current().TickCount();
    // Unsigned subtraction still works when the tick count wraps. For example, last 0xFFFFFFF0 and
    // now 0x10 give 32, which is at least 25, so the stick is read.
    if (now - m_last < kIntervalMs)
        return false;
    m_last = now;
    return m_owner.Poll(position);
}

TJoystickAInPort::TJoystickAInPort(TJoystick &owner) : TJoystickPort(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Joystick-Achsen"), QStringLiteral("Joystick axes"),
                          QStringLiteral("Axes joystick"));
    const QString comments[] = {Sprachen::Pick(QStringLiteral("X-Achse"), QStringLiteral("x-axis"), QStringLiteral("Axe-x")),
                                Sprachen::Pick(QStringLiteral("Y-Achse"), QStringLiteral("y-axis"), QStringLiteral("Axe-y")),
                                Sprachen::Pick(QStringLiteral("Z-Achse"), QStringLiteral("z-axis"), QStringLiteral("Axe-Z"))};
    const char *names[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
        AddPin(comments[i], QString::fromLatin1(names[i]), -100, 100, true).RawMax = 65535;
    SetDirection(1);
}

void TJoystickAInPort::SimStart()
{
    TAInPort::SimStart();
    Start();
}

void TJoystickAInPort::MachEsJetzt()
{
    JoystickPosition position;
    if (!Read(position))
        return;
    Pin(0).SetRaw(position.X);
    Pin(1).SetRaw(position.Y);
    // The sign of Y is flipped after scaling; the header's rule that forward is positive rests on
    // this line.
    Pin(1).Value = -Pin(1).Value;
    Pin(2).SetRaw(position.Z);
}

TJoystickDInPort::TJoystickDInPort(TJoystick &owner) : TJoystickPort(owner)
{
    FreePins();
    Name = Sprachen::Pick(QStringLiteral("Joystick-Buttons"), QStringLiteral("Joystick buttons"),
                          QStringLiteral("Boutons joystick"));
    for (int n = 0; n < 4; ++n)
        AddPin(QStringLiteral("Button ") + QString::number(n + 1), QStringLiteral("B") + QString::number(n), 0, 5, false);
    SetDirection(1);
}

void TJoystickDInPort::SimStart()
{
    TDInPort::SimStart();
    Start();
}

void TJoystickDInPort::MachEsJetzt()
{
    JoystickPosition position;
    // Only the low four bits are kept, so more buttons are dropped. For example, Buttons 0x13
    // gives 0x03: buttons 1 and 2.
    if (Read(position))
        SetPinsFromWord(uint16_t(position.Buttons & 0x0F));
}

TJoystick::TJoystick()
{
    Name = Sprachen::Pick(QStringLiteral("Joystick-Interface"), QStringLiteral("Joystick interface"),
                          QStringLiteral("Interface joystick"));
    AddPort(std::make_unique<TJoystickAInPort>(*this));
    AddPort(std::make_unique<TJoystickDInPort>(*this));
    RebuildPinList();
    HelpNumber = kJoystickHelpNumber;
}

TJoystick::~TJoystick() = default;

bool TJoystick::HasStick() const { return m_device && !m_loss.Lost(); }

bool TJoystick::Poll(JoystickPosition &position)
{
    if (!HasStick())
        return false;
    if (m_device->Poll(position))
        return true;
    m_loss.Lose(Name, Joysticks::DevicePath(BaseAddress - 1));
    m_device.reset();
    return false;
}

void TJoystick::SimStart()
{
    m_loss.Reset();
    // A stick that is not there leaves the pins as they are.
    int error = ENODEV;
    // Joystick numbers 1 to kIdentifiers open device number minus 1. Any other number gives no
    // device, and the error stays ENODEV.
    m_device = BaseAddress >= 1 && BaseAddress <= Joysticks::kIdentifiers ? Joysticks::Open(BaseAddress - 1, &error) : nullptr;
    // Only a chosen number is reported; 0 stays silent. A number out of range is reported with
    // ENODEV.
    if (!m_device && BaseAddress >= 1)
        ReportUnopened(QStringLiteral("Joystick #%1").arg(BaseAddress),
                       DeviceFileError(Joysticks::DevicePath(BaseAddress - 1), error));
    UpdatePorts();
    TIOInterface::SimStart();
}

void TJoystick::SimStop()
{
    TIOInterface::SimStop();
    m_device.reset();
}

void TJoystick::getKonfigData()
{
    TIOInterface::getKonfigData();
    if (DeviceList.isEmpty()) {
        DeviceList << Translator::Translate(QStringLiteral("Kein"));
        DeviceNumbers = {0};
        // A stick counts as present when it opens. The scan runs only while the list is empty.
        for (int id = 0; id < Joysticks::kIdentifiers; ++id)
            if (Joysticks::Open(id)) {
                DeviceList << QStringLiteral("Joystick #") + QString::number(id + 1);
                DeviceNumbers.push_back(uint16_t(id + 1));
            }
    }
    // A stick that is not plugged in now keeps its entry.
    auto found = std::find(DeviceNumbers.begin(), DeviceNumbers.end(), BaseAddress);
    // Number 0 is always in DeviceNumbers. A saved number that was not found is added to the end.
    // For example, saved stick 3 with only stick 1 present gives "Kein", #1, #3, with choice 2.
    // Numbers above kIdentifiers fall back to entry 0.
    if (found == DeviceNumbers.end() && BaseAddress <= Joysticks::kIdentifiers) {
        DeviceList << QStringLiteral("Joystick #") + QString::number(BaseAddress);
        DeviceNumbers.push_back(BaseAddress);
        found = DeviceNumbers.end() - 1;
    }
    m_choice = found == DeviceNumbers.end() ? 0 : int32_t(found - DeviceNumbers.begin());
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddCombo(QStringLiteral("Joystick"), m_choice, 130, DeviceList);
}

void TJoystick::ApplyKonfig()
{
    // The chosen entry's joystick number, not its place in the list.
    if (m_choice >= 0 && size_t(m_choice) < DeviceNumbers.size())
        BaseAddress = DeviceNumbers[size_t(m_choice)];
    UpdatePorts();
    TIOInterface::ApplyKonfig();
}

void TJoystick::WriteSettings(IniFile &ini, const QString &section)
{
    ini.WriteString(section, QStringLiteral("Name"), Name);
    ini.WriteInteger(section, QStringLiteral("Joystick#"), BaseAddress);
}

void TJoystick::ReadSettings(IniFile &ini, const QString &section)
{
    // Clamping before the cast turns, say, -5 into 0 instead of letting it wrap to 65531.
    BaseAddress = uint16_t(std::clamp(ini.ReadInteger(section, QStringLiteral("Joystick#"), 0), 0, 0xFFFF));
    UpdatePorts();
}
