#pragma once
#include "core/model/ClassRegistry.h"

// Registers every component class of the logic library under its exact
// class name, in the order the main window registers them.
void RegisterLogicClasses(ClassRegistry &registry = ClassRegistry::Instance());
