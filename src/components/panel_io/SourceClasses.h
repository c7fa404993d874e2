#pragma once
#include "core/model/ClassRegistry.h"

// The operating, source, string, text information, recorder, file and sound components
// of this library, in the order the main window registers them.
void RegisterSourceClasses(ClassRegistry &registry = ClassRegistry::Instance());
