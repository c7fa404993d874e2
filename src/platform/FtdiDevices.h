#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// Boxes built on FTDI USB-serial chips, reached through libftdi1 (the
// kernel's serial driver is detached while a box is open). Devices are
// listed in the order the USB bus gives them, with the description and
// serial number their chip reports. Tests install a backend of their own
// (FtdiBackend::Install).
struct FtdiDeviceInfo {
    QString Description;
    QString SerialNumber;
};

class FtdiDevice {
public:
    enum class Parity { None, Odd, Even };
    virtual ~FtdiDevice() = default;
    // Each false when the chip refused or went away.
    virtual bool SetBaudRate(int baud) = 0;
    virtual bool SetLine(int dataBits, int stopBits, Parity parity) = 0;
    virtual bool SetNoFlowControl() = 0;
    virtual bool SetReadTimeout(int ms) = 0;
    virtual bool Purge(bool receive, bool send) = 0;
    // The bytes written, or -1 when the box went away.
    virtual int Write(const QByteArray &bytes) = 0;
    // Bytes received and not read yet; -1 when the box went away.
    virtual int QueueStatus() = 0;
    // Up to `size` received bytes without waiting; -1 when the box went away.
    virtual int Read(char *buffer, int size) = 0;
};

class FtdiBackend {
public:
    virtual ~FtdiBackend() = default;
    // The backend in use: the installed one, else libftdi1's.
    static FtdiBackend &Current();
    // Installs a backend (not owned); nullptr restores libftdi1's.
    static void Install(FtdiBackend *backend);

    // False when USB cannot be reached at all on this system.
    virtual bool Available() = 0;
    // Every FTDI chip present.
    virtual std::vector<FtdiDeviceInfo> List() = 0;
    // The device at a place of List(), or the one with a serial number;
    // nullptr when it is gone or cannot be opened.
    virtual std::unique_ptr<FtdiDevice> OpenByIndex(int index) = 0;
    virtual std::unique_ptr<FtdiDevice> OpenBySerial(const QString &serial) = 0;
};
