#pragma once
#include "core/model/ClassRegistry.h"

// Registers every class of sheet objects and hardware devices, of every
// library, in the order the program has always registered them: the core's
// objects, the logic components, the source, string, operating and display
// components, the outside-world components, the hardware host with its
// devices and links, DDE, the recorders. The editor, the library file
// generator and the fuzzed readers all call this one list, so a new
// library's classes appear in all of them at once.
void RegisterAllClasses(ClassRegistry &registry = ClassRegistry::Instance());
