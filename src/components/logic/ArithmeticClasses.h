#pragma once
#include "core/model/ClassRegistry.h"

// Registers the arithmetic blocks, range check, limiter, mean value,
// correction table and polynomial, in the order the main window does.
void RegisterArithmeticClasses(ClassRegistry &registry);
