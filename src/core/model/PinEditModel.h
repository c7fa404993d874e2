#pragma once
#include "core/text/Extended.h"
#include <QString>
#include <cstdint>

// What the pin editor reads and writes of a hardware device's ports and pins.
// The hardware pins and ports implement it; the editor works on them directly
// and keeps no copy, so every change it makes is in the device at once.
class IPinEditPin {
public:
    virtual ~IPinEditPin() = default;

    // Shown at the hardware component's pin in the circuit.
    virtual QString Comment() const = 0;
    virtual void SetComment(const QString &comment) = 0;
    virtual QString PinName() const = 0;
    // The physical values of the pin's lowest and highest level.
    virtual Extended LowerValue() const = 0;
    virtual Extended UpperValue() const = 0;
    virtual void SetRange(Extended lower, Extended upper) = 0;
    // Only pins with adjustable scaling let the user change their range.
    virtual bool UserScalable() const = 0;
    // 0 input, 1 output.
    virtual uint8_t Direction() const = 0;
};

class IPinEditPort {
public:
    virtual ~IPinEditPort() = default;

    virtual QString Name() const = 0;
    virtual int PinCount() const = 0;
    // Index 0 .. PinCount() - 1; nullptr outside.
    virtual IPinEditPin *Pin(int index) = 0;
};
