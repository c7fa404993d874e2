/*
 * Implements the HID backend on hidapi. HidApiBackend starts hidapi once on first use, lists
 * devices sorted by path, and opens one by path into an HidApiDevice. That device owns the handle
 * and passes reports straight to hidapi. Current returns an installed backend when one is set,
 * else the hidapi one, and Flush drains queued input through ReadInputReport.
 */
#include "platform/HidDevices.h"
#include <hidapi/hidapi.h>
#include <algorithm>
#include <mutex>

namespace {

// Not owned; Install only stores the pointer.
HidBackend *g_installed = nullptr;

// hidapi may leave a string null; that becomes an empty QString.
QString FromWide(const wchar_t *text) { return text ? QString::fromWCharArray(text) : QString(); }

class HidApiDevice final : public HidDevice {
public:
    explicit HidApiDevice(hid_device *device) : m_device(device) {}
    ~HidApiDevice() override { hid_close(m_device); }

    int WriteOutputReport(const QByteArray &report) override
    {
        return hid_write(m_device, reinterpret_cast<const unsigned char *>(report.constData()), size_t(report.size()));
    }
    int SendFeatureReport(const QByteArray &report) override
    {
        return hid_send_feature_report(m_device, reinterpret_cast<const unsigned char *>(report.constData()),
                                       size_t(report.size()));
    }
    int GetFeatureReport(QByteArray &report) override
    {
        // With no byte there is no report id to ask for.
        if (report.isEmpty())
            return -1;
        return hid_get_feature_report(m_device, reinterpret_cast<unsigned char *>(report.data()), size_t(report.size()));
    }
    int ReadInputReport(char *buffer, int size, int timeoutMs) override
    {
        // hidapi waits without end on a negative time-out, so negative values become 0, which only
        // takes what is queued.
        return hid_read_timeout(m_device, reinterpret_cast<unsigned char *>(buffer), size_t(size),
                                std::max(timeoutMs, 0));
    }

private:
    hid_device *m_device;
};

class HidApiBackend final : public HidBackend {
public:
    bool Available() override
    {
        // call_once runs hid_init a single time, even from several threads; later calls give the
        // remembered result.
        std::call_once(m_init, [this] { m_ok = hid_init() == 0; });
        return m_ok;
    }
    std::vector<HidDeviceInfo> Enumerate() override
    {
        std::vector<HidDeviceInfo> list;
        if (!Available())
            return list;
        // Zero vendor and product ids ask for every HID device.
        hid_device_info *all = hid_enumerate(0, 0);
        for (const hid_device_info *d = all; d; d = d->next) {
            HidDeviceInfo info;
            info.VendorId = d->vendor_id;
            info.ProductId = d->product_id;
            info.Path = QString::fromLocal8Bit(d->path);
            info.Manufacturer = FromWide(d->manufacturer_string);
            info.Product = FromWide(d->product_string);
            info.SerialNumber = FromWide(d->serial_number);
            info.Interface = d->interface_number;
            list.push_back(std::move(info));
        }
        hid_free_enumeration(all);
        // The sort is stable, so entries with equal paths keep hidapi's order.
        std::stable_sort(list.begin(), list.end(),
                         [](const HidDeviceInfo &a, const HidDeviceInfo &b) { return a.Path < b.Path; });
        return list;
    }
    std::unique_ptr<HidDevice> Open(const QString &path, QString *error) override
    {
        if (!Available()) {
            if (error)
                *error = QStringLiteral("hidapi");
            return nullptr;
        }
        hid_device *device = hid_open_path(path.toLocal8Bit().constData());
        if (!device) {
            // hid_error with no device gives the text of the last open failure.
            if (error)
                *error = FromWide(hid_error(nullptr));
            return nullptr;
        }
        return std::make_unique<HidApiDevice>(device);
    }

private:
    std::once_flag m_init;
    bool m_ok = false;
};

} // namespace

bool HidDevice::Flush()
{
    // A device keeps a bounded queue of reports; more than that is a device
    // that sends as fast as it is read, and stopping there keeps this short.
    char buffer[256];
    // Each read takes only what is queued; 0 means the queue is empty.
    for (int i = 0; i < 256; ++i) {
        const int n = ReadInputReport(buffer, int(sizeof buffer), 0);
        if (n < 0)
            return false;
        if (n == 0)
            break;
    }
    return true;
}

HidBackend &HidBackend::Current()
{
    static HidApiBackend hidapi;
    return g_installed ? *g_installed : static_cast<HidBackend &>(hidapi);
}

void HidBackend::Install(HidBackend *backend) { g_installed = backend; }
