#pragma once
// Instruments on the far side of a pseudo-terminal, at their own pace: one
// that answers requests after a delay, one that sends records on its own;
// both can fall silent and hang up (the line goes away as when a USB
// adapter is pulled out). Run messages are caught for the checks.
#include "../SerialTestSupport.h"
#include "components/panel_io/RunMessages.h"
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

namespace metertest {

class FakeMeter {
public:
    // `answer` sees the bytes received since the last reply and returns the
    // reply (empty: keep gathering). `record` is sent every `periodMs` while
    // not silent (empty: none).
    FakeMeter(int fd, std::function<QByteArray(const QByteArray &)> answer, QByteArray record = {},
              int periodMs = 0, int delayMs = 20)
        : m_fd(fd), m_answer(std::move(answer)), m_record(std::move(record)), m_period(periodMs), m_delay(delayMs),
          m_thread([this] { Run(); })
    {
    }
    ~FakeMeter() { Stop(); }

    std::atomic<bool> Silent{false};
    std::atomic<int> Requests{0};

    void SetRecord(const QByteArray &record)
    {
        std::lock_guard g(m_lock);
        m_record = record;
    }
    // Closes the far end: reads on the line fail from now on.
    void HangUp(int &masterFd)
    {
        Stop();
        ::close(masterFd);
        masterFd = -1;
    }

private:
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    void Write(const QByteArray &bytes)
    {
        [[maybe_unused]] auto r = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
    }
    void Run()
    {
        QByteArray pending;
        QDeadlineTimer next(m_period);
        while (!m_stop) {
            struct pollfd p {m_fd, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
                char buf[256];
                const ssize_t n = ::read(m_fd, buf, sizeof buf);
                if (n > 0)
                    pending.append(buf, n);
            }
            if (!pending.isEmpty() && m_answer) {
                const QByteArray reply = m_answer(pending);
                if (!reply.isNull()) {
                    ++Requests;
                    pending.clear();
                    if (!Silent && !reply.isEmpty()) {
                        QThread::msleep(unsigned(m_delay));
                        Write(reply);
                    }
                }
            }
            if (m_period > 0 && next.hasExpired()) {
                next.setRemainingTime(m_period);
                QByteArray record;
                {
                    std::lock_guard g(m_lock);
                    record = m_record;
                }
                if (!Silent && !record.isEmpty())
                    Write(record);
            }
        }
    }
    int m_fd;
    std::function<QByteArray(const QByteArray &)> m_answer;
    std::mutex m_lock;
    QByteArray m_record;
    int m_period;
    int m_delay;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Several pseudo-terminals mapped to COM numbers for the lifetime of the
// object (one map file for all of them).
class MappedPtys {
public:
    struct Pty {
        int master = -1;
        int slave = -1;
        QString path;
    };
    MappedPtys() { SerialPortMap::SetFileName(m_dir.filePath(QStringLiteral("SERIAL.INI"))); }
    ~MappedPtys()
    {
        SerialPortMap::SetFileName(QString());
        for (const auto &p : m_ptys) {
            if (p->master >= 0)
                ::close(p->master);
            ::close(p->slave);
        }
    }
    Pty &Add(int com)
    {
        auto p = std::make_unique<Pty>();
        char name[256] = {};
        struct termios raw {};
        cfmakeraw(&raw);
        if (openpty(&p->master, &p->slave, name, &raw, nullptr) != 0)
            return *m_ptys.emplace_back(std::move(p));
        p->path = QString::fromLocal8Bit(name);
        SerialPortMap::SetDevicePath(com, p->path);
        return *m_ptys.emplace_back(std::move(p));
    }

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<Pty>> m_ptys;
};

// Catches what the run reports for its lifetime.
class CaughtRunMessages {
public:
    CaughtRunMessages()
    {
        RunMessages::SetReporter([this](const QString &m) {
            std::lock_guard g(m_lock);
            m_messages.append(m);
        });
    }
    ~CaughtRunMessages() { RunMessages::SetReporter({}); }
    QStringList Messages()
    {
        std::lock_guard g(m_lock);
        return m_messages;
    }

private:
    std::mutex m_lock;
    QStringList m_messages;
};

} // namespace metertest
