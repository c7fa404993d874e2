#include "app/ProgramMain.h"
#include "app/ProgramStart.h"

int main(int argc, char **argv)
{
    return RunProgram(argc, argv, Program40());
}
