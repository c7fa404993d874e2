#pragma once
#include "app/ProgramStart.h"

// What both programs' main() do (and so the stand-alone programs, copies
// of them): catch SIGXFSZ, so that a write past a file size limit fails
// with its reason instead of ending the program (platform/SizeLimitSignal.h);
// install the program's description, make the application and the main
// window (which runs the creation steps), install the dialogs the program
// edits with, and show the window from inside the event loop, so that a
// stand-alone run steps there. The dialogs are removed after the event
// loop, while the application object still exists.
int RunProgram(int argc, char **argv, const ProgramStart &program);
