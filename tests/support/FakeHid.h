#pragma once
// HID devices for tests: a backend with a list of present devices, each
// with a queue of input reports the device "sends", and the output and
// feature reports the program wrote. A device can go away (every call
// fails) or refuse to open (no access rights).
//
//   FakeHidBackend hid;                       // installed for its lifetime
//   auto &meter = hid.Add(0x0925, 0x1234, "/dev/hidraw3");
//   meter.Queue({0x02, 0x00, ...});
//   ... run ...
//   EXPECT_EQ(meter.Outputs().front(), QByteArray("\x00\x41\x41", 3));
#include "platform/HidDevices.h"
#include <QByteArray>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

namespace hidtest {

class FakeHidLine {
public:
    HidDeviceInfo Info;
    bool Refuse = false; // opening fails

    void Queue(const QByteArray &report)
    {
        std::lock_guard g(m_lock);
        m_input.push_back(report);
    }
    void Queue(std::initializer_list<int> bytes)
    {
        QByteArray report;
        for (const int b : bytes)
            report.append(char(b));
        Queue(report);
    }
    void GoAway()
    {
        std::lock_guard g(m_lock);
        m_gone = true;
    }
    std::vector<QByteArray> Outputs()
    {
        std::lock_guard g(m_lock);
        return m_outputs;
    }
    std::vector<QByteArray> Features()
    {
        std::lock_guard g(m_lock);
        return m_features;
    }
    int QueuedReports()
    {
        std::lock_guard g(m_lock);
        return int(m_input.size());
    }
    int Opens = 0;
    int Reads = 0;

private:
    friend class FakeHidDevice;
    std::mutex m_lock;
    std::deque<QByteArray> m_input;
    std::vector<QByteArray> m_outputs;
    std::vector<QByteArray> m_features;
    bool m_gone = false;
};

class FakeHidDevice final : public HidDevice {
public:
    explicit FakeHidDevice(FakeHidLine &line) : m_line(line) {}
    int WriteOutputReport(const QByteArray &report) override
    {
        std::lock_guard g(m_line.m_lock);
        if (m_line.m_gone)
            return -1;
        m_line.m_outputs.push_back(report);
        return int(report.size());
    }
    int SendFeatureReport(const QByteArray &report) override
    {
        std::lock_guard g(m_line.m_lock);
        if (m_line.m_gone)
            return -1;
        m_line.m_features.push_back(report);
        return int(report.size());
    }
    int GetFeatureReport(QByteArray &) override
    {
        std::lock_guard g(m_line.m_lock);
        return m_line.m_gone ? -1 : 0;
    }
    // Never waits: a test queues what the device sends before the poll.
    int ReadInputReport(char *buffer, int size, int) override
    {
        std::lock_guard g(m_line.m_lock);
        ++m_line.Reads;
        if (m_line.m_gone)
            return -1;
        if (m_line.m_input.empty())
            return 0;
        const QByteArray report = m_line.m_input.front();
        m_line.m_input.pop_front();
        const int n = std::min(size, int(report.size()));
        std::copy_n(report.constData(), n, buffer);
        return n;
    }

private:
    FakeHidLine &m_line;
};

class FakeHidBackend final : public HidBackend {
public:
    FakeHidBackend() { HidBackend::Install(this); }
    ~FakeHidBackend() override { HidBackend::Install(nullptr); }
    FakeHidBackend(const FakeHidBackend &) = delete;

    FakeHidLine &Add(uint16_t vendor, uint16_t product, const QString &path, const QString &productName = QString())
    {
        auto line = std::make_unique<FakeHidLine>();
        line->Info.VendorId = vendor;
        line->Info.ProductId = product;
        line->Info.Path = path;
        line->Info.Manufacturer = QStringLiteral("Maker");
        line->Info.Product = productName.isEmpty() ? QStringLiteral("Device") : productName;
        return *m_lines.emplace_back(std::move(line));
    }
    // Unplugs the device: it leaves the list (its line stays for checks).
    void Unplug(FakeHidLine &line) { line.Info.Path.clear(); }

    bool Available() override { return true; }
    std::vector<HidDeviceInfo> Enumerate() override
    {
        std::vector<HidDeviceInfo> list;
        for (const auto &l : m_lines)
            if (!l->Info.Path.isEmpty())
                list.push_back(l->Info);
        return list;
    }
    std::unique_ptr<HidDevice> Open(const QString &path, QString *error) override
    {
        for (const auto &l : m_lines)
            if (!path.isEmpty() && l->Info.Path == path) {
                if (l->Refuse) {
                    if (error)
                        *error = QStringLiteral("Permission denied");
                    return nullptr;
                }
                ++l->Opens;
                return std::make_unique<FakeHidDevice>(*l);
            }
        if (error)
            *error = QStringLiteral("No such device");
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<FakeHidLine>> m_lines;
};

} // namespace hidtest
