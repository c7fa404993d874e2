#include "platform/TermiosSerial.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <linux/major.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t StandardSpeed(uint32_t baud)
{
    switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return 0;
    }
}

// A pseudo-terminal carries bytes without framing: the kernel keeps it at
// eight data bits without parity whatever is asked.
constexpr tcflag_t kFramingFlags = CSIZE | PARENB | PARODD | CMSPAR;

bool IsPseudoTerminal(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned kind = major(st.st_rdev);
    return (kind >= UNIX98_PTY_SLAVE_MAJOR && kind < UNIX98_PTY_SLAVE_MAJOR + UNIX98_PTY_MAJOR_COUNT) ||
           kind == PTY_SLAVE_MAJOR;
}

// The C library reads the settings back after setting them and calls a
// character size or parity the driver changed on its own an invalid
// argument (only when the rate stays, so on a pseudo-terminal the first
// opening passes and every later one fails). On a pseudo-terminal that is
// no refusal: everything else was taken.
bool PseudoTerminalTookAllButFraming(int fd, const struct termios &asked)
{
    struct termios now {};
    if (!IsPseudoTerminal(fd) || ::tcgetattr(fd, &now) != 0)
        return false;
    return (now.c_cflag & ~kFramingFlags) == (asked.c_cflag & ~kFramingFlags) &&
           ::cfgetospeed(&now) == ::cfgetospeed(&asked) && ::cfgetispeed(&now) == ::cfgetispeed(&asked);
}

tcflag_t CharacterSize(int dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

} // namespace

TermiosSerial::TermiosSerial() = default;

TermiosSerial::~TermiosSerial() { Close(); }

int TermiosSerial::Open(const QString &devicePath)
{
    Close();
    const QByteArray path = QFile::encodeName(devicePath);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Nobody else opens the line while we hold it.
    ::ioctl(fd, TIOCEXCL);
    m_fd = fd;
    m_hungUp = false;
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return 0;
}

void TermiosSerial::Close()
{
    if (m_fd >= 0) {
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_wake >= 0) {
        ::close(m_wake);
        m_wake = -1;
    }
}

bool TermiosSerial::IsCharacterDevice() const
{
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISCHR(st.st_mode);
}

int ComposeTermios(const SerialLineSettings &s, struct termios &tio)
{
    if (s.DataBits < 5 || s.DataBits > 8)
        return EINVAL;
    // 1.5 stop bits exist only with 5 data bits, where the UART's two-stop
    // setting gives them.
    if (s.Stop == SerialLineSettings::StopBits::OneAndHalf && s.DataBits != 5)
        return EINVAL;
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CharacterSize(s.DataBits);
    switch (s.ParityMode) {
    case SerialLineSettings::Parity::None: break;
    case SerialLineSettings::Parity::Odd: tio.c_cflag |= PARENB | PARODD; break;
    case SerialLineSettings::Parity::Even: tio.c_cflag |= PARENB; break;
    case SerialLineSettings::Parity::Mark: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SerialLineSettings::Parity::Space: tio.c_cflag |= PARENB | CMSPAR; break;
    }
    if (s.Stop != SerialLineSettings::StopBits::One)
        tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    // A rate outside the table is set through termios2 afterwards; until
    // then the line runs at a table rate (the C library refuses a custom
    // rate that an earlier termios2 call left in the flags).
    const speed_t speed = StandardSpeed(s.Baud);
    ::cfsetispeed(&tio, speed ? speed : B38400);
    ::cfsetospeed(&tio, speed ? speed : B38400);
    return 0;
}

int TermiosSerial::Apply(const SerialLineSettings &s)
{
    if (m_fd < 0)
        return EBADF;
    struct termios tio {};
    if (::tcgetattr(m_fd, &tio) != 0)
        return errno;
    if (const int r = ComposeTermios(s, tio))
        return r;
    const speed_t speed = StandardSpeed(s.Baud);
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0) {
        const int error = errno;
        if (error != EINVAL || !PseudoTerminalTookAllButFraming(m_fd, tio))
            return error;
    }
    if (!speed) {
        if (const int r = SetCustomBaudRate(m_fd, s.Baud))
            return r == ENOTTY ? 0 : r; // a pseudo-terminal has no rate at all
    }
    switch (s.Lines) {
    case SerialLineSettings::LineControl::Keep: break;
    case SerialLineSettings::LineControl::DtrOnRtsOff:
        SetDtr(true);
        SetRts(false);
        break;
    case SerialLineSettings::LineControl::RtsOnDtrOff:
        SetRts(true);
        SetDtr(false);
        break;
    }
    return 0;
}

