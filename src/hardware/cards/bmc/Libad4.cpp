/*
 * The libad4 binding that the controls call, taken from MakerBinding.
 */
#include "hardware/cards/bmc/Libad4.h"

DLL_Libad4 &Libad4() { return MakerBinding<DLL_Libad4>(); }
