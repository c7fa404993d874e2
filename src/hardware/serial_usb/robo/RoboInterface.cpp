/*
 * Binds the ROBO Interface's library and builds the device from twelve ports, each mapping a fixed
 * slice of the library's transfer area. SimStart opens the chosen USB interface, starts the
 * transfer area and takes its address. UpdatePorts then hands that pointer to every port, or null
 * while unconnected, so each port's MachEsJetzt reads or writes the area directly and does nothing
 * without it. SimStop stops the transfer, closes the device and clears the pointer again. The
 * device number lives in BaseAddress: it is picked from the configuration list, where 0 is "none",
 * and kept in the INI settings.
 */
#include "hardware/serial_usb/robo/RoboInterface.h"
#include "core/text/Numbers.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/serial_usb/DeviceListRow.h"
#include "hardware/serial_usb/robo/DLL_Fischertechnik_RoboInterface.h"
#include <algorithm>

// The single accessor through which the interface reaches the library's entries and its load
// state.
DLL_Fischertechnik_RoboInterface &FtLib() { return MakerBinding<DLL_Fischertechnik_RoboInterface>(); }

namespace {

// Indexed by port number - 1, so the input and output ports accept only numbers 1 .. 4.
const char *const kInputCaptions[] = {"E1..E8", "ROBO Ext.1: E9..E16", "ROBO Ext.2: E17..E24", "ROBO Ext.3: E25..E32"};
const char *const kOutputCaptions[] = {"O1..O8 (M1-M4)", "ROBO Ext.1: O9..O16 (M5-M8)", "ROBO Ext.2: O17..O24 (M9-M12)",
                                       "ROBO Ext.3: O25..O32 (M13-M16)"};

// One analogue pin's caption (which names its byte offset in the area), short name and displayed
// range.
struct Analogue {
    const char *name;
    const char *comment;
    bool volts; // 0 .. 10 V, else 0 .. 1023
};
// Order matters: pin i reads the word at kAnalogueOffset + 2 * i, so entry i must carry offset
// 0x10 + 2i; e.g. A1 at index 2 sits at 0x14. The 16 words fill 0x10 .. 0x2F, just below the
// timers.
constexpr Analogue kAnalogue[] = {
    {"AX", "AX (0x10)", false},         {"AY", "AY (0x12)", false},          {"A1", "A1 (0x14)", true},
    {"A2", "A2 (0x16)", true},          {"AZ", "AZ (0x18)", true},           {"AV", "AV (0x1A)", true},
    {"D1", "D1 (0x1C)", true},          {"D2", "D2 (0x1E)", true},           {"AXE1", "AX (Ext1) (0x20)", false},
    {"AXE2", "AX (Ext2) (0x22)", false}, {"AXE3", "AX (Ext3) (0x24)", false}, {"DS1", "DS1 (0x26)", false},
    {"DS2", "DS2 (0x28)", false},       {"Res1", "Res1 (0x2A)", false},      {"Res2", "Res2 (0x2C)", false},
    {"Res3", "Res3 (0x2E)", false},
};

// Byte offsets in the transfer area: inputs at 0 .. 3, IR keys at 0x0E, analogue words from 0x10,
// six timer words 0x30 .. 0x3B, outputs 0x40 .. 0x43, and 32 PWM bytes 0x50 .. 0x6F, which end
// inside kAreaSize (0x70).
constexpr int kAnalogueOffset = 0x10, kInfraredOffset = 0x0E, kTimerOffset = 0x30, kOutputOffset = 0x40,
              kPwmOffset = 0x50;

} // namespace

// Input port k reads byte k - 1 into pins E(8k-7) .. E(8k); e.g. port 3 reads byte 2 into E17 ..
// E24.
TRoboInterfaceDINPort::TRoboInterfaceDINPort(int number) : m_number(number)
{
    Name = QString::fromLatin1(kInputCaptions[number - 1]);
    Offset = number - 1;
    for (int n = 8 * (number - 1) + 1; n <= 8 * number; ++n)
        AddPin(QStringLiteral("E") + QString::number(n), QStringLiteral("E") + QString::number(n), 0, 5, false);
    SetDirection(1);
}

void TRoboInterfaceDINPort::MachEsJetzt()
{
    // Area is null unless the interface is connected, so an unconnected port keeps its pins
    // unchanged.
    if (Area)
        SetPinsFromWord(Area[Offset]);
}

// Output port k writes byte 0x40 + k - 1 from pins O(8k-7) .. O(8k); e.g. port 2 writes 0x41 from
// O9 .. O16.
TRoboInterfaceDOUTPort::TRoboInterfaceDOUTPort(int number) : m_number(number)
{
    Name = QString::fromLatin1(kOutputCaptions[number - 1]);
    Offset = kOutputOffset + number - 1;
    for (int n = 8 * (number - 1) + 1; n <= 8 * number; ++n)
        AddPin(QStringLiteral("O") + QString::number(n), QStringLiteral("O") + QString::number(n), 0, 5, false);
    SetDirection(0);
}

