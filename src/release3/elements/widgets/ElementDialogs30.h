#pragma once

// Registers the release-3.0 element dialogs (one line per element class in
// ElementDialogs30.cpp) and the panel window's and circuit printing's
// dialogs of release 3.0. The release-3.0 program calls it at start.
void InstallElementDialogs30();
