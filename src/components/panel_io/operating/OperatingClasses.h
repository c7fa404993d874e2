#pragma once
#include "core/model/ClassRegistry.h"

// The operating components (buttons, switches, knobs, sliders, joystick,
// thumbwheel), in the order the main window registers them.
void RegisterOperatingClasses(ClassRegistry &registry = ClassRegistry::Instance());
