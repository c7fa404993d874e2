#include "components/panel_io/SourceClasses.h"
#include "components/panel_io/strings/StringClasses.h"

void RegisterSourceClasses(ClassRegistry &registry)
{
    RegisterStringClasses(registry);
}
