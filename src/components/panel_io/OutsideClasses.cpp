/*
 * Registers the jump pair, the program start, user library, e-mail and message-sending components
 * under their exact class names.
 */
#include "components/panel_io/OutsideClasses.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/jump/BT_Jump.h"
#include "components/panel_io/messages/Bt_sendmessage.h"
#include "components/panel_io/jump/BT_Jump_Target.h"
#include "components/panel_io/programstart/BT_EXE.h"
#include "components/panel_io/userdll/BT_DLL.h"

void RegisterOutsideClasses(ClassRegistry &registry)
{
    // The two jump classes are registered with the Release40Only edition flag; the other four are
    // registered without an edition argument.
    registry.Register<TBTJump>(QStringLiteral("TBTJump"), Editions::Release40Only);
    registry.Register<TBTJumpTarget>(QStringLiteral("TBTJumpTarget"), Editions::Release40Only);
    registry.Register<TBTEXE>(QStringLiteral("TBTEXE"));
    registry.Register<TBTDLL>(QStringLiteral("TBTDLL"));
    registry.Register<TBTEmailSenden>(QStringLiteral("TBTEmailSenden"));
    registry.Register<TBtSendMessage>(QStringLiteral("TBtSendMessage"));
}
