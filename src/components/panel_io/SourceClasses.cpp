/*
 * Registers the source-side component groups by calling each group's own registration function.
 */
#include "components/panel_io/SourceClasses.h"
#include "components/panel_io/audio/AudioClasses.h"
#include "components/panel_io/files/FileClasses.h"
#include "components/panel_io/generators/GeneratorClasses.h"
#include "components/panel_io/operating/OperatingClasses.h"
#include "components/panel_io/strings/StringClasses.h"

void RegisterSourceClasses(ClassRegistry &registry)
{
    // The calls run in a fixed order, so the classes are registered group by group in that order.
    RegisterOperatingClasses(registry);
    RegisterGeneratorClasses(registry);
    RegisterStringClasses(registry);
    RegisterFileClasses(registry);
    RegisterAudioClasses(registry);
}
