#pragma once
#include <QByteArray>
#include <cstdint>

// The frames of the relay cards on a COM port; pure functions over bytes.
namespace RelayFrames {

// Conrad cards: the set-up command to address 1 at every start.
QByteArray ConradSetup();
// Conrad cards: command 3, card number, relay mask, XOR of the three.
QByteArray ConradFrame(uint8_t card, uint8_t mask);
// The K8056's relay byte: R1 in bit 7 .. R8 in bit 0.
uint8_t K8056RelayByte(uint8_t pinMask);
// K8056: 13, address, 'B', relay byte, the two's complement of their sum.
QByteArray K8056Frame(uint8_t address, uint8_t relayByte);

} // namespace RelayFrames
