#include "app/ProgramMain.h"
#include "app/ProgramStart.h"

// The release-3.0 program: the same libraries, its own description and
// dialogs.
int main(int argc, char **argv)
{
    return RunProgram(argc, argv, Program30());
}
