#pragma once
#include "core/model/ClassRegistry.h"

// The string components, under their exact class names.
void RegisterStringClasses(ClassRegistry &registry);
