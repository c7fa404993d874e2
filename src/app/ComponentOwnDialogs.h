#pragma once

// The dialogs of their own that components open in both programs: the I2C
// program, the correction table, the memory editor, the library import and
// the outside-world question. Each program installs them at start; a test
// that goes on without them takes them away again.
void InstallComponentOwnDialogs();
void UninstallComponentOwnDialogs();
