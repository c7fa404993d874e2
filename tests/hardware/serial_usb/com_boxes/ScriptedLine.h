#pragma once
#include "support/QStringPrinter.h"
// A serial line for the box tests. It records, in order, every write call
// (with its bytes, so write boundaries show), every call that drives a
// modem line (DTR, RTS, break), every blocking sleep and every purge; the
// bytes a test scripts arrive in the receive queue when it says so, and an
// optional box model answers on the input lines (CTS, DSR, RI, DCD) from
// what the driver did. All port objects and private handles of a test open
// the same line.
#include "components/panel_io/RunMessages.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/Comm.h"
#include "hardware/SerialInterface.h"
#include "hardware/serial_usb/com_boxes/BlockingSleep.h"
#include "platform/SerialTransport.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>


namespace boxtest {

struct LineEvent {
    enum Kind { Write, Dtr, Rts, Break, Sleep, Purge, Open, Close, Apply };
    LineEvent(Kind k, QByteArray b = {}, bool o = false, int m = 0) : kind(k), bytes(std::move(b)), on(o), ms(m) {}
    Kind kind;
    QByteArray bytes; // Write
    bool on = false;  // Dtr, Rts, Break
    int ms = 0;       // Sleep
};

// Compact texts of events for comparisons: "W:01 41 0A", "DTR1", "RTS0",
// "BRK1", "SLEEP5".
inline QString Text(const LineEvent &e)
{
    switch (e.kind) {
    case LineEvent::Write: return QStringLiteral("W:") + QString::fromLatin1(e.bytes.toHex(' ').toUpper());
    case LineEvent::Dtr: return e.on ? QStringLiteral("DTR1") : QStringLiteral("DTR0");
    case LineEvent::Rts: return e.on ? QStringLiteral("RTS1") : QStringLiteral("RTS0");
    case LineEvent::Break: return e.on ? QStringLiteral("BRK1") : QStringLiteral("BRK0");
    case LineEvent::Sleep: return QStringLiteral("SLEEP") + QString::number(e.ms);
    case LineEvent::Purge: return QStringLiteral("PURGE");
    case LineEvent::Open: return QStringLiteral("OPEN");
    case LineEvent::Close: return QStringLiteral("CLOSE");
    case LineEvent::Apply: return QStringLiteral("APPLY");
    }
    return {};
}

// The levels one line took, in order, from texts like "RTS1" "DTR0".
inline QString Bits(const QStringList &events, const QString &line)
{
    QString bits;
    for (const QString &e : events)
        if (e.startsWith(line))
            bits += e.back();
    return bits;
}

struct LineState {
    std::recursive_mutex lock;
    bool open = false;
    int opens = 0;
    bool failed = false;      // the device went away: reads, writes and line calls fail
    bool modemLines = true;   // false: like a pseudo-terminal, no modem lines
    QByteArray incoming;
    int outQueue = 0;
    bool dtr = false, rts = false, brk = false;
    bool brkWasOn = false; // for box models that clock on the break state
    int inputs = 0;           // SerialTransport::ModemLine bits the box drives
    SerialLineSettings applied;
    std::vector<LineEvent> log;
    // Called under the lock after each recorded event; may change `inputs`
    // or put bytes into `incoming`.
    std::function<void(LineState &, const LineEvent &)> box;

    void Record(LineEvent e)
    {
        std::lock_guard g(lock);
        log.push_back(e);
        if (box)
            box(*this, log.back());
    }
    void Feed(const QByteArray &bytes)
    {
        std::lock_guard g(lock);
        incoming += bytes;
    }
    void SetInputs(int bits)
    {
        std::lock_guard g(lock);
        inputs = bits;
    }
    // The events of the given kinds as texts, and the log emptied.
    QStringList Take(std::initializer_list<LineEvent::Kind> kinds = {LineEvent::Write, LineEvent::Dtr,
                                                                      LineEvent::Rts, LineEvent::Break,
                                                                      LineEvent::Sleep})
    {
        std::lock_guard g(lock);
        QStringList out;
        for (const LineEvent &e : log)
            if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end())
                out.append(Text(e));
        log.clear();
        return out;
    }
    // Only the write calls, each as its bytes.
    std::vector<QByteArray> TakeWrites()
    {
        std::lock_guard g(lock);
        std::vector<QByteArray> out;
        for (const LineEvent &e : log)
            if (e.kind == LineEvent::Write)
                out.push_back(e.bytes);
        log.clear();
        return out;
    }
};

class ScriptedTransport final : public SerialTransport {
public:
    // The line of a device file, for tests with several lines.
    using Router = std::function<std::shared_ptr<LineState>(const QString &path)>;

    explicit ScriptedTransport(std::shared_ptr<LineState> line, Router route = {})
        : m_line(std::move(line)), m_route(std::move(route))
    {
    }
    ~ScriptedTransport() override { Close(); }

