#pragma once

// Registers the release-3.0 device forms, the makers' links window and the
// hardware overview's row editor.
void RegisterDeviceForms30();

// The forms several device families share: parallel port, UART boxes,
// relay cards, the Quancom form, meters, 8255, M232, weather sensor, and the
// devices with dialogs of their own.
void RegisterSpecialDeviceForms30();
