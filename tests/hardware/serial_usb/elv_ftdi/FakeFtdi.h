/*
 * Provides an FTDI backend that hands out recording devices instead of touching USB. Constructing
 * FakeFtdi installs it as the global backend, and destroying it uninstalls it. Add creates boxes,
 * and List and the two open calls see only boxes not marked gone. Each opened FakeFtdiDevice
 * refers back to its box: it appends settings and written bytes to the box's log and reads from
 * the box's incoming queue. Once a box is gone, settings return false, while reads, writes and the
 * queue query return -1; closing is still logged.
 */
#pragma once
// An FTDI backend for the tests: boxes with a description and a serial
// number, each recording the frames written to it and the settings made,
// answering from bytes the test queues; a box can be pulled out.
#include "platform/FtdiDevices.h"
#include <QStringList>
#include <deque>
#include <memory>

struct FakeFtdiBox {
    QString description;
    QString serial;
    QStringList log;          // "open", settings and "write <hex>"
    QByteArray incoming;      // what the box answers next
    bool gone = false;
    // Raised by Open, so tests can tell whether a box was opened at all.
    int openCount = 0;
};

class FakeFtdiDevice : public FtdiDevice {
public:
    explicit FakeFtdiDevice(FakeFtdiBox &box) : m_box(box) {}
    // Logs even when the box is gone, since it bypasses Note, so a pulled-out box still ends with
    // close.
    ~FakeFtdiDevice() override { m_box.log << QStringLiteral("close"); }
    bool SetBaudRate(int baud) override { return Note(QStringLiteral("baud %1").arg(baud)); }
    bool SetLine(int bits, int stop, Parity parity) override
    {
        return Note(QStringLiteral("line %1 %2 %3").arg(bits).arg(stop).arg(parity == Parity::Even ? "even" : "other"));
    }
    bool SetNoFlowControl() override { return Note(QStringLiteral("no flow control")); }
    bool SetReadTimeout(int ms) override { return Note(QStringLiteral("read timeout %1").arg(ms)); }
    bool Purge(bool receive, bool send) override
    {
        // Dropping queued answer bytes here means a test must queue a reply after the purge for it
        // to be read.
        if (receive)
            m_box.incoming.clear();
        return Note(QStringLiteral("purge%1%2").arg(receive ? " rx" : "", send ? " tx" : ""));
    }
    int Write(const QByteArray &bytes) override
    {
        if (m_box.gone)
            return -1;
        // Lowercase hex with spaces, so a request logs as write 02 49 03.
        m_box.log << QStringLiteral("write ") + QString::fromLatin1(bytes.toHex(' '));
        return int(bytes.size());
    }
    int QueueStatus() override { return m_box.gone ? -1 : int(m_box.incoming.size()); }
    int Read(char *buffer, int size) override
    {
        if (m_box.gone)
            return -1;
        // Hands out at most what is queued and keeps the rest: asking for 1 byte with 5 queued
        // returns 1 and leaves 4, and an empty queue returns 0.
        const int n = std::min(size, int(m_box.incoming.size()));
        std::copy_n(m_box.incoming.constData(), n, buffer);
        m_box.incoming.remove(0, n);
        return n;
    }

private:
    // Funnels every setting call: false for a gone box, otherwise the line is logged and the call
    // succeeds.
    bool Note(const QString &line)
    {
        if (m_box.gone)
            return false;
        m_box.log << line;
        return true;
    }
    // The box must outlive the device; FakeFtdi keeps each box behind a unique_ptr for its own
    // lifetime.
    FakeFtdiBox &m_box;
};

class FakeFtdi : public FtdiBackend {
public:
    FakeFtdi() { FtdiBackend::Install(this); }
    ~FakeFtdi() override { FtdiBackend::Install(nullptr); }
    FakeFtdi(const FakeFtdi &) = delete;
    FakeFtdi &operator=(const FakeFtdi &) = delete;

    FakeFtdiBox &Add(const QString &description, const QString &serial)
    {
        // Heap boxes keep the returned reference valid when the vector grows on later Add calls.
        boxes.push_back(std::make_unique<FakeFtdiBox>());
        boxes.back()->description = description;
        boxes.back()->serial = serial;
        return *boxes.back();
    }

    bool Available() override { return available; }
    std::vector<FtdiDeviceInfo> List() override
    {
        std::vector<FtdiDeviceInfo> list;
        for (auto &box : boxes)
            if (!box->gone)
                list.push_back({box->description, box->serial});
        return list;
    }
    std::unique_ptr<FtdiDevice> OpenByIndex(int index) override
    {
        int place = 0;
        // Counts only present boxes, so with A, a gone B and C, index 1 opens C.
        for (auto &box : boxes)
            if (!box->gone && place++ == index)
                return Open(*box);
        return nullptr;
    }
    std::unique_ptr<FtdiDevice> OpenBySerial(const QString &serial) override
    {
        for (auto &box : boxes)
            if (!box->gone && !serial.isEmpty() && box->serial == serial)
                return Open(*box);
        return nullptr;
    }

    std::vector<std::unique_ptr<FakeFtdiBox>> boxes;
    // Returned by Available, so a test can make the library look missing.
    bool available = true;

private:
    std::unique_ptr<FtdiDevice> Open(FakeFtdiBox &box)
    {
        ++box.openCount;
        box.log << QStringLiteral("open");
        return std::make_unique<FakeFtdiDevice>(box);
    }
};
