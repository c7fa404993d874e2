#pragma once
#include "core/model/ClassRegistry.h"

// The LED, bar, meter, lamp and display components.
void RegisterDisplayClasses(ClassRegistry &registry = ClassRegistry::Instance());