void TRoboInterfaceDOUTPort::MachEsJetzt()
{
    // Only the low eight bits of the pin word fit the byte.
    if (Area)
        Area[Offset] = uint8_t(PinsToWord());
}

TRoboInterfaceAINPort::TRoboInterfaceAINPort()
{
    Name = QStringLiteral("A1,A2, AY, AY, ...");
    Offset = kAnalogueOffset;
    for (const Analogue &a : kAnalogue)
        AddPin(QString::fromLatin1(a.comment), QString::fromLatin1(a.name), 0, a.volts ? 10 : 1023, true).RawMax = 1023;
    SetDirection(1);
}

// Pin i takes the little-endian word at 0x10 + 2 * i; e.g. pin 2 (A1) is built from bytes 0x14
// (low) and 0x15 (high).
void TRoboInterfaceAINPort::MachEsJetzt()
{
    if (!Area)
        return;
    for (int i = 0; i < PinCount(); ++i)
        Pin(i).SetRaw(Word(Offset + 2 * i));
}

TRoboInterfaceRFPort::TRoboInterfaceRFPort()
{
    // The keys of the infrared remote control.
    Channels = TChannelKind::None;
    Name = QStringLiteral("IR Control");
    Offset = kInfraredOffset;
    for (const char *key : {"T0", "T1", "T2", "T3", "C"})
        AddPin(QString::fromLatin1(key), QString::fromLatin1(key), 0, 5, false);
    SetDirection(1);
}

void TRoboInterfaceRFPort::MachEsJetzt()
{
    // Only the low five bits reach the pins, one for each of the keys T0, T1, T2, T3 and C.
    if (Area)
        SetPinsFromWord(Area[Offset] & 0x1F);
}

// Pins PW1 .. PW32 each own one byte, at 0x50 + index.
TRoboInterfacePWMPort1::TRoboInterfacePWMPort1()
{
    // The power of the motor outputs the digital ports count.
    Channels = TChannelKind::None;
    Name = QStringLiteral("PWM");
    Offset = kPwmOffset;
    for (int n = 1; n <= 32; ++n)
        AddPin(QStringLiteral("PW") + QString::number(n), QStringLiteral("PW") + QString::number(n), 0, 100, false);
    SetDirection(0);
}

// Worked values: 50 % gives 3.5, which rounds to 4; 20 % gives 1.4, which becomes 1; -10 % clamps
// to 0 and 150 % clamps to 7.
uint8_t TRoboInterfacePWMPort1::Level(Extended percent)
{
    const Extended clamped = std::clamp<Extended>(percent, 0, 100);
    return uint8_t(Num::Round(clamped * 7 / 100));
}

// Every step rewrites all 32 level bytes from the pins' current values.
void TRoboInterfacePWMPort1::MachEsJetzt()
{
    if (!Area)
        return;
    for (int i = 0; i < PinCount(); ++i)
        Area[Offset + i] = Level(Pin(i).Value);
}

TRoboInterfaceTimerPort::TRoboInterfaceTimerPort()
{
    // The interface's own clock.
    Channels = TChannelKind::None;
    Name = QStringLiteral("Timer");
    // The six counters are words at 0x30 + 2 * i, in the order of the table below.
    Offset = kTimerOffset;
    const std::pair<const char *, const char *> timers[] = {{"1ms", "Timer 1ms inc."},   {"10ms", "Timer 10ms inc."},
                                                            {"100ms", "Timer 100ms inc."}, {"1s", "Timer 1s inc."},
                                                            {"10s", "Timer 10s inc."},   {"1m", "Timer 1min inc."}};
    for (const auto &[name, comment] : timers)
        AddPin(QString::fromLatin1(comment), QString::fromLatin1(name), 0, 5, false);
    SetDirection(1);
}

void TRoboInterfaceTimerPort::MachEsJetzt()
{
    if (!Area)
        return;
    // Unlike the analogue pins, each counter word is stored as the pin's value itself.
    for (int i = 0; i < PinCount(); ++i)
        Pin(i).SetValue(Word(Offset + 2 * i));
}

// The port order is relied on: 0 .. 3 inputs, 4 .. 7 outputs, 8 analogue, 9 IR, 10 PWM, 11 timer.
// Every port is a TRoboInterfacePort, which UpdatePorts' cast depends on. Device 0 and the null
// area leave every port idle until SimStart connects.
TRoboInterface::TRoboInterface()
{
    Name = QStringLiteral("ROBO Interface");
    for (int k = 1; k <= 4; ++k)
        AddPort(std::make_unique<TRoboInterfaceDINPort>(k));
    for (int k = 1; k <= 4; ++k)
        AddPort(std::make_unique<TRoboInterfaceDOUTPort>(k));
    AddPort(std::make_unique<TRoboInterfaceAINPort>());
    AddPort(std::make_unique<TRoboInterfaceRFPort>());
    AddPort(std::make_unique<TRoboInterfacePWMPort1>());
    AddPort(std::make_unique<TRoboInterfaceTimerPort>());
    RebuildPinList();
    BaseAddress = 0;
    UpdatePorts();
}

