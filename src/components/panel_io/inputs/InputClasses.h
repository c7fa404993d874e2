#pragma once
#include "core/model/ClassRegistry.h"

// The input and fixed value, clock and timer, projector and media player
// and panel control components.
void RegisterInputClasses(ClassRegistry &registry = ClassRegistry::Instance());
