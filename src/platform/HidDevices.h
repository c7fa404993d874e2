#pragma once
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

// USB devices of the HID class, reached through hidapi (on the kernel's
// hidraw driver, which stays attached). Devices are listed in the order the
// system gives them. Tests install a backend of their own
// (HidBackend::Install).
struct HidDeviceInfo {
    QByteArray Path;
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    int Interface = -1;
};

class HidDevice {
public:
    virtual ~HidDevice() = default;
    // An output report, its report ID first; the bytes written, or -1 when
    // the device went away.
    virtual int Write(const QByteArray &report) = 0;
    // One input report received and not read yet, without waiting: its
    // length (0 when none is waiting), or -1 when the device went away.
    virtual int ReadNow(char *buffer, int size) = 0;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // The backend in use: the installed one, else hidapi's.
    static HidBackend &Current();
    // Installs a backend (not owned); nullptr restores hidapi's.
    static void Install(HidBackend *backend);

    // False when HID devices cannot be reached at all on this system.
    virtual bool Available() = 0;
    // Every HID interface of a vendor's devices present.
    virtual std::vector<HidDeviceInfo> List(uint16_t vendorId) = 0;
    // nullptr when the device is gone or may not be opened.
    virtual std::unique_ptr<HidDevice> Open(const QByteArray &path) = 0;
};
