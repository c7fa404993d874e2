/*
 * A shared FakeLine holds one simulated serial line, and a FakeSerial transport works on it while
 * the test plays the far end through the same object. Because both hold the same shared_ptr, a
 * test can still read the sent bytes, the applied settings and the open count after the transport
 * is gone. Every FakeSerial method except IsCharacterDevice locks the line's mutex before touching
 * it. Receive and Wake notify the condition variable that Wait blocks on.
 */
#pragma once
// A serial line for tests: the far end writes into the receive queue, reads
// what was sent, moves the modem lines and counts line errors; the
// transport records what the port object applied and drove.
#include "platform/SerialTransport.h"
#include <QByteArray>
#include <QSet>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace hwtest {

struct FakeLine {
    std::mutex lock;
    std::condition_variable changed;
    QSet<QString> devices;  // paths that exist; empty: every path exists
    bool characterDevice = true;
    bool open = false;
    QByteArray received;    // the port's receive queue
    bool readError = false; // the line failed (the device went away)
    QByteArray sent;
    // Reported by OutQueue and only reset by Purge; Write never raises it, so a test sets it by
    // hand.
    int outQueue = 0;
    int modemLines = 0;
    // Driven by SetDtr, SetRts and SetBreak; Apply also sets dtr and rts for its two line-control
    // modes.
    bool dtr = false, rts = false, breakOn = false;
    SerialLineCounters counters;
    SerialLineSettings applied;
    // Counts only the Apply calls that were accepted; a rejected call leaves both this and applied
    // unchanged.
    int applyCount = 0;
    // Counts successful opens only, while lastPath records every attempted path, even a refused
    // one.
    int opens = 0;
    QString lastPath;

    void Receive(const QByteArray &bytes)
    {
        {
            std::lock_guard g(lock);
            received += bytes;
        }
        // Notifies after the lock is released, so a woken Wait can take the mutex at once.
        changed.notify_all();
    }
    void SetLines(int lines)
    {
        // Does not notify, so a pending Wait is not woken by a modem-line change.
        std::lock_guard g(lock);
        modemLines = lines;
    }
};

class FakeSerial final : public SerialTransport {
public:
    explicit FakeSerial(std::shared_ptr<FakeLine> line) : m_line(std::move(line)) {}
    // Closing here leaves the shared line marked closed once the transport is destroyed.
    ~FakeSerial() override { Close(); }

    int Open(const QString &path) override
    {
        std::lock_guard g(m_line->lock);
        m_line->lastPath = path;
        // A refused path returns 2 before open or opens change.
        if (!m_line->devices.isEmpty() && !m_line->devices.contains(path))
            return 2; // ENOENT
        m_line->open = true;
        ++m_line->opens;
        return 0;
    }
    void Close() override
    {
        std::lock_guard g(m_line->lock);
        m_line->open = false;
    }
    bool IsOpen() const override
    {
        std::lock_guard g(m_line->lock);
        return m_line->open;
    }
    bool IsCharacterDevice() const override { return m_line->characterDevice; }
    int Apply(const SerialLineSettings &s) override
    {
        std::lock_guard g(m_line->lock);
        // Rejects data bits below 5, and 1.5 stop bits unless the data bits are exactly 5; for
        // example 6 data bits with OneAndHalf returns 22.
        if (s.DataBits < 5 || (s.Stop == SerialLineSettings::StopBits::OneAndHalf && s.DataBits != 5))
            return 22;
        m_line->applied = s;
        ++m_line->applyCount;
        // Any other LineControl value leaves dtr and rts as they were.
        if (s.Lines == SerialLineSettings::LineControl::DtrOnRtsOff) {
            m_line->dtr = true;
            m_line->rts = false;
        } else if (s.Lines == SerialLineSettings::LineControl::RtsOnDtrOff) {
            m_line->dtr = false;
            m_line->rts = true;
        }
        return 0;
    }
    int64_t Read(char *data, int64_t size) override
    {
        std::lock_guard g(m_line->lock);
        if (m_line->readError)
            return -1;
        // Copies at most size bytes and removes them from the queue: with 5 queued and size 3, it
        // returns 3 and 2 stay. An empty queue returns 0. readError returns -1 even when bytes are
        // queued.
        const int64_t n = std::min<int64_t>(size, m_line->received.size());
        std::copy_n(m_line->received.constData(), n, data);
        m_line->received.remove(0, n);
        return n;
    }
    int64_t Write(const char *data, int64_t size, int) override
    {
        std::lock_guard g(m_line->lock);
        // Takes every byte and returns size; the timeout argument is ignored.
        m_line->sent.append(data, size);
        return size;
    }
    int InQueue() const override
    {
        std::lock_guard g(m_line->lock);
        return int(m_line->received.size());
    }
    int OutQueue() const override
    {
        std::lock_guard g(m_line->lock);
        return m_line->outQueue;
    }
    void Purge(bool input, bool output) override
    {
        std::lock_guard g(m_line->lock);
        if (input)
            m_line->received.clear();
        if (output)
            m_line->outQueue = 0;
    }
    // Always succeeds, so tests cannot simulate a failing modem-line call.
    bool SetDtr(bool on) override { return Set(m_line->dtr, on); }
    bool SetRts(bool on) override { return Set(m_line->rts, on); }
    bool SetBreak(bool on) override { return Set(m_line->breakOn, on); }
    int ModemLines() const override
    {
        std::lock_guard g(m_line->lock);
        return m_line->modemLines;
    }
    bool Counters(SerialLineCounters &c) const override
    {
        std::lock_guard g(m_line->lock);
        c = m_line->counters;
        return true;
    }
    void Wait(int timeoutMs) override
    {
        std::unique_lock g(m_line->lock);
        // The predicate is checked before blocking, so data that is already queued returns at
        // once. Otherwise the wait ends on Wake, new data or a read error, or after timeoutMs.
        m_line->changed.wait_for(g, std::chrono::milliseconds(timeoutMs),
                                 [&] { return m_woken || !m_line->received.isEmpty() || m_line->readError; });
        // Resets the flag so that one Wake ends only the current or next wait.
        m_woken = false;
    }
    void Wake() override
    {
        {
            std::lock_guard g(m_line->lock);
            // Setting the flag under the line's lock keeps Wait from missing it between its
            // predicate check and blocking.
            m_woken = true;
        }
        m_line->changed.notify_all();
    }

private:
    bool Set(bool &flag, bool on)
    {
        std::lock_guard g(m_line->lock);
        flag = on;
        return true;
    }
    std::shared_ptr<FakeLine> m_line;
    bool m_woken = false;
};

} // namespace hwtest
