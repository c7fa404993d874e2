/*
 * Makes the byte file reader and writer, the data recorder and the sampler known to the class
 * registry under their class names.
 */
#include "components/panel_io/files/FileClasses.h"
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"

void RegisterFileClasses(ClassRegistry &registry)
{
    // Each name equals the class name in the component's description, as kRead's "TBTFileRead"
    // shows.
    registry.Register<TBTFileRead>(QStringLiteral("TBTFileRead"));
    registry.Register<TBTFileWrite>(QStringLiteral("TBTFileWrite"));
    registry.Register<TBTMesswertRecorder>(QStringLiteral("TBTMesswertRecorder"));
    registry.Register<TBTSampler>(QStringLiteral("TBTSampler"));
}
