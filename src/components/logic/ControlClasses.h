#pragma once
#include "core/model/ClassRegistry.h"

// Registers the amplifier, gain and offset, trigger, relays,
// sample-and-hold, analogue comparator, the transfer elements, the
// controllers, backlash and dead zone, in the order the main window does.
void RegisterControlClasses(ClassRegistry &registry);
