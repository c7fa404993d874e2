#pragma once
#include "frontpanel/widgets/FP_ElementClasses.h"

// The indicator elements: meters, counters, numeric, text, LED, segment,
// HEX and ASCII displays, LEDs, bars and lamps.
void RegisterIndicatorElementClasses(ElementClassRegistry &registry = ElementClassRegistry::Instance());
