/*
 * Holds pin-editor test data in memory, with no model behind it. TFakePort owns its TFakePin
 * objects, each through a unique_ptr, and looks them up by index. A TFakePin keeps whatever values
 * it was given and counts its range writes, so a test can check both the result and how many
 * writes the editor made.
 */
#pragma once
#include "core/model/PinEditModel.h"
#include <memory>
#include <vector>

// Plain pins and ports for tests of the pin editor.
class TFakePin : public IPinEditPin {
public:
    TFakePin(QString name, QString comment, bool scalable = true, uint8_t direction = 0, Extended lower = 0,
             Extended upper = 5)
        : Name(std::move(name)), CommentText(std::move(comment)), Scalable(scalable), Dir(direction),
          Lower(lower), Upper(upper)
    {
    }
    QString Comment() const override { return CommentText; }
    void SetComment(const QString &comment) override { CommentText = comment; }
    QString PinName() const override { return Name; }
    Extended LowerValue() const override { return Lower; }
    Extended UpperValue() const override { return Upper; }
    void SetRange(Extended lower, Extended upper) override
    {
        Lower = lower;
        Upper = upper;
        // Counts every SetRange call, including one that writes the same values again, so a test
        // can tell whether the editor wrote at all.
        ++RangeWrites;
    }
    bool UserScalable() const override { return Scalable; }
    uint8_t Direction() const override { return Dir; }

    QString Name;
    QString CommentText;
    bool Scalable;
    uint8_t Dir;
    Extended Lower;
    Extended Upper;
    int RangeWrites = 0;
};

class TFakePort : public IPinEditPort {
public:
    explicit TFakePort(QString name) : PortName(std::move(name)) {}
    // The pin stays at the same address when the vector grows, so the returned reference remains
    // valid for as long as the port lives.
    TFakePin &AddPin(std::unique_ptr<TFakePin> pin)
    {
        Pins.push_back(std::move(pin));
        return *Pins.back();
    }
    QString Name() const override { return PortName; }
    int PinCount() const override { return int(Pins.size()); }
    IPinEditPin *Pin(int index) override
    {
        // An index below 0 or at PinCount() or beyond gives nullptr, so with two pins, indexes 2
        // and -1 give nullptr.
        return index >= 0 && size_t(index) < Pins.size() ? Pins[size_t(index)].get() : nullptr;
    }

    QString PortName;
    std::vector<std::unique_ptr<TFakePin>> Pins;
};
