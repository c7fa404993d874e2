#pragma once
#include "core/program/Release.h"

// What makes one of the two programs out of the shared libraries: its
// description and the dialogs it edits with. Its main() starts it
// (RunProgram); the tests that walk a program's dialogs install the same
// ones, so a dialog added to a program is walked there too.
struct ProgramStart {
    ReleaseInfo (*release)() = nullptr;
    // Installs the dialogs; runs once the main window exists.
    void (*installDialogs)() = nullptr;
    // Takes them away again and frees what they keep: after the event
    // loop, while the application object still exists (and between tests).
    void (*removeDialogs)() = nullptr;
};

// zentrova40 (app/Program40.cpp). Its main() adds the makers' links window
// with a browser of its own (zhardware_links, which links Qt WebEngine and so
// stays out of zapp); the walks over its dialogs go without it.
const ProgramStart &Program40();
// zentrova30 (app/program30/Program30.cpp, library zprogram30, the only one
// that links the release-3.0 dialogs).
const ProgramStart &Program30();
