#pragma once

// The dialogs of the devices that bring their own (the COM protocol, the
// LCD, the OPC client) and the manufacturer links window. The main window
// installs them at its start (with the drivers' message boxes, see
// InstallHardwareWidgets); the tests that walk a program's dialogs install
// them the same way, so that those devices open their dialogs there too.
namespace HardwareDialogs {

void Install();
// Takes them away again: the devices' own dialogs answer cancel.
void Uninstall();

} // namespace HardwareDialogs
