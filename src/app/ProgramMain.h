#pragma once
#include "core/program/Release.h"
#include <functional>

// What both programs' main() do: install the edition's description, make
// the application and the main window (which runs the creation steps),
// install the dialogs the edition edits with, and show the window from
// inside the event loop, so that a stand-alone run steps there.
// `installDialogs` runs once the main window exists; `beforeExit` after the
// event loop, while the application object still exists.
int RunProgram(int argc, char **argv, const ReleaseInfo &edition, const std::function<void()> &installDialogs,
               const std::function<void()> &beforeExit = {});
