#pragma once

// A write past the process's file size limit (ulimit -f, RLIMIT_FSIZE)
// sends the writing thread SIGXFSZ, whose default action ends the process
// at once (exit status 153): a user's save or print past the limit would
// take the program and the unsaved work with it. Caught by a handler that
// does nothing, the signal ends nothing and the write fails with EFBIG
// ("File too large"), which every writer reports as it reports a full
// disk, keeping the old file. Both programs and the stand-alone program
// take it so from their start (RunProgram).
//
// Caught rather than ignored: a program this one starts (a project's
// program start, a helper) gets the system's default back, as an ignored
// signal would be passed on to it.
namespace SizeLimitSignal {

// From now on a write past the limit fails instead of ending the process.
void Catch();

// Whether a write past the limit fails now instead of ending the process
// (the signal caught by Catch's handler, or ignored).
bool WritesFail();

} // namespace SizeLimitSignal
