#pragma once
#include <functional>

// The steps of a save, in the order they happen, so that a test can look
// at the new file between two of them, or end the process there as a kill
// would. Nothing watches them in the program.
namespace SaveSteps {

enum class Step {
    Filled,     // the new contents are in the temporary file
    Withheld,   // it grants nobody a right but its owner the right to
                // write, where the file keeps that right at the end
    Owned,      // it has the old file's owner and group, as far as they go
    Attributed, // it has the old file's attributes, its ACL among them
    ModeSet,    // it has its final permission bits
    Synced,     // its contents are on the disk
    Named,      // it has a name in the folder (a temporary one, or its own)
    Replaced,   // it has taken the old file's place
    BackedUp,   // written in place: the old contents are kept aside, named
    WrittenInPlace, // the new contents are in the old file, on the disk
};

// `fd`: the file the step is about (the new file; for BackedUp the copy
// of the old contents; for WrittenInPlace the old file). A save in place
// gives its copy what the old file had in the same steps (Withheld to
// ModeSet, with the copy's descriptor), before BackedUp; the folder is
// synced right after BackedUp.
using Watcher = std::function<void(Step step, int fd)>;

// Calls `watcher` after each step of every save of this process (empty:
// none).
void Watch(Watcher watcher);

void Reach(Step step, int fd);

} // namespace SaveSteps