std::vector<MakerLibrary *> TRoboInterface::UsedLibraries() const { return {&FtLib().Library}; }

bool TRoboInterface::CheckDriver() { return MakerDriver::CheckLibrary(FtLib().Library, Name); }

void TRoboInterface::UpdatePorts()
{
    // The base update runs first; the area pointer is handed out afterwards.
    TIOInterface::UpdatePorts();
    for (auto &port : Ports)
        static_cast<TRoboInterfacePort &>(*port).Area = m_connected ? m_area : nullptr;
}

void TRoboInterface::getKonfigData()
{
    TIOInterface::getKonfigData();
    const bool loaded = CheckDriver();
    DLL_Fischertechnik_RoboInterface &ft = FtLib();
    if (loaded) {
        ft.InitFtLib();
        ft.InitFtUsbDeviceList();
    }
    // The list is built only while it is empty, so interfaces plugged in later appear only once it
    // is cleared. Row 0 means none; row k stands for the interface with handle index k - 1. The
    // count is capped at 255 so k - 1 fits a byte, and without the library only the none row is
    // listed.
    if (DeviceList.isEmpty()) {
        DeviceList << Translator::Translate(QStringLiteral("Kein"));
        const uint32_t count = loaded ? std::min<uint32_t>(ft.GetAnzFtUsbDevice(), 255) : 0;
        for (uint32_t k = 1; k <= count; ++k) {
            const char *name = ft.GetFtLongNameStrg(ft.GetFtUsbDeviceHandle(uint8_t(k - 1)));
            DeviceList << QStringLiteral("Interface #%1-%2").arg(k).arg(name ? QString::fromLocal8Bit(name) : QString());
        }
    }
    DeviceListRow::Add(*this, DeviceList, m_device, 250);
}

int TRoboInterface::ShowKonfigDialog()
{
    // Without a loaded library no dialog opens and 2 is returned.
    if (!FtLib().Library.Loaded())
        return 2;
    return TIOInterface::ShowKonfigDialog();
}

void TRoboInterface::ApplyKonfig()
{
    // The device number has to be taken from the chosen row before the base applies the rest and
    // the ports are rebuilt.
    BaseAddress = DeviceListRow::Chosen(m_device, DeviceList);
    TIOInterface::ApplyKonfig();
    RebuildPinList();
    UpdatePorts();
}

void TRoboInterface::SimStart()
{
    // Reset before any library call, so every early return leaves the ports without an area.
    m_connected = false;
    m_area = nullptr;
    if (!CheckDriver())
        return;
    DLL_Fischertechnik_RoboInterface &ft = FtLib();
    ft.InitFtLib();
    ft.InitFtUsbDeviceList();
    // Device number 0 asks for index 255, which no interface has.
    m_handle = ft.GetFtUsbDeviceHandle(uint8_t(BaseAddress - 1));
    m_connected = ft.OpenFtUsbDevice(m_handle) == 0;
    if (!m_connected) {
        // A failed open is reported only when a device was actually chosen; device 0 stays silent.
        if (BaseAddress != 0)
            ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
        return;
    }
    ft.SetDistanceSensorMode(m_handle, 1, 20, 20, 500, 500, 2, 2);
    // The transfer area is started before its address is asked for, and the base SimStart and
    // UpdatePorts run after that, so the ports step over the new area.
    ft.StartFtTransferArea(m_handle, nullptr);
    // Without an area (a library that gives none) the ports stay idle.
    m_area = ft.GetFtTransferAreaAddress(m_handle);
    TIOInterface::SimStart();
    UpdatePorts();
}

void TRoboInterface::SimStop()
{
    TIOInterface::SimStop();
    DLL_Fischertechnik_RoboInterface &ft = FtLib();
    // The transfer is stopped before the device is closed, and only for a device that SimStart
    // actually opened.
    if (ft.Library.Loaded() && m_handle && m_connected) {
        ft.StopFtTransferArea(m_handle);
        ft.CloseFtDevice(m_handle);
    }
    m_connected = false;
    m_area = nullptr;
    UpdatePorts();
}

void TRoboInterface::MachEsJetzt()
{
    // While unconnected, no port steps at all.
    if (m_connected)
        TIOInterface::MachEsJetzt();
}

void TRoboInterface::WriteSettings(IniFile &ini, const QString &section)
{
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TRoboInterface::ReadSettings(IniFile &ini, const QString &section)
{
    // UpdatePorts follows so the ports reflect the newly read device.
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}
