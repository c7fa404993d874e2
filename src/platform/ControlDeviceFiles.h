#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Device files of makers' kernel drivers ("\\.\ezusb-0"), opened by name and
// driven by the drivers' control codes with an input and an output buffer.
// Those drivers exist only for Windows and their transfers are the
// drivers' own, so this system has none: Open finds nothing unless a
// factory was installed (tests install one that records the calls), and
// devices built on them take their "not opened" path.
class ControlDeviceFile {
public:
    virtual ~ControlDeviceFile() = default;
    // Sends `in` with a control code; `out` holds the bytes to hand over
    // and receives the answer (its size is the answer's room). False when
    // the call failed.
    virtual bool Control(uint32_t code, const QByteArray &in, QByteArray &out) = 0;
};

namespace ControlDeviceFiles {

using Factory = std::function<std::unique_ptr<ControlDeviceFile>(const QString &name)>;

// The open device file, or nullptr (always, unless a factory is installed).
std::unique_ptr<ControlDeviceFile> Open(const QString &name);
// An empty factory restores the one that finds nothing.
void Install(Factory factory);

} // namespace ControlDeviceFiles
