#include "components/AllClasses.h"
#include "components/logic/LogicClasses.h"
#include "components/panel_io/OutsideClasses.h"
#include "components/panel_io/SourceClasses.h"
#include "hardware/HardwareServices.h"
#include "hardware/LinkDevices.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/dde/DdeServices.h"
#include "hardware/serial_usb/UsbBoxDevices.h"
#include "recorders/Bt_graf.h"

void RegisterAllClasses(ClassRegistry &registry)
{
    RegisterCoreClasses(registry);
    RegisterLogicClasses(registry);
    RegisterSourceClasses(registry);
    RegisterOutsideClasses(registry);
    RegisterHardwareClasses(registry);
    RegisterLinkDevices();
    RegisterMakerLibraryDevices();
    RegisterUsbBoxDevices();
    RegisterDdeClasses(registry);
    RegisterRecorderClasses(registry);
}
