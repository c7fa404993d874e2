#pragma once
#include "core/model/ClassRegistry.h"

// Registers the clock generators, mono-flops and switching delay, the step
// delay, the flip-flops, ground and power-on reset and the frequency
// counter, in the order the main window registers them.
void RegisterDigitalBasicClasses(ClassRegistry &registry);
