#pragma once
#include "components/AllClasses.h"

// Every class of the program in the registry, registered once per test
// program however many suites ask for it.
inline void RegisterAllClassesOnce()
{
    static const bool once = (RegisterAllClasses(), true);
    (void)once;
}
