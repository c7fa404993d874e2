#pragma once
#include <QByteArray>
#include <cstdint>
#include <optional>

// The frames of ELV's boxes on a COM port; pure functions over bytes.
namespace ElvFrames {

constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char EOT = 0x04;
constexpr char ENQ = 0x05;
constexpr char ACK = 0x06;
constexpr char DLE = 0x10;
constexpr char CR = 0x0D;

// CSI 7002 and PC-IO 16: SOH, a command, the data bytes and their check
// byte (the XOR of SOH, the command and the data), EOT; data bytes equal to
// SOH, EOT or DLE go as DLE and a substitute (CSI 7002: 11h, 14h, 20h;
// PC-IO 16: 81h, 84h, 90h).
enum class Escape { Csi, PcIo };
QByteArray Frame(Escape escape, char command, const QByteArray &data);
QByteArray CsiWrite(uint8_t relays);
QByteArray CsiReadRequest();
QByteArray PcIoWrite(uint16_t outputs);
QByteArray PcIoReadRequest();
QByteArray PcIoStart();
// The byte a substitute stands for; 0 for an unknown one.
uint8_t Unescape(Escape escape, uint8_t substitute);
// The value of a reply (everything up to its EOT): the CSI 7002's byte
// from the second reply byte, the PC-IO 16's low and high byte from the
// second on, each DLE replaced by the byte its substitute stands for.
uint8_t CsiReplyValue(const QByteArray &reply);
uint16_t PcIoReplyValue(const QByteArray &reply);

// IO88: STX 'o' value ETX, the value 02h, 03h or 05h as 05h and 12h, 13h or
// 15h; requests STX 'I' ETX; replies STX 'I' value ETX.
QByteArray Io88Write(uint8_t value);
QByteArray Io88ReadRequest();
// The value of a whole reply; nothing when it is not one.
std::optional<uint8_t> Io88ReplyValue(const QByteArray &reply);

// M232: SOH, a command, upper-case hex digits, CR; replies end with ACK.
QByteArray M232Write(uint8_t lines);
QByteArray M232ReadLines();
QByteArray M232StartAnalogue();
QByteArray M232ReadAnalogue(int channel);
// The line byte of a reply (its first two characters as hex).
uint8_t M232LinesValue(const QByteArray &reply);
// The 10-bit reading of a reply: first digit times 256 plus the next two.
uint16_t M232AnalogueValue(const QByteArray &reply);

} // namespace ElvFrames
