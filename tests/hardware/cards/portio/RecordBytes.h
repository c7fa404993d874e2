#pragma once
// Hand-built bytes of device records: the tagged values (Int8/16/32, String,
// Boolean, 10-byte Extended) and the framework's pin, port and device
// records, from tables of the pins a device should have.
#include <QByteArray>
#include <QString>
#include <vector>

namespace recbytes {

QByteArray Int(int32_t v);      // the smallest integer tag
QByteArray Bool(bool v);
QByteArray Str(const QString &s); // Latin-1 texts only
QByteArray Ext(long double v);  // tag 5 and the 80-bit value, built from its parts

struct PinSpec {
    QString comment;
    QString name;
    long double lower = 0;
    long double upper = 5;
    bool scalable = false;
    int rawMin = 0;
    int rawMax = 255;
    long double value = 0;
};

// A port of the record: its name, base address, direction and pins.
struct PortSpec {
    PortSpec(const QString &n, int b, bool r, std::vector<PinSpec> p, const QByteArray &a = {})
        : name(n), base(b), reads(r), pins(std::move(p)), after(a)
    {
    }
    QString name;
    int base = 0;
    bool reads = false; // direction 1: read from the device
    std::vector<PinSpec> pins;
    QByteArray after; // a port's own fields after its record
};

// One pin; `direction` 1 when the circuit sets it. Version 0 is the record
// of older programs: no "^1" after the comment and nothing after the raw
// range.
QByteArray Pin(const PinSpec &pin, int direction, int portIndex = 0, int pinIndex = 0, bool withValue = true,
               int version = 1);
QByteArray Port(const PortSpec &port, int version = 1);
// The device record: its head, the flat copies (circuit-fed pins first,
// values 0) and every port's record; version 0 writes every part in the
// older form.
QByteArray Device(const QString &name, int base, const std::vector<PortSpec> &ports, int version = 1);

// Pins "<prefix><first>" .. with comments "<comment><first>" .., logic.
std::vector<PinSpec> Numbered(const QString &comment, const QString &prefix, int first, int count,
                              int commentOffset = 0);
// The same pins with a physical and raw range.
std::vector<PinSpec> Scaled(std::vector<PinSpec> pins, long double lower, long double upper, int rawMax,
                            bool scalable);

} // namespace recbytes
