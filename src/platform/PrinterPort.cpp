/*
 * Maps printer ports 1 to 3 onto the device files lp0 to lp2 in a folder that defaults to /dev,
 * and writes single bytes to them. Each WriteByte opens, writes and closes the device by itself,
 * so no descriptor is held between calls. SetDeviceFolder changes the folder that every later
 * DevicePath and WriteByte call uses.
 */
#include "platform/PrinterPort.h"
#include "core/files/FileErrors.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString &Folder()
{
    static QString folder = QStringLiteral("/dev");
    return folder;
}
} // namespace

namespace PrinterPort {

QString DevicePath(int n)
{
    if (n < 1 || n > 3)
        return {};
    // Port 1 is lp0: n - 1 gives the kernel's zero-based number, so port 3 gives "<folder>/lp2".
    return Folder() + QStringLiteral("/lp") + QString::number(n - 1);
}

bool WriteByte(int n, uint8_t value, QString *error)
{
    const QString path = DevicePath(n);
    const auto fail = [&](int code) {
        if (error)
            *error = path + QStringLiteral(": ") + FileErrors::Text(code);
        return false;
    };
    if (path.isEmpty())
        return fail(ENODEV);
    // An existing device only, never created; a printer that is not ready
    // must not hold the step.
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    ssize_t written;
    do
        written = ::write(fd, &value, 1);
    while (written < 0 && errno == EINTR);
    // A write that returns 0 took no byte, and it is reported as EAGAIN, the printer not ready.
    const int code = written == 1 ? 0 : written < 0 ? errno : EAGAIN;
    ::close(fd);
    if (code != 0)
        return fail(code);
    return true;
}

void SetDeviceFolder(const QString &folder) { Folder() = folder.isEmpty() ? QStringLiteral("/dev") : folder; }

} // namespace PrinterPort
