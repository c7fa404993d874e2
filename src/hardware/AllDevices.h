#pragma once

// Every device class of every driver family in the device registry, and the
// families' rows in the table of supported devices, in one order for the
// editor, the library files, the table generator and the fuzzed readers.
// A new family adds its one call here. A second call changes nothing.
void RegisterAllDevices();
