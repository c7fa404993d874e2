#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// HID devices (USB meters, adapters and boxes that present themselves as
// human interface devices) through hidapi on the kernel's hidraw nodes.
// Devices are found by vendor id, product id and their order in the list;
// reads always end after a time-out, so a silent device never blocks the
// program. Tests install a backend of their own (HidBackend::Install).
//
// Reports follow hidapi's rule: writes and feature reports start with the
// report id (0 for a device without numbered reports); reads give the
// report as the device sent it (with its id first only for numbered
// reports).

struct HidDeviceInfo {
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    QString Path;
    QString Manufacturer;
    QString Product;
    QString SerialNumber;
    int Interface = -1;
};

class HidDevice {
public:
    virtual ~HidDevice() = default;
    // The bytes written, or -1 when the device refused them or went away.
    virtual int WriteOutputReport(const QByteArray &report) = 0;
    virtual int SendFeatureReport(const QByteArray &report) = 0;
    // Reads a feature report into `report`, whose first byte names the
    // report id and whose size the longest report; the bytes read or -1.
    virtual int GetFeatureReport(QByteArray &report) = 0;
    // One input report, waiting at most `timeoutMs` (0: only what is
    // queued). The bytes read, 0 when none came in time, -1 when the device
    // failed or went away.
    virtual int ReadInputReport(char *buffer, int size, int timeoutMs) = 0;
    // Discards the input reports queued so far; false when the device went
    // away.
    bool Flush();
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // The backend in use: the installed one, else hidapi's.
    static HidBackend &Current();
    // Installs a backend (not owned); nullptr restores hidapi's.
    static void Install(HidBackend *backend);

    // False when the system has no HID access at all (hidapi failed to
    // start); the device list is then empty.
    virtual bool Available() = 0;
    // The present devices, sorted by path, so their order (and with it the
    // instance number of equal devices) stays the same between calls.
    virtual std::vector<HidDeviceInfo> Enumerate() = 0;
    // Opens a device by path; nullptr (and the system's text in `error`)
    // when it is missing or refused (no access rights).
    virtual std::unique_ptr<HidDevice> Open(const QString &path, QString *error = nullptr) = 0;
};
