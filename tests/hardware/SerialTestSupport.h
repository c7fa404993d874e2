#pragma once
// Pseudo-terminals for the serial tests: the port object opens the slave
// side through the COM map; the test (or a fake instrument thread) sits on
// the master side.
#include "platform/SerialPortMap.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace hwtest {

// Runs the GUI thread's events until `done` holds or the time is up; the
// event thread's deliveries arrive this way.
inline bool WaitUntil(const std::function<bool()> &done, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

// A pseudo-terminal mapped to a COM number for the lifetime of the object.
class MappedPty {
public:
    explicit MappedPty(int com)
    {
        char name[256] = {};
        struct termios raw {};
        cfmakeraw(&raw);
        ok = openpty(&master, &slave, name, &raw, nullptr) == 0;
        path = QString::fromLocal8Bit(name);
        SerialPortMap::SetFileName(dir.filePath(QStringLiteral("SERIAL.INI")));
        SerialPortMap::SetDevicePath(com, path);
    }
    ~MappedPty()
    {
        SerialPortMap::SetFileName(QString());
        if (ok) {
            ::close(master);
            ::close(slave); // kept open so the master never sees a hang-up
        }
    }
    void Send(const QByteArray &bytes) const { [[maybe_unused]] auto r = ::write(master, bytes.constData(), size_t(bytes.size())); }
    // What arrived on the master side within `ms`.
    QByteArray Take(int expected, int ms = 2000) const
    {
        QByteArray got;
        QDeadlineTimer deadline(ms);
        while (got.size() < expected && !deadline.hasExpired()) {
            struct pollfd p {master, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[256];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, n);
            }
        }
        return got;
    }
    bool ok = false;
    int master = -1;
    int slave = -1;
    QString path;

private:
    QTemporaryDir dir;
};

// An instrument on the master side: answers every line ending in "\n" with
// `answer(line)`.
class FakeInstrument {
public:
    FakeInstrument(int fd, std::function<QByteArray(const QByteArray &)> answer)
        : m_fd(fd), m_answer(std::move(answer)), m_thread([this] { Run(); })
    {
    }
    ~FakeInstrument()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    void Run()
    {
        QByteArray pending;
        while (!m_stop) {
            struct pollfd p {m_fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            char buf[256];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0)
                continue;
            pending.append(buf, n);
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray reply = m_answer(pending.left(end));
                pending.remove(0, end + 1);
                [[maybe_unused]] auto r = ::write(m_fd, reply.constData(), size_t(reply.size()));
            }
        }
    }
    int m_fd;
    std::function<QByteArray(const QByteArray &)> m_answer;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace hwtest
