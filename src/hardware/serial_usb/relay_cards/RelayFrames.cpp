/*
 * Builds the byte frames the relay cards receive, with no state of their own.
 */
#include "hardware/serial_usb/relay_cards/RelayFrames.h"

namespace RelayFrames {

QByteArray ConradSetup() { return QByteArray("\x01\x01\x00\x00", 4); }

QByteArray ConradFrame(uint8_t card, uint8_t mask)
{
    // For example, card 1 with mask 0x05 gives the check byte 3 ^ 1 ^ 5 = 7.
    const char frame[] = {3, char(card), char(mask), char(3 ^ card ^ mask)};
    return QByteArray(frame, 4);
}

uint8_t K8056RelayByte(uint8_t pinMask)
{
    uint8_t reversed = 0;
    for (int i = 0; i < 8; ++i)
        if (pinMask & (1u << i))
            reversed |= uint8_t(0x80u >> i);
    return reversed;
}

QByteArray K8056Frame(uint8_t address, uint8_t relayByte)
{
    // For address 1 and relay byte 0x80, the sum is 208 and the last byte is 48, so all five bytes
    // add up to a multiple of 256.
    const unsigned sum = 13u + address + 66u + relayByte;
    const char frame[] = {13, char(address), 66, char(relayByte), char((256u - sum % 256u) % 256u)};
    return QByteArray(frame, 5);
}

} // namespace RelayFrames
