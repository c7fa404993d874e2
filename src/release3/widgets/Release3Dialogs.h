#pragma once

// Installs what the release-3.0 program edits with: the hardware host's
// device sequence and every release-3.0 dialog of components, elements and
// devices, one registration line each (Release3Dialogs.cpp), and makes the
// shared forms. The program calls it once at start, after its description
// is installed.
void InstallRelease3Dialogs();
// Takes away what it installed for every edition (the sheet texts' and the
// logic analyser's label form) and frees the shared forms: after the
// program's event loop, and between tests.
void UninstallRelease3Dialogs();
