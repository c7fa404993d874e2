#pragma once
#include <QString>
#include <cstdint>
#include <memory>

// Game controllers through the kernel's joystick interface (/dev/input/jsN).
// Identifier n is the device file "js<n>"; its events are read without
// waiting and kept as the current position, as the platform's joystick
// query gives it: axes 0 .. 65535 (0 left / forward, 65535 right / back),
// buttons as bits (bit 0 = the first button).
struct JoystickPosition {
    static constexpr uint16_t kCentre = 32768;
    uint16_t X = kCentre;
    uint16_t Y = kCentre;
    uint16_t Z = kCentre;
    uint32_t Buttons = 0;
};

class JoystickDevice {
public:
    explicit JoystickDevice(int fd) : m_fd(fd) {}
    ~JoystickDevice();
    JoystickDevice(const JoystickDevice &) = delete;
    JoystickDevice &operator=(const JoystickDevice &) = delete;

    // Takes every event queued so far into the position; false when the
    // device answered with an error or ended (it was unplugged).
    bool Poll(JoystickPosition &position);

    // An axis value of the interface (-32767 .. 32767) as 0 .. 65535.
    static uint16_t AxisToRaw(int value);

private:
    int m_fd;
    unsigned char m_pending[8] = {};
    int m_pendingBytes = 0;
    JoystickPosition m_position;
};

namespace Joysticks {

// The identifiers asked for: js0 .. js15.
constexpr int kIdentifiers = 16;

// The device file of an identifier.
QString DevicePath(int identifier);
// The open device, or nullptr when there is none (or it cannot be opened;
// the system's error number in *error).
std::unique_ptr<JoystickDevice> Open(int identifier, int *error = nullptr);
// Tests put their fake device files in a folder of their own; empty
// restores /dev/input.
void SetFolder(const QString &folder);

} // namespace Joysticks
