#pragma once
#include "hardware/serial_usb/multimeter/MeterText.h"
#include <QStringList>
#include <cstdint>
#include <vector>

// The channel store of a meter: one value, a long and a short name per
// channel (numbered from 1) and the valid flag, which is 1 while the meter
// answers and drives the error pin. Serial and HID meters derive from it.
class TMultimeter {
public:
    TMultimeter() = default;
    virtual ~TMultimeter() = default;
    TMultimeter(const TMultimeter &) = delete;
    TMultimeter &operator=(const TMultimeter &) = delete;

    int KanalAnz() const { return m_kanalAnz; }
    // n channels with the default names of the current language, all 0.
    virtual void SetKanalAnz(int n);
    // Channel k (1-based); 0 outside the channels.
    double GetValue(int k) const;
    void SetValue(int k, double value);
    void ResetValues();
    // Takes the channels a decoded record carries.
    void Apply(const ChannelUpdates &updates);

    QStringList LongNames;
    QStringList ShortNames;
    uint8_t Valid = 0;

private:
    std::vector<double> m_values;
    int m_kanalAnz = 0;
};
