/*
 * Reads the kernel joystick interface. Open opens js<n> without blocking. Poll drains the queued
 * events into the kept position, reassembling events that were split across reads.
 */
#include "platform/Joysticks.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

namespace {

QString &Folder()
{
    static QString folder;
    return folder;
}

} // namespace

JoystickDevice::~JoystickDevice()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

uint16_t JoystickDevice::AxisToRaw(int value)
{
    // Example: -32767 gives 0 and 32767 gives 65535. 0 gives 32767.5, which the default
    // round-to-even mode makes 32768, the centre.
    const double scaled = std::nearbyint((double(std::clamp(value, -32767, 32767)) + 32767.0) * 65535.0 / 65534.0);
    return uint16_t(scaled);
}

bool JoystickDevice::Poll(JoystickPosition &position)
{
    for (;;) {
        // Asks only for the rest of the current event, so a read never runs into the next one.
        const ssize_t n = ::read(m_fd, m_pending + m_pendingBytes, sizeof(js_event) - size_t(m_pendingBytes));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The descriptor is non-blocking, so EAGAIN means the queue is empty.
            if (errno == EAGAIN)
                break;
            return false;
        }
        // A joystick never ends: the end of the file is a device that went.
        if (n == 0)
            return false;
        m_pendingBytes += int(n);
        // A partial event stays in m_pending until the next Poll.
        if (m_pendingBytes < int(sizeof(js_event)))
            continue;
        m_pendingBytes = 0;
        js_event event;
        std::memcpy(&event, m_pending, sizeof event);
        // Initial-state events carry the INIT flag; stripping it counts them as ordinary changes.
        const uint8_t type = event.type & uint8_t(~JS_EVENT_INIT);
        if (type == JS_EVENT_AXIS) {
            const uint16_t raw = AxisToRaw(event.value);
            if (event.number == 0)
                m_position.X = raw;
            else if (event.number == 1)
                m_position.Y = raw;
            else if (event.number == 2)
                m_position.Z = raw;
        } else if (type == JS_EVENT_BUTTON && event.number < 32) {
            // Button numbers 32 and up have no bit and are ignored.
            if (event.value)
                m_position.Buttons |= 1u << event.number;
            else
                m_position.Buttons &= ~(1u << event.number);
        }
    }
    position = m_position;
    return true;
}

namespace Joysticks {

QString DevicePath(int identifier)
{
    const QString folder = Folder().isEmpty() ? QStringLiteral("/dev/input") : Folder();
    return folder + QStringLiteral("/js") + QString::number(identifier);
}

std::unique_ptr<JoystickDevice> Open(int identifier, int *error)
{
    if (error)
        *error = ENODEV;
    // error already holds ENODEV for identifiers outside js0 .. js15.
    if (identifier < 0 || identifier >= kIdentifiers)
        return nullptr;
    const int fd = ::open(QFile::encodeName(DevicePath(identifier)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (error)
        *error = fd < 0 ? errno : 0;
    if (fd < 0)
        return nullptr;
    return std::make_unique<JoystickDevice>(fd);
}

void SetFolder(const QString &folder) { Folder() = folder; }

} // namespace Joysticks
