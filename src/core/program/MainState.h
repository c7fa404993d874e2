#pragma once

// Switches of the main window that objects deep in a sheet consult while
// files are read.
namespace MainState {

// A library file is being loaded into the library panel: labels read from
// its records are dropped so entries keep their library names.
inline bool LibraryLoading = false;
// Objects of a library file are being read (hardware ports read in place).
inline bool LibraryFileReading = false;
// A simulation runs (set at start, cleared at stop); live pin pictures show
// input levels only while it is set.
inline bool SimulationRunning = false;
// The program runs a built project on its own (no editor): dialogs offer no
// help and the editor stays locked.
inline bool StandAloneMode = false;

// Sets a switch for the lifetime of the guard.
class ScopedFlag {
public:
    ScopedFlag(bool &flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~ScopedFlag() { m_flag = m_old; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

} // namespace MainState
