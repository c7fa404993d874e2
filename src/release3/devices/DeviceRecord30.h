#pragma once
#include <QByteArray>

class TIOInterface;

// A device's own record as a form found it. Forms whose options change the
// device while they are open (ranges, card types, port directions, pins
// rebuilt) take it when they are filled and put it back on Cancel, so the
// device returns byte for byte to what it was.
class TDeviceRecord30 {
public:
    void Take(TIOInterface &device);
    // The record read back into the device and its flat pin list rebuilt;
    // nothing without a record taken.
    void PutBack(TIOInterface &device) const;
    bool Taken() const { return !m_record.isNull(); }

private:
    QByteArray m_record;
};
