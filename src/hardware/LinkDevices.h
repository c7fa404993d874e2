#pragma once

// Registers the link devices (TCP, MIDI, LCD, OPC) with the device registry
// and their library groups.
void RegisterLinkDevices();
