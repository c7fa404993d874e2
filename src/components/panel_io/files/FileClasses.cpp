#include "components/panel_io/files/FileClasses.h"
#include "components/panel_io/files/BT_FileReadWrite.h"

void RegisterFileClasses(ClassRegistry &registry)
{
    registry.Register<TBTFileRead>(QStringLiteral("TBTFileRead"));
    registry.Register<TBTFileWrite>(QStringLiteral("TBTFileWrite"));
}
