/*
 * Each accessor returns, as a reference, the binding that MakerBinding gives for its library type.
 */
#include "hardware/cards/meilhaus/MeilhausLibraries.h"

me1000dll &ME1000() { return MakerBinding<me1000dll>(); }
me1400dll &ME1400() { return MakerBinding<me1400dll>(); }
me8100dll &ME8100() { return MakerBinding<me8100dll>(); }
me9xDLL &ME9x() { return MakerBinding<me9xDLL>(); }
me630DLL &ME630() { return MakerBinding<me630DLL>(); }
me4000dll &ME4000() { return MakerBinding<me4000dll>(); }
