#pragma once
#include "core/model/ClassRegistry.h"

// Registers the converters, the formula component, the integrator, the
// differentiator, the incrementer, the analogue delay and the maths
// function.
void RegisterAnalogClasses(ClassRegistry &registry);
