#include "hardware/LinkDevices.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/lcd/LCD.h"
#include "hardware/midi/IO_MIDI.h"
#include "hardware/opc/OPC_DA2_Client.h"
#include "hardware/tcp/TCP.h"

void RegisterLinkDevices()
{
    // Each with the library group it is placed from.
    DeviceRegistry &registry = DeviceRegistry::Instance();
    registry.Register<TTCP>(QStringLiteral("TTCP"), BiboGroups::kPcGeneral);
    registry.Register<TLCD>(QStringLiteral("TLCD"), BiboGroups::kPcGeneral);
    registry.Register<TOPC_DA2_ReadClient>(QStringLiteral("TOPC_DA2_ReadClient"), BiboGroups::kOpc);
    registry.Register<TOPC_DA2_WriteClient>(QStringLiteral("TOPC_DA2_WriteClient"), BiboGroups::kOpc);
    // The MIDI interfaces are edited in the generic property dialog, which
    // the release-3.0 program does not have.
    registry.Register<TMIDIInterface>(QStringLiteral("TMIDIInterface"), BiboGroups::kMidi, Editions::Release40Only);
    registry.Register<TMIDIReceiveInterface>(QStringLiteral("TMIDIReceiveInterface"), BiboGroups::kMidi,
                                             Editions::Release40Only);
    registry.Register<TMIDIThruInterface>(QStringLiteral("TMIDIThruInterface"), BiboGroups::kMidi, Editions::Release40Only);
}
