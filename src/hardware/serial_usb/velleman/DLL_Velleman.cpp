#include "hardware/serial_usb/velleman/DLL_Velleman.h"

// Each returns MakerBinding's instance of that library's function table.
DLL_Velleman_K8055d &K8055D() { return MakerBinding<DLL_Velleman_K8055d>(); }
DLL_Velleman_K8D &K8D() { return MakerBinding<DLL_Velleman_K8D>(); }
