/*
 * Registers the six recorder component classes with the class registry, each under its own class
 * name.
 */
#include "core/model/ClassRegistry.h"
#include "recorders/analyser/BT_Logikanalyser.h"
#include "recorders/plotter/BT_Stiftplotter.h"
#include "recorders/BT_Tabelle.h"
#include "recorders/BT_XY_Schreiber.h"
#include "recorders/Bt_graf.h"
#include "recorders/scope/BT_Oszillograph.h"

void RegisterRecorderClasses(ClassRegistry &registry)
{
    registry.Register<TBTGraf>(QStringLiteral("TBTGraf"));
    registry.Register<TBTXY>(QStringLiteral("TBTXY"));
    registry.Register<TBTTabelle>(QStringLiteral("TBTTabelle"));
    registry.Register<TBT_Scope>(QStringLiteral("TBT_Scope"));
    registry.Register<TBT_Analyser>(QStringLiteral("TBT_Analyser"));
    registry.Register<TBTStiftplotter>(QStringLiteral("TBTStiftplotter"));
}