int64_t TermiosSerial::Read(char *data, int64_t size)
{
    if (m_fd < 0)
        return -1;
    const ssize_t n = ::read(m_fd, data, size_t(size));
    if (n > 0)
        return n;
    // An empty read is an empty queue, or a hung-up line: Wait tells which.
    if (n == 0)
        return m_hungUp ? -1 : 0;
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

int64_t TermiosSerial::Write(const char *data, int64_t size, int timeoutMs)
{
    if (m_fd < 0)
        return -2;
    int64_t done = 0;
    int left = timeoutMs;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return -2;
        if (left <= 0)
            return -1;
        struct pollfd p {m_fd, POLLOUT, 0};
        const int step = left < 10 ? left : 10;
        ::poll(&p, 1, step);
        left -= step;
    }
    return done;
}

int TermiosSerial::InQueue() const
{
    int n = 0;
    return m_fd >= 0 && ::ioctl(m_fd, FIONREAD, &n) == 0 ? n : -1;
}

int TermiosSerial::OutQueue() const
{
    int n = 0;
    return m_fd >= 0 && ::ioctl(m_fd, TIOCOUTQ, &n) == 0 ? n : -1;
}

void TermiosSerial::Purge(bool input, bool output)
{
    if (m_fd < 0 || (!input && !output))
        return;
    ::tcflush(m_fd, input && output ? TCIOFLUSH : (input ? TCIFLUSH : TCOFLUSH));
}

bool TermiosSerial::SetModemBit(int bit, bool on)
{
    return m_fd >= 0 && ::ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &bit) == 0;
}

bool TermiosSerial::SetDtr(bool on) { return SetModemBit(TIOCM_DTR, on); }
bool TermiosSerial::SetRts(bool on) { return SetModemBit(TIOCM_RTS, on); }

bool TermiosSerial::SetBreak(bool on) { return m_fd >= 0 && ::ioctl(m_fd, on ? TIOCSBRK : TIOCCBRK) == 0; }

int TermiosSerial::ModemLines() const
{
    int bits = 0;
    if (m_fd < 0 || ::ioctl(m_fd, TIOCMGET, &bits) != 0)
        return -1;
    int lines = 0;
    if (bits & TIOCM_CTS)
        lines |= Cts;
    if (bits & TIOCM_DSR)
        lines |= Dsr;
    if (bits & TIOCM_RNG)
        lines |= Ring;
    if (bits & TIOCM_CAR)
        lines |= Dcd;
    return lines;
}

bool TermiosSerial::Counters(SerialLineCounters &c) const
{
    struct serial_icounter_struct icount {};
    if (m_fd < 0 || ::ioctl(m_fd, TIOCGICOUNT, &icount) != 0)
        return false;
    c.Breaks = uint32_t(icount.brk);
    c.Frame = uint32_t(icount.frame);
    c.Overrun = uint32_t(icount.overrun);
    c.Parity = uint32_t(icount.parity);
    c.BufferOverrun = uint32_t(icount.buf_overrun);
    return true;
}

void TermiosSerial::Wait(int timeoutMs)
{
    if (m_fd < 0)
        return;
    struct pollfd p[2] = {{m_fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
    ::poll(p, m_wake >= 0 ? 2 : 1, timeoutMs);
    if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        m_hungUp = true;
    if (m_wake >= 0 && (p[1].revents & POLLIN)) {
        uint64_t v = 0;
        [[maybe_unused]] const ssize_t r = ::read(m_wake, &v, sizeof v);
    }
}

void TermiosSerial::Wake()
{
    if (m_wake >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t r = ::write(m_wake, &one, sizeof one);
    }
}
