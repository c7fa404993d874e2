#include "components/panel_io/OutsideClasses.h"
#include "components/panel_io/jump/BT_Jump.h"
#include "components/panel_io/jump/BT_Jump_Target.h"

void RegisterOutsideClasses(ClassRegistry &registry)
{
    registry.Register<TBTJump>(QStringLiteral("TBTJump"));
    registry.Register<TBTJumpTarget>(QStringLiteral("TBTJumpTarget"));
}
