#include "platform/HidDevices.h"
#include <hidapi.h>

namespace {

class HidApiDevice final : public HidDevice {
public:
    explicit HidApiDevice(hid_device *device) : m_device(device) {}
    ~HidApiDevice() override { hid_close(m_device); }
    HidApiDevice(const HidApiDevice &) = delete;
    HidApiDevice &operator=(const HidApiDevice &) = delete;

    int Write(const QByteArray &report) override
    {
        const int n = hid_write(m_device, reinterpret_cast<const unsigned char *>(report.constData()), size_t(report.size()));
        return n < 0 ? -1 : n;
    }
    int ReadNow(char *buffer, int size) override
    {
        const int n = hid_read_timeout(m_device, reinterpret_cast<unsigned char *>(buffer), size_t(size), 0);
        return n < 0 ? -1 : n;
    }

private:
    hid_device *m_device;
};

class HidApiBackend final : public HidBackend {
public:
    ~HidApiBackend() override
    {
        if (m_initialised)
            hid_exit();
    }
    bool Available() override
    {
        if (!m_initialised)
            m_initialised = hid_init() == 0;
        return m_initialised;
    }
    std::vector<HidDeviceInfo> List(uint16_t vendorId) override
    {
        std::vector<HidDeviceInfo> list;
        if (!Available())
            return list;
        hid_device_info *all = hid_enumerate(vendorId, 0);
        for (const hid_device_info *d = all; d; d = d->next)
            list.push_back({QByteArray(d->path), d->vendor_id, d->product_id, d->interface_number});
        hid_free_enumeration(all);
        return list;
    }
    std::unique_ptr<HidDevice> Open(const QByteArray &path) override
    {
        if (!Available() || path.isEmpty())
            return nullptr;
        hid_device *device = hid_open_path(path.constData());
        return device ? std::make_unique<HidApiDevice>(device) : nullptr;
    }

private:
    bool m_initialised = false;
};

HidBackend *&Installed()
{
    static HidBackend *backend = nullptr;
    return backend;
}

} // namespace

HidBackend &HidBackend::Current()
{
    static HidApiBackend real;
    return Installed() ? *Installed() : real;
}

void HidBackend::Install(HidBackend *backend) { Installed() = backend; }
