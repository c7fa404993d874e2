#pragma once
#include "core/ClassRegistry.h"

// The string components, under their exact class names.
void RegisterStringClasses(ClassRegistry &registry);
