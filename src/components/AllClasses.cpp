/*
 * Fills the given class registry by calling each library's own registration function in a fixed
 * sequence; the device drivers are registered in the same pass, although that call takes no
 * registry argument.
 */
#include "components/AllClasses.h"
#include "components/logic/LogicClasses.h"
#include "components/panel_io/OutsideClasses.h"
#include "components/panel_io/SourceClasses.h"
#include "hardware/AllDevices.h"
#include "hardware/HardwareServices.h"
#include "hardware/dde/DdeServices.h"
#include "recorders/Bt_graf.h"

void RegisterAllClasses(ClassRegistry &registry)
{
    RegisterCoreClasses(registry);
    RegisterLogicClasses(registry);
    RegisterSourceClasses(registry);
    RegisterOutsideClasses(registry);
    RegisterHardwareClasses(registry);
    RegisterAllDevices();
    RegisterDdeClasses(registry);
    RegisterRecorderClasses(registry);
}
