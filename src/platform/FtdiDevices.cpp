/*
 * Implements the FTDI backend on libftdi1 and libusb. Walk scans the USB device list for the FTDI
 * vendor id, lets a visitor pick a chip and opens it on a fresh context. LibFtdiDevice then owns
 * that context and buffers received bytes in m_pending, which QueueStatus fills and Read drains.
 * Current returns an installed backend when one is set, else the libftdi1 one.
 */
#include "platform/FtdiDevices.h"
#include <algorithm>
#include <ftdi.h>
#include <libusb.h>

namespace {

constexpr int kFtdiVendor = 0x0403;

class LibFtdiDevice final : public FtdiDevice {
public:
    explicit LibFtdiDevice(ftdi_context *context) : m_ftdi(context) {}
    ~LibFtdiDevice() override
    {
        ftdi_usb_close(m_ftdi);
        ftdi_free(m_ftdi);
    }
    bool SetBaudRate(int baud) override { return ftdi_set_baudrate(m_ftdi, baud) == 0; }
    bool SetLine(int dataBits, int stopBits, Parity parity) override
    {
        const ftdi_parity_type p = parity == Parity::Even ? EVEN : parity == Parity::Odd ? ODD : NONE;
        // Data bits other than 7 become 8, and stop bits other than 2 become 1.
        return ftdi_set_line_property(m_ftdi, dataBits == 7 ? BITS_7 : BITS_8, stopBits == 2 ? STOP_BIT_2 : STOP_BIT_1,
                                      p) == 0;
    }
    bool SetNoFlowControl() override { return ftdi_setflowctrl(m_ftdi, SIO_DISABLE_FLOW_CTRL) == 0; }
    bool SetReadTimeout(int ms) override
    {
        // Stored on the context, where libftdi's later reads use it.
        m_ftdi->usb_read_timeout = ms;
        return true;
    }
    bool Purge(bool receive, bool send) override
    {
        // Bytes already pulled from the chip belong to the receive side, so they are dropped too.
        if (receive)
            m_pending.clear();
        if (receive && send)
            return ftdi_tcioflush(m_ftdi) == 0;
        if (receive)
            return ftdi_tciflush(m_ftdi) == 0;
        return !send || ftdi_tcoflush(m_ftdi) == 0;
    }
    int Write(const QByteArray &bytes) override
    {
        const int n = ftdi_write_data(m_ftdi, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
        return n < 0 ? -1 : n;
    }
    int QueueStatus() override
    {
        unsigned char buffer[256];
        // Each call pulls at most 256 bytes from the chip into m_pending, so the count is what is
        // buffered here, not what the chip still holds.
        const int n = ftdi_read_data(m_ftdi, buffer, sizeof buffer);
        if (n < 0)
            return -1;
        m_pending.append(reinterpret_cast<const char *>(buffer), n);
        return int(m_pending.size());
    }
    int Read(char *buffer, int size) override
    {
        // Refills once, and only when fewer bytes are pending than asked. With 3 pending, a
        // request for 10 and 4 new bytes from the chip, 7 are returned.
        if (m_pending.size() < size && QueueStatus() < 0)
            return -1;
        const int n = std::min(size, int(m_pending.size()));
        std::copy_n(m_pending.constData(), n, buffer);
        m_pending.remove(0, n);
        return n;
    }

private:
    ftdi_context *m_ftdi;
    QByteArray m_pending;
};

class LibFtdiBackend final : public FtdiBackend {
public:
    bool Available() override
    {
        // Only checks that a libftdi context can be made; no device is touched.
        ftdi_context *probe = ftdi_new();
        if (!probe)
            return false;
        ftdi_free(probe);
        return true;
    }

    std::vector<FtdiDeviceInfo> List() override
    {
        std::vector<FtdiDeviceInfo> list;
        Walk([&](ftdi_context *ftdi, libusb_device *device) {
            char description[128] = "", serial[64] = "";
            ftdi_usb_get_strings(ftdi, device, nullptr, 0, description, sizeof description, serial, sizeof serial);
            list.push_back({QString::fromLatin1(description), QString::fromLatin1(serial)});
            // Returning false keeps Walk from opening anything, so Walk frees its context.
            return false;
        });
        return list;
    }

    std::unique_ptr<FtdiDevice> OpenByIndex(int index) override
    {
        int place = 0;
        // Walk skips non-FTDI devices before visiting, so place counts in List's order.
        return OpenWhere([&](ftdi_context *, libusb_device *) { return place++ == index; });
    }

    std::unique_ptr<FtdiDevice> OpenBySerial(const QString &serial) override
    {
        // An empty serial is refused, since it would otherwise match a chip whose serial reads
        // empty.
        if (serial.isEmpty())
            return nullptr;
        return OpenWhere([&](ftdi_context *ftdi, libusb_device *device) {
            char text[64] = "";
            ftdi_usb_get_strings(ftdi, device, nullptr, 0, nullptr, 0, text, sizeof text);
            return QString::fromLatin1(text) == serial;
        });
    }

private:
    // Calls `visit` for every FTDI device until it answers true; that
    // device is then opened on the context, which the caller owns.
    template <class Visit>
    ftdi_context *Walk(Visit visit)
    {
        ftdi_context *ftdi = ftdi_new();
        if (!ftdi)
            return nullptr;
        libusb_device **devices = nullptr;
        const ssize_t count = libusb_get_device_list(ftdi->usb_ctx, &devices);
        ftdi_context *opened = nullptr;
        for (ssize_t i = 0; i < count && !opened; ++i) {
            libusb_device_descriptor descriptor{};
            if (libusb_get_device_descriptor(devices[i], &descriptor) != 0 || descriptor.idVendor != kFtdiVendor)
                continue;
            // A chosen chip that fails to open does not stop the walk; later devices are still
            // visited.
            if (visit(ftdi, devices[i]) && ftdi_usb_open_dev(ftdi, devices[i]) == 0)
                opened = ftdi;
        }
        // A negative count means no list was allocated.
        if (count >= 0)
            libusb_free_device_list(devices, 1);
        // An opened context goes to the caller, which hands it to LibFtdiDevice.
        if (!opened)
            ftdi_free(ftdi);
        return opened;
    }

    template <class Match>
    std::unique_ptr<FtdiDevice> OpenWhere(Match match)
    {
        ftdi_context *ftdi = Walk(match);
        return ftdi ? std::make_unique<LibFtdiDevice>(ftdi) : nullptr;
    }
};

FtdiBackend *&InstalledFtdiBackend()
{
    static FtdiBackend *backend = nullptr;
    return backend;
}

} // namespace

FtdiBackend &FtdiBackend::Current()
{
    static LibFtdiBackend real;
    return InstalledFtdiBackend() ? *InstalledFtdiBackend() : real;
}

void FtdiBackend::Install(FtdiBackend *backend) { InstalledFtdiBackend() = backend; }
