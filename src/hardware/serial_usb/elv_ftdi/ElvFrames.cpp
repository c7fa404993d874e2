/*
 * Builds and reads the byte frames of the two USB boxes. Each request is a fixed sequence between
 * STX and ETX, made from a brace list by Frame. Each reader checks the framing before taking out
 * its value, and returns nothing when the text does not fit.
 */
#include "hardware/serial_usb/elv_ftdi/ElvFrames.h"

#include <initializer_list>

namespace ElvFrames {

namespace {

QByteArray Frame(std::initializer_list<char> bytes) { return QByteArray(bytes.begin(), qsizetype(bytes.size())); }

} // namespace

QByteArray UAD8Setup() { return Frame({STX, 'k', '/', ETX}); }

// Channel n is sent as the character '0' + n, so 1..8 becomes '1'..'8'.
QByteArray UAD8Request(int channel) { return Frame({STX, char('0' + channel), ETX}); }

std::optional<double> UAD8Volts(const QByteArray &reply)
{
    if (reply.size() < 6 || reply[0] != STX || reply[5] != ETX)
        return std::nullopt;
    int millivolts = 0;
    for (int i = 1; i <= 4; ++i) {
        const char c = reply[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        // Digits build the value left to right: '0' '9' '8' '7' gives 987 mV, returned as 0.987.
        millivolts = millivolts * 10 + (c - '0');
    }
    return millivolts / 1000.0;
}

QByteArray UIO88SetOutputs(uint8_t outputs)
{
    QByteArray message = Frame({STX, 'o'});
    // The three bytes that clash with the framing go out as ESC then byte + 0x10, so 0x03 becomes
    // 0x05 0x13.
    if (outputs == 0x02 || outputs == 0x03 || outputs == 0x05)
        message += Frame({ESC, char(outputs + 0x10)});
    else
        message += char(outputs);
    return message + ETX;
}

QByteArray UIO88ReadInputs() { return Frame({STX, 'I', ETX}); }

std::optional<uint8_t> UIO88Inputs(const QByteArray &reply)
{
    if (reply.size() < 4 || reply.front() != STX || reply.back() != ETX || reply[1] != 'I')
        return std::nullopt;
    // A third byte other than ESC is the value itself; after ESC, the fourth byte is mapped back.
    if (uint8_t(reply[2]) != uint8_t(ESC))
        return uint8_t(reply[2]);
    if (reply.size() < 5)
        return std::nullopt;
    switch (reply[3]) {
    case 0x12: return 0x02;
    case 0x13: return 0x03;
    case 0x15: return 0x05;
    default: return 0;
    }
}

} // namespace ElvFrames
