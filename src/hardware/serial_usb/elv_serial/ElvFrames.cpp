/*
 * Frame builders and reply decoders for the serial boxes. Frame puts a command and its data
 * between SOH and EOT with an XOR check byte. Any SOH, EOT or DLE in the payload is replaced by
 * DLE and a substitute that depends on the escape kind. ReadEscaped and Unescape undo this when
 * replies are read. Fixed requests are literal byte strings, and the Io88 and M232 helpers build
 * and read STX/ETX frames and hex-text frames.
 */
#include "hardware/serial_usb/elv_serial/ElvFrames.h"
#include "hardware/HexFkt.h"

namespace ElvFrames {

namespace {

// Frame calls this only for framing bytes. The two cases and the default (the DLE case) give
// 0x11/0x14/0x20 for Csi and 0x81/0x84/0x90 for PcIo.
uint8_t Substitute(Escape escape, uint8_t byte)
{
    switch (uint8_t(byte)) {
    case 0x01: return escape == Escape::Csi ? 0x11 : 0x81;
    case 0x04: return escape == Escape::Csi ? 0x14 : 0x84;
    default: return escape == Escape::Csi ? 0x20 : 0x90; // DLE
    }
}

bool IsFraming(uint8_t byte) { return byte == uint8_t(SOH) || byte == uint8_t(EOT) || byte == uint8_t(DLE); }

// Returns 0 past the end, so a reply cut short reads as zero bytes and is never indexed out of
// range.
uint8_t At(const QByteArray &bytes, qsizetype i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0; }

// The byte at `pos` of a reply, DLE and its substitute read as one; `pos`
// moves past what was read.
uint8_t ReadEscaped(Escape escape, const QByteArray &reply, qsizetype &pos)
{
    const uint8_t byte = At(reply, pos++);
    if (byte != uint8_t(DLE))
        return byte;
    // After a DLE, the next byte is mapped back by Unescape, and pos has moved two places.
    return Unescape(escape, At(reply, pos++));
}

QString Hex(unsigned value, int digits) { return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0')); }

} // namespace

QByteArray Frame(Escape escape, char command, const QByteArray &data)
{
    // The check byte is the XOR of SOH, the command and every data byte.
    uint8_t check = uint8_t(SOH) ^ uint8_t(command);
    for (char c : data)
        check ^= uint8_t(c);
    QByteArray frame;
    frame.append(SOH).append(command);
    // The check byte is escaped like the data, while SOH, the command and EOT are written as they
    // are.
    const QByteArray payload = data + char(check);
    for (char c : payload) {
        if (IsFraming(uint8_t(c)))
            frame.append(DLE).append(char(Substitute(escape, uint8_t(c))));
        else
            frame.append(c);
    }
    frame.append(EOT);
    return frame;
}

uint8_t Unescape(Escape escape, uint8_t substitute)
{
    // Inverse of Substitute: row i holds the Csi and PcIo substitutes of bytes[i]; an unknown
    // substitute gives 0.
    const uint8_t table[3][2] = {{0x11, 0x81}, {0x14, 0x84}, {0x20, 0x90}};
    const uint8_t bytes[3] = {0x01, 0x04, 0x10};
    const int column = escape == Escape::Csi ? 0 : 1;
    for (int i = 0; i < 3; ++i)
        if (table[i][column] == substitute)
            return bytes[i];
    return 0;
}

QByteArray CsiWrite(uint8_t relays) { return Frame(Escape::Csi, 'A', QByteArray(1, char(relays))); }

QByteArray CsiReadRequest() { return QByteArray("\x01" "DE" "\x04"); }

QByteArray PcIoWrite(uint16_t outputs)
{
    // Low byte first: 0x1234 goes as the data 0x34, 0x12.
    const char data[] = {char(outputs & 0xFF), char(outputs >> 8)};
    return Frame(Escape::PcIo, 'C', QByteArray(data, 2));
}

QByteArray PcIoReadRequest() { return QByteArray("\x01" "FG" "\x04"); }

QByteArray PcIoStart() { return QByteArray("\x01" "SR" "\x04"); }

uint8_t CsiReplyValue(const QByteArray &reply)
{
    // Reading starts at the second byte, which may be escaped.
    qsizetype pos = 1;
    return ReadEscaped(Escape::Csi, reply, pos);
}

uint16_t PcIoReplyValue(const QByteArray &reply)
{
    qsizetype pos = 1;
    const uint8_t low = ReadEscaped(Escape::PcIo, reply, pos);
    const uint8_t high = ReadEscaped(Escape::PcIo, reply, pos);
    // Low byte then high byte, each possibly two bytes when escaped: 0x34 and 0x12 give 0x1234.
    return uint16_t(low | (high << 8));
}

QByteArray Io88Write(uint8_t value)
{
    QByteArray frame;
    frame.append(STX).append('o');
    // For 2, 3 and 5, 0x10 | value equals value + 0x10, so 3 goes as ENQ 0x13.
    if (value == 0x02 || value == 0x03 || value == 0x05)
        frame.append(ENQ).append(char(0x10 | value));
    else
        frame.append(char(value));
    frame.append(ETX);
    return frame;
}

QByteArray Io88ReadRequest() { return QByteArray("\x02" "I" "\x03"); }

std::optional<uint8_t> Io88ReplyValue(const QByteArray &reply)
{
    if (reply.size() < 4 || reply.front() != STX || reply.back() != ETX || reply[1] != 'I')
        return std::nullopt;
    const uint8_t value = uint8_t(reply[2]);
    if (value != uint8_t(ENQ))
        return value;
    switch (At(reply, 3)) {
    case 0x12: return 2;
    case 0x13: return 3;
    case 0x15: return 5;
    default: return 0;
    }
}

QByteArray M232Write(uint8_t lines)
{
    // The lines go as two upper-case hex digits between SOH and CR: 10 is sent as "W0A".
    return QByteArray(1, SOH) + 'W' + Hex(lines, 2).toLatin1() + CR;
}

QByteArray M232ReadLines() { return QByteArray("\x01" "w" "\r"); }

QByteArray M232StartAnalogue() { return QByteArray("\x01" "M0" "\r"); }

QByteArray M232ReadAnalogue(int channel) { return QByteArray(1, SOH) + 'a' + char('0' + channel) + CR; }

uint8_t M232LinesValue(const QByteArray &reply) { return Hex_Fkt::HexToByte(QString::fromLatin1(reply.left(2))); }

uint16_t M232AnalogueValue(const QByteArray &reply)
{
    const uint8_t high = Hex_Fkt::HexToByte(QString::fromLatin1(reply.left(1)));
    const uint8_t low = Hex_Fkt::HexToByte(QString::fromLatin1(reply.mid(1, 2)));
    // The first hex digit is the high byte and the next two are the low byte: high 3 and low 255
    // give 3 * 256 + 255 = 1023.
    return uint16_t(high * 256 + low);
}

} // namespace ElvFrames
