#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/switches/Schalter.h"

void RegisterOperatingElementClasses(ElementClassRegistry &registry)
{
    registry.Register<TSchalter>(QStringLiteral("TSchalter"));
}
