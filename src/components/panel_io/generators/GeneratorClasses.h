#pragma once
#include "core/model/ClassRegistry.h"

// The signal, pulse and ramp generators, the random value and Vcc.
void RegisterGeneratorClasses(ClassRegistry &registry);
