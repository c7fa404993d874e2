#include "hardware/LinkDevices.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/lcd/LCD.h"
#include "hardware/midi/IO_MIDI.h"
#include "hardware/opc/OPC_DA2_Client.h"
#include "hardware/tcp/TCP.h"

void RegisterLinkDevices()
{
    DeviceRegistry &registry = DeviceRegistry::Instance();
    registry.Register<TTCP>(QStringLiteral("TTCP"));
    registry.Register<TLCD>(QStringLiteral("TLCD"));
    registry.Register<TOPC_DA2_ReadClient>(QStringLiteral("TOPC_DA2_ReadClient"));
    registry.Register<TOPC_DA2_WriteClient>(QStringLiteral("TOPC_DA2_WriteClient"));
    registry.Register<TMIDIInterface>(QStringLiteral("TMIDIInterface"));
    registry.Register<TMIDIReceiveInterface>(QStringLiteral("TMIDIReceiveInterface"));
    registry.Register<TMIDIThruInterface>(QStringLiteral("TMIDIThruInterface"));
}
