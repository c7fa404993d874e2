/*
 * Adds the arithmetic, checking and table blocks to a class registry, each under a name string
 * equal to its class name, starting with the range check.
 */
#include "components/logic/ArithmeticClasses.h"
#include "components/logic/BT_Arithmetik.h"
#include "components/logic/BT_Korrekturtabelle.h"
#include "components/logic/BT_Limiter.h"
#include "components/logic/BT_Mittelwert.h"
#include "components/logic/BT_Polynom.h"
#include "components/logic/BT_RangeCheck.h"

void RegisterArithmeticClasses(ClassRegistry &registry)
{
    registry.Register<TBTRangeCheck>(QStringLiteral("TBTRangeCheck"));
    registry.Register<TBTKorrekturtabelle>(QStringLiteral("TBTKorrekturtabelle"));
    registry.Register<TBTMittelwert>(QStringLiteral("TBTMittelwert"));
    registry.Register<TBTLimiter>(QStringLiteral("TBTLimiter"));
    registry.Register<TBTAdd>(QStringLiteral("TBTAdd"));
    registry.Register<TBTSub>(QStringLiteral("TBTSub"));
    registry.Register<TBTMul>(QStringLiteral("TBTMul"));
    registry.Register<TBTDiv>(QStringLiteral("TBTDiv"));
    // Only the polynomial is passed Editions::Release40Only; the eight registrations above give no
    // edition argument.
    registry.Register<TBTPolynom>(QStringLiteral("TBTPolynom"), Editions::Release40Only);
}
