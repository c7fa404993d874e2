#pragma once
#include "app/ProgramStart.h"

// What both programs' main() do: install the program's description, make
// the application and the main window (which runs the creation steps),
// install the dialogs the program edits with, and show the window from
// inside the event loop, so that a stand-alone run steps there. The dialogs
// are removed after the event loop, while the application object still
// exists.
int RunProgram(int argc, char **argv, const ProgramStart &program);
