/*
 * Builds, byte by byte, the tagged values of the record format and from them pin, port and device
 * records, so tests can compare what a device writes with bytes derived from its pin table. Each
 * value is a tag byte (2, 3 or 4 for integers by size, 5 extended, 6 string, 8 and 9 for false and
 * true) followed by little-endian data. Pin is built from the value encoders, Port from Pin, and
 * Device from both; version 0 drops the "^" suffixes and a pin's trailing fields.
 */
#include "RecordBytes.h"
#include <cmath>
#include <cstdint>

namespace recbytes {

QByteArray Int(int32_t v)
{
    QByteArray b;
    // The smallest fitting tag wins: Int(-1) is 02 FF, Int(300) is 03 2C 01, Int(70000) is 04 70
    // 11 01 00.
    if (v >= -128 && v <= 127) {
        b.append(char(2)).append(char(v & 0xFF));
    } else if (v >= -32768 && v <= 32767) {
        b.append(char(3)).append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    } else {
        b.append(char(4));
        for (int i = 0; i < 4; ++i)
            b.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
    }
    return b;
}

QByteArray Bool(bool v) { return QByteArray(1, char(v ? 9 : 8)); }

QByteArray Str(const QString &s)
{
    const QByteArray text = s.toLatin1();
    QByteArray b;
    // A one-byte length, then the Latin-1 bytes: "D0" becomes 06 02 44 30.
    b.append(char(6)).append(char(text.size())).append(text);
    return b;
}

QByteArray Ext(long double v)
{
    QByteArray b(1, char(5));
    uint64_t mantissa = 0;
    int exponent = 0;
    bool negative = std::signbit(v);
    // Zero keeps mantissa and exponent 0; the sign still comes from signbit, so -0.0 gets the sign
    // bit.
    if (v != 0) {
        int e = 0;
        // Scaling f by 2^64 puts its leading one into bit 63, the explicit integer bit of the
        // 80-bit format: 10 gives f 0.625, e 4, mantissa 0xA000000000000000 and exponent 3 + 16383
        // = 0x4002.
        const long double f = std::frexp(std::fabs(v), &e); // 0.5 <= f < 1
        mantissa = uint64_t(std::ldexp(f, 64));
        exponent = e - 1 + 16383;
    }
    for (int i = 0; i < 8; ++i)
        b.append(char((mantissa >> (8 * i)) & 0xFF));
    const int top = (negative ? 0x8000 : 0) | exponent;
    b.append(char(top & 0xFF)).append(char(top >> 8));
    return b;
}

QByteArray Pin(const PinSpec &pin, int direction, int portIndex, int pinIndex, bool withValue, int version)
{
    // Version 1 adds "^1" to the comment; without withValue the value field is written as 0.
    QByteArray b = Str(version ? pin.comment + QStringLiteral("^1") : pin.comment) + Str(pin.name) +
                   Int(portIndex) + Int(pinIndex) + Ext(pin.lower) + Ext(pin.upper) + Bool(pin.scalable) +
                   Ext(withValue ? pin.value : 0) + Int(pin.rawMin) + Int(pin.rawMax);
    if (version == 0)
        return b;
    // Version 1 appends extended 1 and 0, the direction, then fourteen zero integers.
    b += Ext(1) + Ext(0) + Int(direction) + Int(0) + Int(0) + Int(0);
    for (int i = 0; i < 11; ++i)
        b += Int(0);
    return b;
}

QByteArray Port(const PortSpec &port, int version)
{
    // Pins of a reading port get direction 0 and those of a writing port 1; their indices in the
    // port record are written as 0.
    QByteArray b = Str(version ? port.name + QStringLiteral("^") + QString::number(version) : port.name) +
                   Int(port.base) + Bool(port.reads) + Int(int(port.pins.size()));
    for (const PinSpec &pin : port.pins)
        b += Pin(pin, port.reads ? 0 : 1, 0, 0, true, version);
    return b;
}

QByteArray Device(const QString &name, int base, const std::vector<PortSpec> &ports, int version)
{
    QByteArray flat;
    int count = 0;
    // Pass 1 collects the pins of writing ports first, then pass 0 those of reading ports: a read
    // port of 8 pins and a write port of 2 give the 2 write pins first and a count of 10.
    for (int pass : {1, 0})
        for (size_t p = 0; p < ports.size(); ++p)
            for (size_t i = 0; i < ports[p].pins.size(); ++i)
                if ((ports[p].reads ? 0 : 1) == pass) {
                    flat += Pin(ports[p].pins[i], pass, int(p), int(i), false, version);
                    ++count;
                }
    QByteArray b = Str(version ? name + QStringLiteral("^") + QString::number(version) : name) + Int(base) +
                   Bool(false) + Int(count) + flat;
    // Each port record is followed directly by that port's own extra bytes.
    for (const PortSpec &port : ports)
        b += Port(port, version) + port.after;
    return b;
}

std::vector<PinSpec> Numbered(const QString &comment, const QString &prefix, int first, int count, int commentOffset)
{
    std::vector<PinSpec> pins;
    // The comment number is shifted by commentOffset while the name keeps i: first 0 with offset 1
    // gives pin D0 with comment number 1.
    for (int i = first; i < first + count; ++i)
        pins.push_back({comment + QString::number(i + commentOffset), prefix + QString::number(i)});
    return pins;
}

std::vector<PinSpec> Scaled(std::vector<PinSpec> pins, long double lower, long double upper, int rawMax, bool scalable)
{
    // Every pin gets the same range and raw maximum; rawMin and value stay as they were.
    for (PinSpec &pin : pins) {
        pin.lower = lower;
        pin.upper = upper;
        pin.rawMax = rawMax;
        pin.scalable = scalable;
    }
    return pins;
}

} // namespace recbytes
