#pragma once
#include "core/model/ClassRegistry.h"

// Registers the I2C master, the analogue multiplexer and demultiplexer, the
// multiplexers and demultiplexers, the bus driver, the address decoder, the
// adders and the comparators, in the order the main window registers them.
void RegisterRoutingClasses(ClassRegistry &registry);
