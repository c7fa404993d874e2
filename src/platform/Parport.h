#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// A PC parallel port through the kernel's ppdev driver ("/dev/parportN"):
// its data, status and control registers without I/O-port rights. A user in
// the group that owns the device file ("lp" on Debian) may claim it.
// Register values are the raw ones of the port's registers; the control
// register takes and gives only its four line bits (0 to 3).
class ParportLink {
public:
    virtual ~ParportLink() = default;
    virtual uint8_t ReadData() = 0;
    virtual void WriteData(uint8_t value) = 0;
    virtual uint8_t ReadStatus() = 0;
    virtual uint8_t ReadControl() = 0;
    virtual void WriteControl(uint8_t value) = 0;

    // Claims "/dev/parport<index>"; nullptr with the reason in *error when the
    // file is missing, not allowed or cannot be claimed. Tests install an
    // opener of their own (an empty function restores the kernel's).
    using Opener = std::function<std::unique_ptr<ParportLink>(int index, QString *error)>;
    static std::unique_ptr<ParportLink> Open(int index, QString *error = nullptr);
    static void SetOpener(Opener opener);

    // The parport index of a classic base address: $378 → 0, $278 → 1,
    // $3BC → 2; -1 for any other address.
    static int IndexOfBase(uint16_t base);
};
