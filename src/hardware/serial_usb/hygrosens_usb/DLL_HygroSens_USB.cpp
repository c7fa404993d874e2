/*
 * Gives access to the three card libraries' bindings, each obtained through MakerBinding for its
 * type.
 */
#include "hardware/serial_usb/hygrosens_usb/DLL_HygroSens_USB.h"

DLL_HygroSens_USB_8841 &HygroSens8841() { return MakerBinding<DLL_HygroSens_USB_8841>(); }
DLL_HygroSens_USB_32In_32Out &HygroSens32() { return MakerBinding<DLL_HygroSens_USB_32In_32Out>(); }
DLL_HygroSens_USB_Relaiskarte &HygroSensRel() { return MakerBinding<DLL_HygroSens_USB_Relaiskarte>(); }
