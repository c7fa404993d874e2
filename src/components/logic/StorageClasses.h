#pragma once
#include "core/model/ClassRegistry.h"

// Registers the counters, shift registers, decoders, registers, latches and
// memories, in the order the main window registers them.
void RegisterStorageClasses(ClassRegistry &registry);
