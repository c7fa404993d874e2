#pragma once

// The dialogs of the devices that bring their own (the COM protocol, the
// LCD, the OPC client). The main window installs them at its start (with the
// drivers' message boxes, see InstallHardwareWidgets); the tests that walk a
// program's dialogs install them the same way, so that those devices open
// their dialogs there too. The makers' links window is each program's own
// (zentrova40's in hardware/widgets/links, installed by its main(); the
// release-3.0 one with that program's dialogs).
namespace HardwareDialogs {

void Install();
// Takes them away again, the makers' links window too: the devices' own
// dialogs answer cancel.
void Uninstall();

} // namespace HardwareDialogs
