/*
 * Registers the basic digital components with a ClassRegistry, one Register call per class, each
 * under a string spelling its class name, in the order the declaration lists them.
 */
#include "components/logic/DigitalBasicClasses.h"
#include "components/logic/BT_FreqCount.h"
#include "components/logic/BT_Masse_Delay_Reset.h"
#include "components/logic/BT_Monoflop.h"
#include "components/logic/BT_Taktgeber.h"
#include "components/logic/Bt_FlipFlops.h"

void RegisterDigitalBasicClasses(ClassRegistry &registry)
{
    // None of these passes an edition argument, so all seventeen are registered the same way.
    registry.Register<TBTTaktgeber>(QStringLiteral("TBTTaktgeber"));
    registry.Register<TBTHiTakt>(QStringLiteral("TBTHiTakt"));
    registry.Register<TBTTaktgeber_ES>(QStringLiteral("TBTTaktgeber_ES"));
    registry.Register<TBTVCO>(QStringLiteral("TBTVCO"));
    registry.Register<TBTMonoFlop>(QStringLiteral("TBTMonoFlop"));
    registry.Register<TBTMonoFlopDyn>(QStringLiteral("TBTMonoFlopDyn"));
    registry.Register<TBTOnOffDelay>(QStringLiteral("TBTOnOffDelay"));
    registry.Register<TBTVerzoegerung>(QStringLiteral("TBTVerzoegerung"));
    registry.Register<TBTRSFF>(QStringLiteral("TBTRSFF"));
    registry.Register<TBTRSFFZ>(QStringLiteral("TBTRSFFZ"));
    registry.Register<TBTRSFFF>(QStringLiteral("TBTRSFFF"));
    registry.Register<TBTJKFF>(QStringLiteral("TBTJKFF"));
    registry.Register<TBTDFFZ>(QStringLiteral("TBTDFFZ"));
    registry.Register<TBTDFFF>(QStringLiteral("TBTDFFF"));
    registry.Register<TBTMasse>(QStringLiteral("TBTMasse"));
    registry.Register<TBTPowerOnReset>(QStringLiteral("TBTPowerOnReset"));
    registry.Register<TBTFreqCount>(QStringLiteral("TBTFreqCount"));
}