    int Open(const QString &path) override
    {
        if (m_route && !m_open)
            m_line = m_route(path);
        std::lock_guard g(m_line->lock);
        if (m_line->failed)
            return 5; // EIO
        m_line->open = true;
        m_open = true;
        ++m_line->opens;
        m_line->Record({LineEvent::Open});
        return 0;
    }
    void Close() override
    {
        std::lock_guard g(m_line->lock);
        if (!m_open)
            return;
        m_open = false;
        m_line->open = false;
        m_line->Record({LineEvent::Close});
    }
    bool IsOpen() const override { return m_open; }
    bool IsCharacterDevice() const override { return true; }
    int Apply(const SerialLineSettings &s) override
    {
        std::lock_guard g(m_line->lock);
        m_line->applied = s;
        m_line->Record({LineEvent::Apply});
        return 0;
    }
    int64_t Read(char *data, int64_t size) override
    {
        std::lock_guard g(m_line->lock);
        if (m_line->failed)
            return -1;
        const int64_t n = std::min<int64_t>(size, m_line->incoming.size());
        std::copy_n(m_line->incoming.constData(), n, data);
        m_line->incoming.remove(0, n);
        return n;
    }
    int64_t Write(const char *data, int64_t size, int) override
    {
        std::lock_guard g(m_line->lock);
        if (m_line->failed)
            return -2;
        m_line->Record({LineEvent::Write, QByteArray(data, size)});
        return size;
    }
    int InQueue() const override
    {
        std::lock_guard g(m_line->lock);
        return m_line->failed ? -1 : int(m_line->incoming.size());
    }
    int OutQueue() const override
    {
        std::lock_guard g(m_line->lock);
        return m_line->failed ? -1 : m_line->outQueue;
    }
    void Purge(bool input, bool output) override
    {
        std::lock_guard g(m_line->lock);
        if (input)
            m_line->incoming.clear();
        if (output)
            m_line->outQueue = 0;
        m_line->Record({LineEvent::Purge});
    }
    bool SetDtr(bool on) override { return Drive(LineEvent::Dtr, m_line->dtr, on); }
    bool SetRts(bool on) override { return Drive(LineEvent::Rts, m_line->rts, on); }
    bool SetBreak(bool on) override { return Drive(LineEvent::Break, m_line->brk, on); }
    int ModemLines() const override
    {
        std::lock_guard g(m_line->lock);
        return m_line->failed || !m_line->modemLines ? -1 : m_line->inputs;
    }
    void Wait(int timeoutMs) override
    {
        // The event thread polls; a short sleep is enough for tests.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 2)));
    }
    void Wake() override {}

private:
    bool Drive(LineEvent::Kind kind, bool &state, bool on)
    {
        std::lock_guard g(m_line->lock);
        if (m_line->failed || !m_line->modemLines)
            return false;
        state = on;
        m_line->Record({kind, {}, on});
        return true;
    }
    std::shared_ptr<LineState> m_line;
    Router m_route;
    bool m_open = false;
};

// A clock that moves 10 µs each time it is read, so waits measured on it
// end after a known number of looks, and a test can jump it.
class SteppingClock final : public Clock {
public:
    int64_t PerformanceCounter() const override { return m_ticks += 100; }
    uint32_t TickCount() const override { return uint32_t(m_ticks / 10'000); }
    void AdvanceMs(int64_t ms) { m_ticks += ms * 10'000; }

private:
    mutable int64_t m_ticks = 1'000'000'000;
};

// A test on one scripted line: every port object opens it, blocking sleeps
// are recorded and move the clock, the message loop of waits does nothing.
class LineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        Translator::BuildTranslations();
        ComPorts::Clear();
        TCustomComm::SetTransportFactory([this] { return std::make_unique<ScriptedTransport>(line); });
        BlockingSleep::Install([this](int ms) {
            line->Record({LineEvent::Sleep, {}, false, ms});
            clock.AdvanceMs(ms);
        });
        TIOPort::SetMessageLoopHook([] {});
        RunMessages::SetReporter([this](const QString &message) { reports << message; });
    }
    void TearDown() override
    {
        ComPorts::Clear();
        TCustomComm::SetTransportFactory({});
        BlockingSleep::Install({});
        TIOPort::SetMessageLoopHook({});
        RunMessages::SetReporter({});
    }
    // Steps of a device alone: its exchange `n` times.
    static void Steps(TIOPort &device, int n)
    {
        for (int i = 0; i < n; ++i)
            device.MachEsJetzt();
    }
    QStringList reports;
    std::shared_ptr<LineState> line = std::make_shared<LineState>();
    SteppingClock clock;
    ScopedClock scopedClock{clock};
};

} // namespace boxtest
