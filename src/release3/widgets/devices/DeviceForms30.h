#pragma once

// Registers the release-3.0 device forms, the makers' links window and the
// hardware overview's row editor.
void RegisterDeviceForms30();
