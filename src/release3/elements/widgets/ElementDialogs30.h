#pragma once

// Registers the release-3.0 element dialogs (one line per element class in
// ElementDialogs30.cpp) and the panel window's and circuit printing's
// dialogs of release 3.0. The release-3.0 program calls it at start.
void InstallElementDialogs30();
// Takes the window-wide dialogs away again (the panel window's, the scope
// window's threshold, the print preview), which serve whichever program
// runs, so that a process that goes on with the other program (a test of
// both) finds none of them; the element lines belong to release 3.0 alone.
void UninstallElementDialogs30();
