#pragma once
#include "core/model/ClassRegistry.h"

// Registers the components that act on the machine and the network (user
// library, program start, e-mail, message sending) and the jump pair under
// their exact class names.
void RegisterOutsideClasses(ClassRegistry &registry = ClassRegistry::Instance());
