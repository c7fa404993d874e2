#pragma once
#include "core/model/ClassRegistry.h"

// The byte file reader and writer, the data recorder and the sampler.
void RegisterFileClasses(ClassRegistry &registry);
